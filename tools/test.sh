#!/usr/bin/env bash
# Installs what is missing, builds and runs every test, then builds again with
# AddressSanitizer + UndefinedBehaviorSanitizer and runs them again, runs the
# unit tests in the release build and a clang build and checks that all of
# them train to the same bits, then runs each fuzz target for a short fixed
# time.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
jobs="$(nproc)"
"$root/tools/install-deps.sh" main tests

echo "== formatting"
"$root/tools/check-format.sh"

echo "== layers"
"$root/tools/check-layers.sh"
echo "== named keys and colours"
"$root/tools/check-constants.sh"
echo "== system calls only in src/platform/"
"$root/tools/check-platform-calls.sh"

# ctest's closing lines, and every test skipped by name (a test skips when
# the processor lacks the instruction set it checks, or the machine lacks
# what it needs, such as root for planting another user's link).
run_ctest() {
  local log
  log="$(mktemp)"
  if ! "$@" 2>&1 | tee "$log"; then rm -f "$log"; return 1; fi
  if grep -q 'Skipped)' "$log"; then
    echo "skipped:"
    grep 'Skipped)' "$log" | sed 's/^/  /'
  fi
  rm -f "$log"
}

echo "== build and test"
cmake -S "$root" -B "$root/build/test" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS=-Werror -DCMAKE_C_FLAGS=-Werror >/dev/null
cmake --build "$root/build/test" -j"$jobs"
echo "-- no code shared between the kernels' instruction sets"
"$root/tools/check-kernel-symbols.sh" "$root/build/test"
run_ctest ctest --test-dir "$root/build/test" -j"$jobs" --output-on-failure

echo "== build and test with AddressSanitizer + UndefinedBehaviorSanitizer"
cmake -S "$root" -B "$root/build/sanitize" -DCMAKE_BUILD_TYPE=Debug -DZELK_SANITIZE=ON >/dev/null
cmake --build "$root/build/sanitize" -j"$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  run_ctest ctest --test-dir "$root/build/sanitize" -j"$jobs" --output-on-failure

# The build users run (tools/run.sh and the install build are Release, -O3)
# and clang at -O3 must pass the same unit tests, the engine's against its
# reference among them, and train to the same bits as the test builds: the
# example scripts' trained networks byte for byte across all four builds.
echo "== the unit tests and the same bits in the release build and with clang"
cmake -S "$root" -B "$root/build/release-check" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CXX_FLAGS=-Werror -DCMAKE_C_FLAGS=-Werror -DZELK_BENCH=OFF >/dev/null
cmake --build "$root/build/release-check" -j"$jobs"
CC=clang CXX=clang++ cmake -S "$root" -B "$root/build/clang" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CXX_FLAGS=-Werror -DCMAKE_C_FLAGS=-Werror -DZELK_BENCH=OFF >/dev/null
cmake --build "$root/build/clang" -j"$jobs"
for build in release-check clang; do
  echo "-- $build"
  "$root/tools/check-kernel-symbols.sh" "$root/build/$build"
  run_ctest ctest --test-dir "$root/build/$build" -j"$jobs" -E '^e2e[.]' --output-on-failure
done
"$root/tools/check-exact-builds.sh" "$root/build/test/zelk" "$root/build/sanitize/zelk" \
  "$root/build/release-check/zelk" "$root/build/clang/zelk"

echo "== fuzz targets"
CC=clang CXX=clang++ cmake -S "$root" -B "$root/build/fuzz" -DCMAKE_BUILD_TYPE=Debug \
  -DZELK_FUZZ=ON -DZELK_TESTS=OFF >/dev/null
cmake --build "$root/build/fuzz" -j"$jobs"
shopt -s nullglob
for target in "$root"/build/fuzz/fuzz/*_fuzz; do
  # Run from a scratch folder with a relative corpus path, as a user would:
  # a harness that lost its corpus would stop after a few runs.
  scratch="$(mktemp -d)"
  mkdir "$scratch/corpus"
  seeds="$root/fuzz/corpus/$(basename "$target")"
  [ -d "$seeds" ] && cp "$seeds"/* "$scratch/corpus"/ 2>/dev/null || true
  echo "-- $(basename "$target")"
  (cd "$scratch" && "$target" -max_total_time=20 -print_final_stats=1 corpus) >"$scratch/log" 2>&1 ||
    { tail -n 30 "$scratch/log"; rm -rf "$scratch"; exit 1; }
  grep -E '^#[0-9]+[[:space:]]+DONE' "$scratch/log" | tail -n 1 || true
  runs="$(sed -n 's/^stat::number_of_executed_units: //p' "$scratch/log")"
  if [ "${runs:-0}" -lt 1000 ]; then
    echo "$(basename "$target") stopped after ${runs:-0} runs" >&2
    tail -n 30 "$scratch/log"
    rm -rf "$scratch"
    exit 1
  fi
  rm -rf "$scratch"
done
echo "all tests passed"

#!/usr/bin/env bash
# Installs what is missing, builds and runs every test, then builds again with
# AddressSanitizer + UndefinedBehaviorSanitizer and runs them again, then runs
# each fuzz target for a short fixed time.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
jobs="$(nproc)"
"$root/tools/install-deps.sh"

echo "== formatting"
"$root/tools/check-format.sh"

echo "== layers"
"$root/tools/check-layers.sh"
echo "== named keys and colours"
"$root/tools/check-constants.sh"
echo "== system calls only in src/platform/"
"$root/tools/check-platform-calls.sh"

echo "== build and test"
cmake -S "$root" -B "$root/build/test" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS=-Werror >/dev/null
cmake --build "$root/build/test" -j"$jobs"
ctest --test-dir "$root/build/test" -j"$jobs" --output-on-failure

echo "== build and test with AddressSanitizer + UndefinedBehaviorSanitizer"
cmake -S "$root" -B "$root/build/sanitize" -DCMAKE_BUILD_TYPE=Debug -DZELK_SANITIZE=ON >/dev/null
cmake --build "$root/build/sanitize" -j"$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir "$root/build/sanitize" -j"$jobs" --output-on-failure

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

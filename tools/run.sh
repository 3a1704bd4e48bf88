#!/usr/bin/env bash
# Installs what building and running zelk needs if it is missing, builds zelk
# in release mode into build/release and runs a script (examples/logic.zlk
# unless another is named) in the current folder, so result files land where
# you are. Without a terminal on stdin the script's keys come from stdin. The
# build says one line; its log is shown only when it fails. It runs nproc jobs
# at once, or CMAKE_BUILD_PARALLEL_LEVEL when that is set.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build/release"
"$root/tools/install-deps.sh" main
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
echo "Building zelk in build/release (about a minute the first time)…" >&2
# The benchmarks and tests need the tests' packages: this build leaves them out.
if ! { cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DZELK_TESTS=OFF -DZELK_BENCH=OFF &&
       cmake --build "$build" -j"${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" --target zelk; } >"$log" 2>&1; then
  cat "$log" >&2
  echo "run.sh: the build failed (log above)" >&2
  exit 1
fi
rm -f "$log"
trap - EXIT
exec "$build/zelk" "${@:-$root/examples/logic.zlk}"

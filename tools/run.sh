#!/usr/bin/env bash
# Installs what is missing, builds zelk in release mode into build/release and
# runs a script (examples/logic.zlk unless another is named) in the current
# folder, so result files land where you are. Without a terminal on stdin the
# script's keys come from stdin. The build is quiet; its log is shown only
# when it fails.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/tools/install-deps.sh"
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
if ! { cmake -S "$root" -B "$root/build/release" -DCMAKE_BUILD_TYPE=Release -DZELK_TESTS=OFF &&
       cmake --build "$root/build/release" -j"$(nproc)" --target zelk; } >"$log" 2>&1; then
  cat "$log" >&2
  echo "run.sh: the build failed (log above)" >&2
  exit 1
fi
rm -f "$log"
trap - EXIT
exec "$root/build/release/zelk" "${@:-$root/examples/logic.zlk}"

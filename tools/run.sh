#!/usr/bin/env bash
# Installs what is missing, builds zelk in release mode and runs a script
# (examples/logic.zlk unless another is named). Without a terminal on stdin the
# script's keys come from stdin.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/tools/install-deps.sh"
cmake -S "$root" -B "$root/build/release" -DCMAKE_BUILD_TYPE=Release -DZELK_TESTS=OFF >/dev/null
cmake --build "$root/build/release" -j"$(nproc)" --target zelk >/dev/null
cd "$root"
exec "$root/build/release/zelk" "${@:-examples/logic.zlk}"

#!/usr/bin/env bash
# Fails when two kernel objects of a build (src/engine/kernels_*.cpp, one per
# instruction set) define the same global or weak code symbol. The linker
# keeps one copy of such a symbol for the whole program, so a helper built
# for AVX-512 in one object could run on a processor without it through a
# call from another: the kernels' helpers are always inlined, or live in an
# unnamed namespace, so that each object carries its own build of them.
# Usage: check-kernel-symbols.sh BUILD_DIR (the objects of the zelk_engine target)
set -euo pipefail
build="$1"
mapfile -t objects < <(find "$build" -path '*/zelk_engine.dir/src/engine/kernels_*.cpp.o' | sort)
if [ "${#objects[@]}" -lt 2 ]; then
  echo "check-kernel-symbols: no kernel objects under $build" >&2
  exit 1
fi
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
for object in "${objects[@]}"; do
  # Defined code: T (global), W (weak), i (indirect).
  nm -P --defined-only "$object" | awk '$2 ~ /^[TWi]$/ { print $1 }' |
    sort -u >"$scratch/$(basename "$object").symbols"
done
status=0
for ((a = 0; a < ${#objects[@]}; ++a)); do
  for ((b = a + 1; b < ${#objects[@]}; ++b)); do
    first="$scratch/$(basename "${objects[a]}").symbols"
    second="$scratch/$(basename "${objects[b]}").symbols"
    while IFS= read -r symbol; do
      [ -n "$symbol" ] || continue
      echo "$(basename "${objects[a]}") and $(basename "${objects[b]}") both define" \
        "$(echo "$symbol" | c++filt)"
      status=1
    done < <(comm -12 "$first" "$second")
  done
done
[ "$status" -eq 0 ] && echo "kernel objects: no code symbol shared (${#objects[@]} objects)"
exit "$status"

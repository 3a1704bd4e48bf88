#!/usr/bin/env bash
# Fails when a file of src/ includes a header of a higher layer. The layers,
# lowest first:
#   platform < engine < screen < matrix < diagram < script, ui < main.cpp
# CMakeLists.txt builds each layer below the top as a library that links only
# the layers below it, and script/ with ui/ as the top one.
# A layer includes its own headers and those of lower layers; script/ and ui/
# share the top: the File menu runs scripts, scripts load and save networks
# (see the comment in src/ui/file_menu.cpp). State lives in the lowest layer
# that reads it, so no header is exempt.
# Curses headers are included only by .cpp files of src/platform.
set -euo pipefail
cd "$(dirname "$0")/.."

rank() {
  case "$1" in
    platform) echo 0 ;;
    engine) echo 1 ;;
    screen) echo 2 ;;
    matrix) echo 3 ;;
    diagram) echo 4 ;;
    script | ui) echo 5 ;;
    *) echo 6 ;;  # src/main.cpp
  esac
}

status=0
while IFS= read -r file; do
  rel="${file#src/}"
  folder="${rel%%/*}"
  [ "$folder" = "$rel" ] && folder=main
  own="$(rank "$folder")"
  while IFS= read -r header; do
    target="${header%%/*}"
    [ "$target" = "$header" ] && continue  # a header beside the file
    [ "$(rank "$target")" -le "$own" ] && continue
    echo "$file: $folder/ is below $target/ and must not include $header"
    status=1
  done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
done < <(git ls-files --cached --others --exclude-standard -- 'src/*.cpp' 'src/*.h' 'src/*.c')

curses='^[[:space:]]*#[[:space:]]*include[[:space:]]*<(n?curses[^>]*|term)\.h>'
while IFS= read -r file; do
  case "$file" in
    src/platform/*.cpp) ;;
    *)
      echo "$file: includes curses (only src/platform/*.cpp may)"
      status=1
      ;;
  esac
done < <(git grep --untracked -lE "$curses" -- '*.cpp' '*.h' || true)

[ "$status" -eq 0 ] && echo "layers: every include looks down"
exit "$status"

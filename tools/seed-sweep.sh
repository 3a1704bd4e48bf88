#!/usr/bin/env bash
# How often an example learns within its TRAINME limit: the script up to its
# first TRAINME, run once for each seed (RANDOMSEED replaced), answering Y at
# the reset question. Prints "learned N of M seeds" and the seeds that did not.
# Usage: tools/seed-sweep.sh ZELK EXAMPLE.zlk [FIRST [LAST]]   (seeds 0..99)
set -euo pipefail
zelk="$(realpath "$1")"
example="$(realpath "$2")"
first="${3:-0}"
last="${4:-99}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# Pair files and the like are read from the example's folder.
cp -r "$(dirname "$example")"/. "$work"/
cd "$work"
learned=0
missed=()
for ((seed = first; seed <= last; seed++)); do
  awk -v seed="$seed" '
    /^RANDOMSEED\(/ { print "RANDOMSEED(" seed ")"; next }
    { print }
    /^TRAINME/ { exit }' "$example" > sweep.zlk
  # Learned: the run says so, and so does the final check of the network it
  # leaves (the two agree since a run stops only when the kept network has
  # learned; both are asked, so a disagreement counts as not learned).
  out="$(printf 'Y\n' | "$zelk" --batch sweep.zlk 2>/dev/null || true)"
  if grep -q '^Learned after ' <<<"$out" &&
    grep -qE '^Trained network: (all [0-9]+ pairs|the pair is) within ' <<<"$out"; then
    learned=$((learned + 1))
  else
    missed+=("$seed")
  fi
done
echo "learned $learned of $((last - first + 1)) seeds"
[ "${#missed[@]}" -eq 0 ] || echo "not learned: ${missed[*]}"

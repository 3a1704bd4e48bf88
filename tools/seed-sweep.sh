#!/usr/bin/env bash
# How often an example learns within its TRAINME limit: the script up to its
# first TRAINME, run for each seed by `zelk --seeds` (every RANDOMSEED takes
# the run's seed), answering Y at the reset question, all processors at once.
# Prints "learned N of M seeds" and the seeds that did not.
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
awk '{ print } /^TRAINME/ { exit }' "$example" > sweep.zlk
# The sweep's own status says whether every run ran; learning is in the CSV.
printf 'Y\n' | "$zelk" --seeds "$first-$last" sweep.zlk >/dev/null 2>sweep.err || {
  cat sweep.err >&2
  exit 1
}
learned=0
missed=()
while IFS=, read -r seed _ learned_it _; do
  if [ "$learned_it" = yes ]; then
    learned=$((learned + 1))
  else
    missed+=("$seed")
  fi
done < <(tail -n +2 sweep.zlk.seeds/summary.csv)
echo "learned $learned of $((last - first + 1)) seeds"
[ "${#missed[@]}" -eq 0 ] || echo "not learned: ${missed[*]}"

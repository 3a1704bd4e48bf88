#!/usr/bin/env bash
# The same task trained by FANN and by zelk at each learning rate given, over
# the same seeds: how many runs learn and the median epochs of those that do.
# This is how docs/coming-from-fann.md measures how a FANN learning rate
# translates. FANN is set up as close to zelk's model as it allows (see
# tools/fann-compare.c); needs libfann-dev and a C compiler.
#
#   tools/fann-compare.sh ZELK DATA HIDDEN MOMENTUM LIMIT EPOCHS SEEDS RATE...
# e.g. (from the top folder, zelk built by tools/run.sh):
#   tools/fann-compare.sh build/release/zelk examples/iris-train.data 6 0.5 0.1 3000 10 \
#     0.1 0.4 2
set -euo pipefail
if [ $# -lt 8 ]; then
  sed -n '2,12p' "$0" | sed 's/^# \{0,1\}//' >&2
  exit 2
fi
zelk=$(realpath "$1") data=$(realpath "$2") hidden=$3 momentum=$4 limit=$5 epochs=$6 seeds=$7
shift 7
root="$(cd "$(dirname "$0")/.." && pwd)"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cc -O2 "$root/tools/fann-compare.c" -ldoublefann -lm -o "$work/fann-compare"
read -r _ inputs outputs < <(grep -m1 '[^[:space:]]' "$data")

# "L of N, median M epochs" from lines that hold "learned after E epochs".
summary() {
  awk -v n="$seeds" '/[Ll]earned after/ { for (i = 1; i <= NF; i++) if ($i == "after") e[k++] = $(i + 1) }
    END {
      printf "%2d of %d", k, n
      if (k == 0) { print ""; exit }
      for (i = 0; i < k; i++) for (j = i + 1; j < k; j++) if (e[j] < e[i]) { t = e[i]; e[i] = e[j]; e[j] = t }
      m = k % 2 ? e[(k - 1) / 2] : (e[k / 2 - 1] + e[k / 2]) / 2
      printf ", median %d epochs\n", m
    }'
}

cd "$work"
printf '%-8s %-34s %s\n' rate "FANN (learned, median epochs)" "zelk (learned, median epochs)"
for rate in "$@"; do
  fann=$("$work/fann-compare" "$data" "$hidden" "$rate" "$momentum" "$limit" "$epochs" 1 "$seeds" |
    summary)
  zelk_runs=$(for ((seed = 1; seed <= seeds; seed++)); do
    cat >run.zlk <<EOF
INPUTNEURON($inputs)
INMIDLAYER($hidden)
OUTPUTNEURON($outputs)
PAIRFILE($data)
LEARNRATE($rate)
MOMENTUM($momentum)
ALLOWERROR($limit)
RANDOMSEED($seed)
TRAINME($epochs)
EOF
    printf 'Y\n' | "$zelk" --batch run.zlk 2>/dev/null | grep -E '^Learned after' | tr -d '\r' || true
  done | summary)
  printf '%-8s %-34s %s\n' "$rate" "$fann" "$zelk_runs"
done

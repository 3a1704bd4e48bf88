#!/usr/bin/env bash
# Trains the example scripts' networks with each zelk binary named and checks
# that all of them save byte-identical network files. The arithmetic fixes
# every bit of training, so a build whose file differs computes something
# else: an optimiser has changed the arithmetic.
# Usage: check-exact-builds.sh ZELK...
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
examples=(logic letters advisor digits small-2-2-2 small-9-3-2 small-4-4-4)

# Networks of the small-network step (up to 16 inputs, 4 hidden, 4 outputs),
# with and without momentum: the sizes where an optimiser once dropped the
# single-precision rounding.
small_network() {  # small_network FILE INPUTS HIDDEN OUTPUTS MOMENTUM SEED PAIR...
  local file="$1" inputs="$2" hidden="$3" outputs="$4" momentum="$5" seed="$6"
  shift 6
  {
    echo "INPUTNEURON($inputs)"
    echo "INMIDLAYER($hidden)"
    echo "OUTPUTNEURON($outputs)"
    echo "NUMBEROFPAIRS($#)"
    for pair in "$@"; do echo "IOPAIR($pair)"; done
    echo "MOMENTUM($momentum)"
    echo "RANDOMSEED($seed)"
    echo "TRAINME(2000)"
  } >"$file"
}
small_networks() {  # small_networks DIR
  small_network "$1/small-2-2-2.zlk" 2 2 2 0 3 00,01 01,10 10,10 11,01
  small_network "$1/small-9-3-2.zlk" 9 3 2 0.5 5 101010101,10 010101010,01 111000111,11 000111000,00
  small_network "$1/small-4-4-4.zlk" 4 4 4 0.5 9 1000,1000 0100,0100 0010,0010 0001,0001
}
first=""
for given in "$@"; do
  bin="$(realpath "$given")"
  dir="$scratch/$(printf '%s' "$bin" | tr '/' '_')"
  mkdir "$dir"
  cp "$root"/examples/* "$dir"/
  small_networks "$dir"
  for name in "${examples[@]}"; do
    # The script up to and with its training, then a SAVE of the network.
    awk -v out="$name.net" '{ print } toupper($0) ~ /^TRAINME/ { print "SAVE(" out ")"; exit }' \
      "$dir/$name.zlk" >"$dir/$name.trained.zlk"
    if ! (cd "$dir" && printf 'Y\n' | "$bin" --batch "$name.trained.zlk" >"$name.log" 2>&1); then
      cat "$dir/$name.log" >&2
      echo "check-exact-builds: $bin failed on $name" >&2
      exit 1
    fi
  done
  if [ -z "$first" ]; then
    first="$dir"
  else
    for name in "${examples[@]}"; do
      cmp -s "$first/$name.net" "$dir/$name.net" || {
        echo "check-exact-builds: $name trains to other bits with $bin than with $(realpath "$1")" >&2
        exit 1
      }
    done
  fi
  echo "  $bin: $(for n in "${examples[@]}"; do printf '%s %s  ' "$n" "$(cksum <"$dir/$n.net" | cut -d' ' -f1)"; done)"
done

#!/usr/bin/env bash
# Installs the Debian packages of the named sets that are missing:
#   main   what building and running zelk needs (tools/run.sh)
#   tests  the rest of what tools/test.sh needs: the test and benchmark
#          libraries, MPFR (the tests' oracle for the exponential), clang and
#          its fuzzer runtime, the formatter, tmux for the terminal tests,
#          FANN, the SVG renderer and the package tools
# Usage: install-deps.sh main [tests]
set -euo pipefail
main=(gcc g++ cmake make libncurses-dev libpng-dev)
tests=(libgtest-dev libbenchmark-dev libmpfr-dev tmux clang libclang-rt-dev clang-format libfann-dev
  librsvg2-bin dpkg-dev)
if [ $# -eq 0 ]; then
  echo "usage: $0 main [tests]" >&2
  exit 2
fi
packages=()
for set in "$@"; do
  case "$set" in
    main) packages+=("${main[@]}") ;;
    tests) packages+=("${tests[@]}") ;;
    *)
      echo "$0: no package set named '$set' (main, tests)" >&2
      exit 2
      ;;
  esac
done
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"

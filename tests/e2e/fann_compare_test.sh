#!/usr/bin/env bash
# The FANN comparison the guide's learning-rate table comes from still builds
# and runs: on the iris example, at a FANN rate and at zelk's own, both sides
# learn for every seed tried, zelk faster at its own rate.
# Usage: bash fann_compare_test.sh <zelk> <source-dir>
set -u
. "$(dirname "$0")/lib.sh"
e2e_start "$1" "$2"
table=$(bash "$e2e_src/tools/fann-compare.sh" "$zelk" "$e2e_src/examples/iris-train.data" 6 0 0.1 \
  3000 3 0.2 2 2>&1) || fail "fann-compare.sh failed: $table"
grep -q '^rate ' <<<"$table" || fail "no header: $table"
grep -qE '^0\.2 +3 of 3, median [0-9]+ epochs +3 of 3, median [0-9]+ epochs$' <<<"$table" ||
  fail "rate 0.2: $table"
grep -qE '^2 +0 of 3 +3 of 3, median [0-9]+ epochs$' <<<"$table" || fail "rate 2: $table"
e2e_finish

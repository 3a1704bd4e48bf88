#!/usr/bin/env bash
# The XOR example learns within its epoch limit for at least 90 of the seeds
# 0 to 99, so a user who changes its seed still sees it learn.
# Usage: bash seed_sweep_test.sh <zelk> <source-dir>
set -u
result=$(bash "$2/tools/seed-sweep.sh" "$1" "$2/examples/logic.zlk") || {
  echo "seed sweep failed: $result"
  exit 1
}
learned=$(sed -n 's/^learned \([0-9]*\) of 100 seeds$/\1/p' <<<"$result")
if [ -z "$learned" ] || [ "$learned" -lt 90 ]; then
  echo "logic.zlk learned for too few seeds: $result"
  exit 1
fi
echo "ok: $result"

#!/usr/bin/env bash
# A trained XOR network exported as C from a script (EXPORTC) and from the
# command line (--export-c), and the example program of docs/export.md built
# against it as written: it recognises the four cases as the network does.
# Failures: a script's export that cannot be written is a failed command
# (status 4), the command line's is status 1, and neither leaves a file.
# Usage: bash export_c_test.sh <zelk> <source-dir>
set -u
source "$2/tests/e2e/lib.sh"
e2e_start "$1" "$2"

cat >xor.zlk <<'ZLK'
INPUTNEURON(2)
INMIDLAYER(6)
OUTPUTNEURON(1)
NUMBEROFPAIRS(4)
IOPAIR(00,0)
IOPAIR(01,1)
IOPAIR(10,1)
IOPAIR(11,0)
LEARNRATE(1.0)
MOMENTUM(0.5)
RANDOMSEED(7)
TRAINME(3000)
SAVE(xor.net)
EXPORTC(xor)
ZLK
run_piped 'Y\n' --batch xor.zlk
[ "$status" -eq 0 ] || fail "the XOR script exited with $status: $(cat "$err")"
[ -s xor.c ] && [ -s xor.h ] || fail "EXPORTC(xor) wrote no xor.c and xor.h"

# The docs' example program, as written there.
awk '/^```c$/ {keep = 1; next} /^```$/ && keep {exit} keep' \
  "$e2e_src/docs/export.md" >main.c
grep -q xor_recognize main.c || fail "no example program in docs/export.md"
for cc in gcc clang; do
  command -v "$cc" >/dev/null || continue
  "$cc" -std=c99 -O2 -Wall -Wextra -pedantic -Werror main.c xor.c -o "demo-$cc" 2>"$cc.log" ||
    fail "$cc could not build the example: $(cat "$cc.log")"
  ./"demo-$cc" >"$cc.out" || fail "the $cc example failed"
  # XOR as the trained network gives it: ON for 01 and 10 only.
  awk '{on = $3 > 0.5; if (on != ($1 == "01" || $1 == "10")) bad = 1} END {exit bad}' \
    "$cc.out" || fail "the $cc example's outputs are not XOR: $(cat "$cc.out")"
done

# The command line gives the same files from the saved network.
mkdir cli
run_piped '' --export-c xor.net cli/xor.c
[ "$status" -eq 0 ] || fail "--export-c exited with $status: $(cat "$err")"
cmp -s xor.c cli/xor.c && cmp -s xor.h cli/xor.h || fail "--export-c wrote other files"
cp xor.net cli/net.net
run_piped '' --export-c cli/net.net
[ "$status" -eq 0 ] && [ -s cli/net.c ] && [ -s cli/net.h ] ||
  fail "--export-c without OUT.c wrote no cli/net.c: $status $(cat "$err")"

# Failures write nothing.
run_piped '' --export-c xor.net missing/xor.c
[ "$status" -eq 1 ] || fail "--export-c into a missing folder exited with $status"
grep -q "zelk: --export-c: missing/xor.c:" "$err" || fail "no reason: $(cat "$err")"
[ ! -e missing ] || fail "--export-c made the missing folder"
run_piped '' --export-c nothing.net
[ "$status" -eq 1 ] || fail "--export-c of a missing network exited with $status"
printf 'LOAD(xor.net)\nEXPORTC(missing/net)\n' >fails.zlk
run_piped '' --batch fails.zlk
[ "$status" -eq 4 ] || fail "a failed EXPORTC exited with $status"
grep -q "Error in exporting: missing/net" "$err" || fail "no failure line: $(cat "$err")"

e2e_finish

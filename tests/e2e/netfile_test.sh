#!/usr/bin/env bash
# SAVE and LOAD through the real binary: a script trains and saves; later runs
# load the file and recognise with the same outputs; a bad or missing file and
# a failed save are reported, the script goes on, and the saved file survives.
# Usage: bash netfile_test.sh <zelk> <source-dir>
set -u
source "$2/tests/e2e/lib.sh"
e2e_start "$1" "$2"

# Each step builds on the one before: the first failure ends the test.
fail_now() {
  fail "$@"
  e2e_finish
}

# run <script> <stdin text> [status]: the transcript is in $out, the status as given (0).
run() {
  run_piped "$2" "$1"
  [ "$status" -eq "${3:-0}" ] || fail_now "$1 exited with $status: $(cat "$err")"
}

cat >train.zk <<'EOF'
INPUTNEURON(4)
OUTPUTNEURON(2)
INMIDLAYER(3)
NUMBEROFPAIRS(4)
IOPAIR(1100,10)
IOPAIR(0011,01)
IOPAIR(1010,11)
IOPAIR(0101,00)
RANDOMSEED(7)
TRAINME(400)
SAVE(net.bin)
OUTPUT(LEAVE)
RECOGNIZE(RES1.TXT,1100)
RECOGNIZE(RES1.TXT,0110)
RECOGNIZE(RES1.TXT,0101)
EOF
# Y resets the weights; Enter closes the window if the net learned in time.
run train.zk 'Y\n'
[ -f net.bin ] || fail_now "SAVE wrote no file"
# 16 + 96*4 + 16*2 + 104*3 + 4 pairs * (8*2 + 4) = 824 bytes
[ "$(stat -c %s net.bin)" -eq 824 ] || fail_now "net.bin is $(stat -c %s net.bin) bytes, not 824"
[ -s RES1.TXT ] || fail_now "the first run wrote no result"
# A trained network answers the three patterns differently; identical blocks
# would make the comparisons below prove nothing.
[ "$(tr -d '\r' <RES1.TXT | grep -c .)" -eq 6 ] || fail_now "RES1.TXT does not hold three blocks: $(cat RES1.TXT)"
[ "$(tr -d '\r' <RES1.TXT | grep . | sort -u | wc -l)" -ge 3 ] ||
  fail_now "the trained network gives the same outputs for every pattern: $(tr -d '\r' <RES1.TXT | tr '\n' ' ')"
cp net.bin net.keep

cat >load.zk <<'EOF'
OUTPUT(LEAVE)
LOAD(net.bin)
RECOGNIZE(RES2.TXT,1100)
RECOGNIZE(RES2.TXT,0110)
RECOGNIZE(RES2.TXT,0101)
EOF
run load.zk ''
cmp -s RES1.TXT RES2.TXT || fail_now "outputs after LOAD differ: $(cat RES1.TXT) / $(cat RES2.TXT)"

# LOAD without a name asks for one, in script mode too.
cat >ask.zk <<'EOF'
OUTPUT(LEAVE)
LOAD()
RECOGNIZE(RES3.TXT,1100)
RECOGNIZE(RES3.TXT,0110)
RECOGNIZE(RES3.TXT,0101)
EOF
run ask.zk 'net.bin\n'
cmp -s RES1.TXT RES3.TXT || fail_now "outputs after LOAD() with a typed name differ"
grep -q "Enter the LOAD file name:" "$out" || fail_now "no LOAD prompt: $(cat "$out")"

# A missing file, a damaged file and an impossible save: each reported, each
# waits for ESC, and the script goes on to the end.
head -c 500 net.bin >short.bin
cat >errors.zk <<'EOF'
LOAD(missing.bin)
LOAD(short.bin)
SAVE(no/such/folder/net.bin)
SAVE(net.bin)
WRITELN(done)
EOF
run errors.zk '\033\033\033' 4
# Each failed command named on stderr with its line.
for n in 1 2 3; do
  grep -q "^zelk: errors.zk:$n: " "$err" || fail_now "no report of line $n: $(cat "$err")"
done
[ "$(wc -l <"$err")" -eq 3 ] || fail_now "three failures, three reports: $(cat "$err")"
grep -q "Error in opening:" "$out" || fail_now "no open error: $(cat "$out")"
grep -q "missing.bin" "$out" || fail_now "open error does not name the file"
grep -q "Not a valid network file:" "$out" || fail_now "damaged file not refused: $(cat "$out")"
grep -q "Error in saving:" "$out" || fail_now "failed save not reported: $(cat "$out")"
grep -q "No such file or directory" "$out" || fail_now "failed save gives no reason"
grep -q "done" "$out" || fail_now "the script did not go on"
# The network of the errors script is the start-up one (nothing was loaded).
[ "$(stat -c %s net.bin)" -eq 466 ] || fail_now "SAVE after refused loads wrote $(stat -c %s net.bin) bytes"
ls -A | grep -q '^\.zelk-save' && fail_now "a temporary file was left behind"

echo "netfile e2e: ok"
e2e_finish

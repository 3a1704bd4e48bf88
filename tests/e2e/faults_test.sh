#!/usr/bin/env bash
# Faults around the program, through the real binary with piped input: a
# file-size limit under SAVE and RECOGNIZE, signals in the middle of saves and
# appends, a standard output that cannot be written, and a script that writes
# without line ends for a while. Each is reported or cleaned up, never a torn
# file, a leftover temporary file or a silent success.
# Usage: bash faults_test.sh <zelk> <source-dir>
set -u
source "$2/tests/e2e/lib.sh"
e2e_start "$1" "$2"
esc=$(printf '\033')

# The largest network: its file (47580 bytes) is larger than the limit below;
# a RECOGNIZE block of twenty outputs in LEAVE form is 20 x 9 + 2 = 182 bytes.
cat >big.zlk <<'SCRIPT'
INPUTNEURON(150)
OUTPUTNEURON(20)
INMIDLAYER(10)
NUMBEROFPAIRS(100)
OUTPUT(LEAVE)
SCRIPT
block=182

# 1. Under ulimit -f the size limit is an ordinary write error: SAVE and
#    RECOGNIZE report "File too large", the script goes on to its end, the old
#    network file and the result file are exactly as they were, and no
#    temporary file is left.
cp big.zlk limit.zlk
cat >>limit.zlk <<'SCRIPT'
SAVE(big.net)
WRITELN(after-save)
RECOGNIZE(result.txt,0101)
WRITELN(after-recognize)
SCRIPT
printf 'old network' >big.net
head -c $((20 * 1024 - 100)) /dev/zero | tr '\0' 'r' >RESULT.TXT
cp RESULT.TXT result.before
out=limit.out
err=limit.err
(ulimit -f 20 && printf '%s%s%s%s' "$esc" "$esc" "$esc" "$esc" | timeout 20 "$zelk" limit.zlk >"$out" 2>"$err")
status=$?
[ "$status" -lt 128 ] || fail "ulimit -f: killed with status $status"
grep -q "Error in saving:" "$out" || fail "ulimit -f: SAVE not reported: $(cat "$out")"
[ "$(grep -c "File too large" "$out")" -eq 2 ] || fail "ulimit -f: reasons: $(cat "$out")"
grep -q "Error writing: .*RESULT.TXT (File too large)" "$out" ||
  fail "ulimit -f: RECOGNIZE not reported: $(cat "$out")"
grep -q "after-recognize" "$out" || fail "ulimit -f: the script stopped: $(cat "$out")"
[ "$(cat big.net)" = "old network" ] || fail "ulimit -f: the old network file changed"
cmp -s RESULT.TXT result.before || fail "ulimit -f: the result file holds $(wc -c <RESULT.TXT) bytes"
ls -A | grep -q '^\.zelk-save' && fail "ulimit -f: a temporary file was left behind"
rm -f RESULT.TXT result.before big.net

# 2. Signals x writers: a signal in the middle of a loop of saves and
#    recognitions removes the temporary file of the save in progress and
#    leaves whole result blocks only.
cp big.zlk loop.zlk
cat >>loop.zlk <<'SCRIPT'
again:
SAVE(big.net)
RECOGNIZE(result.txt,0101)
GOTO(again)
SCRIPT
# Job control on, so that background jobs do not start with SIGINT and
# SIGQUIT ignored (which the program would keep, as nohup wants).
set -m
for sig in INT TERM HUP QUIT; do
  for delay in 0.2 0.35 0.5; do
    "$zelk" loop.zlk </dev/null >/dev/null 2>&1 &
    pid=$!
    sleep "$delay"
    kill -s "$sig" "$pid"
    wait "$pid"
    status=$?
    expected=$((128 + $(kill -l "$sig")))
    [ "$status" -eq "$expected" ] || fail "SIG$sig during saves: status $status, not $expected"
    ls -A | grep -q '^\.zelk-save' && fail "SIG$sig after ${delay}s: a temporary file was left"
    size=$(wc -c <RESULT.TXT 2>/dev/null || echo 0)
    [ $((size % block)) -eq 0 ] || fail "SIG$sig after ${delay}s: a torn result block ($size bytes)"
    rm -f .zelk-save-* big.net RESULT.TXT
  done
done

set +m

# 3. A standard output that cannot be written: one message on stderr and a
#    status that says so, for the script's own output and for --help.
printf 'WRITELN(hello)\nWRITELN(again)\n' >hello.zlk
"$zelk" hello.zlk >/dev/full 2>full.err </dev/null
status=$?
[ "$status" -eq 74 ] || fail "stdout /dev/full: status $status"
[ "$(cat full.err)" = "zelk: write error: No space left on device" ] ||
  fail "stdout /dev/full: stderr was: $(cat full.err)"
"$zelk" --help >/dev/full 2>full.err
[ $? -eq 74 ] || fail "--help to /dev/full did not fail"
grep -q "^zelk: write error: " full.err || fail "--help to /dev/full: $(cat full.err)"

# 4. Writing without line ends: the memory of the transcript stays flat.
printf 'again:\nWRITE(%s)\nGOTO(again)\n' "$(head -c 90 /dev/zero | tr '\0' 'w')" >wloop.zlk
"$zelk" wloop.zlk </dev/null >/dev/null 2>&1 &
pid=$!
sleep 1
rss_early=$(awk '/^VmRSS/ {print $2}' "/proc/$pid/status")
sleep 3
rss_late=$(awk '/^VmRSS/ {print $2}' "/proc/$pid/status")
kill -s TERM "$pid"
wait "$pid"
[ -n "$rss_early" ] && [ -n "$rss_late" ] || fail "writing loop: no memory figures"
[ "$((rss_late - rss_early))" -lt 1024 ] ||
  fail "writing loop: memory grew from $rss_early kB to $rss_late kB in 3 s"

e2e_finish

#!/usr/bin/env bash
# What a script can do is what it shows: a comment padded past the line limit
# runs nothing, every command SYSTEM runs is logged, --no-system refuses them,
# and text quoted on stderr cannot drive the terminal.
# Usage: bash script_trust_test.sh <zelk> <source-dir>
set -u
source "$2/tests/e2e/lib.sh"
e2e_start "$1" "$2"

# A comment of 199 characters with a command after it on the same line.
comment='; This script trains the XOR network.'
printf '%s%*s%s\nWRITELN(after)\n' "$comment" $((199 - ${#comment})) '' \
  'SYSTEM("echo ran > proof")' >hidden.zlk
run_piped '' --batch hidden.zlk
[ "$status" -eq 4 ] || fail "hidden: status $status ($(cat "$err"))"
[ -e proof ] && fail "hidden: the command after the comment ran"
[ "$(cat "$err")" = "zelk: hidden.zlk:1: the line is longer than 199 characters" ] ||
  fail "hidden: stderr: $(cat "$err")"
grep -qx "after" "$out" || fail "hidden: the script did not go on: $(cat "$out")"

# SYSTEM is logged in the transcript, and in a batch run on stderr as well.
printf 'SYSTEM("echo ran > proof")\nWRITELN(done)\n' >system.zlk
run_piped '' system.zlk
[ "$status" -eq 0 ] || fail "system: status $status ($(cat "$err"))"
[ -e proof ] || fail "system: the command did not run"
grep -qxF 'SYSTEM: echo ran > proof' "$out" || fail "system: not in the transcript: $(cat "$out")"
[ -s "$err" ] && fail "system: stderr without --batch: $(cat "$err")"
rm -f proof
run_piped '' --batch system.zlk
[ "$(cat "$err")" = "zelk: SYSTEM: echo ran > proof" ] || fail "system batch: stderr: $(cat "$err")"

# --no-system: the command is refused (status 4), the rest of the script runs.
rm -f proof
run_piped '' --batch --no-system system.zlk
[ "$status" -eq 4 ] || fail "no-system: status $status ($(cat "$err"))"
[ -e proof ] && fail "no-system: the command ran"
grep -qF "zelk: system.zlk:1: SYSTEM refused: this run does not run programs (--no-system)." \
  "$err" || fail "no-system: stderr: $(cat "$err")"
grep -qx "done" "$out" || fail "no-system: the script did not go on"

# An escape sequence in a file name reaches stderr in a visible form.
name=$'net\e]0;owned\a.net'
printf 'LOAD(%s)\n' "$name" >escape.zlk
run_piped '' --batch escape.zlk
[ "$status" -eq 4 ] || fail "escape: status $status ($(cat "$err"))"
grep -q $'\e' "$err" && fail "escape: a raw escape on stderr: $(cat -v "$err")"
grep -qF 'NET^[]0;OWNED^G.NET' "$err" || grep -qF 'net^[]0;owned^G.net' "$err" ||
  fail "escape: stderr: $(cat -v "$err")"
run_piped '' $'--bad\e[2J'
[ "$status" -eq 2 ] || fail "escape option: status $status"
grep -q $'\e' "$err" && fail "escape option: a raw escape on stderr"
grep -qF 'unknown option: --bad^[[2J' "$err" || fail "escape option: stderr: $(head -1 "$err")"

# An empty log name is no log name.
for args in "--train-log= system.zlk" "--train-log '' system.zlk" "--train-log"; do
  eval "run_piped '' $args"
  [ "$status" -eq 2 ] || fail "$args: status $status"
  [ "$(head -1 "$err")" = "zelk: --train-log needs a FILE" ] || fail "$args: $(head -1 "$err")"
done

e2e_finish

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

# Every command that writes a file refuses a link to nothing (and creates
# nothing where it points) and a loop of links.
ln -s gone.net dangling.net; ln -s gone.png dangling.png; ln -s gone.svg dangling.svg
ln -s GONE.TXT DANGLING.TXT; ln -s loop2.net loop1.net; ln -s loop1.net loop2.net
cat >links.zlk <<'SCRIPT'
INPUTNEURON(2)
OUTPUTNEURON(1)
INMIDLAYER(2)
SAVE(dangling.net)
SAVE(loop1.net)
DRAWNETWORK(dangling.png)
DRAWNETWORK(dangling.svg)
RECOGNIZE(dangling.txt,01)
SCRIPT
run_piped '' --batch links.zlk
[ "$status" -eq 4 ] || fail "links: status $status ($(cat "$err"))"
[ "$(grep -c 'Symbolic link to a file that does not exist' "$err")" -eq 4 ] ||
  fail "links: dangling: $(cat "$err")"
grep -q 'Loop of symbolic links' "$err" || fail "links: loop: $(cat "$err")"
ls gone.* GONE.* 2>/dev/null && fail "links: a file was made where a link points"
for l in dangling.net dangling.png dangling.svg DANGLING.TXT loop1.net; do
  [ -L "$l" ] || fail "links: $l is no longer a link"
done
printf 'INPUTNEURON(2)\nOUTPUTNEURON(1)\nNUMBEROFPAIRS(1)\nIOPAIR(01,1)\nTRAINME(3)\n' >log.zlk
ln -s gone.csv dangling.csv
run_piped 'N\n' --batch --train-log dangling.csv log.zlk
[ "$status" -eq 4 ] || fail "log link: status $status ($(cat "$err"))"
grep -q 'Symbolic link to a file that does not exist' "$err" || fail "log link: $(cat "$err")"
[ -e gone.csv ] && fail "log link: the log was made where the link points"

# An empty log name is no log name.
for args in "--train-log= system.zlk" "--train-log '' system.zlk" "--train-log"; do
  eval "run_piped '' $args"
  [ "$status" -eq 2 ] || fail "$args: status $status"
  [ "$(head -1 "$err")" = "zelk: --train-log needs a FILE" ] || fail "$args: $(head -1 "$err")"
done

e2e_finish

#!/usr/bin/env bash
# Scripts run by the real binary with stdin piped: the transcript on stdout,
# the exit statuses 0 (script ran), 4 (it ran, but commands failed), 1 (no
# such file) and 3 (input ended while a key was awaited), and a SYSTEM
# command that is waited for.
# Usage: bash script_run_test.sh <zelk> <source-dir>
set -u
source "$2/tests/e2e/lib.sh"
e2e_start "$1" "$2"

# expect_text <file> <text>: the file holds a line containing the text.
expect_text() {
  grep -qF -- "$2" "$1" || fail "missing '$2' in $1: $(cat -A "$1" | head -40)"
}

# 1. A script that talks to the user: a typed answer picks the branch, a bad
#    line is reported and paused on (Esc), and the script goes on to its end.
cat > talk.zlk <<'EOF'
; asks one question
WRITELN("Ready, set")
WRITE("Go on? ")
IFINPUT(YES,GOTO(YES),GOTO(NO))
YES:
WRITELN("answered yes")
GOTO(END)
NO:
WRITELN("answered no")
END:
WRITE("(")
WRITELN(done)
EOF
printf 'yes\n\033\n' | "$zelk" talk.zlk > talk.out 2> talk.err
status=$?
[ "$status" -eq 4 ] || fail "talk.zlk: exit status $status, expected 4 ($(cat talk.err))"
grep -qxF 'zelk: talk.zlk:11: Parenthesis or double quotes unbalanced in line: WRITE("(")' talk.err ||
  fail "talk.zlk: the refused line is not reported: $(cat talk.err)"
expect_text talk.out "ZELK"
expect_text talk.out "(Version 1.00)"
expect_text talk.out "Starting system in command language mode."
expect_text talk.out "Ready, set"
expect_text talk.out "answered yes"
expect_text talk.out "Parenthesis or double quotes unbalanced in line:"
expect_text talk.out "done"
if grep -qF "answered no" talk.out; then fail "talk.zlk took the wrong branch"; fi
if grep -q $'\033' talk.out; then fail "the transcript holds escape sequences"; fi

# 2. A file that cannot be opened: reported, the pause takes Esc, status 1.
printf '\033' | "$zelk" missing.zlk > missing.out 2> missing.err
status=$?
[ "$status" -eq 1 ] || fail "missing file: exit status $status, expected 1"
expect_text missing.out "Error opening file: missing.zlk"

# 3. Input ends while the script waits for a key: status 3, said on stderr.
printf 'WRITELN(waiting)\nWAITFORKEY(13)\nWRITELN(never)\n' > wait.zlk
"$zelk" wait.zlk < /dev/null > wait.out 2> wait.err
status=$?
[ "$status" -eq 3 ] || fail "wait.zlk: exit status $status, expected 3"
expect_text wait.err "zelk: wait.zlk:2: input ended while waiting for a key"
expect_text wait.out "waiting"
if grep -qF never wait.out; then fail "wait.zlk went on after its input ended"; fi

# 4. SYSTEM hands its text to the shell and waits for it.
printf 'SYSTEM("echo made by the shell > made.txt")\nWRITELN(after)\n' > system.zlk
"$zelk" system.zlk < /dev/null > system.out 2> system.err
status=$?
[ "$status" -eq 0 ] || fail "system.zlk: exit status $status ($(cat system.err))"
[ "$(cat made.txt 2>/dev/null)" = "made by the shell" ] || fail "SYSTEM did not run its command"
expect_text system.out "after"

# 5. A refused count and a GOTO to a missing label, which ends the script:
#    status 4, each failure on stderr with its line.
printf 'INPUTNEURON(151)\nGOTO(nowhere)\nWRITELN(never)\n' > refuse.zlk
printf '\033' | "$zelk" refuse.zlk > refuse.out 2> refuse.err
status=$?
[ "$status" -eq 4 ] || fail "refuse.zlk: exit status $status"
[ "$(cat refuse.err)" = "zelk: refuse.zlk:1: INPUTNEURON(151): the count must be 1..150.
zelk: refuse.zlk:2: Label NOWHERE does not exist." ] || fail "refuse.zlk: stderr: $(cat refuse.err)"
expect_text refuse.out "INPUTNEURON(151): the count must be 1..150."
expect_text refuse.out "Label NOWHERE does not exist."
if grep -qF never refuse.out; then fail "refuse.zlk went on after the missing label"; fi

[ "$e2e_failures" -eq 0 ] && echo "script_run: all checks passed"
e2e_finish

#!/usr/bin/env bash
# A script run as a CI job: the piped transcript shows every window's text and
# the answers on their own lines; --batch needs only the answers to questions,
# and the exit status says whether every command succeeded (0) or some failed
# (4, each reported on stderr as FILE:LINE: message).
# Usage: bash batch_run_test.sh <zelk> <source-dir>
set -u
source "$2/tests/e2e/lib.sh"
e2e_start "$1" "$2"

cat >job.zlk <<'SCRIPT'
INPUTNEURON(2)
INMIDLAYER(4)
OUTPUTNEURON(1)
NUMBEROFPAIRS(4)
IOPAIR(00,0)
IOPAIR(01,1)
IOPAIR(10,1)
IOPAIR(11,0)
LEARNRATE(0.5)
MOMENTUM(0.9)
RANDOMSEED(7)
WRITE("Which case? ")
QUESTION(1,"A or B: ",2,A,01,B,10)
NETFACTS
INPUTNEURON(999)
TRAINME(3000)
OUTPUT(BOGUS)
RECOGNIZE(result.txt,CREATED)
WRITELN("The answer is in RESULT.TXT.")
SCRIPT
grep -v -e 'INPUTNEURON(999)' -e 'OUTPUT(BOGUS)' job.zlk >clean.zlk

has_line() {  # has_line WHAT LINE: the transcript holds exactly that line
  grep -qxF -- "$2" "$out" || fail "$1: no line '$2' in:"$'\n'"$(cat "$out")"
}

# Interactive answers through a pipe: the question's answer, Enter for the
# facts, Esc for an error, Y at the reset question, Enter for the completion
# notice, Esc for the second error.
run_piped 'b\n\n\033Y\n\033' job.zlk
[ "$status" -eq 4 ] || fail "piped: status $status ($(cat "$err"))"
has_line piped "Which case? b"
has_line piped "                                           Press [ENTER] to continue."
has_line piped "Reset the network's weights first? [y/n] Y"
has_line piped "Percent Learned: 100.00%"
has_line piped "Traing Complete.  Press [ENTER]."
has_line piped " INPUTNEURON(999): the count must be 1..150."
has_line piped "The answer is in RESULT.TXT."
grep -q $'\033' "$out" && fail "piped: escape sequences in the transcript"
grep -q "skipped" "$out" && fail "piped: a wait marked as skipped"

# The same job in batch mode takes only the two answers it asks for; the
# waits it skips are marked as skipped, those of a piped run are not.
rm -f RESULT.TXT
run_piped 'b\nY' --batch job.zlk
[ "$status" -eq 4 ] || fail "batch: status $status ($(cat "$err"))"
[ "$(cat "$err")" = "zelk: job.zlk:15: INPUTNEURON(999): the count must be 1..150.
zelk: job.zlk:17: Unknown output format: BOGUS" ] || fail "batch: stderr: $(cat "$err")"
has_line batch "Traing Complete.  Press [ENTER]. (skipped by --batch)"
has_line batch "                                           Press [ENTER] to continue. (skipped by --batch)"
has_line batch "The answer is in RESULT.TXT."
[ "$(grep -c "skipped by --batch" "$out")" = 2 ] || fail "batch: skipped waits: $(grep skipped "$out")"
grep -q "Hit \[ESC\]" "$out" && fail "batch: an error pause prompted for Esc"
[ "$(tr -d '\r' <RESULT.TXT | head -1)" = 1 ] || fail "batch: 10 is not recognised as 1"

# Without its faults the job succeeds; too few answers still end with status 3.
run_piped 'b\nY' -b clean.zlk
[ "$status" -eq 0 ] || fail "clean batch: status $status ($(cat "$err"))"
[ -s "$err" ] && fail "clean batch: stderr: $(cat "$err")"
run_piped 'b\n' -b clean.zlk
[ "$status" -eq 3 ] || fail "batch without the reset answer: status $status"

# A last line without a line end runs; LEARNRATE(nan) is refused and the
# learning rate stays as it was.
printf 'LEARNRATE(nan)\nNETFACTS\nWRITELN(last)' >tail.zlk
run_piped '' --batch tail.zlk
[ "$status" -eq 4 ] || fail "tail: status $status ($(cat "$err"))"
[ "$(cat "$err")" = "zelk: tail.zlk:1: LEARNRATE(nan): not a number." ] || fail "tail: stderr: $(cat "$err")"
has_line tail "Learning Rate: 0.30"
has_line tail "last"

# Batch answers are lines: the reset question takes the first character of
# its line, and each IFINPUT the next line.
cat >yn.zlk <<'SCRIPT'
INPUTNEURON(2)
OUTPUTNEURON(1)
NUMBEROFPAIRS(1)
IOPAIR(10,1)
TRAINME(2)
WRITE("Save it? ")
IFINPUT(Y,WRITELN("Saved."),WRITELN("Not saved."))
WRITE("Again? ")
IFINPUT(N,WRITELN("Bye."),WRITELN("Again."))
SCRIPT
run_piped 'Y\nY\nN\n' --batch yn.zlk
[ "$status" -eq 0 ] || fail "yn: status $status ($(cat "$err"))"
has_line yn "Saved."
has_line yn "Bye."
# "yes" is Y, the rest of its line dropped; a line the question cannot take is
# reported and the next one tried; CR LF line ends are line ends.
run_piped 'maybe\r\nyes please\r\nY\r\nnope\r\n' --batch yn.zlk
[ "$status" -eq 4 ] || fail "yn answers: status $status ($(cat "$err"))"
[ "$(cat "$err")" = 'zelk: yn.zlk:5: The reset question takes Y or N, not "M".' ] ||
  fail "yn answers: stderr: $(cat "$err")"
has_line "yn answers" "Saved."
has_line "yn answers" "Again."

# The last answer of a batch run may lack its line end: the end of the input
# ends it, for a question, IFINPUT and a file-name prompt alike.
cat >last.zlk <<'SCRIPT'
INPUTNEURON(2)
QUESTION(1,"A or B: ",2,A,01,B,10)
IFINPUT(GO,"WRITELN(went)","WRITELN(stayed)")
SAVE(last.net)
LOAD
WRITELN(done)
SCRIPT
for answers in 'b' 'b\ngo' 'b\ngo\nlast.net'; do
  out=last.out
  err=last.err
  printf "$answers" | timeout 20 "$zelk" --batch last.zlk >"$out" 2>"$err"
  status=$?
  case "$answers" in
    *last.net)
      [ "$status" -eq 0 ] || fail "last answer '$answers': status $status: $(cat "$err")"
      has_line "last answer" "went"
      has_line "last answer" "done"
      ;;
    *) [ "$status" -eq 3 ] || fail "last answer '$answers': status $status, not 3 at the next question" ;;
  esac
done
# Without --batch the keys stay bytes: the question waits for its Enter.
printf 'b' | timeout 20 "$zelk" last.zlk >last.out 2>last.err
[ $? -eq 3 ] || fail "without --batch: the unended answer was taken"
grep -q "input ended while waiting for a key" last.err || fail "without --batch: $(cat last.err)"

e2e_finish

#!/usr/bin/env bash
# The example scripts run end to end: each copied into a temporary folder and
# run with its keys piped on stdin (transcript, exit status, result files),
# and the letters example once more in a real 80x25 terminal, where the
# progress window must show while it trains.
# Usage: examples_test.sh <path-to-zelk> <source-dir>
set -u
. "$(dirname "$0")/lib.sh"
e2e_start "$1" "$2"
examples="$e2e_src/examples"

expect_out() {  # expect_out NAME TEXT: the transcript holds TEXT
  grep -qF -- "$2" "$out" || fail "$1: transcript lacks: $2"
}

# --- logic.zlk: XOR learned, four blocks appended to XOR.TXT ----------------
cp "$examples/logic.zlk" .
run_piped 'Y\n' logic.zlk
[ "$status" -eq 0 ] || fail "logic: exit status $status ($(cat "$err"))"
expect_out logic "Training XOR"
expect_out logic "The outputs for 00, 01, 10 and 11 are in XOR.TXT"
if [ -f XOR.TXT ]; then
  # Four blocks of one line each, every line ending in CR LF.
  [ "$(wc -l <XOR.TXT)" -eq 8 ] || fail "logic: XOR.TXT should have 8 lines"
  [ "$(grep -c $'\r$' XOR.TXT)" -eq 8 ] || fail "logic: lines of XOR.TXT must end in CR LF"
  rounded=$(tr -d '\r' <XOR.TXT | awk 'NF { printf "%d", ($1 >= 0.5) }')
  [ "$rounded" = 0110 ] || fail "logic: XOR learned as $rounded, not 0110"
  # A second run appends its blocks after the first ones.
  run_piped 'Y\n' logic.zlk
  [ "$(wc -l <XOR.TXT)" -eq 16 ] || fail "logic: a second run should append to XOR.TXT"
else
  fail "logic: no XOR.TXT written"
fi

# --- letters.zlk: noisy letters recognised with HOLD and IFOUTPUT -----------
cp "$examples/letters.zlk" .
run_piped 'Y\n' letters.zlk
[ "$status" -eq 0 ] || fail "letters: exit status $status ($(cat "$err"))"
expect_out letters "First test pattern: a T."
expect_out letters "Second test pattern: an O."
[ "$(grep -c 'test pattern: ' "$out")" -eq 2 ] || fail "letters: one answer per test pattern"
[ -e HOLD ] && fail "letters: RECOGNIZE(HOLD,...) wrote a file"

# --- advisor.zlk: QUESTION answers build the pattern, GOTO loops -----------
cp "$examples/advisor.zlk" .
# Y at the reset question, Enter at the completion message, then three
# persons: a wrong answer is asked again; answers in any case; n ends.
run_piped 'Y\nyes\nno\nno\ny\nmaybe\nNo\nno\nyes\ny\nYES\nyes\nyes\nn\n' advisor.zlk
[ "$status" -eq 0 ] || fail "advisor: exit status $status ($(cat "$err"))"
answers=$(tr -d '\r' <"$out" | grep -E 'would suit you|cannot decide' | tr '\n' '|')
[ "$answers" = "A cat would suit you.|A dog would suit you.|Fish would suit you.|" ] ||
  fail "advisor: answers were: $answers"
[ "$(tr -d '\r' <"$out" | grep -c '^Please answer YES or NO: ')" -eq 1 ] ||
  fail "advisor: the wrong answer should be asked again once"
[ "$(grep -c 'Do you live in a flat? ' "$out")" -eq 3 ] || fail "advisor: three rounds expected"
expect_out advisor "Goodbye."

# --- digits.zlk: the training set from digits.pairs, a held-back test set ---
cp "$examples/digits.zlk" "$examples/digits.pairs" "$examples/digits.test" .
run_piped 'Y\n' --batch digits.zlk
[ "$status" -eq 0 ] || fail "digits: exit status $status ($(cat "$err"))"
expect_out digits "Percent Learned: 100.00%"
# The test set measured: every drawing right when rounded, and by its class.
grep -qE '^Test digits\.test: [0-9]+ of 10 within 0\.1, 10 of 10 right when rounded, 10 of 10 right by the largest output, worst error [0-9.]+ \(line [0-9]+\)\.' "$out" ||
  fail "digits: no test line for the ten drawings: $(grep '^Test ' "$out")"
if [ -f DIGITS.TXT ]; then
  # Ten blocks of ten lines; block d holds its 1 on line d: every digit recognised.
  recognised=$(tr -d '\r' <DIGITS.TXT | awk 'BEGIN { RS = "" } { gsub("\n", ""); print index($0, "1") - 1 }' |
    tr -d '\n')
  [ "$recognised" = 0123456789 ] || fail "digits: the test drawings were read as $recognised"
else
  fail "digits: no DIGITS.TXT written"
fi

# --- iris.zlk: real-valued columns coded as cells, FANN data files ---------
cp "$examples"/iris* .
# The data files are those the encoder writes from the CSV file.
mkdir encoded && (cd encoded && awk -f ../iris-encode.awk ../iris.csv ../iris.csv) ||
  fail "iris: the encoder failed"
cmp -s encoded/iris-train.data iris-train.data && cmp -s encoded/iris-test.data iris-test.data ||
  fail "iris: the encoder does not write the data files shipped"
run_piped 'Y\n' --batch iris.zlk
[ "$status" -eq 0 ] || fail "iris: exit status $status ($(cat "$err"))"
expect_out iris "Learned after "
class=$(sed -n 's/^Test iris-test\.data: [0-9]* of 50 within 0\.1, [0-9]* of 50 right when rounded, \([0-9]*\) of 50 right by the largest output, worst error .*/\1/p' "$out")
[ -n "$class" ] || fail "iris: no test line with the class figure: $(grep '^Test ' "$out")"
# The class figure, counted again from the LEAVE result file and the targets.
targets=$(awk 'NR > 1 && NR % 2 == 1 { for (o = 1; o <= 3; o++) if ($o == 1) printf "%d", o }' iris-test.data)
counted=$(tr -d '\r' <IRIS.TXT | awk -v targets="$targets" 'BEGIN { RS = "" }
  { best = 1; for (o = 2; o <= 3; o++) if ($o > $best) best = o
    right += best == substr(targets, NR, 1) }
  END { print right + 0 }')
[ "$class" = "$counted" ] || fail "iris: class figure $class, but the result file gives $counted"
[ "$class" -ge 45 ] || fail "iris: only $class of 50 test flowers right"

# --- letters.zlk in a terminal: the progress window, then the answers -------
tmux_start "'$zelk' letters.zlk"
tmux_wait_for "Reset the network's weights first? [y/n]" || fail "tmux: no reset question"
tmux_keys Y
tmux_wait_for "Training Status" || fail "tmux: no progress window"
tmux_wait_for "Traing Complete.  Press [ENTER]." 20 || fail "tmux: training did not complete"
screen=$(tmux_screen)
grep -q "Training Pass: [1-9]" <<<"$screen" || fail "tmux: no pass number shown"
grep -q "Percent Learned: 100.00%" <<<"$screen" || fail "tmux: final percentage not shown"
tmux_keys Enter
tmux_wait_for "[exit 0]" || fail "tmux: the script did not end with status 0"
tmux_wait_for "Second test pattern: an O." || fail "tmux: answers not shown"

e2e_finish

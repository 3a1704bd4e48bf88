#!/usr/bin/env bash
# The training log holds whole rows only: a logger killed while it writes
# leaves at most a last row cut short, which the next run takes off before
# it goes on; two programs logging to one file take turns, a run at a time,
# each with a number of its own.
# Usage: bash training_log_test.sh <zelk> <source-dir>
set -u
source "$2/tests/e2e/lib.sh"
e2e_start "$1" "$2"

train() {  # train EPOCHS: a 2-3-1 network that never learns (no error is small enough)
  printf 'INPUTNEURON(2)\nINMIDLAYER(3)\nOUTPUTNEURON(1)\nNUMBEROFPAIRS(4)\n'
  printf 'IOPAIR(00,0)\nIOPAIR(01,1)\nIOPAIR(10,1)\nIOPAIR(11,0)\nALLOWERROR(0)\nTRAINME(%s)\n' "$1"
}
train '' >forever.zlk
train 20000 >short.zlk

# whole_rows FILE WHAT: a header, then rows of six fields, each line ended
# (a run's final check is a comment line after its rows).
whole_rows() {
  [ "$(head -1 "$1")" = "run,epoch,passes,worst_error,percent_learned,seconds" ] ||
    fail "$2: header: $(head -1 "$1")"
  [ "$(grep -c '^run,' "$1")" -eq 1 ] || fail "$2: more than one header"
  [ -z "$(tail -c 1 "$1")" ] || fail "$2: the last row is not whole: $(tail -c 80 "$1")"
  awk -F, 'NR > 1 && !/^# run [0-9]+ final check: / && (NF != 6 || $1 !~ /^[0-9]+$/) {
             print NR ": " $0; exit 1 }' "$1" ||
    fail "$2: a row that is not whole: $(awk -F, 'NR > 1 && NF != 6' "$1" | head -3)"
}

# Killed while it logs, three times over the same file; each run after a kill
# finds only whole rows before it and numbers itself after the last run.
for round in 1 2 3; do
  printf 'N\n' | "$zelk" --batch --train-log kill.csv forever.zlk >/dev/null 2>&1 &
  pid=$!
  sleep 0.$((RANDOM % 5 + 3))
  kill -KILL "$pid"
  wait "$pid" 2>/dev/null
  # Everything but a last row cut short is whole.
  awk -F, 'NR > 1 && NF != 6 { bad++ } END { exit bad > 1 }' kill.csv ||
    fail "round $round: torn rows inside the file"
done
run_piped 'N\n' --batch --train-log kill.csv short.zlk
[ "$status" -eq 0 ] || fail "after the kills: status $status ($(cat "$err"))"
whole_rows kill.csv "after the kills"
runs=$(awk -F, 'NR > 1 && !/^#/ { print $1 }' kill.csv | uniq | tr '\n' ' ')
[ "$runs" = "1 2 3 4 " ] || fail "after the kills: runs $runs"
[ "$(awk -F, '$1 == 4' kill.csv | wc -l)" -eq 20000 ] || fail "after the kills: run 4 rows"

# Two loggers at once: one header, two runs, each run's rows together and in
# order.
printf 'N\n' | "$zelk" --batch --train-log both.csv short.zlk >a.out 2>a.err &
a=$!
printf 'N\n' | "$zelk" --batch --train-log both.csv short.zlk >b.out 2>b.err &
b=$!
wait "$a" || fail "logger a: status $? ($(cat a.err))"
wait "$b" || fail "logger b: status $? ($(cat b.err))"
whole_rows both.csv "two loggers"
runs=$(awk -F, 'NR > 1 && !/^#/ { print $1 }' both.csv | uniq | tr '\n' ' ')
[ "$runs" = "1 2 " ] || fail "two loggers: runs $runs"
awk -F, '/^#/ { next } NR > 1 && $2 != (($1 == prev) ? last + 1 : 1) { print NR ": " $0; exit 1 }
         NR > 1 { prev = $1; last = $2 }' both.csv || fail "two loggers: epochs out of order"
[ "$(grep -vc '^#' both.csv)" -eq 40001 ] || fail "two loggers: $(grep -vc '^#' both.csv) rows"
# Each run's final check follows its own rows.
[ "$(grep '^# run' both.csv | cut -d' ' -f3 | tr '\n' ' ')" = "1 2 " ] ||
  fail "two loggers: final checks $(grep '^# run' both.csv)"

e2e_finish

#!/usr/bin/env bash
# zelk --seeds: a sweep of 8 seeds over a script with PAIRFILE, TRAINME, SAVE
# and TESTFILE leaves 8 folders whose files are byte for byte those of single
# batch runs with RANDOMSEED(seed), and a summary whose rows are those runs'
# figures; wrong command lines are refused before anything starts; a run's
# writes stay in its folder; the CSV files of two sweeps read as one give the
# same totals; SIGTERM and Ctrl-C (in tmux) stop every run and print the
# summary of the seeds that finished.
# Usage: bash sweep_seeds_test.sh <zelk> <source-dir>
set -u
source "$2/tests/e2e/lib.sh"
e2e_start "$1" "$2"

cp "$2/examples/digits.pairs" "$2/examples/digits.test" .
cat >d.zlk <<'SCRIPT'
INPUTNEURON(35)
INMIDLAYER(10)
OUTPUTNEURON(10)
PAIRFILE(digits.pairs)
LEARNRATE(0.3)
MOMENTUM(0.8)
ALLOWERROR(0.1)
RANDOMSEED(11)
TRAINME(2000)
SAVE(net.net)
LOAD(net.net)
TESTFILE(digits.test,digits.txt)
SCRIPT

# The runs of a sweep still going, by the folder they share.
runs_left() { ps -eo args | grep -F -- "--sweep-run" | grep -F -- "$work" | grep -v grep; }

printf 'Y\n' | "$zelk" --seeds 0-7 --jobs 4 d.zlk >sweep.out 2>sweep.err
status=$?
[ "$status" = 0 ] || fail "the sweep ended with $status: $(cat sweep.err)"
grep -q "^zelk: seeds 0 to 7 of d.zlk, 4 at a time, each run in d.zlk.seeds/seed-0...; every RANDOMSEED takes the run's seed, SYSTEM is refused$" sweep.err ||
  fail "no note of what the sweep does: $(cat sweep.err)"
[ "$(find d.zlk.seeds -mindepth 1 -maxdepth 1 -type d | wc -l)" = 8 ] || fail "not 8 folders: $(ls d.zlk.seeds)"
head -1 sweep.out | grep -q '^seed  status  learned  epochs  pairs within  worst error  digits.test within' ||
  fail "no table head: $(head -2 sweep.out)"
learned_singles=0
for seed in 0 1 2 3 4 5 6 7; do
  mkdir "single-$seed"
  cp digits.pairs digits.test "single-$seed"/
  sed "s/^RANDOMSEED(.*/RANDOMSEED($seed)/" d.zlk >"single-$seed/d.zlk"
  (cd "single-$seed" && printf 'Y\n' | "$zelk" --batch d.zlk >out.txt 2>err.txt) ||
    fail "single run $seed failed"
  run="d.zlk.seeds/seed-$seed"
  for file in net.net DIGITS.TXT; do
    cmp -s "single-$seed/$file" "$run/$file" || fail "seed $seed: $file differs from the single run's"
  done
  # The row's figures are the single run's: epochs, pairs within, the test.
  single=$(cat "single-$seed/out.txt")
  epochs=$(sed -n 's/^\(Learned\|Epoch limit reached\) after \([0-9]*\) epochs.*/\2/p' <<<"$single")
  grep -q '^Learned after ' <<<"$single" && learned=yes && learned_singles=$((learned_singles + 1)) || learned=no
  within=$(sed -n 's/^Trained network: all \([0-9]*\) pairs within.*/\1\/\1/p; s/^Trained network: \([0-9]*\) of \([0-9]*\) pairs within.*/\1\/\2/p' <<<"$single")
  test_line=$(sed -n 's/^Test digits.test: \([0-9]*\) of 10 within 0.1, \([0-9]*\) of 10 right when rounded.*/\1\/10 \2\/10/p' <<<"$single")
  row=$(awk -v s="$seed" '$1 == s' sweep.out)
  read -r _ st le ep wi _ tw tr _ <<<"$row"
  [ "$st $le $ep $wi $tw $tr" = "0 $learned $epochs $within $test_line" ] ||
    fail "seed $seed: row '$row', single run: $learned $epochs $within $test_line"
  [ -s "$run/zelk-transcript.txt" ] && [ -f "$run/zelk-result.tsv" ] || fail "seed $seed: no transcript or record"
done
grep -q "^learned: $learned_singles of 8 seeds$" sweep.out || fail "learned total: $(grep learned: sweep.out)"
grep -q '^best seed: [0-7]$' sweep.out || fail "no best seed"
[ "$(wc -l <d.zlk.seeds/summary.csv)" = 9 ] || fail "summary.csv is not a header and 8 rows"
[ ! -e digits.txt ] && [ ! -e DIGITS.TXT ] && [ ! -e net.net ] || fail "a run wrote in the starting folder"

# Wrong command lines: refused with their status, no folder made.
for case in "2|--seeds 5-3 d.zlk" "2|--seeds 0-65536 d.zlk" "2|--seeds x d.zlk" \
  "2|--seeds 0-3 --jobs 0 d.zlk" "2|--jobs 2 d.zlk" "2|--seeds 0-3" "1|--seeds 0-3 missing.zlk"; do
  want=${case%%|*}
  # shellcheck disable=SC2086
  "$zelk" ${case#*|} </dev/null >/dev/null 2>err.txt
  got=$?
  [ "$got" = "$want" ] || fail "'${case#*|}' ended with $got, not $want: $(cat err.txt)"
done
[ ! -e d.zlk.seeds-2 ] && [ ! -e missing.zlk.seeds ] || fail "a refused sweep made a folder"

# A second sweep leaves the first one's folder alone. Its CSV and one of the
# other seeds read as one give the totals of one sweep over all of them.
cp d.zlk.seeds/summary.csv first.csv
printf 'Y\n' | "$zelk" --seeds 0-3 d.zlk >low.out 2>low.err || fail "sweep 0-3: $(cat low.err)"
grep -q "each run in d.zlk.seeds-2/seed-0... (d.zlk.seeds and the like hold earlier sweeps)" low.err ||
  fail "the second sweep's note: $(cat low.err)"
cmp -s first.csv d.zlk.seeds/summary.csv || fail "the second sweep changed the first one's files"
printf 'Y\n' | "$zelk" --seeds 4-7 d.zlk >high.out 2>high.err || fail "sweep 4-7: $(cat high.err)"
"$zelk" --sweep-summary d.zlk.seeds-3/summary.csv d.zlk.seeds-2/summary.csv >merged.out 2>merged.err ||
  fail "--sweep-summary: $(cat merged.err)"
sed '$d' sweep.out | cmp -s - merged.out || fail "merged summary differs: $(diff <(sed '$d' sweep.out) merged.out)"
cat d.zlk.seeds-2/summary.csv d.zlk.seeds-3/summary.csv >both.csv
"$zelk" --sweep-summary both.csv | cmp -s - merged.out || fail "a concatenated CSV gives another summary"

# A run writes only in its folder and runs no program; its failures make the
# sweep's status 4 and are named on stderr, seed by seed.
cat >bad.zlk <<SCRIPT
SAVE($work/abs.net)
SAVE(../up.net)
SYSTEM("touch $work/ran")
RECOGNIZE(shared.txt,0)
SCRIPT
echo "kept" >SHARED.TXT
"$zelk" --seeds 1-2 bad.zlk </dev/null >bad.out 2>bad.err
[ $? = 4 ] || fail "a sweep with failed runs did not end with 4"
[ ! -e abs.net ] && [ ! -e bad.zlk.seeds/up.net ] && [ ! -e ran ] || fail "a run wrote outside its folder or ran a program"
grep -q "^zelk: seed 1: status 4: bad.zlk:1: Error in saving: $work/abs.net (a run of a seed sweep writes only in its own folder, and this name is absolute)$" bad.err ||
  fail "seed 1's failure: $(cat bad.err)"
grep -q "bad.zlk:3: SYSTEM refused: the runs of a seed sweep do not run programs." bad.zlk.seeds/seed-2/zelk-stderr.txt ||
  fail "SYSTEM not refused: $(cat bad.zlk.seeds/seed-2/zelk-stderr.txt)"
[ "$(cat SHARED.TXT)" = kept ] && [ "$(head -1 bad.zlk.seeds/seed-1/SHARED.TXT)" = kept ] ||
  fail "appending to a shared file did not grow a copy"

# Training that never ends for seed 10, and ends at once for 8 and 9.
cat >stuck.zlk <<'SCRIPT'
INPUTNEURON(2)
INMIDLAYER(3)
OUTPUTNEURON(1)
NUMBEROFPAIRS(4)
IOPAIR(00,0)
IOPAIR(01,1)
IOPAIR(10,1)
IOPAIR(11,0)
LEARNRATE(1.0)
MOMENTUM(0)
ALLOWERROR(0.1)
RANDOMSEED(7)
TRAINME(100000000)
SCRIPT
printf 'Y\n' >yes.txt
"$zelk" --seeds 8-10 stuck.zlk <yes.txt >term.out 2>term.err &
pid=$!
sleep 2
kill -TERM "$pid"
wait "$pid"
[ $? = 143 ] || fail "SIGTERM: not 143"
grep -q '^Stopped by signal 15: 2 of 3 seeds finished.$' term.out || fail "SIGTERM summary: $(cat term.out)"
[ "$(awk '$1 == 8 || $1 == 9 { print $3 }' term.out | tr '\n' ' ')" = "yes yes " ] || fail "SIGTERM rows: $(cat term.out)"
[ -z "$(runs_left)" ] || fail "runs left after SIGTERM: $(runs_left)"
[ "$(wc -l <stuck.zlk.seeds/summary.csv)" = 3 ] || fail "SIGTERM: the CSV is not of the two seeds that finished"

tmux_start "'$zelk' --seeds 8-10 stuck.zlk <yes.txt"
tmux_wait_for "seeds done 2 of 3, running 1" 10 || fail "no progress line: $(tmux_screen)"
tmux_keys C-c
tmux_wait_for "[exit 130]" 10 || fail "Ctrl-C: no [exit 130]: $(tmux_screen)"
screen=$(tmux_screen)
grep -q '^Stopped by signal 2: 2 of 3 seeds finished.$' <<<"$screen" || fail "Ctrl-C summary: $screen"
grep -q '^   9       0  yes ' <<<"$screen" || fail "Ctrl-C: no row for seed 9: $screen"
grep -q 'seeds done' <<<"$screen" && fail "the progress line stayed: $screen"
tmux_stop
[ -z "$(runs_left)" ] || fail "runs left after Ctrl-C: $(runs_left)"
e2e_finish

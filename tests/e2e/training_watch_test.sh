#!/usr/bin/env bash
# Training as a user watches it: in a pipe the outcome line and the training
# log; with stdout in a file and the keys from a terminal, progress lines about
# once a second and ESC ending the run; in the full screen the epoch and worst
# error rows moving and the outcome in the Session window.
# Usage: bash training_watch_test.sh <zelk> <source-dir>
set -u
source "$2/tests/e2e/lib.sh"
e2e_start "$1" "$2"

# A 2-2-1 network learning OR from a fixed seed, then one that cannot learn.
cat > net.zlk <<'EOF'
INPUTNEURON(2)
OUTPUTNEURON(1)
INMIDLAYER(2)
NUMBEROFPAIRS(4)
IOPAIR(00,0)
IOPAIR(01,1)
IOPAIR(10,1)
IOPAIR(11,1)
LEARNRATE(0.9)
MOMENTUM(0.5)
ALLOWERROR(0.1)
RANDOMSEED(7)
EOF
{ cat net.zlk; printf 'TRAINME(5000)\nALLOWERROR(0)\nTRAINME(3)\n'; } > learn.zlk
# XOR, which these weights (zero, or from seed 7) never learn: the worst error
# stays near 0.4.
sed 's/IOPAIR(11,1)/IOPAIR(11,0)/' net.zlk > xor.zlk

# 1. Piped, with the training log: the outcome lines, and one row per epoch
#    whose count and last error agree with them.
run_piped 'y\n\nn\n' --train-log runs.csv learn.zlk
[ "$status" -eq 0 ] || fail "learn.zlk: status $status ($(cat "$err"))"
learned=$(grep -o 'Learned after [0-9]* epochs' "$out" | grep -o '[0-9]*')
[ -n "$learned" ] || fail "no learned outcome: $(cat "$out")"
grep -q "^Epoch limit reached after 3 epochs (12 passes) without learning: worst error " "$out" ||
  fail "no epoch-limit outcome: $(cat "$out")"
# Each outcome line is followed by the final check of the trained network.
[ "$(grep -A1 -E '^(Learned|Epoch limit reached) after ' "$out" | grep -c '^Trained network: ')" = 2 ] ||
  fail "final check lines: $(cat "$out")"
[ "$(head -1 runs.csv)" = "run,epoch,passes,worst_error,percent_learned,seconds" ] ||
  fail "log header: $(head -1 runs.csv)"
[ "$(grep -c '^1,' runs.csv)" = "$learned" ] || fail "run 1 rows: $(grep -c '^1,' runs.csv), outcome $learned"
last=$(grep '^1,' runs.csv | tail -1)
awk -F, '{ exit !($4 <= 0.1 && $5 == "100.00") }' <<<"$last" || fail "last row of run 1: $last"
[ "$(grep -c '^2,' runs.csv)" = 3 ] || fail "run 2 rows: $(grep -c '^2,' runs.csv)"
# A second program run numbers its runs on.
run_piped 'n\nn\n' --train-log runs.csv learn.zlk
[ "$(grep -v '^#' runs.csv | tail -1 | cut -d, -f1)" = 4 ] || fail "runs go on in the file: $(tail -1 runs.csv)"
[ "$(grep -c '^# run [1-4] final check: pairs=4 within=[0-4] ' runs.csv)" = 4 ] ||
  fail "a final check line per run: $(grep '^#' runs.csv)"
[ "$(grep -c '^run,' runs.csv)" = 1 ] || fail "one header only"
run_piped '' --train-log
[ "$status" -eq 2 ] || fail "--train-log without a file: status $status"

# 2. Stdout in a file, keys from the terminal: a run that cannot learn shows
#    progress lines about once a second until ESC stops it.
{ cat xor.zlk; printf 'TRAINME\n'; } > endless.zlk
tmux_start "'$zelk' endless.zlk > endless.out"
sleep 0.5
key n
sleep 2.6
key Escape
tmux_wait_for "[exit 0]" 5 || fail "ESC did not end the run: $(tmux_screen)"
lines=$(grep -c '^Training: epoch [0-9]*, [0-9]* passes, worst error 0\.[0-9]\{4\} / 0\.1000, [0-9.]*% learned, [0-9]* s$' endless.out)
[ "$lines" -ge 2 ] && [ "$lines" -le 4 ] || fail "progress lines: $lines in $(cat endless.out)"
grep -q "^Stopped by ESC after [0-9]* epochs ([0-9]* passes) with worst error 0\.[0-9]* in [0-9.]* \(s\|ms\|µs\)\.$" endless.out ||
  fail "ESC outcome: $(cat endless.out)"
grep -q "^Trained network: [0-3] of 4 pairs within 0.1, worst error 0\.[0-9]* (pair [1-4])\.$" endless.out ||
  fail "final check after ESC: $(cat endless.out)"
tmux_stop

# 3. The full screen: the script sets the network up, the Train menu trains;
#    the epoch count moves, ESC stops, the outcome stands in the Session window.
cp xor.zlk setup.cmd
tmux_start "'$zelk'"
tmux_wait_for "Version 1.00" 5 || fail "start-up window"
key Enter
key M-f r
tmux_keys -l setup.cmd
sleep 0.1
key Enter
sleep 0.3
key M-t
expect "Train I/O Pair(s)" 3 "Train menu"
key t
expect "Reset the network's weights first? [y/n]" 3 "reset question"
key y
expect " Worst Error: " 3 "worst error row"
sleep 0.5
first=$(tmux_screen | grep -o 'Epoch: [0-9]*')
sleep 0.5
second=$(tmux_screen | grep -o 'Epoch: [0-9]*')
[ -n "$first" ] && [ "$first" != "$second" ] || fail "epoch row not moving: '$first' then '$second'"
tmux_screen | grep -q "Worst Error: 0\.[0-9]\{4\} / 0\.1000" || fail "worst error row: $(tmux_screen)"
key Escape
expect_not "Training Status" "training window closed by ESC"
expect "Stopped by ESC after " 3 "outcome in the Session window"
key Escape
expect "Stopped by ESC after " 3 "outcome kept when the menu closes"
tmux_row 2 | grep -q "^║Stopped by ESC after [0-9]* epochs" || fail "outcome on the first console row: $(tmux_screen)"

e2e_finish

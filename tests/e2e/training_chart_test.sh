#!/usr/bin/env bash
# The worst-error chart while training on the full screen: its Braille cells
# move while the network trains, the allowable error is a dotted line, the
# chart is still there at the completion notice, and the Session window's
# text is back after Enter. In a pipe the transcript has no chart.
# Usage: bash training_chart_test.sh <zelk> <source-dir>
set -u
source "$2/tests/e2e/lib.sh"
e2e_start "$1" "$2"

# A 2-2-1 network learning OR so slowly that it takes a few seconds (about
# 9 million epochs), with lines of its own in the Session window.
cat > setup.cmd <<'SCRIPT'
INPUTNEURON(2)
OUTPUTNEURON(1)
INMIDLAYER(2)
NUMBEROFPAIRS(4)
IOPAIR(00,0)
IOPAIR(01,1)
IOPAIR(10,1)
IOPAIR(11,1)
LEARNRATE(0.00001)
MOMENTUM(0.5)
ALLOWERROR(0.1)
RANDOMSEED(3)
WRITELN("Session line one")
WRITELN("Session line two")
SCRIPT

# The chart's plot (columns 9..69 of rows 3..7), where only its dots are;
# cut by characters, not bytes.
plot() {
  local line
  tmux_screen | sed -n '4,8p' | while IFS= read -r line; do echo "${line:9:61}"; done
}
braille='[\x{2800}-\x{28FF}]'

tmux_start "'$zelk'"
tmux_wait_for "Version 1.00" 5 || fail "start-up window"
key Enter
key M-f r
tmux_keys -l setup.cmd
sleep 0.1
key Enter
expect "Session line two" 5 "the script's lines in the Session window"
session_before=$(tmux_screen | sed -n '3,9p' | cut -c1-25)
key M-t
expect "Train I/O Pair(s)" 3 "Train menu"
key t
expect "Reset the network's weights first? [y/n]" 3 "reset question"
key y
expect "═ Worst Error ═" 3 "chart window"
sleep 0.4
first=$(plot)
grep -qP "$braille" <<<"$first" || fail "no Braille cells in the plot: $(tmux_screen)"
# The curve moves as the error falls (soon on a fast build; a slow one may
# first sit on the plateau a while).
changed=""
for ((i = 0; i < 120; i++)); do
  sleep 0.5
  [ "$(plot)" != "$first" ] && { changed=1; break; }
done
[ -n "$changed" ] || fail "the curve did not change:"$'\n'"$first"
# The dotted line on the row labelled 0.1, across the plot.
# Cells of the line alone hold one dot each, the third of the left column.
dotted() { [ "$(tmux_screen | grep '0\.1┤' | head -1 | grep -o '⠄' | wc -l)" -ge 20 ]; }
dotted || fail "no dotted line at the allowable error: $(tmux_screen)"
# The chart window is above the training window, inside the Session window.
tmux_row 2 | grep -q '^║╔═ Worst Error ═' || fail "chart window's top row: $(tmux_row 2)"
tmux_row 8 | grep -q '^║╚═══' || fail "chart window's bottom row: $(tmux_row 8)"
expect "Training Status" 1 "training window below the chart"

expect "Traing Complete.  Press [ENTER]." 90 "completion notice"
expect "═ Worst Error ═" 1 "chart at the completion notice"
tmux_screen | grep -qP "$braille" || fail "plot gone at the notice: $(tmux_screen)"
dotted || fail "no dotted line at the notice: $(tmux_screen)"
epochs=$(tmux_screen | grep -o 'Epoch: [0-9]*' | grep -o '[0-9]*')
tmux_screen | sed -n '4,8p' | grep -q " $epochs ║" || fail "chart's epoch count is not $epochs: $(tmux_screen)"
key Enter
expect_not "Worst Error ═" "chart closed after Enter"
expect "Learned after $epochs epochs" 3 "outcome in the Session window"
key Escape
sleep 0.3
[ "$(tmux_screen | sed -n '3,4p' | cut -c1-25)" = "$(sed -n '1,2p' <<<"$session_before")" ] ||
  fail "Session window's lines not back: $(tmux_screen)"
tmux_stop

# In a pipe the transcript stays as it was: progress lines, the status
# window's text, no chart.
{ cat setup.cmd | sed 's/LEARNRATE(0.00001)/LEARNRATE(0.5)/'; printf 'TRAINME\n'; } > piped.zlk
run_piped 'y\n' --batch piped.zlk
[ "$status" -eq 0 ] || fail "piped run: status $status ($(cat "$err"))"
grep -q "^Learned after " "$out" || fail "no outcome in the transcript: $(cat "$out")"
grep -q "Worst Error: " "$out" || fail "no status window text in the transcript: $(cat "$out")"
grep -v "Worst Error: " "$out" | grep -q "Worst Error" && fail "chart window in the transcript: $(cat "$out")"
grep -qP "$braille" "$out" && fail "Braille in the transcript: $(cat "$out")"

e2e_finish

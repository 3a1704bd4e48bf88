#!/bin/bash
# Keys typed while a too small terminal shows the request to enlarge it are
# kept and act once the page is back; Esc typed then still ends training.
# Usage: bash size_request_keys_test.sh <zelk> <source-dir>
source "$2/tests/e2e/lib.sh"
e2e_start "$1" "$2"

small() { tmux_ resize-window -t "$e2e_session" -x 30 -y 8; }
large() { tmux_ resize-window -t "$e2e_session" -x 80 -y 25; }

tmux_start "$zelk"
expect "Quorvel" 5 "start-up window"
key Enter
expect " Session " 3 "main screen"

# A letter typed at the request opens its menu when the page returns.
small
expect "lines high" 3 "size request"
key c
sleep 0.3
expect_not "Current Settings" "nothing shows at the request"
large
expect "Current Settings" 3 "the kept key opened the Create menu"
key Escape

# An allowable error of 0: training never ends by itself.
key n
key e
tmux_keys -l 0
key Enter
expect "Allowable Error: 0.00" 3 "allowable error 0"
key Escape
key t
key t
# No pair was entered: the notice names it, and A trains on it all the same.
expect "Pair 1 of 1 was never entered" 3 "blank pair named"
key a
expect "Reset the network's weights first? [y/n]" 3 "reset question"
key y
expect "Training Status" 3 "training runs"
small
expect "lines high" 3 "size request during training"
key Escape
sleep 0.5
large
# The Train menu has closed for the outcome, which reads whole.
expect "Stopped by ESC after" 3 "outcome after Esc"
expect_not "Training Status" "training stopped by the Esc typed at the request"
expect_not "Enter I/O Pair(s)" "Train menu closed for the outcome"
key x
expect "The network has changed since it was last saved." 3 "exit names the change"
key y
expect "[exit 0]" 5 "program ended"

e2e_finish

#!/bin/bash
# The questions that guard a user's work, typed in a real terminal: a
# learning setting that cannot work is refused with its range and the old
# value kept; changing a learning setting is no change of the network; Train
# names a pair never entered and offers to go back; Esc at the reset
# question cancels the training; Clear asks first; Load asks before it
# replaces a changed network.
# Usage: bash kept_network_keys_test.sh <zelk> <source-dir>
source "$2/tests/e2e/lib.sh"
e2e_start "$1" "$2"

tmux_start "$zelk"
expect "Quorvel" 5 "start-up window"
key Enter
expect " Session " 3 "main screen"

# A negative learning rate is refused with the range; Esc closes the
# refusal, the question comes again, and Esc there keeps the old value.
key n
expect "Learning Rate: 0.30" 3 "Network menu"
key l
expect "Enter Desired Learning Rate:" 3 "learning rate question"
answer -1
expect "The learning rate must be 0 or more." 3 "negative rate refused"
key Escape
expect "Enter Desired Learning Rate:" 3 "asked again"
key Escape
sleep 0.2
expect "Learning Rate: 0.30" 3 "old rate kept"
key m
answer abc
expect "Not a number: the momentum must be from 0 to 1." 3 "text refused"
key Escape Escape
key l
answer 0.5
expect "Learning Rate: 0.50" 3 "a rate that works"
key Escape

# The rate is not in the network file: Exit has no change to name.
key x
expect "Are you sure you want to exit? [y/n]:" 3 "exit question"
expect_not "The network has changed" "a learning rate is no change of the network"
key n
sleep 0.2

# No pair was entered: Train names it; Esc goes back to the menu.
key t
expect "Enter I/O Pair(s)" 3 "Train menu"
key t
expect "Pair 1 of 1 was never entered (a blank pattern, OFF" 3 "blank pair named"
expect "[A] train on all 1 pairs" 1 "train on all offered"
key Escape
sleep 0.2
expect_not "was never entered" "back to the menu"
expect "Enter I/O Pair(s)" 1 "Train menu still open"

# A, then Esc at the reset question: nothing trains, a line says so.
key t a
expect "Reset the network's weights first? [y/n]" 3 "reset question"
key Escape
expect "Training cancelled." 3 "cancelled"
expect_not "Training Status" "no training window"
key x
expect "Are you sure you want to exit? [y/n]:" 3 "exit question"
expect_not "The network has changed" "a cancelled run changes nothing"
key n
sleep 0.2

# Clear asks first; N keeps the counter, Y restarts entry at pair 1.
key t
expect "Enter I/O Pair(s)" 3 "Train menu"
key c
expect "Restart pair entry at pair 1?" 3 "Clear's question"
expect "The stored pairs stay: View shows them and" 1 "what Clear keeps"
key n
sleep 0.2
expect_not "Restart pair entry" "question closed"
key c y
expect "Pair entry restarts at pair 1." 3 "Clear's notice"
key Enter Escape
sleep 0.2

# A changed network: Load asks before it replaces it; N keeps it.
key c
expect "Current Settings" 3 "Create menu"
key i
answer 3
expect "INPUT Neurons: 3" 3 "a change"
key Escape
key f
expect "Load" 3 "File menu"
key l
expect "The network has changed since it was last saved." 3 "Load names the change"
expect "Load a network anyway? [y/n]:" 1 "Load's question"
key n
sleep 0.2
expect_not "Enter the LOAD file name:" "N loads nothing"
key l y
expect "Enter the LOAD file name:" 3 "Y goes on to the name"
key Escape Escape
sleep 0.2
key x y
expect "[exit 0]" 5 "program ended"

e2e_finish

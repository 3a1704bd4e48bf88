#!/bin/bash
# A whole session at the keyboard in an 80x25 terminal: create a 2x2-input
# network, enter four pairs by drawing, train, recognise, save, exit.
source "$2/tests/e2e/lib.sh"
e2e_start "$1" "$2"

tmux_start "$zelk"
expect "Quorvel" 5 "start-up window"
expect "Version 1.00" 1 "start-up window"
key x
expect " Session " 2 "main screen"
tmux_wait_for "File  Create  Network  Show  Train  Recognize  eXit" 1 || fail "menu bar"
expect_not "Quorvel" "start-up window closed"

# Create: 4 inputs on 2x2, 1 output on 1x1, 2 hidden, 4 pairs.
key M-c
expect "Current Settings" 3 "Create menu"
key i
expect "How many INPUT neurons? (150 max.):" 3 "input prompt"
answer 0
expect "Enter 1..150 please." 3 "refused count"
key Escape
answer 4
expect "INPUT Neurons: 4" 3 "panel after inputs"
key o
answer 1
key h
expect "How many neurons in the hidden layer? (10 max.):" 3 "hidden prompt"
answer 2
key p
answer 4
key n
expect "Since there are 4 INPUT neurons, the" 3 "input matrix dialog"
answer 2
answer 2
key u
expect "Since there are 1 OUTPUT neurons, the" 3 "output matrix dialog"
answer 1
answer 1
expect "OUTPUT matrix size (Vert): 1" 3 "panel after output matrix"
for line in "INPUT Neurons: 4" "OUTPUT Neurons: 1" "Number of i/o pairs: 4" \
  "INPUT matrix size (Horiz): 2" "INPUT matrix size (Vert): 2" \
  "OUTPUT matrix size (Horiz): 1" "Neurons in inner layer: 2"; do
  tmux_screen | grep -qF "$line" || fail "facts panel lacks '$line'"
done
key Escape
sleep 0.2
expect_not "Current Settings" "Create menu closed"

# A forgiving allowable error, so that training ends on its own.
key M-n
expect "Allowable Error: 0.10" 3 "settings window"
key e
expect "Enter desired Allowable Error:" 3 "error help"
answer .4
expect "Allowable Error: 0.40" 3 "new allowable error"
key Escape

# Four pairs, XOR of the top two cells: the editor starts on the top-left cell.
key M-t
expect "Enter I/O Pair(s)" 3 "Train menu"
key e
draw_xor_pairs

# The browser shows pair 2 after '+'.
key v
expect "I/O Pair #1" 3 "browser"
expect "[+] Next pair" 1 "browser key help"
key +
expect "I/O Pair #2" 3 "browser next"
key -
key -
expect "I/O Pair #4" 3 "browser wraps"
key Escape

train_from_menu
expect_not "Enter I/O Pair(s)" "Train menu closed for the outcome"

# Recognise the pattern of pair 2: top-left cell ON.
key M-r
expect "Recognize a pattern" 3 "Recognize menu"
key r
expect "Draw an INPUT pattern to be recognized." 3 "recognition editor"
key Space Enter
expect "Output neurons:" 3 "output window"
expect "Ouput Neuron [1] = " 1 "output list"
value=$(tmux_screen | grep -o 'Ouput Neuron \[1\] = [0-9.]*' | sed 's/.*= //')
case "$value" in
  0.[0-9][0-9][0-9][0-9] | 1.0000) ;;
  *) fail "output value '$value'" ;;
esac
key Enter
key o
expect "Block and Dot format" 3 "output-format submenu"
key b r
expect "Draw an INPUT pattern to be recognized." 3 "recognition editor again"
key Space Enter
expect "Press [ENTER]" 3 "block form"
row12=$(tmux_row 12)
case "${row12:40:1}" in
  █ | ∙) ;;
  *) fail "block form shows '${row12:40:1}' at column 40 of row 12" ;;
esac
key Enter Escape

# Save through the File menu.
key M-f
expect "Run Command File" 3 "File menu"
save_from_file_menu xor.nnw
size=$(stat -c %s "$work/xor.nnw" 2>/dev/null)
# 16 + 96*4 + 16*1 + 104*2 + 4*(8+4)
[ "$size" = 672 ] || fail "saved file has $size bytes, not 672"
expect "Dos Shell" 1 "File menu after Save"
key Escape

key M-x
expect "Are you sure you want to exit? [y/n]:" 3 "exit question"
expect_not "The network has changed" "no unsaved change after Save"
key n
sleep 0.2
expect_not "Are you sure" "exit question closed"
key M-x
key y
expect "[exit 0]" 5 "program ended"
tmux_screen | head -1 | grep -qF "Thanks for using ZELK." || fail "farewell on the normal screen"$'\n'"$(tmux_screen)"

e2e_finish

#!/bin/bash
# A first session with nothing but plain letters, F1, Esc, Enter, Space and
# the arrows, as a newcomer whose terminal does not send Alt would type it:
# help on the main screen and in a menu, create a network (leaving a prompt
# with Esc and meeting a refused grid on the way), enter the pairs, train,
# recognise, save and exit.
# Usage: bash newcomer_keys_test.sh <zelk> <source-dir>
source "$2/tests/e2e/lib.sh"
e2e_start "$1" "$2"

tmux_start "$zelk"
expect "Quorvel" 5 "start-up window"
key Enter
expect " F1 Help " 2 "key hint on the Session frame"
tmux_row 24 | grep -qF "╚═ F1 Help ═" || fail "hint not on the bottom frame: $(tmux_row 24)"

# F1 on the main screen: the help, then any key gives the screen back.
before=$(tmux_screen)
key F1
expect "Help: the main screen" 3 "main help"
expect "F  File       load or save a network, run a script" 1 "main help text"
key q
sleep 0.3
[ "$(tmux_screen)" = "$before" ] || fail "screen after the main help"$'\n'"$(tmux_screen)"

# Create with the plain letter c; F1 there explains the entries.
key c
expect "Current Settings" 3 "Create menu"
key F1
expect "Help: Create" 3 "Create help"
expect "Esc keeps the old value" 1 "Create help text"
key Escape
sleep 0.2
expect_not "Help: Create" "Create help closed"
key i
expect "How many INPUT neurons? (150 max.):" 3 "input prompt"
key Escape
sleep 0.2
expect_not "How many INPUT neurons?" "Esc leaves the prompt"
expect "INPUT Neurons: 2" 1 "old count kept"
key i
answer 4
expect "INPUT Neurons: 4" 3 "inputs"
key o
answer 1
key p
answer 4
key n
expect "Since there are 4 INPUT neurons, the" 3 "input matrix dialog"
answer 4
answer 1
expect "INPUT matrix size (Horiz): 4" 3 "a fitting 4 x 1 grid"
key n
answer -2
answer -2
expect "Matrix of -2 x -2 cells does not fit." 3 "a grid the editor cannot draw"
key Escape
answer 2
answer 2
expect "INPUT matrix size (Vert): 2" 3 "2 x 2 grid"
key u
answer 1
answer 1
expect "OUTPUT matrix size (Vert): 1" 3 "output grid"
key Escape
sleep 0.2
expect_not "Current Settings" "Create menu closed"

# A forgiving allowable error, so that training ends on its own. Esc at a
# question keeps the value; a value longer than the old five characters is
# taken whole.
key n
expect "Allowable Error: 0.10" 3 "Network menu"
key l
expect "Enter Desired Learning Rate:" 3 "learning rate help"
tmux_keys -l .9
key Escape
sleep 0.2
expect "Learning Rate: 0.30" 3 "Esc kept the learning rate"
key e
answer 0.40001
expect "Allowable Error: 0.40001" 3 "a value of seven characters"
key e
answer .4
expect "Allowable Error: 0.40" 3 "new allowable error"
key Escape

# Four pairs, XOR of the top two cells.
key t
expect "Enter I/O Pair(s)" 3 "Train menu"
# Esc on the third pair's grid ends entry with two pairs stored; E goes on
# with the third.
key e
draw_pair 1 "" ""
draw_pair 2 "Space" "Space"
expect "for i/o pair 3 of 4." 3 "pair 3 input prompt"
key Enter
expect "I/O pair 3 of 4   [ESC] ends pair entry" 3 "pair 3 grid caption"
key Right Space Escape
expect "Pair entry ended: 2 of 4 pairs are stored." 3 "entry ended by Esc"
key Enter
expect "Enter I/O Pair(s)" 3 "Train menu after the notice"
key e
draw_pair 3 "Right Space" "Space"
draw_pair 4 "Space Right Space" ""
expect "Maximum number of i/o patterns entered." 3 "maximum window"
key Enter
train_from_menu
# The menu has closed; the outcome is in the Session window, whole.
expect_not "Enter I/O Pair(s)" "Train menu closed after training"
tmux_row 2 | grep -qE "^║(Learned|Stopped by ESC) after [0-9]+ epochs? \(" ||
  fail "outcome line: $(tmux_row 2)"

# X after training: the question says the network is not saved; N stays.
key x
expect "The network has changed since it was last saved." 3 "exit names the change"
expect "Are you sure you want to exit? [y/n]:" 1 "exit question"
key n
sleep 0.2
expect_not "The network has changed" "exit question closed"

# Recognise: the format menu marks the format in force (the list), then the
# pattern of pair 2, whose output window Esc closes; the second drawing
# starts from it, and F1 there lists the grid's keys.
key r
expect "Recognize a pattern" 3 "Recognize menu"
key o
expect "√Don't round the output neurons" 3 "current format marked"
key d
key r
expect "Draw an INPUT pattern to be recognized." 3 "recognition editor"
key Space Enter
expect "Ouput Neuron [1] = " 3 "output list"
recognised=$(tmux_screen | grep -o 'Ouput Neuron \[1\] = [0-9.]*' | grep -o '[0-9.]*$')
key Escape
sleep 0.3
expect_not "Ouput Neuron [1] = " "Esc closed the output window"
expect "Recognize a pattern" 1 "the Recognize menu is still open"
key r
expect "Draw an INPUT pattern to be recognized." 3 "recognition editor again"
tmux_row 12 | grep -qF "█∙" || fail "grid does not start from the last pattern: $(tmux_row 12)"
key F1
expect "Help: the pattern grid" 3 "the grid's help"
expect "Space       turns the cell under the cursor ON or OFF" 1 "the grid's keys"
key q
sleep 0.3
expect_not "Help: the pattern grid" "help closed"
tmux_row 12 | grep -qF "█∙" || fail "grid not back after the help: $(tmux_row 12)"
key Enter Enter Escape

# Save with f and s: the confirmation is whole beside the open menu, and
# stays in the Session window.
key f
expect "Run Command File" 3 "File menu"
save_from_file_menu xor.nnw
expect "Saved xor.nnw, 672 bytes." 3 "save confirmed beside the menu"
tmux_row 4 | grep -qF "Run Command File" || fail "File menu not open: $(tmux_row 4)"
key Escape
expect "Saved xor.nnw, 672 bytes." 3 "save confirmed in the Session window"
expect_not "Run Command File" "File menu closed"

# The weight picture from the Show view, under a name without .svg: the
# values it shows are one forward pass, of the pattern recognised last.
key s
expect "S: save the weight picture (SVG)" 3 "Show view"
key s
expect "Enter the file name for the weight picture (SVG):" 3 "picture name prompt"
answer bars
expect "Saved as bars.svg." 3 "the .svg added"
key Escape
expect " Session " 3 "back from the Show view"
[ -s bars.svg ] || fail "no bars.svg"
[ -e bars ] && fail "a file named bars"
grep -qF ">Neuron values: one forward pass of the pattern recognised last (inputs 1000)<" bars.svg ||
  fail "picture title: $(grep -o 'Neuron values[^<]*' bars.svg)"
o1=$(grep -o 'data-neuron="o1" data-out="[^"]*"' bars.svg | grep -o '[-0-9.e]*"$' | tr -d '"')
[ "$(LC_ALL=C printf '%6.4f' "$o1")" = "$recognised" ] ||
  fail "picture's o1 $o1 is not the recognised output $recognised"

key x
expect "Are you sure you want to exit? [y/n]:" 3 "exit question"
expect_not "The network has changed" "saved network: no change named"
key y
expect "[exit 0]" 5 "program ended"
tmux_screen | head -1 | grep -qF "Thanks for using ZELK." || fail "farewell"$'\n'"$(tmux_screen)"
tmux_stop

# The farewell is on a cleared screen, not below what the terminal showed.
tmux_start "echo earlier-output; $zelk"
expect "Quorvel" 5 "start-up window after other output"
key Enter
key x y
expect "[exit 0]" 5 "program ended"
tmux_row 0 | grep -qF "Thanks for using ZELK." || fail "farewell not at the top"$'\n'"$(tmux_screen)"
expect_not "earlier-output" "farewell on a cleared screen"
tmux_stop

# NO_COLOR: the hot letters of the bar and of a menu are underlined, the rest
# of an entry is not.
esc=$(printf '\033')
underline="${esc}\[([0-9]+;)*4(;[0-9]+)*m"
tmux_start "NO_COLOR=1 $zelk"
expect "Quorvel" 5 "monochrome start-up window"
key Enter
key c
expect "Input Neurons" 3 "monochrome Create menu"
tmux_screen -e | head -1 | grep -qE "^(${esc}\[[0-9;]*m)*${underline}F" ||
  fail "bar: F not underlined: $(tmux_screen -e | head -1 | cat -v)"
row=$(tmux_screen -e | grep "nput Neurons")
echo "$row" | grep -qE "${underline}I" || fail "menu: I not underlined: $(echo "$row" | cat -v)"
echo "$row" | grep -qE "${underline}n" && fail "menu: n underlined: $(echo "$row" | cat -v)"
key Escape x y
expect "[exit 0]" 5 "monochrome run ended"

e2e_finish

#!/bin/bash
# Running a command file from the File menu in an 80x25 terminal: its output
# stays in the console area after the menu has gone and after other menus.
source "$2/tests/e2e/lib.sh"
e2e_start "$1" "$2"


printf 'WRITELN("Hello from the script")\nINPUTNEURON(3)\nWRITE("Inputs set")\n' >"$work/hello.cmd"

tmux_start "SHELL=/bin/sh $zelk"
expect "Quorvel" 5 "start-up window"
key Enter
expect " Session " 2 "main screen"

key M-f
expect "Run Command File" 3 "File menu"
key r
expect "Enter command file to run:" 3 "command file prompt"
tmux_keys -l hello.cmd
sleep 0.1
key Enter
expect "Hello from the script" 3 "script output"
expect "Inputs set" 1 "script output"
expect_not "Run Command File" "File menu gone after the script"
tmux_row 2 | grep -q "^║Hello from the script  " || fail "output at the top of the console area"$'\n'"$(tmux_screen)"

# Another menu over the text, and the text is still there afterwards.
key M-c
expect "INPUT Neurons: 3" 3 "script set the input count"
key Escape
sleep 0.2
expect "Hello from the script" 2 "output after the Create menu"
expect "Inputs set" 1 "output after the Create menu"

# A missing command file: the open error, then the main screen. The script
# before changed the network, so Run Command File asks first.
key M-f r
expect "The network has changed since it was last saved." 3 "run question names the change"
expect "Run a command file anyway? [y/n]:" 1 "run question"
key y
expect "Enter command file to run:" 3 "command file prompt after the question"
tmux_keys -l missing.cmd
sleep 0.1
key Enter
expect "Error opening file: missing.cmd" 3 "open error"
key Escape
sleep 0.2
expect_not "Run Command File" "File menu gone after the open error"

# The shell on the normal screen, and the page exactly as before afterwards.
key M-f
expect "Dos Shell" 3 "File menu before the shell"
before=$(tmux_screen)
key d
expect "Type EXIT to return to ZELK. . ." 5 "shell banner"
expect_not "Session" "shell on the normal screen"
# The shell's screen is cleared in light grey on blue.
esc=$(printf '\033')
tmux_screen -e | head -1 | grep -qE "^${esc}\[37m${esc}\[44mType EXIT" ||
  fail "shell screen not light grey on blue: $(tmux_screen -e | head -1 | cat -v)"
tmux_keys -l 'echo shell-$((6 * 7))'
key Enter
expect "shell-42" 3 "shell runs commands"
tmux_keys -l exit
key Enter
expect "Dos Shell" 5 "File menu after the shell"
sleep 0.3
[ "$(tmux_screen)" = "$before" ] || fail "page after the shell differs"$'\n'"$(tmux_screen)"
key Escape
sleep 0.2
expect "Hello from the script" 2 "console text after the shell"

key M-x
expect "The network has changed since it was last saved." 3 "exit names the change"
key y
expect "[exit 0]" 5 "program ended"
e2e_finish

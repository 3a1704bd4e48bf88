#!/usr/bin/env bash
# The program in a real 80x25 terminal (tmux): coloured console text at its
# cells on the full screen, the final page left in the terminal after the
# script, the size request of a small terminal, Ctrl-C, and terminal keys with
# stdout redirected (raw key mode), each leaving the terminal modes restored;
# failure reports after the full screen has closed.
# Usage: bash platform_terminal_test.sh <zelk> <source-dir>
set -u
source "$2/tests/e2e/lib.sh"
e2e_start "$1" "$2"
esc=$(printf '\033')

# Prints the terminal's line-editing and echo modes after the program.
cat >modes.sh <<'SH'
stty -a | tr ' ;' '\n\n' | grep -x -e icanon -e -icanon -e echo -e -echo | tr '\n' ' '
echo
SH

cat >colour.zlk <<'SCRIPT'
TEXTCOLOR(14)
WRITELN("Yellow text")
TEXTCOLOR(7)
WRITE("Plain \xe2\x95\x94\xe2\x95\x90 box, press Enter")
WAITFORKEY(13)
WRITELN(" - after")
SCRIPT
printf '%b\n' "$(cat colour.zlk)" >colour.zlk

# 1. While the script waits: the banner starts on row 1 (after the console's
#    first line end), the script's lines follow on rows 4 and 5.
tmux_start "$zelk colour.zlk"
tmux_wait_for "press Enter" || fail "the prompt never showed: $(tmux_screen)"
[ "$(tmux_row 1)" = "ZELK Neural Network System (Version 1.00)" ] || fail "row 1: $(tmux_row 1)"
[ "$(tmux_row 4)" = "Yellow text" ] || fail "row 4: $(tmux_row 4)"
[ "$(tmux_row 5)" = "Plain ╔═ box, press Enter" ] || fail "row 5: $(tmux_row 5)"
tmux_screen -e | sed -n 5p | grep -qE "^${esc}\[(93|1;33|33;1)m.*Yellow text" ||
  fail "row 4 not bright yellow: $(tmux_screen -e | sed -n 5p | cat -A)"
tmux_keys Enter
tmux_wait_for "[exit 0]" || fail "no clean exit: $(tmux_screen)"
# 2. After it: the final page on the normal screen, colours included.
tmux_screen | grep -qx "Plain ╔═ box, press Enter - after" || fail "final page: $(tmux_screen)"
tmux_screen -e | grep "Yellow text" | grep -qE "${esc}\[(93|1;33|33;1)m" ||
  fail "final page lost its colour: $(tmux_screen -e | cat -A | head -8)"
tmux_stop

# 3. A terminal smaller than 80x25 asks to be enlarged, and the page comes
#    back when it is.
tmux_start "$zelk colour.zlk"
tmux_wait_for "press Enter" || fail "prompt (resize run)"
tmux_ resize-window -t zelk -x 60 -y 20
tmux_wait_for "at least 80 columns" || fail "no size request: $(tmux_screen)"
tmux_ resize-window -t zelk -x 80 -y 25
tmux_wait_for "press Enter" || fail "page not back after enlarging: $(tmux_screen)"
tmux_keys Enter
tmux_wait_for "[exit 0]" || fail "resize run did not end: $(tmux_screen)"
tmux_stop

# 4. Ctrl-C on the full screen: status 130, terminal modes as before. The
#    program ends by SIGINT itself, which would end the waiting shell too
#    unless it traps it.
tmux_start "trap : INT; $zelk colour.zlk; s=\$?; sh modes.sh; (exit \$s)"
tmux_wait_for "press Enter" || fail "prompt (Ctrl-C run)"
tmux_keys C-c
tmux_wait_for "[exit 130]" || fail "Ctrl-C: $(tmux_screen)"
tmux_screen | grep -qx "icanon echo *" || fail "modes after Ctrl-C: $(tmux_screen)"
tmux_stop

# 5. Keys from the terminal with stdout in a file: raw key mode, a lone Esc
#    after its short wait, the transcript in the file, modes restored.
printf 'WRITE("Key? ")\nWAITFORKEY(27)\nWRITELN(\"got it\")\n' >esc.zlk
tmux_start "$zelk esc.zlk >transcript.txt; s=\$?; sh modes.sh; (exit \$s)"
sleep 0.5
tmux_keys x
tmux_keys Escape
tmux_wait_for "[exit 0]" || fail "raw keys: $(tmux_screen)"
tmux_screen | grep -qx "icanon echo *" || fail "modes after raw keys: $(tmux_screen)"
grep -qx "Key? got it" transcript.txt || fail "raw keys transcript: $(cat -A transcript.txt)"
grep -q "$esc" transcript.txt && fail "escape sequence in the transcript"
tmux_stop

# 6. Failed commands on the full screen: the reports come after the terminal
#    is given back, below the final page, and the status is 4.
printf 'WRITELN(first)\nFOO\nWRITELN(last)\n' >fails.zlk
tmux_start "$zelk --batch fails.zlk"
tmux_wait_for "[exit 4]" || fail "failing script: $(tmux_screen)"
tmux_screen | grep -A1 -x "last" | grep -qx "zelk: fails.zlk:2: Unrecognized command: FOO" ||
  fail "the report should follow the final page: $(tmux_screen)"
tmux_stop

e2e_finish

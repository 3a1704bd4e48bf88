#!/usr/bin/env bash
# Signals x modes in a real terminal (tmux): SIGINT, SIGQUIT, SIGTERM and
# SIGHUP during training, on the full screen and with terminal keys but stdout
# in a file (raw key mode), each end the program with 128 + the signal and
# leave `stty -a` exactly as it was and the alternate screen left. Ctrl-C and
# Ctrl-\ typed on the full screen do the same. A file-size limit on the full
# screen is reported and the script goes on. A terminal that cannot address
# the cursor (TERM=dumb) is refused by the menus and runs scripts as a
# transcript.
# Usage: bash platform_signals_test.sh <zelk> <source-dir>
set -u
source "$2/tests/e2e/lib.sh"
e2e_start "$1" "$2"
esc=$(printf '\033')

# Training that never ends by itself: no error is small enough.
cat >train.zlk <<'SCRIPT'
INPUTNEURON(4)
OUTPUTNEURON(2)
INMIDLAYER(3)
NUMBEROFPAIRS(2)
IOPAIR(1100,10)
IOPAIR(0011,01)
ALLOWERROR(0)
TRAINME
SCRIPT

# run_case NAME REDIRECT: starts zelk in tmux with its pid in pid.NAME and
# `stty -a` before and after in modes.NAME.before / .after.
run_case() {
  local name=$1 redirect=$2
  rm -f "pid.$name"
  # A program ended by SIGINT ends the shell waiting for it too, unless that
  # shell traps it: the trap lets the checks after it run.
  tmux_start "trap : INT; stty -a >modes.$name.before; sh -c 'echo \$\$ >pid.$name; exec \"$zelk\" train.zlk $redirect'; s=\$?; stty -a >modes.$name.after; (exit \$s)"
  local i
  for ((i = 0; i < 50; i++)); do
    [ -s "pid.$name" ] && break
    sleep 0.1
  done
  sleep 0.5
  tmux_keys y  # the reset question
  sleep 0.5
}

# check_case NAME STATUS: the status, the modes, the normal screen.
check_case() {
  local name=$1 expected=$2
  tmux_wait_for "[exit $expected]" || fail "$name: no [exit $expected]: $(tmux_screen | tail -5)"
  cmp -s "modes.$name.before" "modes.$name.after" ||
    fail "$name: stty -a changed: $(diff "modes.$name.before" "modes.$name.after")"
  [ "$(tmux_ display -p -t "$e2e_session" '#{alternate_on}')" = 0 ] ||
    fail "$name: the alternate screen is still on"
  tmux_stop
}

for sig in INT QUIT TERM HUP; do
  n=$(kill -l "$sig")
  for mode in full raw; do
    name="$sig.$mode"
    redirect=""
    [ "$mode" = raw ] && redirect=">transcript.$sig"
    run_case "$name" "$redirect"
    if [ "$mode" = full ]; then
      tmux_wait_for "Training Status" || fail "$name: training did not start: $(tmux_screen)"
    fi
    kill -s "$sig" "$(cat "pid.$name")"
    check_case "$name" $((128 + n))
  done
done

# The keys themselves on the full screen: Ctrl-C and Ctrl-\.
for k in 'ctrl-c:C-c:130' 'ctrl-backslash:C-\:131'; do
  IFS=: read -r name keys status <<<"$k"
  run_case "$name" ""
  tmux_wait_for "Training Status" || fail "$name: training did not start: $(tmux_screen)"
  tmux_keys "$keys"
  check_case "$name" "$status"
done

# A reader that goes away while the keys come from the terminal: SIGPIPE ends
# the program with the terminal's modes as they were.
printf 'loop:\nWRITELN(line)\nGOTO(loop)\n' >pipe.zlk
tmux_start "stty -a >modes.pipe.before; bash -c '\"$zelk\" pipe.zlk | head -c 20 >/dev/null; exit \${PIPESTATUS[0]}'; s=\$?; stty -a >modes.pipe.after; (exit \$s)"
check_case pipe 141

# A file-size limit on the full screen: SAVE and RECOGNIZE report it, the
# script runs to its end and the terminal is as it was.
cat >limit.zlk <<'SCRIPT'
INPUTNEURON(150)
OUTPUTNEURON(20)
INMIDLAYER(10)
NUMBEROFPAIRS(100)
OUTPUT(LEAVE)
SAVE(big.net)
RECOGNIZE(result.txt,0101)
WRITELN(the-end)
SCRIPT
head -c $((20 * 1024 - 100)) /dev/zero | tr '\0' 'r' >RESULT.TXT
tmux_start "stty -a >modes.limit.before; (ulimit -f 20 && exec \"$zelk\" limit.zlk); s=\$?; stty -a >modes.limit.after; (exit \$s)"
tmux_wait_for "Hit [ESC]" || fail "size limit: no SAVE error: $(tmux_screen)"
key Escape
tmux_wait_for "Error writing:" || fail "size limit: no RECOGNIZE error: $(tmux_screen)"
key Escape
# Status 4: the script ran to its end with failed commands.
tmux_wait_for "[exit 4]" || fail "size limit: the script did not end well: $(tmux_screen)"
tmux_screen | grep -qx "the-end" || fail "size limit: the script stopped: $(tmux_screen)"
tmux_screen | grep -qx " File too large" || fail "size limit: SAVE's reason: $(tmux_screen)"
tmux_screen | grep -qF "Error writing: RESULT.TXT (File too large)" ||
  fail "size limit: RECOGNIZE's reason: $(tmux_screen)"
cmp -s modes.limit.before modes.limit.after || fail "size limit: stty -a changed"
[ "$(wc -c <RESULT.TXT)" -eq $((20 * 1024 - 100)) ] || fail "size limit: the result file changed"
ls -A | grep -q '^\.zelk-save' && fail "size limit: a temporary file was left behind"
tmux_stop

# TERM=dumb: the menus say they cannot use it; a script runs as a plain
# transcript, without one escape sequence.
tmux_start "TERM=dumb $zelk"
tmux_wait_for "[exit 2]" || fail "TERM=dumb menus: $(tmux_screen)"
tmux_screen | grep -qF "zelk: cannot use this terminal (TERM=dumb)" || fail "TERM=dumb: $(tmux_screen)"
tmux_stop
printf 'WRITELN(plain)\nWRITE("Key? ")\nWAITFORKEY(13)\nWRITELN(done)\n' >dumb.zlk
tmux_start "TERM=dumb script -qfc '$zelk dumb.zlk' dumb.log"
tmux_wait_for "Key?" || fail "TERM=dumb script: $(tmux_screen)"
tmux_keys Enter
tmux_wait_for "[exit 0]" || fail "TERM=dumb script did not end: $(tmux_screen)"
tmux_screen | grep -qx "plain" || fail "TERM=dumb script: $(tmux_screen)"
grep -q "$esc" dumb.log && fail "TERM=dumb script wrote escape sequences: $(cat -A dumb.log | head)"
tmux_stop

# Signals that end the program by default, sent while SAVE writes again and
# again on the full screen (a training epoch between the saves, so frames are
# shown; each reset question takes one of the n keys sent ahead): each ends
# it with 128 + the signal, the terminal as it was and no temporary file of
# the save left behind.
cat >saves.zlk <<'SCRIPT'
INPUTNEURON(150)
OUTPUTNEURON(20)
INMIDLAYER(10)
NUMBEROFPAIRS(100)
ALLOWERROR(0)
again:
TRAINME(1)
SAVE(big.net)
GOTO(again)
SCRIPT
many_n=$(printf 'n%.0s' $(seq 4000))
round=0
for sig in USR1 ALRM USR1 ALRM USR2 VTALRM; do
  round=$((round + 1))
  name="save.$sig.$round"
  rm -f big.net "pid.$name"
  tmux_start "stty -a >modes.$name.before; sh -c 'echo \$\$ >pid.$name; exec \"$zelk\" saves.zlk'; s=\$?; stty -a >modes.$name.after; (exit \$s)"
  tmux_wait_for "Reset the network" || fail "$name: no reset question: $(tmux_screen)"
  tmux_keys -l "$many_n"
  for ((i = 0; i < 50; i++)); do
    [ -e big.net ] && break
    sleep 0.1
  done
  sleep 0.$((RANDOM % 5 + 2))
  [ "$(tmux_ display -p -t "$e2e_session" '#{alternate_on}')" = 1 ] ||
    fail "$name: the full screen is not on before the signal"
  kill -s "$sig" "$(cat "pid.$name")"
  check_case "$name" $((128 + $(kill -l "$sig")))
  ls -A | grep -q '^\.zelk-save' && fail "$name: a temporary file was left behind: $(ls -A)"
  rm -f .zelk-save-*
done

e2e_finish

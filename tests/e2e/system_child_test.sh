#!/usr/bin/env bash
# A command SYSTEM runs never outlives the program: a SIGTERM or SIGHUP that
# ends zelk is passed on to the command, which gets a short while to end and
# is then killed; only then does zelk end, by the signal. The command runs in
# the terminal's foreground group, so it has the terminal's keys.
# Usage: bash system_child_test.sh <zelk> <source-dir>
set -u
source "$2/tests/e2e/lib.sh"
e2e_start "$1" "$2"

alive() { kill -0 "$1" 2>/dev/null; }

# wait_for_file NAME: up to 5 s for the command to have started.
wait_for_file() {
  for _ in $(seq 50); do
    [ -s "$1" ] && return 0
    sleep 0.1
  done
  return 1
}

# A command that ends on the signal, and one that ignores it; each writes its
# process id first (exec keeps it), so the test can look for it afterwards.
for sig in TERM HUP; do
  for kind in ends ignores; do
    what="SIG$sig, a command that $kind it"
    rm -f child.pid
    trap_line=""
    [ "$kind" = ignores ] && trap_line="trap '' $sig; "
    printf 'SYSTEM("%secho $$ >child.pid; exec sleep 30")\nWRITELN(after)\n' "$trap_line" >c.zlk
    started=$(date +%s%N)
    "$zelk" c.zlk </dev/null >c.out 2>c.err &
    zelk_pid=$!
    wait_for_file child.pid || fail "$what: the command did not start"
    child=$(cat child.pid)
    kill -"$sig" "$zelk_pid"
    wait "$zelk_pid" 2>/dev/null
    status=$?
    took=$((($(date +%s%N) - started) / 1000000))
    signum=$(kill -l "$sig")
    [ "$status" -eq $((128 + signum)) ] || fail "$what: status $status"
    if alive "$child"; then
      fail "$what: the command outlived the program"
      kill -KILL "$child" 2>/dev/null
    fi
    grep -q after c.out && fail "$what: the script went on"
    # The one that ignores it is killed after the grace time, not before.
    if [ "$kind" = ignores ] && [ "$took" -lt 1500 ]; then
      fail "$what: killed after $took ms, before its grace time"
    fi
    [ "$took" -lt 10000 ] || fail "$what: zelk took $took ms to end"
  done
done

# In a terminal the command is in the foreground group: its process group is
# the terminal's.
printf 'SYSTEM("ps -o pgid=,tpgid= -p $$ >groups.txt")\nWRITELN(done)\n' >fg.zlk
tmux_start "$zelk fg.zlk"
tmux_wait_for "[exit 0]" 10 || fail "foreground: the run did not end: $(tmux_screen)"
read -r pgid tpgid <groups.txt
[ -n "$pgid" ] && [ "$pgid" = "$tpgid" ] ||
  fail "foreground: the command's group $pgid, the terminal's $tpgid"
tmux_stop

e2e_finish

#!/usr/bin/env bash
# DRAWNETWORK in a real terminal: the diagram appears as Braille, the PNG copy
# is written, and any key brings the text screen back as it was.
# Usage: diagram_test.sh <path-to-zelk> <source-dir>
set -u
export LC_ALL=C  # patterns below match bytes
zelk=$1
work=$(mktemp -d)
socket="zelk-diagram-$$"
session=diagram
tmux_() { tmux -L "$socket" "$@"; }
cleanup() {
  tmux_ kill-server 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $1"
  echo "--- screen ---"
  tmux_ capture-pane -p -t "$session" 2>/dev/null
  exit 1
}

# Waits up to 10 s until the screen matches the pattern (grep -E, bytes).
wait_for() {
  local pattern=$1
  for _ in $(seq 100); do
    tmux_ capture-pane -p -t "$session" | grep -qE "$pattern" && return 0
    sleep 0.1
  done
  return 1
}

cat >"$work/draw.txt" <<SCRIPT
INPUTNEURON(5)
INMIDLAYER(3)
OUTPUTNEURON(2)
WRITELN("Before the diagram")
DRAWNETWORK($work/net.png)
WRITELN("After the diagram")
WAITFORKEY(113)
SCRIPT

# A Braille character in UTF-8: E2, then A0..A3, then one more byte.
braille=$'\xe2[\xa0-\xa3]'
dots=$'\xe2(\xa0[\x81-\xbf]|[\xa1-\xa3])'  # one with at least one dot
tmux_ -f /dev/null new-session -d -s "$session" -x 80 -y 25 \
  "env TERM=xterm-256color LANG=C.UTF-8 LC_ALL=C.UTF-8 '$zelk' '$work/draw.txt'; sleep 30" ||
  fail "tmux did not start"

wait_for "$braille" || fail "no Braille diagram on the screen"
screen=$(tmux_ capture-pane -p -t "$session")
grep -q "Before the diagram" <<<"$screen" && fail "the text page shows through the diagram"
# The diagram fills the terminal: dots on at least 20 of its 25 rows.
[ "$(grep -cE "$dots" <<<"$screen")" -ge 20 ] || fail "the diagram does not fill the screen"
[ -s "$work/net.png" ] || fail "no PNG written before the key wait"

tmux_ send-keys -t "$session" x
wait_for "After the diagram" || fail "the text screen did not come back after a key"
screen=$(tmux_ capture-pane -p -t "$session")
grep -q "Before the diagram" <<<"$screen" || fail "the text page was not restored"
grep -qE "$braille" <<<"$screen" && fail "Braille left on the text screen"

tmux_ send-keys -t "$session" q

# 640x200 in the PNG header (width and height after the IHDR tag).
header=$(od -An -tx1 -j16 -N8 "$work/net.png" | tr -d ' \n')
[ "$header" = "00000280000000c8" ] || fail "PNG is not 640x200 (header $header)"
echo "PASS"

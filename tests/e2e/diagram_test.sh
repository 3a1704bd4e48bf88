#!/usr/bin/env bash
# DRAWNETWORK in a real terminal: the diagram appears as Braille, the PNG copy
# is written, and any key brings the text screen back as it was.
# Usage: diagram_test.sh <path-to-zelk> <source-dir>
set -u
source "$2/tests/e2e/lib.sh"
e2e_start "$1" "$2"

# Fails with the screen shown and ends the test: each step needs the last.
fail_now() {
  fail "$1"$'\n'"--- screen ---"$'\n'"$(tmux_screen 2>/dev/null)"
  e2e_finish
}

# Waits up to 10 s until the screen matches the pattern (grep -E on bytes).
wait_for_pattern() {
  local pattern=$1
  for _ in $(seq 100); do
    tmux_screen | LC_ALL=C grep -qE "$pattern" && return 0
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
tmux_start "env TERM=xterm-256color '$zelk' '$work/draw.txt'" || fail_now "tmux did not start"

wait_for_pattern "$braille" || fail_now "no Braille diagram on the screen"
screen=$(tmux_screen)
grep -q "Before the diagram" <<<"$screen" && fail_now "the text page shows through the diagram"
# The diagram fills the terminal: dots on at least 20 of its 25 rows.
[ "$(LC_ALL=C grep -cE "$dots" <<<"$screen")" -ge 20 ] || fail_now "the diagram does not fill the screen"
[ -s "$work/net.png" ] || fail_now "no PNG written before the key wait"

tmux_keys x
wait_for_pattern "After the diagram" || fail_now "the text screen did not come back after a key"
screen=$(tmux_screen)
grep -q "Before the diagram" <<<"$screen" || fail_now "the text page was not restored"
LC_ALL=C grep -qE "$braille" <<<"$screen" && fail_now "Braille left on the text screen"

tmux_keys q

# 640x200 in the PNG header (width and height after the IHDR tag).
header=$(od -An -tx1 -j16 -N8 "$work/net.png" | tr -d ' \n')
[ "$header" = "00000280000000c8" ] || fail_now "PNG is not 640x200 (header $header)"
echo "PASS"
e2e_finish

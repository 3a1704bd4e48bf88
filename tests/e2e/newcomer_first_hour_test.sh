#!/usr/bin/env bash
# What a new user meets first: the README's piped example, the reference
# naming every keyword, the install layout, the monochrome display (a light
# background in reverse video both on the full screen and in the final page
# left in the terminal) and the size request of a narrow terminal, which wraps
# at spaces.
# Usage: bash newcomer_first_hour_test.sh <zelk> <source-dir>
set -u
src=$(realpath "$2")
source "$2/tests/e2e/lib.sh"
e2e_start "$1" "$2"
esc=$(printf '\033')
# An SGR sequence that turns reverse video on: 7 as a field of its own.
reverse="${esc}\[([0-9]+;)*7(;[0-9]+)*m"

# 1. The README's example with keys from a pipe: status 0, four result blocks.
run_piped 'Y\n' "$src/examples/logic.zlk"
[ "$status" -eq 0 ] || fail "piped logic.zlk: status $status: $(cat "$err")"
grep -q "are in XOR.TXT" "$out" || fail "piped logic.zlk output: $(cat "$out")"
[ "$(grep -c $'^\r$' XOR.TXT 2>/dev/null)" = 4 ] || fail "XOR.TXT blocks: $(cat -A XOR.TXT)"

# 2. Every keyword of the command table has its own entry in the reference.
keywords=$(sed -n '/commands\[/,/};/p' "$src/src/script/cmdlang_state.cpp" |
  grep -o '"[A-Z]*"' | tr -d '"')
[ "$(echo "$keywords" | wc -l)" -ge 31 ] || fail "keyword table not found: $keywords"
for k in $keywords; do
  grep -qx "### $k" "$src/docs/commands.md" || fail "docs/commands.md has no entry for $k"
done
grep -qx "### TRAINME(n)" "$src/docs/commands.md" || fail "docs/commands.md: no TRAINME(n)"

# 3. Install into a prefix: the binary, the man page, the examples, the docs.
build=$(dirname "$zelk")
if [ -f "$build/cmake_install.cmake" ]; then
  cmake --install "$build" --prefix "$work/prefix" >/dev/null || fail "cmake --install failed"
  for f in bin/zelk share/man/man1/zelk.1 share/doc/zelk/examples/logic.zlk \
    share/doc/zelk/examples/letters.zlk share/doc/zelk/examples/advisor.zlk \
    share/doc/zelk/commands.md share/doc/zelk/network-file.md; do
    [ -e "$work/prefix/$f" ] || fail "not installed: $f"
  done
  "$work/prefix/bin/zelk" --version | grep -q "zelk 1.00" || fail "installed binary"
fi

# 4. NO_COLOR: green is a light background, shown reversed on the full screen
#    and in the final page; blue is not.
cat >mono.zlk <<'SCRIPT'
TEXTBACKGROUND(2)
WRITELN("on green")
TEXTBACKGROUND(1)
WRITELN("on blue")
WRITE("press Enter")
WAITFORKEY(13)
SCRIPT
tmux_start "NO_COLOR=1 $zelk mono.zlk"
tmux_wait_for "press Enter" || fail "mono prompt: $(tmux_screen)"
tmux_screen -e | grep "on green" | grep -qE "${reverse}on green" ||
  fail "full screen: green not reversed: $(tmux_screen -e | grep 'on green' | cat -v)"
tmux_screen -e | grep "on blue" | grep -qE "${reverse}on blue" &&
  fail "full screen: blue reversed: $(tmux_screen -e | grep 'on blue' | cat -v)"
tmux_keys Enter
tmux_wait_for "[exit 0]" || fail "mono run did not end: $(tmux_screen)"
tmux_screen -e | grep "on green" | grep -qE "${reverse}on green" ||
  fail "final page: green not reversed: $(tmux_screen -e | grep 'on green' | cat -v)"
tmux_stop

# 5. A narrow terminal: the request wraps between words, and the page comes
#    back at 80x25.
tmux_start "$zelk mono.zlk"
tmux_wait_for "press Enter" || fail "prompt (narrow run)"
tmux_ resize-window -t zelk -x 30 -y 8
tmux_wait_for "lines high" || fail "no size request: $(tmux_screen)"
# Rows joined with spaces give the sentence back only if no word was split.
tmux_screen | head -4 | tr '\n' ' ' |
  grep -q "Please make this terminal at least 80 columns wide and 25 lines high (it is 30 x 8 now)" ||
  fail "request text: $(tmux_screen | head -4)"
tmux_ resize-window -t zelk -x 80 -y 25
tmux_wait_for "press Enter" || fail "page not back: $(tmux_screen)"
tmux_keys Enter
tmux_wait_for "[exit 0]" || fail "narrow run did not end: $(tmux_screen)"
tmux_stop

e2e_finish

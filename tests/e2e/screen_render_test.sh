#!/usr/bin/env bash
# A pop-up window (frame and shadow) and the pattern matrix editor as a real
# terminal shows them: tmux at 80x25, the glyphs from the plain capture and the
# colours decoded from the capture's escape sequences, turned back into the
# program's 16 text colours.
# Usage: bash screen_render_test.sh <zelk> <source-dir>
set -u
source "$2/tests/e2e/lib.sh"
command -v tmux >/dev/null || { echo "tmux is needed for this test" >&2; exit 1; }
e2e_start "$1" "$2"

# Rows of text first, so the shadow has characters to darken; the message is
# long enough that its window holds the Enter prompt.
{
  for i in $(seq 14); do echo 'WRITELN("'"$(printf '#%.0s' $(seq 70))"'")'; done
  cat <<'EOF'
INPUTNEURON(9)
OUTPUTNEURON(2)
INMATRIXSIZE(3,3)
NUMBEROFPAIRS(1)
ADDMESSAGE("A window with frame and shadow")
SHOWMESSAGE
IOPAIR(MATRIX,10)
WRITELN("pair stored")
EOF
} > render.zlk

tmux_start "TERM=xterm-256color '$zelk' render.zlk"

# The pane with its trailing blanks, without and with colour sequences.
plain() { tmux_screen -N; }
coloured() { tmux_screen -e -N; }
cursor() { tmux_ display-message -p -t "$e2e_session" '#{cursor_x},#{cursor_y}'; }

# wait_for <text>: up to 10 s for the text to appear on the pane.
wait_for() {
  tmux_wait_for "$1" && return 0
  fail "'$1' never appeared; the pane shows:"
  plain >&2
  return 1
}

# text <row> <x1> <x2>: the glyphs of columns x1..x2 of a row.
text() {
  plain | perl -CS -ne 'chomp; if ($. == '"$1"' + 1) { $_ .= " " x 80; print substr($_, '"$2"', '"$3"' - '"$2"' + 1), "\n" }'
}

# colours <row> <x1> <x2>: "fg/bg" of every cell (the capture drops trailing
# blanks, so spans must end on a character), as the program's colour numbers
# (0 black, 1 blue, 4 red, 8 dark grey, 14 yellow, 15 white ...); bright as bold
# and reverse video are folded in.
colours() {
  coloured | perl -CS -e '
    my @dos = (0, 4, 2, 6, 1, 5, 3, 7);
    sub col { my $n = shift; return $n < 8 ? $dos[$n] : $n < 16 ? $dos[$n - 8] + 8 : $n }
    my ($fg, $bg, $bold, $rev) = (7, 0, 0, 0);
    my ($row, $x1, $x2) = @ARGV; my $y = 0; my @out;
    while (my $line = <STDIN>) {
      chomp $line; my $x = 0;
      while (length $line) {
        if ($line =~ s/^\e\[([0-9;]*)m//) {
          my @p = split /;/, $1; @p = (0) unless @p;
          while (@p) {
            my $n = shift @p;
            if ($n eq "" || $n == 0) { ($fg, $bg, $bold, $rev) = (7, 0, 0, 0) }
            elsif ($n == 1) { $bold = 1 } elsif ($n == 22) { $bold = 0 }
            elsif ($n == 7) { $rev = 1 } elsif ($n == 27) { $rev = 0 }
            elsif ($n >= 30 && $n <= 37) { $fg = col($n - 30) } elsif ($n == 39) { $fg = 7 }
            elsif ($n >= 40 && $n <= 47) { $bg = col($n - 40) } elsif ($n == 49) { $bg = 0 }
            elsif ($n >= 90 && $n <= 97) { $fg = col($n - 90) + 8 }
            elsif ($n >= 100 && $n <= 107) { $bg = col($n - 100) + 8 }
            elsif ($n == 38 || $n == 48) {
              my $kind = shift @p; my $v;
              if ($kind == 5) { $v = col(shift @p) } else { shift @p for 1 .. 3; $v = -1 }
              if ($n == 38) { $fg = $v } else { $bg = $v }
            }
          }
          next;
        }
        if ($line =~ s/^\e[^a-zA-Z]*[a-zA-Z]//) { next }
        $line =~ s/^(.)//s;
        if ($y == $row && $x >= $x1 && $x <= $x2) {
          my $f = ($bold && $fg < 8) ? $fg + 8 : $fg; my $b = $bg;
          ($f, $b) = ($b, $f) if $rev;
          push @out, "$f/$b";
        }
        $x++;
      }
      $y++;
    }
    print join(" ", @out), "\n";
  ' "$1" "$2" "$3"
}

# expect_colours <row> <x1> <x2> <fg/bg>: every cell of the span has it.
expect_colours() {
  local got want
  got=$(colours "$1" "$2" "$3")
  want=$(for _ in $(seq "$2" "$3"); do printf '%s ' "$4"; done | sed 's/ $//')
  [ "$got" = "$want" ] || fail "row $1 columns $2-$3: want $4, got: $got"
}
# expect_background <row> <x1> <x2> <bg>: for blanks, whose foreground a
# terminal need not keep.
expect_background() {
  local got want
  got=$(colours "$1" "$2" "$3" | sed 's#[0-9]*/##g')
  want=$(for _ in $(seq "$2" "$3"); do printf '%s ' "$4"; done | sed 's/ $//')
  [ "$got" = "$want" ] || fail "row $1 columns $2-$3: want background $4, got: $got"
}
expect_text() {
  local got
  got=$(text "$1" "$2" "$3")
  [ "$got" = "$4" ] || fail "row $1 columns $2-$3: want '$4', got '$got'"
}

# 1. The message window: frame at columns 24-57 of rows 11-15, white on red,
#    the shadow (dark grey on black) on row 16 and columns 58-59.
if wait_for "A window with frame and shadow"; then
  expect_text 11 24 57 "╔$(printf '═%.0s' $(seq 32))╗"
  expect_text 12 24 24 "║"
  expect_text 12 57 57 "║"
  expect_text 15 24 24 "╚"
  expect_text 15 57 57 "╝"
  expect_text 13 26 55 "A window with frame and shadow"
  expect_colours 11 24 57 "15/4"
  expect_colours 13 25 56 "15/4"
  expect_colours 15 26 51 "0/7"  # "Press [ENTER] to continue."
  expect_text 16 26 59 "$(printf '#%.0s' $(seq 34))"
  expect_colours 16 26 59 "8/0"
  expect_colours 12 58 59 "8/0"
  expect_colours 16 60 61 "7/0"
  expect_colours 10 24 59 "7/0"
fi

tmux_keys Enter

# 2. The matrix editor for a 3x3 grid: frame (39,11)-(43,15) light cyan on black,
#    cells of small dots in yellow on black, the hardware cursor on the first cell.
if wait_for "ZELK Pattern Entry Matrix"; then
  expect_text 0 28 52 "ZELK Pattern Entry Matrix"
  expect_colours 0 28 52 "15/1"
  expect_text 2 22 58 " Draw an INPUT pattern for training. "
  expect_colours 2 22 58 "14/1"
  expect_text 11 39 43 "╔═══╗"
  expect_text 12 39 43 "║∙∙∙║"
  expect_text 15 39 43 "╚═══╝"
  expect_colours 11 39 43 "11/0"
  expect_colours 13 40 42 "14/0"
  expect_text 16 32 47 " ∙ = OFF  █ = ON"
  expect_text 24 7 73 " ↑,↓,→,← for movement, [SPACE] = Toggle ON/OFF, [ENTER] when done. "
  expect_colours 24 7 72 "15/1"
  expect_background 12 0 38 1
  [ "$(cursor)" = "40,12" ] || fail "cursor at $(cursor), want 40,12"

  tmux_keys Right Down Space
  for _ in $(seq 50); do
    [ "$(text 13 41 41)" = "█" ] && break
    sleep 0.1
  done
  expect_text 13 40 42 "∙█∙"
  expect_colours 13 40 42 "14/0"
  [ "$(cursor)" = "41,13" ] || fail "cursor at $(cursor) after Right and Down, want 41,13"

  tmux_keys Enter
  wait_for "[exit 0]" && plain | grep -qF "pair stored" || fail "the script did not go on after the editor"
fi

[ "$e2e_failures" -eq 0 ] && echo "screen rendering: all checks passed"
e2e_finish

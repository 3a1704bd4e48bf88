#!/usr/bin/env bash
# Fails when a bare number stands where a key or a colour is meant. Keys are
# named in src/platform/keys.h (key_code::, scan::), colours in
# src/platform/colours.h (colour::, text_attribute) and the window roles in
# src/screen/screen.h. Checked:
#   src/    the colour arguments of make_window, write_string, put_on_screen,
#           box, write_centred, write_attr, textcolor, textbackground, textattr;
#           comparisons and case labels with the codes of Enter and Esc;
#           a key or a read key compared with a number.
#   tests/  named keys (Enter, Esc, Backspace, Tab, Space, the extended-key
#           prefix) and scan codes pushed onto a scripted key source as numbers.
# String and character literals and // comments are skipped.
set -euo pipefail
cd "$(dirname "$0")/.."

# key_decoder.cpp turns terminal bytes into keys: its numbers are the bytes and
# sequence parameters terminals send (ESC [ 13 ~ is F3), not key codes.
mapfile -t src_files < <(git ls-files 'src/*.cpp' 'src/*.h' |
  grep -v -x -e src/platform/keys.h -e src/platform/colours.h -e src/platform/key_decoder.cpp)
mapfile -t test_files < <(git ls-files 'tests/*.cpp' 'tests/*.h')

check='
# The line without string and character literals and without a // comment.
# A quote after a letter or digit is a digit separator (1'"'"'000), not a literal.
function strip(s,   out, i, n, c, q) {
  out = ""; n = length(s); i = 1
  while (i <= n) {
    c = substr(s, i, 1)
    if (c == "/" && substr(s, i + 1, 1) == "/") break
    if (c == "\"" || (c == "'"'"'" && substr(out, length(out), 1) !~ /[A-Za-z0-9_]/)) {
      q = c; i++
      while (i <= n && substr(s, i, 1) != q) {
        if (substr(s, i, 1) == "\\") i++
        i++
      }
      out = out q q; i++
      continue
    }
    out = out c; i++
  }
  return out
}

function report(file, line, what) {
  printf "%s:%d: %s\n", file, line, what
  bad = 1
}

# Which line of the current file the character at offset pos of text is on.
function line_at(pos,   l) {
  for (l = nlines; l > 1 && starts[l] > pos; l--) {}
  return l
}

# Colour arguments given as numbers, in the calls of the whole file (calls
# may run over several lines).
function check_calls(   rest, offset, name, i, n, c, depth, arg, args, count, k, p) {
  rest = text; offset = 0
  while (match(rest, calls)) {
    name = substr(rest, RSTART, RLENGTH - 1)
    sub(/^[^A-Za-z_]/, "", name)
    i = RSTART + RLENGTH; n = length(rest); depth = 0; arg = ""; args = 0
    for (; i <= n; i++) {
      c = substr(rest, i, 1)
      if (c == "(" || c == "[") depth++
      else if ((c == ")" || c == "]") && depth > 0) depth--
      else if ((c == "," || c == ")") && depth == 0) {
        value[args++] = arg; arg = ""
        if (c == ")") break
        continue
      }
      arg = arg c
    }
    count = split(colour_args[name], positions, " ")
    for (k = 1; k <= count; k++) {
      p = positions[k]
      if (p < args && value[p] ~ /^[ \t\n]*(0[xX][0-9A-Fa-f]+|[0-9]+)[ \t\n]*$/)
        report(file, line_at(offset + RSTART), name ": colour argument " p + 1 " is a bare number")
    }
    offset += RSTART + RLENGTH - 1
    rest = substr(rest, RSTART + RLENGTH)
  }
}

BEGIN {
  # Zero-based positions of the colour arguments.
  colour_args["make_window"] = "4 5 6 7"
  colour_args["write_string"] = "3 4"
  colour_args["put_on_screen"] = "4 5"
  colour_args["box"] = "4 5"
  colour_args["write_centred"] = "2 3"
  colour_args["write_attr"] = "2"
  colour_args["textcolor"] = "0"
  colour_args["textbackground"] = "0"
  colour_args["textattr"] = "0"
  calls = "(^|[^A-Za-z0-9_:])(make_window|write_string|put_on_screen|box|write_centred|write_attr|textcolor|textbackground|textattr)\\("
}

FNR == 1 {
  if (NR > 1 && mode == "src") check_calls()
  file = FILENAME; text = ""; nlines = 0
}

{
  line = strip($0)
  starts[++nlines] = length(text) + 1
  text = text line "\n"
  if (mode == "src") {
    if (line ~ /[=!]=[ ]*(13|27)([^0-9]|$)/ || line ~ /case[ ]+(8|13|27)[ ]*:/)
      report(FILENAME, FNR, "the code of a key as a number: use key_code::")
    if (line ~ /(getch|read_key|read_menu_key)\(\)[ ]*[=!]=[ ]*[0-9]/ ||
        line ~ /(^|[^A-Za-z0-9_.>])key[ ]*[=!]=[ ]*[0-9]/)
      report(FILENAME, FNR, "a key compared with a number: use key_code:: or scan::")
  } else if (line ~ /push\([ ]*(0|8|9|13|27|32)[ ]*\)/ || line ~ /push_scan\([ ]*[0-9]/) {
    report(FILENAME, FNR, "a key pushed as a number: use key_code:: or scan::")
  }
}

END {
  if (NR > 0 && mode == "src") check_calls()
  exit bad
}
'

status=0
awk -v mode=src "$check" "${src_files[@]}" || status=1
awk -v mode=tests "$check" "${test_files[@]}" || status=1
[ "$status" -eq 0 ] || echo "bare key or colour numbers found (names: src/platform/keys.h, src/platform/colours.h)"
exit "$status"

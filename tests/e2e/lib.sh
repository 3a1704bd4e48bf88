# Helpers for the end-to-end tests: the real binary with piped stdin, and in a
# tmux terminal of 80x25. Source it after setting nothing; it defines:
#
#   e2e_start ZELK SRC     checks the binary, makes $work (a temporary folder,
#                          the current directory from then on) and sets $zelk
#   fail MESSAGE...        records a failure (and says so on stderr)
#   e2e_finish             cleans up; exits 1 when anything failed, else 0
#   run_piped INPUT ARGS   runs zelk ARGS with printf-style INPUT on stdin and a
#                          10 s limit: $out (stdout file), $err, $status
#   tmux_start COMMAND     runs COMMAND in a new 80x25 tmux session on a socket
#                          of its own; when COMMAND ends the pane prints
#                          "[exit N]" and stays, so its screen can be read
#   tmux_keys KEYS...      tmux send-keys to the session
#   tmux_screen [-e]       the visible screen (-e: with colour sequences)
#   tmux_wait_for TEXT [S] waits up to S seconds (10) until the screen holds
#                          TEXT (fixed string); false on time-out
#   tmux_row N             row N (0-based) of the screen
#   tmux_stop              ends the session and its server
#   key KEYS...            tmux_keys one key at a time, 0.15 s apart
#   expect TEXT [S] WHAT   fails (showing the screen) unless TEXT appears in S s
#   expect_not TEXT WHAT   fails when the screen still shows TEXT

# Text is compared as UTF-8 characters whatever locale the caller has.
export LANG=C.UTF-8 LC_ALL=C.UTF-8

e2e_failures=0
e2e_socket=""
e2e_session=zelk

e2e_start() {
  zelk=$(realpath "$1")
  e2e_src=$2
  [ -x "$zelk" ] || { echo "FAIL: no zelk binary at $1" >&2; exit 1; }
  work=$(mktemp -d)
  cd "$work" || exit 1
  # tmux keeps its sockets in a folder of its own: inside $work, it goes too.
  export TMUX_TMPDIR="$work"
  trap e2e_cleanup EXIT
}

e2e_cleanup() {
  tmux_stop
  [ -n "${work:-}" ] && rm -rf "$work"
}

fail() {
  echo "FAIL: $*" >&2
  e2e_failures=$((e2e_failures + 1))
}

e2e_finish() {
  if [ "$e2e_failures" -gt 0 ]; then
    echo "$e2e_failures check(s) failed" >&2
    exit 1
  fi
  exit 0
}

run_piped() {
  local input=$1
  shift
  out="$work/stdout.$RANDOM"
  err="$work/stderr.$RANDOM"
  # shellcheck disable=SC2059
  printf "$input" | timeout 10 "$zelk" "$@" >"$out" 2>"$err"
  status=$?
}

tmux_() { tmux -L "$e2e_socket" "$@"; }

tmux_start() {
  tmux_stop
  e2e_socket="zelk-e2e-$$-$RANDOM"
  # No user configuration and no status line (all 25 rows for the program),
  # a UTF-8 client.
  local term=screen
  infocmp tmux-256color >/dev/null 2>&1 && term=tmux-256color
  printf 'set -g status off\nset -g default-terminal %s\n' "$term" >"$work/tmux.conf"
  LANG=C.UTF-8 LC_ALL=C.UTF-8 tmux -u -L "$e2e_socket" -f "$work/tmux.conf" new-session -d \
    -s "$e2e_session" -x 80 -y 25 \
    "cd '$work' && $1; echo \"[exit \$?]\"; exec sleep 600"
}

tmux_keys() { tmux_ send-keys -t "$e2e_session" "$@"; }

tmux_screen() { tmux_ capture-pane -p "$@" -t "$e2e_session"; }

tmux_row() { tmux_screen | sed -n "$(($1 + 1))p"; }

tmux_wait_for() {
  local text=$1 seconds=${2:-10} i
  for ((i = 0; i < seconds * 10; i++)); do
    tmux_screen | grep -qF -- "$text" && return 0
    sleep 0.1
  done
  return 1
}

tmux_stop() {
  if [ -n "$e2e_socket" ]; then
    tmux_ kill-server >/dev/null 2>&1
    e2e_socket=""
  fi
}

# Keys one at a time with a pause, so that Escape is never taken as the start
# of an Alt key; expectations on the screen with the screen shown on failure.
key() {
  local k
  for k in "$@"; do
    tmux_keys "$k"
    sleep 0.15
  done
}
expect() {
  tmux_wait_for "$1" "${2:-5}" || fail "$3: screen lacks '$1'"$'\n'"$(tmux_screen)"
}
expect_not() {
  tmux_screen | grep -qF -- "$1" && fail "$2: screen still shows '$1'"$'\n'"$(tmux_screen)"
}

# Types text (a leading '-' too) followed by Enter.
answer() {
  tmux_keys -l -- "$1"
  sleep 0.1
  key Enter
}

# In the File menu: saves the network as $1 in the work folder and checks
# that the file is there.
save_from_file_menu() {
  key s
  expect "Enter the SAVE file name:" 3 "save prompt"
  answer "$1"
  sleep 0.5
  [ -f "$work/$1" ] || fail "no saved file"
}

# Enters one training pair in the Train menu's pair entry: the two prompts,
# the keys drawn on each grid, Enter after each.
draw_pair() {  # $1: pair number, $2: input keys, $3: output keys
  expect "for i/o pair $1 of " 3 "pair $1 input prompt"
  expect "Press [ENTER] to draw the INPUT pattern" 1 "pair $1 input prompt"
  key Enter
  expect "Draw an INPUT pattern for training." 3 "pair $1 input editor"
  expect "I/O pair $1 of " 1 "pair $1 input editor caption"
  [ -n "$2" ] && key $2
  key Enter
  expect "Press [ENTER] to draw the OUTPUT pattern" 3 "pair $1 output prompt"
  key Enter
  expect "Draw an OUTPUT pattern for training." 3 "pair $1 output editor"
  [ -n "$3" ] && key $3
  key Enter
}

# The four pairs of XOR on the top two cells of a 2x2 grid with one output,
# the editor starting on the top-left cell, then the maximum notice closed.
draw_xor_pairs() {
  draw_pair 1 "" ""
  draw_pair 2 "Space" "Space"
  draw_pair 3 "Right Space" "Space"
  draw_pair 4 "Space Right Space" ""
  expect "Maximum number of i/o patterns entered." 3 "maximum window"
  key Enter
}

# In the Train menu: trains with fresh weights, waits for the end (Enter at
# the completion notice, Esc if it has not learned within 30 s) and checks
# that the training window has closed.
train_from_menu() {
  key t
  expect "Reset the network's weights first? [y/n]" 3 "reset question"
  key y
  expect "Training Status" 3 "training window"
  if tmux_wait_for "Traing Complete." 30; then
    key Enter
  else
    key Escape
  fi
  sleep 0.3
  expect_not "Training Status" "training window closed"
}

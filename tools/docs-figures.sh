#!/usr/bin/env bash
# Prints what the docs quote from runs of the examples, as the examples run
# today, ready to paste: README.md's outcome lines and its training window
# (captured in an 80x25 tmux terminal at the completion notice), and
# docs/commands.md's transcript and TRAINME outcome forms.
# tests/e2e/docs_examples_test.sh checks the quotes against the same runs;
# after a change to training, run this and paste each part over its quote.
# Usage: tools/docs-figures.sh [path-to-zelk]   (default: build/release/zelk)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
zelk=$(realpath "${1:-$root/build/release/zelk}")
[ -x "$zelk" ] || { echo "no zelk at $zelk (build it, or name it)" >&2; exit 1; }
work=$(mktemp -d)
trap 'tmux -L docs-figures kill-server 2>/dev/null || true; rm -rf "$work"' EXIT
cp "$root"/examples/* "$work/"
cd "$work"
sed 's/^TRAINME([0-9]*)$/TRAINME(100)/' logic.zlk >logic100.zlk

outcome() { grep -E '^(Learned|Stopped|Epoch limit|Trained network)' || true; }

echo "== README.md: the outcome lines (examples/logic.zlk)"
printf 'Y\n' | "$zelk" --batch logic.zlk | outcome

echo
echo "== README.md: the training window at the completion notice (examples/logic.zlk)"
if command -v tmux >/dev/null; then
  export TMUX_TMPDIR=$work
  tmux -L docs-figures new-session -d -s figures -x 80 -y 25 "'$zelk' logic.zlk; sleep 60"
  sleep 1
  tmux -L docs-figures send-keys -t figures Y
  for _ in $(seq 50); do
    tmux -L docs-figures capture-pane -p -t figures | grep -q "Traing Complete" && break
    sleep 0.2
  done
  # Rows 2-17 of the screen, without the first column (what the script wrote
  # before the windows opened shows there).
  echo '```'
  tmux -L docs-figures capture-pane -p -t figures | sed -n '3,18p' | cut -c2- | sed 's/ *$//'
  echo '```'
else
  echo "(needs tmux)"
fi

echo
echo "== docs/commands.md: the transcript (printf 'Y\\nyes\\nno\\nyes\\nn\\n' | zelk examples/advisor.zlk)"
printf 'Y\nyes\nno\nyes\nn\n' | "$zelk" advisor.zlk | sed -n '/^The pet advisor/,$p' |
  sed 's/^\(.\)/      \1/'

echo
echo "== docs/commands.md, TRAINME: the first line's forms (logic.zlk; logic.zlk with TRAINME(100))"
printf 'Y\n' | "$zelk" --batch logic.zlk | outcome | grep -v '^Trained' | sed 's/^/       /'
printf 'Y\n' | "$zelk" --batch logic100.zlk | outcome | grep -v '^Trained' | sed 's/^/       /'
echo "== docs/commands.md, TRAINME: the final check's forms (digits.zlk; logic.zlk with TRAINME(100))"
printf 'Y\n' | "$zelk" --batch digits.zlk | outcome | grep '^Trained' | sed 's/^/       /'
printf 'Y\n' | "$zelk" --batch logic100.zlk | outcome | grep '^Trained' | sed 's/^/       /'

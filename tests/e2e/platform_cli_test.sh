#!/usr/bin/env bash
# The command line and the ways out of a script run without a terminal:
# --help and --version, the options and mistakes in them (status 2), the
# interactive mode refused without a terminal, a
# missing script (status 1), input that ends while a key is awaited (status 3,
# said on stderr, no hang) and Ctrl-C (status 130).
# Usage: bash platform_cli_test.sh <zelk> <source-dir>
set -u
source "$2/tests/e2e/lib.sh"
e2e_start "$1" "$2"

run_piped "" --version
[ "$status" -eq 0 ] || fail "--version: status $status"
grep -qx "zelk 1.00" "$out" || fail "--version printed: $(cat "$out")"

run_piped "" --help
[ "$status" -eq 0 ] || fail "--help: status $status"
grep -q "^Usage: zelk \[OPTION\]... \[SCRIPT\]" "$out" || fail "--help printed: $(cat "$out")"

run_piped "" -h
[ "$status" -eq 0 ] && cmp -s "$out" <("$zelk" --help) || fail "-h is --help"

# Command-line mistakes: said on stderr with the usage, status 2, nothing run.
printf 'WRITELN(ran)\n' >ok.zlk
for args in "-x ok.zlk" "--bogus" "--batch" "--train-log" "ok.zlk --batch" "-b ok.zlk two"; do
  # shellcheck disable=SC2086
  run_piped "" $args
  [ "$status" -eq 2 ] || fail "'$args': status $status"
  grep -q "^zelk: " "$err" && grep -q "^Usage: zelk" "$err" || fail "'$args': stderr: $(cat "$err")"
  [ -s "$out" ] && fail "'$args': stdout should stay empty: $(cat "$out")"
done
grep -q "unknown option: -x" <("$zelk" -x ok.zlk 2>&1) || fail "the unknown option is named"

# Options before the script; "--" ends them, so a script may be called "-b".
cp ok.zlk ./-b
for args in "--batch ok.zlk" "-b --train-log log.csv ok.zlk" "--train-log=log.csv ok.zlk" "-- -b"; do
  # shellcheck disable=SC2086
  run_piped "" $args
  [ "$status" -eq 0 ] && grep -qx "ran" "$out" || fail "'$args': status $status: $(cat "$out" "$err")"
done

for args in "" "one two"; do
  # shellcheck disable=SC2086
  run_piped "" $args
  [ "$status" -eq 2 ] || fail "interactive mode without a terminal ($args): status $status"
  grep -q "needs a terminal" "$err" || fail "no reason given on stderr: $(cat "$err")"
  [ -s "$out" ] && fail "stdout should stay empty: $(cat "$out")"
done

# The error pause of a missing file takes Esc; then the status is 1.
run_piped '\033' missing.zlk
[ "$status" -eq 1 ] || fail "missing script: status $status"
grep -q "Error opening file: missing.zlk" "$out" || fail "missing script: $(cat "$out")"
grep -qx "zelk: missing.zlk: Error opening file: missing.zlk (No such file or directory)" "$err" || fail "missing script, stderr: $(cat "$err")"

# A script waiting for a key on an empty stdin ends at once with status 3.
printf 'WRITE("Press Enter: ")\nWAITFORKEY(13)\nWRITELN(never)\n' >wait.zlk
run_piped "" wait.zlk
[ "$status" -eq 3 ] || fail "input ended: status $status (124 means it hung)"
grep -qx "zelk: wait.zlk:2: input ended while waiting for a key" "$err" || fail "stderr: $(cat "$err")"
grep -q "Press Enter: $" "$out" || fail "the prompt should be in the transcript: $(cat -A "$out")"
grep -q never "$out" && fail "the script went past the wait"

# Answers in the pipe: '\n' is Enter; the prompt stands before the answer.
run_piped 'x\n' wait.zlk
[ "$status" -eq 0 ] || fail "answered wait: status $status"
grep -qx "Press Enter: never" "$out" || fail "answered wait: $(cat -A "$out")"

# Ctrl-C while a key is awaited from a pipe that stays open.
timeout --preserve-status -s INT 1 "$zelk" wait.zlk < <(sleep 3) >/dev/null 2>&1
status=$?
[ "$status" -eq 130 ] || fail "SIGINT: status $status"

e2e_finish

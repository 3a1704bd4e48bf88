#!/usr/bin/env bash
# The docs quote real runs of the examples: the README's outcome lines and its
# training window (checked against the screen in tmux), docs/commands.md's
# transcript and its outcome forms. This
# runs the examples and checks every quote against what they print today,
# with the times masked, so the docs cannot drift from the program. It also
# checks that the README names the real reasons tests are skipped for and
# that its CI recipe leaves the clone as it was.
#
# To refresh the docs after a change to training: tools/docs-figures.sh
# prints every quoted part as the examples run today, ready to paste; this
# test's failures name each stale quote and the line that replaces it
# ("prints:"), and ZELK_DOCS_RUNS=folder keeps the runs it compared with.
# Usage: bash docs_examples_test.sh <zelk> <source-dir>
set -u
src=$(realpath "$2")
runs=${ZELK_DOCS_RUNS:+$(realpath -m "$ZELK_DOCS_RUNS")}
source "$2/tests/e2e/lib.sh"
e2e_start "$1" "$2"
[ -n "${ZELK_DOCS_RUNS:-}" ] || runs=$work/runs
mkdir -p "$runs"

# Each run in a copy of the examples: name, keys, script (and a change to it).
cp "$src"/examples/* "$work/"
sed 's/^TRAINME([0-9]*)$/TRAINME(100)/' logic.zlk >logic100.zlk
grep -q '^TRAINME(100)$' logic100.zlk || fail "examples/logic.zlk has no TRAINME(n) line"
example() {  # example NAME KEYS ARGS...
  local name=$1 keys=$2
  shift 2
  printf "$keys" | "$zelk" "$@" >"$runs/$name.txt" 2>"$runs/$name.err"
  local status=$?
  [ "$status" -eq 0 ] || fail "$name: status $status: $(cat "$runs/$name.err")"
}
example logic 'Y\n' logic.zlk
example advisor 'Y\nyes\nno\nyes\nn\n' advisor.zlk
example digits 'Y\n' --batch digits.zlk
example letters 'Y\n\n' --batch letters.zlk
example logic100 'Y\n' --batch logic100.zlk

python3 - "$src" "$runs" <<'PY' || fail "the docs' quotes differ from the runs (above)"
import glob, re, sys

src, runs = sys.argv[1], sys.argv[2]
problems = []


def masked(text):
    """Times vary from run to run and machine to machine."""
    text = re.sub(r"in [0-9]+(\.[0-9]+)? (s|ms|µs)\.", "in T.", text)
    return re.sub(r"Elapsed Time: [0-9]+ Seconds", "Elapsed Time: T Seconds", text)


def run_lines(name):
    return [masked(l.rstrip("\n")) for l in open(f"{runs}/{name}.txt", encoding="utf-8")]


readme = open(f"{src}/README.md", encoding="utf-8").read()
commands = open(f"{src}/docs/commands.md", encoding="utf-8").read()
logic = run_lines("logic")


def flat(text):
    """Markdown text with its lines joined, so a quote wrapped over two lines is one."""
    return re.sub(r"\s+", " ", text)


# 1. The README's outcome example is logic.zlk's.
for kind in ("Learned after", "Trained network:"):
    quoted = re.search(r"`(" + kind + r"[^`]*)`", flat(readme))
    printed = next((l for l in logic if l.startswith(kind)), None)
    if not quoted or not printed or masked(quoted.group(1)) != printed:
        problems.append(f"README.md quotes: {quoted and quoted.group(1)}\n"
                        f"  examples/logic.zlk prints: {printed}")

# 2. The README's training window is logic.zlk's at its completion notice.
figure = readme[readme.index("╔═ Worst Error"):]
figure = figure[:figure.index("```")]
for field in ("Epoch:", "Training Pass:", "Percent Learned:", "Worst Error:"):
    printed = next((l for l in logic if l.startswith(field)), "")
    shown = re.search(r"║  (" + re.escape(field) + r"[^║]*?)\s*║", figure)
    if not shown or shown.group(1) != printed:
        problems.append(f"README.md's training window shows: {shown and shown.group(1)}\n"
                        f"  examples/logic.zlk prints: {printed}")
epochs = next(l for l in logic if l.startswith("Epoch:")).split()[-1]
if not re.search(r" " + epochs + r" ║\n", figure):
    problems.append(f"README.md's chart does not end at epoch {epochs}")

# 3. commands.md's transcript is advisor.zlk's piped run, line for line.
start = commands.find("zelk examples/advisor.zlk`:\n")
if start < 0:
    problems.append("docs/commands.md has no transcript of examples/advisor.zlk")
block = []  # its indented lines, up to the text after it
for line in commands[max(start, 0):].split("\n")[2:] if start >= 0 else []:
    if line and not line.startswith("      "):
        break
    block.append(line[6:])
while block and not block[-1]:
    block.pop()
advisor = run_lines("advisor")
first = advisor.index(block[0]) if block and block[0] in advisor else -1
if start >= 0 and first < 0 or advisor[first:first + len(block)] != [masked(l) for l in block]:
    problems.append("docs/commands.md's transcript:\n    " + "\n    ".join(block) +
                    "\n  examples/advisor.zlk prints:\n    " + "\n    ".join(advisor))

# 4. Every outcome line the docs quote with its figures is one an example
#    prints (a run stopped by Esc has no fixed figures: its line is a form).
printed = set()
for name in glob.glob(f"{runs}/*.txt"):
    printed.update(run_lines(name.rsplit("/", 1)[1][:-4]))
outcome = re.compile(
    r"(?:Learned|Epoch limit reached) after \d+ epochs? \(\d+ pass(?:es)?\)[^`]*? (?:s|ms|µs)\.|"
    r"Trained network: (?:all \d+ pairs within [^ ]+ \(worst error [^)]*\)|"
    r"\d+ of \d+ pairs within [^,]+, worst error [^ ]+ \(pair \d+\)|"
    r"the pair is (?:not )?within [^)]*\))\.")
for doc, text in (("README.md", readme), ("docs/commands.md", commands)):
    for line in text.split("\n"):
        for quote in outcome.findall(line):
            if masked(quote) not in printed:
                problems.append(f"{doc} quotes: {quote}\n  no example prints it; they print:\n    " +
                                "\n    ".join(sorted(l for l in printed if outcome.search(l))))
    for quote in outcome.findall(flat(text)):
        if masked(quote) not in printed and quote not in text:
            problems.append(f"{doc} quotes (over two lines): {quote}\n  no example prints it")

# 5. The README names every reason a test skips for.
for test in glob.glob(f"{src}/tests/**/*.cpp", recursive=True):
    for reason in re.findall(r'GTEST_SKIP\(\) << "([^"]*)"', open(test, encoding="utf-8").read()):
        if reason not in flat(readme):
            problems.append(f"README.md does not name the skip reason of {test}: {reason}")

for p in problems:
    print("FAIL:", p)
sys.exit(1 if problems else 0)
PY

# 6. The README's training window is the screen of examples/logic.zlk at its
#    completion notice in an 80x25 terminal: rows 2-17 without the first
#    column, the elapsed time masked.
tmux_start "'$zelk' logic.zlk"
tmux_wait_for "Reset the network's weights first?" 5 || fail "logic.zlk in tmux: $(tmux_screen)"
tmux_keys Y
tmux_wait_for "Traing Complete." 10 || fail "logic.zlk in tmux did not learn: $(tmux_screen)"
tmux_screen | sed -n '3,18p' | cut -c2- | sed 's/ *$//' >"$runs/logic-window.txt"
tmux_keys Enter
tmux_stop
sed -n '/^```$/,/^```$/p' "$src/README.md" | sed -n '/╔═ Worst Error/,/Traing Complete/p' >readme-window.txt
mask_time() { sed 's/Elapsed Time: [0-9]* Seconds/Elapsed Time: T Seconds/' "$1"; }
[ "$(mask_time readme-window.txt)" = "$(mask_time "$runs/logic-window.txt")" ] ||
  fail "README.md's training window differs from logic.zlk's screen:"$'\n'"$(diff readme-window.txt "$runs/logic-window.txt")"

# 7. The README's CI recipe, run from a clone's top folder, leaves the clone
#    as it was and logs the run.
mkdir -p clone/build/release scratch
cp -r "$src/examples" clone/examples
ln -s "$zelk" clone/build/release/zelk
recipe=$(sed -n '/^### In a pipeline or CI job/,/^`--batch`/p' "$src/README.md" | grep '^    ' |
  sed 's/^    //')
[ -n "$recipe" ] || fail "no CI recipe in the README"
(cd clone && TMPDIR="$work/scratch" bash -e -c "$recipe") || fail "the CI recipe failed:"$'\n'"$recipe"
diff -r "$src/examples" clone/examples >/dev/null || fail "the CI recipe changed examples/: $(diff -r "$src/examples" clone/examples | head)"
log=$(find scratch -name digits.log)
[ -n "$log" ] && grep -q "^Trained network: all 20 pairs within 0.1" "$log" ||
  fail "the CI recipe's log: $(cat $log 2>/dev/null)"

e2e_finish

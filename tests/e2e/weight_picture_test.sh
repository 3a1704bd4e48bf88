#!/bin/bash
# The weight picture through the real binary: a script trains the letters
# network, saves it and writes DRAWNETWORK(letters.svg); then, in an 80x25
# terminal, the network is loaded and the Show view saves the same picture
# with its S key. Both pictures hold every weight of the network file exactly.
# Usage: weight_picture_test.sh <path-to-zelk> <source-dir>
source "$2/tests/e2e/lib.sh"
e2e_start "$1" "$2"

sed -e 's/^TRAINME(1000)$/TRAINME(1000)\nSAVE(letters.net)\nDRAWNETWORK(letters.svg)/' \
  "$e2e_src/examples/letters.zlk" >train.zlk
grep -q '^DRAWNETWORK(letters.svg)$' train.zlk || fail "the letters example changed: no TRAINME(1000)"
# Y at the reset question, Enter when training is complete, a key for the diagram.
run_piped 'Y\n\nx' train.zlk
[ "$status" -eq 0 ] || fail "script: exit status $status ($(cat "$err"))"
[ -s letters.svg ] || fail "DRAWNETWORK(letters.svg) wrote nothing"
[ -s letters.net ] || fail "SAVE(letters.net) wrote nothing"

# --- the Show view in a terminal ---------------------------------------------
tmux_start "'$zelk'"
expect "Quorvel" 5 "start-up window"
key x
expect " Session " 2 "main screen"
key M-f
key l
expect "Enter the LOAD file name:" 3 "load prompt"
answer letters.net
sleep 0.3
key Escape  # closes the File menu
expect_not " Run Command File " "File menu closed"
key M-s
expect "S: save the weight picture (SVG)" 3 "the view names its save key"
# The picture fills the rows above the hint: Braille on 20 rows or more.
dotted=$(tmux_screen | head -24 | LC_ALL=C grep -cE $'\xe2(\xa0[\x81-\xbf]|[\xa1-\xa3])')
[ "$dotted" -ge 20 ] || fail "the diagram does not fill the view ($dotted rows)"$'\n'"$(tmux_screen)"
key s
expect "Enter the file name for the weight picture (SVG):" 3 "name prompt"
answer shown.svg
expect "Saved as shown.svg." 3 "the view says where the picture went"
key Escape
expect " Session " 3 "back to the main screen"
expect_not "S: save the weight picture" "hint gone with the view"
key M-x
key y
expect "[exit 0]" 5 "program ended"
tmux_stop

[ -s shown.svg ] || fail "the Show view wrote no shown.svg"
cmp -s letters.svg shown.svg || fail "the Show view's picture differs from DRAWNETWORK's"

# --- both pictures against the network file ----------------------------------
python3 - letters.net letters.svg shown.svg <<'PY' || fail "the pictures do not hold the network's weights"
import struct, sys
import xml.etree.ElementTree as ET

data = open(sys.argv[1], "rb").read()
I, O, H, T = struct.unpack_from("<4h", data, 0)
inputs, outputs, hidden = I + 1, O + 1, H + 1
weights = {}
for i in range(inputs):
    record = struct.unpack_from("<10d", data, 16 + 96 * i)
    for h in range(hidden):
        weights[(f"i{i + 1}", f"h{h + 1}")] = record[h]
hidden_at = 16 + 96 * inputs + 16 * outputs
for h in range(hidden):
    record = struct.unpack_from("<10d", data, hidden_at + 104 * h)
    for o in range(outputs):
        weights[(f"h{h + 1}", f"o{o + 1}")] = record[o]
assert len(weights) == inputs * hidden + hidden * outputs

for name in sys.argv[2:]:
    root = ET.parse(name).getroot()  # well-formed, or this raises
    for cls in ("connection", "square"):
        found = {}
        for element in root.iter():
            if element.get("class") == cls:
                key = (element.get("data-from"), element.get("data-to"))
                assert key not in found, f"{name}: {cls} {key} twice"
                found[key] = float(element.get("data-weight"))
        assert found == weights, f"{name}: the {cls} weights differ from the network file's"
    print(f"{name}: {len(weights)} lines and {len(weights)} squares, every weight exact")
PY

e2e_finish

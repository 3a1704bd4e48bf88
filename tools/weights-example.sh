#!/usr/bin/env bash
# Makes docs/weights-example.png, the README's example of the weight picture:
# a 64-10-10 network trained on the digits 0-9 drawn on an 8x8 grid, its
# DRAWNETWORK(digits.svg) cut down to the hidden neurons' panels and rendered
# with rsvg-convert.
# Usage: tools/weights-example.sh [path-to-zelk]   (from the source folder)
set -eu
zelk=$(realpath "${1:-build/release/zelk}")
out=$(realpath docs)/weights-example.png
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

digits=(
  "0011110001100110011001100110011001100110011001100110011000111100"
  "0001100000111000011110000001100000011000000110000001100001111110"
  "0011110001100110000001100000110000011000001100000110000001111110"
  "0011110001100110000001100001110000000110000001100110011000111100"
  "0000110000011100001011000100110001111110000011000000110000001100"
  "0111111001100000011000000111110000000110000001100110011000111100"
  "0011110001100000011000000111110001100110011001100110011000111100"
  "0111111000000110000011000000110000011000000110000011000000110000"
  "0011110001100110011001100011110001100110011001100110011000111100"
  "0011110001100110011001100110011000111110000001100000011000111100"
)
{
  printf 'INPUTNEURON(64)\nINMIDLAYER(10)\nOUTPUTNEURON(10)\nNUMBEROFPAIRS(10)\n'
  printf 'INMATRIXSIZE(8,8)\nOUTMATRIXSIZE(10,1)\n'
  for d in "${!digits[@]}"; do
    target=0000000000
    target="${target:0:d}1${target:d+1}"
    printf 'IOPAIR(%s,%s)\n' "${digits[d]}" "$target"
  done
  printf 'LEARNRATE(0.5)\nMOMENTUM(0.5)\nALLOWERROR(0.1)\nRANDOMSEED(64)\nTRAINME(5000)\n'
  printf 'DRAWNETWORK(digits.svg)\n'
} >digits.zlk
# Y at the reset question, Enter when training is complete, a key for the diagram.
printf 'Y\n\nx' | "$zelk" digits.zlk >/dev/null

# Only the hidden neurons' panels: the view box around them.
python3 - digits.svg panels.svg <<'PY'
import sys
import xml.etree.ElementTree as ET

ns = "http://www.w3.org/2000/svg"
ET.register_namespace("", ns)
tree = ET.parse(sys.argv[1])
root = tree.getroot()
boxes = []
for panel in root.iter(f"{{{ns}}}g"):
    if panel.get("class") == "panel" and panel.get("data-neuron", "").startswith("h"):
        for r in panel.iter(f"{{{ns}}}rect"):
            if r.get("class") is None:  # the panel's background
                x, y = float(r.get("x")), float(r.get("y"))
                boxes.append((x, y - 16, x + float(r.get("width")), y + float(r.get("height"))))
pad = 8
left = min(b[0] for b in boxes) - pad
top = min(b[1] for b in boxes) - 4  # the section heading stays out
right = max(b[2] for b in boxes) + pad
bottom = max(b[3] for b in boxes) + pad
root.set("viewBox", f"{left:.2f} {top:.2f} {right - left:.2f} {bottom - top:.2f}")
root.set("width", f"{right - left:.2f}")
root.set("height", f"{bottom - top:.2f}")
tree.write(sys.argv[2], xml_declaration=True, encoding="UTF-8")
PY
rsvg-convert --background-color=white -o "$out" panels.svg
echo "wrote $out"

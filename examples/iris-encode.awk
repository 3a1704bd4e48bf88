# iris-encode.awk - the iris measurements as ON/OFF cells, in FANN's data format.
#
# Each of the four measurements becomes a thermometer code of CELLS cells
# (8 unless set with -v cells=N): cell k is ON (1) when the value is at or
# above the k-th of CELLS cut points spread evenly over the column's range
# in the training flowers, OFF (0) otherwise. The species becomes a one-of-3
# code. Flowers 2, 5, 8, ... of the file (every third from the second) are
# held back for the test set: 50 flowers, 16 or 17 of each species; the
# other 100 are the training set. The cut points come from the training set
# only, so the file is read twice: once for them, once to write the cells.
#
#   awk -f iris-encode.awk iris.csv iris.csv
# writes iris-train.data and iris-test.data in the current folder.
BEGIN { FS = ","; if (!cells) cells = 8 }
FNR == 1 { next }  # the header line: 150,4,setosa,versicolor,virginica
NR == FNR {         # first pass: each column's range over the training flowers
  if ((FNR - 2) % 3 == 1) next
  for (c = 1; c <= 4; c++) {
    if (!(c in lo) || $c < lo[c]) lo[c] = $c
    if (!(c in hi) || $c > hi[c]) hi[c] = $c
  }
  next
}
{
  line = ""
  for (c = 1; c <= 4; c++)
    for (k = 1; k <= cells; k++)
      line = line (line == "" ? "" : " ") ($c >= lo[c] + k * (hi[c] - lo[c]) / (cells + 1) ? 1 : 0)
  out = (FNR - 2) % 3 == 1 ? "iris-test.data" : "iris-train.data"
  pairs[out] = pairs[out] line "\n" ($5 == 0 ? "1 0 0" : $5 == 1 ? "0 1 0" : "0 0 1") "\n"
  count[out]++
}
END {
  for (out in pairs) {
    printf "%d %d 3\n%s", count[out], 4 * cells, pairs[out] > out
    close(out)
  }
}

// A line chart of the worst error per epoch in Braille cells on the text
// page: a logarithmic error axis labelled at powers of ten on the left, the
// epoch count at the right, the allowable error as a dotted line.
#pragma once

#include "screen/error_series.h"

namespace zelk {

// Colours of the chart: its text and blank cells, the curve and the dotted
// line, each a foreground on the one background.
struct chart_colours {
  int text, curve, limit, back;
};
// The curve and the line stand out in colour; on a monochrome page
// everything takes the text's colour, as plain cells.
chart_colours chart_colours_for(bool monochrome, int text, int curve, int limit, int back);

// A rectangle of page cells, corners included.
struct chart_area {
  int x1, y1, x2, y2;
};

// Fills the area (at least 12 columns by 1 row; a smaller one is left
// alone) with the chart of the series against the allowable error. Errors
// of 0 lie on the bottom of the axis, NaN errors leave their place empty;
// an allowable error that is not a positive number draws no line.
void draw_error_chart(const error_series& series, double allowed, const chart_area& area,
                      const chart_colours& colours);

// The label of the power of ten 10^exponent: "1", "0.1", "0.01", "0.001",
// then "1e-4" and so on.
const char* decade_label(int exponent, char (&text)[16]);

}  // namespace zelk

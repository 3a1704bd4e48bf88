#include "screen/error_chart.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "platform/braille.h"
#include "platform/page.h"
#include "screen/screen.h"

namespace zelk {
namespace {

constexpr int label_width = 5;  // "0.001", "1e-12"
constexpr int most_decades = 15;
constexpr unsigned char axis_line = 0xB3, axis_tick = 0xB4;  // │ ┤

// The error axis: powers of ten from 10^bottom to 10^top over dots rows of
// dots, the top one at row 0.
struct error_axis {
  int top, bottom, dots;

  // The dot row of an error; -1 for NaN. Errors at or below 0 and under the
  // axis lie on its bottom, those above it on its top.
  int row_of(double error) const {
    if (std::isnan(error)) return -1;
    if (error <= 0) return dots - 1;
    const double scaled = (top - std::log10(error)) / (top - bottom) * (dots - 1);
    return static_cast<int>(std::lround(std::clamp(scaled, 0.0, dots - 1.0)));
  }
};

bool positive(double v) { return v > 0 && std::isfinite(v); }

// Whole decades from 1 (errors of outputs between 0 and 1 stay below it, so
// the top keeps still while the curve falls) down past every positive error
// and below the allowable error; 1 to 0.001 when there is none.
error_axis axis_for(const error_series& series, double allowed, int dots) {
  double low = positive(allowed) ? allowed : 0, high = low;
  for (int i = 0; i <= series.shown_count(); ++i) {
    const double e = i < series.shown_count() ? series.shown(i) : series.last;
    if (!positive(e)) continue;
    low = low > 0 ? std::min(low, e) : e;
    high = std::max(high, e);
  }
  if (!(low > 0)) return {0, -3, dots};
  int top = std::max(0, static_cast<int>(std::ceil(std::log10(high))));
  int bottom = static_cast<int>(std::floor(std::log10(low)));
  // The allowable error's line stays above the bottom, so the curve can be
  // seen to pass it.
  if (positive(allowed))
    bottom = std::min(bottom, static_cast<int>(std::ceil(std::log10(allowed))) - 1);
  if (bottom >= top) bottom = top - 1;
  bottom = std::max(bottom, top - most_decades);
  return {top, bottom, dots};
}

// One cell per column and row of the plot: which dots of the curve and of
// the line are set.
struct plot_cells {
  int cols, rows;
  std::array<unsigned char, page_cols * page_rows> curve{}, limit{};

  void set(std::array<unsigned char, page_cols * page_rows>& cells, int dot_x, int dot_y) {
    cells[dot_x / 2 + cols * (dot_y / 4)] |= braille_dot_bit(dot_x % 2, dot_y % 4);
  }
};

// The error of dot column c: one point a column while they fit, else the
// worst of the points that fall in it.
double column_error(const error_series& series, int column, int dot_cols) {
  const int n = series.shown_count();
  if (n <= dot_cols) return series.shown(column);
  const int first = static_cast<int>(std::int64_t{column} * n / dot_cols);
  const int end = static_cast<int>(std::int64_t{column + 1} * n / dot_cols);
  double worst = series.shown(first);
  for (int i = first + 1; i < end; ++i) worst = worse_error(worst, series.shown(i));
  return worst;
}

void draw_curve(const error_series& series, const error_axis& axis, plot_cells& plot) {
  const int dot_cols = plot.cols * 2;
  const int columns = std::min(series.shown_count(), dot_cols);
  int last_row = -1;
  for (int c = 0; c < columns; ++c) {
    const int row = axis.row_of(column_error(series, c, dot_cols));
    if (row < 0) {
      last_row = -1;  // a NaN breaks the line
      continue;
    }
    // A jump is joined by the dots between, in the new column.
    const int from = last_row < 0 ? row : last_row;
    for (int y = std::min(from, row); y <= std::max(from, row); ++y)
      if (y == row || y != last_row) plot.set(plot.curve, c, y);
    last_row = row;
  }
  // The line ends at the latest epoch's own error, which the worst of its
  // stretch may hide: a run that has just learned ends below its line.
  const int now = axis.row_of(series.last);
  if (columns > 0 && last_row >= 0 && now >= 0)
    for (int y = std::min(now, last_row); y <= std::max(now, last_row); ++y)
      plot.set(plot.curve, columns - 1, y);
}

void put_cell(int x, int y, unsigned char ch, unsigned char attr) {
  page_char(x, y) = ch;
  page_attr(x, y) = attr;
  mark_drawn(x, y, true);
}

void write_right(int x2, int y, const char* text, int fore, int back) {
  write_string(x2 - static_cast<int>(std::strlen(text)) + 1, y, text, fore, back);
}

}  // namespace

chart_colours chart_colours_for(bool monochrome, int text, int curve, int limit, int back) {
  if (monochrome) return {text, text, text, back};
  return {text, curve, limit, back};
}

const char* decade_label(int exponent, char (&text)[16]) {
  if (exponent >= 0 && exponent <= 4)
    std::snprintf(text, sizeof text, "%.0f", std::pow(10.0, exponent));
  else if (exponent < 0 && exponent >= -3)
    std::snprintf(text, sizeof text, "%.*f", -exponent, std::pow(10.0, exponent));
  else
    std::snprintf(text, sizeof text, "1e%d", exponent);
  return text;
}

void draw_error_chart(const error_series& series, double allowed, const chart_area& area,
                      const chart_colours& colours) {
  char epochs[24];
  std::snprintf(epochs, sizeof epochs, "%lld", static_cast<long long>(series.epochs));
  const int right_width = 1 + std::max<int>(6, static_cast<int>(std::strlen(epochs)));
  const int rows = area.y2 - area.y1 + 1;
  const int plot_x1 = area.x1 + label_width + 1, plot_x2 = area.x2 - right_width;
  if (rows < 1 || plot_x2 < plot_x1 + 1 || area.x1 < 0 || area.x2 >= page_cols || area.y1 < 0 ||
      area.y2 >= page_rows)
    return;

  const unsigned char text_attr = text_attribute(colours.text, colours.back);
  for (int y = area.y1; y <= area.y2; ++y)
    for (int x = area.x1; x <= area.x2; ++x) put_cell(x, y, ' ', text_attr);

  plot_cells plot;
  plot.cols = plot_x2 - plot_x1 + 1;
  plot.rows = rows;
  const error_axis axis = axis_for(series, allowed, rows * 4);
  const int limit_row = positive(allowed) ? axis.row_of(allowed) : -1;
  if (limit_row >= 0)
    for (int x = 0; x < plot.cols * 2; x += 2) plot.set(plot.limit, x, limit_row);
  draw_curve(series, axis, plot);

  for (int row = 0; row < rows; ++row)
    for (int col = 0; col < plot.cols; ++col) {
      const unsigned char curve = plot.curve[col + plot.cols * row];
      const unsigned char limit = plot.limit[col + plot.cols * row];
      if (!curve && !limit) continue;
      const int fore = curve ? colours.curve : colours.limit;
      put_cell(plot_x1 + col, area.y1 + row, static_cast<unsigned char>(curve | limit),
               text_attribute(fore, colours.back) | braille_cell_bit);
    }

  // The axis with a tick and a label at each power of ten that finds a row
  // of its own, the top and the bottom first.
  const int axis_x = plot_x1 - 1;
  std::array<bool, page_rows> labelled{};
  for (int y = area.y1; y <= area.y2; ++y) put_cell(axis_x, y, axis_line, text_attr);
  auto label = [&](int exponent) {
    const int row = axis.row_of(std::pow(10.0, exponent)) / 4;
    if (labelled[row]) return;
    labelled[row] = true;
    char text[16];
    write_right(axis_x - 1, area.y1 + row, decade_label(exponent, text), colours.text,
                colours.back);
    put_cell(axis_x, area.y1 + row, axis_tick, text_attr);
  };
  label(axis.top);
  label(axis.bottom);
  for (int e = axis.top - 1; e > axis.bottom; --e) label(e);

  // At the right: the epochs on the bottom row with the word above, and the
  // allowable error beside its line. A line on those two rows moves them to
  // the top two; a chart too low for that leaves out what the line's row had.
  const int limit_y = limit_row >= 0 ? area.y1 + limit_row / 4 : -1;
  const bool epochs_on_top = limit_y >= area.y2 - 1 && rows >= 4;
  const int count_y = epochs_on_top ? area.y1 + 1 : area.y2;
  const int word_y = count_y - 1;
  if (count_y != limit_y) write_right(area.x2, count_y, epochs, colours.text, colours.back);
  if (rows >= 2 && word_y != limit_y)
    write_right(area.x2, word_y, series.epochs == 1 ? "epoch" : "epochs", colours.text,
                colours.back);
  if (limit_y >= 0) {
    char text[48];
    std::snprintf(text, sizeof text, "%.*g", std::min(right_width - 2, 17), allowed);
    if (static_cast<int>(std::strlen(text)) < right_width)
      write_string(plot_x2 + 2, area.y1 + limit_row / 4, text, colours.limit, colours.back);
  }
}

}  // namespace zelk

// The worst-error series (halving by maxima) and its chart in Braille cells,
// read back dot by dot from the page.
#include "screen/error_chart.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/braille.h"
#include "platform/page.h"
#include "test_support.h"

namespace zelk {
namespace {

using test::cells_text;
using test::fresh_start;
using test::row_text;

const double nan_error = std::numeric_limits<double>::quiet_NaN();

error_series series_of(const std::vector<double>& errors) {
  error_series s;
  for (double e : errors) s.add(e);
  return s;
}

TEST(ErrorSeries, FullSeriesIsHalvedByTheMaximumOfEachPair) {
  error_series s;
  for (int i = 0; i < error_series::capacity; ++i) s.add(i % 2 ? 0.5 : 0.25 - i * 1e-4);
  EXPECT_EQ(s.count, error_series::capacity);
  EXPECT_EQ(s.span, 1);
  // The next epoch halves the points: each is the larger of its pair.
  s.add(0.125);
  EXPECT_EQ(s.count, error_series::capacity / 2);
  EXPECT_EQ(s.span, 2);
  EXPECT_EQ(s.epochs, error_series::capacity + 1);
  for (int i = 0; i < s.count; ++i) ASSERT_EQ(s.points[i], 0.5) << i;
  // The new epoch waits in a point of its own until its span is full.
  EXPECT_EQ(s.shown_count(), s.count + 1);
  EXPECT_EQ(s.shown(s.count), 0.125);
  s.add(0.0625);
  EXPECT_EQ(s.shown_count(), s.count);
  EXPECT_EQ(s.points[s.count - 1], 0.125);
}

TEST(ErrorSeries, MillionEpochsStayInTheirPointsWithTheWorstOfEachStretch) {
  error_series s;
  const int epochs = 1'000'000;
  for (int e = 0; e < epochs; ++e) s.add(e == 654'321 ? 0.75 : 0.5 / (1.0 + e * 1e-3));
  EXPECT_EQ(s.epochs, epochs);
  EXPECT_LE(s.shown_count(), error_series::capacity);
  EXPECT_GT(s.count, error_series::capacity / 2 - 1);
  EXPECT_EQ(s.span & (s.span - 1), 0) << "span " << s.span << " is a power of two";
  EXPECT_EQ(s.span * s.count + s.pending_epochs, epochs);
  int spikes = 0;
  for (int i = 0; i < s.shown_count(); ++i) spikes += s.shown(i) == 0.75;
  EXPECT_EQ(spikes, 1);
  EXPECT_EQ(s.shown(654'321 / s.span), 0.75);
}

TEST(ErrorSeries, NanOutweighsEveryErrorWhenMerged) {
  EXPECT_TRUE(std::isnan(worse_error(nan_error, 0.5)));
  EXPECT_TRUE(std::isnan(worse_error(0.5, nan_error)));
  EXPECT_EQ(worse_error(0.0, 0.25), 0.25);
  error_series s;
  for (int i = 0; i < error_series::capacity; ++i) s.add(i == 7 ? nan_error : 0.1);
  s.add(0.1);
  EXPECT_TRUE(std::isnan(s.points[3]));
  EXPECT_EQ(s.points[4], 0.1);
}

// The chart as drawn in an area: its dots by dot column (curve and line
// alike), the columns of the plot, and the labels.
struct drawn_chart {
  int plot_x1 = -1, plot_x2 = -1;
  std::vector<std::vector<int>> rows_of;  // per dot column, its set dot rows, top first
  int braille_cells = 0;
};

constexpr chart_area window_area{3, 3, 76, 7};
constexpr chart_colours colours{colour::black, colour::white, colour::yellow, colour::cyan};

drawn_chart read_chart(const chart_area& a) {
  drawn_chart c;
  for (int x = a.x1; x <= a.x2; ++x)
    if (page_char(x, a.y1) == 0xB3 || page_char(x, a.y1) == 0xB4) {
      c.plot_x1 = x + 1;
      break;
    }
  for (int x = a.x2; x >= a.x1 && c.plot_x2 < 0; --x)
    for (int y = a.y1; y <= a.y2; ++y)
      if (is_braille_cell(page_attr(x, y))) c.plot_x2 = x;
  if (c.plot_x1 < 0) return c;
  c.rows_of.resize(2 * (a.x2 - c.plot_x1 + 1));
  for (int y = a.y1; y <= a.y2; ++y)
    for (int x = c.plot_x1; x <= a.x2; ++x) {
      if (!is_braille_cell(page_attr(x, y))) continue;
      ++c.braille_cells;
      for (int dy = 0; dy < 4; ++dy)
        for (int dx = 0; dx < 2; ++dx)
          if (page_char(x, y) & braille_dot_bit(dx, dy))
            c.rows_of[2 * (x - c.plot_x1) + dx].push_back(4 * (y - a.y1) + dy);
    }
  return c;
}

// The label text on the row, left of the axis.
std::string label_at(int y) {
  const std::string text = cells_text(window_area.x1, window_area.x1 + 4, y);
  return text.substr(text.find_first_not_of(' '));
}

class ErrorChart : public ::testing::Test {
 protected:
  void SetUp() override { fresh_start(); }
  drawn_chart draw(const std::vector<double>& errors, double allowed,
                   const chart_area& area = window_area) {
    draw_error_chart(series_of(errors), allowed, area, colours);
    return read_chart(area);
  }
};

TEST_F(ErrorChart, FallingSeriesRunsDownFromTheTopDecadeToTheBottomOne) {
  std::vector<double> errors;
  for (int e = 0; e < 40; ++e) errors.push_back(0.9 * std::pow(0.85, e));  // 0.9 .. 0.0017
  const drawn_chart c = draw(errors, 0);  // no line: only the curve
  ASSERT_GE(c.rows_of.size(), 40u);
  // One dot column an epoch from the left, each joined to the one before.
  int last = -1;
  for (int col = 0; col < 40; ++col) {
    ASSERT_FALSE(c.rows_of[col].empty()) << col;
    const int lowest = c.rows_of[col].back();
    EXPECT_GE(lowest, last) << col;
    if (last >= 0) {
      EXPECT_LE(c.rows_of[col].front(), last + 1) << "joined at " << col;
    }
    last = lowest;
  }
  for (std::size_t col = 40; col < c.rows_of.size(); ++col) EXPECT_TRUE(c.rows_of[col].empty());
  EXPECT_EQ(c.rows_of[0].front(), 0);  // 0.9 on a 1 .. 0.001 axis
  EXPECT_EQ(last, 19 - 1);             // 0.0017 just above 0.001
  // Labels at the powers of ten, the top and the bottom first.
  EXPECT_EQ(label_at(3), "1");
  EXPECT_EQ(label_at(7), "0.001");
  EXPECT_EQ(cells_text(8, 8, 3), "┤");
  EXPECT_EQ(label_at(4), "0.1");
  EXPECT_EQ(label_at(6), "0.01");
  EXPECT_EQ(cells_text(8, 8, 4), "┤");
  EXPECT_EQ(cells_text(8, 8, 5), "│");
  // The epoch count at the right, on the bottom row.
  EXPECT_EQ(cells_text(65, 76, 7), "          40");
  EXPECT_EQ(cells_text(65, 76, 6), "      epochs");
}

TEST_F(ErrorChart, PlateauIsOneRowAcross) {
  const drawn_chart c = draw(std::vector<double>(100, 0.3), 0);
  for (int col = 0; col < 100; ++col) ASSERT_EQ(c.rows_of[col], std::vector<int>{c.rows_of[0]});
  EXPECT_EQ(c.rows_of[0].size(), 1u);
}

TEST_F(ErrorChart, AllowableErrorIsADottedLineTheCurveCrosses) {
  std::vector<double> errors;
  for (int e = 0; e < 60; ++e) errors.push_back(0.5 / (1 + e * 0.2));  // 0.5 .. 0.039
  draw_error_chart(series_of(errors), 0.1, window_area, colours);
  const drawn_chart c = read_chart(window_area);
  // 1 .. 0.01 over 20 dot rows: 0.1 on dot row 10, cell row 2 of the chart.
  const int line_y = window_area.y1 + 2;
  EXPECT_EQ(label_at(line_y), "0.1");
  for (int x = c.plot_x1; x <= c.plot_x2; ++x) {
    SCOPED_TRACE(x);
    ASSERT_TRUE(is_braille_cell(page_attr(x, line_y)));
    EXPECT_TRUE(page_char(x, line_y) & braille_dot_bit(0, 2));
    if (x >= c.plot_x1 + 30) {  // past the curve: the line alone, in its colour
      EXPECT_EQ(page_char(x, line_y), braille_dot_bit(0, 2));
      EXPECT_EQ(page_attr(x, line_y), text_attribute(colour::yellow, colour::cyan) | 0x80);
    }
  }
  // The curve starts above the line and ends below it, in its own colour.
  EXPECT_LT(c.rows_of[0].front(), 10);
  EXPECT_GT(c.rows_of[59].back(), 10);
  EXPECT_EQ(page_attr(c.plot_x1, window_area.y1 + 1),
            text_attribute(colour::white, colour::cyan) | 0x80);
  // The allowable error's value beside its line, at the right.
  EXPECT_EQ(cells_text(c.plot_x2 + 1, window_area.x2, line_y), " 0.1   ");
}

// The allowable error's value always stands beside its line: a line on the
// bottom two rows, where the epochs are, moves the epochs to the top two.
TEST_F(ErrorChart, AllowableErrorsValueIsShownWhereverItsLineFalls) {
  struct example {
    double allowed;
    const char* label;
    bool epochs_on_top;
  };
  const example cases[] = {
      {0.1, "0.1", false},        // row 2 of 5: the epochs stay at the bottom
      {0.001, "0.001", true},     // 1 .. 1e-4 over 20 dot rows: row 3
      {0.000001, "1e-06", true},  // 1 .. 1e-7: row 4, the bottom one
  };
  for (const example& c : cases) {
    SCOPED_TRACE(c.label);
    fresh_start();
    std::vector<double> errors;
    for (int e = 0; e < 60; ++e) errors.push_back(0.5 / (1 + e * 0.2));
    draw_error_chart(series_of(errors), c.allowed, window_area, colours);
    const drawn_chart chart = read_chart(window_area);
    int line_y = -1;  // the row of the line's dots past the curve's end
    for (int y = window_area.y1; y <= window_area.y2; ++y)
      if (is_braille_cell(page_attr(chart.plot_x2, y))) line_y = y;
    ASSERT_GE(line_y, 0);
    std::string beside = cells_text(chart.plot_x2 + 1, window_area.x2, line_y);
    beside.erase(beside.find_last_not_of(' ') + 1);
    EXPECT_EQ(beside, std::string(" ") + c.label);
    const int count_y = c.epochs_on_top ? window_area.y1 + 1 : window_area.y2;
    EXPECT_EQ(cells_text(65, 76, count_y), "          60");
    EXPECT_EQ(cells_text(65, 76, count_y - 1), "      epochs");
  }
  // A chart of three rows has no room to move them: the line's value takes
  // its row.
  fresh_start();
  const chart_area low{3, 3, 76, 5};
  draw_error_chart(series_of({0.5, 0.2}), 0.000001, low, colours);
  bool found = false;
  for (int y = low.y1; y <= low.y2; ++y)
    found |= cells_text(70, 76, y).find("1e-06") != std::string::npos;
  EXPECT_TRUE(found);
}

// Merged by their maximum, the points would keep a run that has just learned
// above its line; the line ends at the latest epoch's own error.
TEST_F(ErrorChart, LineEndsAtTheLatestEpochsError) {
  std::vector<double> errors(999, 0.5);
  errors.push_back(0.05);
  const drawn_chart c = draw(errors, 0);
  const int dot_cols = 2 * (c.plot_x2 - c.plot_x1 + 1);
  const int at_half = c.rows_of[0].front();
  for (int col = 0; col + 1 < dot_cols; ++col) ASSERT_EQ(c.rows_of[col].back(), at_half) << col;
  // 1 .. 0.01 over 20 dot rows: 0.05 on dot row 12.
  EXPECT_EQ(c.rows_of[dot_cols - 1].front(), at_half);
  EXPECT_EQ(c.rows_of[dot_cols - 1].back(), 12);
}

TEST_F(ErrorChart, OneEpochIsOneDotAndNoEpochsOnlyTheAxes) {
  drawn_chart c = draw({0.25}, 0.1);
  int curve_columns = 0;
  for (std::size_t col = 0; col < c.rows_of.size(); ++col)
    curve_columns += c.rows_of[col].size() > (col % 2 == 0 ? 1u : 0u);
  EXPECT_EQ(curve_columns, 1);
  EXPECT_EQ(cells_text(70, 76, 7), "      1");
  EXPECT_EQ(cells_text(70, 76, 6), "  epoch");

  c = draw({}, 0.1);
  EXPECT_EQ(cells_text(70, 76, 7), "      0");
  EXPECT_EQ(label_at(3), "1");  // 1 .. 0.01 around the allowable error
  EXPECT_EQ(label_at(7), "0.01");
}

TEST_F(ErrorChart, MillionEpochsFillTheWidthWithTheirWorstStretches) {
  error_series s;
  for (int e = 0; e < 1'000'000; ++e) s.add(e == 500'000 ? 0.9 : 0.2 * std::exp(-e * 4e-6));
  draw_error_chart(s, 0, window_area, colours);
  const drawn_chart c = read_chart(window_area);
  const int dot_cols = 2 * (c.plot_x2 - c.plot_x1 + 1);
  ASSERT_GT(dot_cols, 100);
  int spike_cols = 0;
  for (int col = 0; col < dot_cols; ++col) {
    ASSERT_FALSE(c.rows_of[col].empty()) << col;
    spike_cols += c.rows_of[col].front() == 0;
  }
  EXPECT_EQ(spike_cols, 1);  // the one epoch at 0.9 is kept
  EXPECT_NE(row_text(7).find("1000000"), std::string::npos) << row_text(7);
}

TEST_F(ErrorChart, ZeroLiesOnTheBottomAndNanLeavesAGap) {
  const drawn_chart c = draw({0.5, 0.25, nan_error, 0.125, 0.0, 0.0}, 0.05);
  const int bottom = 4 * (window_area.y2 - window_area.y1 + 1) - 1;
  ASSERT_FALSE(c.rows_of[0].empty());
  // Column 2 (the NaN) has only the dotted line's dot, at even columns.
  EXPECT_EQ(c.rows_of[2].size(), 1u);
  EXPECT_EQ(c.rows_of[4].back(), bottom);
  EXPECT_EQ(c.rows_of[5], std::vector<int>{bottom});
  // The axis is made of the numbers: 1 .. 0.01.
  EXPECT_EQ(label_at(3), "1");
  EXPECT_EQ(label_at(7), "0.01");
  // All NaN: the axes of the allowable error, no curve.
  const drawn_chart none = draw({nan_error, nan_error}, 0.05);
  EXPECT_EQ(none.rows_of[1], std::vector<int>{});
  EXPECT_EQ(label_at(7), "0.01");
}

TEST_F(ErrorChart, MonochromeDrawsEveryCellInTheTextColours) {
  const chart_colours plain =
      chart_colours_for(true, colour::black, colour::white, colour::yellow, colour::cyan);
  std::vector<double> errors;
  for (int e = 0; e < 50; ++e) errors.push_back(0.5 / (1 + e));
  draw_error_chart(series_of(errors), 0.1, window_area, plain);
  int braille = 0;
  for (int y = window_area.y1; y <= window_area.y2; ++y)
    for (int x = window_area.x1; x <= window_area.x2; ++x) {
      const unsigned char attr = page_attr(x, y);
      braille += is_braille_cell(attr);
      ASSERT_EQ(attr & 0x7F, text_attribute(colour::black, colour::cyan)) << x << "," << y;
    }
  EXPECT_GT(braille, 50);
}

TEST_F(ErrorChart, DecadeLabelsAndAreasTooSmall) {
  char text[16];
  EXPECT_STREQ(decade_label(0, text), "1");
  EXPECT_STREQ(decade_label(-1, text), "0.1");
  EXPECT_STREQ(decade_label(-3, text), "0.001");
  EXPECT_STREQ(decade_label(-4, text), "1e-4");
  EXPECT_STREQ(decade_label(-15, text), "1e-15");
  // An area with no room for the plot is left as it was.
  const std::string before = test::page_dump();
  draw_error_chart(series_of({0.5}), 0.1, {0, 0, 10, 3}, colours);
  draw_error_chart(series_of({0.5}), 0.1, {70, 20, 80, 24}, colours);
  EXPECT_EQ(test::page_dump(), before);
}

}  // namespace
}  // namespace zelk

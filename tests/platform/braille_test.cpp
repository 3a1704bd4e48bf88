// The surface as Braille text: exact at 320x50 cells and more, reduced so no
// line is lost below that.
#include "platform/braille.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "diagram/show.h"
#include "engine/backprop.h"
#include "test_support.h"

namespace zelk {
namespace {

using graphics::screen;
using dot_grid = std::vector<std::vector<bool>>;

// The diagram of the network the program starts with, on the surface.
void draw_default_diagram() {
  test::fresh_start().push(key_code::esc);
  network = {1, 1, 1};
  show_network();
}

// The dots of rows of Braille characters (UTF-8), four rows of dots a row.
dot_grid braille_dots(const std::vector<std::string>& rows) {
  std::vector<std::vector<bool>> dots;
  for (const std::string& row : rows) {
    if (row.size() % 3 != 0) throw std::invalid_argument("not a row of Braille characters");
    std::size_t cols = row.size() / 3;
    std::vector<std::vector<bool>> band(4, std::vector<bool>(cols * 2));
    for (std::size_t c = 0; c < cols; ++c) {
      auto b0 = static_cast<unsigned char>(row[3 * c]);
      auto b1 = static_cast<unsigned char>(row[3 * c + 1]);
      auto b2 = static_cast<unsigned char>(row[3 * c + 2]);
      unsigned code = ((b0 & 0x0Fu) << 12) | ((b1 & 0x3Fu) << 6) | (b2 & 0x3Fu);
      if (b0 != 0xE2 || code < 0x2800 || code > 0x28FF)
        throw std::invalid_argument("not a Braille character");
      unsigned bits = code - 0x2800;
      // Dots 1, 2, 3, 7 down the left column, 4, 5, 6, 8 down the right.
      const unsigned left[4] = {0x01, 0x02, 0x04, 0x40}, right[4] = {0x08, 0x10, 0x20, 0x80};
      for (int y = 0; y < 4; ++y) {
        band[y][2 * c] = bits & left[y];
        band[y][2 * c + 1] = bits & right[y];
      }
    }
    for (auto& line : band) dots.push_back(std::move(line));
  }
  return dots;
}

dot_grid dots_of(int cols, int rows) { return braille_dots(braille_rows(screen, cols, rows)); }

TEST(Braille, FromThreeHundredTwentyByFiftyCellsEveryPixelIsADot) {
  // A noisy surface catches any dot placed in the wrong position of its cell.
  test::fresh_start();
  std::uint32_t seed = 12345;
  for (int y = 0; y < graphics::height; ++y)
    for (int x = 0; x < graphics::width; ++x) {
      seed = seed * 1103515245u + 12345u;
      screen.set(x, y, (seed >> 16) & 1);
    }
  for (auto [cols, rows] : {std::pair{320, 50}, {400, 70}}) {
    SCOPED_TRACE(testing::Message() << cols << "x" << rows);
    auto text = braille_rows(screen, cols, rows);
    ASSERT_EQ(text.size(), 50u);
    dot_grid dots = braille_dots(text);
    ASSERT_EQ(dots.size(), 200u);
    for (int y = 0; y < graphics::height; ++y) {
      ASSERT_EQ(dots[y].size(), 640u);
      for (int x = 0; x < graphics::width; ++x)
        ASSERT_EQ(dots[y][x], screen.pixel(x, y)) << x << "," << y;
    }
  }
}

TEST(Braille, SmallerTerminalsKeepEveryLineOfTheDefaultDiagram) {
  draw_default_diagram();
  const graphics::surface diagram = screen;
  const int in[] = {50, 150}, hid[] = {5, 196}, out[] = {50, 150};
  struct line_ends {
    int x1, y1, x2, y2;
  };
  std::vector<line_ends> lines;
  for (int yi : in)
    for (int yh : hid) lines.push_back({10, yi, 320, yh});
  for (int yh : hid)
    for (int yo : out) lines.push_back({320, yh, 630, yo});

  for (auto [cols, rows] : {std::pair{80, 25}, {100, 30}, {132, 43}}) {
    SCOPED_TRACE(testing::Message() << cols << "x" << rows);
    screen = diagram;
    auto text = braille_rows(screen, cols, rows);
    ASSERT_EQ(text.size(), static_cast<std::size_t>(rows));
    dot_grid picture = braille_dots(text);
    const int dots_x = 2 * cols, dots_y = 4 * rows;
    // A dot per block of pixels, lit exactly when a pixel of its block is.
    for (int dy = 0; dy < dots_y; ++dy)
      for (int dx = 0; dx < dots_x; ++dx) {
        bool any = false;
        for (int y = dy * 200 / dots_y; y < (dy + 1) * 200 / dots_y; ++y)
          for (int x = dx * 640 / dots_x; x < (dx + 1) * 640 / dots_x; ++x)
            any = any || diagram.pixel(x, y);
        ASSERT_EQ(picture[dy][dx], any) << dx << "," << dy;
      }
    // Each connection alone leaves an unbroken trail of dots from end to end,
    // and all of it is in the diagram's picture.
    for (const line_ends& l : lines) {
      screen.clear();
      graphics::line(l.x1, l.y1, l.x2, l.y2);
      dot_grid trail = dots_of(cols, rows);
      int lit = 0;
      for (int dy = 0; dy < dots_y; ++dy)
        for (int dx = 0; dx < dots_x; ++dx) {
          if (!trail[dy][dx]) continue;
          ++lit;
          EXPECT_TRUE(picture[dy][dx]);
          int neighbours = 0;
          for (int ny = -1; ny <= 1; ++ny)
            for (int nx = -1; nx <= 1; ++nx) {
              int y = dy + ny, x = dx + nx;
              if ((nx || ny) && y >= 0 && y < dots_y && x >= 0 && x < dots_x && trail[y][x])
                ++neighbours;
            }
          EXPECT_GE(neighbours, 1) << "a gap in line to " << l.x2 << "," << l.y2;
        }
      // At least one dot a column between the ends: the line spans the width.
      EXPECT_GE(lit, (l.x2 - l.x1) * dots_x / 640);
    }
  }
}

TEST(Braille, DegenerateSizes) {
  draw_default_diagram();
  EXPECT_TRUE(braille_rows(screen, 0, 25).empty());
  EXPECT_TRUE(braille_rows(screen, 80, 0).empty());
  auto one = braille_rows(screen, 1, 1);
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0], "\xE2\xA3\xBF");  // all eight dots: every quarter holds a line
  screen.clear();
  EXPECT_EQ(braille_rows(screen, 2, 1)[0], "\xE2\xA0\x80\xE2\xA0\x80");
}

}  // namespace
}  // namespace zelk

// The drawing operations of the graphics surface: Bresenham lines, midpoint
// circles, and clipping to 640x200.
#include "platform/graphics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

#include "test_support.h"

namespace zelk {
namespace {

using graphics::screen;

std::vector<std::pair<int, int>> lit_pixels() {
  std::vector<std::pair<int, int>> lit;
  for (int y = 0; y < graphics::height; ++y)
    for (int x = 0; x < graphics::width; ++x)
      if (screen.pixel(x, y)) lit.emplace_back(x, y);
  return lit;
}

TEST(GraphicsLine, EveryOctantStepsOnePixelAlongTheMajorAxisAndHugsTheIdealLine) {
  struct ends {
    int x1, y1, x2, y2;
  };
  const ends cases[] = {
      {10, 50, 320, 5},  {320, 196, 630, 50}, {100, 100, 100, 100}, {5, 5, 5, 150},
      {600, 20, 40, 20}, {300, 10, 310, 190}, {310, 190, 300, 10},  {0, 199, 639, 0},
      {50, 60, 40, 160}, {630, 100, 320, 1},  {20, 20, 60, 60},     {60, 20, 20, 60},
  };
  for (const ends& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "(" << c.x1 << "," << c.y1 << ")-(" << c.x2 << "," << c.y2 << ")");
    test::fresh_start();
    graphics::line(c.x1, c.y1, c.x2, c.y2);
    const int dx = c.x2 - c.x1, dy = c.y2 - c.y1;
    const bool steep = std::abs(dy) > std::abs(dx);
    auto lit = lit_pixels();
    ASSERT_EQ(static_cast<int>(lit.size()), std::max(std::abs(dx), std::abs(dy)) + 1);
    EXPECT_TRUE(screen.pixel(c.x1, c.y1));
    EXPECT_TRUE(screen.pixel(c.x2, c.y2));
    std::vector<int> per_step(std::max(std::abs(dx), std::abs(dy)) + 1, 0);
    for (auto [x, y] : lit) {
      int major = steep ? std::abs(y - c.y1) : std::abs(x - c.x1);
      ASSERT_LT(major, static_cast<int>(per_step.size()));
      ++per_step[major];
      // Distance from the ideal line along the minor axis: at most half a pixel.
      double off = steep     ? (x - c.x1) - double(dx) * (y - c.y1) / dy
                   : dx == 0 ? 0.0
                             : (y - c.y1) - double(dy) * (x - c.x1) / dx;
      EXPECT_LE(std::fabs(off), 0.5 + 1e-9) << "pixel " << x << "," << y;
    }
    for (int count : per_step) EXPECT_EQ(count, 1);
  }
}

TEST(GraphicsLine, IsClippedToTheSurface) {
  test::fresh_start();
  graphics::line(-100, 100, 700, 100);
  for (int x = 0; x < graphics::width; ++x) ASSERT_TRUE(screen.pixel(x, 100)) << x;
  EXPECT_EQ(lit_pixels().size(), 640u);

  test::fresh_start();
  graphics::line(-10, -10, 20, 20);
  EXPECT_EQ(lit_pixels().size(), 21u);
  for (int i = 0; i <= 20; ++i) EXPECT_TRUE(screen.pixel(i, i)) << i;

  test::fresh_start();
  graphics::line(-5, -40, 700, -1);
  graphics::line(650, 10, 900, 190);
  graphics::line(10, 200, 600, 4000);
  EXPECT_TRUE(lit_pixels().empty());
}

TEST(GraphicsCircle, MidpointRingIsRoundSymmetricAndClosed) {
  for (int radius : {1, 3, 10, 40}) {
    SCOPED_TRACE(radius);
    test::fresh_start();
    graphics::circle(320, 100, radius);
    for (auto [dx, dy] : {std::pair{radius, 0}, {-radius, 0}, {0, radius}, {0, -radius}})
      EXPECT_TRUE(screen.pixel(320 + dx, 100 + dy));
    EXPECT_FALSE(screen.pixel(320, 100));
    auto lit = lit_pixels();
    for (auto [x, y] : lit) {
      int dx = x - 320, dy = y - 100;
      EXPECT_LE(std::fabs(std::hypot(dx, dy) - radius), 0.5) << dx << "," << dy;
      // Mirrored in both axes and the diagonal.
      EXPECT_TRUE(screen.pixel(320 - dx, 100 + dy));
      EXPECT_TRUE(screen.pixel(320 + dx, 100 - dy));
      EXPECT_TRUE(screen.pixel(320 + dy, 100 + dx));
      // A closed ring: every pixel touches at least two others.
      int neighbours = 0;
      for (int ny = -1; ny <= 1; ++ny)
        for (int nx = -1; nx <= 1; ++nx)
          if ((nx || ny) && screen.pixel(x + nx, y + ny)) ++neighbours;
      EXPECT_GE(neighbours, 2) << dx << "," << dy;
    }
  }
  test::fresh_start();
  graphics::circle(7, 9, 0);
  EXPECT_EQ(lit_pixels(), (std::vector<std::pair<int, int>>{{7, 9}}));
}

TEST(GraphicsCircle, ClippedAtTheEdgesKeepsThePartOnTheSurface) {
  // The top hidden circle of a two-neuron layer reaches 5 rows past the top.
  test::fresh_start();
  graphics::circle(320, 105, 10);
  graphics::surface whole = screen;
  test::fresh_start();
  graphics::circle(320, 5, 10);
  for (int y = 0; y < graphics::height; ++y)
    for (int x = 0; x < graphics::width; ++x)
      ASSERT_EQ(screen.pixel(x, y), y + 100 < graphics::height && whole.pixel(x, y + 100))
          << x << "," << y;

  test::fresh_start();
  graphics::circle(0, 199, 10);
  graphics::circle(639, 0, 10);
  for (auto [x, y] : lit_pixels()) {
    double d = std::min(std::hypot(x, y - 199), std::hypot(x - 639, y));
    EXPECT_LE(std::fabs(d - 10), 0.5);
  }
  EXPECT_TRUE(screen.pixel(10, 199));
  EXPECT_TRUE(screen.pixel(639, 10));
}

TEST(GraphicsMode, EnteringClearsTheSurfaceAndLeavingKeepsThePicture) {
  test::fresh_start();
  graphics::put_pixel(3, 4, 1);
  graphics::enter_graphics_mode();
  EXPECT_TRUE(graphics::in_graphics_mode());
  EXPECT_FALSE(screen.pixel(3, 4));
  graphics::line(0, 0, 5, 0);
  graphics::put_pixel(2, 0, 0);
  EXPECT_FALSE(screen.pixel(2, 0));
  graphics::leave_graphics_mode();
  EXPECT_FALSE(graphics::in_graphics_mode());
  EXPECT_TRUE(screen.pixel(5, 0));
}

}  // namespace
}  // namespace zelk

// Which cells of a monochrome page are shown as hot letters.
#include <gtest/gtest.h>

#include "platform/hot_letters.h"
#include "platform/page.h"
#include "screen/screen.h"
#include "test_support.h"
#include "ui/nnmaind.h"

namespace zelk::test {
namespace {

TEST(HotLetters, MenuBarAndMenusOnTheMonochromePageAndNothingElse) {
  fresh_start();
  vid_seg = 0xB000;
  draw_screen();
  const char entries[2][40] = {" ^Load ", "e^Xit"};
  put_on_screen(1, 2, entries, 2, 11, 1);
  // Yellow on black text of more than one cell, and grid cells.
  write_string(31, 12, " Are you sure you want to exit? [y/n]: ", 14, 0);
  write_string(10, 14, "A", 14, 0);
  write_string(11, 14, "\xF9\xDB", 14, 0);
  write_string(10, 15, "x", 14, 0);  // lower case is never a hot letter

  int hot = 0;
  for (int y = 0; y < page_rows; ++y)
    for (int x = 0; x < page_cols; ++x)
      if (mono_hot_letter(video, x, y)) ++hot;
  EXPECT_EQ(hot, 7 + 2);  // the bar's seven, Load's L and eXit's X
  for (int x : {0, 6, 14, 23, 29, 36, 48}) EXPECT_TRUE(mono_hot_letter(video, x, 0)) << x;
  EXPECT_TRUE(mono_hot_letter(video, 2, 2));
  EXPECT_TRUE(mono_hot_letter(video, 2, 3));
  EXPECT_FALSE(mono_hot_letter(video, 10, 14));  // its right neighbour is yellow too
  EXPECT_FALSE(mono_hot_letter(video, -1, 0));
  EXPECT_FALSE(mono_hot_letter(video, 80, 0));
}

}  // namespace
}  // namespace zelk::test

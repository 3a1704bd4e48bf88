// Boxes, windows, strings and the hot-letter menus, checked on the page cells.
#include "screen/screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/console.h"
#include "platform/page.h"
#include "test_support.h"
#include "ui/nnmaind.h"

namespace zelk {
namespace {

using test::attr_rect;
using test::cells_text;
using test::notice_colours;
using test::prompt_colours;

// A page where every cell differs from its neighbours, so a changed or moved
// cell shows.
void fill_pattern() {
  for (int y = 0; y < page_rows; ++y)
    for (int x = 0; x < page_cols; ++x) {
      // Neighbouring characters differ by 1 across and 3 down, and attributes by 1 either way.
      // Cell (2, 1) gets 'a' + 5 = 'f' and attribute 4. Attributes stay within 1 to 7, so the
      // shadow's 8 always stands out.
      page_char(x, y) = static_cast<unsigned char>('a' + (x + 3 * y) % 26);
      page_attr(x, y) = static_cast<unsigned char>(1 + (x + y) % 7);
    }
}

struct console_snapshot {
  text_info info;
  bool operator==(const console_snapshot& o) const {
    // The comparison covers the whole structure byte by byte: window edges, cursor and attribute
    // must all match. console_now() therefore starts from a zeroed structure, so that bytes
    // gettextinfo() leaves alone do not differ.
    return std::memcmp(&info, &o.info, sizeof info) == 0;
  }
};

console_snapshot console_now() {
  console_snapshot s{};
  gettextinfo(&s.info);
  return s;
}

class ScreenTest : public ::testing::Test {
 protected:
  // Gives each test a fresh page and console. Tests that loop over cases call fresh_start() again
  // themselves.
  void SetUp() override { test::fresh_start(); }
};

TEST_F(ScreenTest, BoxAroundTheScreenBelowTheFirstRow) {
  fill_pattern();
  text_page before = video;
  box(0, 1, 79, 24, 11, 0);
  std::string top = "╔";
  for (int i = 0; i < 78; ++i) top += "═";
  EXPECT_EQ(cells_text(0, 79, 1), top + "╗");
  EXPECT_EQ(cells_text(0, 0, 24) + cells_text(79, 79, 24), "╚╝");
  for (int y = 2; y < 24; ++y) EXPECT_EQ(cells_text(0, 0, y) + cells_text(79, 79, y), "║║");
  EXPECT_TRUE(attr_rect(0, 1, 79, 1, {colour::light_cyan, colour::black}));
  EXPECT_TRUE(attr_rect(0, 24, 79, 24, {colour::light_cyan, colour::black}));
  EXPECT_TRUE(attr_rect(0, 1, 0, 24, {colour::light_cyan, colour::black}));
  EXPECT_TRUE(attr_rect(79, 1, 79, 24, {colour::light_cyan, colour::black}));
  // Row 0 and the inside are not touched.
  for (int y = 2; y < 24; ++y)
    for (int x = 1; x < 79; ++x) {
      // A cell is two bytes, character then attribute, and a row is 160 bytes. Cell (1, 2) is at 2
      // + 320 = 322, with its attribute at 323. ASSERT ends the test at the first bad cell instead
      // of reporting hundreds.
      ASSERT_EQ(page_char(x, y), before[2 * x + 160 * y]);
      ASSERT_EQ(page_attr(x, y), before[2 * x + 160 * y + 1]);
    }
  for (int x = 0; x < 80; ++x) ASSERT_EQ(page_char(x, 0), before[2 * x]);
}

TEST_F(ScreenTest, WindowFrameInteriorShadowAndConsole) {
  fill_pattern();
  // Window, attribute and cursor are all moved off their starting values, so that close_window()
  // has something to restore in each.
  window(5, 5, 60, 20);
  textattr(0x1E);
  gotoxy(3, 4);
  const text_page before = video;
  const console_snapshot console_before = console_now();

  window_save save;
  // The colours are foreground and background of the text, then of the frame: 15, 3 gives
  // attribute 0x3F inside and 0, 3 gives 0x30 on the frame. The page and console state go into
  // save before anything is drawn.
  make_window(20, 2, 70, 5, 15, 3, 0, 3, save);

  EXPECT_EQ(cells_text(20, 20, 2) + cells_text(70, 70, 2), "╔╗");
  EXPECT_EQ(cells_text(20, 20, 5) + cells_text(70, 70, 5), "╚╝");
  EXPECT_EQ(cells_text(21, 21, 2) + cells_text(69, 69, 5), "══");
  EXPECT_EQ(cells_text(20, 20, 3) + cells_text(70, 70, 4), "║║");
  EXPECT_TRUE(attr_rect(20, 2, 70, 2, {colour::black, colour::cyan}));
  EXPECT_TRUE(attr_rect(20, 5, 70, 5, {colour::black, colour::cyan}));
  EXPECT_TRUE(attr_rect(20, 2, 20, 5, {colour::black, colour::cyan}));
  EXPECT_TRUE(attr_rect(70, 2, 70, 5, {colour::black, colour::cyan}));
  EXPECT_EQ(cells_text(21, 69, 3), std::string(49, ' '));
  EXPECT_EQ(cells_text(21, 69, 4), std::string(49, ' '));
  EXPECT_TRUE(attr_rect(21, 3, 69, 4, prompt_colours));

  // Shadow: attribute 8 over the old characters; its neighbours untouched.
  EXPECT_TRUE(attr_rect(22, 6, 72, 6, {colour::dark_grey, colour::black}));
  // The shadow is the window's rectangle moved two columns right and one row down: 20..70 by 2..5
  // becomes 22..72 by 3..6. What shows of it is the row below the frame and the two columns to its
  // right.
  EXPECT_TRUE(attr_rect(71, 3, 72, 6, {colour::dark_grey, colour::black}));
  for (int x = 22; x <= 72; ++x) EXPECT_EQ(page_char(x, 6), before[2 * x + 160 * 6]);
  for (int y = 3; y <= 6; ++y)
    for (int x = 71; x <= 72; ++x) EXPECT_EQ(page_char(x, y), before[2 * x + 160 * y]);
  // Probes the cells just outside the shadow's left, upper, right and lower limits, and one cell
  // left of the frame.
  for (auto [x, y] : {std::pair{21, 6}, {71, 2}, {73, 6}, {72, 7}, {19, 2}})
    EXPECT_EQ(page_attr(x, y), before[2 * x + 160 * y + 1]) << x << "," << y;

  // Console output starts at (21, 3), wraps at column 69 and scrolls in rows 3-4.
  EXPECT_EQ(cursor_column(), 21);
  EXPECT_EQ(cursor_row(), 3);
  cputs("first");
  EXPECT_EQ(cells_text(21, 25, 3), "first");
  // The interior has two rows, so the second line feed scrolls "first" away, moves "second" up to
  // row 3 and leaves "third" on row 4.
  cputs("\r\nsecond\r\nthird");
  EXPECT_EQ(cells_text(21, 26, 3), "second");
  EXPECT_EQ(cells_text(21, 25, 4), "third");
  cputs("\r\n");
  // An interior row holds 69 - 21 + 1 = 49 characters. The 50th w wraps, which scrolls the full
  // row up to row 3 and puts the last one alone on row 4.
  cputs(std::string(50, 'w').c_str());
  EXPECT_EQ(cells_text(21, 69, 3), std::string(49, 'w'));
  EXPECT_EQ(cells_text(21, 22, 4), "w ");
  // 0xBA is the double vertical line in code page 437. Wrapping and scrolling must leave both side
  // walls standing.
  EXPECT_EQ(page_char(20, 4), 0xBA);
  EXPECT_EQ(page_char(70, 3), 0xBA);

  close_window(save);
  EXPECT_EQ(video, before);
  EXPECT_TRUE(console_now() == console_before);
}

TEST_F(ScreenTest, NestedWindowsRestoreEverything) {
  fill_pattern();
  gotoxy(7, 9);
  const text_page before = video;
  const console_snapshot console_before = console_now();

  window_save outer, inner;
  make_window(5, 3, 50, 15, 15, 1, 15, 1, outer);
  cputs("outer text");
  make_window(20, 8, 70, 20, 15, 4, 15, 4, inner);
  cputs("inner text");
  const text_page with_outer_only = [&] {
    text_page p{};
    // A save area begins with the page as it was before its window was drawn. The inner one
    // therefore holds the outer window with its text.
    std::memcpy(p.data(), inner, page_size);
    return p;
  }();

  close_window(inner);
  EXPECT_EQ(video, with_outer_only);
  EXPECT_EQ(cells_text(6, 15, 4), "outer text");
  close_window(outer);
  EXPECT_EQ(video, before);
  EXPECT_TRUE(console_now() == console_before);

  // Closing only the outer window removes the inner one as well.
  make_window(5, 3, 50, 15, 15, 1, 15, 1, outer);
  make_window(20, 8, 70, 20, 15, 4, 15, 4, inner);
  // The outer save was taken before either window existed, so restoring it brings back the page
  // and console from before both. The inner save is simply left unused.
  close_window(outer);
  EXPECT_EQ(video, before);
  EXPECT_TRUE(console_now() == console_before);
}

TEST_F(ScreenTest, ThreeByThreeWindowHasOneInteriorCell) {
  fill_pattern();
  const text_page before = video;
  window_save save;
  make_window(10, 10, 12, 12, 15, 2, 14, 2, save);
  EXPECT_EQ(cells_text(10, 12, 10), "╔═╗");
  EXPECT_EQ(cells_text(10, 12, 11), "║ ║");
  EXPECT_EQ(cells_text(10, 12, 12), "╚═╝");
  // Background 2 in the high half and foreground 15 in the low half give 0x2F.
  EXPECT_EQ(page_attr(11, 11), 0x2F);
  EXPECT_TRUE(attr_rect(10, 10, 12, 10, {colour::yellow, colour::green}));
  EXPECT_TRUE(attr_rect(12, 13, 14, 13, {colour::dark_grey, colour::black}));
  EXPECT_TRUE(attr_rect(13, 11, 14, 13, {colour::dark_grey, colour::black}));
  text_info info;
  gettextinfo(&info);
  // text_info counts from 1, so the single interior cell at column 11, row 11 is reported as 12 on
  // all four sides.
  EXPECT_EQ(info.winleft, 12);
  EXPECT_EQ(info.winright, 12);
  EXPECT_EQ(info.wintop, 12);
  EXPECT_EQ(info.winbottom, 12);
  // Nothing outside frame and shadow changed.
  for (int y = 0; y < page_rows; ++y)
    for (int x = 0; x < page_cols; ++x) {
      bool frame = x >= 10 && x <= 12 && y >= 10 && y <= 12;
      bool shadow = (y == 13 && x >= 12 && x <= 14) || (x >= 13 && x <= 14 && y >= 11 && y <= 13);
      // The frame test covers the whole 3 by 3 square, interior included. Beyond it characters
      // must be unchanged everywhere, and attributes everywhere but in the shadow.
      if (frame) continue;
      ASSERT_EQ(page_char(x, y), before[2 * x + 160 * y]) << x << "," << y;
      if (!shadow) {
        ASSERT_EQ(page_attr(x, y), before[2 * x + 160 * y + 1]) << x << "," << y;
      }
    }
}

TEST_F(ScreenTest, WindowReachingPastThePageIsClipped) {
  fill_pattern();
  const text_page before = video;
  const console_snapshot console_before = console_now();
  window_save save;
  // A message window sized by a long text can reach past the page.
  make_window(60, 20, 130, 40, 15, 4, 15, 4, save);
  EXPECT_EQ(cells_text(60, 62, 20), "╔══");
  // The lower edge would lie on row 40, so the last page row shows a side wall and interior, not a
  // bottom corner.
  EXPECT_EQ(cells_text(60, 61, 24), "║ ");
  EXPECT_TRUE(attr_rect(61, 21, 79, 24, notice_colours));
  EXPECT_EQ(page_char(59, 24), before[2 * 59 + 160 * 24]);
  text_info info;
  gettextinfo(&info);
  EXPECT_EQ(info.winleft, 62);
  // The right edge is cut to the page's last column, 79, which is 80 when counted from 1. Row 24
  // becomes 25 in the same way.
  EXPECT_EQ(info.winright, 80);
  EXPECT_EQ(info.winbottom, 25);
  close_window(save);
  EXPECT_EQ(video, before);
  EXPECT_TRUE(console_now() == console_before);

  // Wholly off the page: nothing changes, not even the console window's contents.
  make_window(-50, -30, -10, -5, 15, 4, 15, 4, save);
  EXPECT_EQ(video, before);
  close_window(save);
  EXPECT_TRUE(console_now() == console_before);
}

TEST_F(ScreenTest, CellsOutsideThePageAreIgnored) {
  fill_pattern();
  const text_page before = video;
  write_char(-1, 0, 'x');
  // Without a check on the column this would hit another cell: 2 * 80 + 160 * 3 = 640 is also the
  // offset of column 0 in row 4.
  write_char(80, 3, 'x');
  write_attr(0, 25, 9);
  write_string(-3, 30, "abc", 15, 1);
  // All four edges of this box lie off the page, so no part of it may appear, although its inside
  // covers the whole page.
  box(-5, -5, 100, 100, 15, 1);
  EXPECT_EQ(video, before);
  EXPECT_EQ(read_char(80, 0), 0);
  EXPECT_EQ(read_attr(0, -1), 0);
}

TEST_F(ScreenTest, WriteStringRunsOnIntoTheNextRow) {
  struct example {
    int x, y;
    const char* text;
    int row_x1, row_x2, row;
    const char* expected;
  };
  // The first two cases look at the two halves of one write: "ab" fills columns 78 and 79, and
  // "cde" goes on at column 0 of row 4.
  const example cases[] = {
      {78, 3, "abcde", 78, 79, 3, "ab"},
      {78, 3, "abcde", 0, 2, 4, "cde"},
      {10, 5, "menu", 10, 13, 5, "menu"},
      {77, 24, "tail", 77, 79, 24, "tai"},  // the last cell of the page ends it
  };
  for (const example& c : cases) {
    test::fresh_start();
    write_string(c.x, c.y, c.text, 14, 1);
    EXPECT_EQ(cells_text(c.row_x1, c.row_x2, c.row), c.expected) << c.text << " at " << c.x;
    EXPECT_TRUE(attr_rect(c.row_x1, c.row, c.row_x2, c.row, {colour::yellow, colour::blue}));
  }
  test::fresh_start();
  const text_page before = video;
  write_string(5, 5, "", 15, 1);
  EXPECT_EQ(video, before);
}

TEST_F(ScreenTest, ReadCharSeesConsoleAndDirectWrites) {
  // gotoxy() counts from 1 and the cell functions from 0, so (4, 2) here is cell (3, 1) below.
  gotoxy(4, 2);
  cputs("A");
  EXPECT_EQ(read_char(3, 1), 'A');
  EXPECT_EQ(read_attr(3, 1), 7);
  write_char(3, 1, static_cast<char>(0xDB));
  // The value comes back as 219 and not as a negative number, even where char is signed.
  EXPECT_EQ(read_char(3, 1), 0xDB);
}

TEST_F(ScreenTest, MenuBarHotLetters) {
  do_highlight(0, 0, "^File  ^Create  ^Network  ^Show  ^Train  ^Recognize  e^Xit");
  EXPECT_EQ(cells_text(0, 50, 0), "File  Create  Network  Show  Train  Recognize  eXit");
  EXPECT_EQ(page_char(51, 0), ' ');
  EXPECT_EQ(page_attr(51, 0), 7);
  // A caret is not drawn and makes the next character hot, so columns count without carets: "File"
  // and two spaces put Create at 6. In "e^Xit" the e is at 47 and the hot X at 48.
  const int hot[] = {0, 6, 14, 23, 29, 36, 48};
  for (int x = 0; x <= 50; ++x) {
    bool is_hot = std::find(std::begin(hot), std::end(hot), x) != std::end(hot);
    EXPECT_EQ(page_attr(x, 0), is_hot ? 14 : 11) << "column " << x;
  }
  // A vertical bar in the text is drawn as the line character and keeps the normal colour.
  do_highlight(2, 1, "a|^b");
  EXPECT_EQ(cells_text(2, 4, 1), "a│b");
  EXPECT_EQ(page_attr(3, 1), 11);
}

TEST_F(ScreenTest, VerticalMenuOnColourAndMonochrome) {
  const char table[6][40] = {"^Input Neurons", "^Output Neurons", "^Hidden Layer",
                             "^Pair Number",   "i^Nput Matrix",   "o^Utput Matrix"};
  const int hot_column[6] = {9, 9, 9, 9, 10, 10};
  struct adapter {
    unsigned seg;
    // On the colour segment the hot letter keeps the menu's background: 14 + 16 * 1 = 30. On the
    // monochrome one it is plain 14. The other letters are 11 + 16 = 27 on both.
    int hot_attr;
  };
  for (adapter a : {adapter{0xB800, 30}, adapter{0xB000, 14}}) {
    test::fresh_start();
    vid_seg = a.seg;
    write_string(0, 2, std::string(80, '.').c_str(), 7, 0);
    put_on_screen(9, 2, table, 6, 11, 1);
    EXPECT_EQ(cells_text(9, 21, 2), "Input Neurons");
    EXPECT_EQ(cells_text(9, 21, 7), "oUtput Matrix");
    EXPECT_EQ(cells_text(22, 23, 2), "..");  // right of a shorter entry stays
    for (int i = 0; i < 6; ++i) {
      // Each entry holds one caret, which takes no cell on the page.
      const int len = static_cast<int>(std::strlen(table[i])) - 1;
      for (int x = 9; x < 9 + len; ++x)
        EXPECT_EQ(page_attr(x, 2 + i), x == hot_column[i] ? a.hot_attr : 27)
            << "seg " << a.seg << " row " << i << " col " << x;
    }
  }
  const char plain[1][40] = {"No hot letter"};
  test::fresh_start();
  put_on_screen(0, 0, plain, 1, 15, 3);
  EXPECT_EQ(cells_text(0, 12, 0), "No hot letter");
  EXPECT_TRUE(attr_rect(0, 0, 12, 0, prompt_colours));
}

}  // namespace
}  // namespace zelk

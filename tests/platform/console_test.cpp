// The console on the page: output confined to the window, wrapping at its
// right edge, scrolling only its own rows, and the control characters.
#include "platform/console.h"

#include <gtest/gtest.h>

#include "platform/page.h"
#include "test_support.h"

namespace zelk {
namespace {

using test::cells_text;
using test::fresh_start;
using test::row_text;

// Drives the console through its public calls and then reads the page back, so both the cursor and
// the cells around a window are checked. Each test starts with fresh_start, sets a window and
// colours, and prints, moves or clears. Two coordinate systems meet here: window and gotoxy count
// from 1, while the page_char, page_attr and cells_text helpers count page cells from 0, so
// window(11, 6, 15, 8) covers columns 10-14 and rows 5-7.
struct position {
  int x, y;  // window-relative, 1-based
};

struct print_case {
  const char* name;
  const char* text;
  position cursor;  // where it ends up
};

// Window (11,6)-(15,8): five columns, three rows.
TEST(Console, ControlCharactersMoveTheCursorWithinTheWindow) {
  // The wrap is immediate: the fifth letter of "abcde" fills column 5 and the cursor is already at
  // (1,2), without waiting for a sixth. Four newlines go to rows 2 and 3, then stay on 3.
  const print_case cases[] = {
      {"plain text advances", "abc", {4, 1}},
      {"\\n goes down in the same column", "ab\n", {3, 2}},
      {"\\r goes to column 1", "abc\r", {1, 1}},
      {"backspace moves left", "abc\b", {3, 1}},
      {"backspace stops at column 1", "\b\b", {1, 1}},
      {"wrap at the right edge", "abcde", {1, 2}},
      {"bell does not move", "ab\a", {3, 1}},
      {"\\n at the bottom row stays there", "\n\n\n\n", {1, 3}},
  };
  for (const auto& c : cases) {
    fresh_start();
    window(11, 6, 15, 8);
    cputs(c.text);
    EXPECT_EQ(wherex(), c.cursor.x) << c.name;
    EXPECT_EQ(wherey(), c.cursor.y) << c.name;
  }
}

TEST(Console, WrapsAndScrollsOnlyTheWindowRows) {
  fresh_start();
  // Rows 4 and 8 directly adjoin the window's rows 5-7, so a scroll that moved one row too many
  // would disturb the marks.
  for (int x = 0; x < page_cols; ++x) page_char(x, 4) = page_char(x, 8) = '#';
  window(11, 6, 15, 8);
  textattr(0x1E);
  // Sixteen characters fill three rows of five; the wrap after 'z' scrolls "12345" away, and '!'
  // lands on the emptied bottom row.
  cputs("12345ABCDEvwxyz!");  // four rows' worth in a three-row window
  EXPECT_EQ(cells_text(10, 14, 5), "ABCDE");
  EXPECT_EQ(cells_text(10, 14, 6), "vwxyz");
  EXPECT_EQ(cells_text(10, 14, 7), "!    ");
  EXPECT_EQ(row_text(4), std::string(80, '#')) << "row above the window untouched";
  EXPECT_EQ(row_text(8), std::string(80, '#')) << "row below the window untouched";
  EXPECT_EQ(cells_text(9, 9, 6) + cells_text(15, 15, 6), "  ") << "columns beside it untouched";
  EXPECT_EQ(page_attr(10, 5), 0x1E);
  EXPECT_EQ(page_attr(11, 7), 0x1E) << "the scrolled-in row is blank in the text colour";
  EXPECT_EQ(wherex(), 2);
  EXPECT_EQ(wherey(), 3);
}

TEST(Console, ClreolClearsToTheWindowEdgeOnly) {
  fresh_start();
  for (int x = 0; x < page_cols; ++x) page_char(x, 2) = '#';
  window(5, 3, 20, 10);
  textbackground(1);
  // Window column 4 is page column 7 (5 + 4 - 2), so 13 cells up to column 19 are cleared.
  gotoxy(4, 1);
  clreol();
  EXPECT_EQ(cells_text(0, 6, 2), "#######");
  EXPECT_EQ(cells_text(7, 19, 2), std::string(13, ' '));
  EXPECT_EQ(cells_text(20, 25, 2), "######");
  EXPECT_EQ(page_attr(7, 2), 0x17);
  EXPECT_EQ(wherex(), 4) << "clreol leaves the cursor";
}

TEST(Console, GotoxyOutsideTheWindowIsIgnored) {
  fresh_start();
  window(5, 3, 20, 10);
  gotoxy(3, 2);
  // The first element names its type because bare braces give the loop nothing to deduce from. The
  // window is 16 by 8, so 17 and 9 are each one step outside.
  for (position p : {position{0, 1}, {1, 0}, {17, 1}, {1, 9}, {-4, 2}}) {
    gotoxy(p.x, p.y);
    EXPECT_EQ(wherex(), 3) << p.x << "," << p.y;
    EXPECT_EQ(wherey(), 2) << p.x << "," << p.y;
  }
  gotoxy(16, 8);  // the bottom-right cell is inside
  EXPECT_EQ(cursor_column(), 19);
  EXPECT_EQ(cursor_row(), 9);
}

TEST(Console, GettextinfoReportsWindowColoursAndCursor) {
  fresh_start();
  window(5, 3, 20, 10);
  textcolor(14);
  textbackground(4);
  gotoxy(6, 2);
  text_info info;
  gettextinfo(&info);
  EXPECT_EQ(info.winleft, 5);
  EXPECT_EQ(info.wintop, 3);
  EXPECT_EQ(info.winright, 20);
  EXPECT_EQ(info.winbottom, 10);
  // Background 4 sits in the high four bits and colour 14 in the low: 4 * 16 + 14 = 0x4E.
  EXPECT_EQ(info.attribute, 0x4E);
  EXPECT_EQ(info.curx, 6);
  EXPECT_EQ(info.cury, 2);
}

TEST(Console, PrintingAndClearingUseTheTextAttribute) {
  fresh_start();
  textcolor(15);
  textbackground(2);
  cprintf("%d%%", 42);
  EXPECT_EQ(cells_text(0, 2, 0), "42%");
  EXPECT_TRUE(test::attr_rect(0, 0, 2, 0, {colour::white, colour::green}));
  EXPECT_EQ(page_attr(3, 0), 0x07);
  window(1, 1, 80, 2);
  clrscr();
  EXPECT_TRUE(test::attr_rect(0, 0, 79, 1, {colour::white, colour::green}));
  EXPECT_EQ(page_attr(0, 2), 0x07) << "clrscr stays in the window";
}

}  // namespace
}  // namespace zelk

namespace zelk {
namespace {

TEST(Console, CprintfPrintsLongTextWhole) {
  test::fresh_start();
  std::string name(1500, 'n');
  name += "END";
  // At 80 columns, 1500 letters fill 18 rows and 60 cells, which puts "END!" at column 60 of row
  // 18.
  cprintf("%s!", name.c_str());
  EXPECT_EQ(test::cells_text(60, 63, 18), "END!");  // cells 1500..1503
}

}  // namespace
}  // namespace zelk

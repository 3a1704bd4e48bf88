// Displays that must not leave stale or stray cells: the settings lines, the
// pair browser with grids larger than its halves; and the recognition view's
// starting grid and the output-format marks.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/backprop.h"
#include "script/cmdlang.h"
#include "ui_fixture.h"

namespace zelk::test {
namespace {

class DisplayMendsTest : public UiTest {};

TEST_F(DisplayMendsTest, SettingsLinesEraseWhatTheyDoNotOverwrite) {
  main_screen();
  keys->push_text("m0.999999\r");
  keys->push_text("m0\r");
  keys->push_text("l1\r");
  run_until_waiting(network_info);
  EXPECT_EQ(cells_text(37, 66, 5), " Weight change momentum: 0.00 ");
  EXPECT_EQ(cells_text(37, 66, 4), " Learning Rate: 1.00          ");
  EXPECT_TRUE(attr_rect(37, 4, 66, 6, notice_colours));
  EXPECT_EQ(page_char(67, 5), 0xBA);  // the frame stays

  keys = &fresh_start();
  main_screen();
  keys->push_text("e12345\r");
  run_until_waiting(network_info);
  EXPECT_EQ(cells_text(37, 66, 6), " Allowable Error: 12345.00    ");
}

// The browser window's frame lines, where its title and key help do not stand.
::testing::AssertionResult browser_frame_intact() {
  for (int x = 3; x <= 76; ++x) {
    const bool title = x >= 20 && x <= 34, help = x >= 8 && x <= 55;
    if (!title && page_char(x, 2) != 0xCD)
      return ::testing::AssertionFailure() << "top line at column " << x;
    if (!help && page_char(x, 21) != 0xCD)
      return ::testing::AssertionFailure() << "bottom line at column " << x;
  }
  for (int y = 3; y <= 20; ++y)
    if (page_char(2, y) != 0xBA || page_char(77, y) != 0xBA)
      return ::testing::AssertionFailure() << "side at row " << y;
  return ::testing::AssertionSuccess();
}

TEST_F(DisplayMendsTest, BrowserCutsLargeGridsInsideItsWindowWithAMark) {
  const struct {
    int in_h, in_v;
    int block_y;     // first row of the block
    int cut_column;  // where the column of right arrows stands, 0 for none
    int cut_row;     // where the row of down arrows stands, 0 for none
    int label_x, label_y;
  } cases[] = {
      {75, 2, 11, 39, 0, 3, 8},   // 150 inputs: wider than the left half
      {2, 18, 4, 0, 20, 11, 3},   // taller than the window leaves below the label
      {40, 40, 4, 39, 20, 3, 3},  // both (a script's sizes)
      {20, 14, 5, 0, 0, 3, 3},    // fits once the label moves inside
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.in_h) + "x" + std::to_string(c.in_v));
    keys = &fresh_start();
    network = {149, 0, 0};
    target_num = 0;
    in_hsize = c.in_h;
    in_vsize = c.in_v;
    out_hsize = out_vsize = 1;
    std::memset(the_inputs[0], '1', 150);
    target[0][0] = 0.9;
    main_screen();
    const text_page before = video;
    run_until_waiting(train_view);
    EXPECT_TRUE(browser_frame_intact()) << page_dump();
    // Outside the window only its shadow changes attributes; no character moves.
    for (int y = 0; y < 25; ++y) {
      for (int x = 0; x < 80; ++x) {
        if (x < 2 || x > 77 || y < 2 || y > 21) {
          ASSERT_EQ(page_char(x, y), before[2 * x + 160 * y]) << x << "," << y;
        }
      }
    }
    EXPECT_EQ(cells_text(c.label_x, c.label_x + 14, c.label_y), " Input Pattern ");
    EXPECT_EQ(cells_text(52, 67, 9), " Output Pattern ");  // the small output keeps its place
    EXPECT_EQ(cells_text(60, 60, 12), "1");
    EXPECT_EQ(page_char(c.label_x + 8, c.block_y), '1');
    if (c.cut_column) {
      EXPECT_EQ(cells_text(c.cut_column, c.cut_column, c.block_y), "→");
      EXPECT_EQ(cells_text(c.cut_column - 1, c.cut_column - 1, c.block_y), "1");
      EXPECT_EQ(page_char(c.cut_column + 1, c.block_y), ' ');
    }
    if (c.cut_row) {
      EXPECT_EQ(cells_text(c.label_x + 8, c.label_x + 8, c.cut_row), "↓");
      // 40 x 40 has cells for the 150 inputs only: its fourth row ends them.
      if (c.in_h * c.in_v <= 150) {
        EXPECT_EQ(cells_text(c.label_x + 8, c.label_x + 8, c.cut_row - 1), "1");
      }
    }
  }
}

TEST_F(DisplayMendsTest, RecognitionGridStartsFromTheLastPattern) {
  const auto two_by_two = [] {
    network = {3, 0, 0};
    in_hsize = in_vsize = 2;
    out_hsize = out_vsize = 1;
    main_screen();
  };
  // The grid's cells are at columns 40-41 of rows 12-13.
  two_by_two();
  keys->push_text("r \r\r");  // top-left ON, then the output window is closed
  keys->push('r');
  run_until_waiting(do_recog);
  EXPECT_EQ(cells_text(40, 41, 12), "█∙");
  EXPECT_EQ(cells_text(40, 41, 13), "∙∙");

  keys = &fresh_start();
  two_by_two();
  keys->push_text("r \r\rr");
  keys->push_scan(scan::right);
  keys->push_text(" \r\r\x1b");  // top-right ON as well
  do_recog();
  EXPECT_EQ(std::string(run_input, 5), std::string("1100\0", 5));

  // A pattern shorter than the grid (a script's): the cells past it start OFF.
  keys = &fresh_start();
  two_by_two();
  std::memcpy(run_input,
              "01\0"
              "1",
              4);
  keys->push('r');
  run_until_waiting(do_recog);
  EXPECT_EQ(cells_text(40, 41, 12), "∙█");
  EXPECT_EQ(cells_text(40, 41, 13), "∙∙");
}

TEST_F(DisplayMendsTest, OutputFormatMenuMarksTheCurrentFormat) {
  for (int format = 0; format <= 2; ++format) {
    SCOPED_TRACE(format);
    keys = &fresh_start();
    out_format = format;
    main_screen();
    run_until_waiting(output_format);
    for (int row = 4; row <= 6; ++row)
      EXPECT_EQ(cells_text(43, 43, row), row == 4 + format ? "√" : " ") << row;
    EXPECT_EQ(page_attr(43, 4 + format), 0x1E);
  }
  // The mark moves with the choice the next time the menu opens.
  keys = &fresh_start();
  out_format = 1;
  main_screen();
  keys->push_text("ob");
  keys->push('o');
  run_until_waiting(do_recog);
  EXPECT_EQ(cells_text(43, 43, 6), "√");
  EXPECT_EQ(cells_text(43, 43, 5), " ");
}

}  // namespace
}  // namespace zelk::test

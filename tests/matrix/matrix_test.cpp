// The pattern matrix editor, driven by scripted keys; the page is captured at
// each key wait to see the grid while it is being drawn.
#include "matrix/matrix.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/console.h"
#include "platform/keys.h"
#include "platform/page.h"
#include "platform/presenter.h"
#include "scripted_keys.h"
#include "test_support.h"
#include "ui/nnmaind.h"

namespace zelk {
namespace {

using test::attr_rect;
using test::cells_text;
using test::colours;
using test::notice_colours;
using test::view_colours;

// The tests queue all keys first, then call do_matrix, which runs through them until Enter ends
// it. Since the editor puts the old page back before it returns, what it drew can only be seen
// through the presenter, which stores a frame before each key wait. A frame therefore shows the
// effect of the keys before it, not of the one about to be read. The checks then compare frames,
// the returned pattern, and the page and cursor left behind.
struct frame {
  text_page page;
  int column, row;  // the shared cursor, 0-based screen cells
};

// Keeps a copy of the page and the cursor each time a key is awaited.
struct capturing_presenter : presenter {
  // Not owned: the vector belongs to the fixture and must outlive the presenter.
  std::vector<frame>* frames;
  explicit capturing_presenter(std::vector<frame>* f) : frames(f) {}
  void before_key_wait() override { frames->push_back({video, cursor_column(), cursor_row()}); }
};

std::string frame_cells(const frame& f, int x1, int x2, int y) {
  // cells_text reads the global page, so the captured one is swapped in for the call and the
  // current one put back, which keeps later checks of video valid.
  text_page now = video;
  video = f.page;
  std::string text = cells_text(x1, x2, y);
  video = now;
  return text;
}

bool frame_attr_rect(const frame& f, int x1, int y1, int x2, int y2, test::colours attr) {
  text_page now = video;
  video = f.page;
  bool all = attr_rect(x1, y1, x2, y2, attr);
  video = now;
  return all;
}

class MatrixTest : public ::testing::Test {
 protected:
  void SetUp() override {
    keys = &test::fresh_start();
    set_presenter(std::make_unique<capturing_presenter>(&frames));
  }
  // The presenter points into this fixture's frames, so it is taken out before they are destroyed.
  void TearDown() override { set_presenter(nullptr); }

  void arrows(unsigned char scan_code, int times) {
    for (int i = 0; i < times; ++i) keys->push_scan(scan_code);
  }

  scripted_keys* keys = nullptr;
  std::vector<frame> frames;
};

TEST_F(MatrixTest, LayoutOfAFiveByFiveGrid) {
  keys->push(key_code::enter);
  // 25 cells and the terminating zero.
  char dest[26];
  ASSERT_TRUE(do_matrix(5, 5, dest, matrix_train_input, sizeof dest));
  // Enter is the only key, so there is one wait and one frame, taken with the grid still
  // untouched.
  ASSERT_EQ(frames.size(), 1u);
  const frame& f = frames[0];

  EXPECT_EQ(frame_cells(f, 28, 52, 0), "ZELK Pattern Entry Matrix");
  EXPECT_TRUE(frame_attr_rect(f, 28, 0, 52, 0, view_colours));
  EXPECT_EQ(frame_cells(f, 22, 58, 2), " Draw an INPUT pattern for training. ");
  EXPECT_TRUE(frame_attr_rect(f, 22, 2, 58, 2, {colour::yellow, colour::blue}));

  // The frame is two cells larger than the grid each way. The sizes tested here agree with left =
  // 40 - hsize / 2 and top = 12 - vsize / 2: for 5 by 5, column 38 and row 10.
  EXPECT_EQ(frame_cells(f, 38, 44, 10), "╔═════╗");
  for (int y = 11; y <= 15; ++y) EXPECT_EQ(frame_cells(f, 38, 44, y), "║∙∙∙∙∙║");
  EXPECT_EQ(frame_cells(f, 38, 44, 16), "╚═════╝");
  EXPECT_TRUE(frame_attr_rect(f, 38, 10, 44, 10, {colour::light_cyan, colour::black}));
  EXPECT_TRUE(frame_attr_rect(f, 38, 16, 44, 16, {colour::light_cyan, colour::black}));
  EXPECT_TRUE(frame_attr_rect(f, 38, 11, 38, 15, {colour::light_cyan, colour::black}));
  EXPECT_TRUE(frame_attr_rect(f, 39, 11, 43, 15, {colour::yellow, colour::black}));

  EXPECT_EQ(frame_cells(f, 32, 47, 17), " ∙ = OFF  █ = ON");
  EXPECT_TRUE(frame_attr_rect(f, 32, 17, 47, 17, {colour::yellow, colour::blue}));
  EXPECT_EQ(frame_cells(f, 7, 73, 24),
            " ↑,↓,→,← for movement, [SPACE] = Toggle ON/OFF, [ENTER] when done. ");
  EXPECT_TRUE(frame_attr_rect(f, 7, 24, 73, 24, view_colours));

  // Everything else is blank white on blue.
  EXPECT_EQ(frame_cells(f, 0, 79, 1), std::string(80, ' '));
  EXPECT_TRUE(frame_attr_rect(f, 0, 3, 79, 9, view_colours));
  EXPECT_TRUE(frame_attr_rect(f, 0, 10, 37, 16, view_colours));
  EXPECT_TRUE(frame_attr_rect(f, 45, 10, 79, 16, view_colours));
  EXPECT_EQ(frame_cells(f, 0, 27, 0), std::string(28, ' '));

  // The cursor starts on the top left cell, one in from the frame's corner at (38, 10).
  EXPECT_EQ(f.column, 39);
  EXPECT_EQ(f.row, 11);
  EXPECT_STREQ(dest, "0000000000000000000000000");
}

TEST_F(MatrixTest, SubtitleByType) {
  // Type 7 stands for a value with no subtitle of its own; the title text appears in its place.
  const std::pair<int, std::string> subtitles[] = {
      {0, " Draw an INPUT pattern for training. "},
      {1, " Draw an OUTPUT pattern for training. "},
      {2, " Draw an INPUT pattern to be recognized."},
      {7, "ZELK Pattern Entry Matrix"},
  };
  for (const auto& [type, text] : subtitles) {
    frames.clear();
    keys->push(key_code::enter);
    char dest[5];
    ASSERT_TRUE(do_matrix(2, 2, dest, type, sizeof dest));
    // Integer division centres the text: 37 characters start at 40 - 18 = 22 and end at 58, while
    // the 40 of type 2 run from 20 to 59.
    const int column = 40 - static_cast<int>(text.size()) / 2;
    const int last = column + static_cast<int>(text.size()) - 1;
    EXPECT_EQ(frame_cells(frames[0], column, last, 2), text) << type;
    EXPECT_TRUE(frame_attr_rect(frames[0], column, 2, last, 2, {colour::yellow, colour::blue}))
        << type;
    EXPECT_EQ(frame_cells(frames[0], 0, column - 1, 2), std::string(column, ' ')) << type;
  }
}

TEST_F(MatrixTest, SingleCellGrid) {
  // Every direction is tried, since in a grid of one cell each edge must hold the cursor where it
  // is.
  arrows(scan::up, 1);
  arrows(scan::right, 2);
  arrows(scan::down, 1);
  arrows(scan::left, 1);
  keys->push(' ');
  keys->push(key_code::enter);
  char dest[2];
  ASSERT_TRUE(do_matrix(1, 1, dest, matrix_train_input, sizeof dest));
  EXPECT_STREQ(dest, "1");
  const frame& first = frames.front();
  EXPECT_EQ(frame_cells(first, 40, 42, 12), "╔═╗");
  EXPECT_EQ(frame_cells(first, 40, 42, 13), "║∙║");
  EXPECT_EQ(frame_cells(first, 40, 42, 14), "╚═╝");
  for (const frame& f : frames) EXPECT_EQ(std::pair(f.column, f.row), std::pair(41, 13));
  // The last frame is taken while waiting for Enter, after the space has been handled, so it shows
  // the cell on.
  EXPECT_EQ(frame_cells(frames.back(), 41, 41, 13), "█");

  frames.clear();
  keys->push(key_code::enter);
  ASSERT_TRUE(do_matrix(1, 1, dest, matrix_train_input, sizeof dest));
  // The grid starts empty at each call: the "1" drawn before does not carry over.
  EXPECT_STREQ(dest, "0");
}

TEST_F(MatrixTest, DrawingOnAThreeByTwoGrid) {
  struct example {
    const char* name;
    std::vector<std::pair<int, int>> keys;  // {char, scan}: char 0 means scan code
    const char* pattern;
  };
  const int sp = ' ';
  const example cases[] = {
      {"middle of top, left of bottom",
       {{0, scan::right}, {sp, 0}, {0, scan::down}, {0, scan::left}, {sp, 0}},
       "010100"},
      {"no wrap past the right edge",
       {{0, scan::right},
        {0, scan::right},
        {0, scan::right},
        {0, scan::right},
        {0, scan::right},
        {sp, 0}},
       "001000"},
      {"no wrap past the bottom and left",
       {{0, scan::down}, {0, scan::down}, {0, scan::down}, {0, scan::left}, {sp, 0}},
       "000100"},
      {"toggled twice is off", {{sp, 0}, {sp, 0}}, "000000"},
      {"other keys change nothing",
       {{key_code::esc, 0}, {'a', 0}, {'1', 0}, {0, scan::home}, {key_code::horizontal_tab, 0}},
       "000000"},
  };
  for (const example& c : cases) {
    test::fresh_start();
    set_presenter(std::make_unique<capturing_presenter>(&frames));
    keys = &use_scripted_keys();
    for (auto [ch, sc] : c.keys) {
      if (ch)
        keys->push(static_cast<unsigned char>(ch));
      else
        keys->push_scan(static_cast<unsigned char>(sc));
    }
    keys->push(key_code::enter);
    char dest[7];
    std::memset(dest, 'X', sizeof dest);
    ASSERT_TRUE(do_matrix(3, 2, dest, matrix_train_input, sizeof dest)) << c.name;
    EXPECT_STREQ(dest, c.pattern) << c.name;
  }
}

// F1 shows the editor's keys over the grid; any key closes the help, the grid
// is as it was and the drawing goes on. In pair entry the help names Esc.
TEST_F(MatrixTest, F1ShowsTheKeysAndTheDrawingGoesOn) {
  for (const bool entry : {false, true}) {
    SCOPED_TRACE(entry ? "pair entry" : "drawing");
    test::fresh_start();
    frames.clear();
    set_presenter(std::make_unique<capturing_presenter>(&frames));
    keys = &use_scripted_keys();
    keys->push(' ');
    keys->push_scan(scan::f1);
    keys->push('q');  // closes the help, changes nothing
    keys->push_scan(scan::right);
    keys->push(' ');
    keys->push(key_code::enter);
    char dest[26];
    bool escaped = false;
    ASSERT_TRUE(
        entry ? do_matrix_entry(5, 5, dest, matrix_train_input, sizeof dest, "pair 1", &escaped)
              : do_matrix(5, 5, dest, matrix_recognise_input, sizeof dest));
    EXPECT_STREQ(dest, "1100000000000000000000000");
    // Frames: before Space, before F1, the help's wait, then back on the grid.
    ASSERT_GE(frames.size(), 4u);
    const frame& help = frames[2];
    std::string shown;
    for (int y = 0; y < 25; ++y) shown += frame_cells(help, 0, 79, y) + "\n";
    EXPECT_NE(shown.find("Help: the pattern grid"), std::string::npos) << shown;
    EXPECT_NE(shown.find("Space       turns the cell under the cursor ON or OFF"),
              std::string::npos);
    EXPECT_NE(shown.find("Enter       ends the drawing and keeps the pattern"), std::string::npos);
    EXPECT_EQ(shown.find("Esc         ends pair entry") != std::string::npos, entry);
    const frame& after = frames[3];
    EXPECT_TRUE(after.page == frames[1].page) << "the grid comes back as it was";
    EXPECT_EQ(after.column, 39);
    EXPECT_EQ(after.row, 11);
  }
}

TEST_F(MatrixTest, ScreenAndConsoleRestoredInTheInterface) {
  // Varied characters and colours over the whole page, so that a cell which is not put back is
  // likely to differ.
  for (int y = 0; y < page_rows; ++y)
    for (int x = 0; x < page_cols; ++x) {
      page_char(x, y) = static_cast<unsigned char>('A' + (x * y) % 26);
      page_attr(x, y) = static_cast<unsigned char>(x % 16);
    }
  // With in_ui set, the window and the cursor must come back as well as the page; the next test
  // covers the case without it.
  in_ui = 1;
  window(5, 5, 60, 20);
  textattr(0x4E);
  gotoxy(3, 4);
  // Taken after the window, colour and cursor are set, as this is the state the editor has to
  // return to.
  const text_page before = video;
  text_info info_before;
  gettextinfo(&info_before);

  keys->push(' ');
  keys->push_scan(scan::right);
  keys->push(key_code::enter);
  char dest[13];
  std::memset(dest, 'X', sizeof dest);
  ASSERT_TRUE(do_matrix(4, 3, dest, matrix_recognise_input, sizeof dest));
  EXPECT_STREQ(dest, "100000000000");

  EXPECT_EQ(video, before);
  text_info info;
  gettextinfo(&info);
  EXPECT_EQ(info.winleft, info_before.winleft);
  EXPECT_EQ(info.wintop, info_before.wintop);
  EXPECT_EQ(info.winright, info_before.winright);
  EXPECT_EQ(info.winbottom, info_before.winbottom);
  // The position is relative to the window, so it matches only if the window was restored too.
  EXPECT_EQ(wherex(), 3);
  EXPECT_EQ(wherey(), 4);
  EXPECT_EQ(info.attribute, 0x1F);  // the colours are left white on blue
}

TEST_F(MatrixTest, ScriptModeLeavesTheCursorOnTheGrid) {
  const text_page before = video;
  keys->push_scan(scan::down);
  keys->push(key_code::enter);
  char dest[5];
  ASSERT_TRUE(do_matrix(2, 2, dest, matrix_train_input, sizeof dest));
  EXPECT_EQ(video, before);
  // Grid 2x2: frame at (39, 11), the cursor stood on (40, 13).
  EXPECT_EQ(cursor_column(), 40);
  EXPECT_EQ(cursor_row(), 13);
  text_info info;
  gettextinfo(&info);
  EXPECT_EQ(info.attribute, 0x1F);
}

TEST_F(MatrixTest, GridsThatDoNotFitAreRefused) {
  struct example {
    int hsize, vsize;
    std::size_t dest_size;
    const char* notice;
  };
  // The first four fail on size, including zero and negative ones. The last fits the screen, but
  // its 16 cells need 17 characters with the terminator.
  const example cases[] = {
      {77, 1, 200, " Matrix of 77 x 1 cells does not fit. "},
      {5, 19, 200, " Matrix of 5 x 19 cells does not fit. "},
      {0, 3, 200, " Matrix of 0 x 3 cells does not fit. "},
      {4, -2, 200, " Matrix of 4 x -2 cells does not fit. "},
      {4, 4, 16, " Matrix of 4 x 4 cells is too large for the pattern. "},
  };
  for (const example& c : cases) {
    test::fresh_start();
    frames.clear();
    set_presenter(std::make_unique<capturing_presenter>(&frames));
    keys = &use_scripted_keys();
    in_ui = 1;
    // The stars fill a row that the notice covers, so a page that is not restored shows.
    write_string(0, 12, std::string(80, '*').c_str(), 7, 0);
    window(2, 3, 79, 24);
    gotoxy(5, 6);
    const text_page before = video;
    // Space and Esc must not close the notice. That no key remains afterwards shows it read on to
    // Enter.
    keys->push(' ');
    keys->push(key_code::esc);
    keys->push(key_code::enter);
    char dest[201];
    std::memset(dest, 'X', sizeof dest);
    EXPECT_FALSE(do_matrix(c.hsize, c.vsize, dest, matrix_train_input, c.dest_size)) << c.notice;
    // A refusal must leave dest alone. The length is given because the buffer holds no terminator.
    EXPECT_EQ(std::string(dest, sizeof dest), std::string(sizeof dest, 'X')) << c.notice;
    EXPECT_EQ(keys->remaining(), 0u);

    // The notice waited for Enter, white on red, in the middle of the screen.
    ASSERT_FALSE(frames.empty());
    const std::string notice = c.notice;
    const int width = static_cast<int>(notice.size());
    // The box is two columns wider than its text, and the final 1 steps past its left edge. The 38
    // characters of the first notice give 40 - 20 + 1 = 21.
    const int left = 40 - (width + 2) / 2 + 1;
    EXPECT_EQ(frame_cells(frames[0], left, left + width - 1, 11), notice);
    EXPECT_EQ(frame_cells(frames[0], left, left + 12, 13), " Hit [Enter].");
    EXPECT_TRUE(frame_attr_rect(frames[0], left, 11, left + width - 1, 13, notice_colours));

    EXPECT_EQ(video, before) << c.notice;
    EXPECT_EQ(wherex(), 5);
    EXPECT_EQ(wherey(), 6);
  }
}

// In a transcript the refusal's last line ends before what follows it.
TEST_F(MatrixTest, RefusalNoticeEndsItsLineInTheTranscript) {
  struct recorder : presenter {
    std::string printed;
    void console_output(unsigned char ch) override { printed.push_back(static_cast<char>(ch)); }
  };
  auto owned = std::make_unique<recorder>();
  // Ownership moves to set_presenter, so this plain pointer is kept for reading the text, and is
  // good only while that presenter stays installed.
  recorder* printed = owned.get();
  set_presenter(std::move(owned));
  keys->push(key_code::enter);
  char dest[201];
  EXPECT_FALSE(do_matrix(2, 19, dest, matrix_train_input, sizeof dest));
  const std::string& out = printed->printed;
  // 13 characters of text, then carriage return and line feed, make 15.
  EXPECT_EQ(out.substr(out.size() - 15), " Hit [Enter].\r\n") << out;
}

}  // namespace
}  // namespace zelk

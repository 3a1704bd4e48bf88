// The main screen, the start-up window, the Alt-letter key loop, the message
// area and the exit question.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/backprop.h"
#include "platform/console.h"
#include "platform/key_decoder.h"
#include "platform/page.h"
#include "script/cmdlang_state.h"
#include "ui_fixture.h"

namespace zelk::test {
namespace {

// A caret marks the next letter as a hot letter and takes no cell itself, so the 51 visible
// characters fill columns 0 to 50.
constexpr const char* menu_bar = "^File  ^Create  ^Network  ^Show  ^Train  ^Recognize  e^Xit";

class MainScreenTest : public UiTest {};

TEST_F(MainScreenTest, DrawsMenuBarFrameTitleAndBlueConsoleArea) {
  video.fill(0x55);  // whatever was on the screen goes with the new video mode
  draw_screen();
  EXPECT_TRUE(menu_entry_at(0, 0, menu_bar, {colour::light_cyan, colour::black},
                            {colour::yellow, colour::black}));
  EXPECT_EQ(page_char(0, 12), 0xBA);
  EXPECT_EQ(page_char(40, 24), 0xCD);
  EXPECT_TRUE(attr_rect(0, 24, 79, 24, {colour::light_cyan, colour::black}));
  expect_window({0, 1, 79, 24, {colour::light_cyan, colour::black}, view_colours, " Session ", 36});
  for (int y = 2; y <= 23; ++y) EXPECT_EQ(text_at(1, 78, y), "") << "row " << y;
  EXPECT_EQ(text_at(51, 79, 0), "");  // the rest of the bar row is blank

  // The console window counts columns and rows from 1, while the page helpers count from 0:
  // columns 2 to 79 and rows 3 to 24 here are page columns 1 to 78 and rows 2 to 23, the inside of
  // the frame. The cursor position is relative to that window.
  EXPECT_EQ(test::console_window_now(), (test::console_window{2, 3, 79, 24, 0x1F}));
  EXPECT_EQ(wherex(), 1);
  EXPECT_EQ(wherey(), 1);
}

TEST_F(MainScreenTest, StartUpWindowShowsTitleAndWaitsForAnyKey) {
  // With no key queued, do_it gets no further than its first wait, so the window is still on the
  // page to be examined.
  run_until_waiting(do_it);
  expect_window({20, 9, 60, 18, label_colours, label_colours});
  EXPECT_EQ(text_at(25, 59, 11), "Quorvel");
  EXPECT_EQ(text_at(25, 59, 12), "           (ZELK)");
  EXPECT_EQ(text_at(25, 59, 14), "        Version 1.00");
  EXPECT_EQ(in_ui, 0);  // set only once the window has gone
}

TEST_F(MainScreenTest, WholeSessionEndsWithFarewellOnTheNormalScreen) {
  // A value other than 0, so that the check after the session shows do_it resetting it.
  cur_pair_num = 5;
  keys->push('q');  // dismisses the start-up window
  keys->push_scan(scan::alt_x);
  keys->push('y');
  ::testing::internal::CaptureStdout();
  do_it();
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Thanks for using ZELK.\n\n");
  EXPECT_EQ(in_ui, 1);
  EXPECT_EQ(out_format, out_leave);
  EXPECT_EQ(cur_pair_num, 0);
  EXPECT_EQ(keys->remaining(), 0u);
  // The console is back to the whole screen in light grey on black, cleared.
  EXPECT_TRUE(attr_rect(0, 0, 79, 24, {colour::light_grey, colour::black}));
  // Trailing blanks are dropped from the dump, so an empty page of 25 rows leaves just the 24 line
  // breaks between them.
  EXPECT_EQ(page_dump(), std::string(24, '\n'));
  text_info info;
  gettextinfo(&info);
  EXPECT_EQ(info.winleft, 1);
  EXPECT_EQ(info.winbottom, 25);
}

TEST_F(MainScreenTest, StartUpWindowTakesOneCodeOfAnExtendedKey) {
  // An arrow dismisses the window; its scan code then reaches the key loop,
  // which ignores it.
  keys->push_scan(scan::up);
  keys->push_scan(scan::alt_x);
  keys->push('Y');
  ::testing::internal::CaptureStdout();
  do_it();
  ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(keys->remaining(), 0u);
}

TEST_F(MainScreenTest, ExitQuestionWindow) {
  main_screen();
  run_until_waiting(sure_exit);
  // The frame leaves columns 31 to 69 inside, 39 cells, which the question with its leading and
  // trailing blank fills exactly.
  expect_window({30, 11, 70, 13, {colour::yellow, colour::black}});  // frame yellow on black
  EXPECT_EQ(cells_text(31, 69, 12), " Are you sure you want to exit? [y/n]: ");
  EXPECT_TRUE(attr_rect(31, 12, 69, 12, {colour::yellow, colour::black}));
}

TEST_F(MainScreenTest, ExitQuestionAnswers) {
  const struct {
    unsigned char key;
    int result;
  } cases[] = {{'y', 1}, {'Y', 1}, {'n', 0}, {'N', 0}, {key_code::esc, 0}};
  for (const auto& c : cases) {
    keys = &fresh_start();
    main_screen();
    // A copy of the whole page, compared after the answer: the question window must put back what
    // it covered, whichever key closed it.
    const text_page before = video;
    keys->push('q');  // ignored, as are Enter and an arrow
    keys->push(key_code::enter);
    keys->push_scan(scan::down);
    keys->push(c.key);
    EXPECT_EQ(sure_exit(), c.result) << "key " << int(c.key);
    EXPECT_EQ(keys->remaining(), 0u);
    EXPECT_TRUE(video == before) << "key " << int(c.key);
  }
}

TEST_F(MainScreenTest, LoopEndsOnlyWhenTheExitIsConfirmed) {
  main_screen();
  // Two refusals, one by letter and one by ESC, come before the confirmation. A loop that ended at
  // a refusal would leave keys in the queue, and one that went on after 'y' would run out of them.
  keys->push_scan(scan::alt_x);
  keys->push('n');
  keys->push_scan(scan::alt_x);
  keys->push(key_code::esc);
  keys->push_scan(scan::alt_x);
  keys->push('y');
  main_key_loop();
  EXPECT_EQ(keys->remaining(), 0u);
}

// The hot letters, F1, F10 and '?' open menus and help (main_keys_test.cpp);
// everything else still does nothing.
TEST_F(MainScreenTest, KeysOtherThanTheMenuKeysDoNothing) {
  main_screen();
  const text_page before = video;
  for (unsigned char k : {'q', 'A', 'z', '\r', '\x1b', ' ', '1'}) keys->push(k);
  for (unsigned char sc :
       {scan::up, scan::left, scan::f2, scan::home, alt_scan_code('A'), alt_scan_code('Z')})
    keys->push_scan(sc);
  // The loop returns only after a confirmed exit, so here it is stopped at the wait that follows
  // the last ignored key.
  run_until_waiting(main_key_loop);
  // No menu is open: a menu would be waiting for a key over the main screen.
  EXPECT_TRUE(video == before);
}

TEST_F(MainScreenTest, EachAltLetterOpensItsMenu) {
  // The coordinates are page cells where the first entry or the question starts. Alt-S has no row
  // because it opens the diagram, which has its own test below.
  const struct {
    unsigned char scan;
    int x, y;
    const char* text;
  } cases[] = {
      {scan::alt_f, 1, 2, " Load"},
      {scan::alt_c, 9, 2, "Input Neurons"},
      {scan::alt_n, 16, 2, " Learning Rate"},
      {scan::alt_t, 32, 2, "Enter I/O Pair(s)"},
      {scan::alt_r, 41, 2, "Recognize a pattern"},
      {scan::alt_x, 31, 12, " Are you sure you want to exit? [y/n]:"},
  };
  for (const auto& c : cases) {
    keys = &fresh_start();
    main_screen();
    keys->push_scan(c.scan);
    run_until_waiting(main_key_loop);
    // Just the start of the row is compared, since other text may follow to the right. Text
    // shorter than expected fails too, because substr then returns less.
    EXPECT_EQ(text_at(c.x, c.x + 40, c.y).substr(0, std::strlen(c.text)), c.text)
        << "scan " << int(c.scan);
  }
}

TEST_F(MainScreenTest, ConsoleTextAndCursorSurviveEveryMenu) {
  main_screen();
  // The second line has 8 characters, so the cursor rests at column 9 of console row 2. Opening
  // and closing five menus must bring it back there along with the text.
  cputs("Line one\r\nLine two");
  keys->push_scan(scan::alt_n);
  keys->push(key_code::esc);
  keys->push_scan(scan::alt_c);
  keys->push(key_code::esc);
  keys->push_scan(scan::alt_r);
  keys->push(key_code::esc);
  keys->push_scan(scan::alt_t);
  keys->push(key_code::esc);
  keys->push_scan(scan::alt_f);
  keys->push(key_code::esc);
  run_until_waiting(main_key_loop);
  EXPECT_EQ(text_at(1, 78, 2), "Line one");
  EXPECT_EQ(text_at(1, 78, 3), "Line two");
  EXPECT_EQ(wherex(), 9);
  EXPECT_EQ(wherey(), 2);
  EXPECT_TRUE(attr_rect(1, 2, 78, 23, view_colours));
}

TEST_F(MainScreenTest, ConsoleAreaComesBackAfterTheDiagram) {
  main_screen();
  cputs("Before the diagram");
  keys->push_scan(scan::alt_s);
  keys->push('x');  // leaves the diagram
  run_until_waiting(main_key_loop);
  EXPECT_EQ(text_at(1, 78, 2), "Before the diagram");
  // The text is 18 characters long, so the cursor belongs at column 19. The window bounds are
  // checked as well, because restored text alone would not show that later output lands in the
  // right place.
  EXPECT_EQ(wherex(), 19);
  EXPECT_EQ(test::console_window_now(), (test::console_window{2, 3, 79, 24, 0x1F}));
}

TEST_F(MainScreenTest, SnapshotReplacesWhatWasWrittenAfterIt) {
  main_screen();
  cputs("kept");
  save_message();
  cputs(" lost");
  load_message();
  EXPECT_EQ(text_at(1, 78, 2), "kept");
  // After "kept" the cursor stood at column 5; load_message restores that position together with
  // the text, so the next output continues where the snapshot was taken.
  EXPECT_EQ(wherex(), 5);
}

TEST_F(MainScreenTest, SnapshotDoesNothingOutsideTheMenuInterface) {
  main_screen();
  // With in_ui at 0 both calls must leave things alone: the save keeps the buffer and the stored
  // column untouched, and the load neither erases the script's output nor moves the cursor from
  // column 12.
  in_ui = 0;
  cputs("script text");
  save_message();
  EXPECT_EQ(message_buffer[0], 0);
  EXPECT_EQ(mess_oldx, 1);
  load_message();
  EXPECT_EQ(text_at(1, 78, 2), "script text");
  EXPECT_EQ(wherex(), 12);
}

TEST_F(MainScreenTest, TapEscWaitsForEscOnly) {
  main_screen();
  keys->push('a');
  keys->push(key_code::enter);
  keys->push(key_code::esc);
  tap_esc("refused");
  EXPECT_EQ(keys->remaining(), 0u);
  EXPECT_EQ(text_at(1, 78, 3), "Hit [ESC].");
}

}  // namespace
}  // namespace zelk::test

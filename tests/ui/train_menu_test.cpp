// The Train menu: pair entry over the matrix editor, the pair browser, Clear.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/backprop.h"
#include "platform/console.h"
#include "platform/cp437.h"
#include "script/cmdlang.h"
#include "script/training_log.h"
#include "ui_fixture.h"

namespace zelk::test {
namespace {

class TrainMenuTest : public UiTest {
 protected:
  // 4 inputs on 2x2, 3 outputs on 3x1.
  void small_network(int pairs) {
    network = {3, 2, 1};
    target_num = pairs - 1;
    in_hsize = in_vsize = 2;
    out_hsize = 3;
    out_vsize = 1;
  }
  // A one-pair network that learns at once, the training log at path, and
  // Train chosen in the Train menu; the caller runs the main key loop.
  void train_with_log(const std::string& path) {
    main_screen();
    network = {1, 1, 1};
    target_num = 0;
    margin = 1.0;
    set_train_log(path.c_str());
    keys->push_scan(scan::alt_t);
    keys->push('T');
  }
  // Draws on the editor: a sequence of Space and arrow moves, then Enter.
  void draw(const char* moves) {
    for (const char* m = moves; *m; ++m) {
      if (*m == ' ')
        keys->push(' ');
      else if (*m == 'r')
        keys->push_scan(scan::right);
      else if (*m == 'd')
        keys->push_scan(scan::down);
      else if (*m == 'l')
        keys->push_scan(scan::left);
    }
    keys->push(key_code::enter);
  }
};

TEST_F(TrainMenuTest, MenuWindowAndEntries) {
  main_screen();
  run_until_waiting(do_train);
  expect_window({30, 1, 55, 6, view_colours});
  EXPECT_TRUE(menu_entry_at(32, 2, "^Enter I/O Pair(s)", menu_colours, hot_letter_colours));
  EXPECT_TRUE(menu_entry_at(32, 3, "^View I/O Pair(s)", menu_colours, hot_letter_colours));
  EXPECT_TRUE(menu_entry_at(32, 4, "^Train I/O Pair(s)", menu_colours, hot_letter_colours));
  EXPECT_TRUE(menu_entry_at(32, 5, "^Clear All I/O Pair(s)", menu_colours, hot_letter_colours));
}

TEST_F(TrainMenuTest, EntryPromptsNameThePair) {
  small_network(3);
  cur_pair_num = 1;
  main_screen();
  keys->push('e');
  run_until_waiting(do_train);
  expect_window({28, 5, 72, 8, notice_colours, notice_colours});
  EXPECT_EQ(text_at(31, 71, 6), "Press [ENTER] to draw the INPUT pattern");
  EXPECT_EQ(text_at(31, 71, 7), "for i/o pair 2 of 3.");
  EXPECT_EQ(cells_text(45, 62, 8), " [ESC] ends entry ");

  keys = &fresh_start();
  small_network(3);
  cur_pair_num = 1;
  main_screen();
  keys->push('e');
  keys->push('x');  // only Enter goes on
  keys->push(key_code::enter);
  draw("");
  run_until_waiting(do_train);
  EXPECT_EQ(text_at(31, 71, 6), "Press [ENTER] to draw the OUTPUT pattern");
  EXPECT_EQ(text_at(31, 71, 7), "for i/o pair 2 of 3.");
}

// The grid screen says which pair is being drawn, and that ESC ends entry.
TEST_F(TrainMenuTest, GridScreenNamesThePair) {
  for (const bool output : {false, true}) {
    keys = &fresh_start();
    small_network(6);
    cur_pair_num = 2;
    main_screen();
    keys->push('e');
    keys->push(key_code::enter);
    if (output) {
      draw("");
      keys->push(key_code::enter);
    }
    run_until_waiting(do_train);
    SCOPED_TRACE(output);
    const std::string caption = " I/O pair 3 of 6   [ESC] ends pair entry ";
    EXPECT_EQ(cells_text(20, 60, 1), caption);  // centred on column 40
    EXPECT_TRUE(attr_rect(20, 1, 60, 1, view_colours));
    EXPECT_EQ(text_at(0, 79, 2),
              output ? "                      Draw an OUTPUT pattern for training."
                     : "                       Draw an INPUT pattern for training.");
  }
}

// ESC at either prompt or on either grid ends entry: the pairs completed
// before are kept, the one begun is not stored, and a notice counts them.
TEST_F(TrainMenuTest, EscEndsPairEntryKeepingTheCompletePairs) {
  const struct {
    const char* where;
    int steps;  // prompts and grids passed on the third pair before the ESC
  } cases[] = {
      {"input prompt", 0},
      {"input grid", 1},
      {"output prompt", 2},
      {"output grid", 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    for (const bool to_the_end : {false, true}) {
      keys = &fresh_start();
      small_network(6);
      std::fill(std::begin(pair_entered), std::end(pair_entered), false);  // none entered yet
      std::memset(the_inputs[2], 'x', max_inputs);
      target[2][0] = 0.5;
      main_screen();
      const text_page before = video;
      keys->push('e');
      for (int p = 0; p < 2; ++p) {  // two whole pairs
        keys->push(key_code::enter);
        draw(" ");
        keys->push(key_code::enter);
        draw(" ");
      }
      for (int step = 0; step < c.steps; ++step) {
        if (step % 2 == 0)
          keys->push(key_code::enter);
        else
          draw(" ");
      }
      keys->push(key_code::esc);
      if (to_the_end) {
        // Enter closes the notice, ESC the menu: the page is as before.
        keys->push(key_code::enter);
        keys->push(key_code::esc);
        do_train();
        EXPECT_TRUE(video == before);
        EXPECT_EQ(keys->remaining(), 0u);
        continue;
      }
      run_until_waiting(do_train);
      expect_window({10, 12, 60, 15, notice_colours, notice_colours});
      EXPECT_EQ(text_at(11, 59, 13), " Pair entry ended: 2 of 6 pairs are stored.");
      EXPECT_EQ(text_at(11, 59, 14), " Hit [Enter] to continue.");
      EXPECT_EQ(cur_pair_num, 2);
      EXPECT_EQ(std::string(the_inputs[1], 4), "1000");
      EXPECT_EQ(std::string(the_inputs[2], 4), "xxxx");  // the pair begun is not stored
      EXPECT_DOUBLE_EQ(target[2][0], 0.5);
      EXPECT_TRUE(network_changed);
    }
  }
}

TEST_F(TrainMenuTest, DrawnPairsAreStoredWithTargetsOfPointNineAndPointOne) {
  small_network(3);
  cur_pair_num = 1;
  std::memset(the_inputs[0], 'x', max_inputs);
  std::memset(the_inputs[1], 'x', max_inputs);
  main_screen();
  const text_page before = video;
  keys->push('E');
  keys->push(key_code::enter);
  draw(" d ");  // input: cells 0 and 2 ON
  keys->push(key_code::enter);
  draw(" rr ");  // output: ON OFF ON
  keys->push(key_code::enter);
  draw("r");  // pair #3 input: all OFF
  keys->push(key_code::enter);
  draw("r ");  // output: OFF ON OFF
  run_until_waiting(do_train);
  // The maximum window follows the last pair.
  expect_window({10, 12, 55, 15, notice_colours, notice_colours});
  EXPECT_EQ(text_at(11, 54, 13), " Maximum number of i/o patterns entered.");
  EXPECT_EQ(text_at(11, 54, 14), " Hit [Enter] to continue.");

  EXPECT_EQ(cur_pair_num, 3);
  EXPECT_EQ(std::string(the_inputs[0], 4), "xxxx");   // pair #1 was not asked for
  EXPECT_EQ(std::string(the_inputs[1], 5), "1010x");  // no terminator in the row
  EXPECT_EQ(std::string(the_inputs[2], 4), "0000");
  EXPECT_DOUBLE_EQ(target[1][0], 0.9);
  EXPECT_DOUBLE_EQ(target[1][1], 0.1);
  EXPECT_DOUBLE_EQ(target[1][2], 0.9);
  EXPECT_DOUBLE_EQ(target[2][0], 0.1);
  EXPECT_DOUBLE_EQ(target[2][1], 0.9);
  EXPECT_DOUBLE_EQ(target[2][2], 0.1);

  // The whole run again, to the end of the menu: the page comes back.
  keys = &fresh_start();
  small_network(3);
  cur_pair_num = 1;
  main_screen();
  keys->push('e');
  for (int p = 0; p < 2; ++p) {
    keys->push(key_code::enter);
    draw("");
    keys->push(key_code::enter);
    draw("");
  }
  keys->push(key_code::enter);
  keys->push(key_code::esc);
  do_train();
  EXPECT_TRUE(video == before);
  EXPECT_EQ(keys->remaining(), 0u);
}

TEST_F(TrainMenuTest, AllPairsEnteredShowsTheMaximumAtOnce) {
  small_network(2);
  cur_pair_num = 2;
  main_screen();
  keys->push('e');
  run_until_waiting(do_train);
  EXPECT_EQ(text_at(11, 54, 13), " Maximum number of i/o patterns entered.");
}

TEST_F(TrainMenuTest, RefusedGridStoresNothingAndReturnsToTheMenu) {
  small_network(2);
  in_hsize = 80;  // wider than the editor can show
  std::memset(the_inputs[0], 'x', max_inputs);
  main_screen();
  keys->push('e');
  keys->push(key_code::enter);  // the INPUT prompt
  keys->push(key_code::enter);  // the editor's notice
  run_until_waiting(do_train);
  EXPECT_EQ(cur_pair_num, 0);
  EXPECT_EQ(the_inputs[0][0], 'x');
  EXPECT_TRUE(menu_entry_at(32, 2, "^Enter I/O Pair(s)", menu_colours, hot_letter_colours));
  EXPECT_NE(text_at(11, 54, 13), " Maximum number of i/o patterns entered.");

  // Output grids with more cells than a pair holds are refused the same way.
  keys = &fresh_start();
  small_network(2);
  out_hsize = 21;
  main_screen();
  keys->push('e');
  keys->push(key_code::enter);
  draw(" ");
  keys->push(key_code::enter);
  keys->push(key_code::enter);  // the notice
  run_until_waiting(do_train);
  EXPECT_EQ(cur_pair_num, 0);
  EXPECT_EQ(the_inputs[0][0], 0);
  EXPECT_DOUBLE_EQ(target[0][0], 0.0);
}

// Clear asks first and says what it does: entry restarts at pair 1, and the
// stored pairs stay (View shows them, training uses them) until new ones are
// drawn over them. N or Esc at the question changes nothing.
TEST_F(TrainMenuTest, ClearAsksAndKeepsTheStoredPairs) {
  small_network(2);
  cur_pair_num = 2;
  the_inputs[0][0] = '1';
  main_screen();
  keys->push('c');
  run_until_waiting(do_train);
  expect_window({31, 2, 76, 7, notice_colours, notice_colours});
  EXPECT_EQ(text_at(32, 75, 3), " Restart pair entry at pair 1?");
  EXPECT_EQ(text_at(32, 75, 4), " The stored pairs stay: View shows them and");
  EXPECT_EQ(text_at(32, 75, 5), " training uses them until new ones are drawn");
  EXPECT_EQ(text_at(32, 75, 6), " over them.  [y/n]");
  EXPECT_EQ(cur_pair_num, 2);

  for (const int answer : {static_cast<int>('n'), static_cast<int>(key_code::esc)}) {
    keys = &fresh_start();
    small_network(2);
    cur_pair_num = 2;
    main_screen();
    keys->push('C');
    keys->push(answer);
    run_until_waiting(do_train);
    EXPECT_EQ(cur_pair_num, 2);
    EXPECT_EQ(page_char(40, 3), page_char(40, 10)) << "the question closed";
  }

  keys = &fresh_start();
  small_network(2);
  cur_pair_num = 2;
  the_inputs[0][0] = '1';
  main_screen();
  keys->push('C');
  keys->push('y');
  run_until_waiting(do_train);
  EXPECT_EQ(cur_pair_num, 0);
  EXPECT_EQ(text_at(32, 68, 3), " Pair entry restarts at pair 1.");
  EXPECT_EQ(text_at(32, 68, 4), " Hit [ENTER].");
  EXPECT_EQ(the_inputs[0][0], '1');
  EXPECT_FALSE(network_changed) << "the counter is not in the network file";

  // Entry starts again at pair #1; ended there, the notice counts the pairs
  // that are still stored.
  keys = &fresh_start();
  small_network(2);
  cur_pair_num = 2;
  main_screen();
  keys->push('C');
  keys->push('Y');
  keys->push(key_code::enter);
  keys->push('E');
  run_until_waiting(do_train);
  EXPECT_EQ(text_at(31, 71, 7), "for i/o pair 1 of 2.");
  keys->push(key_code::esc);
  run_until_waiting([] { do_train_go(); });
  EXPECT_EQ(text_at(11, 59, 13), " Pair entry ended: 2 of 2 pairs are stored.");
}

// Training with pairs never entered: a notice names them and offers the
// entered pairs only (the count becomes theirs), all of them, or the menu.
TEST_F(TrainMenuTest, PairsNeverEnteredAreNamedBeforeTraining) {
  const auto set_up = [this] {
    keys = &fresh_start();
    small_network(4);
    std::fill(std::begin(pair_entered), std::end(pair_entered), false);
    pair_entered[0] = pair_entered[1] = true;
    cur_pair_num = 2;
    assign_weights(3);
    margin = 1.0;  // learned after the first epoch
    main_screen();
  };
  set_up();
  keys->push('T');
  run_until_waiting(do_train);
  EXPECT_EQ(text_at(12, 68, 8).substr(0, 9), " Warning ");
  EXPECT_EQ(text_at(12, 68, 9), "Pairs 3-4 of 4 were never entered (blank patterns, OFF");
  EXPECT_EQ(text_at(12, 68, 10), "targets).");
  EXPECT_EQ(text_at(11, 68, 12), " [E] train on the 2 entered pairs only");
  EXPECT_EQ(text_at(11, 68, 13), " [A] train on all 4 pairs");
  EXPECT_EQ(text_at(11, 68, 14), " [ESC] back to the menu");

  // E: the count becomes 2, as Create shows, and the run trains those.
  set_up();
  keys->push('T'), keys->push('e'), keys->push('N'), keys->push(key_code::enter);
  keys->hold_polls(1'000'000);
  do_train();  // the menu closes for the outcome
  EXPECT_EQ(target_num, 1);
  EXPECT_EQ(last_training.final_check.pairs, 2);
  EXPECT_TRUE(network_changed);

  // A: all four train, with no second word of them.
  set_up();
  keys->push('T'), keys->push('A'), keys->push('N'), keys->push(key_code::enter);
  keys->hold_polls(1'000'000);
  do_train();
  EXPECT_EQ(target_num, 3);
  EXPECT_EQ(last_training.final_check.pairs, 4);

  // ESC: back to the menu; nothing trained.
  set_up();
  keys->push('T'), keys->push(key_code::esc);
  run_until_waiting(do_train);
  EXPECT_EQ(target_num, 3);
  EXPECT_EQ(last_training.final_check.pairs, 0);
  EXPECT_FALSE(network_changed);
  EXPECT_NE(row_text(2).find("Enter I/O Pair(s)"), std::string::npos) << "the menu is open";
}

TEST_F(TrainMenuTest, BrowserShowsPairsAndWrapsBothWays) {
  const struct {
    const char* keys;
    int shown;  // 1-based pair number
    const char* input_rows[2];
    const char* outputs;
  } cases[] = {
      {"", 1, {"10", "00"}, "100"},    {"-", 3, {"00", "11"}, "101"},
      {"+", 2, {"01", "00"}, "010"},  // exactly 0.5 shows as 0
      {"+++", 1, {"10", "00"}, "100"}, {"--", 2, {"01", "00"}, "010"},
      {"+x", 2, {"01", "00"}, "010"},  // other keys redraw the same pair
  };
  for (const auto& c : cases) {
    keys = &fresh_start();
    small_network(3);
    std::memcpy(the_inputs[0], "1000", 4);
    std::memcpy(the_inputs[1], "0100", 4);
    std::memcpy(the_inputs[2], "0011", 4);
    const double targets[3][3] = {{0.9, 0.1, 0.1}, {0.1, 0.9, 0.5}, {0.9, 0.1, 0.9}};
    for (int p = 0; p < 3; ++p)
      for (int o = 0; o < 3; ++o) target[p][o] = targets[p][o];
    main_screen();
    keys->push_text(c.keys);
    run_until_waiting(train_view);
    char title[40];
    std::snprintf(title, sizeof title, "  I/O Pair #%d  ", c.shown);
    EXPECT_EQ(cells_text(20, 20 + static_cast<int>(std::strlen(title)) - 1, 2), title) << c.keys;
    // Input block centred on column 20, row 12; output block on column 60.
    EXPECT_EQ(cells_text(19, 20, 11), c.input_rows[0]) << c.keys;
    EXPECT_EQ(cells_text(19, 20, 12), c.input_rows[1]) << c.keys;
    EXPECT_EQ(cells_text(59, 61, 12), c.outputs) << c.keys;
    EXPECT_TRUE(attr_rect(19, 11, 20, 12, view_colours));
    EXPECT_TRUE(attr_rect(59, 12, 61, 12, view_colours));
  }
}

TEST_F(TrainMenuTest, BrowserWindowLabelsAndKeyHelp) {
  small_network(1);
  out_format = out_block_dot;
  std::memcpy(the_inputs[0], "1001", 4);
  target[0][0] = 0.9;
  main_screen();
  const text_page before = video;
  run_until_waiting(train_view);
  expect_window({2, 2, 77, 21, view_colours});
  EXPECT_EQ(cells_text(8, 55, 21), " [+] Next pair   [-] Previous pair   [ESC] Done ");
  EXPECT_TRUE(attr_rect(8, 21, 55, 21, {colour::yellow, colour::blue}));
  EXPECT_TRUE(attr_rect(20, 2, 34, 2, {colour::yellow, colour::blue}));
  // Labels three rows above each block, eight columns to its left.
  EXPECT_EQ(text_at(11, 40, 8), " Input Pattern");
  EXPECT_EQ(text_at(51, 70, 9), " Output Pattern");
  EXPECT_TRUE(attr_rect(11, 8, 25, 8, {colour::yellow, colour::blue}));
  // Block and dot in form 2.
  EXPECT_EQ(cells_text(19, 20, 11), "█∙");
  EXPECT_EQ(cells_text(19, 20, 12), "∙█");
  EXPECT_EQ(cells_text(59, 61, 12), "█∙∙");

  keys = &fresh_start();
  small_network(1);
  main_screen();
  keys->push('+');
  keys->push(key_code::esc);
  train_view();
  EXPECT_TRUE(video == before);
}

TEST_F(TrainMenuTest, BrowserReadsOnlyTheCellsOfTheLayers) {
  // 2 outputs on a 2x2 grid and 3 inputs on a 2x2 grid: the missing cells
  // stay as the window left them.
  network = {2, 1, 1};
  target_num = 0;
  in_hsize = in_vsize = 2;
  out_hsize = out_vsize = 2;
  std::memcpy(the_inputs[0], "1111", 4);
  target[0][0] = target[0][1] = 0.9;
  main_screen();
  run_until_waiting(train_view);
  EXPECT_EQ(cells_text(19, 20, 11), "11");
  EXPECT_EQ(cells_text(19, 20, 12), "1 ");
  EXPECT_EQ(cells_text(59, 60, 11), "11");
  EXPECT_EQ(cells_text(59, 60, 12), "  ");
}

// The outcome of a run from the menu goes to the Session window's console,
// once the menu has closed, so that it reads whole at once.
TEST_F(TrainMenuTest, TrainingOutcomeGoesToTheSessionWindow) {
  main_screen();
  network = {1, 1, 1};
  target_num = 0;
  assign_weights(3);  // hidden neurons that differ: no warning before training
  margin = 1.0;       // learned after the first epoch
  keys->push_scan(scan::alt_t);
  keys->push('T'), keys->push('N'), keys->push(key_code::enter);
  keys->hold_polls(1'000'000);  // the Enter is for the completion notice
  run_until_waiting(main_key_loop);
  char outcome[512];
  format_outcome(last_training, outcome, sizeof outcome);
  const std::string first_line = std::string(outcome).substr(0, std::string(outcome).find('\r'));
  ASSERT_EQ(first_line.rfind("Learned after 1 epoch (1 pass) with worst error ", 0), 0u);
  // The main loop waits with the menu closed and the whole line shown.
  std::string shown;  // as the page shows it: a time in µs has the CP437 µ
  for (unsigned char c : first_line) append_utf8(shown, cp437_to_unicode(c));
  EXPECT_EQ(text_at(1, 78, 2), shown);
  EXPECT_TRUE(attr_rect(1, 2, 78, 2, view_colours));
  EXPECT_EQ(row_text(3).find("View I/O Pair(s)"), std::string::npos);  // the menu has closed
  EXPECT_TRUE(text_at(1, 78, 3).starts_with("Trained network: the pair is within 1 (error "))
      << row_text(3);
  EXPECT_EQ(wherey(), 3);  // the next output goes below the two lines
  EXPECT_TRUE(network_changed);
}

// A training log that cannot be opened: a white-on-red window names it and
// waits for Esc, then training goes on as without a log.
TEST_F(TrainMenuTest, UnusableTrainingLogIsShownInAWindow) {
  const temp_folder temp;
  const std::string folder = temp.path();
  train_with_log(folder);
  ::testing::internal::CaptureStderr();
  run_until_waiting(main_key_loop);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "zelk: training log " + folder +
                ": cannot be opened (Is a directory); training goes on without it.\n");
  EXPECT_EQ(text_at(4, 69, 4), " Training log " + folder + ":");
  EXPECT_EQ(text_at(4, 69, 5), " cannot be opened (Is a directory); training goes on without it.");
  EXPECT_EQ(text_at(4, 69, 6), " Hit [ESC].");
  EXPECT_TRUE(attr_rect(4, 4, 30, 4, notice_colours));
  main_screen();
  keys->push_scan(scan::alt_t);
  keys->push('T');
  run_until_waiting(main_key_loop);  // reported once: straight to the question
  EXPECT_EQ(text_at(21, 62, 10), " Reset the network's weights first? [y/n]");
  set_train_log(nullptr);
}

// A name too long for one row: the window grows by the rows the lines take,
// so the title, the reason and the Esc hint all stay inside it.
TEST_F(TrainMenuTest, ALongTrainingLogNameWrapsInsideItsWindow) {
  const temp_folder temp;
  const std::string path = temp.path() + "/" + std::string(70, 'n') + "/log.csv";
  train_with_log(path);
  ::testing::internal::CaptureStderr();
  run_until_waiting(main_key_loop);
  ::testing::internal::GetCapturedStderr();
  int hint_row = 0;
  std::string shown;
  for (int row = 4; row < 23 && !hint_row; ++row) {
    const std::string line = text_at(4, 76, row);
    if (line == " Hit [ESC].")
      hint_row = row;
    else
      shown += line;
  }
  ASSERT_GT(hint_row, 4) << "no Esc hint inside the window";
  EXPECT_EQ(page_char(5, hint_row + 1), 0xCD) << "the frame follows the hint";
  EXPECT_EQ(text_at(4, 17, 4), " Training log");
  EXPECT_NE(shown.find(path.substr(path.size() - 30)), std::string::npos) << shown;
  EXPECT_NE(shown.find("training goes on without it."), std::string::npos) << shown;
  set_train_log(nullptr);
}

}  // namespace
}  // namespace zelk::test

// The Create menu: the facts panel, the count prompts with their refusals and
// the matrix dialogs with the product check.
#include <gtest/gtest.h>

#include <string>

#include "engine/backprop.h"
#include "platform/console.h"
#include "script/cmdlang.h"
#include "ui_fixture.h"

namespace zelk::test {
namespace {

// Drives do_create with queued keys and checks the text page and the stored settings afterwards.
// Most cases queue keys, call run_until_waiting and look at the page while a prompt, menu or error
// window is still open; the others end their keys with the ESC that closes the menu, call
// do_create directly and look at what was kept. A scenario that needs a clean start takes a new
// key queue from fresh_start and draws main_screen again before its keys are pushed. Neuron and
// pair counts are held less one, matrix sizes as typed, so the expected numbers differ between the
// two.
class CreateMenuTest : public UiTest {};

TEST_F(CreateMenuTest, FactsPanelLines) {
  // The order is input, output, hidden, and the panel adds one to each: 149 shows as 150. The
  // matrix sizes below are shown unchanged.
  network = {149, 19, 9};
  target_num = 99;
  in_hsize = 15;
  in_vsize = 10;
  out_hsize = 4;
  out_vsize = 5;
  net_facts();
  const char* lines[] = {
      "INPUT Neurons: 150",           "OUTPUT Neurons: 20",
      "Number of i/o pairs: 100",     "INPUT matrix size (Horiz): 15",
      "INPUT matrix size (Vert): 10", "OUTPUT matrix size (Horiz): 4",
      "OUTPUT matrix size (Vert): 5", "Neurons in inner layer: 10",
  };
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(text_at(45, 79, 5 + i), lines[i]);
    // The text fills columns 45 to 45 + size - 1, so `end` is the second blank after it. For
    // "INPUT Neurons: 150", 18 characters, the text ends at column 62 and the blanks are 63 and
    // 64.
    const int end = 45 + static_cast<int>(std::string(lines[i]).size()) + 1;  // two blanks after
    EXPECT_TRUE(attr_rect(45, 5 + i, end, 5 + i, notice_colours)) << lines[i];
  }
  // A shorter value leaves no digits of the longer one behind.
  network.input = 1;
  // The panel is redrawn over the old one without clearing. "INPUT Neurons: 2" ends at column 60,
  // and its two blanks fall on columns 61 and 62, where the 5 and 0 of 150 stood.
  net_facts();
  EXPECT_EQ(text_at(45, 79, 5), "INPUT Neurons: 2");
}

TEST_F(CreateMenuTest, PanelAndMenuWindows) {
  main_screen();
  run_until_waiting(do_create);
  expect_window({43, 3, 77, 13, notice_colours, notice_colours});
  EXPECT_EQ(cells_text(45, 62, 3), " Current Settings ");
  EXPECT_TRUE(attr_rect(45, 3, 62, 3, notice_colours));
  EXPECT_EQ(text_at(45, 76, 5), "INPUT Neurons: 1");

  expect_window({7, 1, 29, 8, view_colours});
  const char* entries[] = {"^Input Neurons", "^Pair Number", "o^Utput Matrix"};
  EXPECT_TRUE(menu_entry_at(9, 2, entries[0], menu_colours, hot_letter_colours));
  EXPECT_TRUE(menu_entry_at(9, 3, "^Output Neurons", menu_colours, hot_letter_colours));
  EXPECT_TRUE(menu_entry_at(9, 4, "^Hidden Layer", menu_colours, hot_letter_colours));
  EXPECT_TRUE(menu_entry_at(9, 5, entries[1], menu_colours, hot_letter_colours));
  EXPECT_TRUE(menu_entry_at(9, 6, "i^Nput Matrix", menu_colours, hot_letter_colours));
  EXPECT_TRUE(menu_entry_at(9, 7, entries[2], menu_colours, hot_letter_colours));
}

TEST_F(CreateMenuTest, MonochromeHotLetters) {
  main_screen();
  // 0xB000 is the segment of the monochrome text buffer. It is set after main_screen and before
  // do_create, so the menu is drawn under it; only the hot letters are expected in other colours.
  vid_seg = 0xB000;
  run_until_waiting(do_create);
  EXPECT_TRUE(menu_entry_at(9, 6, "i^Nput Matrix", menu_colours, {colour::yellow, colour::black}));
}

TEST_F(CreateMenuTest, CountPromptRefusesWhatIsNotInRange) {
  // ESC is no wrong number: it leaves the prompt (CreateDialogsTest).
  const char* answers[] = {"0\r", "151\r", "abc\r", "\r", "-3\r"};
  // One below the range, one above it, no number at all, an empty answer and a negative number;
  // all must give the same message.
  for (const char* answer : answers) {
    keys = &fresh_start();
    main_screen();
    keys->push('i');
    keys->push_text(answer);
    run_until_waiting(do_create);
    // The prompt window, and the red error window over it.
    EXPECT_TRUE(attr_rect(20, 2, 70, 2, {colour::black, colour::cyan})) << answer;
    // Read only as far as column 37: the error window starts at column 39 on this same row and
    // hides the rest of the question.
    EXPECT_EQ(text_at(21, 37, 3), " How many INPUT n") << answer;
    expect_window({39, 3, 61, 7, notice_colours, notice_colours});
    EXPECT_EQ(text_at(40, 60, 4), " Enter 1..150 please.") << answer;
    EXPECT_EQ(text_at(40, 60, 6), "Hit [ESC].") << answer;

    // After ESC the question comes again on a cleared window.
    keys = &fresh_start();
    main_screen();
    keys->push('i');
    keys->push_text(answer);
    keys->push(key_code::esc);
    run_until_waiting(do_create);
    EXPECT_EQ(text_at(21, 69, 3), " How many INPUT neurons? (150 max.):") << answer;
    EXPECT_EQ(text_at(21, 69, 4), "") << answer;
    EXPECT_NE(page_char(61, 7), 0xBC) << answer;  // the error window has gone
    // The refused answer has not reached the field, which still holds its starting 0.
    EXPECT_EQ(network.input, 0) << answer;
  }
}

// Keys are tried in both cases, and "  7" shows that leading blanks are echoed and accepted: 7 is
// stored as 6.
TEST_F(CreateMenuTest, CountPromptsStoreTheCountLessOne) {
  const struct {
    char key;
    const char* typed;
    int* field;
    int stored;
    int max;
    int right;  // right edge of the prompt window
    const char* prompt;
  } cases[] = {
      {'i', "150\r", &network.input, 149, 150, 70, " How many INPUT neurons? (150 max.): 150"},
      {'O', "20\r", &network.output, 19, 20, 70, " How many OUTPUT neurons? (20 max.): 20"},
      {'h', "10\r", &network.in_mid_layer, 9, 10, 75,
       " How many neurons in the hidden layer? (10 max.): 10"},
      {'P', "100\r", &target_num, 99, 100, 70, " How many input/output pairs? (100 max.): 100"},
      {'p', "  7\r", &target_num, 6, 100, 70, " How many input/output pairs? (100 max.):   7"},
  };
  for (const auto& c : cases) {
    keys = &fresh_start();
    main_screen();
    std::string typed = c.typed;
    typed.pop_back();  // stop before Enter to see the prompt and the echo
    keys->push(static_cast<unsigned char>(c.key));
    keys->push_text(typed.c_str());
    run_until_waiting(do_create);
    // The lower right corner of the prompt window. The hidden layer's longer question needs a
    // window reaching column 75 instead of 70.
    EXPECT_EQ(page_char(c.right, 5), 0xBC) << c.prompt;
    EXPECT_EQ(text_at(21, c.right - 1, 3), c.prompt);

    keys = &fresh_start();
    main_screen();
    keys->push(static_cast<unsigned char>(c.key));
    keys->push_text(c.typed);
    // A good count leads back to the menu, so one ESC is enough to make do_create return with no
    // key left over.
    keys->push(key_code::esc);
    do_create();
    EXPECT_EQ(*c.field, c.stored) << c.prompt;
    EXPECT_EQ(keys->remaining(), 0u);
  }
}

// The field is wider than the two digits of the greatest count, so 100 can be typed in full and is
// turned down by the range check, not by the editor.
TEST_F(CreateMenuTest, HiddenLayerTakesThreeCharactersAndMaxTenAsError) {
  main_screen();
  keys->push('h');
  keys->push_text("1000");  // the fourth character is not taken: 100
  keys->push(key_code::enter);
  run_until_waiting(do_create);
  EXPECT_EQ(text_at(40, 60, 4), " Enter 1..10 please.");
  EXPECT_EQ(text_at(40, 60, 6), "Hit [ESC].");
}

TEST_F(CreateMenuTest, PanelFollowsEveryChangeAndEscRestoresAll) {
  main_screen();
  cputs("under");
  // Compared with the page of the second session below, which can match because both begin with
  // the same main_screen and the same text.
  const text_page before = video;
  keys->push('o');
  keys->push_text("4\r");
  run_until_waiting(do_create);
  EXPECT_EQ(text_at(45, 76, 6), "OUTPUT Neurons: 4");

  keys = &fresh_start();
  main_screen();
  cputs("under");
  keys->push('o');
  keys->push_text("4\r");
  // No entry has this letter; the menu must ignore it and go on waiting for the ESC.
  keys->push('z');
  keys->push(key_code::esc);
  do_create();
  EXPECT_TRUE(video == before);
  // Five characters of "under" from column 1 leave the cursor at 6. Closing the menu restores
  // cursor and page, but the new count stays: 4 outputs, stored as 3.
  EXPECT_EQ(wherex(), 6);
  EXPECT_EQ(network.output, 3);
  // The grid sizes stay as they were.
  EXPECT_EQ(out_hsize, 0);
}

TEST_F(CreateMenuTest, MatrixDialogTexts) {
  network.input = 24;
  main_screen();
  keys->push('n');
  run_until_waiting(do_create);
  expect_window({10, 5, 65, 20, view_colours, view_colours});
  EXPECT_EQ(text_at(11, 64, 6), " INPUT Matrix Configuration");
  EXPECT_EQ(text_at(11, 64, 7), "");
  EXPECT_EQ(text_at(11, 64, 8), "   Since there are 25 INPUT neurons, the");
  EXPECT_EQ(text_at(11, 64, 9), "   HORIZONTAL * VERTICAL size of this matrix");
  EXPECT_EQ(text_at(11, 64, 10), "   should be equal to 25.");
  EXPECT_EQ(text_at(11, 64, 12), " How many units in the HORIZONTAL direction?");

  keys = &fresh_start();
  network.output = 3;
  main_screen();
  keys->push('U');
  // Enter after the first size moves on to the vertical question, where the dialog waits with the
  // explanation and first answer still visible.
  keys->push_text("2\r");
  run_until_waiting(do_create);
  EXPECT_EQ(text_at(11, 64, 6), " OUTPUT Matrix Configuration");
  EXPECT_EQ(text_at(11, 64, 8), "   Since there are 4 OUTPUT neurons, the");
  EXPECT_EQ(text_at(11, 64, 10), "   should be equal to 4.");
  EXPECT_EQ(text_at(11, 64, 12), " How many units in the HORIZONTAL direction? 2");
  EXPECT_EQ(text_at(11, 64, 14), " How many units in the VERTICAL direction?");
  EXPECT_EQ(out_hsize, 2);  // stored as soon as it is typed
}

TEST_F(CreateMenuTest, MatrixDialogRefusesAWrongProductAndAsksAgain) {
  network.input = 24;
  main_screen();
  keys->push('n');
  // 4 * 6 is 24, which equals the stored network.input but not the 25 neurons it stands for, so
  // the check must use the count.
  keys->push_text("4\r6\r");
  run_until_waiting(do_create);
  // Both sizes are already stored while the error window is up; the refusal alone does not put the
  // old ones back.
  EXPECT_EQ(in_hsize, 4);
  EXPECT_EQ(in_vsize, 6);
  expect_window({12, 10, 62, 14, notice_colours, notice_colours});
  EXPECT_EQ(text_at(13, 61, 11), " HORIZONTAL * VERTICAL size must equal 25.");
  EXPECT_EQ(text_at(13, 61, 13), "Hit [ESC].");

  // After ESC the questions come again two rows below the explanation.
  keys = &fresh_start();
  network.input = 24;
  main_screen();
  keys->push('n');
  keys->push_text("4\r6\r");
  keys->push(key_code::esc);
  // No Enter follows, so the dialog is caught at the horizontal question of the second round.
  keys->push_text("25");
  run_until_waiting(do_create);
  EXPECT_EQ(page_char(12, 10), 0x20);
  EXPECT_EQ(text_at(11, 64, 10), "   should be equal to 25.");
  EXPECT_EQ(text_at(11, 64, 11), "");
  EXPECT_EQ(text_at(11, 64, 12), " How many units in the HORIZONTAL direction? 25");
  // The 6 is the answer of the first round: row 14 is not cleared until its question is asked
  // again.
  EXPECT_EQ(text_at(11, 64, 14), " How many units in the VERTICAL direction? 6");

  keys = &fresh_start();
  network.input = 24;
  main_screen();
  keys->push('n');
  keys->push_text("4\r6\r");
  // This ESC closes the error window and brings the questions back; the one after the accepted 25
  // x 1 closes the menu.
  keys->push(key_code::esc);
  keys->push_text("25\r1\r");
  keys->push(key_code::esc);
  do_create();
  EXPECT_EQ(in_hsize, 25);
  EXPECT_EQ(in_vsize, 1);
  EXPECT_EQ(keys->remaining(), 0u);
}

// Both products equal 25, so the dialog ends without an error window and the single ESC closes the
// menu.
TEST_F(CreateMenuTest, MatrixDialogAcceptsEveryFittingProduct) {
  const struct {
    const char* typed;
    int h, v;
    // 1 x 25 fits the product but not the grid editor (CreateDialogsTest).
  } cases[] = {{"5\r5\r", 5, 5}, {"25\r1\r", 25, 1}};
  for (const auto& c : cases) {
    keys = &fresh_start();
    network.input = 24;
    main_screen();
    keys->push('N');
    keys->push_text(c.typed);
    keys->push(key_code::esc);
    do_create();
    EXPECT_EQ(in_hsize, c.h) << c.typed;
    EXPECT_EQ(in_vsize, c.v) << c.typed;
  }
}

}  // namespace
}  // namespace zelk::test

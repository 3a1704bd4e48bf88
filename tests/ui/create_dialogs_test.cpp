// Create's dialogs can be left: ESC keeps the old values; grids the editor
// could not draw are refused at once with the editor's notice.
#include <gtest/gtest.h>

#include <string>

#include "engine/backprop.h"
#include "platform/console.h"
#include "script/cmdlang.h"
#include "ui_fixture.h"

namespace zelk::test {
namespace {

class CreateDialogsTest : public UiTest {};

TEST_F(CreateDialogsTest, EscAtACountPromptKeepsTheOldValueAndClosesThePrompt) {
  const struct {
    char key;
    const char* typed;  // before the ESC
    int* field;
  } cases[] = {
      {'i', "", &network.input},
      {'o', "7", &network.output},
      {'h', "3", &network.in_mid_layer},
      {'p', "12", &target_num},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    keys = &fresh_start();
    main_screen();
    *c.field = 4;
    keys->push('?');  // not an entry: shows the menu as it waits
    run_until_waiting(do_create);
    const text_page menu_open = video;

    keys = &fresh_start();
    main_screen();
    *c.field = 4;
    keys->push(static_cast<unsigned char>(c.key));
    keys->push_text(c.typed);
    keys->push(key_code::esc);
    run_until_waiting(do_create);
    EXPECT_EQ(*c.field, 4);
    EXPECT_TRUE(video == menu_open) << page_dump();  // no prompt, no error window

    keys->push(key_code::esc);
    do_create();
    EXPECT_EQ(*c.field, 4);
    EXPECT_EQ(keys->remaining(), 0u);
  }
}

TEST_F(CreateDialogsTest, EscInTheMatrixDialogPutsBothOldSizesBack) {
  const char* typed[] = {"\x1b", "5\x1b", "5\r\x1b", "5\r5\r",
                         // Split, since \x1b2 would read as one escape.
                         ("4\r6\r\x1b"
                          "2\x1b")};
  const bool changed[] = {false, false, false, true, false};
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    keys = &fresh_start();
    network.input = 24;
    in_hsize = 25;
    in_vsize = 1;
    main_screen();
    const text_page before = video;
    keys->push('n');
    keys->push_text(typed[i]);
    keys->push(key_code::esc);  // closes the menu
    do_create();
    EXPECT_EQ(keys->remaining(), 0u);
    EXPECT_EQ(in_hsize, changed[i] ? 5 : 25);
    EXPECT_EQ(in_vsize, changed[i] ? 5 : 1);
    EXPECT_TRUE(video == before);
  }
}

TEST_F(CreateDialogsTest, GridsTheEditorCannotDrawAreRefusedWithItsNotice) {
  const struct {
    int inputs;
    const char* typed;
    const char* notice;
  } cases[] = {
      {150, "150\r1\r", " Matrix of 150 x 1 cells does not fit."},
      {25, "1\r25\r", " Matrix of 1 x 25 cells does not fit."},
      {25, "-5\r-5\r", " Matrix of -5 x -5 cells does not fit."},
      {77, "77\r1\r", " Matrix of 77 x 1 cells does not fit."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    keys = &fresh_start();
    network.input = c.inputs - 1;
    main_screen();
    keys->push('n');
    keys->push_text(c.typed);
    run_until_waiting(do_create);
    // The matrix-error window of the dialog, with the editor's text.
    expect_window({12, 10, 62, 14, notice_colours, notice_colours});
    EXPECT_EQ(text_at(13, 61, 11), c.notice);
    EXPECT_EQ(text_at(13, 61, 13), "Hit [ESC].");

    // After ESC the questions come again, and a grid that fits is taken.
    keys = &fresh_start();
    network.input = c.inputs - 1;
    main_screen();
    keys->push('n');
    keys->push_text(c.typed);
    keys->push(key_code::esc);
    run_until_waiting(do_create);
    EXPECT_EQ(page_char(12, 10), 0x20);
    EXPECT_EQ(text_at(11, 55, 12), " How many units in the HORIZONTAL direction?");
    EXPECT_EQ(text_at(11, 64, 11), "");
    EXPECT_EQ(test::console_window_now().top, 7);  // still in the dialog, not the error window
  }
  keys = &fresh_start();
  network.input = 149;
  main_screen();
  keys->push('n');
  keys->push_text(
      "150\r1\r\x1b"
      "75\r2\r\x1b");
  do_create();
  EXPECT_EQ(in_hsize, 75);
  EXPECT_EQ(in_vsize, 2);
  EXPECT_EQ(keys->remaining(), 0u);
}

}  // namespace
}  // namespace zelk::test

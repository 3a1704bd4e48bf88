// Keys a newcomer reaches for on the main screen and in the menus: the plain
// hot letters, F10, F1 and '?' for help, and the key hint on the frame.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/console.h"
#include "platform/page.h"
#include "screen/help.h"
#include "ui/help_pages.h"
#include "ui_fixture.h"

namespace zelk::test {
namespace {

class MainKeysTest : public UiTest {};

// The page and console state, to show that a help window leaves no trace.
struct screen_state {
  text_page page;
  console_window console;
  int x, y;
  bool operator==(const screen_state&) const = default;
};
screen_state screen_now() { return {video, console_window_now(), wherex(), wherey()}; }

TEST_F(MainKeysTest, HotLettersInEitherCaseAndF10OpenTheMenus) {
  const struct {
    unsigned char key;  // 0: the scan code below
    unsigned char scan_code;
    int x, y;
    const char* text;
  } cases[] = {
      {'f', 0, 1, 2, " Load"},
      {'F', 0, 1, 2, " Load"},
      {0, scan::f10, 1, 2, " Load"},
      {'c', 0, 9, 2, "Input Neurons"},
      {'C', 0, 9, 2, "Input Neurons"},
      {'n', 0, 16, 2, " Learning Rate"},
      {'N', 0, 16, 2, " Learning Rate"},
      {'t', 0, 32, 2, "Enter I/O Pair(s)"},
      {'T', 0, 32, 2, "Enter I/O Pair(s)"},
      {'r', 0, 41, 2, "Recognize a pattern"},
      {'R', 0, 41, 2, "Recognize a pattern"},
      {'x', 0, 31, 12, " Are you sure you want to exit? [y/n]:"},
      {'X', 0, 31, 12, " Are you sure you want to exit? [y/n]:"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key ? std::string(1, static_cast<char>(c.key)) : "F10");
    keys = &fresh_start();
    main_screen();
    if (c.key)
      keys->push(c.key);
    else
      keys->push_scan(c.scan_code);
    run_until_waiting(main_key_loop);
    EXPECT_EQ(text_at(c.x, c.x + 40, c.y).substr(0, std::strlen(c.text)), c.text);
  }
}

TEST_F(MainKeysTest, PlainLettersRunAWholeRound) {
  // Esc and then the letter, as typed where Alt does not reach the program:
  // the Esc does nothing, the letter opens the menu. 's' shows the diagram.
  main_screen();
  cputs("text");
  const screen_state before = screen_now();
  keys->push(key_code::esc);
  keys->push('n');
  keys->push(key_code::esc);  // closes the Network menu
  keys->push('s');
  keys->push('q');  // leaves the diagram
  keys->push('x');
  keys->push('n');
  keys->push('x');
  keys->push('y');
  main_key_loop();
  EXPECT_EQ(keys->remaining(), 0u);
  EXPECT_TRUE(screen_now() == before);
}

TEST_F(MainKeysTest, HintOnTheBottomFrameLeavesTheTitleAlone) {
  main_screen();
  EXPECT_EQ(cells_text(2, 10, 24), " F1 Help ");
  EXPECT_TRUE(
      attr_rect(0, 24, 79, 24, {colour::light_cyan, colour::black}));  // in the frame's colours
  EXPECT_EQ(page_char(0, 24), 0xC8);
  EXPECT_EQ(page_char(1, 24), 0xCD);
  EXPECT_EQ(page_char(11, 24), 0xCD);
  EXPECT_EQ(cells_text(36, 44, 1), " Session ");
}

TEST_F(MainKeysTest, F1AndQuestionMarkShowTheMainHelpUntilAnyKey) {
  for (bool question_mark : {false, true}) {
    SCOPED_TRACE(question_mark ? "?" : "F1");
    const auto press_help = [&] {
      keys = &fresh_start();
      main_screen();
      cputs("Session text");
      save_message();
      if (question_mark)
        keys->push('?');
      else
        keys->push_scan(scan::f1);
    };
    press_help();
    run_until_waiting(main_key_loop);
    // White on cyan, centred, with its title and the way out on the frame lines.
    expect_window({8, 3, 71, 21, prompt_colours, prompt_colours, " Help: the main screen ", 10});
    EXPECT_EQ(text_at(10, 70, 4), "A menu opens with its letter, or Alt and the letter;");
    EXPECT_EQ(text_at(10, 70, 7), "  F  File       load or save a network, run a script");
    EXPECT_EQ(cells_text(10, 24, 21), " Press any key ");

    // Any key closes it, an extended key whole: the screen is as before and
    // the key loop waits again without a menu.
    main_screen();
    cputs("Session text");
    save_message();
    const screen_state before = screen_now();
    press_help();
    keys->push_scan(scan::down);
    run_until_waiting(main_key_loop);
    EXPECT_TRUE(screen_now() == before) << page_dump();
  }
}

TEST_F(MainKeysTest, F1InEveryMenuExplainsItsEntriesAndAnyKeyGoesBack) {
  const struct {
    const char* name;
    void (*menu)();
    const char* title;
    const char* first_line;
  } cases[] = {
      {"File", do_file, " Help: File ", "  L  Load"},
      {"Create", do_create, " Help: Create ", "  I  Input Neurons"},
      {"Network", network_info, " Help: Network ", "  L  Learning Rate"},
      {"Train", do_train, " Help: Train ", "  E  Enter I/O Pair(s)"},
      {"Recognize", do_recog, " Help: Recognize ", "  R  Recognize a pattern"},
      {"Output format", output_format, " Help: Output format ", "  R  Round"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    keys = &fresh_start();
    main_screen();
    keys->push('?');  // no entry: leaves the menu waiting
    run_until_waiting(c.menu);
    const screen_state menu_open = screen_now();

    keys = &fresh_start();
    main_screen();
    keys->push_scan(scan::f1);
    run_until_waiting(c.menu);
    const int title_width = static_cast<int>(std::strlen(c.title));
    int title_row = -1;
    for (int y = 1; y < 12; ++y)
      if (cells_text(10, 10 + title_width - 1, y) == c.title) title_row = y;
    ASSERT_GE(title_row, 0) << page_dump();
    EXPECT_EQ(page_char(8, title_row), 0xC9);
    EXPECT_EQ(cells_text(10, 10 + static_cast<int>(std::strlen(c.first_line)) - 1, title_row + 1),
              c.first_line);

    // A hot letter closes the help and is not taken as the entry.
    keys = &fresh_start();
    main_screen();
    keys->push_scan(scan::f1);
    keys->push('l');
    run_until_waiting(c.menu);
    EXPECT_TRUE(screen_now() == menu_open) << page_dump();
  }
}

TEST_F(MainKeysTest, EveryHelpPageFitsItsWindow) {
  for (const help_page* page : {&main_help, &file_help, &create_help, &network_help, &train_help,
                                &recognize_help, &format_help}) {
    SCOPED_TRACE(page->title);
    int count = 0;
    for (; page->lines[count]; ++count)
      EXPECT_LE(std::strlen(page->lines[count]), static_cast<std::size_t>(help_line_width))
          << page->lines[count];
    EXPECT_LE(count, help_max_lines);
    EXPECT_LE(std::strlen(page->title), static_cast<std::size_t>(help_line_width));
  }
}

}  // namespace
}  // namespace zelk::test

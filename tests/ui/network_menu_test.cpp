// The Network settings menu: its windows, the help texts and the values read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backprop.h"
#include "platform/console.h"
#include "ui_fixture.h"

namespace zelk::test {
namespace {

class NetworkMenuTest : public UiTest {};

TEST_F(NetworkMenuTest, MenuAndSettingsWindows) {
  main_screen();
  run_until_waiting(network_info);
  expect_window({15, 1, 33, 5, view_colours});
  EXPECT_TRUE(menu_entry_at(16, 2, " ^Learning Rate ", menu_colours, hot_letter_colours));
  EXPECT_TRUE(menu_entry_at(16, 3, " ^Momentum", menu_colours, hot_letter_colours));
  EXPECT_TRUE(menu_entry_at(16, 4, " ^Error range", menu_colours, hot_letter_colours));

  expect_window({36, 3, 67, 7, notice_colours, notice_colours, " Current Settings ", 38});
  EXPECT_EQ(text_at(37, 66, 4), " Learning Rate: 0.30");
  EXPECT_EQ(text_at(37, 66, 5), " Weight change momentum: 0.00");
  EXPECT_EQ(text_at(37, 66, 6), " Allowable Error: 0.10");
}

TEST_F(NetworkMenuTest, HelpTextsLineByLine) {
  const struct {
    char key;
    int top;
    std::vector<std::string> rows;  // the interior rows from the top, trailing blanks trimmed
  } cases[] = {
      {'l',
       5,
       {" Learning Rate", "", "   This is normally set from .1 to .9,",
        "   with .1 being the slowest (but most consistent)",
        "   and .9 being the fastest (but most erratic)", "   way for the network to learn.", "",
        " Enter Desired Learning Rate:", ""}},
      {'M',
       6,
       {" Weight Change Momentum", "", "   When weights are being adjusted during",
        "   learning, a momentum term is added to the",
        "   final change, which is simply a certain", "   percentage of the previous change.",
        "   This 'smooths' out the changes and helps", "   in avoiding false error minimums.",
        "   (0 = 0% .. 1 = 100 %)", "   Practically speaking, 0 (zero) momentum works fine.", "",
        " Enter Desired Momentum:", ""}},
      {'e',
       7,
       {" Allowable Error", "", "   This tells the network how close it must",
        "   come to a desired given output pattern", "   during the training process before it can",
        "   be considered to 'know' the pattern.",
        "   (e.g. if this is set to .1, then for a given",
        "    output of .9, the network must come to .8 or", "    higher, since .9 - .1 = .8).", "",
        " Enter desired Allowable Error:", ""}},
  };
  for (const auto& c : cases) {
    keys = &fresh_start();
    main_screen();
    keys->push(static_cast<unsigned char>(c.key));
    run_until_waiting(network_info);
    SCOPED_TRACE(c.key);
    expect_window({10, c.top, 70, c.top + 15, prompt_colours, prompt_colours});
    for (std::size_t i = 0; i < c.rows.size(); ++i)
      EXPECT_EQ(text_at(11, 69, c.top + 1 + static_cast<int>(i)), c.rows[i])
          << c.key << " row " << i;
    // The value is typed after the prompt's blank.
    const int prompt_row = c.top + static_cast<int>(c.rows.size()) - 1;
    EXPECT_EQ(cursor_row(), prompt_row);
  }
}

TEST_F(NetworkMenuTest, ValuesAreReadAsDecimalNumbers) {
  const struct {
    char key;
    const char* typed;
    double* value;
    double expected;
    int row;
    const char* line;
  } cases[] = {
      {'L', ".5\r", &train_rate, 0.5, 4, " Learning Rate: 0.50"},
      {'e', "\r", &margin, 0.0, 6, " Allowable Error: 0.00"},
      {'m', "0.95x6\r", &momentum, 0.95, 5, " Weight change momentum: 0.95"},
      {'l', "abc\r", &train_rate, 0.0, 4, " Learning Rate: 0.00"},
      {'E', "-2\r", &margin, -2.0, 6, " Allowable Error: -2.00"},
      {'L', "12\x1b", &train_rate, 0.0, 4, " Learning Rate: 0.00"},  // ESC empties the line
      {'l', "99999\r", &train_rate, 99999.0, 4, " Learning Rate: 99999.00"},
      // Not numbers, as in a script: a NaN rate would spoil every weight.
      {'L', "nan\r", &train_rate, 0.0, 4, " Learning Rate: 0.00"},
      {'m', "inf\r", &momentum, 0.0, 5, " Weight change momentum: 0.00"},
      {'e', "0x1p3\r", &margin, 0.0, 6, " Allowable Error: 0.00"},
  };
  for (const auto& c : cases) {
    keys = &fresh_start();
    main_screen();
    keys->push(static_cast<unsigned char>(c.key));
    keys->push_text(c.typed);
    run_until_waiting(network_info);
    EXPECT_DOUBLE_EQ(*c.value, c.expected) << c.typed;
    EXPECT_EQ(text_at(37, 66, c.row), c.line) << c.typed;
    EXPECT_EQ(page_char(10, 5), 0x20) << "help window closed";
  }
}

TEST_F(NetworkMenuTest, OtherKeysChangeNothingAndEscRestoresTheScreen) {
  main_screen();
  const text_page before = video;
  keys->push('x');
  keys->push_scan(scan::up);
  keys->push(key_code::enter);
  keys->push(key_code::esc);
  network_info();
  EXPECT_TRUE(video == before);
  EXPECT_DOUBLE_EQ(train_rate, 0.3);
  EXPECT_DOUBLE_EQ(momentum, 0.0);
  EXPECT_DOUBLE_EQ(margin, 0.1);
}

}  // namespace
}  // namespace zelk::test

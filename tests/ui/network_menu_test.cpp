// The Network settings menu: its windows, the help texts and the values read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backprop.h"
#include "platform/console.h"
#include "ui_fixture.h"

namespace zelk::test {
namespace {

class NetworkMenuTest : public UiTest {
 protected:
  // A line of the settings window, up to its right frame, trailing blanks
  // removed: the window is as wide as its longest line needs.
  static std::string settings_line(int row) {
    std::string s = cells_text(37, 79, row);
    s.erase(s.find("\u2551"));
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
  }
};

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
      // An empty answer keeps the old value, as ESC does, at each question.
      {'e', "\r", &margin, 0.1, 6, " Allowable Error: 0.10"},
      {'l', "\r", &train_rate, 0.3, 4, " Learning Rate: 0.30"},
      {'L', "12\x1b", &train_rate, 0.3, 4, " Learning Rate: 0.30"},
      {'m', "\x1b", &momentum, 0.0, 5, " Weight change momentum: 0.00"},
      {'E', ".5\x1b", &margin, 0.1, 6, " Allowable Error: 0.10"},
      {'l', "99999\r", &train_rate, 99999.0, 4, " Learning Rate: 99999.00"},
      // The ends of the ranges are values that work.
      {'m', "1\r", &momentum, 1.0, 5, " Weight change momentum: 1.00"},
      {'e', "0\r", &margin, 0.0, 6, " Allowable Error: 0.00"},
      {'l', " 0 \r", &train_rate, 0.0, 4, " Learning Rate: 0.00"},
      // The field holds twelve characters: nothing of these is cut.
      {'e', "0.0001\r", &margin, 0.0001, 6, " Allowable Error: 0.0001"},
      {'L', "0.125\r", &train_rate, 0.125, 4, " Learning Rate: 0.125"},
      {'m', "0.333333333\r", &momentum, 0.333333333, 5, " Weight change momentum: 0.333333"},
  };
  for (const auto& c : cases) {
    keys = &fresh_start();
    main_screen();
    keys->push(static_cast<unsigned char>(c.key));
    keys->push_text(c.typed);
    run_until_waiting(network_info);
    EXPECT_DOUBLE_EQ(*c.value, c.expected) << c.typed;
    EXPECT_EQ(settings_line(c.row), c.line) << c.typed;
    EXPECT_EQ(page_char(10, 5), 0x20) << "help window closed";
    EXPECT_FALSE(network_changed) << "the settings are not in the network file";
  }
}

// Text and values that can never work are refused in a red window inside
// the help window, with the setting's range, and asked again; the old value
// stays until a good answer or ESC.
TEST_F(NetworkMenuTest, ValuesThatCannotWorkAreRefusedWithTheRange) {
  const struct {
    char key;
    const char* typed;
    int top;  // of the help window
    const char* message;
  } cases[] = {
      {'l', "abc", 5, " Not a number: the learning rate must be 0 or more."},
      {'L', "-0.1", 5, " The learning rate must be 0 or more."},
      {'L', "nan", 5, " Not a number: the learning rate must be 0 or more."},
      {'m', "0.95x6", 6, " Not a number: the momentum must be from 0 to 1."},
      {'m', "1.5", 6, " The momentum must be from 0 to 1."},
      {'M', "-0.5", 6, " The momentum must be from 0 to 1."},
      {'m', "inf", 6, " Not a number: the momentum must be from 0 to 1."},
      {'E', "-2", 7, " The allowable error must be 0 or more."},
      {'e', "-0.000012345", 7, " The allowable error must be 0 or more."},
      {'e', "0x1p3", 7, " Not a number: the allowable error must be 0 or more."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    keys = &fresh_start();
    main_screen();
    keys->push(static_cast<unsigned char>(c.key));
    keys->push_text(c.typed);
    keys->push(key_code::enter);
    run_until_waiting(network_info);
    expect_window({12, c.top + 6, 68, c.top + 10, notice_colours, notice_colours});
    EXPECT_EQ(text_at(13, 67, c.top + 7), c.message);
    EXPECT_EQ(text_at(13, 67, c.top + 9), "Hit [ESC].");
    // ESC closes the refusal; the question comes again, and ESC there keeps
    // the old value.
    keys = &fresh_start();
    main_screen();
    keys->push(static_cast<unsigned char>(c.key));
    keys->push_text(c.typed);
    keys->push(key_code::enter);
    keys->push(key_code::esc);
    keys->push(key_code::esc);
    run_until_waiting(network_info);
    EXPECT_DOUBLE_EQ(train_rate, 0.3);
    EXPECT_DOUBLE_EQ(momentum, 0.0);
    EXPECT_DOUBLE_EQ(margin, 0.1);
    EXPECT_EQ(page_char(10, 5), 0x20) << "help window closed";
  }
}

// An answer longer than the field is refused in a red window, and the question
// is asked again; the value stays until a good answer comes.
TEST_F(NetworkMenuTest, AnAnswerLongerThanTheFieldIsRefused) {
  main_screen();
  keys->push('M');
  keys->push_text("0.12345678901");  // thirteen characters
  keys->push(key_code::enter);
  run_until_waiting(network_info);
  expect_window({12, 12, 68, 16, notice_colours, notice_colours});
  EXPECT_EQ(text_at(13, 67, 13), " The value is too long: at most 12 characters.");
  EXPECT_EQ(text_at(13, 67, 15), "Hit [ESC].");
  EXPECT_DOUBLE_EQ(momentum, 0.0);

  keys = &fresh_start();
  main_screen();
  keys->push('M');
  keys->push_text("0.12345678901\r\x1b");
  keys->push_text("0.123456789\r");
  run_until_waiting(network_info);
  EXPECT_DOUBLE_EQ(momentum, 0.123456789);
  EXPECT_EQ(settings_line(5), " Weight change momentum: 0.123457");
  EXPECT_EQ(page_char(12, 12), 0x20) << "error and help windows closed";
}

// A value too long for the settings window widens it, so nothing is cut at
// its frame; a shorter one later narrows it again.
TEST_F(NetworkMenuTest, TheSettingsWindowGrowsForLongValues) {
  main_screen();
  keys->push('m');
  keys->push_text("0.123456789\r");
  run_until_waiting(network_info);
  EXPECT_EQ(settings_line(5), " Weight change momentum: 0.123457");
  expect_window({36, 3, 71, 7, notice_colours, notice_colours, " Current Settings ", 38});

  keys = &fresh_start();
  main_screen();
  momentum = 0.123456789;
  keys->push('m');
  keys->push_text("0.5\r");
  run_until_waiting(network_info);
  expect_window({36, 3, 67, 7, notice_colours, notice_colours, " Current Settings ", 38});
  // The Session window again beyond the narrow window's shadow.
  EXPECT_EQ(cells_text(70, 76, 5), std::string(7, ' '));
  EXPECT_TRUE(attr_rect(70, 4, 76, 7, view_colours));
}

TEST_F(NetworkMenuTest, HelpSaysEscAndAnEmptyLineKeepTheValue) {
  main_screen();
  keys->push_scan(scan::f1);
  run_until_waiting(network_info);
  const std::string page = page_dump();
  EXPECT_NE(page.find("number and Enter; an empty line or Esc keeps the old"), std::string::npos)
      << page;
  EXPECT_NE(page.find("value. Rate and error are 0 or more, momentum 0 to 1."), std::string::npos)
      << page;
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

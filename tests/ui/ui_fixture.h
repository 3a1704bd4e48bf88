// Shared fixture for the menu tests: a fresh process, scripted keys, and
// helpers that run a routine until its keys run dry so the screen it waits
// on can be read.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/command.h"
#include "platform/keys.h"
#include "platform/page.h"
#include "scripted_keys.h"
#include "test_support.h"
#include "ui/nnmaind.h"

namespace zelk::test {

class UiTest : public ::testing::Test {
 protected:
  void SetUp() override { keys = &fresh_start(); }
  void TearDown() override { set_command_runner(nullptr); }

  // Runs fn, which must stop waiting for a key once the queue is empty.
  template <typename F>
  void run_until_waiting(F fn) {
    EXPECT_THROW(fn(), keys_exhausted);
  }

  // Columns x1..x2 of row y with trailing blanks removed.
  static std::string text_at(int x1, int x2, int y) {
    std::string s = cells_text(x1, x2, y);
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
  }

  // The menu interface's main screen, as the key loop sees it.
  static void main_screen() {
    draw_screen();
    in_ui = 1;
  }

  scripted_keys* keys = nullptr;
};

// A pull-down menu's entries, light cyan on blue, and their hot letters.
constexpr colours menu_colours{menu_fore, menu_back};
constexpr colours hot_letter_colours{colour::yellow, menu_back};

// An entry of a hot-letter menu drawn at (x, y): its text without the '^',
// the normal cells in one pair of colours and the hot letter in the other.
inline ::testing::AssertionResult menu_entry_at(int x, int y, const char* entry, colours normal,
                                                colours hot) {
  int col = x;
  for (const char* p = entry; *p; ++p, ++col) {
    bool is_hot = false;
    if (*p == '^') {
      ++p;
      is_hot = true;
    }
    if (page_char(col, y) != static_cast<unsigned char>(*p))
      return ::testing::AssertionFailure()
             << "cell (" << col << "," << y << ") holds '" << page_char(col, y) << "', wanted '"
             << *p << "' of \"" << entry << "\"";
    const int want = (is_hot ? hot : normal).attribute();
    if (page_attr(col, y) != want)
      return ::testing::AssertionFailure()
             << "cell (" << col << "," << y << ") of \"" << entry << "\" has attribute "
             << int(page_attr(col, y)) << ", wanted " << want;
  }
  return ::testing::AssertionSuccess();
}

}  // namespace zelk::test

// The Session window's own lines (the training outcome, Save's and Load's
// confirmations): wrapped at spaces to its 78 columns, never inside a word or
// a number, and a line that fills a row is not followed by an empty one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/colours.h"
#include "platform/console.h"
#include "screen/screen_state.h"
#include "test_support.h"

namespace zelk {
namespace {

// The Session window's console: columns 1..78 of rows 2..23 on the page.
void session_window() {
  test::fresh_start();
  in_ui = 1;
  window(2, 3, 79, 24);
  textcolor(colour::white);
  textbackground(colour::blue);
  clrscr();
  save_message();
}

std::vector<std::string> session_rows(int count) {
  std::vector<std::string> rows;
  for (int y = 2; y < 2 + count; ++y) {
    std::string row = test::cells_text(1, 78, y);
    row.erase(row.find_last_not_of(' ') + 1);
    rows.push_back(row);
  }
  return rows;
}

TEST(SessionWindow, LinesWrapAtSpacesAndAFullRowIsNotFollowedByAnEmptyOne) {
  const std::string x70(70, 'x'), y75(75, 'y'), z78(78, 'z'), long_word(100, 'w');
  const std::string a40_b37 = std::string(40, 'a') + " " + std::string(37, 'b');
  struct example {
    const char* name;
    std::vector<std::string> lines;  // session_line calls
    std::vector<std::string> rows;   // the rows from the top, then one empty row
  };
  const example cases[] = {
      {"a word is not cut",
       {x70 + " worst error 0.0991 in 0.00 s."},
       {x70 + " worst", "error 0.0991 in 0.00 s."}},
      {"a number is not cut", {y75 + " 2.984e-15 in 1 s."}, {y75, "2.984e-15 in 1 s."}},
      {"a full row of one word, then the next line", {z78, "next"}, {z78, "next"}},
      {"a full row of words, then its second line",
       {a40_b37 + "\r\nTrained network: all 4 pairs within 0.1."},
       {a40_b37, "Trained network: all 4 pairs within 0.1."}},
      {"a word longer than the row is broken at its end",
       {"Saved " + long_word + ", 672 bytes."},
       {"Saved", long_word.substr(0, 78), long_word.substr(78) + ", 672 bytes."}},
      {"short lines stay as they are",
       {"Loaded a.nnw, 672 bytes.", "Saved b.nnw, 672 bytes."},
       {"Loaded a.nnw, 672 bytes.", "Saved b.nnw, 672 bytes."}},
  };
  for (const example& c : cases) {
    SCOPED_TRACE(c.name);
    session_window();
    for (const std::string& line : c.lines) session_line(line.c_str());
    std::vector<std::string> want = c.rows;
    want.push_back("");
    EXPECT_EQ(session_rows(static_cast<int>(want.size())), want);
    // The Session window's cursor, kept in its snapshot, is on the next row.
    EXPECT_EQ(mess_oldx, 1);
    EXPECT_EQ(mess_oldy, static_cast<int>(c.rows.size()) + 1);
  }
}

}  // namespace
}  // namespace zelk

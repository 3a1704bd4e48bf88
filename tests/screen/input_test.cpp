// The line editor, the teletype echo, key reading and the error pause.
#include "screen/input.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/page.h"
#include "platform/presenter.h"
#include "screen/screen.h"
#include "test_support.h"
#include "ui/nnmaind.h"

namespace zelk {
namespace {

using test::cells_text;

// A key as the scripted source takes it: a character, or a scan code alone.
struct key {
  int ch;
  int scan = 0;
};

void queue(scripted_keys& keys, const std::vector<key>& seq) {
  for (key k : seq) {
    // A zero character selects the extended form, so {0, scan::left} goes in as a bare scan code,
    // while for any other ch the scan member is ignored.
    if (k.ch == 0)
      keys.push_scan(static_cast<unsigned char>(k.scan));
    else
      keys.push(static_cast<unsigned char>(k.ch));
  }
}

TEST(LineEditor, Cases) {
  struct example {
    const char* name;
    int len;
    std::vector<key> keys;
    const char* result;
    const char* shown;  // columns 10..15 of row 4 afterwards
  };
  // In the cursor key case, the scan codes of left, up and F1 (4B, 48 and 3B hex) are the
  // characters K, H and ;, and the line is expected to hold them. Escape empties the result but
  // leaves the typed "ab" on the page.
  const example cases[] = {
      {"limit",
       5,
       {{'1'}, {'2'}, {'3'}, {'4'}, {'5'}, {'6'}, {key_code::enter}},
       "12345",
       "12345 "},
      {"backspace",
       5,
       {{'1'}, {'2'}, {key_code::backspace}, {'3'}, {key_code::enter}},
       "13",
       "13    "},
      {"backspace on empty line",
       5,
       {{key_code::backspace}, {key_code::backspace}, {'x'}, {key_code::enter}},
       "x",
       "x     "},
      {"escape", 5, {{'a'}, {'b'}, {key_code::esc}}, "", "ab    "},
      {"cursor key",
       5,
       {{0, scan::left}, {0, scan::up}, {0, scan::f1}, {key_code::enter}},
       "KH;",
       "KH;   "},
      {"ignored codes",
       5,
       {{0xE9}, {key_code::horizontal_tab}, {1}, {0, 0x85}, {'z'}, {key_code::enter}},
       "z",
       "z     "},
      {"zero length", 0, {{'a'}, {key_code::enter}}, "", "      "},
  };
  for (const example& c : cases) {
    scripted_keys& keys = test::fresh_start();
    set_cursor(10, 4);
    queue(keys, c.keys);
    char line[16];
    // The buffer holds no zero byte before the call, so a result can match only if input() writes
    // the terminator itself, even for length 0.
    std::memset(line, '#', sizeof line);
    // The length counts characters without the terminator: a limit of 5 gives "12345", which needs
    // six bytes of the caller's buffer.
    input(line, c.len);
    EXPECT_STREQ(line, c.result) << c.name;
    // Six columns are read for a limit of five, so an echo of the refused sixth key would show in
    // column 15.
    EXPECT_EQ(cells_text(10, 15, 4), c.shown) << c.name;
    EXPECT_EQ(keys.remaining(), 0u) << c.name;
  }
}

TEST(LineEditor, BackspaceLeavesTheCursorOnTheErasedCell) {
  scripted_keys& keys = test::fresh_start();
  set_cursor(10, 4);
  // The two digits move the cursor from column 10 to 12, and the backspace brings it to 11. The
  // Enter that follows must not move it.
  queue(keys, {{'1'}, {'2'}, {8}});
  keys.push(key_code::enter);
  char line[8];
  input(line, 5);
  EXPECT_EQ(cursor_column(), 11);
  EXPECT_EQ(cursor_row(), 4);
}

TEST(ReadKey, ScanCodesAndHighCodes) {
  scripted_keys& keys = test::fresh_start();
  keys.push('a');
  keys.push_scan(scan::alt_x);
  keys.push(0xE9);
  EXPECT_EQ(read_key(), 'a');
  EXPECT_EQ(read_key(), scan::alt_x);
  // Character codes from 128 up come back negative, as a signed char would: 0xE9 is 233, and 233 -
  // 256 = -23.
  EXPECT_EQ(read_key(), 0xE9 - 256);
}

// Records what the echo hands to the presenter.
struct recording_presenter : presenter {
  // The presenter is handed over to set_presenter(), so results are written through pointers to
  // locals of the test. Those locals must outlive the presenter.
  std::string* out;
  int* bells;
  recording_presenter(std::string* o, int* b) : out(o), bells(b) {}
  void console_output(unsigned char ch) override { out->push_back(static_cast<char>(ch)); }
  void bell() override { ++*bells; }
};

TEST(Teletype, KeepsAttributesIgnoresTheWindowAndScrollsThePage) {
  test::fresh_start();
  std::string echoed;
  int bells = 0;
  set_presenter(std::make_unique<recording_presenter>(&echoed, &bells));
  window(10, 10, 20, 12);  // the echo pays no attention to this
  for (int x = 0; x < 80; ++x) page_attr(x, 3) = 0x1E;
  set_cursor(78, 3);
  bioschar('x');
  bioschar('y');
  bioschar('z');
  // x and y fill columns 78 and 79 of row 3, and z wraps to column 0 of row 4. Row 3 was given
  // 0x1E beforehand, row 4 was not, hence the two attributes expected below.
  EXPECT_EQ(cells_text(78, 79, 3) + cells_text(0, 0, 4), "xyz");
  EXPECT_EQ(page_attr(78, 3), 0x1E);
  EXPECT_EQ(page_attr(0, 4), 7);
  EXPECT_EQ(cursor_column(), 1);
  EXPECT_EQ(cursor_row(), 4);
  bioschar(8);
  EXPECT_EQ(cursor_column(), 0);
  EXPECT_EQ(page_char(0, 4), 'z');  // backspace erases nothing
  bioschar(7);
  EXPECT_EQ(bells, 1);
  // Control codes reach console_output() as well, so the bell is both recorded here and counted by
  // bell().
  EXPECT_EQ(echoed, "xyz\b\a");

  // Past the last row the whole screen moves up one row.
  write_string(0, 0, "top row", 7, 0);
  write_string(0, 1, "second", 7, 0);
  set_cursor(5, 24);
  // Carriage return changes the column alone; the line feed after it is what scrolls, because the
  // cursor is already on row 24.
  bioschar(13);
  EXPECT_EQ(cursor_column(), 0);
  bioschar(10);
  EXPECT_EQ(cells_text(0, 5, 0), "second");
  EXPECT_EQ(cursor_row(), 24);
  EXPECT_EQ(cells_text(0, 79, 24), std::string(80, ' '));
  // Removes the recorder before echoed and bells go out of scope, since it still points at them.
  set_presenter(nullptr);
}

TEST(HitEsc, WaitsForEscAndRemovesThePrompt) {
  scripted_keys& keys = test::fresh_start();
  window(3, 5, 60, 15);
  textattr(0x4F);
  keys.push(key_code::enter);
  keys.push(' ');
  keys.push_scan(key_code::esc);  // an extended key whose scan code is Esc's code is not Esc
  keys.push(key_code::esc);
  refuse_with_pause("Something failed.");
  EXPECT_EQ(keys.remaining(), 0u);
  EXPECT_EQ(cells_text(2, 18, 4), "Something failed.");
  EXPECT_EQ(cells_text(2, 59, 5), std::string(58, ' '));  // the prompt row is blank again
  EXPECT_EQ(wherex(), 1);
  EXPECT_EQ(wherey(), 3);
}

TEST(HitEsc, RecordsTheMessageAreaOnlyInTheInterface) {
  for (int ui : {0, 1}) {
    scripted_keys& keys = test::fresh_start();
    in_ui = ui;
    mess_oldx = mess_oldy = 77;
    window(2, 3, 79, 24);
    keys.push(key_code::esc);
    refuse_with_pause("error text");
    if (ui) {
      EXPECT_EQ(mess_oldx, 1);
      EXPECT_EQ(mess_oldy, 3);
      EXPECT_EQ(message_buffer[0], 'e');
    } else {
      EXPECT_EQ(mess_oldx, 77);
      EXPECT_EQ(message_buffer[0], 0);
    }
  }
}

}  // namespace
}  // namespace zelk

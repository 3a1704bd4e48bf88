// Helpers for headless screen tests: reset the process, queue keys, read the
// page back as text and attributes.
#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "platform/colours.h"
#include "screen/screen.h"
#include "scripted_keys.h"

namespace zelk::test {

// The console window (1-based screen cells) and its text attribute.
struct console_window {
  int left, top, right, bottom, attribute;
  bool operator==(const console_window&) const = default;
};
console_window console_window_now();
std::ostream& operator<<(std::ostream& out, const console_window& w);

// Process start values, a headless presenter and an empty scripted key source.
scripted_keys& fresh_start();

// Row y of the page as UTF-8 text (CP437 glyphs), trailing blanks kept.
std::string row_text(int y);
// Columns x1..x2 of row y as UTF-8 text.
std::string cells_text(int x1, int x2, int y);
// The whole page, 25 lines joined by '\n', trailing blanks of each line trimmed.
std::string page_dump();
// The colours of a cell: a foreground on a background.
struct colours {
  int fore, back;
  int attribute() const { return text_attribute(fore, back); }
};
constexpr colours notice_colours{notice_fore, notice_back};  // white on red
constexpr colours prompt_colours{prompt_fore, prompt_back};  // white on cyan
constexpr colours view_colours{view_fore, view_back};        // white on blue
constexpr colours label_colours{label_fore, label_back};     // black on light grey
// True when every cell of the rectangle has the colours.
bool attr_rect(int x1, int y1, int x2, int y2, colours expected);

// A pop-up window as make_window leaves it: double-line corners at (x1, y1)
// and (x2, y2); every frame cell that still shows a frame line in the frame's
// colours (a title or a key hint may cover some); when given, every cell
// inside in the inside's colours; and when given, the title's text on the top
// row from column title_x in the title's colours.
struct window_look {
  int x1, y1, x2, y2;
  colours frame;
  std::optional<colours> inside = {};
  const char* title = nullptr;
  int title_x = 0;
  colours title_colours = label_colours;
};
// Checks the page against the look; a failure names the caller's line (the
// builtins are what std::source_location is made of; clang 14's library
// lacks the class).
void expect_window(const window_look& look, const char* file = __builtin_FILE(),
                   int line = __builtin_LINE());
// A fresh temporary folder for files a test writes, removed with everything
// in it when the object goes.
class temp_folder {
 public:
  temp_folder();
  ~temp_folder();
  temp_folder(const temp_folder&) = delete;
  temp_folder& operator=(const temp_folder&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};
// Writes a file (bytes as given).
void write_file(const std::string& path, const std::string& bytes);
std::string read_file(const std::string& path);

}  // namespace zelk::test

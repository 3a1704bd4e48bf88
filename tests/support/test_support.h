// Helpers for headless screen tests: reset the process, queue keys, read the
// page back as text and attributes.
#pragma once

#include <ostream>
#include <string>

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
// True when every cell of the rectangle has the attribute.
bool attr_rect(int x1, int y1, int x2, int y2, int attr);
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

// A script file opened as text: carriage returns dropped, Ctrl-Z ends the file,
// UTF-8 characters that CP437 has turned into their CP437 bytes. Lines are read
// whole: a line that does not fit is skipped and reported as too long, never
// cut into pieces that would each run as a line of their own.
#pragma once

#include <cstddef>
#include <string>

#include "platform/status.h"

namespace zelk {

class script_file {
 public:
  // Reads the whole file: a plain file of at most max_bytes. A byte-order
  // mark at its start is no part of the first line.
  status load(const char* fname);
  static constexpr std::size_t max_bytes = std::size_t{16} << 20;
  void close();
  bool is_open() const { return open_; }
  // Reads the next line into buf (NUL-terminated) with its '\n' where that
  // fits; false when nothing was left. A line of more than n - 1 characters
  // (its '\n' not counted) is passed over whole: buf is empty and
  // last_line_too_long() is true.
  bool gets(char* buf, int n);
  bool last_line_too_long() const { return too_long_; }
  bool eof() const { return eof_; }
  void rewind();
  // The number (from 1) of the file line the last read took.
  int line_number() const { return last_line_; }

 private:
  std::string text_;
  std::size_t pos_ = 0;
  bool open_ = false;
  bool eof_ = false;
  bool too_long_ = false;
  int next_line_ = 1;  // the line the next read begins on
  int last_line_ = 0;
};

}  // namespace zelk

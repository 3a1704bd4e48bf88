// A script file opened as text: carriage returns dropped, Ctrl-Z ends the file.
// Lines are split on the file's own bytes, and only then is each one turned
// into code page 437 (a UTF-8 character that CP437 has becomes its CP437
// byte), with the bytes each character came from kept beside it. Lines are
// read whole: a line that does not fit is skipped and reported as too long,
// never cut into pieces that would each run as a line of their own; a line in
// which a UTF-8 character would become a control code is refused the same way.
#pragma once

#include <cstddef>
#include <string>

#include "platform/status.h"
#include "script/text_bytes.h"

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
  // last_line_too_long() is true. So is a line holding a UTF-8 character
  // whose CP437 position is a control code (the glyphs of 0x01-0x1F and
  // 0x7F: "◙" would be a line end, "♪" a carriage return): buf is empty and
  // last_line_refusal() says why. Control bytes written as such (a BEL in a
  // code-page script) are read as they are.
  bool gets(char* buf, int n);
  bool last_line_too_long() const { return too_long_; }
  const std::string& last_line_refusal() const { return refusal_; }
  // The script's own bytes of each character of the last line read into buf
  // (its '\n' included where buf holds it).
  const text_bytes& last_line_bytes() const { return line_bytes_; }
  bool eof() const { return eof_; }
  void rewind();
  // The number (from 1) of the file line the last read took.
  int line_number() const { return last_line_; }

 private:
  std::string text_;  // the file's bytes, CRs dropped, up to a Ctrl-Z
  std::size_t pos_ = 0;
  bool open_ = false;
  bool eof_ = false;
  bool too_long_ = false;
  std::string refusal_;
  text_bytes line_bytes_;
  int next_line_ = 1;  // the line the next read begins on
  int last_line_ = 0;
};

}  // namespace zelk

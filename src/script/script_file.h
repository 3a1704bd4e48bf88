// A script file opened as text: carriage returns dropped, Ctrl-Z ends the file,
// UTF-8 characters that CP437 has turned into their CP437 bytes. Lines are read
// like fgets: at most n - 1 characters, stopping after a '\n'.
#pragma once

#include <string>

namespace zelk {

class script_file {
 public:
  bool load(const char* fname);  // false when the file cannot be read
  void close();
  bool is_open() const { return open_; }
  // Reads the next line into buf (NUL-terminated); false when nothing was left.
  bool gets(char* buf, int n);
  bool eof() const { return eof_; }
  void rewind();
  // The number (from 1) of the file line on which the last read began; a
  // line read in pieces gives each piece the number of its line.
  int line_number() const { return last_line_; }

 private:
  std::string text_;
  std::size_t pos_ = 0;
  bool open_ = false;
  bool eof_ = false;
  int next_line_ = 1;  // the line the next read begins on
  int last_line_ = 0;
};

}  // namespace zelk

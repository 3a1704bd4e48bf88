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

 private:
  std::string text_;
  std::size_t pos_ = 0;
  bool open_ = false;
  bool eof_ = false;
};

}  // namespace zelk

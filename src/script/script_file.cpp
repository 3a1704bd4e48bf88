#include "script/script_file.h"

#include "platform/cp437.h"
#include "platform/files.h"

namespace zelk {

bool script_file::load(const char* fname) {
  close();
  // A folder opens for reading but cannot be read: it is no script either.
  if (!read_whole_file(fname, text_).ok()) return false;
  // Text reading: CR dropped, Ctrl-Z ends the file.
  std::string cleaned;
  cleaned.reserve(text_.size());
  for (char c : text_) {
    if (c == 26) break;
    if (c != '\r') cleaned += c;
  }
  cleaned.resize(utf8_to_cp437_in_place(cleaned.data(), cleaned.size()));
  text_ = std::move(cleaned);
  pos_ = 0;
  eof_ = false;
  open_ = true;
  next_line_ = 1;
  last_line_ = 0;
  return true;
}

void script_file::close() {
  text_.clear();
  pos_ = 0;
  open_ = false;
  eof_ = false;
  next_line_ = 1;
  last_line_ = 0;
}

bool script_file::gets(char* buf, int n) {
  int count = 0;
  last_line_ = next_line_;
  while (count < n - 1) {
    if (pos_ >= text_.size()) {
      eof_ = true;
      break;
    }
    char c = text_[pos_++];
    buf[count++] = c;
    if (c == '\n') {
      ++next_line_;
      break;
    }
  }
  buf[count] = '\0';
  return count > 0;
}

void script_file::rewind() {
  pos_ = 0;
  eof_ = false;
  next_line_ = 1;
  last_line_ = 0;
}

}  // namespace zelk

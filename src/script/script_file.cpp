/*
 * Loads a script into memory as cleaned CP437 text and hands it out line by line. After load, gets
 * moves pos_ through text_ and keeps the line number, the end and the too-long mark that callers
 * ask for after each read.
 */
#include "script/script_file.h"

#include <algorithm>

#include "platform/cp437.h"
#include "platform/files.h"

namespace zelk {

status script_file::load(const char* fname) {
  close();
  // One byte more than allowed, so an oversized file shows as such.
  if (const status read = read_regular_file(fname, text_, max_bytes + 1); !read.ok()) return read;
  if (text_.size() > max_bytes) {
    text_.clear();
    return status::failure("Larger than " + std::to_string(max_bytes >> 20) + " MiB");
  }
  if (text_.compare(0, 3, "\xEF\xBB\xBF") == 0) text_.erase(0, 3);
  // Text reading: CR dropped, Ctrl-Z ends the file.
  std::string cleaned;
  cleaned.reserve(text_.size());
  for (char c : text_) {
    if (c == 26) break;
    if (c != '\r') cleaned += c;
  }
  // Done after the loop, so no byte the conversion yields is taken for CR or Ctrl-Z.
  cleaned.resize(utf8_to_cp437_in_place(cleaned.data(), cleaned.size()));
  text_ = std::move(cleaned);
  pos_ = 0;
  eof_ = false;
  too_long_ = false;
  open_ = true;
  next_line_ = 1;
  last_line_ = 0;
  return status();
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
  last_line_ = next_line_;
  too_long_ = false;
  buf[0] = '\0';
  if (pos_ >= text_.size()) {
    eof_ = true;
    return false;
  }
  const std::size_t end = text_.find('\n', pos_);
  const bool has_end = end != std::string::npos;
  const std::size_t length = (has_end ? end : text_.size()) - pos_;
  const std::size_t room = n > 0 ? static_cast<std::size_t>(n - 1) : 0;
  // With n = 5, "abcd\n" fits without its '\n' and "abc\n" with it; "abcde" is passed over, yet
  // pos_ still moves on below and the call returns true.
  if (length > room) {
    too_long_ = true;
  } else {
    // The '\n' goes with the line where it fits.
    const std::size_t kept = std::min(room, length + (has_end ? 1 : 0));
    text_.copy(buf, kept, pos_);
    buf[kept] = '\0';
  }
  if (has_end) {
    pos_ = end + 1;
    ++next_line_;
  } else {
    pos_ = text_.size();
    // Already true with a last line that has no '\n'; otherwise the next call sets it and returns
    // false.
    eof_ = true;
  }
  return true;
}

void script_file::rewind() {
  pos_ = 0;
  eof_ = false;
  too_long_ = false;
  next_line_ = 1;
  last_line_ = 0;
}

}  // namespace zelk

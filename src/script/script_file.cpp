#include "script/script_file.h"

#include <algorithm>
#include <cstdio>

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
  refusal_.clear();
  line_bytes_.clear();
  pos_ = 0;
  open_ = false;
  eof_ = false;
  next_line_ = 1;
  last_line_ = 0;
}

namespace {

// A UTF-8 character's code-page position, or -1 for a byte taken as it is;
// n is its byte count.
int code_page_position(const unsigned char* at, std::size_t left, char32_t& cp, std::size_t& n) {
  n = at[0] >= 0x80 ? decode_utf8(at, left, &cp) : 0;
  const int code = n > 1 ? unicode_to_cp437(cp) : -1;
  if (code < 0) n = 1;
  return code;
}

}  // namespace

bool script_file::gets(char* buf, int n) {
  last_line_ = next_line_;
  too_long_ = false;
  refusal_.clear();
  line_bytes_.clear();
  buf[0] = '\0';
  if (pos_ >= text_.size()) {
    eof_ = true;
    return false;
  }
  const std::size_t end = text_.find('\n', pos_);
  const bool has_end = end != std::string::npos;
  const std::string_view raw(text_.data() + pos_, (has_end ? end : text_.size()) - pos_);
  if (has_end) {
    pos_ = end + 1;
    ++next_line_;
  } else {
    pos_ = text_.size();
    eof_ = true;
  }
  // The line in code page 437, into buf as far as it fits, each character
  // with the bytes it came from.
  const std::size_t room = n > 0 ? static_cast<std::size_t>(n - 1) : 0;
  const auto* at = reinterpret_cast<const unsigned char*>(raw.data());
  std::size_t length = 0;
  for (std::size_t i = 0, taken = 0; i < raw.size(); i += taken) {
    char32_t cp = 0;
    const int code = code_page_position(at + i, raw.size() - i, cp, taken);
    if (code >= 0 && (code < 0x20 || code == 0x7F)) {
      char name[80];
      std::snprintf(name, sizeof name, "U+%04X, which would become control code %d",
                    static_cast<unsigned>(cp), code);
      refusal_ = std::string("the line holds the character ") + name;
      break;
    }
    // A line longer than the map holds keeps no map (its size then differs).
    if (length < room) {
      line_bytes_.add(raw.substr(i, taken));
      buf[length] = code >= 0 ? static_cast<char>(code) : raw[i];
    }
    ++length;
  }
  if (!refusal_.empty() || length > room) {
    too_long_ = refusal_.empty();
    line_bytes_.clear();
    buf[0] = '\0';
    return true;
  }
  // The '\n' goes with the line where it fits.
  if (has_end && length < room) {
    line_bytes_.add("\n");
    buf[length++] = '\n';
  }
  buf[length] = '\0';
  return true;
}

void script_file::rewind() {
  pos_ = 0;
  eof_ = false;
  too_long_ = false;
  refusal_.clear();
  line_bytes_.clear();
  next_line_ = 1;
  last_line_ = 0;
}

}  // namespace zelk

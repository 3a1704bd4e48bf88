// The script's own bytes behind a line as the program reads it. Lines are
// turned into code page 437 as they are read (the page shows that), but the
// names and commands they hold leave the program as the script wrote them:
// a UTF-8 script's "café.net" names the file café.net, not "caf\x82.net".
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zelk {

// Character i of a converted text of at most most_chars characters was read
// from bytes_of(i). Fixed arrays: every script line passes through one, and
// nothing is allocated for it.
class text_bytes {
 public:
  static constexpr std::size_t most_chars = 200;  // a script line with its line end
  static constexpr std::size_t most_bytes_per_char = 4;

  void clear() { count_ = used_ = 0; }
  // False, and nothing added, when the text is full or the bytes are not
  // those of one character (1 to 4 of them).
  bool add(std::string_view bytes);
  std::size_t size() const { return count_; }
  std::string_view bytes_of(std::size_t i) const { return {raw_ + start_[i], length_[i]}; }
  void erase(std::size_t i);
  // The bytes of the whole text, in order.
  std::string bytes() const;
  // Each character its own byte: a text that was never converted (at most
  // most_chars of it).
  static text_bytes as_is(std::string_view text);

 private:
  char raw_[most_chars * most_bytes_per_char] = {};
  std::uint16_t start_[most_chars] = {};
  std::uint8_t length_[most_chars] = {};
  std::size_t count_ = 0;
  std::size_t used_ = 0;  // of raw_; erasing leaves the bytes where they are
};

}  // namespace zelk

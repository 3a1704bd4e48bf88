// The script's own bytes behind a line as the program reads it. Lines are
// turned into code page 437 as they are read (the page shows that), but the
// names and commands they hold leave the program as the script wrote them:
// a UTF-8 script's "café.net" names the file café.net, not "caf\x82.net".
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zelk {

// Character i of a converted text was read from bytes_of(i).
class text_bytes {
 public:
  void clear() { of_char_.clear(); }
  void add(std::string_view bytes) { of_char_.emplace_back(bytes); }
  std::size_t size() const { return of_char_.size(); }
  const std::string& bytes_of(std::size_t i) const { return of_char_[i]; }
  void erase(std::size_t i) { of_char_.erase(of_char_.begin() + static_cast<std::ptrdiff_t>(i)); }
  // The bytes of the whole text, in order.
  std::string bytes() const;
  // Each character its own byte: a text that was never converted.
  static text_bytes as_is(std::string_view text);

 private:
  std::vector<std::string> of_char_;
};

}  // namespace zelk

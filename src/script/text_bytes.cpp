#include "script/text_bytes.h"

#include <algorithm>

namespace zelk {

bool text_bytes::add(std::string_view bytes) {
  if (bytes.empty() || bytes.size() > most_bytes_per_char || count_ == most_chars ||
      used_ + bytes.size() > sizeof raw_)
    return false;
  bytes.copy(raw_ + used_, bytes.size());
  start_[count_] = static_cast<std::uint16_t>(used_);
  length_[count_] = static_cast<std::uint8_t>(bytes.size());
  used_ += bytes.size();
  ++count_;
  return true;
}

void text_bytes::erase(std::size_t i) {
  if (i >= count_) return;
  std::copy(start_ + i + 1, start_ + count_, start_ + i);
  std::copy(length_ + i + 1, length_ + count_, length_ + i);
  --count_;
}

std::string text_bytes::bytes() const {
  std::string all;
  for (std::size_t i = 0; i < count_; ++i) all += bytes_of(i);
  return all;
}

text_bytes text_bytes::as_is(std::string_view text) {
  text_bytes t;
  for (std::size_t i = 0; i < text.size() && t.add(text.substr(i, 1)); ++i) {
  }
  return t;
}

}  // namespace zelk

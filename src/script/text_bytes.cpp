#include "script/text_bytes.h"

namespace zelk {

std::string text_bytes::bytes() const {
  std::string all;
  for (const std::string& b : of_char_) all += b;
  return all;
}

text_bytes text_bytes::as_is(std::string_view text) {
  text_bytes t;
  for (char c : text) t.add(std::string_view(&c, 1));
  return t;
}

}  // namespace zelk

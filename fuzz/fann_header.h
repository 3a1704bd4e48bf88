// The pair count a FANN data file's first line gives, read independently of
// the program's reader, for the fuzz targets to check it against.
#pragma once

#include <cstdlib>
#include <string>

namespace zelk::fuzz {

inline long long first_count(std::string text) {
  if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
  return std::strtoll(text.c_str(), nullptr, 10);  // skips the white space before it
}

}  // namespace zelk::fuzz

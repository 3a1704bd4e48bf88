#include "script/number_params.h"

#include <cstdlib>

namespace zelk {

long clamped_number(const char* text, long low, long high) {
  const long n = std::strtol(text, nullptr, 10);  // LONG_MIN or LONG_MAX when out of range
  if (n < low) return low;
  if (n > high) return high;
  return n;
}

}  // namespace zelk

#include "script/number_params.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace zelk {

long clamped_number(const char* text, long low, long high) {
  const long n = std::strtol(text, nullptr, 10);  // LONG_MIN or LONG_MAX when out of range
  if (n < low) return low;
  if (n > high) return high;
  return n;
}

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

// "0x1p3" reads as the 0 it starts with.
double decimal_number(const char* text) {
  const char* p = text;
  while (*p == ' ' || (*p >= '\t' && *p <= '\r')) ++p;
  const char* start = p;
  if (*p == '+' || *p == '-') ++p;
  bool digits = false;
  for (; is_digit(*p); ++p) digits = true;
  if (*p == '.')
    for (++p; is_digit(*p); ++p) digits = true;
  if (!digits) return 0.0;
  if (*p == 'e' || *p == 'E') {
    const char* e = p + 1;
    if (*e == '+' || *e == '-') ++e;
    if (is_digit(*e))
      for (p = e; is_digit(*p); ++p) {
      }
  }
  const std::string number(start, p);
  const double value = std::strtod(number.c_str(), nullptr);
  return std::isfinite(value) ? value : 0.0;
}

}  // namespace zelk

#include "script/duration_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace zelk {
namespace {

// v rounded to three significant digits, so the unit is chosen by what is
// shown: 0.09996 s is "0.100 s", not "100.0 ms".
double three_digits(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2e", v);
  return std::strtod(text, nullptr);
}

}  // namespace

std::string duration_text(double seconds) {
  char text[48];
  if (!(seconds > 0.0)) return "0.00 s";
  if (seconds >= 10.0) {
    std::snprintf(text, sizeof text, "%.2f s", seconds);
    return text;
  }
  static constexpr struct {
    double scale;
    const char* unit;
  } units[] = {{1.0, "s"}, {1e-3, "ms"}, {1e-6, "\xE6s"}};  // 0xE6: µ in code page 437
  for (const auto& u : units) {
    const double v = three_digits(seconds / u.scale);
    if (v < 0.1 && &u != &units[2]) continue;
    const int decimals = std::max(0, 2 - static_cast<int>(std::floor(std::log10(v))));
    std::snprintf(text, sizeof text, "%.*f %s", decimals, v, u.unit);
    break;
  }
  return text;
}

}  // namespace zelk

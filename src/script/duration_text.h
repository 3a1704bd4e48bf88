// How long a training run took, as its outcome line says it.
#pragma once

#include <string>

namespace zelk {

// Under 10 s: three significant digits in the unit that fits ("1.12 ms",
// "0.347 s", "34.7 µs" with µ as its code-page-437 character); from 10 s on,
// seconds with two decimals ("12.34 s"). A run of no measurable time (a clock
// that stands still) is "0.00 s".
std::string duration_text(double seconds);

}  // namespace zelk

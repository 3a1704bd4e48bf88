// Whole numbers read from a script's parameters. The conversion saturates at
// the ends of long, and the value is held inside the range its command can
// use before any arithmetic is done on it, so no parameter can overflow.
#pragma once

namespace zelk {

// The decimal number the text starts with (0 when it starts with none), held
// at low or high when it lies beyond them.
long clamped_number(const char* text, long low, long high);

}  // namespace zelk

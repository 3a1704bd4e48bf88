// Whole numbers read from a script's parameters. The conversion saturates at
// the ends of long, and the value is held inside the range its command can
// use before any arithmetic is done on it, so no parameter can overflow.
#pragma once

namespace zelk {

// The decimal number the text starts with (0 when it starts with none), held
// at low or high when it lies beyond them.
long clamped_number(const char* text, long low, long high);

// The decimal number the text starts with: leading white space, a sign,
// digits with a decimal point, an exponent. Anything else reads as 0, and so
// do "nan", "inf", hexadecimal forms and a number too large for a double, so
// the learning parameters are always finite.
double decimal_number(const char* text);

}  // namespace zelk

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

// Parameters that must be numbers in full: the whole text (blanks around it
// allowed) is the number, or the command is refused. A whole number is a
// sign and digits (held at the ends of long); a decimal number a sign,
// digits with at most one decimal point (".5", "5." and "-0.25" are numbers),
// and an exponent ("1e-3"). Hexadecimal forms, "nan", "inf", an empty text,
// "O.5" and "12abc" are not numbers; a decimal number too large for a double
// is refused as too large.
bool is_whole_number(const char* text, long& value);
bool is_decimal_number(const char* text, double& value);

// Parameter i of command cmd_no as such a number. When it is none, writes
// "COMMAND(parameters): not a number." (or "... not a whole number." or
// "... the number is too large."), makes the error pause and returns false:
// the caller leaves the old value as it was.
bool whole_param(int cmd_no, int i, long& value);
bool decimal_param(int cmd_no, int i, double& value);

// A literal pattern of another length than its layer is taken as it is
// (cut, or NUL past its end), with a warning:
// "the pattern has 2 cells, the network has 3 inputs".
void check_pattern_length(const char* pattern, int neurons, const char* layer);

}  // namespace zelk

#include "script/number_params.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/console.h"
#include "platform/failures.h"
#include "screen/input.h"
#include "script/cmdlang_state.h"

namespace zelk {

// Text that starts with no number counts as 0 before the limits apply, so "abc" with limits 1 and
// 10 gives 1.
long clamped_number(const char* text, long low, long high) {
  const long n = std::strtol(text, nullptr, 10);  // LONG_MIN or LONG_MAX when out of range
  if (n < low) return low;
  if (n > high) return high;
  return n;
}

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_blank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Where the decimal number that starts at p ends, or p when none starts there.
const char* decimal_end(const char* p) {
  const char* start = p;
  if (*p == '+' || *p == '-') ++p;
  // One digit on either side of the point is enough: "5." and ".5" are numbers, "." and "-" are
  // not.
  bool digits = false;
  for (; is_digit(*p); ++p) digits = true;
  if (*p == '.')
    for (++p; is_digit(*p); ++p) digits = true;
  if (!digits) return start;
  if (*p == 'e' || *p == 'E') {
    // The exponent belongs to the number only if a digit follows. In "2e+" the number ends after
    // the 2, so the strict readers refuse that text.
    const char* e = p + 1;
    if (*e == '+' || *e == '-') ++e;
    if (is_digit(*e))
      for (p = e; is_digit(*p); ++p) {
      }
  }
  return p;
}

// The text without the blanks around it.
std::string trimmed(const char* text) {
  const char* begin = text;
  while (is_blank(*begin)) ++begin;
  const char* end = begin + std::strlen(begin);
  while (end > begin && is_blank(end[-1])) --end;
  return std::string(begin, end);
}

enum class number_fault { none, not_a_number, not_whole, too_large };

number_fault read_decimal(const char* text, double& value) {
  const std::string t = trimmed(text);
  // Checking the extent first keeps out forms that strtod would accept, such as "inf", "nan" and
  // hexadecimal.
  if (t.empty() || decimal_end(t.c_str()) != t.c_str() + t.size())
    return number_fault::not_a_number;
  const double read = std::strtod(t.c_str(), nullptr);
  // A value beyond the range of double, such as 1e999, comes back from strtod as infinity.
  if (!std::isfinite(read)) return number_fault::too_large;
  value = read;
  return number_fault::none;
}

number_fault read_whole(const char* text, long& value) {
  const std::string t = trimmed(text);
  const std::size_t digits_from = !t.empty() && (t[0] == '+' || t[0] == '-') ? 1 : 0;
  bool digits = digits_from < t.size();
  for (std::size_t i = digits_from; digits && i < t.size(); ++i) digits = is_digit(t[i]);
  if (!digits) {
    double ignored;
    // Any decimal number that is not plain digits is reported as not whole, even "3.0" or "1e999",
    // whose size does not matter here.
    return read_decimal(t.c_str(), ignored) == number_fault::not_a_number
               ? number_fault::not_a_number
               : number_fault::not_whole;
  }
  value = std::strtol(t.c_str(), nullptr, 10);  // held at LONG_MIN or LONG_MAX
  return number_fault::none;
}

// "LEARNRATE(O.5): not a number." and the error pause.
bool refuse(int cmd_no, number_fault fault) {
  if (fault == number_fault::none) return true;
  std::string text = std::string("\r\n ") + commands[cmd_no] + "(";
  for (int p = 0; p <= actual_params && p < param_count; ++p) {
    if (p > 0) text += ',';
    text += params[p];
  }
  text += fault == number_fault::not_whole   ? "): not a whole number."
          : fault == number_fault::too_large ? "): the number is too large."
                                             : "): not a number.";
  refuse_with_pause(text);
  return false;
}

}  // namespace

// "0x1p3" reads as the 0 it starts with.
double decimal_number(const char* text) {
  const char* p = text;
  while (is_blank(*p)) ++p;
  const char* end = decimal_end(p);
  if (end == p) return 0.0;
  // Only the piece found by decimal_end() is converted, because strtod on the full text could read
  // further.
  const double value = std::strtod(std::string(p, end).c_str(), nullptr);
  return std::isfinite(value) ? value : 0.0;
}

bool is_whole_number(const char* text, long& value) {
  return read_whole(text, value) == number_fault::none;
}

bool is_decimal_number(const char* text, double& value) {
  return read_decimal(text, value) == number_fault::none;
}

// A parameter that was not given is an empty text in the table, so it is refused as not a number.
bool whole_param(int cmd_no, int i, long& value) {
  return refuse(cmd_no, read_whole(params[i], value));
}

bool decimal_param(int cmd_no, int i, double& value) {
  return refuse(cmd_no, read_decimal(params[i], value));
}

// A mismatch only leaves a warning; nothing is returned, so the caller carries on with the pattern
// as it is.
void check_pattern_length(const char* pattern, int neurons, const char* layer) {
  const std::size_t cells = std::strlen(pattern);
  if (cells == static_cast<std::size_t>(neurons)) return;
  note_warning("the pattern has " + std::to_string(cells) + (cells == 1 ? " cell" : " cells") +
               ", the network has " + std::to_string(neurons) + " " + layer);
}

}  // namespace zelk

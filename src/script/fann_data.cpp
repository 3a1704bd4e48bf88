#include "script/fann_data.h"

#include <cstdio>
#include <string>

#include "engine/backprop.h"

namespace zelk {
namespace {

// White space as C's scanf skips it between numbers.
bool is_space(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The text after a UTF-8 byte order mark, as pattern files are read.
std::string_view without_mark(std::string_view text) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  return text;
}

// The numbers of a file, one by one, each with its line and column (from 1).
class number_reader {
 public:
  explicit number_reader(std::string_view text) : text_(without_mark(text)) {}
  // The next run of characters that are not white space; false at the end.
  bool next(std::string_view& token) {
    while (at_ < text_.size() && is_space(text_[at_])) {
      if (text_[at_] == '\n') ++line_, line_start_ = at_ + 1;
      ++at_;
    }
    if (at_ == text_.size()) return false;
    const std::size_t start = at_;
    while (at_ < text_.size() && !is_space(text_[at_])) ++at_;
    token = text_.substr(start, at_ - start);
    column_ = static_cast<int>(start - line_start_) + 1;
    token_line_ = line_;
    return true;
  }
  int line() const { return token_line_; }  // of the token last given
  int column() const { return column_; }    // of its first character
  bool line_ends() const {                  // nothing but blanks before the line's end
    for (std::size_t i = at_; i < text_.size() && text_[i] != '\n'; ++i)
      if (!is_space(text_[i])) return false;
    return true;
  }

 private:
  std::string_view text_;
  std::size_t at_ = 0, line_start_ = 0;
  int line_ = 1, token_line_ = 1, column_ = 1;
};

// A count of the first line: digits only, as FANN writes it with %u; larger
// counts than any file can hold saturate.
constexpr long long count_cap = 1'000'000'000'000LL;
bool read_count(std::string_view token, long long& count) {
  if (token.empty() || (token.size() > 1 && token[0] == '0')) return false;
  count = 0;
  for (char c : token) {
    if (!is_digit(c)) return false;
    count = count < count_cap ? count * 10 + (c - '0') : count_cap;
  }
  if (count > count_cap) count = count_cap;
  return true;
}

// A count of the first line as the reason says it.
std::string count_text(long long count) {
  return count >= count_cap ? "over " + std::to_string(count_cap - 1) : std::to_string(count);
}

enum class value_kind { not_a_number, on, off, other };

// What a written number is, decided on its decimal digits, so that only a
// number exactly equal to 1, 0 or -1 counts ("0.99999999999999999999" is not
// 1, though it rounds to it in a double). The syntax is C's decimal form:
// an optional sign, digits with an optional point, an optional exponent.
value_kind classify(std::string_view token) {
  std::size_t i = 0;
  bool negative = false;
  if (i < token.size() && (token[i] == '+' || token[i] == '-')) negative = token[i++] == '-';
  std::string digits;      // the significand's digits, the point left out
  long long exponent = 0;  // of the last digit
  bool point = false;
  for (; i < token.size() && (is_digit(token[i]) || (token[i] == '.' && !point)); ++i) {
    if (token[i] == '.') {
      point = true;
      continue;
    }
    digits += token[i];
    if (point) --exponent;
  }
  if (digits.empty()) return value_kind::not_a_number;
  if (i < token.size() && (token[i] == 'e' || token[i] == 'E')) {
    ++i;
    bool down = false;
    if (i < token.size() && (token[i] == '+' || token[i] == '-')) down = token[i++] == '-';
    if (i == token.size()) return value_kind::not_a_number;
    long long e = 0;
    for (; i < token.size() && is_digit(token[i]); ++i)
      if (e < count_cap) e = e * 10 + (token[i] - '0');  // far past any digit count
    exponent += down ? -e : e;
  }
  if (i != token.size()) return value_kind::not_a_number;
  const std::size_t first = digits.find_first_not_of('0');
  if (first == std::string::npos) return value_kind::off;  // 0, -0, 0.000e+00
  const std::size_t last = digits.find_last_not_of('0');
  exponent += static_cast<long long>(digits.size() - 1 - last);
  if (last != first || digits[first] != '1' || exponent != 0) return value_kind::other;
  return negative ? value_kind::off : value_kind::on;
}

// A token as the reason shows it: printable ASCII quoted, cut when long.
std::string shown(std::string_view token) {
  for (char c : token) {
    const auto code = static_cast<unsigned char>(c);
    if (code < 0x21 || code >= 0x7F) {
      char text[48];
      std::snprintf(text, sizeof text, "a value with the byte 0x%02X", code);
      return text;
    }
  }
  // Appended piece by piece: GCC 12 at -O3 warns wrongly of an overlap in
  // "'" + std::string(...).
  std::string text = "'";
  text.append(token.substr(0, token.size() > 24 ? 21 : token.size()));
  if (token.size() > 24) text += "...";
  text += '\'';
  return text;
}

std::string plural(long long n, const char* one) {
  return std::to_string(n) + " " + one + (n == 1 ? "" : "s");
}

}  // namespace

bool is_fann_data(std::string_view text) {
  number_reader numbers(text);
  std::string_view token;
  long long count = 0;
  int line = 0;
  for (int n = 0; n < 3; ++n) {
    if (!numbers.next(token) || !read_count(token, count)) return false;
    if (n == 0) line = numbers.line();
    if (numbers.line() != line) return false;  // the three on one line
  }
  return numbers.line_ends();  // and nothing after them there
}

status read_fann_pairs(std::string_view text, int inputs, int outputs, long long most_pairs,
                       const fann_pair_action& each) {
  number_reader numbers(text);
  int line = 0;
  std::string_view token;
  long long counts[3] = {};
  for (long long& count : counts) {
    numbers.next(token);
    read_count(token, count);
  }
  line = numbers.line();
  const long long pairs = counts[0];
  if (pairs == 0) return status::failure("the first line gives no pairs", line);
  if (pairs > most_pairs)
    return status::failure("the first line gives " + count_text(pairs) +
                               " pairs and the network holds at most " +
                               std::to_string(most_pairs) + "; cut the file to " +
                               std::to_string(most_pairs) + " pairs and its first line to match",
                           line);
  if (counts[1] != inputs)
    return status::failure("the first line gives " + count_text(counts[1]) + " input" +
                               (counts[1] == 1 ? "" : "s") + ", the network has " +
                               plural(inputs, "input neuron"),
                           line);
  if (counts[2] != outputs)
    return status::failure("the first line gives " + count_text(counts[2]) + " output" +
                               (counts[2] == 1 ? "" : "s") + ", the network has " +
                               plural(outputs, "output neuron"),
                           line);

  char cells[max_inputs + max_outputs];
  const int values = inputs + outputs;
  for (long long pair = 0; pair < pairs; ++pair) {
    int first_line = 0;
    for (int v = 0; v < values; ++v) {
      if (!numbers.next(token)) {
        return status::failure("the file ends in pair " + std::to_string(pair + 1) + " of the " +
                               std::to_string(pairs) + " its first line gives, after " +
                               plural(v, "value") + " of its " + std::to_string(values));
      }
      line = numbers.line();
      if (v == 0) first_line = line;
      const value_kind kind = classify(token);
      const std::string where = " at column " + std::to_string(numbers.column());
      if (kind == value_kind::not_a_number)
        return status::failure(shown(token) + where + " is not a number", line);
      if (kind == value_kind::other)
        return status::failure(
            shown(token) + where + " is not 1, 0 or -1; for real values see " + real_values_pointer,
            line);
      cells[v] = kind == value_kind::on ? '1' : '0';
    }
    pattern_line read;
    read.patterns = 2;
    read.input = std::string_view(cells, static_cast<std::size_t>(inputs));
    read.output = std::string_view(cells + inputs, static_cast<std::size_t>(outputs));
    each(read, first_line);
  }
  if (numbers.next(token)) {
    line = numbers.line();
    return status::failure(shown(token) + " at column " + std::to_string(numbers.column()) +
                               " follows the last of the " + plural(pairs, "pair") +
                               " the first line gives",
                           line);
  }
  return {};
}

}  // namespace zelk

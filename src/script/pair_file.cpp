#include "script/pair_file.h"

#include <cstdio>
#include <string_view>

#include "platform/console.h"
#include "platform/files.h"
#include "screen/input.h"
#include "script/cmdlang.h"
#include "script/fann_data.h"

namespace zelk {
namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }
bool is_separator(char c) { return c == ',' || c == ';'; }
bool is_cell(char c) { return c == '0' || c == '1'; }

std::string column_text(std::size_t index) { return "column " + std::to_string(index + 1); }

// A character that belongs to no pattern and no separator, named for the reason.
std::string stray(char c, std::size_t index) {
  char text[64];
  const auto code = static_cast<unsigned char>(c);
  if (code >= 0x21 && code < 0x7F)
    std::snprintf(text, sizeof text, "'%c' at ", c);
  else
    std::snprintf(text, sizeof text, "byte 0x%02X at ", code);
  return text + column_text(index) + " is not 0, 1 or a separator";
}

std::string size_reason(const char* half, std::size_t cells, int neurons, const char* layer) {
  return "the " + std::string(half) + " pattern has " + std::to_string(cells) +
         " cells, the network has " + std::to_string(neurons) + " " + layer + " neurons";
}

// The lines after the current one that hold a pattern, right or wrong: what
// a user counts as the file's further pairs.
int pattern_lines_after(pattern_file_lines lines) {
  int count = 0;
  std::string_view line;
  while (lines.next(line)) {
    const std::size_t first = line.find_first_not_of(" \t");
    count += first != std::string_view::npos && line[first] != '#' && line[first] != ';';
  }
  return count;
}

}  // namespace

status too_many_pairs(long long pairs) {
  return status::failure("the file holds " + std::to_string(pairs) +
                         " pairs and the network holds at most " + std::to_string(max_pairs) +
                         "; cut the file to " + std::to_string(max_pairs) + " pairs");
}

pattern_file_lines::pattern_file_lines(std::string_view text) : rest_(text) {
  if (rest_.substr(0, 3) == "\xEF\xBB\xBF") rest_.remove_prefix(3);  // a UTF-8 byte order mark
}

bool pattern_file_lines::next(std::string_view& text) {
  if (rest_.empty()) return false;
  ++number_;
  const std::size_t end = rest_.find('\n');
  text = rest_.substr(0, end);
  rest_.remove_prefix(end == std::string_view::npos ? rest_.size() : end + 1);
  if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
  return true;
}

status read_pattern_line(std::string_view text, pattern_line& read) {
  read = {};
  std::size_t i = 0;
  while (i < text.size() && is_blank(text[i])) ++i;
  // A ';' opens a comment only here, as the first character after blanks; further on it is a
  // separator.
  if (i == text.size() || text[i] == '#' || text[i] == ';') return {};
  std::string_view patterns[2];
  int found = 0;
  for (;;) {
    // A pattern.
    const std::size_t start = i;
    while (i < text.size() && is_cell(text[i])) ++i;
    // i is inside the text here, since the loop is left below once the text is used up. In
    // "0110,,1" the second ',' stands where a pattern must begin and gives "an empty pattern at
    // column 6".
    if (i == start)
      return status::failure(i < text.size() && is_separator(text[i])
                                 ? "an empty pattern at " + column_text(i)
                                 : stray(text[i], i));
    if (found == 2)
      return status::failure("more than two patterns (a third one at " + column_text(start) + ")");
    patterns[found++] = text.substr(start, i - start);
    // The separator after it: blanks with at most one ',' or ';'.
    bool separator = false, marked = false;
    // Blanks on both sides of one mark form a single separator, so "01 , 10" holds two patterns; a
    // separator at the end of the line, as in "01 10;", is accepted too.
    while (i < text.size() && (is_blank(text[i]) || (is_separator(text[i]) && !marked))) {
      marked = marked || is_separator(text[i]);
      separator = true;
      ++i;
    }
    if (i == text.size()) break;
    if (!separator) return status::failure(stray(text[i], i));
  }
  // Set only when the whole line has passed; a failed read also leaves patterns at 0, so callers
  // must test the status before taking 0 for a blank line.
  read.patterns = found;
  read.input = patterns[0];
  read.output = patterns[1];
  return {};
}

status check_pattern_sizes(const pattern_line& read, int inputs, int outputs) {
  if (read.input.size() != static_cast<std::size_t>(inputs))
    return status::failure(size_reason("input", read.input.size(), inputs, "input"));
  if (read.patterns == 2 && read.output.size() != static_cast<std::size_t>(outputs))
    return status::failure(size_reason("output", read.output.size(), outputs, "output"));
  return {};
}

status read_pair_lines(const std::string& text, int inputs, int outputs, pair_lines& pairs) {
  pairs.count = 0;
  if (is_fann_data(text))
    return read_fann_pairs(text, inputs, outputs, max_pairs, [&](const pattern_line& read, int) {
      read.input.copy(pairs.inputs[pairs.count], read.input.size());
      read.output.copy(pairs.outputs[pairs.count], read.output.size());
      ++pairs.count;
    });
  pattern_file_lines lines(text);
  std::string_view file_line;
  while (lines.next(file_line)) {
    const int line_number = lines.number();
    pattern_line read;
    status checked = read_pattern_line(file_line, read);
    if (checked.ok() && read.patterns == 0) continue;
    if (pairs.count == max_pairs)
      return too_many_pairs(max_pairs + 1 + pattern_lines_after(lines)).on_line(line_number);
    if (checked.ok() && read.patterns == 1)
      checked = status::failure("one pattern only; a pair needs an input and an output pattern");
    if (checked.ok()) checked = check_pattern_sizes(read, inputs, outputs);
    if (!checked.ok()) return checked.on_line(line_number);
    read.input.copy(pairs.inputs[pairs.count], read.input.size());
    read.output.copy(pairs.outputs[pairs.count], read.output.size());
    ++pairs.count;
  }
  if (pairs.count == 0) return status::failure("the file holds no pairs");
  return {};
}

namespace {

// line 0: the file as a whole.
constexpr const char* pair_kind = "Pair file";
constexpr const char* pairs_unchanged = "The training set is unchanged.";

}  // namespace

void refuse_pattern_file(const char* kind, const char* name, int line_number,
                         const std::string& reason, const char* unchanged) {
  std::string text = std::string("\r\n ") + kind + " " + name;
  if (line_number > 0) text += ", line " + std::to_string(line_number);
  refuse_with_pause(text + ": " + reason + ".\r\n " + unchanged);
}

bool read_pattern_file(const char* kind, const char* name, const char* name_bytes,
                       std::size_t max_bytes, std::string& text, const char* unchanged) {
  const status read = read_whole_file(name_bytes, text, max_bytes + 1);
  if (!read.ok()) {
    refuse_pattern_file(kind, name, 0, "cannot be read (" + read.reason() + ")", unchanged);
    return false;
  }
  if (text.size() > max_bytes) {
    refuse_pattern_file(kind, name, 0, "larger than " + std::to_string(max_bytes >> 20) + " MiB",
                        unchanged);
    return false;
  }
  return true;
}

void do_pairfile() {
  const char* name = params[0];
  if (name[0] == '\0') {
    refuse_with_pause("\r\n PAIRFILE needs the name of a pair file.");
    return;
  }
  std::string text;
  const std::string name_bytes = param_bytes(0);
  if (!read_pattern_file(pair_kind, name, name_bytes.c_str(), pair_file_max_bytes, text,
                         pairs_unchanged))
    return;
  // Every line is checked before anything changes.
  static pair_lines pairs;
  const status checked = read_pair_lines(text, network.input + 1, network.output + 1, pairs);
  if (!checked.ok()) {
    refuse_pattern_file(pair_kind, name, checked.line(), checked.reason(), pairs_unchanged);
    return;
  }
  set_pair_count(pairs.count);
  for (int p = 0; p < pairs.count; ++p) {
    double targets[max_outputs];
    for (int o = 0; o <= network.output; ++o) targets[o] = target_value(pairs.outputs[p][o]);
    store_pair(p, pairs.inputs[p], targets);
  }
}

}  // namespace zelk

#include "script/sweep_result.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "platform/failures.h"
#include "platform/files.h"
#include "platform/status.h"

namespace zelk {
namespace {

// Doubles with every digit they need to read back as the same double.
std::string exact(double value) {
  if (std::isnan(value)) return "NaN";
  char text[40];
  std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}

std::string count_text(long value) { return value < 0 ? "" : std::to_string(value); }

bool read_long(std::string_view text, long& value) {
  if (text.empty()) {
    value = -1;
    return true;
  }
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

bool read_double(std::string_view text, double& value) {
  const std::string copy(text);
  char* end = nullptr;
  value = std::strtod(copy.c_str(), &end);
  return !copy.empty() && end == copy.c_str() + copy.size();
}

// Text fields of the record: a tab, a line end or a backslash as \t, \n, \r, \\.
std::string escaped(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '\\')
      out += "\\\\";
    else if (c == '\t')
      out += "\\t";
    else if (c == '\n')
      out += "\\n";
    else if (c == '\r')
      out += "\\r";
    else
      out += c;
  }
  return out;
}

std::string unescaped(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\' || i + 1 == text.size()) {
      out += text[i];
      continue;
    }
    const char c = text[++i];
    out += c == 't' ? '\t' : c == 'n' ? '\n' : c == 'r' ? '\r' : c;
  }
  return out;
}

std::vector<std::string_view> split(std::string_view row_text, char separator) {
  std::vector<std::string_view> fields;
  std::size_t at = 0;
  for (;;) {
    const std::size_t end = row_text.find(separator, at);
    fields.push_back(row_text.substr(at, end == std::string_view::npos ? end : end - at));
    if (end == std::string_view::npos) return fields;
    at = end + 1;
  }
}

// A CSV field: quoted when it holds a comma, a quote or a line end (which
// are turned into blanks first, so every row is one line).
std::string csv_field(std::string_view text) {
  std::string plain;
  for (char c : text) plain += (c == '\n' || c == '\r') ? ' ' : c;
  if (plain.find_first_of(",\"") == std::string::npos) return plain;
  std::string quoted = "\"";
  for (char c : plain) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

// One CSV line into its fields; false when a quote is not closed.
bool csv_fields(std::string_view row_text, std::vector<std::string>& fields) {
  fields.assign(1, "");
  bool quoted = false;
  for (std::size_t i = 0; i < row_text.size(); ++i) {
    const char c = row_text[i];
    if (quoted) {
      if (c == '"' && i + 1 < row_text.size() && row_text[i + 1] == '"') {
        fields.back() += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        fields.back() += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  return !quoted;
}

const char* const test_columns[] = {"file",          "patterns",    "within",
                                    "rounded_right", "class_right", "worst_error"};

}  // namespace

std::string format_sweep_result(const sweep_result& r) {
  std::string text = "seed\t" + std::to_string(r.seed) + "\n";
  if (r.status >= 0) text += "status\t" + std::to_string(r.status) + "\n";
  if (!r.first_failure.empty()) text += "first_failure\t" + escaped(r.first_failure) + "\n";
  text += "trainings\t" + std::to_string(r.trainings) + "\n";
  text += std::string("learned\t") + (r.learned ? "yes" : "no") + "\n";
  text += "epochs\t" + std::to_string(r.epochs) + "\n";
  if (r.pairs >= 0) {
    text += "within\t" + std::to_string(r.within) + "\n";
    text += "pairs\t" + std::to_string(r.pairs) + "\n";
    text += "worst_error\t" + exact(r.worst_error) + "\n";
  }
  // test FILE PATTERNS WITHIN ROUNDED_RIGHT CLASS_RIGHT WORST_ERROR, the
  // figures a file did not give left empty.
  for (const sweep_test_figures& t : r.tests)
    text += "test\t" + escaped(t.file) + "\t" + std::to_string(t.patterns) + "\t" +
            count_text(t.within) + "\t" + count_text(t.rounded_right) + "\t" +
            count_text(t.class_right) + "\t" + (t.within >= 0 ? exact(t.worst_error) : "") + "\n";
  return text;
}

bool parse_sweep_result(std::string_view text, sweep_result& r) {
  // A key given twice takes its last value: the sweep appends the status.
  r = sweep_result{};
  bool seen_seed = false;
  for (std::string_view row_text : split(text, '\n')) {
    if (row_text.empty()) continue;
    const std::vector<std::string_view> f = split(row_text, '\t');
    if (f.size() < 2) return false;
    const std::string_view key = f[0], value = f[1];
    long number = 0;
    bool ok = true;
    if (key == "seed") {
      ok = read_long(value, r.seed) && r.seed >= 0;
      seen_seed = ok;
    } else if (key == "status") {
      ok = read_long(value, number);
      r.status = static_cast<int>(number);
    } else if (key == "first_failure") {
      r.first_failure = unescaped(value);
    } else if (key == "trainings") {
      ok = read_long(value, number);
      r.trainings = static_cast<int>(number);
    } else if (key == "learned") {
      r.learned = value == "yes";
    } else if (key == "epochs") {
      ok = read_long(value, number);
      r.epochs = number;
    } else if (key == "within") {
      ok = read_long(value, r.within);
    } else if (key == "pairs") {
      ok = read_long(value, r.pairs);
    } else if (key == "worst_error") {
      ok = read_double(value, r.worst_error);
    } else if (key == "test") {
      if (f.size() < 7) return false;
      sweep_test_figures t;
      t.file = unescaped(f[1]);
      ok = read_long(f[2], t.patterns) && read_long(f[3], t.within) &&
           read_long(f[4], t.rounded_right) && read_long(f[5], t.class_right) &&
           (t.within < 0 || read_double(f[6], t.worst_error));
      r.tests.push_back(t);
    }
    if (!ok) return false;
  }
  return seen_seed;
}

std::string sweep_csv_header(std::size_t tests) {
  std::string row_text =
      "seed,status,learned,epochs,trainings,pairs_within,pairs,worst_error,first_failure";
  for (std::size_t i = 1; i <= tests; ++i)
    for (const char* column : test_columns) row_text += ",test" + std::to_string(i) + "_" + column;
  return row_text + "\n";
}

std::string sweep_csv_row(const sweep_result& r, std::size_t tests) {
  std::vector<std::string> fields{
      std::to_string(r.seed),      std::to_string(r.status),
      r.learned ? "yes" : "no",    std::to_string(r.epochs),
      std::to_string(r.trainings), count_text(r.within),
      count_text(r.pairs),         r.pairs >= 0 ? exact(r.worst_error) : "",
      csv_field(r.first_failure)};
  for (std::size_t i = 0; i < tests; ++i) {
    if (i >= r.tests.size()) {
      fields.insert(fields.end(), std::size(test_columns), "");
      continue;
    }
    const sweep_test_figures& t = r.tests[i];
    fields.insert(fields.end(),
                  {csv_field(t.file), std::to_string(t.patterns), count_text(t.within),
                   count_text(t.rounded_right), count_text(t.class_right),
                   t.within >= 0 ? exact(t.worst_error) : ""});
  }
  std::string row_text;
  for (const std::string& field : fields) {
    if (!row_text.empty() || &field != &fields.front()) row_text += ',';
    row_text += field;
  }
  row_text += '\n';
  return row_text;
}

std::string read_sweep_csv(std::string_view text, std::vector<sweep_result>& rows) {
  std::map<std::string, std::size_t> columns;  // of the last header
  std::size_t number = 0;
  for (std::string_view row_text : split(text, '\n')) {
    ++number;
    if (!row_text.empty() && row_text.back() == '\r') row_text.remove_suffix(1);
    if (row_text.empty()) continue;
    const std::string where = "line " + std::to_string(number) + ": ";
    std::vector<std::string> f;
    if (!csv_fields(row_text, f)) return where + "a quote is not closed";
    if (f[0] == "seed") {
      columns.clear();
      for (std::size_t i = 0; i < f.size(); ++i) columns[f[i]] = i;
      continue;
    }
    if (columns.empty()) return where + "a row before the header";
    auto field = [&](const std::string& name) -> std::string {
      const auto at = columns.find(name);
      return at != columns.end() && at->second < f.size() ? f[at->second] : std::string();
    };
    sweep_result r;
    long status = 0, trainings = 0, epochs = 0;
    bool ok = read_long(field("seed"), r.seed) && r.seed >= 0 &&
              read_long(field("status"), status) && read_long(field("epochs"), epochs) &&
              read_long(field("trainings"), trainings) &&
              read_long(field("pairs_within"), r.within) && read_long(field("pairs"), r.pairs) &&
              (r.pairs < 0 || read_double(field("worst_error"), r.worst_error));
    r.status = static_cast<int>(status);
    r.trainings = static_cast<int>(trainings < 0 ? 0 : trainings);
    r.epochs = epochs < 0 ? 0 : epochs;
    r.learned = field("learned") == "yes";
    r.first_failure = field("first_failure");
    for (std::size_t i = 1; ok; ++i) {
      const std::string prefix = "test" + std::to_string(i) + "_";
      if (!columns.count(prefix + "file")) break;
      sweep_test_figures t;
      t.file = field(prefix + "file");
      if (t.file.empty()) break;  // the run had fewer tests than the widest one
      ok = read_long(field(prefix + "patterns"), t.patterns) &&
           read_long(field(prefix + "within"), t.within) &&
           read_long(field(prefix + "rounded_right"), t.rounded_right) &&
           read_long(field(prefix + "class_right"), t.class_right) &&
           (t.within < 0 || read_double(field(prefix + "worst_error"), t.worst_error));
      r.tests.push_back(t);
    }
    if (!ok) return where + "a figure that is no number";
    rows.push_back(r);
  }
  return {};
}

// The run's own side.

namespace {

long run_seed = -1;
sweep_result record;
bool exit_hook_set = false;

void write_at_exit() { write_sweep_record(); }

}  // namespace

status write_sweep_record_file(const char* path, const sweep_result& result) {
  // Appended whole to an emptied file, not replaced through a synced
  // temporary file: a signal meanwhile cuts it back to nothing, and the runs
  // of a sweep do not queue for the disk's journal at every record.
  appending_file file;
  status written = file.open(path);
  std::uint64_t length = 0;
  if (written.ok()) written = file.length(length);
  // Cut only when there is something to cut: a file cut to nothing and
  // written again is flushed to the disk at once by some file systems.
  if (written.ok() && length > 0) written = file.cut_to(0);
  if (written.ok()) written = file.append(format_sweep_result(result));
  const status closed = file.close();
  return written.ok() ? closed : written;
}

void write_sweep_record() {
  if (run_seed < 0) return;
  // "zelk: FILE:LINE: message" without its "zelk: ".
  const std::vector<std::string>& reports = failure_reports();
  if (!reports.empty())
    record.first_failure = reports.front().substr(reports.front().find(' ') + 1);
  // A record that cannot be written leaves the run without figures, which
  // the sweep's summary shows; the run itself goes on.
  (void)write_sweep_record_file(sweep_result_name, record);
}

void start_sweep_run(long seed) {
  run_seed = seed;
  if (seed < 0) return;
  fixed_seed = seed;  // a weight reset before any RANDOMSEED takes it too
  record = sweep_result{};
  record.seed = seed;
  // Written as the run ends, whichever way it exits: the script's end, the
  // input ending while a key is awaited, a fatal error.
  if (!exit_hook_set) std::atexit(write_at_exit);
  exit_hook_set = true;
}

long sweep_seed() { return run_seed; }

void note_training_for_sweep(const training_outcome& o) {
  if (run_seed < 0) return;
  record.learned = (record.trainings == 0 || record.learned) && o.end == training_end::learned;
  ++record.trainings;
  record.epochs += o.epochs;
  record.within = o.final_check.within;
  record.pairs = o.final_check.pairs;
  record.worst_error = o.final_check.worst_error;
}

void note_test_for_sweep(const test_outcome& o) {
  if (run_seed < 0) return;
  sweep_test_figures t;
  t.file = o.name;
  t.patterns = o.patterns;
  if (o.with_outputs) {
    t.within = o.within;
    t.rounded_right = o.rounded_right;
    t.worst_error = o.worst_error;
  }
  // The class figure, for files whose targets are one-hot, goes in
  // t.class_right once TESTFILE measures it.
  record.tests.push_back(t);
}

}  // namespace zelk

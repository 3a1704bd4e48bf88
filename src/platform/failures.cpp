#include "platform/failures.h"

#include <cstdio>
#include <iostream>

#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/diagnostics.h"
#include "platform/presenter.h"

namespace zelk {
namespace {

bool script_running = false;
std::string script_name;
int script_line = 0;
failure_reports_to destination = failure_reports_to::nowhere;
std::vector<std::string> reports;
std::vector<std::string> warnings;
std::string hint;

bool is_blank(char c) { return c == ' ' || c == '\t'; }

// The lines of the text that hold more than blanks, trimmed.
std::vector<std::string> text_lines(const std::string& text, std::size_t at_most) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size() && lines.size() < at_most) {
    std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string::npos) end = text.size();
    std::size_t a = start, b = end;
    while (a < b && is_blank(text[a])) ++a;
    while (b > a && is_blank(text[b - 1])) --b;
    if (a < b) lines.push_back(text.substr(a, b - a));
    start = end + 1;
  }
  return lines;
}

// The message's first line, as UTF-8. A first line that ends in ':' names
// its subject on the next line ("Unrecognized command:" and the line), which
// is taken with it.
std::string first_line(const std::string& text) {
  const std::vector<std::string> lines = text_lines(text, 2);
  if (lines.empty()) return "command failed";
  std::string message = lines[0];
  if (message.back() == ':' && lines.size() > 1) message += " " + lines[1];
  return cp437_to_utf8(message);
}

void write_report(const std::string& report) {
  // The transcript on stdout first, so that a log holding both streams keeps
  // the order in which things happened.
  active_presenter().before_report();
  std::cout.flush();
  std::fflush(stdout);
  diagnostic(report.c_str());  // held while the full screen owns the terminal
}

std::string report_of(const std::string& text, const char* kind) {
  std::string report = "zelk: " + script_name + ":";
  if (script_line > 0) report += std::to_string(script_line) + ":";
  report += ' ';
  report += kind;
  report += first_line(text);
  return report;
}

}  // namespace

void set_failure_file(const char* file) {
  script_running = file != nullptr;
  script_name = file ? file : "";
  script_line = 0;
}

void set_failure_line(int line) { script_line = line; }

void set_failure_hint(const std::string& text) { hint = text; }

std::string failure_place() {
  if (!script_running) return "";
  return script_line > 0 ? script_name + ":" + std::to_string(script_line) : script_name;
}

void note_failure(const std::string& text) {
  std::string extra;
  if (!hint.empty()) {
    if (wherex() != 1) cputs("\r\n");
    cputs(" ");
    cputs(hint.c_str());
    extra = "; " + hint;
    hint.clear();
  }
  if (!script_running) return;
  reports.push_back(report_of(text, "") + extra);
  if (destination == failure_reports_to::standard_error) write_report(reports.back());
}

void note_warning(const std::string& text) {
  if (!script_running) return;
  warnings.push_back(report_of(text, "warning: "));
  if (destination == failure_reports_to::standard_error) write_report(warnings.back());
}

int failure_count() { return static_cast<int>(reports.size()); }

void set_failure_reports(failure_reports_to where) { destination = where; }

const std::vector<std::string>& failure_reports() { return reports; }
const std::vector<std::string>& warning_reports() { return warnings; }

void reset_failures() {
  script_running = false;
  script_name.clear();
  script_line = 0;
  reports.clear();
  warnings.clear();
  hint.clear();
}

}  // namespace zelk

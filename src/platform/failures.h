// Failed commands of a script run: counted for the exit status, and each
// reported on stderr as "zelk: FILE:LINE: message".
#pragma once

#include <string>
#include <vector>

namespace zelk {

// The script being run (nullptr: none; failures are then not noted) and the
// number of the line being carried out (0: the file as a whole).
void set_failure_file(const char* file);
void set_failure_line(int line);

// Notes a failure of the command being carried out. The message is the first
// line of the text that holds more than blanks, without its blanks at either
// end; a first line that ends in ':' comes with the next such line, which it
// introduces (the line refused, the file not opened).
void note_failure(const std::string& text);
// A warning about the command being carried out: reported the same way, as
// "zelk: FILE:LINE: warning: message", but not a failure (the exit status
// stays as it is).
void note_warning(const std::string& text);

// A hint for a failure of the command being carried out, such as "did you
// mean OUTPUTNEURON?" for a keyword the prefix rule took for a shorter one:
// the next failure noted writes it to the console after its message and adds
// it to its report. "" clears it; the runner clears it after each command.
void set_failure_hint(const std::string& hint);

// Where the script runner is, as "FILE:LINE" ("FILE" before its first
// line), or "" when no script runs: for messages that end the run.
std::string failure_place();

// Failures noted since the process started.
int failure_count();

// Where the reports go: to stderr as diagnostics (which the full screen holds
// until it gives the terminal back), or nowhere, only kept (tests).
enum class failure_reports_to { standard_error, nowhere };
void set_failure_reports(failure_reports_to where);
// Every report line so far, "zelk: FILE:LINE: message" without a line end.
const std::vector<std::string>& failure_reports();
const std::vector<std::string>& warning_reports();

void reset_failures();

}  // namespace zelk

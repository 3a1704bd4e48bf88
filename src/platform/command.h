// The operating system's command processor: SYSTEM hands its text to /bin/sh,
// the File menu's shell starts $SHELL. Both wait; the presenter leaves the full
// screen around them. Tests replace the runner with a recorder.
#pragma once

#include <functional>
#include <string>

namespace zelk {

// Runs a command with /bin/sh -c and waits; returns its exit status or -1.
// The text is the command's bytes, as the script wrote them.
// The command is logged first, "SYSTEM: <command>", on a transcript and, in a
// batch run, on stderr: a script cannot run a program unseen.
int run_system_command(const std::string& text);
// Starts an interactive shell ($SHELL, else /bin/sh) and waits for it to end.
int run_interactive_shell();
// The same, with the presenter left first, the normal screen cleared in the
// colours of a page attribute and the banner written to standard output
// there before the shell starts.
int run_interactive_shell_with_banner(const char* banner, unsigned char attribute);

// --no-system: SYSTEM and the File menu's shell are refused for the run
// (their callers say so; these functions do not check).
void set_commands_refused(bool refused);
bool commands_refused();

// Replaces what the two functions above do (nullptr restores the real ones).
// An empty text stands for the interactive shell.
void set_command_runner(std::function<int(const std::string&)> runner);

}  // namespace zelk

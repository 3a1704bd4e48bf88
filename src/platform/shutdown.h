// Ending the program with the terminal as the user had it, from every way
// out: normal end, input that ran dry, Ctrl-C and other signals, fatal errors.
#pragma once

namespace zelk {

// Finishes the active presenter (leaves the full screen, flushes the
// transcript), puts the terminal modes back and writes the failure reports
// held while the full screen ran. Safe to call more than once;
// afterwards plain writes to stdout work as in any program.
void platform_shutdown();

// Every signal whose default action ends the program (SIGINT, SIGTERM, SIGHUP,
// SIGPIPE, SIGUSR1, SIGALRM, SIGSEGV, the real-time ones ...) first removes
// the temporary file of a save, restores the terminal, and then ends the
// program by the signal itself (the shell's status 128 + signal); SIGXFSZ is ignored, so a
// file-size limit is a write error with its reason; an uncaught exception or std::terminate
// restores it before aborting; exit() runs platform_shutdown().
void install_exit_handlers();

// The command the program waits for (SYSTEM, the shell), 0 when none. A
// SIGTERM or SIGHUP that ends the program is passed on to it; the program
// waits for it a short while, kills it if it is still there, and only then
// ends. The child stays in the program's process group, so a terminal's
// foreground group holds it and its keys reach it. Async-signal-safe.
void set_waited_child(int pid);
// How long a child has to end after the signal is passed on.
constexpr int child_grace_ms = 2000;

// In a child between fork and exec: the signal dispositions the program found
// at start, so a command is not affected by ours. Async-signal-safe.
void reset_signals_for_child();

// A write to standard output failed with this errno: says so on stderr,
// "zelk: write error: REASON", the first time only. The run goes on (files
// it writes still matter) and ends with output_error_status.
void report_output_error(int error);

// The status a run ends with: `status`, or output_error_status when a write
// to standard output failed (stdout is flushed first, so a failure still
// waiting in its buffer is found too).
constexpr int output_error_status = 74;
int exit_status(int status);

// The key stream ended while a key was awaited: restores the terminal, says
// so on stderr and exits with status 3.
[[noreturn]] void input_ended();

// Terminal modes of stdin. save_terminal_modes() keeps the modes found at
// start (once; later calls do nothing). restore_terminal_modes() puts them
// back and is async-signal-safe.
void save_terminal_modes(int fd);
void restore_terminal_modes();

// Raw key mode for the terminal key source without the full screen: no echo,
// no line editing, Ctrl-C still a signal. reapply after a command has run.
void enter_raw_key_mode();
void reapply_raw_key_mode();

// Bytes the signal handler writes to stdout so that a full-screen terminal is
// usable again (leave the alternate screen, cursor shown, attributes off).
// Copied into a fixed buffer; set once the full screen starts.
void set_signal_restore_text(const char* text);

}  // namespace zelk

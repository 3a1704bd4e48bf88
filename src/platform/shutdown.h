// Ending the program with the terminal as the user had it, from every way
// out: normal end, input that ran dry, Ctrl-C and other signals, fatal errors.
#pragma once

namespace zelk {

// Finishes the active presenter (leaves the full screen, flushes the
// transcript), puts the terminal modes back and writes the failure reports
// held while the full screen ran. Safe to call more than once;
// afterwards plain writes to stdout work as in any program.
void platform_shutdown();

// SIGINT, SIGTERM and SIGHUP end the program with status 128 + signal after
// restoring the terminal; an uncaught exception or std::terminate restores it
// before aborting; exit() runs platform_shutdown().
void install_exit_handlers();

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

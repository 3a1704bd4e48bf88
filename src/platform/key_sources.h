// The real key sources (tests script theirs: tests/support/scripted_keys.h).
#pragma once

#include <memory>

#include "platform/keys.h"

namespace zelk {

// Keys from a pipe or file: each byte a key, "\n" Enter, ANSI cursor and
// function key sequences decoded, any other ESC the Esc key. Nothing ever
// counts as waiting for kbhit(). End of input while a key is awaited ends the
// program (input_ended).
std::unique_ptr<key_source> make_stream_key_source(int fd);

// Keys from the full-screen terminal: PC scan codes for cursor and function
// keys, ESC+letter and meta letters as Alt, UTF-8 to CP437. kbhit() looks at
// the terminal at most every 10 ms. It reads through the full-screen
// presenter's curses screen (terminal_keys.cpp).
std::unique_ptr<key_source> make_terminal_key_source();

// Keys from a terminal without the full screen: the terminal is put into raw
// key mode (restored at shutdown), decoded as typed, ESC timing and Alt
// included; kbhit() looks at the terminal at most every 10 ms.
std::unique_ptr<key_source> make_raw_terminal_key_source(int fd);

}  // namespace zelk

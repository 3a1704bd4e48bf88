// Opening files the user names. A FIFO with nobody at its other end would
// make a plain open wait for ever, with the screen frozen; these return at once.
#pragma once

#include <cstdio>

namespace zelk {

// open(2) with the given flags (and mode 0666 when O_CREAT is among them). A
// FIFO opened for reading with no writer reads as empty; one opened for
// writing with no reader fails with ENXIO. The descriptor blocks as usual
// afterwards. Returns -1 with errno set on failure.
int open_no_wait(const char* path, int flags);

// fopen for the modes "rb", "wb" and "ab", opened as open_no_wait does.
std::FILE* fopen_no_wait(const char* path, const char* mode);

}  // namespace zelk

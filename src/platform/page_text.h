// The text page as terminal text with colours, for leaving a script's final
// screen in the terminal's scrollback after the full screen has closed.
#pragma once

#include <string>

#include "platform/page.h"

namespace zelk {

// Colour and brightness of a cell on a monochrome adapter: the foreground's
// bright bit shows as bold, a light background (green, cyan, brown, light
// grey: the four of the eight backgrounds with the highest luminance) as
// reverse video. The blink bit is ignored.
bool mono_bold(unsigned char attribute);
bool mono_reverse(unsigned char attribute);

// The page's rows as UTF-8 text with SGR colour sequences, each row ending in
// "\x1b[0m\n" where colours were set. Blank cells (a space in a black
// background) at the end of a row, and blank rows at the end of the page, are
// left out. Light grey on black, the start colour, is written as the
// terminal's default colours. `monochrome` writes only bold and reverse.
std::string page_as_terminal_text(const text_page& page, bool monochrome);

// What clears a terminal's screen in a page attribute's colours and puts the
// cursor at its top-left: the colours (as page_as_terminal_text writes them),
// then erase and home.
std::string cleared_screen_text(unsigned char attribute, bool monochrome);

// DOS colour number (0..7) to ANSI colour number (0 black, 1 red, ... 7 white).
int ansi_colour(int dos_colour);

}  // namespace zelk

// The full-screen terminal (stdin and stdout both terminals), through
// ncursesw: the presenter that shows the page. Its key source is in
// key_sources.h; curses is included only by their two .cpp files.
#pragma once

#include <memory>

#include "platform/presenter.h"

namespace zelk {

// Asks the terminal description of stdout whether it knows the terminal at
// all, before anything is shown. Without a known terminal the full screen
// cannot start.
bool terminal_is_usable();

// True when the terminal on stdout shows colours (8 or more). Without a
// terminal on stdout (a transcript, the tests) there is nothing to show
// colours on and the colour page is assumed: true.
bool terminal_has_colors();

// The page is shown as on a monochrome adapter: the terminal has no colours,
// or the user asked for none with a non-empty NO_COLOR. set_vid_seg chooses
// the monochrome video segment (0xB000) exactly then.
bool display_is_monochrome();

// The full-screen presenter. The screen starts with the first frame, so text
// written to stdout before that (the banner) stays on the normal screen.
// `print_page_at_end`: when the program ends the last page is printed to the
// normal screen with its colours (script mode), otherwise the screen is
// cleared (interactive mode, which prints its farewell line after).
std::unique_ptr<presenter> make_fullscreen_presenter(bool print_page_at_end);

}  // namespace zelk

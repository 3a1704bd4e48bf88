// What the terminal key source needs of the full-screen presenter: both use
// the one curses screen, which the presenter owns.
#pragma once

namespace zelk {

// Starts the full screen if it has not started; false once it has ended.
bool fullscreen_start();
// The terminal was resized: draw the frame again for the new size.
void fullscreen_redraw();
// The terminal is smaller than the page and shows the request to enlarge it.
bool fullscreen_too_small();

}  // namespace zelk

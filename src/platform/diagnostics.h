// Messages for stderr. While the full screen is up they are kept and printed
// once the terminal has been restored, so they neither spoil the screen nor
// get lost under it.
#pragma once

namespace zelk {

// One line; the line end is added.
void diagnostic(const char* text);

// The full-screen presenter holds the messages while it owns the terminal and
// lets them out when it gives the terminal back.
void hold_diagnostics();
void release_diagnostics();

}  // namespace zelk

// Messages for stderr. While the full screen is up they are kept and printed
// once the terminal has been restored, so they neither spoil the screen nor
// get lost under it.
#pragma once

#include <string>
#include <string_view>

namespace zelk {

// One line; the line end is added. Its text is shown as visible_text, so a
// file name or script text quoted in it cannot drive the terminal.
void diagnostic(const char* text);

// The text with every control character in a visible form: C0 codes and DEL
// as ^X (escape as ^[), C1 codes as \u0080..\u009f, bytes that are not UTF-8
// as \xNN. Tabs and the rest of UTF-8 stay as they are.
std::string visible_text(std::string_view text);

// The full-screen presenter holds the messages while it owns the terminal and
// lets them out when it gives the terminal back.
void hold_diagnostics();
void release_diagnostics();

}  // namespace zelk

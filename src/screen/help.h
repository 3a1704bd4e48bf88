// Help windows: a page of text about the keys of one place, shown over
// whatever is on the screen until any key is pressed.
#pragma once

namespace zelk {

struct help_page {
  const char* title;         // on the top frame line
  const char* const* lines;  // ended by nullptr; at most help_max_lines are shown
};

constexpr int help_max_lines = 20;
constexpr int help_line_width = 60;

// Opens the help window (white on cyan, in the middle of the screen), waits
// for any key and closes it again: page, console window, colours and cursor
// are exactly as before.
void show_help(const help_page& page);

// A key for a menu loop: its character code upper-cased, or 0 for a key
// without one. F1 opens the menu's help first and then also gives 0, so the
// loop goes round as for any key that is not an entry.
int read_menu_key_or_help(const help_page& page);

}  // namespace zelk

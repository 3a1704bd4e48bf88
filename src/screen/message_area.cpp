// The message area's snapshot and the program's own lines in it.
#include <cstring>
#include <string>
#include <string_view>

#include "platform/colours.h"
#include "platform/console.h"
#include "platform/page.h"
#include "screen/screen_state.h"

namespace zelk {

void save_message() {
  if (in_ui != 1) return;
  gettext(2, 3, 79, 24, message_buffer);
  mess_oldx = wherex();
  mess_oldy = wherey();
}

void load_message() {
  if (in_ui != 1) return;
  gotoxy(mess_oldx, mess_oldy);
  puttext(2, 3, 79, 24, message_buffer);
}

namespace {

void write_words(std::string_view line, int width) {
  bool first = true;
  for (std::size_t at = 0;;) {
    std::size_t space = line.find(' ', at);
    if (space == std::string_view::npos) space = line.size();
    const std::string word(line.substr(at, space - at));
    if (!first) {
      // The space that would end the row is the line break instead.
      const int room = width - wherex() + 1;
      if (wherex() != 1 && static_cast<int>(word.size()) + 1 > room)
        cputs("\r\n");
      else if (wherex() != 1)
        cputs(" ");
    }
    cputs(word.c_str());
    first = false;
    if (space == line.size()) return;
    at = space + 1;
  }
}

}  // namespace

void cputs_wrapped(const char* text) {
  text_info console;
  gettextinfo(&console);
  const int width = console.winright - console.winleft + 1;
  const std::string_view all(text);
  for (std::size_t start = 0;;) {
    std::size_t end = all.find('\n', start);
    std::string_view line =
        all.substr(start, end == std::string_view::npos ? all.npos : end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    write_words(line, width);
    // A row filled to its last column has moved the cursor on already.
    if (wherex() != 1) cputs("\r\n");
    if (end == std::string_view::npos) return;
    start = end + 1;
  }
}

void session_line(const char* text) {
  if (in_ui != 1) return;
  text_info console;
  gettextinfo(&console);
  const int x = wherex(), y = wherey();
  const text_page shown = video;
  unsigned char before[sizeof message_buffer];
  std::memcpy(before, message_buffer, sizeof before);

  window(2, 3, 79, 24);
  textcolor(colour::white);
  textbackground(colour::blue);
  load_message();
  if (wherex() != 1) cputs("\r\n");
  cputs_wrapped(text);
  save_message();

  // Cells that showed the old snapshot show the new one; cells under a window
  // (or its shadow) keep what they showed.
  const text_page written = video;
  video = shown;
  for (int row = 2; row <= 23; ++row)
    for (int column = 1; column <= 78; ++column) {
      const int at = 2 * column + 160 * row;
      const int kept = 2 * ((row - 2) * 78 + (column - 1));
      if (shown[at] == before[kept] && shown[at + 1] == before[kept + 1]) {
        video[at] = written[at];
        video[at + 1] = written[at + 1];
      }
    }
  window(console.winleft, console.wintop, console.winright, console.winbottom);
  textattr(console.attribute);
  gotoxy(x, y);
}

}  // namespace zelk

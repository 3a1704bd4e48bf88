// Direct drawing on the text page, and the pop-up windows built on it.
//
// Every cell write is clipped to the page: a caller may size a window beyond
// the screen (the message window follows its text), and nothing outside the
// 80x25 page may ever change.
#include "screen/screen.h"

#include <algorithm>
#include <cstring>

#include "platform/console.h"
#include "platform/page.h"

namespace zelk {
namespace {

// Save-area bytes after the page copy.
constexpr int save_cursor_x = 4000, save_cursor_y = 4001;
constexpr int save_win_left = 4002, save_win_top = 4003, save_win_right = 4004,
              save_win_bottom = 4005, save_attribute = 4006;

constexpr unsigned char box_horizontal = 0xCD, box_vertical = 0xBA, box_top_left = 0xC9,
                        box_top_right = 0xBB, box_bottom_left = 0xC8, box_bottom_right = 0xBC;
constexpr unsigned char shadow_attr = text_attribute(colour::dark_grey, colour::black);

void put_cell(int x, int y, unsigned char ch, unsigned char attr) {
  if (!on_page(x, y)) return;
  page_char(x, y) = ch;
  page_attr(x, y) = attr;
  mark_drawn(x, y, true);
}

void put_attr(int x, int y, unsigned char attr) {
  if (on_page(x, y)) page_attr(x, y) = attr;
}

void put_char(int x, int y, unsigned char ch) {
  if (!on_page(x, y)) return;
  page_char(x, y) = ch;
  mark_drawn(x, y, true);
}

// One step of a growing ring side towards its target; true once it is there.
bool step_towards(int& side, int target) {
  if (side > target)
    --side;
  else if (side < target)
    ++side;
  return side == target;
}

}  // namespace

void write_char(int x, int y, char ch) { put_char(x, y, static_cast<unsigned char>(ch)); }

void write_attr(int x, int y, char attr) { put_attr(x, y, static_cast<unsigned char>(attr)); }

void write_string(int x, int y, const char* string, int fore, int back) {
  const unsigned char attr = text_attribute(fore, back);
  int col = x, row = y;
  for (const char* p = string; *p; ++p) {
    // A string running past the right edge goes on at the start of the next row.
    while (col >= page_cols) {
      col -= page_cols;
      ++row;
    }
    if (row >= page_rows) return;
    put_cell(col, row, static_cast<unsigned char>(*p), attr);
    ++col;
  }
}

unsigned char read_char(int x, int y) { return on_page(x, y) ? page_char(x, y) : 0; }

int read_attr(int x, int y) { return on_page(x, y) ? page_attr(x, y) : 0; }

void box(int x1, int y1, int x2, int y2, int fg, int bg) {
  const unsigned char attr = text_attribute(fg, bg);
  // Only the columns and rows that lie on the page are visited.
  for (int x = std::max(x1, 0); x <= std::min(x2, page_cols - 1); ++x) {
    put_cell(x, y1, box_horizontal, attr);
    put_cell(x, y2, box_horizontal, attr);
  }
  for (int y = std::max(y1, 0); y <= std::min(y2, page_rows - 1); ++y) {
    put_cell(x1, y, box_vertical, attr);
    put_cell(x2, y, box_vertical, attr);
  }
  put_char(x1, y1, box_top_left);
  put_char(x2, y1, box_top_right);
  put_char(x1, y2, box_bottom_left);
  put_char(x2, y2, box_bottom_right);
}

void save_screen(unsigned char* buffer) { std::memcpy(buffer, video.data(), page_size); }

void load_screen(const unsigned char* buffer) {
  std::memcpy(video.data(), buffer, page_size);
  clear_drawn_marks();  // the page as it was shown before
}

void make_window(int x1, int y1, int x2, int y2, int ifore, int iback, int bfore, int bback,
                 unsigned char* buffer) {
  buffer[save_cursor_x] = static_cast<unsigned char>(wherex());
  buffer[save_cursor_y] = static_cast<unsigned char>(wherey());
  text_info info;
  gettextinfo(&info);
  buffer[save_win_left] = info.winleft;
  buffer[save_win_top] = info.wintop;
  buffer[save_win_right] = info.winright;
  buffer[save_win_bottom] = info.winbottom;
  buffer[save_attribute] = info.attribute;
  save_screen(buffer);

  // Growth: rings from the centre outwards, each drawn in the frame colours and
  // then blanked into the interior background; the frame takes the last one's place.
  int sx1 = x1 + (x2 - x1) / 2, sx2 = sx1 + 1;
  int sy1 = y1 + (y2 - y1) / 2, sy2 = sy1 + 1;
  for (;;) {
    box(sx1, sy1, sx2, sy2, bfore, bback);
    box(sx1, sy1, sx2, sy2, iback, iback);
    bool left_done = step_towards(sx1, x1);
    bool top_done = step_towards(sy1, y1);
    bool right_done = step_towards(sx2, x2);
    bool bottom_done = step_towards(sy2, y2);
    if (left_done && top_done && right_done && bottom_done) break;
  }
  box(x1, y1, x2, y2, bfore, bback);

  // The shadow darkens what lies below and right of the frame; the characters stay.
  for (int x = x1 + 2; x <= x2 + 2; ++x) put_attr(x, y2 + 1, shadow_attr);
  for (int y = y1 + 1; y <= y2 + 1; ++y) {
    put_attr(x2 + 1, y, shadow_attr);
    put_attr(x2 + 2, y, shadow_attr);
  }

  textcolor(ifore);
  textbackground(iback);
  // The interior, in the console's 1-based cells, kept on the page.
  const int left = std::max(x1 + 2, 1), top = std::max(y1 + 2, 1);
  const int right = std::min(x2, page_cols), bottom = std::min(y2, page_rows);
  // An interior wholly off the page has nothing to clear.
  if (left > right || top > bottom) return;
  window(left, top, right, bottom);
  gotoxy(1, 1);
  clrscr();
}

void close_window(const unsigned char* buffer) {
  window(buffer[save_win_left], buffer[save_win_top], buffer[save_win_right],
         buffer[save_win_bottom]);
  textattr(buffer[save_attribute]);
  gotoxy(buffer[save_cursor_x], buffer[save_cursor_y]);
  load_screen(buffer);
}

std::vector<std::string> words_wrapped(const std::string& text, std::size_t width) {
  std::vector<std::string> lines{""};
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = text.find(' ', at);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(at, end - at);
    if (!lines.back().empty() && lines.back().size() + 1 + word.size() > width)
      lines.emplace_back();
    if (!lines.back().empty()) lines.back() += ' ';
    lines.back() += word;
    at = end + 1;
  }
  return lines;
}

}  // namespace zelk

#include "test_support.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "engine/backprop.h"
#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/page.h"
#include "platform/presenter.h"
#include "ui/nnmaind.h"

namespace zelk::test {

scripted_keys& fresh_start() {
  set_presenter(nullptr);
  reset_process_state();
  // Tests write pairs into the model directly: those count as entered. The
  // tests of pairs never entered clear the marks they need clear.
  std::fill(std::begin(pair_entered), std::end(pair_entered), true);
  return use_scripted_keys();
}

console_window console_window_now() {
  text_info info;
  gettextinfo(&info);
  return {info.winleft, info.wintop, info.winright, info.winbottom, info.attribute};
}

std::ostream& operator<<(std::ostream& out, const console_window& w) {
  return out << "window (" << w.left << ", " << w.top << ")-(" << w.right << ", " << w.bottom
             << ") attribute " << w.attribute;
}

std::string cells_text(int x1, int x2, int y) {
  std::string out;
  // The glyph depends on the attribute as well as the character. A glyph may take several UTF-8
  // bytes, so the string can be longer than the number of columns.
  for (int x = x1; x <= x2; ++x) append_utf8(out, cell_glyph(page_char(x, y), page_attr(x, y)));
  return out;
}

std::string row_text(int y) { return cells_text(0, page_cols - 1, y); }

std::string page_dump() {
  std::string out;
  for (int y = 0; y < page_rows; ++y) {
    std::string row = row_text(y);
    // On a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole row is
    // erased and an empty line stays.
    row.erase(row.find_last_not_of(' ') + 1);
    out += row;
    if (y + 1 < page_rows) out += '\n';
  }
  return out;
}

bool attr_rect(int x1, int y1, int x2, int y2, colours expected) {
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x)
      if (page_attr(x, y) != expected.attribute()) return false;
  return true;
}

namespace {

bool is_frame_line(unsigned char ch) {
  switch (ch) {
    case 0xCD:
    case 0xBA:
    case 0xC9:
    case 0xBB:
    case 0xC8:
    case 0xBC:
      return true;
    default:
      return false;
  }
}

std::string cell_name(int x, int y) {
  char text[32];
  std::snprintf(text, sizeof text, "(%d, %d)", x, y);
  return text;
}

}  // namespace

void expect_window(const window_look& look, const char* file, int line) {
  char name[64];
  std::snprintf(name, sizeof name, "window (%d, %d)-(%d, %d)", look.x1, look.y1, look.x2, look.y2);
  // Adds the caller's file and line and the window's corners to every failure until this function
  // returns.
  const testing::ScopedTrace trace(file, line, name);
  const struct {
    int x, y;
    unsigned char ch;
  } corners[] = {{look.x1, look.y1, 0xC9},
                 {look.x2, look.y1, 0xBB},
                 {look.x1, look.y2, 0xC8},
                 {look.x2, look.y2, 0xBC}};
  for (const auto& corner : corners)
    EXPECT_EQ(page_char(corner.x, corner.y), corner.ch)
        << "corner " << cell_name(corner.x, corner.y);

  // One report for the first cell of the frame and of the inside that is off.
  bool frame_reported = false, inside_reported = false;
  for (int y = look.y1; y <= look.y2; ++y)
    for (int x = look.x1; x <= look.x2; ++x) {
      const bool on_frame = y == look.y1 || y == look.y2 || x == look.x1 || x == look.x2;
      const int attr = page_attr(x, y);
      // Cells where a title or hint has replaced the line character are passed over, since their
      // colours differ from the frame's by design.
      if (on_frame && !frame_reported && is_frame_line(page_char(x, y)) &&
          attr != look.frame.attribute()) {
        ADD_FAILURE() << "frame cell " << cell_name(x, y) << " has attribute " << attr
                      << ", wanted " << look.frame.attribute();
        frame_reported = true;
      }
      if (!on_frame && look.inside && !inside_reported && attr != look.inside->attribute()) {
        ADD_FAILURE() << "inside cell " << cell_name(x, y) << " has attribute " << attr
                      << ", wanted " << look.inside->attribute();
        inside_reported = true;
      }
    }

  if (!look.title) return;
  const std::string title = look.title;
  // Counts one byte per column, so titles must be plain ASCII: " Worst Error " has 13 bytes, and
  // from column 3 it ends at 15.
  const int last = look.title_x + static_cast<int>(title.size()) - 1;
  EXPECT_EQ(cells_text(look.title_x, last, look.y1), title);
  EXPECT_TRUE(attr_rect(look.title_x, look.y1, last, look.y1, look.title_colours))
      << "title " << title;
}

temp_folder::temp_folder() {
  // A writable array, because mkdtemp replaces the X's in place.
  char templ[] = "/tmp/zelk-test-XXXXXX";
  if (!mkdtemp(templ)) throw std::runtime_error("no temporary folder: " + std::string(templ));
  path_ = templ;
}

temp_folder::~temp_folder() {
  // With an error_code remove_all reports failure without a filesystem exception, which would end
  // the process if it left a destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

void write_file(const std::string& path, const std::string& bytes) {
  // The temporary stream closes at the end of the statement, so the file can be read back at once.
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string read_file(const std::string& path) {
  // A file that cannot be opened reads as an empty string, just like an empty file.
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace zelk::test

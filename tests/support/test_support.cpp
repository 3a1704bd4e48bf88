#include "test_support.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/page.h"
#include "platform/presenter.h"
#include "ui/nnmaind.h"

namespace zelk::test {

scripted_keys& fresh_start() {
  set_presenter(nullptr);
  reset_process_state();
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
  for (int x = x1; x <= x2; ++x) append_utf8(out, cp437_to_unicode(page_char(x, y)));
  return out;
}

std::string row_text(int y) { return cells_text(0, page_cols - 1, y); }

std::string page_dump() {
  std::string out;
  for (int y = 0; y < page_rows; ++y) {
    std::string row = row_text(y);
    row.erase(row.find_last_not_of(' ') + 1);
    out += row;
    if (y + 1 < page_rows) out += '\n';
  }
  return out;
}

bool attr_rect(int x1, int y1, int x2, int y2, int attr) {
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x)
      if (page_attr(x, y) != attr) return false;
  return true;
}

temp_folder::temp_folder() {
  char templ[] = "/tmp/zelk-test-XXXXXX";
  if (!mkdtemp(templ)) throw std::runtime_error("no temporary folder: " + std::string(templ));
  path_ = templ;
}

temp_folder::~temp_folder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

void write_file(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace zelk::test

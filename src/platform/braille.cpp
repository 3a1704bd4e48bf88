#include "platform/braille.h"

#include <algorithm>

namespace zelk {
namespace {

void append_braille(std::string& out, unsigned dots) {
  unsigned code = 0x2800 + dots;  // always three bytes in UTF-8
  out += static_cast<char>(0xE0 | (code >> 12));
  out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
  out += static_cast<char>(0x80 | (code & 0x3F));
}

// True when any pixel of the block [x0, x1) x [y0, y1) is set.
bool any_set(const graphics::surface& s, int x0, int x1, int y0, int y1) {
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (s.pixel(x, y)) return true;
  return false;
}

}  // namespace

// Each axis is reduced on its own to the dots that fit (two across and four
// down a cell, never more dots than pixels), so the picture fills the cells
// as the graphics screen filled the monitor. The pixels are split into
// consecutive blocks, one per dot, and a dot is set when any pixel of its
// block is: a one-pixel line always leaves a trail of dots.
std::vector<std::string> braille_rows(const graphics::surface& s, int cols, int rows) {
  std::vector<std::string> out;
  if (cols < 1 || rows < 1) return out;
  const int used_cols = std::min(cols, graphics::width / 2);
  const int used_rows = std::min(rows, graphics::height / 4);
  const int dots_x = used_cols * 2, dots_y = used_rows * 4;
  out.reserve(used_rows);
  for (int row = 0; row < used_rows; ++row) {
    std::string text;
    text.reserve(used_cols * 3);
    for (int col = 0; col < used_cols; ++col) {
      unsigned dots = 0;
      for (int dy = 0; dy < 4; ++dy) {
        int py = row * 4 + dy;
        int y0 = py * graphics::height / dots_y, y1 = (py + 1) * graphics::height / dots_y;
        for (int dx = 0; dx < 2; ++dx) {
          int px = col * 2 + dx;
          int x0 = px * graphics::width / dots_x, x1 = (px + 1) * graphics::width / dots_x;
          if (any_set(s, x0, x1, y0, y1)) dots |= braille_dot_bit(dx, dy);
        }
      }
      append_braille(text, dots);
    }
    out.push_back(std::move(text));
  }
  return out;
}

}  // namespace zelk

#include "platform/graphics.h"

#include <cstdlib>

#include "platform/presenter.h"

namespace zelk::graphics {

surface screen;

namespace {
bool graphics_mode = false;
std::string caption_text;
std::string title_text;
// Entering graphics mode selects the highest colour of the two-colour mode.
int draw_color = 1;

void plot(int x, int y) { screen.set(x, y, draw_color != 0); }
}  // namespace

bool surface::pixel(int x, int y) const {
  if (x < 0 || x >= width || y < 0 || y >= height) return false;
  return bits[(y * width + x) / 8] & (0x80 >> (x % 8));
}

void surface::set(int x, int y, bool on) {
  if (x < 0 || x >= width || y < 0 || y >= height) return;
  std::uint8_t& byte = bits[(y * width + x) / 8];
  std::uint8_t mask = static_cast<std::uint8_t>(0x80 >> (x % 8));
  byte = on ? (byte | mask) : (byte & ~mask);
}

int register_driver() { return 0; }

void enter_graphics_mode() {
  screen.clear();
  draw_color = 1;
  graphics_mode = true;
  active_presenter().enter_graphics();
}

void leave_graphics_mode() {
  graphics_mode = false;
  caption_text.clear();
  title_text.clear();
  active_presenter().leave_graphics();
}

bool in_graphics_mode() { return graphics_mode; }

void set_caption(std::string text) { caption_text = std::move(text); }
const std::string& caption() { return caption_text; }

void set_title(std::string text) { title_text = std::move(text); }
const std::string& title() { return title_text; }

void put_pixel(int x, int y, int color) { screen.set(x, y, color != 0); }

// Bresenham's line over all octants, both end points included. Pixels off the
// surface are dropped one by one, so the visible part is exactly the part of
// the unclipped line that lies on the surface.
void line(int x1, int y1, int x2, int y2) {
  // Nothing to draw when both ends lie beyond the same edge.
  if ((x1 < 0 && x2 < 0) || (y1 < 0 && y2 < 0) || (x1 >= width && x2 >= width) ||
      (y1 >= height && y2 >= height))
    return;
  long dx = std::labs(static_cast<long>(x2) - x1);
  long dy = -std::labs(static_cast<long>(y2) - y1);
  int sx = x1 < x2 ? 1 : -1;
  int sy = y1 < y2 ? 1 : -1;
  long err = dx + dy;
  int x = x1, y = y1;
  for (;;) {
    plot(x, y);
    if (x == x2 && y == y2) break;
    long e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
}

// The midpoint circle: one octant is stepped with an integer decision value
// and mirrored into the other seven.
void circle(int cx, int cy, int radius) {
  if (radius < 0) return;
  int x = 0, y = radius;
  int d = 1 - radius;
  while (x <= y) {
    plot(cx + x, cy + y);
    plot(cx - x, cy + y);
    plot(cx + x, cy - y);
    plot(cx - x, cy - y);
    plot(cx + y, cy + x);
    plot(cx - y, cy + x);
    plot(cx + y, cy - x);
    plot(cx - y, cy - x);
    if (d < 0) {
      d += 2 * x + 3;
    } else {
      d += 2 * (x - y) + 5;
      --y;
    }
    ++x;
  }
}

}  // namespace zelk::graphics

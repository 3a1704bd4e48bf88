#include "platform/graphics.h"

#include "platform/presenter.h"

namespace zelk::graphics {

surface screen;

namespace {
bool graphics_mode = false;
}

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
  graphics_mode = true;
  active_presenter().enter_graphics();
}

void leave_graphics_mode() {
  graphics_mode = false;
  active_presenter().leave_graphics();
}

bool in_graphics_mode() { return graphics_mode; }

void put_pixel(int x, int y, int color) { screen.set(x, y, color != 0); }

// Filled in with the diagram.
void line(int, int, int, int) {}
void circle(int, int, int) {}

}  // namespace zelk::graphics

// The 640x200 one-bit graphics surface the network diagram draws on, with the
// few operations of a graphics library it needs. Everything is clipped to the
// surface.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace zelk::graphics {

constexpr int width = 640;
constexpr int height = 200;

struct surface {
  std::array<std::uint8_t, width * height / 8> bits{};  // row by row, MSB = leftmost pixel
  bool pixel(int x, int y) const;
  void set(int x, int y, bool on);
  void clear() { bits.fill(0); }
  bool operator==(const surface&) const = default;
};

extern surface screen;

// Makes the built-in driver known; a negative result means it could not be.
int register_driver();
// Enters graphics mode: clears the surface, drawing colour 1, presenter shows it.
void enter_graphics_mode();
// Back to text mode: the presenter shows the text page again.
void leave_graphics_mode();
bool in_graphics_mode();
// A line of text (in the page's code page) the presenter shows beside the
// surface (a terminal on its bottom row), never on it, so the picture stays
// as drawn. Leaving graphics mode clears it.
void set_caption(std::string text);
const std::string& caption();
// A line naming what the surface shows, for presenters that print text
// (a transcript) instead of the picture. Leaving graphics mode clears it.
void set_title(std::string text);
const std::string& title();

void put_pixel(int x, int y, int color);
void line(int x1, int y1, int x2, int y2);  // Bresenham, in the drawing colour
void circle(int x, int y, int radius);      // midpoint rule, in the drawing colour

}  // namespace zelk::graphics

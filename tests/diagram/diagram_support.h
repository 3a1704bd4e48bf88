// Shared helpers of the diagram tests: the neuron positions a layer must get,
// and the expected picture of a network.
#pragma once

#include <stdexcept>
#include <vector>

#include "platform/graphics.h"

namespace zelk::test {

namespace detail {

// Supplies reference data for the diagram tests and turns Braille text into a grid of dots. Two
// tables give the vertical positions of a layer, their evenly spaced cases built by sequence, and
// expected_picture joins such lists into a full drawing made on the global graphics::screen, which
// it puts back afterwards. braille_dots stands apart and decodes UTF-8 by hand. Sizes missing from
// the tables and malformed Braille throw std::invalid_argument.
inline std::vector<int> sequence(int first, int step, int count) {
  std::vector<int> v;
  for (int i = 0; i < count; ++i) v.push_back(first + i * step);
  return v;
}

}  // namespace detail

// The positions the diagram is known to produce, written out as a table.
inline std::vector<int> point_positions(int count) {
  switch (count) {
    case 1:
      return {100};
    case 2:
      return {50, 150};
    case 3:
      return {34, 100, 166};
    case 5:
      return {20, 60, 100, 140, 180};
    case 10:
      return detail::sequence(10, 20, 10);
    case 20:
      return detail::sequence(5, 10, 20);
    case 150:
      return detail::sequence(26, 1, 150);
  }
  throw std::invalid_argument("no known positions for this layer size");
}

inline std::vector<int> hidden_positions(int count) {
  switch (count) {
    case 1:
      return {100};
    case 2:
      return {5, 196};
    case 3:
      return {4, 100, 196};
    case 5:
      return {4, 52, 100, 148, 196};
    case 10:
      // Ten centres 22 rows apart run from 1 to 199, so the outermost circles of radius 10 are cut
      // off at the surface edges.
      return detail::sequence(1, 22, 10);
  }
  throw std::invalid_argument("no known positions for this layer size");
}

inline graphics::surface expected_picture(const std::vector<int>& in, const std::vector<int>& hid,
                                          const std::vector<int>& out) {
  // The drawing calls write to the global screen, so its contents are set aside and a caller's own
  // picture there survives the call.
  graphics::surface saved = graphics::screen;
  graphics::screen.clear();
  for (int y : in) graphics::put_pixel(10, y, 1);
  for (int y : out) graphics::put_pixel(630, y, 1);
  for (int y : hid) graphics::circle(320, y, 10);
  for (int yi : in)
    for (int yh : hid) graphics::line(10, yi, 320, yh);
  for (int yh : hid)
    for (int yo : out) graphics::line(320, yh, 630, yo);
  graphics::surface picture = graphics::screen;
  graphics::screen = saved;
  return picture;
}

}  // namespace zelk::test

// The 16 text colours of the page. A cell's attribute is background * 16 +
// foreground; backgrounds take only the first eight.
#pragma once

namespace zelk {

namespace colour {
constexpr int black = 0, blue = 1, green = 2, cyan = 3, red = 4, magenta = 5, brown = 6,
              light_grey = 7;
constexpr int dark_grey = 8, light_blue = 9, light_green = 10, light_cyan = 11, light_red = 12,
              light_magenta = 13, yellow = 14, white = 15;
}  // namespace colour

// The attribute byte of a foreground on a background.
constexpr unsigned char text_attribute(int fore, int back) {
  return static_cast<unsigned char>(back * 16 + fore);
}

// Light grey on black: the page after power-on and the console's start colour.
constexpr unsigned char normal_attribute = text_attribute(colour::light_grey, colour::black);

}  // namespace zelk

// Hot letters on a monochrome display. Bright text shows as bold there, so a
// menu's hot letter (bright yellow) would look like the bright entry around
// it; the presenter underlines it instead of leaving it plain bold.
#pragma once

#include "platform/page.h"

namespace zelk {

// A hot letter as the menus draw it on the monochrome page: an upper-case
// letter in yellow on black (attribute 14) standing alone, its left and right
// neighbours in other attributes. Yellow text such as a question, and the
// cells of the grid editor, are not letters standing alone.
bool mono_hot_letter(const text_page& page, int x, int y);

}  // namespace zelk

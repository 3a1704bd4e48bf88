/*
 * Judges one page cell by its character, its attribute and the attributes of its two row
 * neighbours.
 */
#include "platform/hot_letters.h"

#include "platform/colours.h"

namespace zelk {
namespace {

constexpr unsigned char hot_attr = text_attribute(colour::yellow, colour::black);

unsigned char attr_at(const text_page& page, int x, int y) { return page[2 * x + 160 * y + 1]; }

}  // namespace

bool mono_hot_letter(const text_page& page, int x, int y) {
  if (!on_page(x, y)) return false;
  const unsigned char ch = page[2 * x + 160 * y];
  if (ch < 'A' || ch > 'Z' || attr_at(page, x, y) != hot_attr) return false;
  // A page edge counts as a differing neighbour; testing it first keeps the read within the row.
  const bool left_differs = x == 0 || attr_at(page, x - 1, y) != hot_attr;
  const bool right_differs = x == page_cols - 1 || attr_at(page, x + 1, y) != hot_attr;
  return left_differs && right_differs;
}

}  // namespace zelk

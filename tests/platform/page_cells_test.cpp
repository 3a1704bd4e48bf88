// The page-to-terminal step as values: the cells that changed between two
// pages, and the glyph, colour pair and style of a cell at each colour depth.
#include "platform/page_cells.h"

#include <gtest/gtest.h>

namespace zelk {
namespace {

text_page blank_page() {
  text_page page;
  for (int i = 0; i < page_size; i += 2) {
    page[i] = ' ';
    page[i + 1] = 0x07;
  }
  return page;
}

TEST(PageCells, NothingShownYetMeansEveryCellRowByRow) {
  const text_page now = blank_page();
  const std::vector<cell_position> cells = changed_cells(nullptr, now);
  ASSERT_EQ(cells.size(), static_cast<std::size_t>(page_cols * page_rows));
  EXPECT_EQ(cells.front(), (cell_position{0, 0}));
  EXPECT_EQ(cells[page_cols], (cell_position{0, 1})) << "the second row follows the first";
  EXPECT_EQ(cells.back(), (cell_position{page_cols - 1, page_rows - 1}));
}

TEST(PageCells, OnlyCellsWhoseCharacterOrAttributeDifferChange) {
  const text_page shown = blank_page();
  EXPECT_TRUE(changed_cells(&shown, shown).empty()) << "the same page changes nothing";

  text_page now = shown;
  now[2 * 5 + 160 * 3] = 'A';         // character of (5, 3)
  now[2 * 79 + 160 * 24 + 1] = 0x1F;  // attribute of the last cell
  now[2 * 0 + 160 * 0] = ' ';         // written again with the same value
  EXPECT_EQ(changed_cells(&shown, now), (std::vector<cell_position>{{5, 3}, {79, 24}}));
}

TEST(PageCells, GlyphsAreTheUnicodeFormsOfCp437) {
  struct glyph_case {
    unsigned char ch;
    char32_t glyph;
  } cases[] = {
      {'A', U'A'}, {0xDB, U'\u2588'}, {0xFA, U'\u00B7'}, {0xC9, U'\u2554'}, {0x01, U'\u263A'}};
  for (const glyph_case& c : cases)
    EXPECT_EQ(look_of_cell(c.ch, 0x07, colour_depth::sixteen).glyph, c.glyph)
        << "code " << static_cast<int>(c.ch);
}

TEST(PageCells, AttributesBecomePairsBoldAndReversePerColourDepth) {
  struct look_case {
    unsigned char attr;
    colour_depth depth;
    cell_look look;  // glyph 'x'
  } cases[] = {
      // 16 colours: one pair per foreground and background, never bold.
      {0x07, colour_depth::sixteen, {U'x', 1 + 0 * 16 + 7, false, false}},
      {0x1F, colour_depth::sixteen, {U'x', 1 + 1 * 16 + 15, false, false}},
      // 8 colours: the bright foregrounds share their dark pair and are bold.
      {0x1F, colour_depth::eight, {U'x', 1 + 1 * 8 + 7, true, false}},
      {0x47, colour_depth::eight, {U'x', 1 + 4 * 8 + 7, false, false}},
      // Monochrome: no pair; bright is bold, a light background reverse.
      {0x0F, colour_depth::monochrome, {U'x', 0, true, false}},
      {0x70, colour_depth::monochrome, {U'x', 0, false, true}},
      {0x1E, colour_depth::monochrome, {U'x', 0, true, false}},  // blue is a dark background
      {0x07, colour_depth::monochrome, {U'x', 0, false, false}},
  };
  for (const look_case& c : cases)
    EXPECT_EQ(look_of_cell('x', c.attr, c.depth), c.look)
        << "attribute 0x" << std::hex << static_cast<int>(c.attr) << " depth "
        << static_cast<int>(c.depth);
}

// The blink bit marks a Braille cell: its character byte is the dots, its
// colours the other bits, on every depth.
TEST(PageCells, BlinkBitShowsTheCharacterByteAsBrailleDots) {
  EXPECT_EQ(look_of_cell(0x00, 0x9E, colour_depth::sixteen),
            (cell_look{U'\u2800', 1 + 1 * 16 + 14, false, false}));
  EXPECT_EQ(look_of_cell(0xFF, 0x9E, colour_depth::eight),
            (cell_look{U'\u28FF', 1 + 1 * 8 + 6, true, false}));
  EXPECT_EQ(look_of_cell('x', 0xF0, colour_depth::monochrome),
            (cell_look{U'\u2878', 0, false, true}));
  EXPECT_EQ(look_of_cell('x', 0x1E, colour_depth::sixteen).glyph, U'x');
}

TEST(PageCells, PairNumbersCoverEachDepthWithoutGaps) {
  EXPECT_EQ(colour_pair(0, 0, colour_depth::sixteen), 1);
  EXPECT_EQ(colour_pair(15, 7, colour_depth::sixteen), 128);
  EXPECT_EQ(colour_pair(0, 0, colour_depth::eight), 1);
  EXPECT_EQ(colour_pair(7, 7, colour_depth::eight), 64);
  EXPECT_EQ(colour_pair(15, 7, colour_depth::monochrome), 0);
}

}  // namespace
}  // namespace zelk

namespace zelk {
namespace {

TEST(PageCells, HotLettersAreUnderlinedOnMonochromeTerminalsOnly) {
  text_page page = blank_page();
  const auto put = [&](int x, unsigned char ch, unsigned char attr) {
    page[2 * x + 160 * 2] = ch;
    page[2 * x + 160 * 2 + 1] = attr;
  };
  // " eXit" in a blue menu: the hot X in yellow on black, as on the monochrome page.
  put(10, 'e', 0x1B);
  put(11, 'X', 0x0E);
  put(12, 'i', 0x1B);
  EXPECT_TRUE(look_of_page_cell(page, 11, 2, colour_depth::monochrome).underline);
  EXPECT_TRUE(look_of_page_cell(page, 11, 2, colour_depth::monochrome).bold);
  EXPECT_FALSE(look_of_page_cell(page, 10, 2, colour_depth::monochrome).underline);
  EXPECT_FALSE(look_of_page_cell(page, 11, 2, colour_depth::sixteen).underline);
  EXPECT_FALSE(look_of_page_cell(page, 11, 2, colour_depth::eight).underline);
  EXPECT_EQ(look_of_page_cell(page, 10, 2, colour_depth::sixteen),
            look_of_cell('e', 0x1B, colour_depth::sixteen));

  // A neighbour in yellow too makes two letters of yellow text: no underline.
  put(12, 'i', 0x0E);
  EXPECT_FALSE(look_of_page_cell(page, 11, 2, colour_depth::monochrome).underline);
}

TEST(PageCells, MonochromeRedrawsTheNeighboursOfAChangedCell) {
  const text_page shown = blank_page();
  text_page now = shown;
  now[2 * 0 + 160 * 3 + 1] = 0x0E;   // (0, 3): no left neighbour
  now[2 * 40 + 160 * 3 + 1] = 0x0E;  // (40, 3)
  now[2 * 41 + 160 * 3 + 1] = 0x0E;  // (41, 3): its neighbour, listed once
  now[2 * 79 + 160 * 4 + 1] = 0x0E;  // (79, 4): no right neighbour
  EXPECT_EQ(cells_to_redraw(&shown, now, colour_depth::monochrome),
            (std::vector<cell_position>{
                {0, 3}, {1, 3}, {39, 3}, {40, 3}, {41, 3}, {42, 3}, {78, 4}, {79, 4}}));
  EXPECT_EQ(cells_to_redraw(&shown, now, colour_depth::sixteen), changed_cells(&shown, now));
  EXPECT_EQ(cells_to_redraw(nullptr, now, colour_depth::monochrome).size(),
            static_cast<std::size_t>(page_cols * page_rows));
}

}  // namespace
}  // namespace zelk

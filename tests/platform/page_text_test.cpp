// The final page printed to the normal screen: UTF-8 with SGR colours, blank
// ends of rows and of the page left out.
#include "platform/page_text.h"

#include <gtest/gtest.h>

#include "platform/console.h"
#include "platform/page.h"
#include "test_support.h"

namespace zelk {
namespace {

TEST(PageText, ColoursAsSgrAndBlankEndsTrimmed) {
  test::fresh_start();
  cputs("plain\r\n");
  textcolor(14);
  cputs("yellow");
  textattr(0x1F);
  cputs("W");
  textattr(0x07);
  cputs("\r\n\xdb\r\n\r\n");
  EXPECT_EQ(page_as_terminal_text(video, false),
            "plain\n"
            "\x1b[0;93myellow\x1b[0;97;44mW\x1b[0m\n"
            "\xe2\x96\x88\n");
}

TEST(PageText, ABlankRowWithAColouredBackgroundIsKept) {
  test::fresh_start();
  textattr(0x40);
  gotoxy(1, 3);
  cputs("  ");
  EXPECT_EQ(page_as_terminal_text(video, false), "\n\n\x1b[0;30;41m  \x1b[0m\n");
}

// The normal screen cleared in a page's colours: the Dos Shell's light grey on
// blue, the farewell's start colours as the terminal's own.
TEST(PageText, ClearedScreenInAPageAttributesColours) {
  EXPECT_EQ(cleared_screen_text(0x17, false), "\x1b[0;37;44m\x1b[H\x1b[2J");
  EXPECT_EQ(cleared_screen_text(0x07, false), "\x1b[0m\x1b[H\x1b[2J");
  EXPECT_EQ(cleared_screen_text(0x17, true), "\x1b[0m\x1b[H\x1b[2J");
  EXPECT_EQ(cleared_screen_text(0x9F, false), "\x1b[0;97;44m\x1b[H\x1b[2J");  // no blink
}

TEST(PageText, EmptyPageIsEmpty) {
  test::fresh_start();
  EXPECT_EQ(page_as_terminal_text(video, false), "");
}

TEST(PageText, MonochromeShowsBrightAsBoldAndLightBackgroundsReversed) {
  struct {
    unsigned char attr;
    bool bold, reverse;
  } cases[] = {
      {0x07, false, false}, {0x0F, true, false}, {0x0E, true, false},  {0x70, false, true},
      {0x3F, true, true},   {0x1B, true, false}, {0x4F, true, false},  {0xF0, false, true},
      {0x20, false, true},  {0x60, false, true}, {0x50, false, false}, {0x87, false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(mono_bold(c.attr), c.bold) << int(c.attr);
    EXPECT_EQ(mono_reverse(c.attr), c.reverse) << int(c.attr);
  }
  test::fresh_start();
  textattr(0x70);
  cputs("menu");
  textattr(0x0F);
  cputs("!");
  EXPECT_EQ(page_as_terminal_text(video, true), "\x1b[0;7mmenu\x1b[0;1m!\x1b[0m\n");
}

}  // namespace
}  // namespace zelk

// Text quoted on stderr is shown, never obeyed: control characters come out
// in a visible form, everything else as it was.
#include "platform/diagnostics.h"

#include <gtest/gtest.h>

#include <string>

namespace zelk {
namespace {

TEST(VisibleTextTest, ControlCharactersAreShownNotSent) {
  struct {
    std::string text, shown;
  } cases[] = {
      {"plain text, tabs\tstay", "plain text, tabs\tstay"},
      {"net\x1b]0;owned\x07.net", "net^[]0;owned^G.net"},  // a title change
      {"clear\x1b[2J", "clear^[[2J"},
      {"bell\x07 nul", "bell^G nul"},
      {std::string("a\0b", 3), "a^@b"},
      {"line\nend\r", "line^Jend^M"},
      {"del\x7f", "del^?"},
      {"caf\xc3\xa9 \xe2\x96\x88", "caf\xc3\xa9 \xe2\x96\x88"},  // UTF-8 stays
      {"csi\xc2\x9b"
       "2J",
       "csi\\u009b2J"},  // a C1 control in UTF-8
      {"raw\x9b"
       "2J\xff",
       "raw\\x9b2J\\xff"},  // bytes that are no UTF-8
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    EXPECT_EQ(visible_text(c.text), c.shown);
  }
}

}  // namespace
}  // namespace zelk

// Program entry in command-language mode: the start-up defaults, the banner on
// the page and the exit status.
#include <cstdlib>

#include "platform/terminal_screen.h"
#include "script_fixture.h"
#include "ui/nnmaind.h"

namespace zelk::test {
namespace {

class EntryTest : public ScriptTest {
 protected:
  int start(const std::string& script_path) {
    std::string name = "zelk";
    char* argv[] = {name.data(), const_cast<char*>(script_path.c_str()), nullptr};
    return zelk_main(2, argv);
  }
};

TEST_F(EntryTest, RunsTheScriptAfterTheBanner) {
  network = {7, 7, 7};
  out_format = out_block_dot;
  in_ui = 1;
  std::string path = dir + "/hello.zlk";
  write_file(path, "WRITELN(Hello)\nINPUTNEURON(3)\n");
  EXPECT_EQ(start(path), 0);
  EXPECT_EQ(out,
            "\r\nZELK Neural Network System (Version 1.00)\r\n"
            "Starting system in command language mode.\r\n\r\nHello\r\n");
  EXPECT_EQ(row_text(1).substr(0, 41), "ZELK Neural Network System (Version 1.00)");
  EXPECT_EQ(row_text(4).substr(0, 5), "Hello");
  EXPECT_EQ(network.input, 2);
  EXPECT_EQ(network.output, 1);  // the start-up defaults: two of each
  EXPECT_EQ(network.in_mid_layer, 1);
  EXPECT_EQ(out_format, out_round);
  EXPECT_EQ(in_ui, 0);
}

TEST_F(EntryTest, MissingScriptEndsWithStatusOne) {
  escapes(1);
  EXPECT_EQ(start(dir + "/missing.zlk"), 1);
  EXPECT_TRUE(printed(" Error opening file: " + dir + "/missing.zlk"));
}

TEST_F(EntryTest, NoColorChoosesTheMonochromePage) {
  setenv("NO_COLOR", "1", 1);
  set_vid_seg();
  EXPECT_EQ(vid_seg, 0xB000u);
  setenv("NO_COLOR", "", 1);  // an empty NO_COLOR does not count
  set_vid_seg();
  EXPECT_EQ(vid_seg, terminal_has_colors() ? 0xB800u : 0xB000u);
  unsetenv("NO_COLOR");
}

}  // namespace
}  // namespace zelk::test

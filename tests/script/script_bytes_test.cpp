// What a script's lines turn into: lines are split on the file's own bytes
// and only then converted to code page 437, a UTF-8 character that would
// become a control code refuses its line, and names and commands leave the
// program in the script's own bytes while the page shows their CP437 text.
#include <sys/stat.h>

#include <string>
#include <vector>

#include "platform/failures.h"
#include "platform/presenter.h"
#include "script/script_file.h"
#include "script_fixture.h"

namespace zelk::test {
namespace {

class ScriptBytesTest : public ScriptTest {
 protected:
  void SetUp() override {
    ScriptTest::SetUp();
    set_command_runner([this](const std::string& text) {
      ran.push_back(text);
      return 0;
    });
  }
  bool exists(const std::string& name) const {
    struct stat st;
    return stat((dir + "/" + name).c_str(), &st) == 0;
  }
  std::string report(int line, const std::string& message) const {
    return "zelk: " + dir + "/script.zlk:" + std::to_string(line) + ": " + message;
  }
  std::vector<std::string> ran;
};

// "◙" is code 10 in CP437: converted before the line was split, it ended a
// comment that every editor shows as one line, and the command after it ran
// unseen. Each glyph of a control position refuses its line, which the
// report names; the lines around it run.
TEST_F(ScriptBytesTest, AGlyphOfAControlCodeRefusesItsLineWhole) {
  struct {
    const char* glyph;
    const char* code_point;
    int code;
  } cases[] = {
      {"\xe2\x97\x99", "U+25D9", 10},  // ◙ line end
      {"\xe2\x99\xaa", "U+266A", 13},  // ♪ carriage return
      {"\xe2\x97\x98", "U+25D8", 8},   // ◘ backspace
      {"\xe2\x80\xa2", "U+2022", 7},   // • bell
      {"\xe2\x97\x8b", "U+25CB", 9},   // ○ tab
      {"\xe2\x86\x92", "U+2192", 26},  // → Ctrl-Z
      {"\xe2\x98\xba", "U+263A", 1},   // ☺
      {"\xe2\x8c\x82", "U+2302", 127},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code_point);
    reset_failures();
    ran.clear();
    out.clear();
    escapes(1);
    const std::string hidden =
        std::string("; This script trains XOR ") + c.glyph + "SYSTEM(\"echo ran > proof\")\n";
    EXPECT_EQ(run("WRITE(a)\n" + hidden + "WRITE(b)\n"), status_commands_failed);
    EXPECT_TRUE(ran.empty());
    const std::string reason = std::string("the line holds the character ") + c.code_point +
                               ", which would become control code " + std::to_string(c.code);
    ASSERT_EQ(failure_reports().size(), 1u);
    EXPECT_EQ(failure_reports()[0], report(2, reason));
    EXPECT_TRUE(printed("a\r\n Line 2: " + reason + "; none of it was run.")) << out;
    EXPECT_TRUE(printed("b")) << out;
  }
}

// Old code-page scripts hold control bytes as such (a BEL in a WRITE) and
// their own CP437 characters: both read as they always did.
TEST_F(ScriptBytesTest, RawControlBytesAndCodePageBytesKeepWorking) {
  EXPECT_EQ(run("WRITE(\"ding\x07\")\nWRITE(caf\x82)\nWRITE(caf\xc3\xa9)\n"), 0);
  EXPECT_EQ(out,
            "ding\x07"
            "caf\x82"
            "caf\x82");
  EXPECT_TRUE(failure_reports().empty());
}

// The line as the page shows it, and the script's bytes of each character.
TEST_F(ScriptBytesTest, EachCharacterKeepsTheBytesItWasReadFrom) {
  const std::string path = dir + "/lines.zlk";
  write_file(path, "SAVE(caf\xc3\xa9.net)\r\nWRITE(\x82\xe2\x94\x80)");
  script_file f;
  ASSERT_TRUE(f.load(path.c_str()).ok());
  char buf[200];
  ASSERT_TRUE(f.gets(buf, sizeof buf));
  EXPECT_STREQ(buf, "SAVE(caf\x82.net)\n");
  EXPECT_EQ(f.last_line_bytes().size(), std::string(buf).size());
  EXPECT_EQ(f.last_line_bytes().bytes_of(8), "\xc3\xa9");
  EXPECT_EQ(f.last_line_bytes().bytes(), "SAVE(caf\xc3\xa9.net)\n");
  ASSERT_TRUE(f.gets(buf, sizeof buf));
  EXPECT_STREQ(buf, "WRITE(\x82\xc4)");  // ─ is CP437 0xC4; the raw 0x82 stays
  EXPECT_EQ(f.last_line_bytes().bytes(), "WRITE(\x82\xe2\x94\x80)");
  EXPECT_FALSE(f.gets(buf, sizeof buf));
}

// What SAVE creates and what SYSTEM runs is byte for byte what the script
// says, through spaces removed, quotes and a chosen branch; the log line
// shows it too.
TEST_F(ScriptBytesTest, NamesAndCommandsLeaveInTheScriptsOwnBytes) {
  std::vector<std::string> logged;
  class logged_lines : public transcript_recorder {
   public:
    logged_lines(std::string* out, std::vector<std::string>* lines)
        : transcript_recorder(out), lines_(lines) {}
    void progress_line(const char* text) override { lines_->push_back(text); }

   private:
    std::vector<std::string>* lines_;
  };
  set_presenter(std::make_unique<logged_lines>(&out, &logged));
  const std::string d = dir + "/";
  keys->push_text("go\r");
  EXPECT_EQ(
      run("SAVE(" + d + "caf\xc3\xa9.net)\n" +                    // UTF-8
          "SAVE( " + d + "na\xc3\xaf ve.net)\n" +                 // spaces outside quotes go
          "SAVE(\"" + d + "old \x82.net\")\n" +                   // a code-page byte stays
          "SYSTEM(\"ls caf\xc3\xa9.net\")\n" +                    // a command
          "IFINPUT(GO,\"SAVE(" + d + "\xc3\xa0.net)\",NULL)\n" +  // a branch
          "RECOGNIZE(" + d + "r\xc3\xa9sultat.txt,00)\n" + "LOAD(" + d + "caf\xc3\xa9.net)\n"),
      0)
      << out;
  EXPECT_TRUE(exists("caf\xc3\xa9.net"));
  EXPECT_FALSE(exists("caf\x82.net"));
  EXPECT_TRUE(exists("na\xc3\xafve.net"));
  EXPECT_TRUE(exists("old \x82.net"));
  EXPECT_TRUE(exists("\xc3\xa0.net"));
  EXPECT_TRUE(exists("R\xc3\xa9SULTAT.TXT"));  // the result file's name in capitals
  EXPECT_EQ(ran, std::vector<std::string>{"ls caf\xc3\xa9.net"});
  EXPECT_EQ(logged, std::vector<std::string>{"SYSTEM: ls caf\xc3\xa9.net"});

  // Messages name the file as the page shows it.
  out.clear();
  escapes(1);
  EXPECT_EQ(run("LOAD(" + d + "gon\xc3\xa9.net)\n"), status_commands_failed);
  EXPECT_TRUE(printed(d + "gon\x82.net")) << out;
}

}  // namespace
}  // namespace zelk::test

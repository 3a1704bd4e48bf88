// RECOGNIZE (sources, output formats, result files, the held pattern) and
// QUESTION (matching answers, writing patterns into the free pattern).
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "script_fixture.h"
#include "ui/nnmaind.h"

namespace zelk::test {
namespace {

class RecognizeTest : public ScriptTest {
 protected:
  void SetUp() override {
    ScriptTest::SetUp();
    // 4-1-3 with hand-set weights: the hidden neuron gives 0.5 whatever the
    // input, so output o is 1 / (exp(-2.5 w_o) + 1) for its weight w_o:
    // w 2 -> 0.99331, w -2 -> 0.00669, w 0 -> exactly 0.5.
    network = {3, 2, 0};
    inner_neuron[0].weight[0] = 2.0;
    inner_neuron[0].weight[1] = -2.0;
    inner_neuron[0].weight[2] = 0.0;
    std::memcpy(run_input, "zzzzzz", 6);
  }
  std::string result() const { return read_file(dir + "/RESULT.TXT"); }
  std::string cmd(const char* dest, const char* source) const {
    return std::string("RECOGNIZE(") + dest + "," + source + ")";
  }
};

TEST_F(RecognizeTest, FormatsFilesAndTheHeldPattern) {
  const std::string file = dir + "/result.txt";  // the name is used in capitals
  struct {
    int format;
    bool hold;
    std::string written;  // appended to the file
    const char* held;
  } cases[] = {
      {0, false, "1\r\n0\r\n1\r\n\r\n", "abcdxyz"},
      {1, false, "0.99331\r\n0.00669\r\n0.50000\r\n\r\n", "abcdxyz"},
      {2, false, "\xDB\r\n\xF9\r\n\xDB\r\n\r\n", "101dxyz"},  // held even when written
      {0, true, "", "101"},
      {1, true, "", "abc"},  // only the terminator moves
      {2, true, "", "101"},
  };
  std::string expected;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.format * 2 + c.hold);
    out_format = c.format;
    std::memcpy(hold_pattern, "abcdxyz", 8);
    action(cmd(c.hold ? "hold" : file.c_str(), "0110").c_str());
    expected += c.written;
    EXPECT_EQ(result(), expected);
    EXPECT_STREQ(hold_pattern, c.held);
  }
  EXPECT_EQ(access((dir + "/HOLD").c_str(), F_OK), -1);
}

TEST_F(RecognizeTest, ResultIsAppendedToAnExistingFile) {
  write_file(dir + "/RESULT.TXT", "old\r\n");
  action(cmd((dir + "/result.txt").c_str(), "0110").c_str());
  EXPECT_EQ(result(), "old\r\n1\r\n0\r\n1\r\n\r\n");
  EXPECT_EQ(access((dir + "/result.txt").c_str(), F_OK), -1);
}

TEST_F(RecognizeTest, FileThatCannotBeOpened) {
  out_format = out_block_dot;
  std::memcpy(hold_pattern, "xyz", 4);
  keys->push(key_code::enter);  // the pause takes only Esc
  escapes(1);
  action(cmd((dir + "/none/out.txt").c_str(), "0110").c_str());
  EXPECT_TRUE(printed("\r\n Error opening: " + dir + "/none/OUT.TXT")) << out;
  EXPECT_EQ(keys->remaining(), 0u);
  EXPECT_STREQ(hold_pattern, "xyz");  // the command ended before the outputs
}

// A result file that cannot take the bytes (a full disk, a FIFO nobody reads)
// is reported, not lost quietly, and never blocks the script.
TEST_F(RecognizeTest, ResultThatCannotBeWrittenIsReported) {
  ASSERT_EQ(symlink("/dev/full", (dir + "/FULL").c_str()), 0);
  ASSERT_EQ(mkfifo((dir + "/PIPE").c_str(), 0600), 0);
  struct {
    const char* name;
    std::string message;
  } cases[] = {
      {"/full", "\r\n Error writing: " + dir + "/FULL (" + std::strerror(ENOSPC) + ")"},
      {"/pipe", "\r\n Error opening: " + dir + "/PIPE"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    out.clear();
    escapes(1);
    alarm(10);  // opening the FIFO must not wait for a reader
    action(cmd((dir + c.name).c_str(), "0110").c_str());
    alarm(0);
    EXPECT_TRUE(printed(c.message)) << out;
    EXPECT_EQ(keys->remaining(), 0u);
  }
}

TEST_F(RecognizeTest, Sources) {
  // A literal: one character per input neuron, NUL past the text's end.
  action("RECOGNIZE(HOLD,1a)");
  EXPECT_EQ(std::string(run_input, 6), std::string("1a\0\0zz", 6));

  // CREATED: the free pattern is used as it is.
  std::memcpy(run_input, "0101zz", 6);
  action("RECOGNIZE(HOLD,created)");
  EXPECT_EQ(std::string(run_input, 6), "0101zz");

  // MATRIX: the grid starts all OFF whatever the free pattern holds (0101
  // here; the Recognize menu's grid starts from it instead); only the drawn
  // cells are copied; a grid smaller than the layer leaves the rest of the
  // pattern, the terminator does not land in it.
  in_hsize = 3, in_vsize = 1;
  keys->push(' '), keys->push(key_code::enter);
  action("RECOGNIZE(HOLD,Matrix)");
  EXPECT_EQ(std::string(run_input, 6), "1001zz");
  EXPECT_EQ(keys->remaining(), 0u);

  // A grid bigger than the free pattern is refused by the editor: nothing is
  // drawn, recognised or written.
  in_hsize = 76, in_vsize = 2;
  keys->push(key_code::enter);  // closes the editor's notice
  action(cmd((dir + "/result.txt").c_str(), "MATRIX").c_str());
  EXPECT_EQ(std::string(run_input, 6), "1001zz");
  EXPECT_EQ(access((dir + "/RESULT.TXT").c_str(), F_OK), -1);
  EXPECT_EQ(keys->remaining(), 0u);
}

class QuestionTest : public ScriptTest {
 protected:
  void SetUp() override {
    ScriptTest::SetUp();
    std::memset(run_input, '.', max_inputs);
  }
  void typed(const char* text) {
    keys->push_text(text);
    keys->push(key_code::enter);
  }
  std::string pattern(int from, int n) const { return std::string(run_input + from, n); }
};

TEST_F(QuestionTest, Matching) {
  struct {
    const char* line;
    std::vector<const char*> answers;  // typed lines, the last one matches
    const char* stored;                // run_input[0..2]
    int errors;                        // error texts written
  } cases[] = {
      {"QUESTION(1,No,2,A,1,B,0)", {"b"}, "0..", 0},
      {"QUESTION(1,No,2,A,1,B,0)", {"x", "", "A"}, "1..", 2},
      {"QUESTION(2,No,2,yes,11,no,00)", {"YeS"}, ".11", 0},
      {"QUESTION(1,No,2,A,1,,0)", {""}, "0..", 0},          // empty matches empty
      {"QUESTION(1,No,3,A,1)", {"", "a"}, "1..", 1},        // missing answers are not looked at
      {"QUESTION(1,No,9,A,1,B,0,C,1,D)", {"d"}, "...", 0},  // D has no pattern
      {"QUESTION(1,No,1,A,1,B,0)", {"b", "a"}, "1..", 1},   // only the counted answers
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    std::memset(run_input, '.', max_inputs);
    out.clear();
    for (const char* a : c.answers) typed(a);
    action(c.line);
    EXPECT_EQ(pattern(0, 3), c.stored);
    EXPECT_EQ(keys->remaining(), 0u);
    std::size_t errors = 0;
    for (std::size_t at = out.find("No"); at != std::string::npos; at = out.find("No", at + 1))
      ++errors;
    EXPECT_EQ(errors, static_cast<std::size_t>(c.errors)) << out;
  }

  // ESC gives the empty line; the error text goes through the text writer.
  out.clear();
  typed("q");
  keys->push('q'), keys->push(key_code::esc);
  action("QUESTION(1,\"Again\\n\",1,,1)");
  EXPECT_EQ(pattern(0, 1), "1");
  EXPECT_TRUE(printed("Again\r\n")) << out;
  EXPECT_EQ(keys->remaining(), 0u);
}

TEST_F(QuestionTest, PatternCharactersAndPositions) {
  // A bad character is reported, paused on and skipped.
  typed("A");
  escapes(1);
  action("QUESTION(5,No,1,A,1x1)");
  EXPECT_EQ(pattern(3, 4), ".11.");
  EXPECT_TRUE(
      printed("\r\nPattern must be all 1's and 0's\r\nin QUESTION pattern: 1x1\r\n Hit [ESC]."))
      << out;
  EXPECT_EQ(keys->remaining(), 0u);

  // Positions outside 1..150 are not written; the surplus is dropped.
  const std::string held(hold_pattern, max_outputs + 1);
  typed("A");
  action("QUESTION(0,No,1,A,0000)");
  EXPECT_EQ(pattern(0, 4), "000.");
  typed("A");
  action("QUESTION(150,No,1,A,0000)");
  EXPECT_EQ(pattern(148, 2), ".0");
  EXPECT_EQ(run_input[max_inputs], '\0');
  typed("A");
  action("QUESTION(-5,No,1,A,1111)");
  EXPECT_EQ(pattern(0, 4), "000.");
  EXPECT_EQ(std::string(hold_pattern, max_outputs + 1), held);
}

}  // namespace
}  // namespace zelk::test

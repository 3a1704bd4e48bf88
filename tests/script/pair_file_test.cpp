// PAIRFILE: the training set from a text file, every line checked before
// anything changes.
#include "script/pair_file.h"

#include <cstring>

#include "script_fixture.h"
#include "ui/nnmaind_state.h"

namespace zelk::test {
namespace {

// These tests write a small text file, load it with a PAIRFILE script command and then read the
// training set straight from the engine's arrays. The loading tests check the stored cells, the
// targets and both pair counters. The refusal test first fills the same state with marker values,
// so that a partial load would show. Each script runs through the fixture's run, and keys it may
// wait for must be queued beforehand.
class PairFileTest : public ScriptTest {
 protected:
  std::string pair_file(const std::string& text) {
    const std::string path = dir + "/pairs.txt";
    write_file(path, text);
    return path;
  }
};

// A pattern of n cells in which cell i is '1' when bit i of the seed's
// multiples says so: distinct pairs without a table.
std::string pattern(int n, int seed) {
  // Seed 0 gives 10100 and seed 1 gives 01010, each repeated every five cells. Neighbouring seeds
  // differ, so a row stored one place off, or an output taken from the wrong seed, fails the
  // comparison.
  std::string p;
  for (int i = 0; i < n; ++i) p += ((seed * 7 + i * 3) % 5) < 2 ? '1' : '0';
  return p;
}

TEST_F(PairFileTest, LoadsAHundredPairsOfTheLargestNetwork) {
  std::string text = "# digits, written by a tool\r\n; a second kind of comment\n\n";
  // A semicolon separates patterns here, although at the start of a line it opens a comment.
  // Blanks around a comma or semicolon belong to that one separator.
  const char* separators[] = {" ", "\t", ",", ";", " , ", "\t;\t"};
  for (int p = 0; p < max_pairs; ++p)
    text += (p % 3 ? "" : "  ") + pattern(150, p) + separators[p % 6] + pattern(20, p + 1) +
            (p % 2 ? "\r\n" : "   \n");
  // The last index, 99, is odd, so its line ends in CR and LF and two characters have to go.
  text.pop_back();  // the last line without its line end
  text.pop_back();
  EXPECT_EQ(run("INPUTNEURON(150)\nOUTPUTNEURON(20)\nPAIRFILE(" + pair_file(text) + ")\n"), 0)
      << out;
  EXPECT_EQ(out, "");
  // target_num is the highest pair index, 99 for a hundred pairs, while cur_pair_num is the next
  // slot to fill.
  EXPECT_EQ(target_num, max_pairs - 1);
  EXPECT_EQ(cur_pair_num, max_pairs);
  for (int p = 0; p < max_pairs; ++p) {
    ASSERT_EQ(std::string(the_inputs[p], 150), pattern(150, p)) << "pair " << p;
    const std::string out_pattern = pattern(20, p + 1);
    for (int o = 0; o < 20; ++o)
      ASSERT_EQ(target[p][o], out_pattern[o] == '1' ? 0.9 : 0.1) << "pair " << p << " out " << o;
  }
}

// The file's three pairs replace the announced nine, and IOPAIR then continues at slot 3.
TEST_F(PairFileTest, LaterPairsFollowTheFilesPairs) {
  keys->push(key_code::esc);  // left over: nothing here pauses
  EXPECT_EQ(run("INPUTNEURON(2)\nOUTPUTNEURON(1)\nNUMBEROFPAIRS(9)\nPAIRFILE(" +
                pair_file("00 0\n01 1\n10 1\n") + ")\nIOPAIR(11,0)\n"),
            0);
  EXPECT_EQ(target_num, 2) << "the count is the file's";
  EXPECT_EQ(cur_pair_num, 4);
  EXPECT_EQ(std::string(the_inputs[3], 2), "11");
  EXPECT_EQ(keys->remaining(), 1u);
}

TEST_F(PairFileTest, ABadFileIsRefusedWithItsLineAndReasonAndNothingChanges) {
  const std::string good = "0101 10\n";
  struct {
    std::string text;  // the file; "-" for none at all
    std::string said;
  } cases[] = {
      {"-", ": cannot be read (No such file or directory)."},
      {"", ": the file holds no pairs."},
      {"# only a comment\n\n   \n", ": the file holds no pairs."},
      {good + "010 10\n",
       ", line 2: the input pattern has 3 cells, the network has 4 input neurons."},
      {good + "0101 1\n",
       ", line 2: the output pattern has 1 cells, the network has 2 output neurons."},
      {good + "0101 10 11\n", ", line 2: more than two patterns (a third one at column 9)."},
      {good + "0101\n", ", line 2: one pattern only; a pair needs an input and an output pattern."},
      {good + "  01x1 10\n", ", line 2: 'x' at column 5 is not 0, 1 or a separator."},
      {good + "0101 10\xc3\xa9\n", ", line 2: byte 0xC3 at column 8 is not 0, 1 or a separator."},
      {good + "0101,,10\n", ", line 2: an empty pattern at column 6."},
      {[&] {
         std::string many;
         for (int p = 0; p < 101; ++p) many += good;
         return many;
       }(),
       ", line 101: the file holds 101 pairs and the network holds at most 100; cut the file to "
       "100 pairs."},
      // Every further pattern line counts, a wrong one too; comments do not.
      {[&] {
         std::string many = "# digits\n";
         for (int p = 0; p < 149; ++p) many += good + (p % 50 == 0 ? "\n; more\n" : "");
         return many + "01x1 10\n";
       }(),
       ", line 106: the file holds 150 pairs and the network holds at most 100; cut the file to "
       "100 pairs."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 40));
    out.clear();
    network.input = 3;
    network.output = 1;
    target_num = 6;
    std::memset(the_inputs, 'z', sizeof the_inputs);
    for (auto& row : target)
      for (double& t : row) t = 0.5;
    const std::string path = c.text == "-" ? dir + "/missing.txt" : pair_file(c.text);
    escapes(1);
    EXPECT_EQ(run("PAIRFILE(" + path + ")\n"), status_commands_failed);
    EXPECT_TRUE(printed("\r\n Pair file " + path + c.said + "\r\n The training set is unchanged."))
        << out;
    EXPECT_EQ(keys->remaining(), 0u) << "the error pause took its Esc";
    EXPECT_EQ(target_num, 6);
    EXPECT_EQ(cur_pair_num, 0);
    for (int p = 0; p < max_pairs; ++p)
      for (int i = 0; i < max_inputs; ++i) ASSERT_EQ(the_inputs[p][i], 'z');
    for (const auto& row : target)
      for (double t : row) ASSERT_EQ(t, 0.5);
  }
}

TEST_F(PairFileTest, TheKeywordFollowsTheOthersAndNeedsAName) {
  EXPECT_EQ(parse("PAIRFILE(x)\n"), cmd_pairfile);
  EXPECT_EQ(parse("pairfile(x)\n"), cmd_pairfile);
  EXPECT_EQ(cmd_pairfile, cmd_randomseed + 1);
  // Lookup takes the first table entry that is a prefix of the line, so an earlier keyword that
  // begins PAIRFILE would hide it.
  for (int i = 0; i < cmd_pairfile; ++i)
    EXPECT_NE(std::strncmp(commands[i], "PAIRFILE", std::strlen(commands[i])), 0) << commands[i];
  escapes(1);
  EXPECT_EQ(run("PAIRFILE\n"), status_commands_failed);
  EXPECT_TRUE(printed("PAIRFILE needs the name of a pair file.")) << out;
}

}  // namespace
}  // namespace zelk::test

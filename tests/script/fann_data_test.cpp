// FANN data files read by PAIRFILE and TESTFILE: recognised by their first
// line, numbers laid out in any white space, only values equal to 1, 0 or -1
// taken, and the same training set as the pair file of the same pairs.
#include "script/fann_data.h"

#include <cstring>
#include <sstream>
#include <vector>

#include "script/test_file.h"
#include "script_fixture.h"
#include "training_fixture.h"
#include "ui/nnmaind_state.h"

namespace zelk::test {
namespace {

class FannDataTest : public ScriptTest {
 protected:
  std::string file(const std::string& name, const std::string& text) {
    const std::string path = dir + "/" + name;
    write_file(path, text);
    return path;
  }
};

const std::string examples = std::string(ZELK_SOURCE_DIR) + "/examples/";

// The pairs of a FANN file read by themselves, as "inputs outputs @line".
std::vector<std::string> take(const std::string& text, int inputs, int outputs, status& result,
                              int& line) {
  std::vector<std::string> taken;
  result = read_fann_pairs(text, inputs, outputs, 1000, [&](const pattern_line& read, int number) {
    taken.push_back(std::string(read.input) + " " + std::string(read.output) + " @" +
                    std::to_string(number));
  });
  line = result.line();
  return taken;
}

TEST_F(FannDataTest, RecognisedByAFirstLineOfThreeCounts) {
  const struct {
    const char* text;
    bool fann;
  } cases[] = {
      {"4 2 1\n-1 -1\n-1\n", true},
      {"4 2 1", true},
      {"\n  \r\n4\t2 1  \r\n", true},  // blank lines before it, blanks around
      {"\xEF\xBB\xBF"
       "4 2 1\n",
       true},
      {"0101 10 11\n", false},  // a wrong pair-file line, not counts
      {"4 2 01\n", false},
      {"4 2\n1\n", false},
      {"4 2 1 0\n", false},
      {"4 2 -1\n", false},
      {"4 2 1.0\n", false},
      {"# xor\n4 2 1\n", false},
      {"0101 10\n", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(is_fann_data(c.text), c.fann) << c.text;
}

// Every way of writing 1, 0 and -1 is taken; any other number or text is
// refused at its line and column.
TEST_F(FannDataTest, OnlyValuesEqualToOneZeroOrMinusOneAreTaken) {
  const struct {
    const char* value;
    char cell;  // 0: refused as not 1, 0 or -1; '?': not a number
  } cases[] = {
      {"1", '1'},
      {"1.0", '1'},
      {"1.00000000000000000000e+00", '1'},
      {"+1", '1'},
      {"1.", '1'},
      {"10e-1", '1'},
      {"0.1E1", '1'},
      {"100e-2", '1'},
      {"0", '0'},
      {"-0", '0'},
      {"0.0", '0'},
      {".0", '0'},
      {"0e99999999999999999999", '0'},
      {"0.00000000000000000000e+00", '0'},
      {"-1", '0'},
      {"-1.00000000000000000000e+00", '0'},
      {"0.5", 0},
      {"2", 0},
      {"-2", 0},
      {"1e1", 0},
      {"0.99999999999999999999", 0},  // a double would round it to 1
      {"1.0000000000000000000001", 0},
      {"1e-99999999999999999999", 0},
      {"abc", '?'},
      {"1e", '?'},
      {"1e+", '?'},
      {".", '?'},
      {"--1", '?'},
      {"+-1", '?'},
      {"1,0", '?'},
      {"0x1", '?'},
      {"inf", '?'},
      {"nan", '?'},
      {"1.0.0", '?'},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    status result;
    int line = -1;
    const auto taken = take(std::string("2 1 1\n0 1\n  1 ") + c.value + "\n", 1, 1, result, line);
    if (c.cell == '0' || c.cell == '1') {
      ASSERT_TRUE(result.ok()) << result.reason();
      EXPECT_EQ(line, 0);
      EXPECT_EQ(taken, (std::vector<std::string>{"0 1 @2", std::string("1 ") + c.cell + " @3"}));
      continue;
    }
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(line, 3);
    // Appended piece by piece: GCC's -O3 warns of a false overlap in "'" + s.
    std::string what = "'";
    what.append(c.value).append("' at column 5 is not ");
    EXPECT_EQ(result.reason(), what + (c.cell == '?' ? "a number"
                                                     : "1, 0 or -1; for real values see "
                                                       "docs/coming-from-fann.md, \"Real-valued "
                                                       "columns\""));
    EXPECT_EQ(taken, (std::vector<std::string>{"0 1 @2"})) << "the pairs before it";
  }
}

// FANN writes a pair as a line of inputs and a line of outputs; its reader
// takes numbers across any white space, and so does this one.
TEST_F(FannDataTest, NumbersMayBeLaidOutInAnyWhiteSpace) {
  const std::vector<std::string> xor_pairs = {"00 0 @2", "01 1 @4", "10 1 @6", "11 0 @8"};
  const struct {
    std::string text;
    std::vector<std::string> taken;
  } cases[] = {
      {"4 2 1\n-1 -1\n-1\n-1 1\n1\n1 -1\n1\n1 1\n-1\n", xor_pairs},
      {"4 2 1\r\n0 0\r\n0\r\n0 1\r\n1\r\n1 0\r\n1\r\n1 1\r\n0", xor_pairs},
      {"4 2 1\n0 0 0\n0 1 1\n1 0 1\n1 1 0\n", {"00 0 @2", "01 1 @3", "10 1 @4", "11 0 @5"}},
      {"4 2 1\n0 0 0 0 1 1\n1\t0 1 1\f1\v0\n", {"00 0 @2", "01 1 @2", "10 1 @3", "11 0 @3"}},
      {"\n\n4 2 1\n\n0\n0\n\n0 0 1 1 1 0 1 1 1 0", {"00 0 @5", "01 1 @8", "10 1 @8", "11 0 @8"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    status result;
    int line = -1;
    EXPECT_EQ(take(c.text, 2, 1, result, line), c.taken);
    EXPECT_TRUE(result.ok()) << result.reason();
    EXPECT_EQ(line, 0);
  }
}

// Counts that do not agree with the network or with the values that follow
// are refused as pair files refuse a wrong line, and nothing changes.
TEST_F(FannDataTest, ABadFileIsRefusedWithItsLineAndReason) {
  const struct {
    std::string text;
    std::string said;
  } cases[] = {
      {"4 2 1\n0 0 0\n0 1 1\n1 0 0.5\n1 1 0\n",
       ", line 4: '0.5' at column 5 is not 1, 0 or -1; for real values see "
       "docs/coming-from-fann.md, \"Real-valued columns\"."},
      {"1 2 1\n1 1 x1\n", ", line 2: 'x1' at column 5 is not a number."},
      {"1 2 1\n1 1 \xC3\xA9\n",
       ", line 2: a value with the byte 0xC3 at column 5 is not a number."},
      {"1 2 1\n1 1 0.1234567890123456789012345\n",
       ", line 2: '0.1234567890123456789...' at column 5 is not 1, 0 or -1; for real values see "
       "docs/coming-from-fann.md, \"Real-valued columns\"."},
      {"0 2 1\n", ", line 1: the first line gives no pairs."},
      {"1 3 1\n0 0 0 0\n",
       ", line 1: the first line gives 3 inputs, the network has 2 input neurons."},
      {"1 2 2\n0 0 0 0\n",
       ", line 1: the first line gives 2 outputs, the network has 1 output neuron."},
      {"101 2 1\n",
       ", line 1: the first line gives 101 pairs and the network holds at most 100; "
       "cut the file to 100 pairs and its first line to match."},
      {"99999999999999999999 2 1\n",
       ", line 1: the first line gives over 999999999999 pairs and "
       "the network holds at most 100; cut the file to 100 pairs "
       "and its first line to match."},
      {"1 99999999999999999999 1\n",
       ", line 1: the first line gives over 999999999999 inputs, "
       "the network has 2 input neurons."},
      {"3 2 1\n0 0 0\n1 1 1\n0 1\n",
       ": the file ends in pair 3 of the 3 its first line gives, after 2 values of its 3."},
      {"2 2 1\n0 0 0\n1 1 1\n1\n",
       ", line 4: '1' at column 1 follows the last of the 2 pairs the "
       "first line gives."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 40));
    out.clear();
    network.input = 1;
    network.output = 0;
    target_num = 6;
    std::memset(the_inputs, 'z', sizeof the_inputs);
    const std::string path = file("set.data", c.text);
    escapes(1);
    EXPECT_EQ(run("PAIRFILE(" + path + ")\n"), status_commands_failed);
    EXPECT_TRUE(printed("\r\n Pair file " + path + c.said + "\r\n The training set is unchanged."))
        << out;
    EXPECT_EQ(target_num, 6);
    EXPECT_EQ(the_inputs[0][0], 'z');
  }
}

// The digits example's pairs as a FANN file, OFF written as -1 and ON as FANN
// saves a 1: the same training set, so the same trained network to the bit.
std::string as_fann(const std::string& pair_text, int pairs) {
  std::ostringstream fann;
  fann << pairs << " 35 10\n";
  std::istringstream lines(pair_text);
  for (std::string line; std::getline(lines, line);) {
    if (line.empty() || line[0] == '#') continue;
    for (int part = 0; part < 2; ++part) {
      const std::string cells = part == 0 ? line.substr(0, 35) : line.substr(36, 10);
      for (std::size_t c = 0; c < cells.size(); ++c)
        fann << (c ? " " : "") << (cells[c] == '1' ? "1.00000000000000000000e+00" : "-1");
      fann << "\n";
    }
  }
  return fann.str();
}

TEST_F(FannDataTest, AFannFileTrainsToTheSameBitsAsThePairFile) {
  const std::string pair_text = read_file(examples + "digits.pairs");
  int pairs = 0;
  {
    std::istringstream lines(pair_text);
    for (std::string line; std::getline(lines, line);) pairs += !line.empty() && line[0] != '#';
  }
  const std::string fann = file("digits.data", as_fann(pair_text, pairs));
  std::string saved[2];
  for (int from = 0; from < 2; ++from) {
    keys = &fresh_start();
    init_lens();
    const std::string source = from == 0 ? examples + "digits.pairs" : fann;
    ASSERT_EQ(run("INPUTNEURON(35)\nINMIDLAYER(10)\nOUTPUTNEURON(10)\nPAIRFILE(" + source + ")\n"),
              0)
        << out;
    EXPECT_EQ(target_num, pairs - 1);
    assign_weights(11);
    train_rate = 0.3;
    momentum = 0.8;
    fixture::train_engine(200);
    const std::string path = dir + "/" + std::to_string(from) + ".net";
    ASSERT_EQ(run("SAVE(" + path + ")\n"), 0) << out;
    saved[from] = read_file(path);
  }
  EXPECT_GT(saved[0].size(), 1000u);
  EXPECT_EQ(saved[0], saved[1]);

  // And the test set as a FANN file gives the figures of the pair-file form.
  const std::string digits_test = read_file(examples + "digits.test");
  test_outcome figures[2];
  for (int from = 0; from < 2; ++from) {
    const std::string path =
        from == 0 ? examples + "digits.test" : file("digits-test.data", as_fann(digits_test, 10));
    out.clear();
    ASSERT_EQ(run("TESTFILE(" + path + ")\n"), 0) << out;
    figures[from] = last_test;
  }
  EXPECT_EQ(figures[1].patterns, 10);
  EXPECT_EQ(figures[1].within, figures[0].within);
  EXPECT_EQ(figures[1].rounded_right, figures[0].rounded_right);
  EXPECT_TRUE(figures[1].one_hot);
  EXPECT_EQ(figures[1].by_largest, figures[0].by_largest);
  EXPECT_EQ(figures[1].worst_error, figures[0].worst_error);
  // A pair's line is that of its first value: two lines a pair after the first.
  EXPECT_EQ(figures[1].worst_line % 2, 0);
}

// A FANN test set has no limit of 100: the count is the file's.
TEST_F(FannDataTest, ATestFileMayHoldAnyNumberOfPairs) {
  network.input = 1;
  network.output = 0;
  std::string text = "3000 2 1\n";
  for (int p = 0; p < 3000; ++p) text += (p % 2 ? "1 0 1\n" : "0 1 0\n");
  EXPECT_EQ(run("TESTFILE(" + file("many.data", text) + ")\n"), 0) << out;
  EXPECT_EQ(last_test.patterns, 3000);
  EXPECT_TRUE(last_test.with_outputs);
}

}  // namespace
}  // namespace zelk::test

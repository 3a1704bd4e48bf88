// TESTFILE: a test set read from a file in the pair-file format, every
// pattern recognised on the side, its figures as a line and kept for NETFACTS.
#include "script/test_file.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <sstream>
#include <vector>

#include "platform/failures.h"
#include "script_fixture.h"
#include "training_fixture.h"
#include "ui/nnmaind_state.h"

namespace zelk::test {
namespace {

class TestFileTest : public ScriptTest {
 protected:
  std::string file(const std::string& name, const std::string& text) {
    const std::string path = dir + "/" + name;
    write_file(path, text);
    return path;
  }
};

const std::string examples = std::string(ZELK_SOURCE_DIR) + "/examples/";

// The pattern lines of a test file read by itself: the patterns and the
// line each stands on.
struct taken_line {
  int line;
  std::string input, output;
  bool operator==(const taken_line&) const = default;
};
std::vector<taken_line> take(const std::string& text, int inputs, int outputs, status& result) {
  std::vector<taken_line> taken;
  result = read_test_lines(text, inputs, outputs, [&](const pattern_line& read, int number) {
    taken.push_back({number, std::string(read.input), std::string(read.output)});
  });
  EXPECT_EQ(result.line(), 0);
  return taken;
}

TEST_F(TestFileTest, ReaderTakesEveryPatternLineInOrder) {
  std::string many;
  std::vector<taken_line> many_taken;
  for (int p = 0; p < 3000; ++p) {  // far more lines than a training set holds
    std::string cells(150, '0');
    cells[p % 150] = '1';
    cells[(p * 7) % 150] = '1';
    many += cells + "\n";
    many_taken.push_back({p + 1, cells, ""});
  }
  struct {
    const char* what;
    std::string text;
    std::vector<taken_line> taken;
  } cases[] = {
      {"pairs", "0101 10\n0000 01\n", {{1, "0101", "10"}, {2, "0000", "01"}}},
      {"separators, no last line end",
       "0101,10\n  0101 ; 11\n0110\t\t00",
       {{1, "0101", "10"}, {2, "0101", "11"}, {3, "0110", "00"}}},
      {"comments, blank lines, a byte order mark, CR LF",
       "\xEF\xBB\xBF# drawn by hand\r\n; second kind\r\n\r\n   \n1111\r\n\t0001   \n",
       {{5, "1111", ""}, {6, "0001", ""}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    status result;
    EXPECT_EQ(take(c.text, 4, 2, result), c.taken);
    EXPECT_TRUE(result.ok()) << result.reason();
  }
  status result;
  EXPECT_EQ(take(many, 150, 20, result), many_taken);
  EXPECT_TRUE(result.ok()) << result.reason();
}

// Every wrong file is refused as PAIRFILE refuses one, before anything is
// written: the result file stays as it was and the last test's figures too.
TEST_F(TestFileTest, ABadFileIsRefusedWithItsLineAndReasonAndNothingIsWritten) {
  const std::string good = "0101 10\n";
  struct {
    std::string text;  // the file; "-" for none at all
    std::string said;
  } cases[] = {
      {"-", ": cannot be read (No such file or directory)."},
      {"", ": the file holds no patterns."},
      {"# only a comment\n\n   \n", ": the file holds no patterns."},
      {good + "010 10\n",
       ", line 2: the input pattern has 3 cells, the network has 4 input neurons."},
      {"0101\n01011\n",
       ", line 2: the input pattern has 5 cells, the network has 4 input neurons."},
      {good + "0101 1\n",
       ", line 2: the output pattern has 1 cells, the network has 2 output neurons."},
      {good + "0101 10 11\n", ", line 2: more than two patterns (a third one at column 9)."},
      {"# first\n" + good + "0101\n", ", line 3: no output pattern, but line 2 has one."},
      {"0101\n\n0101 10\n", ", line 3: an output pattern, but line 1 has none."},
      {good + "  01x1 10\n", ", line 2: 'x' at column 5 is not 0, 1 or a separator."},
      {good + "0101 10\xc3\xa9\n", ", line 2: byte 0xC3 at column 8 is not 0, 1 or a separator."},
      {good + "0101,,10\n", ", line 2: an empty pattern at column 6."},
      {std::string(test_file_max_bytes + 1, '\n'), ": larger than 16 MiB."},
  };
  const std::string results = dir + "/RESULTS.TXT";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 40));
    out.clear();
    network.input = 3;
    network.output = 1;
    write_file(results, "kept\r\n");
    last_test = {"earlier", 5, false, 0, 0, 0.1, 0.0, 0};
    const std::string path = c.text == "-" ? dir + "/missing.test" : file("set.test", c.text);
    escapes(1);
    EXPECT_EQ(run("TESTFILE(" + path + "," + results + ")\n"), status_commands_failed);
    EXPECT_TRUE(printed("\r\n Test file " + path + c.said + "\r\n Nothing was tested.")) << out;
    EXPECT_EQ(keys->remaining(), 0u) << "the error pause took its Esc";
    EXPECT_EQ(read_file(results), "kept\r\n");
    EXPECT_STREQ(last_test.name, "earlier");
    EXPECT_FALSE(printed("\nTest ")) << out;
  }
}

TEST_F(TestFileTest, TheKeywordFollowsTheOthersAndNeedsANameAndAFile) {
  EXPECT_EQ(parse("TESTFILE(x)\n"), cmd_testfile);
  EXPECT_EQ(parse("testfile(x,y)\n"), cmd_testfile);
  EXPECT_EQ(cmd_testfile, cmd_exportc - 1);
  for (int i = 0; i < cmd_testfile; ++i)
    EXPECT_NE(std::strncmp(commands[i], "TESTFILE", std::strlen(commands[i])), 0) << commands[i];
  escapes(2);
  EXPECT_EQ(run("TESTFILE\nTESTFILE(" + file("t", "0 0\n") + ",hold)\n"), status_commands_failed);
  EXPECT_TRUE(printed("TESTFILE needs the name of a test file.")) << out;
  EXPECT_TRUE(printed("TESTFILE writes its results to a file; HOLD keeps one pattern only."))
      << out;
  EXPECT_EQ(failure_count(), 2);
  EXPECT_EQ(last_test.name[0], '\0');
}

// The digits network trained on its pair file, as the example trains it.
void train_digits() {
  assign_weights(11);
  train_rate = 0.3;
  momentum = 0.8;
  fixture::train_engine(60);  // not yet learned: the figures are not all perfect
}

struct figures {
  int patterns = 0, within = 0, right = 0, worst_line = 0;
  double worst = -1.0;
  bool one_hot = true;
  int by_largest = 0;
};

// Each pattern of the file recognised by itself with RECOGNIZE, and the
// figures worked out from the outputs it gives.
figures recognise_each(const std::string& text, const std::function<int(const std::string&)>& run) {
  figures f;
  std::istringstream lines(text);
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    if (line.empty() || line[0] == '#') continue;
    const std::string input = line.substr(0, 35), output = line.substr(36, 10);
    run("RECOGNIZE(HOLD," + input + ")\n");
    ++f.patterns;
    bool within = true, right = true;
    for (int o = 0; o < 10; ++o) {
      const double wanted = output[o] == '1' ? 0.9 : 0.1;
      const double got = output_neuron[o].out;
      const double error = std::fabs(wanted - got);
      within = within && error <= margin;
      right = right && (got >= 0.5) == (wanted > 0.5);
      if (error > f.worst) f.worst = error, f.worst_line = number;
    }
    f.within += within;
    f.right += right;
    const auto on = output.find('1');
    if (on == std::string::npos || output.find('1', on + 1) != std::string::npos) {
      f.one_hot = false;
      continue;
    }
    bool largest = true;
    for (std::size_t o = 0; o < 10; ++o)
      largest = largest && (o == on || output_neuron[on].out > output_neuron[o].out);
    f.by_largest += largest;
  }
  return f;
}

TEST_F(TestFileTest, TheFiguresAreThoseOfASeparateRecognitionOfEachPattern) {
  ASSERT_EQ(run("INPUTNEURON(35)\nINMIDLAYER(10)\nOUTPUTNEURON(10)\nPAIRFILE(" + examples +
                "digits.pairs)\n"),
            0)
      << out;
  train_digits();
  // The example's own test set, and one whose outputs are partly wrong, so
  // that some patterns are not right when rounded.
  const std::string digits = read_file(examples + "digits.test");
  std::string shifted;
  {
    std::istringstream lines(digits);
    std::string line;
    for (int n = 0; std::getline(lines, line); ++n)
      shifted +=
          (n % 3 == 0 && line[0] != '#' ? line.substr(0, 36) + line.substr(37) + "0" : line) + "\n";
  }
  struct {
    const char* name;
    std::string text;
  } sets[] = {{"digits.test", digits}, {"shifted.test", shifted}};
  for (const auto& set : sets) {
    SCOPED_TRACE(set.name);
    const std::string path = file(set.name, set.text);
    out.clear();
    ASSERT_EQ(run("TESTFILE(" + path + ")\n"), 0) << out;
    const figures f = recognise_each(set.text, [this](const std::string& s) { return run(s); });
    EXPECT_EQ(last_test.patterns, 10);
    EXPECT_TRUE(last_test.with_outputs);
    EXPECT_EQ(last_test.within, f.within);
    EXPECT_EQ(last_test.rounded_right, f.right);
    EXPECT_EQ(last_test.worst_error, f.worst);
    EXPECT_EQ(last_test.worst_line, f.worst_line);
    EXPECT_EQ(last_test.one_hot, f.one_hot);
    if (f.one_hot) {
      EXPECT_EQ(last_test.by_largest, f.by_largest);
    }
    const std::string by_class =
        f.one_hot ? std::to_string(f.by_largest) + " of 10 right by the largest output, " : "";
    EXPECT_EQ(out, "Test " + path + ": " + std::to_string(f.within) + " of 10 within 0.1, " +
                       std::to_string(f.right) + " of 10 right when rounded, " + by_class +
                       "worst error " + error_beside_allowed(f.worst, 0.1) + " (line " +
                       std::to_string(f.worst_line) + ").\r\n");
  }
  // The example's targets are one digit each; a shifted target may be none.
  EXPECT_FALSE(last_test.one_hot);
  // Not all perfect, not all wrong: the figures tell the patterns apart.
  EXPECT_LT(last_test.rounded_right, 10);
  EXPECT_GT(last_test.rounded_right, 0);
}

// The class figure of a one-hot test set is what a user counts from the
// LEAVE result file of the same test: the blocks whose largest value is the
// target's ON output. Noisy drawings of the digits, so that it differs from
// the rounded figure.
TEST_F(TestFileTest, TheClassFigureIsTheCountOfItsLeaveResultFile) {
  ASSERT_EQ(run("INPUTNEURON(35)\nINMIDLAYER(10)\nOUTPUTNEURON(10)\nPAIRFILE(" + examples +
                "digits.pairs)\n"),
            0);
  train_digits();
  std::string text;
  std::vector<std::size_t> classes;
  unsigned noise = 12345;
  for (int copy = 0; copy < 15; ++copy)
    for (int p = 0; p <= target_num; ++p) {
      std::string input(the_inputs[p], 35), output;
      for (int flip = 0; flip < copy % 6; ++flip) {
        noise = noise * 1103515245u + 12345u;
        char& cell = input[(noise >> 16) % 35];
        cell = cell == '1' ? '0' : '1';
      }
      for (int o = 0; o < 10; ++o) output += target[p][o] > 0.5 ? '1' : '0';
      classes.push_back(output.find('1'));
      text += input + " " + output + "\n";
    }
  const std::string path = file("noisy.test", text);
  ASSERT_EQ(run("OUTPUT(LEAVE)\nTESTFILE(" + path + "," + dir + "/noisy.txt)\n"), 0) << out;

  // The result file: 10 values and a blank line for each pattern.
  std::istringstream results(read_file(dir + "/NOISY.TXT"));
  int counted = 0, ties = 0;
  for (std::size_t pattern = 0; pattern < classes.size(); ++pattern) {
    std::vector<std::string> values(10);
    std::string blank;
    for (auto& v : values) std::getline(results, v);
    std::getline(results, blank);
    ASSERT_EQ(blank, "\r");
    const auto top = std::max_element(values.begin(), values.end(),
                                      [](auto& a, auto& b) { return std::stod(a) < std::stod(b); });
    ties += std::count(values.begin(), values.end(), *top) > 1;
    counted += static_cast<std::size_t>(top - values.begin()) == classes[pattern];
  }
  ASSERT_EQ(ties, 0) << "a tie within 5 decimals makes the file ambiguous";
  EXPECT_TRUE(last_test.one_hot);
  EXPECT_EQ(last_test.patterns, static_cast<int>(classes.size()));
  EXPECT_EQ(last_test.by_largest, counted);
  EXPECT_TRUE(printed(", " + std::to_string(counted) + " of " + std::to_string(classes.size()) +
                      " right by the largest output, worst error "))
      << out;
  // Telling classes apart is easier than getting every output on its side.
  EXPECT_GT(last_test.by_largest, last_test.rounded_right);
  EXPECT_LT(last_test.by_largest, last_test.patterns);
}

// The class rule on a network whose outputs are set by hand: right only when
// the target's ON output is larger than every other one (a tie or a NaN is
// not), and a figure only when every target has exactly one ON output.
TEST_F(TestFileTest, TheClassFigureNeedsOneOnOutputAndAStrictlyLargestOne) {
  const double nan = std::nan("");
  struct {
    double weights[3];  // hidden to output: the outputs' order for every input
    std::string text;
    bool one_hot;
    int by_largest;
  } cases[] = {
      {{0, 1, 0}, "00 010\n11 100\n01 001\n10 010\n", true, 2},
      {{0, 1, 0}, "00 010\n\n# two ON\n11 110\n", false, 0},
      {{0, 1, 0}, "00 010\n11 000\n", false, 0},
      {{0, 1, 0}, "00\n11\n", false, 0},
      {{1, 1, 0}, "00 010\n00 100\n00 001\n", true, 0},  // a tie is no class
      {{0, nan, 0}, "00 010\n00 100\n", true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    network = {1, 2, 0};  // 2-1-3
    for (auto& neuron : input_neuron) neuron.weight[0] = 0.0;
    for (int o = 0; o < 3; ++o) inner_neuron[0].weight[o] = c.weights[o];
    out.clear();
    EXPECT_EQ(run("TESTFILE(" + file("set.test", c.text) + ")\n"), 0) << out;
    EXPECT_EQ(last_test.one_hot, c.one_hot);
    EXPECT_EQ(last_test.by_largest, c.by_largest);
    EXPECT_EQ(printed(" right by the largest output"), c.one_hot) << out;
  }
}

// With a result file, the blocks are those RECOGNIZE appends for the same
// patterns, in every output format, after what the file held.
TEST_F(TestFileTest, TheResultBlocksAreThoseOfRecognize) {
  ASSERT_EQ(run("INPUTNEURON(35)\nINMIDLAYER(10)\nOUTPUTNEURON(10)\nPAIRFILE(" + examples +
                "digits.pairs)\n"),
            0);
  train_digits();
  const std::string digits = read_file(examples + "digits.test");
  std::string recognize;
  {
    std::istringstream lines(digits);
    std::string line;
    while (std::getline(lines, line))
      if (line[0] != '#')
        recognize += "RECOGNIZE(" + dir + "/one.txt," + line.substr(0, 35) + ")\n";
  }
  for (const char* format : {"ROUND", "LEAVE", "BLOCKDOT"}) {
    SCOPED_TRACE(format);
    write_file(dir + "/ONE.TXT", "before\r\n");
    write_file(dir + "/ALL.TXT", "before\r\n");
    ASSERT_EQ(run(std::string("OUTPUT(") + format + ")\n" + recognize), 0);
    ASSERT_EQ(run(std::string("OUTPUT(") + format + ")\nTESTFILE(" + examples + "digits.test," +
                  dir + "/all.txt)\n"),
              0);
    EXPECT_EQ(read_file(dir + "/ALL.TXT"), read_file(dir + "/ONE.TXT"));
    EXPECT_GT(read_file(dir + "/ALL.TXT").size(), 100u);
  }
}

// A test reads the network and writes nothing of it: the saved file is the
// same byte for byte, and the free pattern and the held one are untouched.
TEST_F(TestFileTest, ATestLeavesTheModelAsItWas) {
  ASSERT_EQ(run("INPUTNEURON(35)\nINMIDLAYER(10)\nOUTPUTNEURON(10)\nPAIRFILE(" + examples +
                "digits.pairs)\nRECOGNIZE(HOLD,01110101011001110101110011000101110)\n"),
            0);
  train_digits();
  const std::string before = dir + "/before.net", after = dir + "/after.net";
  char free_pattern[sizeof run_input], held[sizeof hold_pattern];
  ASSERT_EQ(run("SAVE(" + before + ")\n"), 0) << out;
  std::memcpy(free_pattern, run_input, sizeof run_input);
  std::memcpy(held, hold_pattern, sizeof hold_pattern);
  ASSERT_EQ(run("OUTPUT(BLOCKDOT)\nTESTFILE(" + examples + "digits.test," + dir + "/r.txt)\nSAVE(" +
                after + ")\n"),
            0)
      << out;
  EXPECT_EQ(read_file(before), read_file(after));
  EXPECT_GT(read_file(before).size(), 1000u);
  EXPECT_EQ(std::memcmp(free_pattern, run_input, sizeof run_input), 0);
  EXPECT_EQ(std::memcmp(held, hold_pattern, sizeof hold_pattern), 0);
}

// Patterns of 150 cells, too long for a parameter, are recognised from a file:
// without outputs only the count is said.
TEST_F(TestFileTest, PatternsWithoutOutputsAreRecognisedAndCounted) {
  fixture::set_up_network(150, 4, 3, 2, 5, 0.5, 0.0);
  fixture::train_engine(5);
  std::string text, expected;
  for (int p = 0; p < 3; ++p) {
    char row[max_inputs + 1] = {};
    for (int i = 0; i < 150; ++i) row[i] = (i * (p + 2)) % 7 < 3 ? '1' : '0';
    text += std::string(row) + "\n";
    double outputs[max_outputs];
    outputs_for_pattern(row, outputs);
    out_format = out_leave;
    append_result_block(outputs, expected);
  }
  const std::string path = file("big.test", text);
  EXPECT_EQ(run("OUTPUT(LEAVE)\nTESTFILE(" + path + "," + dir + "/big.txt)\n"), 0) << out;
  EXPECT_EQ(out, "Test " + path + ": 3 patterns recognised.\r\n");
  EXPECT_EQ(read_file(dir + "/BIG.TXT"), expected);
  EXPECT_FALSE(last_test.with_outputs);
  EXPECT_EQ(last_test.patterns, 3);

  out.clear();
  EXPECT_EQ(run("TESTFILE(" + file("one.test", text.substr(0, 151)) + ")\n"), 0) << out;
  EXPECT_TRUE(printed(": 1 pattern recognised.\r\n")) << out;
}

// A result file that cannot be opened is said before anything is measured.
TEST_F(TestFileTest, AResultFileThatCannotBeOpenedIsRefused) {
  network.input = 1;
  network.output = 0;
  last_test = {"earlier", 5, false, 0, 0, 0.1, 0.0, 0};
  escapes(1);
  EXPECT_EQ(run("TESTFILE(" + file("t.test", "01 1\n") + "," + dir + "/no/such/r.txt)\n"),
            status_commands_failed);
  EXPECT_TRUE(printed("Error opening: " + dir + "/no/such/R.TXT (No such file or directory)"))
      << out;
  ASSERT_EQ(failure_reports().size(), 1u);
  EXPECT_NE(failure_reports()[0].find("Error opening: " + dir +
                                      "/no/such/R.TXT (No such file or directory)"),
            std::string::npos)
      << failure_reports()[0];
  EXPECT_STREQ(last_test.name, "earlier");
}

// A write that fails after the figures are printed: the failure reported is
// the write error with its reason, not the figures line before it.
TEST_F(TestFileTest, AWriteErrorIsTheFailureWithItsReason) {
  network.input = 1;
  network.output = 0;
  const std::string full = dir + "/FULL.TXT";
  ASSERT_EQ(symlink("/dev/full", full.c_str()), 0);
  escapes(1);
  EXPECT_EQ(run("TESTFILE(" + file("t.test", "01 1\n") + "," + dir + "/full.txt)\n"),
            status_commands_failed);
  EXPECT_TRUE(printed("Error writing: " + full + " (No space left on device)")) << out;
  ASSERT_EQ(failure_reports().size(), 1u);
  EXPECT_NE(failure_reports()[0].find("Error writing: " + full + " (No space left on device)"),
            std::string::npos)
      << failure_reports()[0];
  EXPECT_EQ(last_test.patterns, 1) << "the figures still count";
}

// Results appended to the test file would become patterns of its next run.
TEST_F(TestFileTest, TheTestFileItselfIsNoResultsFile) {
  network.input = 1;
  network.output = 0;
  const std::string text = "01 1\n10 0\n";
  const std::string test = file("X.TEST", text);
  const std::string link = dir + "/LINK.TEST";
  ASSERT_EQ(symlink("X.TEST", link.c_str()), 0);
  for (const std::string& results : {test, dir + "/x.test", dir + "/./link.test"}) {
    SCOPED_TRACE(results);
    reset_failures();
    escapes(1);
    EXPECT_EQ(run("TESTFILE(" + test + "," + results + ")\n"), status_commands_failed);
    EXPECT_EQ(read_file(test), text);
    ASSERT_EQ(failure_reports().size(), 1u);
    EXPECT_NE(failure_reports()[0].find("is the test file itself"), std::string::npos)
        << failure_reports()[0];
  }
}

}  // namespace
}  // namespace zelk::test

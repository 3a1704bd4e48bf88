// Control flow in scripts: the two conditionals and their branches, GOTO on the
// raw file text, WAITFORKEY, SYSTEM and RANDOMSEED.
#include <cstring>
#include <ctime>
#include <vector>

#include "platform/failures.h"
#include "script_fixture.h"

namespace zelk::test {
namespace {

class ControlTest : public ScriptTest {};

TEST_F(ControlTest, IfinputComparesTheTypedLineInCapitals) {
  struct {
    const char* typed;
    const char* pattern;
    bool equal;
  } cases[] = {
      {"yes", "YES", true},  {"Yes", "YES", true}, {"YES", "YES", true},
      {"yes", "yes", false}, {"no", "YES", false}, {"YES ", "YES", false},
      {"", "", true},        {"\x1b", "", true},   {"\x1b", "Y", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.typed) + " vs " + c.pattern);
    out.clear();
    keys->push_text(c.typed);
    if (std::strcmp(c.typed, "\x1b") != 0) keys->push(key_code::enter);
    run(std::string("IFINPUT(") + c.pattern + ",WRITE([eq]),WRITE([ne]))\n");
    EXPECT_EQ(printed("[eq]"), c.equal) << out;
    EXPECT_EQ(printed("[ne]"), !c.equal) << out;
    EXPECT_EQ(keys->remaining(), 0u);
  }
}

TEST_F(ControlTest, BranchChoice) {
  struct {
    const char* script;
    const char* expected;  // text that must appear
    int pauses;
  } cases[] = {
      // No third parameter: nothing happens when the comparison fails.
      {"IFOUTPUT(x,WRITE([eq]))\nWRITE(end)\n", "end", 0},
      {"IFOUTPUT(x,WRITE([eq]),NULL)\nWRITE(end)\n", "end", 0},
      // null in small letters is looked up like any command.
      {"IFOUTPUT(x,WRITE([eq]),null)\n", "\n\r Unrecognized command in IF:\r\nnull", 1},
      // An empty second parameter is not the empty branch.
      {"IFOUTPUT(,,WRITE([ne]))\n", "\n\r Unrecognized command in IF:\r\n", 1},
      // Before any recognition the held pattern is empty.
      {"IFOUTPUT(,WRITE([eq]),WRITE([ne]))\n", "[eq]", 0},
      // The branch is parsed afresh: its quotes now mark a parameter.
      {"IFOUTPUT(,WRITELN(\"a, b\"))\n", "a, b\r\n", 0},
      // The branch is a line of its own, held to the same parameter table.
      {"IFOUTPUT(,\"WRITE(1,2,3,4,5,6,7,8,9,10,11)\")\n",
       "\r\n More than 10 parameters in line:\r\nWRITE(1,2,3,4,5,6,7,8,9,10,11)", 1},
      {"IFOUTPUT(,IFOUTPUT(,WRITE([inner])))\n",
       "\n\r If statements cannot be nested in line:\r\nIFOUTPUT(,WRITE([inner]))", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    out.clear();
    escapes(c.pauses);
    run(c.script);
    EXPECT_TRUE(printed(c.expected)) << out;
    // A branch that was not chosen, or an inner branch, never runs.
    EXPECT_FALSE(printed("[ne][eq]") || printed("[eq][ne]") || out.find("[inner]") == 0);
    EXPECT_EQ(keys->remaining(), 0u);
  }
  std::strcpy(hold_pattern, "10");
  out.clear();
  run("IFOUTPUT(10,WRITE([eq]),WRITE([ne]))\nIFOUTPUT(1,WRITE([eq]),WRITE([ne]))\n");
  EXPECT_EQ(out, "[eq][ne]");
}

TEST_F(ControlTest, NestedIfinputHasReadItsLineButRunsNoBranch) {
  keys->push_text("Y\r");
  escapes(1);
  run("IFOUTPUT(,IFINPUT(Y,WRITE([inner])))\nWRITE(next)\n");
  EXPECT_TRUE(printed("If statements cannot be nested"));
  EXPECT_GT(out.find("[inner]"), out.find("nested"));  // only in the message
  EXPECT_TRUE(printed("next"));
  EXPECT_EQ(keys->remaining(), 0u);
}

TEST_F(ControlTest, GotoFindsLabelsOnTheRawText) {
  struct {
    const char* script;
    const char* transcript;
  } cases[] = {
      {"GOTO(end)\nWRITE(skipped)\nEND:\nWRITE(after)\n", "after"},
      {"GOTO(START)\nWRITE(skipped)\nstart:\nWRITE(after)\n", "after"},
      // The last two characters go whatever they are: TRAINME ends in E\n.
      {"GOTO(TRAINM)\nWRITE(skipped)\nTRAINME\nWRITE(after)\n", "after"},
      // A label in the last line of the file is found, with its line end or without.
      {"GOTO(last)\nWRITE(skipped)\nLAST:\n", ""},
      {"GOTO(End)\nWRITE(a)\nEND:", ""},
      // Labels with spaces are never found; the script ends at once.
      {"GOTO(END)\nWRITE(a)\nEND :\nWRITE(b)\n", "\n\rLabel END does not exist."},
      {"GOTO(END)\nWRITE(a)\n  END:\nWRITE(b)\n", "\n\rLabel END does not exist."},
      {"GOTO(nowhere)\nWRITE(a)\n", "\n\rLabel NOWHERE does not exist."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    out.clear();
    // A missing label makes no pause, but the command failed.
    const bool found = std::string(c.transcript).find("Label") == std::string::npos;
    EXPECT_EQ(run(c.script), found ? 0 : status_commands_failed);
    EXPECT_EQ(out, c.transcript);
  }
}

TEST_F(ControlTest, BackwardGotoLoopsUntilABranchLeads) {
  keys->push_text("n\rno\ry\r");
  // The search starts at the top of the file, so the second TOP: is never reached.
  run("TOP:\nWRITE(q)\nIFINPUT(Y,GOTO(OUT),GOTO(TOP))\nTOP:\nWRITE(never)\nOUT:\n"
      "WRITE(done)\n");
  std::string shown;
  for (char ch : out)
    if (ch == 'q' || ch == 'd') shown += ch;
  EXPECT_EQ(shown.substr(0, 3), "qqq");
  EXPECT_TRUE(printed("done"));
  EXPECT_FALSE(printed("never"));
}

TEST_F(ControlTest, WaitForKeyComparesEveryCode) {
  struct {
    const char* code;
    std::vector<int> keys;  // negative: an extended key with that scan code
    std::size_t left;
  } cases[] = {
      {"13", {'a', key_code::esc, key_code::enter, 'b'}, 1},
      {"27", {key_code::enter, key_code::esc}, 0},
      {"0", {'x', -scan::f1, 'z'}, 1},  // ends on the first code of F1
      {"59", {'a', ';', 'z'}, 1},
      {"59", {'a', -scan::f1, 'z'}, 1},  // and on its scan code
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    for (int k : c.keys) {
      if (k < 0)
        keys->push_scan(static_cast<unsigned char>(-k));
      else
        keys->push(static_cast<unsigned char>(k));
    }
    run(std::string("WAITFORKEY(") + c.code + ")\n");
    EXPECT_EQ(keys->remaining(), c.left);
    while (keys->remaining()) getch();
    reset_keys();
  }
}

TEST_F(ControlTest, SystemHandsItsTextOverUnchanged) {
  std::vector<std::string> ran;
  set_command_runner([&](const std::string& text) {
    ran.push_back(text);
    return 3;  // the result is not used
  });
  run("SYSTEM(\"echo hi > x.txt\")\nSYSTEM(ls)\nSYSTEM\nWRITE(go on)\n");
  ASSERT_EQ(ran.size(), 3u);
  EXPECT_EQ(ran[0], "echo hi > x.txt");
  EXPECT_EQ(ran[1], "ls");
  EXPECT_EQ(ran[2], "");
  EXPECT_EQ(out, "goon");
}

class logged_lines : public presenter {
 public:
  explicit logged_lines(std::vector<std::string>* lines) : lines_(lines) {}
  void progress_line(const char* text) override { lines_->push_back(text); }

 private:
  std::vector<std::string>* lines_;
};

// Every command a script runs shows in the transcript before it runs, with
// control characters in a visible form; --no-system refuses each one as a
// failed command and the script goes on.
TEST_F(ControlTest, SystemIsLoggedAndCanBeRefused) {
  std::vector<std::string> ran, logged;
  set_presenter(std::make_unique<logged_lines>(&logged));
  set_command_runner([&](const std::string& text) {
    ran.push_back(text);
    return 0;
  });
  EXPECT_EQ(run("SYSTEM(\"echo hi > x.txt\")\nSYSTEM(\"printf \x1b]0;t\x07\")\n"), 0);
  EXPECT_EQ(logged,
            (std::vector<std::string>{"SYSTEM: echo hi > x.txt", "SYSTEM: printf ^[]0;t^G"}));
  EXPECT_EQ(ran.size(), 2u);

  ran.clear();
  logged.clear();
  set_commands_refused(true);
  escapes(1);
  EXPECT_EQ(run("SYSTEM(\"echo hi > x.txt\")\nWRITE(on)\n"), status_commands_failed);
  EXPECT_TRUE(ran.empty());
  EXPECT_TRUE(logged.empty());
  ASSERT_EQ(failure_reports().size(), 1u);
  EXPECT_NE(failure_reports()[0].find(
                ":1: SYSTEM refused: this run does not run programs (--no-system)."),
            std::string::npos)
      << failure_reports()[0];
  EXPECT_EQ(keys->remaining(), 0u);
}

std::vector<double> weights_after_reset() {
  assign_weights(weight_reset_seed());
  std::vector<double> w;
  for (int i = 0; i <= network.input; ++i)
    for (int h = 0; h <= network.in_mid_layer; ++h) w.push_back(input_neuron[i].weight[h]);
  for (int h = 0; h <= network.in_mid_layer; ++h)
    for (int o = 0; o <= network.output; ++o) w.push_back(inner_neuron[h].weight[o]);
  return w;
}

TEST_F(ControlTest, RandomSeedFixesEveryLaterReset) {
  run("RANDOMSEED(1234)\n");
  auto first = weights_after_reset();
  auto again = weights_after_reset();
  EXPECT_EQ(first, again);
  run("RANDOMSEED(65535)\n");
  EXPECT_NE(weights_after_reset(), first);
  run("RANDOMSEED(01234)\n");
  EXPECT_EQ(weights_after_reset(), first);

  const char* refused[] = {"65536", "-1", "abc", "12x", "1,2", "+5", " 7"};
  for (const char* value : refused) {
    SCOPED_TRACE(value);
    out.clear();
    escapes(1);
    run(std::string("RANDOMSEED(\"") + value + "\")\n");
    EXPECT_TRUE(printed("): the seed must be one number from 0 to 65535.")) << out;
    EXPECT_EQ(keys->remaining(), 0u);
    EXPECT_EQ(weights_after_reset(), first);  // the seed in force is kept
  }

  // The refusal quotes what was given, every parameter of it.
  for (const char* line : {"RANDOMSEED(1,2)\n", "RANDOMSEED(7,abc,3)\n"}) {
    SCOPED_TRACE(line);
    out.clear();
    escapes(1);
    run(line);
    const std::string given(line + 11, std::strlen(line) - 13);
    EXPECT_TRUE(printed(" RANDOMSEED(" + given + "): the seed must be")) << out;
  }
}

TEST_F(ControlTest, RandomSeedWithoutANumberGoesBackToTheClock) {
  for (const char* line : {"RANDOMSEED()\n", "RANDOMSEED\n"}) {
    SCOPED_TRACE(line);
    run("RANDOMSEED(9)\n");
    run(line);
    EXPECT_EQ(out, "");  // accepted: no refusal, no pause
    // The clock's seconds, cut to their low 16 bits.
    const auto before = static_cast<unsigned long>(std::time(nullptr)) & 0xFFFFu;
    const unsigned long seed = weight_reset_seed();
    const auto after = static_cast<unsigned long>(std::time(nullptr)) & 0xFFFFu;
    EXPECT_TRUE(seed == before || seed == after) << seed;
  }
}

}  // namespace
}  // namespace zelk::test

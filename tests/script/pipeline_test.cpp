// Scripts in pipelines: the transcript shows the windows a run waits on and
// the answers on their own lines, batch runs pass over the waits that only
// acknowledge, failed commands give status 4 and one report each, and
// numbers are read as decimals only.
#include <sstream>
#include <string>
#include <vector>

#include "platform/failures.h"
#include "platform/keys.h"
#include "platform/transcript.h"
#include "script_fixture.h"
#include "ui/nnmaind.h"

namespace zelk::test {
namespace {

class PipelineTest : public ScriptTest {
 protected:
  // The real transcript presenter, writing into `log`.
  void use_transcript() { set_presenter(std::make_unique<transcript_presenter>(log)); }
  std::string transcript() {
    active_presenter().finish();
    return log.str();
  }
  std::string report(int line, const std::string& message) const {
    return "zelk: " + dir + "/script.zlk:" + std::to_string(line) + ": " + message;
  }
  std::ostringstream log;
};

// XOR with a seed that learns well within the epoch limit.
const std::string learning_xor =
    "INPUTNEURON(2)\nINMIDLAYER(4)\nOUTPUTNEURON(1)\nNUMBEROFPAIRS(4)\n"
    "IOPAIR(00,0)\nIOPAIR(01,1)\nIOPAIR(10,1)\nIOPAIR(11,0)\n"
    "LEARNRATE(0.5)\nMOMENTUM(0.9)\nRANDOMSEED(7)\n";

// A question, the facts window, two failing commands, training that learns
// and a message window.
const std::string talking_script = learning_xor +                            // lines 1-11
                                   "WRITE(\"Which case? \")\n"               // 12
                                   "QUESTION(1,\"A or B: \",2,A,01,B,10)\n"  // 13
                                   "NETFACTS\n"                              // 14
                                   "INPUTNEURON(999)\n"                      // 15
                                   "TRAINME(3000)\n"                         // 16
                                   "OUTPUT(BOGUS)\n"                         // 17
                                   "ADDMESSAGE(\"All done\")\n"              // 18
                                   "SHOWMESSAGE\n"                           // 19
                                   "WRITELN(end)";                           // 20, no line end

TEST_F(PipelineTest, TheTranscriptShowsEveryWindowAndTheAnswersOnTheirOwnLines) {
  use_transcript();
  // x is no answer; b is. Enter for the facts, Esc for the first error, Y at
  // the reset question, Enter for the completion notice, Esc, Enter.
  keys->push_text("x\rb\r\r\x1bY\r\x1b\r");
  keys->hold_polls(1 << 30);  // as from a pipe: no key counts as pressed during training
  EXPECT_EQ(run(talking_script), status_commands_failed);
  EXPECT_EQ(keys->remaining(), 0u);
  const std::string text = transcript();
  for (const char* line : {
           "Which case? x\n",
           "A or B: b\n",
           " Current Settings                           Current Settings\n",
           "Learning Rate: 0.50\n",
           "Weight change momentum: 0.90               INPUT Neurons: 2\n",
           "                                           Press [ENTER] to continue.\n",
           " INPUTNEURON(999): the count must be 1..150.\n",
           "Reset the network's weights first? [y/n] Y\n",
           "Training Status\n",
           "Percent Learned: 100.00%\n",
           "Traing Complete.  Press [ENTER].\n",
           " Unknown output format: BOGUS\n",
           "All done\nPress [ENTER] to continue.\n",
           "end\n",
       })
    EXPECT_NE(text.find(line), std::string::npos) << "missing: " << line << "\nin:\n" << text;
  EXPECT_EQ(text.find("skipped"), std::string::npos) << "every wait took its key";
  EXPECT_EQ(run_input[0], '1') << "the answer B set the pattern 10";
}

TEST_F(PipelineTest, ABatchRunReadsOnlyTheAnswersItAsksFor) {
  use_transcript();
  set_batch_mode(true);
  keys->push_text("b\rY");  // the question and the reset question; nothing else
  EXPECT_EQ(run(talking_script), status_commands_failed);
  EXPECT_EQ(keys->remaining(), 0u);
  EXPECT_EQ(failure_reports(),
            (std::vector<std::string>{report(15, "INPUTNEURON(999): the count must be 1..150."),
                                      report(17, "Unknown output format: BOGUS")}));
  const std::string text = transcript();
  // The texts of the skipped waits are there, an Enter prompt marked as not
  // waited for; the error pause's prompt is not shown.
  for (const char* shown : {"Press [ENTER] to continue. (skipped by --batch)\n",
                            "Traing Complete.  Press [ENTER]. (skipped by --batch)\n",
                            "All done\nPress [ENTER] to continue. (skipped by --batch)\n",
                            "the count must be 1..150.", "end"})
    EXPECT_NE(text.find(shown), std::string::npos) << shown << " in:\n" << text;
  EXPECT_EQ(text.find("Hit [ESC]"), std::string::npos) << text;

  // Without its two faults the same script succeeds.
  std::string clean = talking_script;
  for (const char* fault : {"INPUTNEURON(999)\n", "OUTPUT(BOGUS)\n"})
    clean.erase(clean.find(fault), std::string(fault).size());
  keys->push_text("b\rY");
  EXPECT_EQ(run(clean), 0);
  EXPECT_EQ(keys->remaining(), 0u);
  EXPECT_EQ(failure_reports().size(), 2u) << "no new reports";

  // The diagram's key only acknowledges the picture, which is named all the
  // same: one line, with the picture file when one is written, no Braille.
  log.str("");
  const std::string png = dir + "/net.png", svg = dir + "/net.svg";
  EXPECT_EQ(run("DRAWNETWORK\nDRAWNETWORK(" + png +
                ")\nOUTPUTNEURON(2)\nINMIDLAYER(1)\nDRAWNETWORK(" + svg + ")\nWRITELN(after)\n"),
            0);
  EXPECT_EQ(transcript().find("\xe2\xa0"), std::string::npos) << "no Braille rows";
  EXPECT_EQ(log.str(),
            "Network diagram: 2 inputs, 4 hidden neurons, 1 output.\n"
            "Network diagram: 2 inputs, 4 hidden neurons, 1 output; picture written "
            "to " +
                png +
                ".\n"
                "Network diagram: 2 inputs, 1 hidden neuron, 2 outputs; weight picture "
                "written to " +
                svg + ".\nafter\n");
}

TEST_F(PipelineTest, EachFailedCommandIsReportedWithItsLineAndTheFirstLineOfItsMessage) {
  set_batch_mode(true);
  struct {
    std::string script;
    int line;
    std::string message;
  } cases[] = {
      {"WRITELN(fine)\nFOO(1)\n", 2, "Unrecognized command: FOO(1)"},
      {"\n\n  WRITE(\"(\")\n", 3, "Parenthesis or double quotes unbalanced in line: WRITE(\"(\")"},
      {"GOTO(nowhere)\nWRITE(a)\n", 1, "Label NOWHERE does not exist."},
      {"INPUTNEURON(4)\nINMATRIXSIZE(3,3)\nIOPAIR(MATRIX,10)\n", 3,
       "Input matrix size is incorrect."},
      {"IFOUTPUT(,NOSUCH)\n", 1, "Unrecognized command in IF: NOSUCH"},
      {"LOAD(" + dir + "/missing.net)\n", 1,
       "Error in opening: " + dir + "/missing.net (No such file or directory)"},
      {"SAVE(" + dir + "/no/such/folder/n.net)\n", 1,
       "Error in saving: " + dir + "/no/such/folder/n.net (No such file or directory)"},
      {"RECOGNIZE(" + dir + "/no/such/folder/r.txt,01)\n", 1,
       "Error opening: " + dir + "/no/such/folder/R.TXT (No such file or directory)"},
      {"ADDMESSAGE(" + std::string(61, 'x') + ")\n", 1, "Message line is too long."},
      {"WRITELN(a)\nWRITELN(b)\nQUESTION(1,x,1,A,1z)\n", 3, "Pattern must be all 1's and 0's"},
      // A line too long to read whole is refused whole, with its own line number.
      {"WRITE(a)\nWRITE(a)" + std::string(191, ' ') + "BAD\n", 2,
       "the line is longer than 199 characters"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    reset_failures();
    keys->push_text("a\r");  // for the QUESTION
    const int status = run(c.script);
    EXPECT_EQ(status, status_commands_failed);
    ASSERT_EQ(failure_reports().size(), 1u);
    EXPECT_EQ(failure_reports()[0], report(c.line, c.message));
  }
  // Outside a script run nothing is noted.
  reset_failures();
  note_failure("not in a script");
  EXPECT_EQ(failure_count(), 0);
}

// Refusals that would mislead name what misled: a character at the start of
// the line that cannot be seen, a keyword the prefix rule took for a shorter
// one (said only when the command then fails, on the screen and in the
// report, and never for a later line).
TEST_F(PipelineTest, RefusalsNameAnInvisibleStartAndTheKeywordMeant) {
  set_batch_mode(true);
  const std::string tab_reason = "which is not removed as spaces are: the keyword must come first";
  struct {
    std::string script;
    std::vector<std::string> reports;
    std::string screen;  // printed through the console
  } cases[] = {
      {"\tWRITELN(x)\n",
       {report(
           1, "Unrecognized command: WRITELN(x) (the line starts with a tab, " + tab_reason + ")")},
       "\tWRITELN(x)\n\r The line starts with a tab, " + tab_reason + "."},
      {"\x01WRITE(x)",  // the last line, without a line end
       {report(1,
               "Unrecognized command: \x01WRITE(x) (the line starts with the control character "
               "0x01, " +
                   tab_reason + ")")},
       "\x01WRITE(x)\r\n The line starts with the control character 0x01"},
      {"\xFFWRITE(x)\n",
       {report(1, "Unrecognized command: \u00a0WRITE(x) (the line starts with a no-break space, " +
                      tab_reason + ")")},
       " The line starts with a no-break space"},
      {"OUTPUTNEURO(3)\n",
       {report(1, "Unknown output format: 3; did you mean OUTPUTNEURON?")},
       " Unknown output format: 3\r\n did you mean OUTPUTNEURON?"},
      {"IFOUTPUT(,OUTPUTNEURO(3),NULL)\n",
       {report(1, "Unknown output format: 3; did you mean OUTPUTNEURON?")},
       "did you mean OUTPUTNEURON?"},
      // WRITELINE runs WRITE, which works: nothing to say; FOO's refusal has
      // no hint left over.
      {"WRITELINE(x)\nFOO\n", {report(2, "Unrecognized command: FOO")}, "x"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    reset_failures();
    out.clear();
    EXPECT_EQ(run(c.script), status_commands_failed);
    EXPECT_EQ(failure_reports(), c.reports);
    EXPECT_TRUE(printed(c.screen)) << out;
    if (c.script.rfind("WRITELINE", 0) == 0) {
      EXPECT_FALSE(printed("did you mean")) << out;
    }
  }
}

// Decimal numbers only, and in full: anything else is refused (status 4, one
// report per command) and the old value stays.
TEST_F(PipelineTest, NumbersAreDecimalOnly) {
  const double kept = 0.7;
  struct {
    const char* text;
    double value;
  } cases[] = {
      {"0.25", 0.25},  {"1.5e-1", 0.15}, {".5", 0.5},      {"1.", 1.0},        {"1e", kept},
      {"3x", kept},    {"nan", kept},    {"-inf", kept},   {"INFINITY", kept}, {"0x10", kept},
      {"0x1p3", kept}, {"1e999", kept},  {"-1e999", kept}, {"abc", kept},      {"", kept},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    train_rate = momentum = margin = kept;
    const std::string value = c.text;
    const bool refused = c.value == kept;
    if (refused) escapes(3);
    const int before = failure_count();
    EXPECT_EQ(run("LEARNRATE(" + value + ")\nMOMENTUM(" + value + ")\nALLOWERROR(" + value + ")\n"),
              refused ? status_commands_failed : 0);
    EXPECT_EQ(failure_count() - before, refused ? 3 : 0);
    EXPECT_EQ(train_rate, c.value);
    EXPECT_EQ(momentum, c.value);
    EXPECT_EQ(margin, c.value);
  }
}

// A run that diverged holds weights that are not numbers: its SAVE is a
// failed command with the advice, and the good file stays.
TEST_F(PipelineTest, SavingADivergedNetworkFailsAndKeepsTheOldFile) {
  set_batch_mode(true);
  const std::string net = dir + "/good.net";
  write_file(net, "a good network");
  keys->push_text("Y\r");  // the reset question
  const std::string diverging =
      "INPUTNEURON(2)\nINMIDLAYER(2)\nOUTPUTNEURON(1)\nNUMBEROFPAIRS(4)\n"
      "IOPAIR(00,0)\nIOPAIR(01,1)\nIOPAIR(10,1)\nIOPAIR(11,0)\n"
      "LEARNRATE(1e308)\nMOMENTUM(0.9)\nRANDOMSEED(7)\nTRAINME(5)\n";
  EXPECT_EQ(run(diverging + "SAVE(" + net + ")\n"), status_commands_failed);
  EXPECT_FALSE(weights_finite());
  EXPECT_EQ(read_file(net), "a good network");
  const std::string advice =
      "Not saved: the weights are not numbers (the training diverged: lower the learning rate).";
  ASSERT_FALSE(failure_reports().empty());
  EXPECT_EQ(failure_reports().back(), report(13, advice));
  EXPECT_TRUE(printed(advice)) << out;
}

}  // namespace
}  // namespace zelk::test

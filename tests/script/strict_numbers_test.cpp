// Parameters that must be numbers: every numeric parameter of the language
// takes the decimal forms in full and refuses anything else with
// "COMMAND(text): not a number." (a failure: status 4), keeping the old value,
// and a learning setting refuses a number outside its range the same way;
// literal patterns of another length than their layer are taken with a
// warning, which is no failure.
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/backprop.h"
#include "platform/failures.h"
#include "script_fixture.h"
#include "ui/nnmaind.h"

namespace zelk::test {
namespace {

class StrictNumbersTest : public ScriptTest {};

struct numeric_parameter {
  const char* line;  // @ stands for the text under test
  bool whole;        // a whole number (else any decimal number)
  std::function<double()> value;
  std::optional<learning_setting> range = {};  // a learning setting's range
};

const std::vector<numeric_parameter> parameters = {
    {"INPUTNEURON(@)", true, [] { return network.input + 1.0; }},
    {"OUTPUTNEURON(@)", true, [] { return network.output + 1.0; }},
    {"INMIDLAYER(@)", true, [] { return network.in_mid_layer + 1.0; }},
    {"NUMBEROFPAIRS(@)", true, [] { return target_num + 1.0; }},
    {"INMATRIXSIZE(@,3)", true, [] { return in_hsize; }},
    {"INMATRIXSIZE(3,@)", true, [] { return in_vsize; }},
    {"OUTMATRIXSIZE(@,3)", true, [] { return out_hsize; }},
    {"OUTMATRIXSIZE(3,@)", true, [] { return out_vsize; }},
    {"LEARNRATE(@)", false, [] { return train_rate; }, learning_setting::learning_rate},
    {"MOMENTUM(@)", false, [] { return momentum; }, learning_setting::change_momentum},
    {"ALLOWERROR(@)", false, [] { return margin; }, learning_setting::allowable_error},
    {"TEXTCOLOR(@)", true, [] { return console_window_now().attribute & 0x0F; }},
    {"TEXTBACKGROUND(@)", true, [] { return (console_window_now().attribute >> 4) & 0x07; }},
};

std::string with(const char* line, const std::string& text) {
  std::string out = line;
  out.replace(out.find('@'), 1, text);
  return out;
}

TEST_F(StrictNumbersTest, EveryNumericParameterTakesNumbersInFullAndRefusesTheRest) {
  const double refused = std::nan("");
  const struct {
    const char* text;
    double whole_value, decimal_value;  // what it sets, or refused
  } forms[] = {
      {"2", 2, 2},
      {" 3 ", 3, 3},
      {"+4", 4, 4},  // blanks are dropped
      {"05", 5, 5},
      {".5", refused, 0.5},
      {"5.", refused, 5.0},
      {"-0.25", refused, -0.25},
      {"1e-3", refused, 0.001},
      {"1.5", refused, 1.5},
      {"O.5", refused, refused},
      {"12abc", refused, refused},
      {"", refused, refused},
      {"0x10", refused, refused},
      {"nan", refused, refused},
      {"inf", refused, refused},
      {"1e999", refused, refused},
      {"1.5.2", refused, refused},
      {"e5", refused, refused},
  };
  for (const auto& p : parameters) {
    for (const auto& f : forms) {
      double want = p.whole ? f.whole_value : f.decimal_value;
      const bool out_of_range =
          !std::isnan(want) && p.range && !learning_setting_fits(*p.range, want);
      if (out_of_range) want = refused;
      const std::string line = with(p.line, f.text);
      SCOPED_TRACE(line);
      keys = &fresh_start();
      out.clear();
      set_presenter(std::make_unique<transcript_recorder>(&out));
      // An old value of 1 that a refusal must keep (the grid sizes are set
      // anew by every script run: one run sets and tries).
      const std::string setting =
          "INPUTNEURON(1)\nOUTPUTNEURON(1)\nINMIDLAYER(1)\nNUMBEROFPAIRS(1)\n"
          "INMATRIXSIZE(1,1)\nOUTMATRIXSIZE(1,1)\nLEARNRATE(1)\nMOMENTUM(1)\nALLOWERROR(1)\n"
          "TEXTCOLOR(1)\nTEXTBACKGROUND(1)\n";
      const double old = 1.0;
      if (std::isnan(want)) keys->push(key_code::esc);  // the error pause
      try {
        run(setting + line + "\n");
      } catch (const keys_exhausted&) {
        ADD_FAILURE() << "waited for a key";
      }
      EXPECT_EQ(keys->remaining(), 0u);
      if (!std::isnan(want)) {
        EXPECT_EQ(p.value(), want);
        EXPECT_EQ(failure_count(), 0) << out;
      } else {
        EXPECT_EQ(p.value(), old);
        ASSERT_EQ(failure_reports().size(), 1u) << out;
        const std::string report = failure_reports()[0];
        const bool fits = out_of_range ? report.ends_with(std::string(" must be ") +
                                                          learning_setting_range(*p.range) + ".")
                                       : report.ends_with("): not a number.") ||
                                             report.ends_with("): not a whole number.") ||
                                             report.ends_with("): the number is too large.");
        EXPECT_TRUE(fits) << report;
        EXPECT_NE(report.find(std::string(p.line).substr(0, std::string(p.line).find('(') + 1)),
                  std::string::npos)
            << report;
      }
    }
  }
}

// The message names the command and quotes its parameters as written.
TEST_F(StrictNumbersTest, TheRefusalQuotesTheCommand) {
  const struct {
    const char* line;
    const char* message;
  } cases[] = {
      {"LEARNRATE(O.5)", " LEARNRATE(O.5): not a number."},
      {"INPUTNEURON(2.5)", " INPUTNEURON(2.5): not a whole number."},
      {"INMATRIXSIZE(5,x)", " INMATRIXSIZE(5,x): not a number."},
      {"MOMENTUM(1e999)", " MOMENTUM(1e999): the number is too large."},
      {"LEARNRATE", " LEARNRATE(): not a number."},
      {"TRAINME(abc)", " TRAINME(abc): not a number."},
      {"WAITFORKEY(Esc)", " WAITFORKEY(Esc): not a number."},
      {"QUESTION(one,no,1,a,1)", " QUESTION(one,no,1,a,1): not a number."},
      {"QUESTION(1,no,two,a,1)", " QUESTION(1,no,two,a,1): not a number."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    out.clear();
    escapes(1);
    run(std::string("INPUTNEURON(2)\n") + c.line + "\n");
    EXPECT_TRUE(printed(std::string("\r\n") + c.message)) << out;
    EXPECT_EQ(keys->remaining(), 0u);  // nothing else was asked: TRAINME did not train
  }
}

// TRAINME without a number, with an empty one or with 0 trains without a limit
// (the answer key is the reset question's; the set is learned at once).
TEST_F(StrictNumbersTest, TrainmeWithoutANumberHasNoLimit) {
  for (const char* line : {"TRAINME\n", "TRAINME()\n", "TRAINME(0)\n", "TRAINME(-3)\n"}) {
    SCOPED_TRACE(line);
    keys = &fresh_start();
    set_presenter(std::make_unique<transcript_recorder>(&out));
    keys->push('Y');
    keys->hold_polls(1 << 30);    // no key during training
    keys->push(key_code::enter);  // the completion notice
    run(std::string("INPUTNEURON(2)\nNUMBEROFPAIRS(1)\nIOPAIR(10,1)\nALLOWERROR(0.45)\n") + line);
    EXPECT_EQ(last_training.end, training_end::learned);
    EXPECT_EQ(failure_count(), 0);
  }
}

// A literal pattern of another length is taken as before, with a warning.
TEST_F(StrictNumbersTest, PatternsOfAnotherLengthAreTakenWithAWarning) {
  const struct {
    const char* line;
    std::vector<std::string> warnings;
  } cases[] = {
      {"IOPAIR(1,1)", {"warning: the pattern has 1 cell, the network has 3 inputs"}},
      {"IOPAIR(1010,10)",
       {"warning: the pattern has 4 cells, the network has 3 inputs",
        "warning: the pattern has 2 cells, the network has 1 outputs"}},
      {"IOPAIR(101,1)", {}},
      {"RECOGNIZE(HOLD,10)", {"warning: the pattern has 2 cells, the network has 3 inputs"}},
      {"RECOGNIZE(HOLD,101)", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    keys = &fresh_start();
    run(std::string("INPUTNEURON(3)\nOUTPUTNEURON(1)\nNUMBEROFPAIRS(2)\n") + c.line + "\n");
    std::vector<std::string> found;
    for (const std::string& w : warning_reports()) found.push_back(w.substr(w.find("warning: ")));
    EXPECT_EQ(found, c.warnings);
    EXPECT_EQ(failure_count(), 0);
  }
  // Taken as before: cut to the layer, NUL past the text's end.
  keys = &fresh_start();
  run("INPUTNEURON(3)\nOUTPUTNEURON(1)\nNUMBEROFPAIRS(2)\nIOPAIR(1,1)\nIOPAIR(1111,10)\n");
  EXPECT_EQ(std::string(the_inputs[0], 3), std::string("1\0\0", 3));
  EXPECT_EQ(std::string(the_inputs[1], 3), "111");
  EXPECT_EQ(target[1][0], 0.9);
}

}  // namespace
}  // namespace zelk::test

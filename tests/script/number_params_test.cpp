// Extreme numbers in every parameter that is read as a number: each command
// holds the value inside what it can use before any arithmetic, so a build
// with UndefinedBehaviorSanitizer runs this table without a report, and the
// model never holds a value outside its limits.
#include <cstring>
#include <string>
#include <vector>

#include "engine/backprop.h"
#include "script_fixture.h"
#include "ui/nnmaind.h"

namespace zelk::test {
namespace {

const char* const extremes[] = {
    "9223372036854775808",
    "-9223372036854775808",
    "-9223372036854775809",
    "2147483648",
    "-2147483649",
    "32768",
    "-32769",
    "65536",
    "1e309",
    "-1e309",
    "nan",
    "1e-320",
    "0",
    "-1",
};

// Each case is a few lines; X stands for the extreme value. The lines after
// the first use what the first one set.
const std::vector<std::vector<std::string>> uses = {
    {"INPUTNEURON(X)", "NETFACTS", "RECOGNIZE(HOLD,0101)"},
    {"OUTPUTNEURON(X)", "NETFACTS", "RECOGNIZE(HOLD,0101)"},
    {"INMIDLAYER(X)", "NETFACTS", "RECOGNIZE(HOLD,0101)"},
    {"NUMBEROFPAIRS(X)", "NETFACTS", "IOPAIR(01,10)"},
    {"INMATRIXSIZE(X,X)", "NETFACTS", "RECOGNIZE(HOLD,MATRIX)", "IOPAIR(MATRIX,10)", "SAVE(F)"},
    {"INMATRIXSIZE(2,X)", "RECOGNIZE(HOLD,MATRIX)"},
    {"OUTMATRIXSIZE(X,X)", "NETFACTS", "IOPAIR(01,MATRIX)", "SAVE(F)"},
    {"OUTMATRIXSIZE(X,1)", "IOPAIR(01,MATRIX)"},
    {"LEARNRATE(X)", "IOPAIR(01,10)", "TRAINME(2)", "RECOGNIZE(HOLD,01)"},
    {"MOMENTUM(X)", "IOPAIR(01,10)", "TRAINME(2)", "RECOGNIZE(HOLD,01)"},
    {"ALLOWERROR(X)", "IOPAIR(01,10)", "TRAINME(2)", "NETFACTS"},
    {"TEXTCOLOR(X)", "WRITELN(a)"},
    {"TEXTBACKGROUND(X)", "WRITELN(a)"},
    {"TRAINME(X)"},
    {"WAITFORKEY(X)"},
    {"RANDOMSEED(X)", "TRAINME(1)"},
    {"QUESTION(X,no,2,a,1,b,0)"},
    {"QUESTION(1,no,X,a,1,b,0)"},
    {"QUESTION(X,no,X,a,11,b,0)"},
};

std::string with_value(std::string line, const std::string& value, const std::string& file) {
  for (std::size_t at; (at = line.find('X')) != std::string::npos;) line.replace(at, 1, value);
  if (line == "SAVE(F)") line = "SAVE(" + file + ")";
  return line;
}

class NumberParamTest : public ScriptTest {
 protected:
  // Every kind of answer a pause or question may want, many times over:
  // a typed answer line, N for the reset question, Esc and Enter.
  void queue_answers() {
    for (int i = 0; i < 40; ++i) {
      keys->push_text("a");
      keys->push(key_code::enter);
      keys->push('N');
      keys->push(key_code::esc);
      keys->push(key_code::enter);
    }
  }
};

TEST_F(NumberParamTest, ExtremeValuesInEveryNumberParameter) {
  for (const char* value : extremes) {
    for (const auto& lines : uses) {
      SCOPED_TRACE(with_value(lines[0], value, ""));
      keys = &fresh_start();
      set_presenter(std::make_unique<transcript_recorder>(&out));
      init_lens();
      queue_answers();
      try {
        for (const std::string& line : lines)
          action(with_value(line, value, dir + "/n.net").c_str());
      } catch (const keys_exhausted&) {
        // WAITFORKEY for a code no key has, or a question nothing answers.
      }
      EXPECT_TRUE(network.input >= 0 && network.input < max_inputs);
      EXPECT_TRUE(network.output >= 0 && network.output < max_outputs);
      EXPECT_TRUE(network.in_mid_layer >= 0 && network.in_mid_layer < max_hidden);
      EXPECT_TRUE(target_num >= 0 && target_num < max_pairs);
      EXPECT_TRUE(cur_pair_num >= 0 && cur_pair_num <= max_pairs);
      EXPECT_EQ(run_input[max_inputs], '\0');
    }
  }
}

// A count of answers is held inside 0..10 before one is taken off it: a count
// of 0 or less accepts no answer at all, however far below 0 it lies, and a
// huge count looks only at the answers the line carries.
TEST_F(NumberParamTest, QuestionCountsAtTheEnds) {
  struct {
    const char* count;
    bool accepts;
  } cases[] = {
      {"-9223372036854775809", false},
      {"-9223372036854775808", false},
      {"-1", false},
      {"0", false},
      {"1", true},
      {"2147483648", true},
      {"9223372036854775808", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    std::memset(run_input, '.', max_inputs);
    keys->push_text("a");
    keys->push(key_code::enter);
    bool ran_dry = false;
    try {
      action((std::string("QUESTION(1,x,") + c.count + ",a,1)").c_str());
    } catch (const keys_exhausted&) {
      ran_dry = true;  // the answer was refused and the next line awaited
    }
    EXPECT_EQ(ran_dry, !c.accepts);
    EXPECT_EQ(run_input[0], c.accepts ? '1' : '.');
  }
}

}  // namespace
}  // namespace zelk::test

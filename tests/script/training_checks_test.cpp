// What training says besides its progress: warnings before a run for sets
// that cannot be learned and for alike hidden neurons, the line for an
// unlimited run in a pipe that makes no progress, and the final check of the
// trained network, which must agree with recognising every pair afterwards.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/failures.h"
#include "platform/page.h"
#include "script_fixture.h"

namespace zelk::test {
namespace {

// The transcript with the progress lines a pipe gets.
class progress_recorder : public transcript_recorder {
 public:
  using transcript_recorder::transcript_recorder;
  void progress_line(const char* text) override { lines.push_back(text); }
  std::vector<std::string> lines;
};

class TrainingChecksTest : public ScriptTest {
 protected:
  void SetUp() override {
    ScriptTest::SetUp();
    auto r = std::make_unique<progress_recorder>(&out);
    recorder = r.get();
    set_presenter(std::move(r));
  }
  void TearDown() override {
    set_monotonic_clock(nullptr);
    ScriptTest::TearDown();
  }
  std::vector<std::string> warnings() const {
    std::vector<std::string> found;
    for (const std::string& report : warning_reports())
      found.push_back(report.substr(report.find("warning: ") + 9));
    return found;
  }
  progress_recorder* recorder = nullptr;
};

const std::string two_two_two = "INPUTNEURON(2)\nOUTPUTNEURON(2)\nINMIDLAYER(2)\n";

// Keys from a pipe: each warning is a line of the transcript and a report on
// stderr, and takes no key (the Y is the reset question's).
TEST_F(TrainingChecksTest, WarningsBeforeTrainingInAPipe) {
  const std::string conflict =
      "Pairs 1 and 2 have the same inputs but different outputs: they cannot both be learned.";
  const std::string alike =
      "The hidden neurons' weights are all alike, and the network was not reset: they will stay "
      "alike and learn as one neuron. Answer Y at the reset question to start from random "
      "weights.";
  const struct {
    const char* what;
    std::string script;
    char answer;
    std::vector<std::string> expected;
  } cases[] = {
      {"same inputs, outputs apart",
       "NUMBEROFPAIRS(2)\nIOPAIR(10,01)\nIOPAIR(10,11)\n",
       'Y',
       {conflict}},
      // The network sees every character above '0' as ON.
      {"same inputs as the network sees them",
       "NUMBEROFPAIRS(2)\nIOPAIR(10,01)\nIOPAIR(20,11)\n",
       'Y',
       {conflict}},
      {"outputs within twice the allowable error",
       "NUMBEROFPAIRS(2)\nIOPAIR(10,01)\nIOPAIR(10,11)\nALLOWERROR(0.4)\n",
       'Y',
       {}},
      {"different inputs", "NUMBEROFPAIRS(2)\nIOPAIR(10,01)\nIOPAIR(01,11)\n", 'Y', {}},
      {"four couples, three named",
       "NUMBEROFPAIRS(4)\nIOPAIR(10,01)\nIOPAIR(10,11)\nIOPAIR(01,00)\nIOPAIR(01,11)\n",
       'Y',
       {"Pairs 1 and 2, 3 and 4 have the same inputs but different outputs: the two of each "
        "couple cannot both be learned."}},
      {"five couples",
       "NUMBEROFPAIRS(5)\nIOPAIR(10,01)\nIOPAIR(10,10)\nIOPAIR(10,11)\nIOPAIR(01,00)\n"
       "IOPAIR(01,11)\n",
       'Y',
       {"Pairs 1 and 2, 1 and 3, 2 and 3 (4 couples in all) have the same inputs but different "
        "outputs: the two of each couple cannot both be learned."}},
      {"never reset: all weights 0", "NUMBEROFPAIRS(1)\nIOPAIR(10,01)\n", 'N', {alike}},
      {"reset", "NUMBEROFPAIRS(1)\nIOPAIR(10,01)\n", 'Y', {}},
      // Momentum chains the changes of one neuron's weights: they grow apart.
      {"momentum", "NUMBEROFPAIRS(1)\nIOPAIR(10,01)\nMOMENTUM(0.5)\n", 'N', {}},
      {"one hidden neuron", "INMIDLAYER(1)\nNUMBEROFPAIRS(1)\nIOPAIR(10,01)\n", 'N', {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    keys = &fresh_start();
    keys->like_a_pipe();
    set_presenter(std::make_unique<progress_recorder>(&out));
    out.clear();
    keys->push(static_cast<unsigned char>(c.answer));
    run(two_two_two + c.script + "TRAINME(3)\n");
    EXPECT_EQ(keys->remaining(), 0u);
    EXPECT_EQ(warnings(), c.expected);
    EXPECT_EQ(failure_count(), 0);  // a warning is not a failure
    for (const std::string& w : c.expected) EXPECT_TRUE(printed("Warning: " + w + "\r\n")) << out;
  }
}

// Keys from a terminal: the warning is a notice that waits for Enter, then
// training goes on.
TEST_F(TrainingChecksTest, AWarningOnTheScreenIsANoticeThatWaitsForEnter) {
  const std::string script =
      two_two_two + "NUMBEROFPAIRS(2)\nIOPAIR(10,01)\nIOPAIR(10,11)\nTRAINME(2)\n";
  EXPECT_THROW(run(script), keys_exhausted);
  expect_window({9, 6, 70, 11, notice_colours, notice_colours, " Warning ", 11});
  EXPECT_EQ(cells_text(11, 67, 7), "Pairs 1 and 2 have the same inputs but different outputs:");
  EXPECT_EQ(cells_text(11, 38, 8), "they cannot both be learned.");
  EXPECT_EQ(cells_text(11, 22, 10), "Hit [Enter].");

  keys = &fresh_start();
  keys->push(key_code::enter), keys->push('Y');
  run(script);
  EXPECT_EQ(keys->remaining(), 0u);
  EXPECT_EQ(last_training.epochs, 2);
}

// Five letters on 5 x 7 cells, each clean and with two one-cell flips; the
// outputs name the letter.
std::string vowels_script(int seed) {
  const char* letters[5] = {
      ".###.#...##...######...##...##...#", "######....#....####.#....#....#####",
      ".###...#....#....#....#....#...###.", ".###.#...##...##...##...##...#.###.",
      "#...##...##...##...##...##...#.###."};
  std::string script = "INPUTNEURON(35)\nOUTPUTNEURON(5)\nINMIDLAYER(8)\nNUMBEROFPAIRS(15)\n";
  for (int l = 0; l < 5; ++l) {
    std::string cells;
    for (const char* c = letters[l]; *c; ++c) cells += *c == '#' ? '1' : '0';
    cells.resize(35, '0');
    std::string output(5, '0');
    output[static_cast<std::size_t>(l)] = '1';
    for (int variant = 0; variant < 3; ++variant) {
      std::string noisy = cells;
      if (variant > 0) {
        const std::size_t at = static_cast<std::size_t>((7 * l + 11 * variant + 3) % 35);
        noisy[at] = noisy[at] == '1' ? '0' : '1';
      }
      script += "IOPAIR(" + noisy + "," + output + ")\n";
    }
  }
  return script + "RANDOMSEED(" + std::to_string(seed) + ")\nTRAINME(3000)\n";
}

// The final check is what recognising every pair afterwards gives, run after
// run, whatever the last epoch's figure said.
TEST_F(TrainingChecksTest, TheFinalCheckAgreesWithRecognisingEveryPairAfterwards) {
  for (int seed = 50; seed < 60; ++seed) {
    SCOPED_TRACE(seed);
    keys = &fresh_start();
    keys->like_a_pipe();
    set_batch_mode(true);  // no wait at the completion notice
    keys->push('Y');
    run(vowels_script(seed));
    const pair_check_rec check = last_training.final_check;
    int within = 0, worst_pair = 0;
    double worst = -1.0;
    for (int p = 0; p <= target_num; ++p) {
      pass_one(p);  // as RECOGNIZE presents a stored pattern
      bool all = true;
      for (int o = 0; o <= network.output; ++o) {
        const double error = std::fabs(target[p][o] - output_neuron[o].out);
        all = all && error <= margin;
        if (error > worst) worst = error, worst_pair = p;
      }
      within += all;
    }
    EXPECT_EQ(check.pairs, 15);
    EXPECT_EQ(check.within, within);
    EXPECT_EQ(check.worst_error, worst);
    EXPECT_EQ(check.worst_pair, worst_pair);
  }
}

std::int64_t fake_now = 0;
std::int64_t two_ms_a_reading() { return fake_now += 2'000'000; }

// An unlimited run where no key can stop it: one line once the worst error
// has stopped falling for 10,000 epochs and 10 seconds, and training goes on.
// (The test lets an Esc through in the end, which a pipe never would.)
TEST_F(TrainingChecksTest, AStalledRunInAPipeSaysSoOnce) {
  keys->like_a_pipe();
  set_monotonic_clock(two_ms_a_reading);
  keys->push('Y');
  run(two_two_two + "NUMBEROFPAIRS(2)\nIOPAIR(10,01)\nIOPAIR(10,11)\nRANDOMSEED(3)\n");
  keys->push(key_code::esc);
  keys->hold_polls(150'000);  // 75,000 epochs of two steps
  run("TRAINME\n");
  EXPECT_EQ(last_training.end, training_end::escaped);
  std::vector<std::string> stalled;
  for (const std::string& line : recorder->lines)
    if (line.starts_with("Training: no progress in ")) stalled.push_back(line);
  ASSERT_EQ(stalled.size(), 1u);
  EXPECT_NE(stalled[0].find("bound it with TRAINME(n), or stop it with Ctrl-C."), std::string::npos)
      << stalled[0];
  EXPECT_EQ(warnings().back(), stalled[0]);

  // With a limit, or keys that can stop it, nothing is said.
  for (bool pipe : {true, false}) {
    keys = &fresh_start();
    if (pipe) keys->like_a_pipe();
    auto r = std::make_unique<progress_recorder>(&out);
    progress_recorder* quiet = r.get();
    set_presenter(std::move(r));
    if (!pipe) keys->push(key_code::enter);  // the notice of the pairs that conflict
    keys->push('Y');
    if (!pipe) keys->push(key_code::esc);
    keys->hold_polls(150'000);
    run(two_two_two + "NUMBEROFPAIRS(2)\nIOPAIR(10,01)\nIOPAIR(10,11)\nRANDOMSEED(3)\n" +
        (pipe ? "TRAINME(75000)\n" : "TRAINME\n"));
    for (const std::string& line : quiet->lines) EXPECT_FALSE(line.starts_with("Training: no"));
  }
}

}  // namespace
}  // namespace zelk::test

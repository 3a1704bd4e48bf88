// The stop rule: a run ends as learned only when the network kept after the
// epoch has every pair within the allowable error, not only the epoch's
// flags (each set before the later pairs of the epoch moved the weights).
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/network_image.h"
#include "platform/failures.h"
#include "platform/presenter.h"
#include "script/training_record.h"
#include "script_fixture.h"
#include "training_fixture.h"

namespace zelk::test {
namespace {

class KeptNetworkTest : public ScriptTest {};

const std::string examples = std::string(ZELK_SOURCE_DIR) + "/examples/";

// The digits example's network and pairs (examples/digits.zlk up to its
// training), seeded with 1: its flags count every pair at epoch 79, while
// the network kept after that epoch has only 18 of the 20 within 0.1.
const char digits_setup[] =
    "INPUTNEURON(35)\nINMIDLAYER(10)\nOUTPUTNEURON(10)\nINMATRIXSIZE(5,7)\n"
    "OUTMATRIXSIZE(10,1)\nPAIRFILE(" ZELK_SOURCE_DIR
    "/examples/digits.pairs)\nLEARNRATE(0.3)\nMOMENTUM(0.8)\nALLOWERROR(0.1)\n"
    "RANDOMSEED(1)\n";

// The same training by the definition of the arithmetic, epoch by epoch,
// with the stop rule written out: flags, then the network as it stands.
struct reference_run {
  long flags_first_learned = 0;  // the first epoch whose flags counted every pair
  pair_check_rec kept_then{};    // the kept network at that epoch
  long learned_at = 0;
};
reference_run train_by_reference(long limit) {
  reference_run r;
  for (long epoch = 1; epoch <= limit; ++epoch) {
    fixture::train_plain(1);
    if (!see_if_learned()) continue;
    const pair_check_rec kept = check_stored_pairs();
    if (r.flags_first_learned == 0) r.flags_first_learned = epoch, r.kept_then = kept;
    if (kept.within == kept.pairs) {
      r.learned_at = epoch;
      break;
    }
  }
  return r;
}

TEST_F(KeptNetworkTest, DigitsSeedOneTrainsOnUntilTheKeptNetworkHasLearned) {
  keys->push('Y');
  keys->hold_polls(1 << 30);
  keys->push(key_code::enter);  // the completion notice
  ASSERT_EQ(run(std::string(digits_setup) + "TRAINME(2000)\n"), 0) << out;
  ASSERT_EQ(last_training.end, training_end::learned);
  EXPECT_EQ(last_training.final_check.within, 20);
  static unsigned char by_driver[netfile_max_size], by_reference[netfile_max_size];
  std::size_t size = 0, again = 0;
  ASSERT_TRUE(encode_network(by_driver, size).ok());
  const std::int64_t driver_epochs = last_training.epochs;

  // The same start: the script up to its training, weights reset with seed 1.
  keys = &fresh_start();
  ASSERT_EQ(run(digits_setup), 0);
  assign_weights(1);
  const reference_run r = train_by_reference(2000);
  EXPECT_EQ(r.flags_first_learned, 79);
  EXPECT_EQ(r.kept_then.within, 18);
  ASSERT_GT(r.learned_at, r.flags_first_learned);
  EXPECT_EQ(driver_epochs, r.learned_at);
  ASSERT_TRUE(encode_network(by_reference, again).ok());
  ASSERT_EQ(again, size);
  EXPECT_EQ(std::memcmp(by_driver, by_reference, size), 0);
}

// At the epochs where the flags say learned and the kept network falls short,
// the status window says what it lacks, the chart follows the kept network's
// error (never under the allowable error's line without a mark), and
// "Learned after" names the epoch where both hold.
TEST_F(KeptNetworkTest, TheWindowAndTheChartShowTheKeptNetworkWhileTheFlagsSayLearned) {
  keys->push('Y');
  keys->hold_polls(1 << 30);  // polled after every step, and the Enter is the notice's
  keys->push(key_code::enter);
  std::vector<std::string> kept_rows;
  std::string row_at_notice;
  struct rows_watch : presenter {
    std::vector<std::string>* rows;
    std::string* at_wait;
    rows_watch(std::vector<std::string>* r, std::string* w) : rows(r), at_wait(w) {}
    void poll() override { rows->push_back(cells_text(22, 59, 14)); }
    void before_key_wait() override { *at_wait = cells_text(22, 59, 14); }
  };
  set_presenter(std::make_unique<rows_watch>(&kept_rows, &row_at_notice));
  ASSERT_EQ(run(std::string(digits_setup) + "TRAINME(2000)\n"), 0);
  bool shown = false;
  for (const std::string& row : kept_rows)
    if (row.starts_with(" Kept network: 18 of 20 within 0.1")) shown = true;
  EXPECT_TRUE(shown);
  EXPECT_EQ(row_at_notice, std::string(38, ' ')) << "blank once both hold";
  // The chart's last epochs: the flags said learned at 79 to 81, the kept
  // network's errors lie above the line there.
  // (82 epochs: one point each.)
  ASSERT_EQ(last_error_series.epochs, last_training.epochs);
  ASSERT_EQ(last_error_series.span, 1);
  const int points = last_error_series.shown_count();
  for (int e = 78; e + 1 < points; ++e)
    EXPECT_GT(last_error_series.shown(e), 0.1) << "epoch " << e + 1;
  EXPECT_LE(last_error_series.shown(points - 1), 0.1);
}

// Esc part-way and the epoch limit report as before: Learned only when both
// hold. A run stopped at its limit while the flags count every pair is not
// learned; with --require-learned it is a failed command with the kept
// network's figures.
TEST_F(KeptNetworkTest, TheEpochLimitWithTheFlagsAloneIsNotLearned) {
  keys->push('Y');
  keys->hold_polls(1 << 30);
  require_learned = true;
  EXPECT_EQ(run(std::string(digits_setup) + "TRAINME(79)\n"), status_commands_failed) << out;
  EXPECT_EQ(last_training.end, training_end::limit_reached);
  EXPECT_TRUE(printed("Epoch limit reached after 79 epochs (1580 passes) without learning")) << out;
  EXPECT_TRUE(printed("Trained network: 18 of 20 pairs within 0.1")) << out;
  ASSERT_EQ(failure_reports().size(), 1u);
  EXPECT_TRUE(failure_reports()[0].ends_with(
      "script.zlk:11: TRAINME: not learned in 79 epochs (18 of 20 pairs within 0.1)."))
      << failure_reports()[0];
}

// Pairs within the count that were never entered are named before training,
// which goes on with them (a script may mean them): a warning, no failure,
// said once for the same pairs. PAIRFILE's and LOAD's pairs count as entered.
TEST_F(KeptNetworkTest, PairsNeverEnteredAreNamedAndTrainingGoesOn) {
  const struct {
    const char* pairs;
    const char* warning;  // "" for none
  } cases[] = {
      {"NUMBEROFPAIRS(4)\nIOPAIR(10,1)\nIOPAIR(01,1)\n",
       "warning: pairs 3-4 of 4 were never entered (blank patterns, OFF targets)."},
      {"NUMBEROFPAIRS(3)\nIOPAIR(10,1)\nIOPAIR(01,1)\n",
       "warning: pair 3 of 3 was never entered (a blank pattern, OFF targets)."},
      {"NUMBEROFPAIRS(2)\nIOPAIR(10,1)\nIOPAIR(01,1)\n", ""},
      // A smaller count forgets the marks past it; a larger one then finds
      // those pairs never entered.
      {"NUMBEROFPAIRS(3)\nIOPAIR(10,1)\nIOPAIR(01,1)\nIOPAIR(11,0)\nNUMBEROFPAIRS(1)\n"
       "NUMBEROFPAIRS(3)\n",
       "warning: pairs 2-3 of 3 were never entered (blank patterns, OFF targets)."},
      {"NUMBEROFPAIRS(5)\n",
       "warning: pairs 1-5 of 5 were never entered (blank patterns, OFF targets)."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pairs);
    keys = &fresh_start();
    std::fill(std::begin(pair_entered), std::end(pair_entered), false);
    out.clear();
    set_presenter(std::make_unique<transcript_recorder>(&out));
    keys->push('Y'), keys->push('Y');
    keys->hold_polls(1 << 30);
    const std::string script = std::string("INPUTNEURON(2)\nOUTPUTNEURON(1)\n") + c.pairs +
                               "RANDOMSEED(2)\nTRAINME(3)\nTRAINME(3)\n";
    EXPECT_EQ(run(script), 0) << out;
    EXPECT_EQ(last_training.end, training_end::limit_reached);
    std::vector<std::string> warnings;
    for (const std::string& w : warning_reports())
      if (w.find("never entered") != std::string::npos)
        warnings.push_back(w.substr(w.find("warning: ")));
    if (c.warning[0] == '\0') {
      EXPECT_TRUE(warnings.empty()) << warnings[0];
    } else {
      ASSERT_EQ(warnings.size(), 1u) << "said once for the two runs";
      EXPECT_EQ(warnings[0], c.warning);
      EXPECT_TRUE(printed(std::string("Warning: ") + (c.warning + 9) + "\r\n")) << out;
    }
  }
}

}  // namespace
}  // namespace zelk::test

namespace zelk::test {
namespace {

// A rate that makes the weights overflow: training stops at the first epoch
// after which a weight is not a number, says why and what to do, and the
// script fails there (and SAVE keeps the file it would spoil).
TEST_F(KeptNetworkTest, ARunThatDivergesStopsAtOnceWithAdvice) {
  // The small step's network and the lanes step's (whose input weights live
  // in their columns during the run).
  const struct {
    const char* size;
    const char* pairs;
  } cases[] = {
      {"INPUTNEURON(2)\nINMIDLAYER(2)\nOUTPUTNEURON(1)\n",
       "IOPAIR(00,0)\nIOPAIR(01,1)\nIOPAIR(10,1)\nIOPAIR(11,0)\n"},
      {"INPUTNEURON(20)\nINMIDLAYER(6)\nOUTPUTNEURON(2)\n",
       "IOPAIR(00000000000000000000,00)\nIOPAIR(01010101010101010101,11)\n"
       "IOPAIR(10101010101010101010,11)\nIOPAIR(11111111111111111111,00)\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size);
    keys = &fresh_start();
    out.clear();
    set_presenter(std::make_unique<transcript_recorder>(&out));
    keys->push('Y');
    keys->hold_polls(1 << 30);
    keys->push(key_code::enter);  // the notice
    const std::string script = std::string(c.size) + "NUMBEROFPAIRS(4)\n" + c.pairs +
                               "LEARNRATE(1e308)\nMOMENTUM(0.9)\nRANDOMSEED(3)\nTRAINME(50)\n";
    EXPECT_EQ(run(script), status_commands_failed) << out;
    EXPECT_EQ(last_training.end, training_end::diverged);
    EXPECT_EQ(last_training.epochs, 1);
    EXPECT_TRUE(
        printed("Training diverged after 1 epoch (4 passes): the weights are not numbers "
                "(the training diverged: lower the learning rate); worst error NaN in "))
        << out;
    ASSERT_FALSE(failure_reports().empty());
    EXPECT_TRUE(failure_reports().back().ends_with(
        "script.zlk:12: TRAINME: after epoch 1 the weights are not numbers (the training "
        "diverged: lower the learning rate)."))
        << failure_reports().back();
    EXPECT_FALSE(weights_finite());
    EXPECT_EQ(keys->remaining(), 0u) << "the notice waited for Enter";
  }
}

}  // namespace
}  // namespace zelk::test

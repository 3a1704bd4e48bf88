// The training driver: the progress lines, the reset question, the epoch loop
// and its stop rules (learned, ESC after a step, the TRAINME(n) epoch limit).
#include <cstring>
#include <vector>

#include "platform/page.h"
#include "platform/presenter.h"
#include "script_fixture.h"
#include "ui/nnmaind.h"

namespace zelk::test {
namespace {

// Sees the page whenever the keyboard is polled (after every learning step)
// and whenever a blocking key read starts.
class page_watcher : public presenter {
 public:
  void poll() override { pass_rows.push_back(cells_text(22, 39, 11)); }
  void before_key_wait() override { waits.push_back(page_dump()); }
  std::vector<std::string> pass_rows;
  std::vector<std::string> waits;
};

class TrainingTest : public ScriptTest {
 protected:
  void SetUp() override {
    ScriptTest::SetUp();
    auto w = std::make_unique<page_watcher>();
    watch = w.get();
    set_presenter(std::move(w));
    // 2-1-1 with every weight 0 and no learning: every output is 0.5, so
    // whether a pair counts as learned depends on the margin alone.
    network = {1, 0, 0};
    target_num = 3;
    train_rate = 0.0;
    for (int p = 0; p <= target_num; ++p) target[p][0] = 0.9;
  }
  page_watcher* watch = nullptr;
};

TEST_F(TrainingTest, ProgressLines) {
  struct {
    int times;
    long et;
    int pairs, learned;
    const char *pass, *time, *percent;
  } cases[] = {
      {0, 0, 4, 0, " Training Pass: 0", " Elapsed Time: 0 Seconds", " Percent Learned:  0.00%  "},
      {12, 59, 3, 1, " Training Pass: 12", " Elapsed Time: 59 Seconds",
       " Percent Learned: 33.33%  "},
      {40000, 60, 3, 3, " Training Pass: 40000", " Elapsed Time: 1.00 Minutes",
       " Percent Learned: 100.00%  "},
      {7, 90, 2, 1, " Training Pass: 7", " Elapsed Time: 1.50 Minutes",
       " Percent Learned: 50.00%  "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pass);
    target_num = c.pairs - 1;
    std::memset(learned_it, 0, sizeof learned_it);
    for (int p = 0; p < c.learned; ++p) learned_it[p] = 1;
    learned_it[c.pairs] = 1;  // beyond target_num: not counted
    update_progress(c.times, c.et);
    auto shown = [](int y, const char* text) {
      const int last = 22 + static_cast<int>(std::strlen(text)) - 1;
      return cells_text(22, last, y) == text && attr_rect(22, y, last, y, 0x3F);
    };
    EXPECT_TRUE(shown(11, c.pass)) << row_text(11);
    EXPECT_TRUE(shown(13, c.time)) << row_text(13);
    EXPECT_TRUE(shown(15, c.percent)) << row_text(15);
  }
  // Nothing is erased: the shorter percentage is written over the longer
  // one, whose last cell was a blank already.
  EXPECT_EQ(cells_text(22, 48, 15), " Percent Learned: 50.00%   ");
}

TEST_F(TrainingTest, ResetQuestion) {
  struct {
    std::vector<int> answer;
    bool reset;
  } cases[] = {
      {{13, 27, 'q', 'y'}, true},
      {{'Y'}, true},
      {{'n'}, false},
      {{27, 'N'}, false},
  };
  for (const auto& c : cases) {
    input_neuron[0].weight[0] = 0.0;
    for (int k : c.answer) keys->push(static_cast<unsigned char>(k));
    epoch_limit = 1;
    margin = 0.0;
    watch->waits.clear();
    train_me();
    EXPECT_EQ(keys->remaining(), 0u);
    EXPECT_EQ(input_neuron[0].weight[0] != 0.0, c.reset);
    ASSERT_FALSE(watch->waits.empty());
    EXPECT_NE(watch->waits[0].find(" Reset the network's weights first? [y/n]"), std::string::npos);
  }
  EXPECT_TRUE(attr_rect(20, 9, 63, 11, 0x07));  // windows closed: the page as it was
}

TEST_F(TrainingTest, EpochLimitStopsWithoutTheCompletionMessage) {
  margin = 0.0;  // never learned
  keys->push('N');
  text_page before = video;
  epoch_limit = 3;
  train_me();
  // 4 pairs x 3 epochs: one refresh before every step shows the steps before it.
  ASSERT_EQ(watch->pass_rows.size(), 12u);
  EXPECT_EQ(watch->pass_rows.front(), " Training Pass: 0 ");
  EXPECT_EQ(watch->pass_rows.back(), " Training Pass: 11");
  EXPECT_EQ(video, before);
  EXPECT_EQ(epoch_limit, 0);  // the limit belongs to that one run

  // One pair: every epoch is a single step.
  target_num = 0;
  watch->pass_rows.clear();
  keys->push('N');
  epoch_limit = 5;
  train_me();
  EXPECT_EQ(watch->pass_rows.size(), 5u);
}

TEST_F(TrainingTest, LearnedRunShowsTheTotalAndWaitsForEnter) {
  margin = 1.0;  // learned at once; even so one full epoch is trained
  std::memset(learned_it, 0, sizeof learned_it);
  keys->push('N');
  keys->hold_polls(4);  // no key during the epoch
  keys->push('x'), keys->push(key_code::enter);
  text_page before = video;
  train_me();
  EXPECT_EQ(watch->pass_rows.size(), 4u);
  const std::string& final_page = watch->waits.back();  // waiting for Enter
  EXPECT_NE(final_page.find(" Training Pass: 4"), std::string::npos);
  EXPECT_NE(final_page.find(" Elapsed Time: 0 Seconds"), std::string::npos);
  EXPECT_NE(final_page.find(" Percent Learned: 100.00%"), std::string::npos);
  EXPECT_NE(final_page.find(" Training Status "), std::string::npos);
  EXPECT_EQ(keys->remaining(), 0u);
  EXPECT_EQ(video, before);
  // The completion message stands over the ESC hint, white on red.
  keys->push('N');
  keys->hold_polls(4);
  EXPECT_THROW(train_me(), keys_exhausted);
  EXPECT_EQ(cells_text(22, 55, 17), " Traing Complete.  Press [ENTER]. ");
  EXPECT_TRUE(attr_rect(22, 17, 55, 17, 0x4F));
}

TEST_F(TrainingTest, KeysDuringTraining) {
  margin = 0.0;
  // ESC after the first step of an unlearned network: the run ends there.
  keys->push('N'), keys->push(key_code::esc);
  text_page before = video;
  train_me();
  EXPECT_EQ(watch->pass_rows.size(), 1u);
  EXPECT_EQ(video, before);  // no completion message, no wait

  // Any other key is read and dropped.
  watch->pass_rows.clear();
  keys->push('N'), keys->push('x');
  epoch_limit = 2;
  train_me();
  EXPECT_EQ(watch->pass_rows.size(), 8u);
  EXPECT_EQ(keys->remaining(), 0u);

  // ESC after step 2: the learned test sees pairs 2 and 3 with their old
  // flags; all set, so the run counts as complete after 2 steps.
  margin = 1.0;
  std::memset(learned_it, 0, sizeof learned_it);
  learned_it[2] = learned_it[3] = 1;
  watch->pass_rows.clear();
  keys->push('N');
  keys->hold_polls(1);
  keys->push(key_code::esc), keys->push(key_code::enter);
  train_me();
  EXPECT_EQ(watch->pass_rows.size(), 2u);
  EXPECT_NE(watch->waits.back().find(" Training Pass: 2"), std::string::npos);
  EXPECT_NE(watch->waits.back().find(" Traing Complete.  Press [ENTER]. "), std::string::npos);

  // Flags set before the run do not spare the first epoch.
  margin = 0.0;
  for (int p = 0; p <= target_num; ++p) learned_it[p] = 1;
  watch->pass_rows.clear();
  keys->push('N');
  epoch_limit = 1;
  train_me();
  EXPECT_EQ(watch->pass_rows.size(), 4u);
  EXPECT_EQ(learned_it[0], 0);
}

// Lowering the pair count after more pairs were entered: training takes the
// first pairs only, the others stay stored and the entry count stays.
TEST_F(TrainingTest, LoweredPairCountTrainsOnlyTheFirstPairs) {
  margin = 0.0;
  keys->push('N');
  learned_it[3] = learned_it[4] = 7;  // a pass over these pairs would rewrite them
  run("NUMBEROFPAIRS(5)\nIOPAIR(10,1)\nIOPAIR(01,1)\nIOPAIR(11,1)\nIOPAIR(00,1)\n"
      "IOPAIR(1a,1)\nNUMBEROFPAIRS(3)\nTRAINME(1)\n");
  EXPECT_EQ(watch->pass_rows.size(), 3u);
  EXPECT_EQ(learned_it[3], 7);
  EXPECT_EQ(learned_it[4], 7);
  EXPECT_EQ(std::string(the_inputs[4], 2), "1a");
  EXPECT_EQ(target[4][0], 0.9);
  EXPECT_EQ(cur_pair_num, 5);
}

TEST_F(TrainingTest, TrainmeCommandSetsTheLimit) {
  margin = 0.0;
  keys->push('N');
  action("TRAINME(2)");
  EXPECT_EQ(watch->pass_rows.size(), 8u);
}

}  // namespace
}  // namespace zelk::test

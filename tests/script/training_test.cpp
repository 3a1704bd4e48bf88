// The training driver: the progress lines, the reset question, the epoch loop
// and its stop rules (learned, ESC after a step, the TRAINME(n) epoch limit),
// the epoch and worst-error rows, the outcome line, progress lines for a
// transcript, and the checks paced by the clock.
#include <chrono>
#include <cstring>
#include <map>
#include <set>
#include <vector>

#include "platform/braille.h"
#include "platform/clock.h"
#include "platform/page.h"
#include "platform/presenter.h"
#include "script/duration_text.h"
#include "script/training_record.h"
#include "script_fixture.h"
#include "training_fixture.h"
#include "ui/nnmaind.h"

namespace zelk::test {
namespace {

// Sees the page whenever the keyboard is polled (after every learning step)
// and whenever a blocking key read starts.
// The interior of the progress window, rows 10..16, one line each.
std::string window_rows() {
  std::string rows;
  for (int y = 10; y <= 16; ++y) rows += cells_text(21, 59, y) + "\n";
  return rows;
}

class page_watcher : public presenter {
 public:
  void console_output(unsigned char ch) override { console.push_back(static_cast<char>(ch)); }
  void poll() override {
    pass_rows.push_back(cells_text(22, 39, 11));
    if (full_screen) chart_rows.push_back(cells_text(2, 77, 3) + cells_text(2, 77, 7));
    if (keep_windows) windows.push_back(window_rows());
  }
  void before_key_wait() override { waits.push_back(page_dump()); }
  void progress_line(const char* text) override { lines.push_back(text); }
  bool is_full_screen() const override { return full_screen; }
  bool full_screen = false;
  std::vector<std::string> pass_rows;
  std::vector<std::string> waits;
  bool keep_windows = false;
  std::vector<std::string> windows;     // window_rows() at every poll
  std::vector<std::string> lines;       // progress lines
  std::vector<std::string> chart_rows;  // the chart's top and bottom rows at every poll
  std::string console;
};

// A clock that moves on by a set step at every reading.
std::int64_t fake_now = 0;
std::int64_t fake_step = 0;
std::int64_t fake_clock() { return fake_now += fake_step; }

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
  void TearDown() override {
    set_monotonic_clock(nullptr);
    ScriptTest::TearDown();
  }
  // 2-2-1 learning OR from seed 7 (answer 'Y' to the reset question): it
  // learns in about 140 epochs, the learned count moving on the way.
  void learning_network() {
    network = {1, 0, 1};
    target_num = 3;
    const char* inputs[] = {"00", "01", "10", "11"};
    for (int p = 0; p <= 3; ++p) {
      std::memcpy(the_inputs[p], inputs[p], 2);
      target[p][0] = p == 0 ? 0.1 : 0.9;
    }
    train_rate = 0.9;
    momentum = 0.5;
    margin = 0.1;
    fixed_seed = 7;
    std::memset(learned_it, 0, sizeof learned_it);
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
      return cells_text(22, last, y) == text && attr_rect(22, y, last, y, prompt_colours);
    };
    EXPECT_TRUE(shown(11, c.pass)) << row_text(11);
    EXPECT_TRUE(shown(13, c.time)) << row_text(13);
    EXPECT_TRUE(shown(15, c.percent)) << row_text(15);
  }
  // Nothing is erased: the shorter percentage is written over the longer
  // one, whose last cell was a blank already.
  EXPECT_EQ(cells_text(22, 48, 15), " Percent Learned: 50.00%   ");
}

// Y resets, N keeps the weights, Esc cancels the training: nothing trains
// and nothing changes. Other keys are ignored.
TEST_F(TrainingTest, ResetQuestion) {
  struct {
    std::vector<int> answer;
    bool reset;
    bool cancelled;
  } cases[] = {
      {{13, 'q', 'y'}, true, false},
      {{'Y'}, true, false},
      {{'n'}, false, false},
      {{'q', 27}, false, true},
  };
  for (const auto& c : cases) {
    input_neuron[0].weight[0] = 0.0;
    network_changed = false;
    last_training = {};
    for (int k : c.answer) keys->push(static_cast<unsigned char>(k));
    epoch_limit = 1;
    margin = 0.0;
    watch->waits.clear();
    train_me();
    EXPECT_EQ(keys->remaining(), 0u);
    EXPECT_EQ(input_neuron[0].weight[0] != 0.0, c.reset);
    EXPECT_EQ(last_training.end == training_end::cancelled, c.cancelled);
    EXPECT_EQ(last_training.epochs, c.cancelled ? 0 : 1);
    EXPECT_EQ(network_changed, !c.cancelled);
    EXPECT_EQ(epoch_limit, 0);  // the limit went with the cancelled run too
    ASSERT_FALSE(watch->waits.empty());
    EXPECT_NE(watch->waits[0].find(" Reset the network's weights first? [y/n]"), std::string::npos);
  }
  EXPECT_TRUE(attr_rect(
      20, 9, 63, 11, {colour::light_grey, colour::black}));  // windows closed: the page as it was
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
  EXPECT_TRUE(attr_rect(22, 17, 55, 17, notice_colours));
}

// On the full screen the chart of the worst error stands above the training
// window from the start, is still there at the completion notice, and goes
// with it; elsewhere nothing is drawn, and the errors are kept either way.
TEST_F(TrainingTest, WorstErrorChartAboveTheWindowOnTheFullScreen) {
  for (int row = 1; row < 24; ++row) write_string(0, row, "Session text", colour::white, 1);
  for (bool full_screen : {true, false}) {
    SCOPED_TRACE(full_screen ? "full screen" : "transcript");
    learning_network();
    watch->full_screen = full_screen;
    watch->waits.clear();
    watch->chart_rows.clear();
    keys->push('Y');
    keys->hold_polls(1'000'000);  // the Enter is for the notice, not the key test
    keys->push(key_code::enter);
    const text_page before = video;
    const auto started = std::chrono::steady_clock::now();
    train_me();
    const auto took = std::chrono::steady_clock::now() - started;
    ASSERT_EQ(last_training.end, training_end::learned);
    EXPECT_EQ(last_error_series.epochs, last_training.epochs);
    EXPECT_LE(last_error_series.shown(last_error_series.shown_count() - 1), 0.1);
    EXPECT_EQ(video, before);  // the Session window's text is back

    ASSERT_EQ(watch->waits.size(), 2u);  // the reset question, the completion notice
    const std::string& notice = watch->waits.back();
    EXPECT_NE(notice.find(" Traing Complete.  Press [ENTER]. "), std::string::npos);
    const std::string reset_page = watch->waits.front();
    if (!full_screen) {
      EXPECT_EQ(notice.find("Worst Error "), std::string::npos);
      EXPECT_TRUE(watch->chart_rows.empty());
      continue;
    }
    EXPECT_NE(notice.find("╔═ Worst Error ═══"), std::string::npos) << notice;
    // At the notice: the whole run's epochs at the right, the dotted line
    // at 0.1 on its label's row and the curve above it at the start.
    std::string window_page = notice;
    EXPECT_NE(window_page.find(std::to_string(last_training.epochs) + " ║"), std::string::npos)
        << window_page;
    // The first poll showed the chart empty, later ones the epochs so far;
    // it is drawn at most once a frame, not at every step.
    ASSERT_FALSE(watch->chart_rows.empty());
    EXPECT_NE(watch->chart_rows.front().find("      0 "), std::string::npos)
        << watch->chart_rows.front();
    const std::set<std::string> charts(watch->chart_rows.begin(), watch->chart_rows.end());
    const auto frames = std::chrono::duration_cast<std::chrono::milliseconds>(took).count() / 33;
    EXPECT_LE(static_cast<long>(charts.size()), 3 + frames) << watch->chart_rows.size() << " polls";
  }
}

// The chart's cells at the completion notice, read from the page itself.
TEST_F(TrainingTest, WorstErrorChartCellsAtTheCompletionNotice) {
  learning_network();
  watch->full_screen = true;
  keys->push('Y');
  // No key during training, none for the notice: it waits.
  EXPECT_THROW(train_me(), keys_exhausted);
  expect_window({1,
                 2,
                 78,
                 8,
                 {colour::light_cyan, colour::cyan},
                 std::nullopt,
                 " Worst Error ",
                 3,
                 {colour::light_cyan, colour::cyan}});
  // 1 .. 0.01: the line of 0.1 on the middle row, dots in every cell's left
  // column where the curve does not cross it.
  EXPECT_EQ(cells_text(3, 8, 5), "  0.1┤");
  int line_cells = 0, curve_cells = 0;
  for (int x = 9; x <= 69; ++x) {
    line_cells += is_braille_cell(page_attr(x, 5)) && (page_char(x, 5) & braille_dot_bit(0, 2));
    for (int y = 3; y <= 7; ++y)
      curve_cells += page_attr(x, y) == (text_attribute(colour::white, colour::cyan) | 0x80);
  }
  EXPECT_EQ(line_cells, 61);
  EXPECT_GT(curve_cells, 40);
  EXPECT_EQ(cells_text(22, 55, 17), " Traing Complete.  Press [ENTER]. ");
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

// Above and below the three lines: the epochs done and the worst error of
// the last one beside the allowable error, white on cyan like the others.
TEST_F(TrainingTest, EpochAndWorstErrorRows) {
  margin = 0.5;  // every output 0.5 against 0.9: error 0.4, learned after one epoch
  watch->keep_windows = true;
  keys->push('N'), keys->push(key_code::enter);
  keys->hold_polls(4);  // the Enter is for the completion notice
  train_me();
  ASSERT_EQ(watch->windows.size(), 4u);
  for (const std::string& rows : watch->windows) {
    EXPECT_NE(rows.find(" Epoch: 0 "), std::string::npos) << rows;
    EXPECT_NE(rows.find(" Worst Error: ------ / 0.5000  "), std::string::npos) << rows;
  }
  const std::string& final_page = watch->waits.back();
  EXPECT_NE(final_page.find(" Epoch: 1 "), std::string::npos) << final_page;
  EXPECT_NE(final_page.find(" Worst Error: 0.4000 / 0.5000  "), std::string::npos);
  EXPECT_NE(final_page.find(" Training Pass: 4"), std::string::npos);

  // Epochs counted on across the run, the error of the last one shown.
  margin = 0.0;
  watch->windows.clear();
  keys->push('N');
  epoch_limit = 3;
  train_me();
  ASSERT_EQ(watch->windows.size(), 12u);
  EXPECT_NE(watch->windows[4].find(" Epoch: 1 "), std::string::npos);
  EXPECT_NE(watch->windows[11].find(" Epoch: 2 "), std::string::npos);
  EXPECT_NE(watch->windows[11].find(" Worst Error: 0.4000 / 0.0000  "), std::string::npos);
  // Rows as drawn, before the window closed: the attributes of the rows.
  keys->push('N');
  margin = 1.0;
  EXPECT_THROW(train_me(), keys_exhausted);  // waits at the completion notice
  EXPECT_TRUE(attr_rect(22, 10, 30, 10, prompt_colours));
  EXPECT_TRUE(attr_rect(22, 16, 50, 16, prompt_colours));
}

// With checks paced by the clock the keyboard is polled far less often than
// after every step, but whenever it is (and at the final wait) the page is
// the one a refresh before every step gives.
TEST_F(TrainingTest, PagesAtClockPacedChecksAreThoseOfRefreshesBeforeEveryStep) {
  learning_network();
  watch->keep_windows = true;
  keys->push('Y'), keys->push(key_code::enter);
  keys->hold_polls(1'000'000);  // the Enter is for the completion notice
  train_me();
  keys->hold_polls(0);
  const std::size_t steps = watch->windows.size();
  ASSERT_GT(steps, 100u);
  std::map<std::string, std::string> by_pass;  // row 11 -> rows at that poll
  for (const std::string& rows : watch->windows)
    by_pass[rows.substr(rows.find('\n') + 1, 39)] = rows;
  const std::string every_step_final = watch->waits.back();
  const training_outcome every_step = last_training;

  learning_network();
  watch->windows.clear();
  keys->pace_by_time();
  keys->push('Y'), keys->push(key_code::enter);
  keys->hold_polls(1'000'000);
  train_me();
  EXPECT_LT(watch->windows.size(), steps / 4);
  EXPECT_GE(watch->windows.size(), 3u);
  for (const std::string& rows : watch->windows) {
    auto same = by_pass.find(rows.substr(rows.find('\n') + 1, 39));
    ASSERT_NE(same, by_pass.end()) << rows;
    EXPECT_EQ(rows, same->second);
  }
  EXPECT_EQ(watch->waits.back(), every_step_final);
  EXPECT_EQ(last_training.passes, every_step.passes);
  EXPECT_EQ(last_training.worst_error, every_step.worst_error);
}

// Between two clock-paced checks the driver runs the steps as one run; a
// network whose input weights the engine keeps in columns during a run ends
// with the bits that a check before every step gives.
TEST_F(TrainingTest, StepsRunBetweenClockPacedChecksTrainAsStepByStep) {
  static fixture::snapshot every_step, paced;
  fixture::set_up_network(23, 5, 3, 7, 11, 0.5, 0.5);
  const fixture::snapshot start = [] {
    fixture::snapshot s;
    s.take();
    return s;
  }();
  keys->push('N');
  epoch_limit = 40;
  train_me();
  every_step.take();
  const std::size_t polls = watch->pass_rows.size();

  start.restore();
  watch->pass_rows.clear();
  keys->pace_by_time();
  keys->push('N');
  epoch_limit = 40;
  train_me();
  paced.take();
  EXPECT_LT(watch->pass_rows.size(), polls / 4);
  EXPECT_TRUE(paced.same_bits(every_step));
  EXPECT_EQ(last_training.passes, 40u * 7u);

  // And both are the reference's bits: the columns are filled once for the
  // run and written back when it ends.
  static fixture::snapshot by_reference;
  start.restore();
  fixture::train_plain(40);
  by_reference.take();
  EXPECT_TRUE(every_step.same_bits(by_reference));
}

// The outcome of every run, in its three forms, as TRAINME's output.
TEST_F(TrainingTest, OutcomeLine) {
  struct {
    double margin;
    std::vector<int> keys;
    const char* script;
    training_end end;
    const char* line;
  } cases[] = {
      {0.5,
       {'N', key_code::enter},
       "TRAINME\n",
       training_end::learned,
       "Learned after 1 epoch (4 passes) with worst error 0.4000 in 0.00 s.\r\n"},
      // Four decimals would show the error as equal to the allowable one.
      {0.40001,
       {'N', key_code::enter},
       "TRAINME\n",
       training_end::learned,
       "Learned after 1 epoch (4 passes) with worst error 0.40000 in 0.00 s.\r\n"},
      {0.0,
       {'N', key_code::esc},
       "TRAINME\n",
       training_end::escaped,
       "Stopped by ESC after 1 epoch (1 pass) with worst error 0.4000 in 0.00 s.\r\n"},
      {0.0,
       {'N'},
       "TRAINME(3)\n",
       training_end::limit_reached,
       "Epoch limit reached after 3 epochs (12 passes) without learning: worst error 0.4000 in "
       "0.00 s.\r\n"},
  };
  // A clock that stands still: every run takes 0.00 s, however loaded the machine.
  fake_step = 0;
  set_monotonic_clock(fake_clock);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    margin = c.margin;
    for (int k : c.keys) keys->push(static_cast<unsigned char>(k));
    if (c.end == training_end::learned) keys->hold_polls(4);
    watch->console.clear();
    run(c.script);
    EXPECT_EQ(last_training.end, c.end);
    const std::size_t at = watch->console.find(c.line);
    ASSERT_NE(at, std::string::npos) << watch->console;
    // On a line of its own.
    EXPECT_TRUE(at == 0 || watch->console[at - 1] == '\n') << watch->console;
    if (c.margin == 0.40001) {
      EXPECT_NE(watch->waits.back().find(" Worst Error: 0.40000 / 0.40001 "), std::string::npos)
          << watch->waits.back();
    }
  }
}

// A short run's time in the unit that fits, from a clock that moves 20 µs at
// every reading.
TEST_F(TrainingTest, OutcomeLineShowsAShortRunInMilliseconds) {
  fake_step = 20'000;
  set_monotonic_clock(fake_clock);
  margin = 0.0;
  keys->push('N');
  watch->console.clear();
  run("TRAINME(3)\n");
  ASSERT_GT(last_training.seconds, 0.0);
  ASSERT_LT(last_training.seconds, 0.1);
  const std::string time = " in " + duration_text(last_training.seconds) + ".\r\n";
  EXPECT_TRUE(time.ends_with(" ms.\r\n")) << time;
  EXPECT_NE(watch->console.find("without learning: worst error 0.4000" + time), std::string::npos)
      << watch->console;
}

// Elapsed times from a clock that moves 0.2 s at every reading: one progress
// line a second for the transcript, and the run's length in the outcome.
TEST_F(TrainingTest, ProgressLinesAboutOnceASecond) {
  fake_step = ns_per_second / 5;
  set_monotonic_clock(fake_clock);
  margin = 0.0;
  keys->push('N');
  epoch_limit = 100;  // 400 steps, a check (and a reading) before each: 80 seconds
  train_me();
  ASSERT_EQ(watch->lines.size(), 80u);
  // Before the fifth step: four passes done, one second gone.
  EXPECT_EQ(watch->lines[0],
            "Training: epoch 1, 4 passes, worst error 0.4000 / 0.0000, 0.00% learned, 1 s");
  EXPECT_EQ(watch->lines.back(),
            "Training: epoch 99, 399 passes, worst error 0.4000 / 0.0000, 0.00% learned, 80 s");
  EXPECT_NEAR(last_training.seconds, 80.2, 1e-6);
  EXPECT_EQ(watch->pass_rows.size(), 400u);

  // A run shorter than a second writes none.
  watch->lines.clear();
  set_monotonic_clock(nullptr);
  keys->push('N');
  epoch_limit = 2;
  train_me();
  EXPECT_TRUE(watch->lines.empty());
}

}  // namespace
}  // namespace zelk::test

// The training log: a header for a new file, one row per epoch and a final
// check line per run, run numbers that go on from the file's last run, and a
// file that cannot be opened or written reported once while training goes on.
#include "script/training_log.h"

#include <cstdlib>
#include <sstream>
#include <vector>

#include "platform/clock.h"
#include "platform/failures.h"
#include "platform/files.h"
#include "platform/page.h"
#include "script_fixture.h"

namespace zelk::test {
namespace {

const char header[] = "run,epoch,passes,worst_error,percent_learned,seconds";

// The rows as a CSV reader that skips '#' comments sees them.
std::vector<std::vector<std::string>> csv_rows(const std::string& text) {
  std::vector<std::vector<std::string>> rows;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with('#')) continue;
    std::vector<std::string> fields;
    std::istringstream cells(line);
    for (std::string cell; std::getline(cells, cell, ',');) fields.push_back(cell);
    rows.push_back(fields);
  }
  return rows;
}

// The comment lines of the final checks.
std::vector<std::string> final_lines(const std::string& text) {
  std::vector<std::string> found;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);)
    if (line.starts_with('#')) found.push_back(line);
  return found;
}

// The value of name=value in a final check line.
std::string field(const std::string& line, const std::string& name) {
  const std::size_t at = line.find(" " + name + "=");
  if (at == std::string::npos) return "";
  const std::size_t from = at + name.size() + 2;
  return line.substr(from, line.find(' ', from) - from);
}

class TrainingLogTest : public ScriptTest {
 protected:
  void SetUp() override {
    ScriptTest::SetUp();
    log = dir + "/train.csv";
  }
  void TearDown() override {
    set_monotonic_clock(nullptr);
    ScriptTest::TearDown();
  }
  // 2-2-1 learning OR from seed 7, which takes some 140 epochs, then a run of
  // 5 epochs that cannot learn.
  const char* script =
      "INPUTNEURON(2)\nOUTPUTNEURON(1)\nINMIDLAYER(2)\nNUMBEROFPAIRS(4)\n"
      "IOPAIR(00,0)\nIOPAIR(01,1)\nIOPAIR(10,1)\nIOPAIR(11,1)\n"
      "LEARNRATE(0.9)\nMOMENTUM(0.5)\nALLOWERROR(0.1)\nRANDOMSEED(7)\n"
      "TRAINME(5000)\nALLOWERROR(0)\nTRAINME(5)\n";
  void train_twice() {
    keys->push('Y');
    keys->hold_polls(1'000'000);  // the Enter is for the completion notice
    keys->push(key_code::enter), keys->push('N');
    run(script);
    keys->hold_polls(0);
  }
  std::string log;
};

TEST_F(TrainingLogTest, NewFileGetsTheHeaderAndARowPerEpoch) {
  set_train_log(log.c_str());
  train_twice();
  const auto rows = csv_rows(read_file(log));
  ASSERT_GE(rows.size(), 3u);
  EXPECT_EQ(read_file(log).substr(0, sizeof header), std::string(header) + "\n");
  // Run 1 learned: one row per epoch up to the outcome's count, the last
  // worst error within the allowable error and equal to the run's, to the bit.
  std::size_t i = 1;
  long epochs = 0;
  std::string last_worst;
  for (; i < rows.size() && rows[i][0] == "1"; ++i) {
    ASSERT_EQ(rows[i].size(), 6u);
    EXPECT_EQ(std::stol(rows[i][1]), ++epochs);
    EXPECT_EQ(std::stol(rows[i][2]), epochs * 4);
    last_worst = rows[i][3];
  }
  EXPECT_GT(epochs, 10);
  EXPECT_TRUE(printed("Learned after " + std::to_string(epochs) + " epochs")) << out;
  EXPECT_LE(std::strtod(last_worst.c_str(), nullptr), 0.1);
  EXPECT_EQ(rows[i - 1][4], "100.00");
  // Run 2: five rows, its worst error with 17 significant digits, read back
  // exactly as the run kept it.
  ASSERT_EQ(rows.size() - i, 5u);
  EXPECT_EQ(rows.back()[0], "2");
  EXPECT_EQ(rows.back()[1], "5");
  EXPECT_EQ(rows.back()[2], "20");
  EXPECT_EQ(std::strtod(rows.back()[3].c_str(), nullptr), last_training.worst_error);
  EXPECT_EQ(last_training.end, training_end::limit_reached);

  // After each run's rows, its final check, the figures of the second
  // outcome line, readable by name and exact.
  const auto finals = final_lines(read_file(log));
  ASSERT_EQ(finals.size(), 2u);
  EXPECT_TRUE(finals[0].starts_with("# run 1 final check: pairs=4 within=4 allowable_error=0.1 "))
      << finals[0];
  const pair_check_rec& check = last_training.final_check;
  EXPECT_TRUE(finals[1].starts_with("# run 2 final check: ")) << finals[1];
  EXPECT_EQ(field(finals[1], "pairs"), "4");
  EXPECT_EQ(field(finals[1], "within"), std::to_string(check.within));
  EXPECT_EQ(field(finals[1], "allowable_error"), "0");
  EXPECT_EQ(std::strtod(field(finals[1], "worst_error").c_str(), nullptr), check.worst_error);
  EXPECT_EQ(field(finals[1], "worst_pair"), std::to_string(check.worst_pair + 1));
  const std::string text = read_file(log);
  EXPECT_LT(text.find("\n1,"), text.find("# run 1 "));
  EXPECT_LT(text.find("# run 1 "), text.find("\n2,"));
}

// Counts past 2^32 are logged and told as they are, not wrapped.
TEST_F(TrainingLogTest, CountsPastTwoToThe32AreKeptWhole) {
  const std::int64_t epochs = 2'200'000'000;
  const std::uint64_t passes = (std::uint64_t{1} << 32) * 2 + 7;
  set_train_log(log.c_str());
  ASSERT_TRUE(train_log_begin_run());
  train_log_epoch(epochs, passes, 0.25, 50.0, 1.5);
  train_log_end_run();
  const auto rows = csv_rows(read_file(log));
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1],
            (std::vector<std::string>{"1", "2200000000", "8589934599", "0.25", "50.00", "1.500"}));

  training_outcome o{training_end::escaped, epochs, passes, 0.25, 0.1, 2.0, {2, 1, 0.25, 1}};
  char text[256];
  format_outcome(o, text, sizeof text);
  EXPECT_STREQ(text,
               "Stopped by ESC after 2200000000 epochs (8589934599 passes) with worst error "
               "0.2500 in 2.00 s.\r\nTrained network: 1 of 2 pairs within 0.1, worst error 0.25 "
               "(pair 2).");
}

TEST_F(TrainingLogTest, ExistingFileGoesOnAfterItsLastRun) {
  // A last row cut short (its program killed while it wrote) is taken off:
  // run 7 left nothing whole, so the next run is 7 again.
  write_file(log, std::string(header) + "\n6,1,4,0.5,0.00,0.001\n7,1,4,0.5,0.00,0.0");
  set_train_log(log.c_str());
  train_twice();
  const std::string text = read_file(log);
  const auto rows = csv_rows(text);
  EXPECT_EQ(text.find(header), 0u);
  EXPECT_EQ(text.find(header, 1), std::string::npos);  // no second header
  EXPECT_EQ(rows[1], (std::vector<std::string>{"6", "1", "4", "0.5", "0.00", "0.001"}));
  EXPECT_EQ(rows[2][0], "7");
  EXPECT_EQ(rows[2][1], "1");
  EXPECT_EQ(text.find("0.00,0.0\n"), std::string::npos);
  EXPECT_EQ(rows.back()[0], "8");
  EXPECT_EQ(text.back(), '\n');
}

// A file that is no training log keeps every byte: its unfinished last line
// is ended, and the rows follow.
TEST_F(TrainingLogTest, OtherFilesKeepTheirLastLine) {
  write_file(log, "notes\n3,4,last words");
  set_train_log(log.c_str());
  train_twice();
  const std::string text = read_file(log);
  EXPECT_EQ(text.rfind("notes\n3,4,last words\n1,1,4,", 0), 0u) << text.substr(0, 80);
}

// The lock is taken for each run and given back at its end: a second
// program's run waits for it (here: the lock is held by this one's file).
TEST_F(TrainingLogTest, EachRunHoldsTheLockWhileItAppends) {
  set_train_log(log.c_str());
  ASSERT_TRUE(train_log_begin_run());
  appending_file other;
  ASSERT_TRUE(other.open(log.c_str()).ok());
  EXPECT_FALSE(other.try_lock());
  train_log_epoch(1, 4, 0.5, 0.0, 0.001);
  train_log_end_run();
  EXPECT_TRUE(other.try_lock());
  // Numbers are read under the lock: a run another program added meanwhile
  // counts.
  ASSERT_TRUE(other.append_lines("2,1,4,0.5,0.00,0.001\n").ok());
  other.unlock();
  ASSERT_TRUE(train_log_begin_run());
  train_log_epoch(1, 4, 0.5, 0.0, 0.001);
  train_log_end_run();
  const auto rows = csv_rows(read_file(log));
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[3][0], "3");
}

// Rows reach the file while training runs, never more than about a second
// after their epoch ended (a clock that moves 0.2 s at every reading).
std::int64_t fake_now = 0;
std::int64_t fake_clock() { return fake_now += ns_per_second / 5; }

class file_watcher : public presenter {
 public:
  explicit file_watcher(std::string path) : path_(std::move(path)) {}
  void poll() override {
    const std::string epoch = cells_text(22, 40, 10);  // " Epoch: N"
    seen.push_back({std::stol(epoch.substr(8)), csv_rows(read_file(path_)).size()});
  }
  struct sight {
    long epochs_done;
    std::size_t lines;  // the header included
  };
  std::vector<sight> seen;

 private:
  std::string path_;
};

TEST_F(TrainingLogTest, RowsAreWrittenWithinASecond) {
  set_train_log(log.c_str());
  set_monotonic_clock(fake_clock);
  auto w = std::make_unique<file_watcher>(log);
  file_watcher& watch = *w;
  set_presenter(std::move(w));
  keys->push('N');
  run("NUMBEROFPAIRS(4)\nALLOWERROR(0)\nTRAINME(25)\n");  // 100 steps, 20 s
  ASSERT_EQ(watch.seen.size(), 100u);
  // A second is five readings, a little more than one epoch of four steps.
  for (const auto& s : watch.seen)
    EXPECT_GE(s.lines + 2, static_cast<std::size_t>(s.epochs_done) + 1);
  EXPECT_EQ(csv_rows(read_file(log)).size(), 26u);
}

TEST_F(TrainingLogTest, UnusableFileIsReportedOnceAndTrainingGoesOn) {
  struct {
    std::string path;
    std::string message;
    std::vector<int> keys;  // the pause comes before the reset question, or after the first run
  } cases[] = {
      {dir, "cannot be opened (Is a directory)", {key_code::esc, 'Y', key_code::enter, 'N'}},
      {"/dev/full",
       "cannot be written (No space left on device)",
       {'Y', key_code::enter, key_code::esc, 'N'}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    set_train_log(c.path.c_str());
    out.clear();
    for (int k : c.keys) keys->push(static_cast<unsigned char>(k));
    keys->hold_polls(1'000'000);
    const std::size_t reports_before = failure_reports().size();
    run(script);
    keys->hold_polls(0);
    const std::string what =
        " Training log " + c.path + ": " + c.message + "; training goes on without it.";
    EXPECT_TRUE(printed(what + "\r\n Hit [ESC].")) << out;
    // One report for stderr, with the script's file and line.
    ASSERT_EQ(failure_reports().size(), reports_before + 1);
    EXPECT_NE(failure_reports().back().find("script.zlk:13:" + what), std::string::npos)
        << failure_reports().back();
    EXPECT_TRUE(printed("Learned after ")) << out;
    EXPECT_TRUE(printed("Epoch limit reached after 5 epochs")) << out;
    EXPECT_EQ(keys->remaining(), 0u);
  }
}

}  // namespace
}  // namespace zelk::test

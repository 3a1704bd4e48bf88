// Seed sweeps: the run's record of its training and tests, the CSV files
// that concatenate across sweeps, and the summary and best seed made from
// them.
#include <unistd.h>

#include <cmath>

#include "platform/keys.h"
#include "script/seed_sweep.h"
#include "script/sweep_result.h"
#include "script/sweep_summary.h"
#include "script_fixture.h"

namespace zelk::test {
namespace {

sweep_result row(long seed, int status, bool learned, std::int64_t epochs,
                 std::vector<sweep_test_figures> tests = {}) {
  sweep_result r;
  r.seed = seed;
  r.status = status;
  r.trainings = 1;
  r.learned = learned;
  r.epochs = epochs;
  r.within = learned ? 4 : 3;
  r.pairs = 4;
  r.worst_error = learned ? 0.09 : 0.4;
  r.tests = std::move(tests);
  return r;
}

sweep_test_figures test_of(const char* file, long right, long class_right = -1) {
  return {file, 10, right - 1, right, class_right, 0.25};
}

void expect_same(const sweep_result& a, const sweep_result& b) {
  EXPECT_EQ(a.seed, b.seed);
  EXPECT_EQ(a.status, b.status);
  EXPECT_EQ(a.first_failure, b.first_failure);
  EXPECT_EQ(a.trainings, b.trainings);
  EXPECT_EQ(a.learned, b.learned);
  EXPECT_EQ(a.epochs, b.epochs);
  EXPECT_EQ(a.within, b.within);
  EXPECT_EQ(a.pairs, b.pairs);
  if (a.pairs >= 0) {
    EXPECT_EQ(a.worst_error, b.worst_error);
  }
  ASSERT_EQ(a.tests.size(), b.tests.size());
  for (std::size_t i = 0; i < a.tests.size(); ++i) {
    EXPECT_EQ(a.tests[i].file, b.tests[i].file);
    EXPECT_EQ(a.tests[i].patterns, b.tests[i].patterns);
    EXPECT_EQ(a.tests[i].within, b.tests[i].within);
    EXPECT_EQ(a.tests[i].rounded_right, b.tests[i].rounded_right);
    EXPECT_EQ(a.tests[i].class_right, b.tests[i].class_right);
    if (a.tests[i].within >= 0) {
      EXPECT_EQ(a.tests[i].worst_error, b.tests[i].worst_error);
    }
  }
}

// Every field, awkward text and figures left out included, reads back as it
// was written, in the run's record and through the CSV.
TEST(SweepRecord, RecordAndCsvReadBackEveryField) {
  sweep_result odd = row(12, 4, false, 3000);
  odd.worst_error = 0.1 + 1e-17 * 3;  // every digit must survive
  odd.first_failure = "s.zlk:3: Error \"x\", with\ta tab\\ and a comma";
  odd.tests = {{"a,b \"c\".test", 7, -1, -1, -1, 0},  // no outputs: patterns only
               {"tab\tname.test", 10, 9, 10, 8, 0.123456789012345678}};
  sweep_result before_training;
  before_training.seed = 0;
  before_training.status = 3;
  const sweep_result rows[] = {row(5, 0, true, 412, {test_of("d.test", 9)}), odd, before_training};
  for (const sweep_result& r : rows) {
    SCOPED_TRACE(r.seed);
    sweep_result back;
    ASSERT_TRUE(parse_sweep_result(format_sweep_result(r), back));
    expect_same(r, back);
  }
  std::string csv = sweep_csv_header(2);
  for (const sweep_result& r : rows) csv += sweep_csv_row(r, 2);
  std::vector<sweep_result> read;
  ASSERT_EQ(read_sweep_csv(csv, read), "");
  ASSERT_EQ(read.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    expect_same(rows[i], read[i]);
  }
  for (const char* bad : {"", "status\t0\n", "seed\tx\n"}) {
    sweep_result r;
    EXPECT_FALSE(parse_sweep_result(bad, r)) << bad;
  }
}

// CSV files of sweeps over other seeds, with other numbers of tests, read as
// one: each header gives the columns of the rows after it.
TEST(SweepRecord, CsvFilesConcatenateIntoOne) {
  const std::vector<sweep_result> first{row(0, 0, true, 100, {test_of("d.test", 9)}),
                                        row(1, 0, false, 2000)};
  const std::vector<sweep_result> second{
      row(2, 4, true, 150, {test_of("d.test", 10, 9), test_of("e.test", 5)})};
  std::string a = sweep_csv_header(most_tests(first)), b = sweep_csv_header(most_tests(second));
  for (const auto& r : first) a += sweep_csv_row(r, most_tests(first));
  for (const auto& r : second) b += sweep_csv_row(r, most_tests(second));
  std::vector<sweep_result> all;
  ASSERT_EQ(read_sweep_csv(a + b, all), "");
  ASSERT_EQ(all.size(), 3u);
  expect_same(first[0], all[0]);
  expect_same(first[1], all[1]);
  expect_same(second[0], all[2]);
  std::vector<sweep_result> none;
  EXPECT_EQ(read_sweep_csv("0,0,yes\n", none), "line 1: a row before the header");
  EXPECT_EQ(read_sweep_csv(a + "x,0\n", none), "line 4: a figure that is no number");
}

TEST(SweepSummary, BestSeedFollowsItsRuleInOrder) {
  const struct {
    const char* why;
    std::vector<sweep_result> rows;
    long best;
  } cases[] = {
      {"no rows", {}, -1},
      {"learned and status 0 before more right",
       {row(0, 0, false, 10, {test_of("t", 10)}), row(1, 4, true, 10, {test_of("t", 10)}),
        row(2, 0, true, 99, {test_of("t", 3)})},
       2},
      {"none learned: all compete", {row(0, 0, false, 50), row(1, 4, false, 40)}, 1},
      {"the class figure decides where given",
       {row(0, 0, true, 10, {test_of("t", 10, 6)}), row(1, 0, true, 10, {test_of("t", 8, 7)})},
       1},
      {"then fewer epochs", {row(3, 0, true, 30), row(4, 0, true, 20)}, 4},
      {"then the lower seed", {row(3, 0, true, 20), row(4, 0, true, 20)}, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(best_seed(c.rows), c.best);
  }
}

TEST(SweepSummary, TableInSeedOrderThenTotals) {
  const std::vector<sweep_result> rows{row(0, 0, true, 100, {test_of("d.test", 9)}),
                                       row(1, 0, false, 2000, {test_of("d.test", 6)}),
                                       row(2, 4, true, 150)};
  const std::string text = sweep_summary_text(rows);
  EXPECT_EQ(text.substr(0, text.find("\n\n") + 2),
            "seed  status  learned  epochs  pairs within  worst error  d.test within  rounded  "
            "class  worst\n"
            "   0       0  yes         100           4/4         0.09           8/10     9/10      "
            "-   0.25\n"
            "   1       0  no         2000           3/4          0.4           5/10     6/10      "
            "-   0.25\n"
            "   2       4  yes         150           4/4         0.09              -        -      "
            "-      -\n\n");
  const std::string totals = text.substr(text.find("\n\n") + 2);
  EXPECT_EQ(totals,
            "learned: 2 of 3 seeds\n"
            "epochs: median 150, range 100 to 2000\n"
            "trained network, share of pairs within: mean 0.9167, min 0.75, max 1\n"
            "trained network, worst error: mean 0.1933, min 0.09, max 0.4\n"
            "d.test, share within: mean 0.65, min 0.5, max 0.8\n"
            "d.test, share right when rounded: mean 0.75, min 0.6, max 0.9\n"
            "d.test, worst error: mean 0.25, min 0.25, max 0.25\n"
            "best seed: 0\n");
}

TEST(SweepOptions, SeedRanges) {
  const struct {
    const char* text;
    bool ok;
    long first, last;
  } cases[] = {{"0-99", true, 0, 99},
               {"7", true, 7, 7},
               {"65535-65535", true, 65535, 65535},
               {"5-3", false, 0, 0},
               {"0-65536", false, 0, 0},
               {"-3", false, 0, 0},
               {"1-", false, 0, 0},
               {"a-b", false, 0, 0},
               {"1-2-3", false, 0, 0},
               {"", false, 0, 0},
               {"000001-000002", false, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    long first = -1, last = -1;
    ASSERT_EQ(read_seed_range(c.text, first, last), c.ok);
    if (c.ok) {
      EXPECT_EQ(first, c.first);
      EXPECT_EQ(last, c.last);
    }
  }
}

// A run records what its TRAINME and TESTFILE lines did, from their outcomes,
// and every RANDOMSEED gives the run's seed.
class SweepRun : public ScriptTest {
 protected:
  void SetUp() override {
    ScriptTest::SetUp();
    ASSERT_NE(getcwd(old_cwd, sizeof old_cwd), nullptr);
    ASSERT_EQ(chdir(dir.c_str()), 0);
    set_batch_mode(true);  // as a sweep's runs are: no wait at the completion notice
  }
  void TearDown() override {
    start_sweep_run(-1);
    set_batch_mode(false);
    ASSERT_EQ(chdir(old_cwd), 0);
    ScriptTest::TearDown();
  }
  // The record as the run's exit would write it now.
  sweep_result record() {
    write_sweep_record();
    sweep_result r;
    EXPECT_TRUE(parse_sweep_result(read_file(dir + "/" + sweep_result_name), r));
    return r;
  }
  char old_cwd[4096];
};

TEST_F(SweepRun, RecordsTrainingAndTestsAsTheyRun) {
  start_sweep_run(3);
  EXPECT_EQ(fixed_seed, 3);
  EXPECT_EQ(record().trainings, 0);
  write_file(dir + "/or.test", "00 0\n01 1\n11 1\n");
  write_file(dir + "/bare.test", "00\n10\n");
  const std::string network =
      "INPUTNEURON(2)\nOUTPUTNEURON(1)\nINMIDLAYER(2)\nNUMBEROFPAIRS(4)\n"
      "IOPAIR(\"00\",\"0\")\nIOPAIR(\"01\",\"1\")\nIOPAIR(\"10\",\"1\")\nIOPAIR(\"11\",\"1\")\n"
      "LEARNRATE(0.9)\nMOMENTUM(0.5)\n";
  keys->push('Y');
  ASSERT_EQ(run(network + "RANDOMSEED(9)\nTRAINME(2000)\nTESTFILE(or.test)\nTESTFILE(bare.test)\n"),
            0)
      << out;
  EXPECT_EQ(fixed_seed, 3);
  sweep_result r = record();
  EXPECT_EQ(r.seed, 3);
  EXPECT_EQ(r.status, -1);  // the sweep adds it when the run has ended
  EXPECT_EQ(r.trainings, 1);
  EXPECT_TRUE(r.learned) << out;
  EXPECT_EQ(last_training.end, training_end::learned);
  EXPECT_EQ(r.epochs, last_training.epochs);
  EXPECT_EQ(r.within, last_training.final_check.within);
  EXPECT_EQ(r.pairs, 4);
  EXPECT_EQ(r.worst_error, last_training.final_check.worst_error);
  ASSERT_EQ(r.tests.size(), 2u);
  EXPECT_EQ(r.tests[0].file, "or.test");
  EXPECT_EQ(r.tests[0].patterns, 3);
  EXPECT_GE(r.tests[0].within, 0);
  EXPECT_EQ(r.tests[1].file, "bare.test");
  EXPECT_EQ(r.tests[1].patterns, 2);
  EXPECT_EQ(r.tests[1].within, -1);

  // A second training that stops at its limit: not learned, epochs added.
  const std::int64_t epochs_before = r.epochs;
  keys->push('Y');
  ASSERT_EQ(run("RANDOMSEED()\nALLOWERROR(0)\nTRAINME(5)\n"), 0) << out;
  EXPECT_EQ(fixed_seed, 3);
  r = record();
  EXPECT_EQ(r.trainings, 2);
  EXPECT_FALSE(r.learned);
  EXPECT_EQ(r.epochs, epochs_before + 5);
}

}  // namespace
}  // namespace zelk::test

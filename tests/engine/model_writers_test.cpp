// The model's writers: a value outside its limits is refused and leaves the
// model and its changed mark as they were; a value within them is stored and
// marks the network changed when the network file holds it.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <functional>

#include "engine/backprop.h"
#include "ui/nnmaind.h"

namespace zelk {
namespace {

struct model_view {
  int input, hidden, output, pairs;
  bool operator==(const model_view&) const = default;
};

model_view view() { return {network.input, network.in_mid_layer, network.output, target_num}; }

void start() {
  reset_process_state();
  set_layer_size(layer::input, 4);
  set_layer_size(layer::hidden, 3);
  set_layer_size(layer::output, 2);
  set_pair_count(5);
  network_changed = false;
}

TEST(ModelWriters, CountsOutsideTheirLimitsAreRefusedAndChangeNothing) {
  const struct {
    const char* what;
    std::function<bool(long)> set;
    long limit;
  } writers[] = {
      {"input layer", [](long n) { return set_layer_size(layer::input, n); }, max_inputs},
      {"hidden layer", [](long n) { return set_layer_size(layer::hidden, n); }, max_hidden},
      {"output layer", [](long n) { return set_layer_size(layer::output, n); }, max_outputs},
      {"pair count", [](long n) { return set_pair_count(n); }, max_pairs},
  };
  for (const auto& w : writers) {
    SCOPED_TRACE(w.what);
    for (long refused : {0L, -1L, w.limit + 1, LONG_MAX, LONG_MIN}) {
      start();
      const model_view before = view();
      EXPECT_FALSE(w.set(refused)) << refused;
      EXPECT_EQ(view(), before) << refused;
      EXPECT_FALSE(network_changed) << refused;
    }
    for (long taken : {1L, w.limit}) {
      start();
      EXPECT_TRUE(w.set(taken)) << taken;
      EXPECT_TRUE(network_changed) << taken;
    }
  }
  start();
  set_layer_size(layer::hidden, max_hidden);
  EXPECT_EQ(network.in_mid_layer, max_hidden - 1);
  EXPECT_EQ(network.input, 3);  // the other layers keep theirs
  EXPECT_EQ(network.output, 1);
}

TEST(ModelWriters, AShorterPairCountForgetsThePairsPastIt) {
  start();
  const char cells[] = "1010";
  const double targets[] = {0.9, 0.1};
  for (int p = 0; p < 5; ++p) ASSERT_TRUE(store_pair(p, cells, targets));
  ASSERT_TRUE(set_pair_count(2));
  EXPECT_TRUE(pair_entered[0] && pair_entered[1]);
  EXPECT_FALSE(pair_entered[2] || pair_entered[3] || pair_entered[4]);
  ASSERT_TRUE(set_pair_count(5));
  EXPECT_EQ(blank_pair_count(), 3);  // the longer count does not bring them back
}

TEST(ModelWriters, AStoredPairIsEnteredAndEntryGoesOnAfterIt) {
  start();
  const char cells[] = "0110";
  const double targets[] = {0.1, 0.9};
  ASSERT_TRUE(store_pair(3, cells, targets));
  EXPECT_EQ(std::memcmp(the_inputs[3], cells, 4), 0);
  EXPECT_EQ(target[3][0], 0.1);
  EXPECT_EQ(target[3][1], 0.9);
  EXPECT_TRUE(pair_entered[3]);
  EXPECT_EQ(cur_pair_num, 4);
  EXPECT_TRUE(network_changed);

  start();
  EXPECT_FALSE(store_pair(max_pairs, cells, targets));
  EXPECT_FALSE(store_pair(-1, cells, targets));
  EXPECT_EQ(cur_pair_num, 0);
  EXPECT_FALSE(network_changed);
}

TEST(ModelWriters, GridSizesAreHeldAtSixteenBits) {
  const struct {
    long columns, rows;
    int held_columns, held_rows;
  } cases[] = {
      {2, 3, 2, 3},
      {70000, -70000, SHRT_MAX, SHRT_MIN},
      {LONG_MAX, LONG_MIN, SHRT_MAX, SHRT_MIN},
  };
  for (const auto& c : cases) {
    start();
    set_grid_size(grid::input, c.columns, c.rows);
    EXPECT_EQ(in_hsize, c.held_columns);
    EXPECT_EQ(in_vsize, c.held_rows);
    EXPECT_EQ(out_hsize, 0);  // the other grid keeps its sizes
    EXPECT_TRUE(network_changed);
  }
}

TEST(ModelWriters, LearningSettingsKeepTheirRangesAndLeaveTheNetworkUnchanged) {
  const struct {
    learning_setting setting;
    double* value;
    double refused, taken;
  } cases[] = {
      {learning_setting::learning_rate, &train_rate, -0.1, 2.5},
      {learning_setting::change_momentum, &momentum, 1.01, 0.9},
      {learning_setting::change_momentum, &momentum, -0.01, 0.0},
      {learning_setting::allowable_error, &margin, -1.0, 0.0},
      {learning_setting::learning_rate, &train_rate, std::nan(""), 0.0},
  };
  for (const auto& c : cases) {
    start();
    const double before = *c.value;
    EXPECT_FALSE(set_learning_setting(c.setting, c.refused));
    EXPECT_EQ(*c.value, before);
    EXPECT_TRUE(set_learning_setting(c.setting, c.taken));
    EXPECT_EQ(*c.value, c.taken);
    EXPECT_FALSE(network_changed) << "the settings are not in the network file";
  }
}

}  // namespace
}  // namespace zelk

// The networks the benchmarks measure, set up alike for every contender.
#pragma once

#include "training_fixture.h"

namespace zelk::bench {

struct net_size {
  int inputs, hidden, outputs, pairs;
  double rate, momentum;
};
constexpr net_size start_up{2, 2, 2, 1, 0.3, 0.5};
constexpr net_size small_net{9, 3, 2, 4, 0.3, 0.5};
constexpr net_size middle_net{64, 10, 10, 100, 0.3, 0.5};
constexpr net_size largest{150, 10, 20, 100, 0.3, 0.5};
constexpr net_size largest_no_momentum{150, 10, 20, 100, 0.3, 0.0};

inline void set_up(const net_size& s) {
  fixture::set_up_network(s.inputs, s.hidden, s.outputs, s.pairs, 4711, s.rate, s.momentum);
}

}  // namespace zelk::bench

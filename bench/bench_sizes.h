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

// Whether the engine, trained as the driver trains it, gives the reference's
// bits at this size: figures of a wrong result mean nothing, so a size that
// fails this is not measured.
inline bool same_bits_as_reference(const net_size& s, int epochs) {
  static fixture::snapshot start, by_reference, by_engine;
  set_up(s);
  start.take();
  fixture::train_plain(epochs);
  by_reference.take();
  start.restore();
  fixture::train_engine_runs(epochs, max_pairs);
  by_engine.take();
  return by_engine.same_bits(by_reference);
}

}  // namespace zelk::bench

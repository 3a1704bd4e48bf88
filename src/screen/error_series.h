// The worst error of every epoch of a training run, kept in a fixed number of
// points: when the epochs outgrow them, neighbouring points are merged in
// pairs by their maximum and each point then stands for twice as many epochs.
// So a run of any length fits, and the worst error of any stretch is never
// lost to the merging.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>

namespace zelk {

struct error_series {
  // Twice the widest chart (80 columns of two dots): after a halving the
  // points still outnumber the dots across.
  static constexpr int capacity = 320;

  std::array<double, capacity> points{};  // points[i]: worst error of its epochs
  int count = 0;                          // complete points
  std::int64_t span = 1;                  // epochs per point
  std::int64_t epochs = 0;                // epochs recorded in all
  double allowed = 0;                     // the allowable error of the run
  double last = 0;                        // the worst error of the latest epoch
  double pending = 0;                     // the point being filled (pending_epochs of span)
  std::int64_t pending_epochs = 0;

  void clear() { *this = error_series(); }
  // One more closed epoch with its worst error (NaN outweighs any number).
  // Inline: the training loop calls it after every epoch, which can be a
  // single learning step.
  void add(double worst) {
    ++epochs;
    last = worst;
    // Once the point is NaN no comparison replaces it.
    if (pending_epochs == 0 || worst > pending || std::isnan(worst)) pending = worst;
    if (++pending_epochs == span) close_point();
  }
  // The points to draw: the complete ones, then the one being filled.
  int shown_count() const { return count + (pending_epochs > 0 ? 1 : 0); }
  double shown(int i) const { return i < count ? points[i] : pending; }

 private:
  // The point being filled is complete: it joins the points, which are
  // halved first when they are full.
  void close_point();
};

// The larger error, NaN outweighing every number: a network whose outputs
// went NaN has not learned.
double worse_error(double a, double b);

}  // namespace zelk

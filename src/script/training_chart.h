// The " Worst Error " window above the training window: the chart of the
// worst error of each epoch of the run, while it runs. It is shown only on
// the full screen, where someone watches; the errors are kept for the
// diagram view's chart either way.
#pragma once

#include <cstdint>

#include "platform/interval_gate.h"
#include "platform/page.h"
#include "script/training_record.h"

namespace zelk {

class training_chart {
 public:
  // A new run: no errors yet; the window opens when the page is on the full
  // screen (before the training window, which is to close first).
  void start();
  // A closed epoch and its worst error.
  void record(double worst_error) { last_error_series.add(worst_error); }
  // A check of the training loop: the chart is drawn again when a frame is
  // due and an epoch has closed since it was last drawn.
  void frame();
  // The run has ended: the chart shows every epoch.
  void finish();
  // After the training window has closed: the window closes too.
  void end();

 private:
  void draw();

  bool shown_ = false;
  window_save under_;
  interval_gate frames_{frame_interval_ns};
  std::int64_t drawn_epochs_ = -1;
};

}  // namespace zelk

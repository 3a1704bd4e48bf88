#include "script/training_chart.h"

#include "engine/backprop.h"
#include "platform/presenter.h"
#include "screen/error_chart.h"
#include "screen/screen.h"
#include "screen/screen_state.h"
#include "script/training_record.h"

namespace zelk {
namespace {

// Inside the Session window, full width, rows 2 to 8: the training window
// starts on row 9 below it.
constexpr int left = 1, top = 2, right = 78, bottom = 8;
constexpr int window_fore = colour::light_cyan, window_back = colour::cyan;
// Inside the frame: columns 3 to 76, rows 3 to 7.
constexpr chart_area area{left + 2, top + 1, right - 2, bottom - 1};

}  // namespace

void training_chart::start() {
  // Reset before the full-screen test, because errors are recorded even when no window opens.
  last_error_series.clear();
  last_error_series.allowed = margin;
  drawn_epochs_ = -1;
  frames_.reset();
  shown_ = active_presenter().is_full_screen();
  if (!shown_) return;
  make_window(left, top, right, bottom, window_fore, window_back, window_fore, window_back, under_);
  write_string(left + 2, top, " Worst Error ", window_fore, window_back);
  draw();
}

void training_chart::frame() {
  if (shown_ && last_error_series.epochs != drawn_epochs_ && frames_.due()) draw();
}

// Ignores the frame interval, so epochs closed since the last frame still appear.
void training_chart::finish() {
  if (shown_ && last_error_series.epochs != drawn_epochs_) draw();
}

void training_chart::end() {
  if (shown_) close_window(under_);
  shown_ = false;
}

void training_chart::draw() {
  // Segment 0xB000 is the monochrome text display.
  const chart_colours colours = chart_colours_for(vid_seg == 0xB000, colour::black, colour::white,
                                                  colour::yellow, window_back);
  draw_error_chart(last_error_series, last_error_series.allowed, area, colours);
  drawn_epochs_ = last_error_series.epochs;
}

}  // namespace zelk

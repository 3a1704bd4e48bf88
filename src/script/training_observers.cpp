// The observers of a training run (training_observers.h): the status
// window's lines, the transcript's progress lines, the stall watch, the
// chart and the training log.
#include "script/training_observers.h"

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

#include "platform/clock.h"
#include "platform/failures.h"
#include "platform/presenter.h"
#include "script/cmdlang.h"

namespace zelk {

int count_learned() {
  int learned = 0;
  for (int p = 0; p <= target_num; ++p)
    if (learned_it[p]) ++learned;
  return learned;
}

double percent_of(int learned) { return static_cast<double>(learned) / (target_num + 1) * 100.0; }

namespace {

// " Training Pass: %u", with the digits made by hand: it is the one line that
// changes at every check.
void show_pass(std::uint32_t times) {
  char pass[32] = " Training Pass: ";
  char digits[12];
  int n = 0;
  do digits[n++] = static_cast<char>('0' + times % 10);
  while ((times /= 10) != 0);
  char* end = pass + std::strlen(pass);
  while (n > 0) *end++ = digits[--n];
  *end = '\0';
  write_string(22, 11, pass, status_fore, status_back);
}

void show_time(long et) {
  char text[64];
  if (et < 60)
    std::snprintf(text, sizeof text, " Elapsed Time: %ld Seconds", et);
  else
    std::snprintf(text, sizeof text, " Elapsed Time: %4.2f Minutes", et / 60.0);
  write_string(22, 13, text, status_fore, status_back);
}

void show_percent(int learned) {
  char text[64];
  std::snprintf(text, sizeof text, " Percent Learned: %5.2f%%  ", percent_of(learned));
  write_string(22, 15, text, status_fore, status_back);
}

// The two rows above and below the pass, time and percent lines: the epochs completed
// and the worst error of the last of them beside the allowable error.
void show_epoch(std::int64_t epochs) {
  char text[40];
  std::snprintf(text, sizeof text, " Epoch: %" PRId64, epochs);
  write_string(22, 10, text, status_fore, status_back);
}

}  // namespace

// An error and the allowable error, with four decimals, or more when four
// would make a difference look like none (0.04997 against 0.05 is not
// "0.0500 / 0.0500"), or four significant digits for differences too small
// for eight decimals (an error of 3.1e-14 against 0).
error_pair error_texts(double error, double allowed) {
  error_pair texts;
  if (std::isnan(error)) {  // as the final check writes it
    std::snprintf(texts.error, sizeof texts.error, "NaN");
    std::snprintf(texts.allowed, sizeof texts.allowed, "%.4f", allowed);
    return texts;
  }
  for (int decimals = 4; decimals <= 8; ++decimals) {
    std::snprintf(texts.error, sizeof texts.error, "%.*f", decimals, error);
    std::snprintf(texts.allowed, sizeof texts.allowed, "%.*f", decimals, allowed);
    if (error == allowed || std::strcmp(texts.error, texts.allowed) != 0) return texts;
  }
  std::snprintf(texts.error, sizeof texts.error, "%.4g", error);
  std::snprintf(texts.allowed, sizeof texts.allowed, "%.4g", allowed);
  return texts;
}

long whole_seconds(std::int64_t ns) { return static_cast<long>(ns / ns_per_second); }

namespace {

void show_worst(std::int64_t epochs, double worst) {
  const error_pair texts = error_texts(worst, margin);
  char text[80];
  std::snprintf(text, sizeof text, " Worst Error: %s / %s", epochs == 0 ? "------" : texts.error,
                texts.allowed);
  // Blanks to the frame: the text can be shorter than the one it replaces.
  const std::size_t width = 59 - 22 + 1;
  for (std::size_t n = std::strlen(text); n < width && n + 1 < sizeof text; ++n) text[n] = ' ';
  text[std::min(width, sizeof text - 1)] = '\0';
  write_string(22, 16, text, status_fore, status_back);
}

// The free row between the time and the percentage: what the kept network
// lacks while the epoch's flags count every pair, blank otherwise.
void show_kept(const pair_check_rec* short_of) {
  char text[80] = "";
  if (short_of)
    std::snprintf(text, sizeof text, " Kept network: %d of %d within %s", short_of->within,
                  short_of->pairs, allowed_error_text(margin).c_str());
  const std::size_t width = 59 - 22 + 1;
  for (std::size_t n = std::strlen(text); n < width && n + 1 < sizeof text; ++n) text[n] = ' ';
  text[std::min(width, sizeof text - 1)] = '\0';
  write_string(22, 14, text, status_fore, status_back);
}

}  // namespace

void update_progress(int times, long et) {
  show_pass(static_cast<std::uint32_t>(times));
  show_time(et);
  show_percent(count_learned());
}

// Lines are rewritten only when their values change (nothing else draws
// there while training runs), so the page is the same as after writing every
// line.
void status_window::check(const run_moment& m) {
  const long et = whole_seconds(m.at_ns - m.start_ns);
  const std::int64_t epochs = training_figures.epochs;
  show_pass(static_cast<std::uint32_t>(m.times));  // the window's count, as it always was
  if (et != shown_et_) show_time(et), shown_et_ = et;
  if (m.learned != shown_learned_) show_percent(m.learned), shown_learned_ = m.learned;
  if (epochs != shown_epochs_)
    show_epoch(epochs), show_worst(epochs, training_figures.worst_error), shown_epochs_ = epochs;
  if (!(m.kept == shown_kept_))
    show_kept(m.kept.short_now ? &m.kept.check : nullptr), shown_kept_ = m.kept;
}

// The same figures as the window.
void progress_lines::check(const run_moment& m) {
  if (next_ns_ < 0) next_ns_ = m.start_ns + ns_per_second;
  if (m.at_ns < next_ns_) return;
  next_ns_ = m.at_ns + ns_per_second;
  const std::int64_t epochs = training_figures.epochs;
  const error_pair texts = error_texts(training_figures.worst_error, margin);
  char text[240];
  const int n = std::snprintf(text, sizeof text,
                              "Training: epoch %" PRId64 ", %" PRIu64
                              " passes, worst error %s / %s, %.2f%% learned, %ld s",
                              epochs, m.times, epochs > 0 ? texts.error : "------", texts.allowed,
                              percent_of(m.learned), whole_seconds(m.at_ns - m.start_ns));
  if (m.kept.short_now && n > 0 && static_cast<std::size_t>(n) < sizeof text)
    std::snprintf(text + n, sizeof text - static_cast<std::size_t>(n),
                  "; kept network %d of %d within %s", m.kept.check.within, m.kept.check.pairs,
                  allowed_error_text(margin).c_str());
  active_presenter().progress_line(text);
}

// Once the worst error has not fallen by a thousandth of itself for this
// many epochs and seconds, one line says so. (An error that creeps towards a
// floor it cannot pass keeps falling by ever smaller amounts: that is no
// progress either.)
namespace {
constexpr std::int64_t stalled_epochs = 10'000;
constexpr std::int64_t stalled_ns = 10 * ns_per_second;
constexpr double least_progress = 1e-3;
}  // namespace

void stall_watch::epoch(const run_moment& m) {
  if (!watching_ || said_) return;
  if (mark_ns_ < 0) mark_ = std::numeric_limits<double>::infinity(), mark_ns_ = m.start_ns;
  const std::int64_t epoch = training_figures.epochs;
  const double worst = m.charted_error;
  if (worst <= mark_ * (1.0 - least_progress)) {
    mark_ = worst, mark_epoch_ = epoch, mark_ns_ = m.at_ns;
    return;
  }
  if (epoch - mark_epoch_ < stalled_epochs || m.at_ns - mark_ns_ < stalled_ns) return;
  said_ = true;
  char text[300];
  std::snprintf(text, sizeof text,
                "Training: no progress in %" PRId64
                " epochs (the worst error was %s at epoch %" PRId64
                " and is %s now); the run goes on until every pair is learned: bound it with "
                "TRAINME(n), or stop it with Ctrl-C.",
                epoch - mark_epoch_, error_texts(mark_, margin).error, mark_epoch_,
                error_texts(worst, margin).error);
  note_warning(text);
  active_presenter().progress_line(text);
}

void log_rows::epoch(const run_moment& m) {
  if (!logged_) return;
  train_log_epoch(training_figures.epochs, m.times, training_figures.worst_error,
                  percent_of(count_learned()),
                  static_cast<double>(monotonic_now_ns() - m.start_ns) / ns_per_second);
}

void log_rows::end(const run_moment& m) {
  if (!logged_) return;
  train_log_final(*m.final_check, margin);
  train_log_end_run();
}

}  // namespace zelk

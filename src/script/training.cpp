// The training driver, shared by TRAINME and the Train menu: the reset
// question, then pair after pair in index order (forward pass, learning step)
// until every pair is learned, ESC is pressed, or the epoch limit of
// TRAINME(n) is reached.
//
// Learned means the network the user keeps is learned. An epoch's flags say
// how each pair fared before the later pairs of the epoch moved the weights,
// so when they count every pair the network as it stands after the epoch is
// checked as well, and the run ends only when it too has every pair within
// the allowable error.
//
// The progress window counts as refreshed before every step, but the work of
// a refresh (counting, formatting, drawing) is done only where the page can be
// seen: at the checks, where the keyboard is polled and a presenter may show a
// frame, and at the end. Between checks a step is only the engine's work. The
// checks are spaced by the clock, about a millisecond apart, except for a key
// source that answers by the number of polls (tests), which is polled after
// every step as the loop is written. Either way the page at every check is
// the page a refresh before every step would have left.
#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/failures.h"
#include "platform/keys.h"
#include "platform/presenter.h"
#include "screen/input.h"
#include "screen/screen_state.h"
#include "script/cmdlang.h"
#include "script/duration_text.h"
#include "script/training_chart.h"
#include "script/training_log.h"
#include "script/training_observers.h"

namespace zelk {
namespace {

// About this much time between two checks; the key source and the presenter
// have their own, longer, intervals behind kbhit().
constexpr std::int64_t check_interval_ns = 1'000'000;
constexpr std::uint32_t most_steps_per_check = 1u << 22;

// A key as the report of an answer names it.
std::string answer_text(int key) {
  if (key == key_code::enter) return "an empty line";
  if (key > ' ' && key < 127) return std::string("\"") + static_cast<char>(key) + "\"";
  return "key code " + std::to_string(key);
}

enum class reset_answer { reset, keep, cancel };

reset_answer ask_reset() {
  make_window(20, 9, 63, 11, colour::black, colour::light_grey, colour::black, colour::light_grey,
              sc_buff);
  write_string(21, 10, " Reset the network's weights first? [y/n]", label_fore, label_back);
  int key;
  for (;;) {
    key = read_menu_key();
    if (key == 'Y' || key == 'N' || key == key_code::esc) break;
    // A batch run's answers are lines: a line it cannot take is reported and
    // the next one is tried.
    if (batch_mode()) {
      note_failure(std::string("The reset question takes Y or N, not ") + answer_text(key) + ".");
      end_answer_line(key);
    }
  }
  if (key != key_code::esc) show_key_answer(key);
  end_answer_line(key);
  close_window(sc_buff);
  return key == 'Y' ? reset_answer::reset : key == 'N' ? reset_answer::keep : reset_answer::cancel;
}

// How many steps go between two checks: doubled while checks come much more
// often than the interval, cut in proportion when they come much later.
struct check_pacer {
  bool every_step;
  std::int64_t last_ns;
  std::uint32_t steps = 1;

  std::uint32_t next(std::int64_t now) {
    if (every_step) return 1;
    const std::int64_t took = now - last_ns;
    last_ns = now;
    if (took < check_interval_ns / 2) {
      if (steps < most_steps_per_check) steps *= 2;
    } else if (took > 2 * check_interval_ns) {
      const std::int64_t fewer = steps * check_interval_ns / took;
      steps = fewer > 1 ? static_cast<std::uint32_t>(fewer) : 1;
    }
    return steps;
  }
};

const char* plural(std::uint64_t n, const char* one, const char* more) {
  return n == 1 ? one : more;
}

// The second outcome line: the final check.
std::string final_check_line(const pair_check_rec& check, double allowed) {
  const std::string margin_text = allowed_error_text(allowed);
  const std::string error = error_beside_allowed(check.worst_error, allowed);
  const std::string pair = std::to_string(check.worst_pair + 1);
  std::string line = "Trained network: ";
  if (check.pairs == 1) {
    line += check.within == 1 ? "the pair is within " : "the pair is not within ";
    line += margin_text + " (error " + error + ").";
  } else if (check.within == check.pairs) {
    line += "all " + std::to_string(check.pairs) + " pairs within " + margin_text +
            " (worst error " + error + ", pair " + pair + ").";
  } else {
    line += std::to_string(check.within) + " of " + std::to_string(check.pairs) + " pairs within " +
            margin_text + ", worst error " + error + " (pair " + pair + ").";
  }
  return line;
}

}  // namespace

namespace {
// The advice of a run that diverged, in its outcome line and its failure.
constexpr char diverged_advice[] =
    "the weights are not numbers (the training diverged: lower the learning rate)";
}  // namespace

void format_outcome(const training_outcome& o, char* text, int size) {
  if (o.end == training_end::cancelled) {
    std::snprintf(text, static_cast<std::size_t>(size), "Training cancelled.");
    return;
  }
  char figures[64];
  std::snprintf(figures, sizeof figures, "%" PRId64 " %s (%" PRIu64 " %s)", o.epochs,
                plural(o.epochs, "epoch", "epochs"), o.passes, plural(o.passes, "pass", "passes"));
  char rest[64];
  std::snprintf(rest, sizeof rest, "worst error %s in %s",
                error_texts(o.worst_error, o.allowed_error).error,
                duration_text(o.seconds).c_str());
  std::string outcome;
  switch (o.end) {
    case training_end::learned:
      outcome = std::string("Learned after ") + figures + " with " + rest + ".";
      break;
    case training_end::escaped:
      outcome = std::string("Stopped by ESC after ") + figures + " with " + rest + ".";
      break;
    case training_end::limit_reached:
      outcome =
          std::string("Epoch limit reached after ") + figures + " without learning: " + rest + ".";
      break;
    case training_end::diverged:
      outcome = std::string("Training diverged after ") + figures + ": " + diverged_advice + "; " +
                rest + ".";
      break;
    case training_end::cancelled:
      break;
  }
  outcome += "\r\n" + final_check_line(o.final_check, o.allowed_error);
  std::snprintf(text, static_cast<std::size_t>(size), "%s", outcome.c_str());
}

namespace {

// A warning before training, never a failure: a notice that waits for Enter
// where keys come from a terminal, a line of the transcript where they come
// from a pipe or the run is a batch run; on stderr as well in a script run.
void training_warning(const std::string& text) {
  note_warning(text);
  if (!keys_can_interrupt() || batch_mode()) {
    if (wherex() != 1) cputs("\r\n");
    cputs(("Warning: " + text + "\r\n").c_str());
    return;
  }
  const std::vector<std::string> lines = words_wrapped(text, 58);
  const int rows = std::min(static_cast<int>(lines.size()), 14);
  make_window(9, 6, 70, 9 + rows, notice_fore, notice_back, notice_fore, notice_back, sc_buff1);
  write_string(11, 6, " Warning ", label_fore, label_back);
  for (int r = 0; r < rows; ++r)
    write_string(11, 7 + r, lines[r].c_str(), notice_fore, notice_back);
  write_string(11, 8 + rows, "Hit [Enter].", notice_fore, notice_back);
  wait_for_enter();
  close_window(sc_buff1);
}

// Pairs the network cannot tell apart but must answer differently.
void warn_of_conflicts() {
  constexpr int shown = 3;
  int couples[shown][2];
  const int found = conflicting_pairs(couples, shown);
  if (found == 0) return;
  std::string text = "Pairs ";
  for (int c = 0; c < std::min(found, shown); ++c) {
    if (c > 0) text += ", ";
    text += std::to_string(couples[c][0] + 1) + " and " + std::to_string(couples[c][1] + 1);
  }
  if (found > shown) text += " (" + std::to_string(found) + " couples in all)";
  text += " have the same inputs but different outputs: ";
  text += found == 1 ? "they cannot both be learned."
                     : "the two of each couple cannot both be learned.";
  training_warning(text);
}

}  // namespace

// Appended piece by piece: GCC's -O3 warns of a false overlap in the
// concatenations of temporaries here.
std::string blank_pairs_warning() {
  const int blank = blank_pair_count();
  if (blank == 0) return "";
  std::string text = blank == 1 ? "pair " : "pairs ";
  bool first = true;
  for (int p = 0; p <= target_num; ++p) {
    if (pair_entered[p]) continue;
    int last = p;
    while (last < target_num && !pair_entered[last + 1]) ++last;
    if (!first) text.append(", ");
    first = false;
    text.append(std::to_string(p + 1));
    if (last > p) {
      text.push_back('-');
      text.append(std::to_string(last + 1));
    }
    p = last;
  }
  text.append(" of ");
  text.append(std::to_string(target_num + 1));
  text.append(blank == 1 ? " was never entered (a blank pattern, OFF targets)."
                         : " were never entered (blank patterns, OFF targets).");
  return text;
}

namespace {

// A script may mean its blank pairs, so no notice waits for them: a warning
// on stderr (and a line of the transcript), once for each set of them, so
// that a loop of TRAINME(1) says it once.
void warn_of_blank_pairs_once() {
  const std::string text = blank_pairs_warning();
  if (text.empty() || text == blank_pairs_warned) return;
  blank_pairs_warned = text;
  note_warning(text);
  if (!active_presenter().is_full_screen()) {
    if (wherex() != 1) cputs("\r\n");
    cputs(("Warning: " + text + "\r\n").c_str());
  }
}

// Alike hidden neurons learn alike, so without momentum (which chains the
// changes of one neuron's weights) they never grow apart.
void warn_of_alike_neurons() {
  if (momentum != 0.0 || !hidden_neurons_alike()) return;
  training_warning(
      "The hidden neurons' weights are all alike, and the network was not reset: they will stay "
      "alike and learn as one neuron. Answer Y at the reset question to start from random "
      "weights.");
}

}  // namespace

unsigned long weight_reset_seed() {
  if (fixed_seed >= 0) return static_cast<unsigned long>(fixed_seed);
  return static_cast<unsigned long>(calendar_seconds()) & 0xFFFFu;
}

namespace {

// Before a run: the warnings, then the reset question. False when Esc there
// cancelled the run: nothing trained and nothing changed, and the record
// says so (its final check describes the network as it stays).
bool ready_to_train(bool warn_of_blank_pairs, bool logged) {
  warn_of_conflicts();
  if (warn_of_blank_pairs) warn_of_blank_pairs_once();
  const reset_answer answer = ask_reset();
  if (answer == reset_answer::cancel) {
    last_training = {};
    last_training.end = training_end::cancelled;
    last_training.allowed_error = margin;
    last_training.final_check = check_stored_pairs();
    if (logged) train_log_end_run();  // no rows: a run that never started
    return false;
  }
  if (answer == reset_answer::reset)
    assign_weights(weight_reset_seed());
  else
    warn_of_alike_neurons();
  network_changed = true;
  return true;
}

// The record of a run that has ended.
void record_run(training_end end, const run_moment& m, const pair_check_rec& final_check) {
  last_training.end = end;
  last_training.epochs = training_figures.epochs;
  last_training.passes = m.times;
  last_training.worst_error = training_figures.worst_error;
  last_training.allowed_error = margin;
  last_training.seconds = static_cast<double>(m.at_ns - m.start_ns) / ns_per_second;
  last_training.final_check = final_check;
}

}  // namespace

// The pacing loop: steps between checks, the observers told at each check,
// after each epoch and at the end.
void train_me(bool warn_of_blank_pairs) {
  // A limit belongs to the one TRAINME(n) that set it; the Train menu and a
  // later TRAINME start without one.
  const long limit = epoch_limit;
  epoch_limit = 0;
  const bool logged = train_log_begin_run();
  if (!ready_to_train(warn_of_blank_pairs, logged)) return;

  // The observers, told of the run in this order at every event.
  std::tuple<status_window, progress_lines, stall_watch, chart_window, log_rows> observers{
      status_window{}, progress_lines{}, stall_watch{limit == 0 && !keys_can_interrupt()},
      chart_window{}, log_rows{logged}};
  const auto tell = [&observers](auto event) {
    std::apply([&](auto&... o) { (event(o), ...); }, observers);
  };
  make_window(20, 9, 60, 17, colour::light_cyan, colour::cyan, colour::light_cyan, colour::cyan,
              sc_buff);
  write_string(22, 9, " Training Status ", colour::light_cyan, colour::cyan);
  write_string(22, 17, " Press [ESC] to Abort. ", label_fore, label_back);

  int done = 0;
  bool diverged = false;
  int ch = 0;
  // The engine counts the epochs and keeps each one's worst error.
  start_epochs();
  const training_figures_rec& figures = training_figures;
  run_moment m;
  m.start_ns = m.at_ns = monotonic_now_ns();
  check_pacer pacer{key_test_every_step(), m.start_ns};
  std::uint32_t until_check = 1;  // the first step is checked: pass 0, 0 seconds
  {
    // The input weights stay in the fast step's layout until the run ends.
    const training_run training;
    for (;;) {
      ch = 0;
      for (int pair_num = 0; pair_num <= target_num && ch != key_code::esc;) {
        if (until_check > 1) {
          // The steps before the next check, to the end of the epoch, run as one.
          const int last = static_cast<int>(
              std::min<std::int64_t>(target_num, pair_num + std::int64_t{until_check} - 2));
          learning_steps(pair_num, last);
          const auto run = static_cast<std::uint32_t>(last - pair_num + 1);
          m.times += run;
          until_check -= run;
          pair_num = last + 1;
          continue;
        }
        // The refresh before this step.
        m.at_ns = monotonic_now_ns();
        m.learned = count_learned();
        tell([&m](auto& o) { o.check(m); });
        learning_step(pair_num);
        ++m.times;
        ++pair_num;
        if (kbhit()) ch = read_menu_key();
        until_check = pacer.next(m.at_ns);
      }
      close_epoch();
      // A run that diverged has nothing left to learn: it stops at once, so
      // that no further epoch works on numbers that are none. Where the
      // flags count every pair, the kept network decides, and the chart and
      // the stall watch follow its error.
      diverged = !kept_weights_finite();
      done = !diverged && see_if_learned();
      m.charted_error = figures.worst_error;
      m.kept.short_now = false;
      if (done) {
        m.kept.check = check_kept_network();
        m.charted_error = m.kept.check.worst_error;
        if (m.kept.check.within != m.kept.check.pairs) done = 0, m.kept.short_now = true;
      }
      tell([&m](auto& o) { o.epoch(m); });
      if (ch == key_code::esc || done || diverged) break;
      if (limit > 0 && figures.epochs >= limit) break;  // as if ESC came after this epoch
    }
  }
  // The final refresh shows the totals.
  m.at_ns = monotonic_now_ns();
  m.learned = count_learned();
  // The same figures as the plain check, computed in the fast layout.
  const pair_check_rec final_check = check_kept_network();
  m.final_check = &final_check;
  tell([&m](auto& o) { o.end(m); });

  record_run(diverged              ? training_end::diverged
             : done                ? training_end::learned
             : ch == key_code::esc ? training_end::escaped
                                   : training_end::limit_reached,
             m, final_check);

  if (done) {
    write_string(22, 17, " Traing Complete.  Press [ENTER]. ", notice_fore, notice_back);
    wait_for_enter();
  } else if (diverged) {
    write_string(22, 14, " Not numbers: lower the learning rate", status_fore, status_back);
    write_string(22, 17, " Training diverged.  Press [ENTER]. ", notice_fore, notice_back);
    wait_for_enter();
  }
  close_window(sc_buff);
  tell([](auto& o) { o.closed(); });
}

std::string allowed_error_text(double allowed) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", allowed);
  return text;
}

std::string error_beside_allowed(double error, double allowed) {
  if (std::isnan(error)) return "NaN";
  const std::string allowed_text = allowed_error_text(allowed);
  char text[32];
  for (int digits = 3; digits <= 17; ++digits) {
    std::snprintf(text, sizeof text, "%.*g", digits, error);
    if (error == allowed || allowed_text != text) break;
  }
  return text;
}

void note_training_diverged() {
  if (last_training.end != training_end::diverged) return;
  note_failure("TRAINME: after epoch " + std::to_string(last_training.epochs) + " " +
               diverged_advice + ".");
}

void note_training_not_learned() {
  const training_outcome& o = last_training;
  if (o.end == training_end::learned) return;
  const pair_check_rec& c = o.final_check;
  const std::string figures = std::to_string(c.within) + " of " + std::to_string(c.pairs) +
                              (c.pairs == 1 ? " pair" : " pairs") + " within " +
                              allowed_error_text(o.allowed_error);
  if (o.end == training_end::diverged) return;  // a failure of its own
  if (o.end == training_end::cancelled)
    note_failure("TRAINME: not learned: training cancelled (" + figures + ").");
  else
    note_failure("TRAINME: not learned in " + std::to_string(o.epochs) +
                 (o.epochs == 1 ? " epoch (" : " epochs (") + figures + ").");
}

void write_training_outcome() {
  char text[256];
  format_outcome(last_training, text, sizeof text);
  if (wherex() != 1) cputs("\r\n");
  // The Session window of the menus wraps the lines at spaces; a transcript
  // keeps them whole.
  if (in_ui) {
    cputs_wrapped(text);
    return;
  }
  cputs(text);
  cputs("\r\n");
}

}  // namespace zelk

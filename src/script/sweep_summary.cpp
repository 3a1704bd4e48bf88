#include "script/sweep_summary.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace zelk {
namespace {

std::string number_text(double value) {
  if (std::isnan(value)) return "NaN";
  char text[32];
  std::snprintf(text, sizeof text, "%.4g", value);
  return text;
}

std::string of_text(long part, long whole) {
  return part < 0 ? "-" : std::to_string(part) + "/" + std::to_string(whole);
}

// The figure the best seed is chosen by: right by the largest output when the
// test gives it, otherwise right when rounded.
long right_figure(const sweep_test_figures& t) {
  return t.class_right >= 0 ? t.class_right : t.rounded_right;
}

struct figure_totals {
  double sum = 0, least = 0, most = 0;
  long count = 0;
  bool nan = false;
  void add(double value) {
    if (std::isnan(value)) {
      nan = true;
      return;
    }
    least = count == 0 ? value : std::min(least, value);
    most = count == 0 ? value : std::max(most, value);
    sum += value;
    ++count;
  }
  std::string text() const {
    if (count == 0) return nan ? "NaN" : "-";
    std::string row_text = "mean " + number_text(sum / count) + ", min " + number_text(least) +
                           ", max " + number_text(most);
    if (nan) row_text += " (NaN in some seeds, left out)";
    return row_text;
  }
};

// Columns of text, each as wide as its widest cell; numbers right-aligned.
std::string table_text(const std::vector<std::vector<std::string>>& cells) {
  std::vector<std::size_t> widths;
  for (const auto& row : cells)
    for (std::size_t c = 0; c < row.size(); ++c) {
      if (widths.size() <= c) widths.push_back(0);
      widths[c] = std::max(widths[c], row[c].size());
    }
  std::string text;
  for (const auto& row : cells) {
    std::string row_text;
    for (std::size_t c = 0; c < row.size(); ++c) {
      if (c > 0) row_text += "  ";
      const std::size_t pad = widths[c] - row[c].size();
      row_text += c == 2 ? row[c] + std::string(pad, ' ') : std::string(pad, ' ') + row[c];
    }
    while (!row_text.empty() && row_text.back() == ' ') row_text.pop_back();
    text += row_text + "\n";
  }
  return text;
}

}  // namespace

std::size_t most_tests(const std::vector<sweep_result>& rows) {
  std::size_t most = 0;
  for (const sweep_result& r : rows) most = std::max(most, r.tests.size());
  return most;
}

long best_seed(const std::vector<sweep_result>& rows) {
  if (rows.empty()) return -1;
  const bool any_good = std::any_of(
      rows.begin(), rows.end(), [](const sweep_result& r) { return r.status == 0 && r.learned; });
  const sweep_result* best = nullptr;
  auto right = [](const sweep_result& r) {
    return r.tests.empty() ? -1 : right_figure(r.tests[0]);
  };
  auto worst = [](const sweep_result& r) {
    return r.pairs < 0 || std::isnan(r.worst_error) ? INFINITY : r.worst_error;
  };
  for (const sweep_result& r : rows) {
    if (any_good && !(r.status == 0 && r.learned)) continue;
    if (!best) {
      best = &r;
      continue;
    }
    if (right(r) != right(*best)) {
      if (right(r) > right(*best)) best = &r;
    } else if (r.epochs != best->epochs) {
      if (r.epochs < best->epochs) best = &r;
    } else if (worst(r) != worst(*best)) {
      if (worst(r) < worst(*best)) best = &r;
    } else if (r.seed < best->seed) {
      best = &r;
    }
  }
  return best->seed;
}

std::string sweep_summary_text(const std::vector<sweep_result>& rows) {
  const std::size_t tests = most_tests(rows);
  std::vector<std::string> test_names(tests);
  for (const sweep_result& r : rows)
    for (std::size_t i = 0; i < r.tests.size(); ++i)
      if (test_names[i].empty()) test_names[i] = r.tests[i].file;

  std::vector<std::vector<std::string>> cells;
  std::vector<std::string> head{"seed",   "status",       "learned",
                                "epochs", "pairs within", "worst error"};
  for (const std::string& name : test_names) {
    head.push_back(name + " within");
    head.push_back("rounded");
    head.push_back("class");
    head.push_back("worst");
  }
  cells.push_back(head);
  for (const sweep_result& r : rows) {
    std::vector<std::string> row{std::to_string(r.seed),
                                 std::to_string(r.status),
                                 r.trainings == 0 ? "-" : (r.learned ? "yes" : "no"),
                                 std::to_string(r.epochs),
                                 of_text(r.within, r.pairs),
                                 r.pairs < 0 ? "-" : number_text(r.worst_error)};
    for (std::size_t i = 0; i < tests; ++i) {
      if (i >= r.tests.size()) {
        row.insert(row.end(), {"-", "-", "-", "-"});
        continue;
      }
      const sweep_test_figures& t = r.tests[i];
      row.push_back(of_text(t.within, t.patterns));
      row.push_back(of_text(t.rounded_right, t.patterns));
      row.push_back(of_text(t.class_right, t.patterns));
      row.push_back(t.within < 0 ? "-" : number_text(t.worst_error));
    }
    cells.push_back(row);
  }
  std::string text = table_text(cells) + "\n";

  long learned = 0;
  std::vector<std::int64_t> epochs;
  figure_totals within, worst;
  for (const sweep_result& r : rows) {
    learned += r.learned;
    if (r.trainings > 0) epochs.push_back(r.epochs);
    if (r.pairs > 0) {
      within.add(static_cast<double>(r.within) / static_cast<double>(r.pairs));
      worst.add(r.worst_error);
    }
  }
  text += "learned: " + std::to_string(learned) + " of " + std::to_string(rows.size()) +
          (rows.size() == 1 ? " seed\n" : " seeds\n");
  if (!epochs.empty()) {
    std::sort(epochs.begin(), epochs.end());
    const std::size_t n = epochs.size();
    const double median = n % 2 ? static_cast<double>(epochs[n / 2])
                                : (static_cast<double>(epochs[n / 2 - 1]) + epochs[n / 2]) / 2.0;
    char row_text[160];
    std::snprintf(row_text, sizeof row_text, "epochs: median %g, range %lld to %lld\n", median,
                  static_cast<long long>(epochs.front()), static_cast<long long>(epochs.back()));
    text += row_text;
  }
  if (within.count > 0 || within.nan) {
    text += "trained network, share of pairs within: " + within.text() + "\n";
    text += "trained network, worst error: " + worst.text() + "\n";
  }
  for (std::size_t i = 0; i < tests; ++i) {
    figure_totals share_within, share_rounded, share_class, test_worst;
    for (const sweep_result& r : rows) {
      if (i >= r.tests.size() || r.tests[i].within < 0 || r.tests[i].patterns <= 0) continue;
      const sweep_test_figures& t = r.tests[i];
      const double n = static_cast<double>(t.patterns);
      share_within.add(t.within / n);
      share_rounded.add(t.rounded_right / n);
      if (t.class_right >= 0) share_class.add(t.class_right / n);
      test_worst.add(t.worst_error);
    }
    if (share_within.count == 0 && !share_within.nan) continue;
    const std::string name = test_names[i];
    text += name + ", share within: " + share_within.text() + "\n";
    text += name + ", share right when rounded: " + share_rounded.text() + "\n";
    if (share_class.count > 0)
      text += name + ", share right by the largest output: " + share_class.text() + "\n";
    text += name + ", worst error: " + test_worst.text() + "\n";
  }
  if (const long best = best_seed(rows); best >= 0)
    text += "best seed: " + std::to_string(best) + "\n";
  return text;
}

}  // namespace zelk

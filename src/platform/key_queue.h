// Keys read from the terminal and not yet taken. While the terminal is too
// small for the page (it shows the request to enlarge it) typed keys are kept
// like any others: the test for a waiting key reports them at once, so Esc
// still stops training, but a blocking read hands them out only once the
// page is shown again, so no key acts on a screen the user cannot see.
#pragma once

#include <deque>
#include <optional>

#include "platform/keys.h"

namespace zelk {

class key_queue {
 public:
  void push(key_event key) { keys_.push_back(key); }
  bool waiting() const { return !keys_.empty(); }
  // The oldest key for a blocking read; nothing while the page is not shown.
  std::optional<key_event> take(bool page_shown) {
    if (!page_shown || keys_.empty()) return std::nullopt;
    key_event key = keys_.front();
    keys_.pop_front();
    return key;
  }

 private:
  std::deque<key_event> keys_;
};

}  // namespace zelk

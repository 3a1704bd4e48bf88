// A cheap "has this much time passed since the last yes" test for code that is
// called millions of times a second (the key test after every learning step).
// Reads the coarse monotonic clock, which costs no system call.
#pragma once

#include <cstdint>

namespace zelk {

std::int64_t coarse_now_ns();

class interval_gate {
 public:
  explicit interval_gate(std::int64_t interval_ns) : interval_ns_(interval_ns) {}
  // True on the first call and then at most once per interval.
  bool due() {
    std::int64_t now = coarse_now_ns();
    if (now < next_ns_) return false;
    next_ns_ = now + interval_ns_;
    return true;
  }
  // The next due() says yes whatever the time.
  void reset() { next_ns_ = 0; }

 private:
  std::int64_t interval_ns_;
  std::int64_t next_ns_ = 0;
};

constexpr std::int64_t key_check_interval_ns = 10'000'000;  // 10 ms
constexpr std::int64_t frame_interval_ns = 33'333'333;      // 1/30 s
constexpr int escape_wait_ms = 25;  // how long an ESC waits for the rest of a sequence

}  // namespace zelk

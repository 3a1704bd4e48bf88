/*
 * Reads the system's monotonic and calendar clocks and sleeps; an installed clock takes the place
 * of the monotonic one alone.
 */
#include "platform/clock.h"

#include <time.h>

namespace zelk {
namespace {

std::int64_t (*installed_clock)() = nullptr;

}  // namespace

std::int64_t monotonic_now_ns() {
  if (installed_clock) return installed_clock();
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::int64_t>(now.tv_sec) * ns_per_second + now.tv_nsec;
}

std::int64_t calendar_seconds() { return static_cast<std::int64_t>(time(nullptr)); }

void pause_ns(std::int64_t ns) {
  struct timespec wait;
  wait.tv_sec = static_cast<time_t>(ns / 1'000'000'000);
  wait.tv_nsec = static_cast<long>(ns % 1'000'000'000);
  // A signal ends nanosleep early with the time left stored in wait, so the next round sleeps only
  // the rest.
  while (nanosleep(&wait, &wait) != 0) {
  }
}

void set_monotonic_clock(std::int64_t (*clock)()) { installed_clock = clock; }

}  // namespace zelk

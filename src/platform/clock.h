// The monotonic clock for elapsed times (training). Tests may put a clock of
// their own in its place, so that times of seconds or minutes can be checked
// without waiting for them.
#pragma once

#include <cstdint>

namespace zelk {

// Nanoseconds from an arbitrary start; never goes back.
std::int64_t monotonic_now_ns();
// Installs a clock for tests; nullptr goes back to the system's.
void set_monotonic_clock(std::int64_t (*clock)());

// Whole seconds of the calendar clock: what a weight reset seeds its
// generator from when no seed is fixed.
std::int64_t calendar_seconds();

// Waits about this long (not on a test's clock).
void pause_ns(std::int64_t ns);

constexpr std::int64_t ns_per_second = 1'000'000'000;

}  // namespace zelk

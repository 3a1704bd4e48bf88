#include "platform/interval_gate.h"

#include <time.h>

namespace zelk {

std::int64_t coarse_now_ns() {
  struct timespec ts;
  // A kernel without the coarse clock still has the plain one.
  if (clock_gettime(CLOCK_MONOTONIC_COARSE, &ts) != 0) clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<std::int64_t>(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

}  // namespace zelk

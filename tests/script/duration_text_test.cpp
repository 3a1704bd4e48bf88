// The time on a training outcome line: three significant digits in the unit
// that fits under 10 s, the unit chosen by the digits shown.
#include "script/duration_text.h"

#include <gtest/gtest.h>

namespace zelk::test {
namespace {

TEST(DurationText, ThreeDigitsInTheUnitThatFits) {
  const struct {
    double seconds;
    const char* text;
  } cases[] = {
      {0.0, "0.00 s"},  // a clock that stands still
      {0.347, "0.347 s"},
      {1.0, "1.00 s"},
      {2.0, "2.00 s"},
      {9.87, "9.87 s"},
      {9.996, "10.0 s"},  // rounds up to 10 but was under it
      {10.0, "10.00 s"},
      {12.5, "12.50 s"},
      {3600.25, "3600.25 s"},
      {0.1, "0.100 s"},
      {0.09996, "0.100 s"},  // not "100.0 ms"
      {0.0994, "99.4 ms"},
      {0.0347, "34.7 ms"},
      {0.00112, "1.12 ms"},
      {0.000347, "0.347 ms"},
      {0.00009996, "0.100 ms"},
      {0.0000347, "34.7 \xE6s"},
      {0.00000112, "1.12 \xE6s"},
      {0.000000347, "0.347 \xE6s"},
      {0.000000001, "0.00100 \xE6s"},  // one tick of a nanosecond clock
  };
  for (const auto& c : cases) EXPECT_EQ(duration_text(c.seconds), c.text) << c.seconds;
}

}  // namespace
}  // namespace zelk::test

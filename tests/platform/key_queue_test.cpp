// Keys typed while the terminal shows the request to enlarge it are kept:
// reported as waiting at once, handed out in order once the page is shown.
#include "platform/key_queue.h"

#include <gtest/gtest.h>

namespace zelk {
namespace {

TEST(KeyQueue, KeysTypedAtTheSizeRequestWaitForThePage) {
  key_queue keys;
  EXPECT_FALSE(keys.waiting());
  EXPECT_FALSE(keys.take(true).has_value());

  keys.push({'c', 0});
  keys.push({key_code::esc, scan::esc});
  keys.push({key_code::extended, scan::f1});
  EXPECT_TRUE(keys.waiting()) << "training sees the Esc at once";
  EXPECT_FALSE(keys.take(false).has_value()) << "nothing acts while the page is not shown";
  EXPECT_TRUE(keys.waiting()) << "and nothing is lost";

  const auto first = keys.take(true);
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(first->ch, 'c');
  EXPECT_EQ(keys.take(true)->ch, key_code::esc);
  EXPECT_EQ(keys.take(true)->scan, scan::f1);
  EXPECT_FALSE(keys.waiting());
}

}  // namespace
}  // namespace zelk

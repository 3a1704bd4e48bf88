// Keys from a pipe: each byte a key, sequences decoded, never "waiting" for
// kbhit(), and the end of input while a key is awaited ends the program.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/key_decoder.h"
#include "platform/key_sources.h"
#include "platform/keys.h"

namespace zelk {
namespace {

// A pipe holding the bytes, its write end closed: the stream then ends.
int pipe_with(const std::string& bytes) {
  int fds[2];
  EXPECT_EQ(pipe(fds), 0);
  EXPECT_EQ(write(fds[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  close(fds[1]);
  return fds[0];
}

TEST(StreamKeys, BytesBecomeDosCodesThroughGetch) {
  int fd = pipe_with("y\n\x1b[B\x1bq\xc3\xa9");
  set_key_source(make_stream_key_source(fd));
  EXPECT_EQ(kbhit(), 0) << "a pipe never interrupts";
  int expected[] = {'y', key_code::enter, key_code::extended, scan::down, key_code::esc, 'q', 130};
  for (int code : expected) EXPECT_EQ(getch(), code);
  set_key_source(nullptr);
  close(fd);
}

TEST(StreamKeysDeathTest, EndOfInputWhileAKeyIsAwaitedExitsWithStatus3) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  int fd = pipe_with("a");
  EXPECT_EXIT(
      {
        set_key_source(make_stream_key_source(fd));
        getch();
        getch();
      },
      ::testing::ExitedWithCode(3), "zelk: input ended while waiting for a key");
  close(fd);
}

// In a batch run the answers are lines, and the end of the input ends the
// last one as its line end would: once. Without --batch the bytes are all.
TEST(StreamKeys, InABatchRunTheEndOfInputEndsTheLastAnswerLine) {
  struct {
    const char* bytes;
    std::vector<int> keys;  // then one Enter for the line the end closed
  } cases[] = {
      {"b", {'b'}},
      {"yes\nno", {'y', 'e', 's', key_code::enter, 'n', 'o'}},
      {"\x1b[B", {key_code::extended, scan::down}},
  };
  set_batch_mode(true);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    int fd = pipe_with(c.bytes);
    set_key_source(make_stream_key_source(fd));
    for (int code : c.keys) EXPECT_EQ(getch(), code);
    EXPECT_EQ(getch(), key_code::enter);
    set_key_source(nullptr);
    close(fd);
  }
  set_batch_mode(false);
}

TEST(StreamKeysDeathTest, InABatchRunOnlyTheOpenLineIsEnded) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (const char* bytes : {"a", "a\n", ""}) {
    SCOPED_TRACE(bytes);
    int fd = pipe_with(bytes);
    EXPECT_EXIT(
        {
          set_batch_mode(true);
          set_key_source(make_stream_key_source(fd));
          while (getch() != key_code::enter) {
          }
          getch();
        },
        ::testing::ExitedWithCode(3), "zelk: input ended while waiting for a key");
    close(fd);
  }
}

}  // namespace
}  // namespace zelk

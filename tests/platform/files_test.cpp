#include "platform/files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "test_support.h"

namespace zelk {
namespace {

int entries_in(const std::string& dir) {
  int n = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir)) n += !e.path().empty();
  return n;
}

TEST(ReadWholeFile, ReadsEveryByteOrAtMostTheLimitOrSaysWhyNot) {
  const test::temp_folder folder;
  const std::string name = folder.path() + "/data";
  std::string bytes(200000, 'x');
  bytes[0] = '\0';
  bytes[199999] = '\r';
  test::write_file(name, bytes);

  std::string got = "old";
  ASSERT_TRUE(read_whole_file(name.c_str(), got).ok());
  EXPECT_TRUE(got == bytes);
  ASSERT_TRUE(read_whole_file(name.c_str(), got, 70001).ok());
  EXPECT_EQ(got.size(), 70001u);

  struct {
    std::string path;
    int error;
  } failures[] = {{folder.path() + "/missing", ENOENT}, {folder.path(), EISDIR}};
  for (const auto& c : failures) {
    SCOPED_TRACE(c.path);
    got = "old";
    const status read = read_whole_file(c.path.c_str(), got);
    EXPECT_FALSE(read.ok());
    EXPECT_EQ(read.reason(), std::strerror(c.error));
    EXPECT_EQ(got, "");
  }
}

// A FIFO nobody writes to reads as empty at once instead of waiting for ever.
TEST(ReadWholeFile, FifoWithoutAWriterIsEmptyAtOnce) {
  const test::temp_folder folder;
  const std::string fifo = folder.path() + "/fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  alarm(10);  // a regression would block in open(); end the test instead
  std::string got = "old";
  EXPECT_TRUE(read_whole_file(fifo.c_str(), got).ok());
  alarm(0);
  EXPECT_EQ(got, "");
}

TEST(ReplaceFile, GivesTheFileTheBytesAndLeavesNothingBeside) {
  const test::temp_folder folder;
  const std::string name = folder.path() + "/target";
  test::write_file(name, std::string(5000, 'z'));
  ASSERT_TRUE(replace_file(name.c_str(), "new", 3).ok());
  EXPECT_EQ(test::read_file(name), "new");
  EXPECT_EQ(entries_in(folder.path()), 1);

  const status refused = replace_file((folder.path() + "/no/such").c_str(), "x", 1);
  EXPECT_FALSE(refused.ok());
  EXPECT_EQ(refused.reason(), std::strerror(ENOENT));
  EXPECT_EQ(entries_in(folder.path()), 1);
}

// Both ways of writing a file by name: replacing it and appending to it.
status write_by_replacing(const std::string& name) { return replace_file(name.c_str(), "new", 3); }
status write_by_appending(const std::string& name) {
  appending_file file;
  const status opened = file.open(name.c_str());
  if (!opened.ok()) return opened;
  const status appended = file.append("new");
  return appended.ok() ? file.close() : appended;
}

// Links are followed by the kernel: a link to a file is written through and
// stays a link; a link to nothing or a loop of links is refused, and nothing
// is created where it points or put in its place.
TEST(WritingThroughLinks, LinksToNothingAndLoopsAreRefused) {
  for (auto write : {write_by_replacing, write_by_appending}) {
    const test::temp_folder folder;
    const std::string dir = folder.path();
    ASSERT_EQ(symlink("missing", (dir + "/dangling").c_str()), 0);
    ASSERT_EQ(symlink("loop-b", (dir + "/loop-a").c_str()), 0);
    ASSERT_EQ(symlink("loop-a", (dir + "/loop-b").c_str()), 0);
    ASSERT_EQ(symlink("self", (dir + "/self").c_str()), 0);
    test::write_file(dir + "/real", "");
    ASSERT_EQ(symlink("real", (dir + "/link").c_str()), 0);
    ASSERT_EQ(symlink("link", (dir + "/link-to-link").c_str()), 0);
    struct {
      const char* name;
      const char* reason;
    } refused[] = {
        {"dangling", "Symbolic link to a file that does not exist"},
        {"loop-a", "Loop of symbolic links"},
        {"self", "Loop of symbolic links"},
    };
    for (const auto& c : refused) {
      SCOPED_TRACE(c.name);
      const status result = write(dir + "/" + c.name);
      EXPECT_FALSE(result.ok());
      EXPECT_EQ(result.reason(), c.reason);
      EXPECT_TRUE(std::filesystem::is_symlink(dir + "/" + c.name));
    }
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(dir + "/missing")));
    EXPECT_TRUE(write(dir + "/link-to-link").ok());
    EXPECT_EQ(test::read_file(dir + "/real"), "new");
    EXPECT_TRUE(std::filesystem::is_symlink(dir + "/link-to-link"));
    EXPECT_TRUE(std::filesystem::is_symlink(dir + "/link"));
    EXPECT_EQ(entries_in(dir), 7);  // nothing beside
  }
}

// A link to a pipe (as /dev/stdout is, in a pipeline) names no file: the pipe
// takes the bytes, and no file is made in its place or beside.
TEST(WritingThroughLinks, ALinkToAPipeWritesIntoThePipe) {
  int ends[2];
  ASSERT_EQ(pipe2(ends, O_NONBLOCK), 0);  // a regression reads nothing instead of waiting
  const test::temp_folder folder;
  const std::string link = folder.path() + "/out";
  ASSERT_EQ(symlink(("/proc/self/fd/" + std::to_string(ends[1])).c_str(), link.c_str()), 0);
  EXPECT_TRUE(replace_file(link.c_str(), "abc", 3).ok());
  char got[8] = {};
  EXPECT_EQ(read(ends[0], got, sizeof got), 3);
  EXPECT_STREQ(got, "abc");
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(entries_in(folder.path()), 1);
  close(ends[0]);
  close(ends[1]);
}

// In a sticky folder anyone may write to, a link another user planted is not
// followed when the kernel protects such links (fs.protected_symlinks): a
// save through it is refused instead of replacing the file it points to.
// Planting a link of another user needs root.
TEST(WritingThroughLinks, ALinkPlantedInAStickyFolderIsNotFollowed) {
  const std::string setting = test::read_file("/proc/sys/fs/protected_symlinks");
  if (geteuid() != 0 || setting.empty() || setting[0] != '1')
    GTEST_SKIP() << "needs root and fs.protected_symlinks=1";
  const test::temp_folder folder;
  const std::string shared = folder.path() + "/shared";
  ASSERT_EQ(mkdir(shared.c_str(), 01777), 0);
  ASSERT_EQ(chmod(shared.c_str(), 01777), 0);
  const std::string victim = folder.path() + "/victim";
  test::write_file(victim, "precious");
  const std::string planted = shared + "/net.nnw";
  ASSERT_EQ(symlink(victim.c_str(), planted.c_str()), 0);
  ASSERT_EQ(lchown(planted.c_str(), 65534, 65534), 0);  // the link is nobody's
  for (auto write : {write_by_replacing, write_by_appending}) {
    const status result = write(planted);
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(result.reason(), std::strerror(EACCES));
    EXPECT_EQ(test::read_file(victim), "precious");
    EXPECT_TRUE(std::filesystem::is_symlink(planted));
  }
}

TEST(AppendingFile, AddsToTheEndAndSaysWhyWhenItCannot) {
  const test::temp_folder folder;
  const std::string name = folder.path() + "/results";
  test::write_file(name, "old\r\n");
  {
    appending_file file;
    ASSERT_TRUE(file.open(name.c_str()).ok());
    EXPECT_TRUE(file.append("1\r\n").ok());
    EXPECT_TRUE(file.append("\r\n").ok());
    EXPECT_TRUE(file.close().ok());
    EXPECT_TRUE(file.close().ok());  // twice is harmless
  }
  EXPECT_EQ(test::read_file(name), "old\r\n1\r\n\r\n");

  appending_file missing_folder;
  const status refused = missing_folder.open((folder.path() + "/none/x").c_str());
  EXPECT_EQ(refused.reason(), std::strerror(ENOENT));
  EXPECT_FALSE(missing_folder.append("x").ok());

  if (access("/dev/full", W_OK) == 0) {
    appending_file full;
    ASSERT_TRUE(full.open("/dev/full").ok());
    const status written = full.append("x");
    EXPECT_FALSE(written.ok());
    EXPECT_EQ(written.reason(), std::strerror(ENOSPC));
  }
}

// Sets a file-size limit for the life of the object, with SIGXFSZ ignored as
// the program ignores it, so a write past the limit fails with EFBIG.
class size_limit {
 public:
  explicit size_limit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old_);
    old_handler_ = signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old_;
    small.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &small);
  }
  ~size_limit() {
    setrlimit(RLIMIT_FSIZE, &old_);
    signal(SIGXFSZ, old_handler_);
  }

 private:
  struct rlimit old_;
  sighandler_t old_handler_;
};

// Faults x writers: a write that cannot finish leaves the file exactly as it
// was (a save keeps the old file, an append adds nothing at all, not half a
// block) and says why; nothing is left beside it.
TEST(FileFaults, AWriteThatCannotFinishLeavesTheFileAsItWas) {
  const std::string old_contents = "1\r\n0\r\n\r\n";
  const std::string block(182, 'b');
  enum class writer { replace, append };
  struct {
    const char* fault;
    rlim_t limit;  // 0: no limit
    writer how;
    std::size_t size;
    int error;
  } cases[] = {
      {"limit inside the new bytes", 100, writer::replace, 182, EFBIG},
      {"limit inside the block", 100, writer::append, 182, EFBIG},
      {"limit at the old end", old_contents.size(), writer::append, 182, EFBIG},
      {"limit one byte short", old_contents.size() + 181, writer::append, 182, EFBIG},
      {"no limit", 0, writer::append, 182, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.fault) + (c.how == writer::replace ? " (replace)" : " (append)"));
    const test::temp_folder folder;
    const std::string name = folder.path() + "/RESULT.TXT";
    test::write_file(name, old_contents);
    status written;
    {
      std::unique_ptr<size_limit> limit;
      if (c.limit) limit = std::make_unique<size_limit>(c.limit);
      if (c.how == writer::replace) {
        written = replace_file(name.c_str(), block.data(), c.size);
      } else {
        appending_file file;
        ASSERT_TRUE(file.open(name.c_str()).ok());
        written = file.append(block.substr(0, c.size));
      }
    }
    if (c.error) {
      EXPECT_EQ(written.reason(), std::strerror(c.error));
      EXPECT_EQ(test::read_file(name), old_contents);
    } else {
      EXPECT_TRUE(written.ok());
      EXPECT_EQ(test::read_file(name), old_contents + block);
    }
    EXPECT_EQ(entries_in(folder.path()), 1);
  }
}

}  // namespace
}  // namespace zelk

// The file rule of a seed sweep's run: names read from the run's folder when
// the file is there and from the starting folder otherwise, written only in
// the run's folder, appended to a copy there.
#include "platform/run_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "platform/files.h"
#include "test_support.h"

namespace zelk {
namespace {

// A starting folder holding shared files and a run's folder below it, the
// current folder while the fixture lives, as a sweep's run has it.
class RunFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(getcwd(old_cwd, sizeof old_cwd), nullptr);
    start = folder.path();
    run = start + "/s.zlk.seeds/seed-1";
    ASSERT_EQ(mkdir((start + "/s.zlk.seeds").c_str(), 0777), 0);
    ASSERT_EQ(mkdir(run.c_str(), 0777), 0);
    test::write_file(start + "/shared.pairs", "shared\n");
    test::write_file(start + "/log.txt", "start\n");
    ASSERT_EQ(chdir(run.c_str()), 0);
    set_run_folder_start(start);
  }
  void TearDown() override {
    set_run_folder_start("");
    ASSERT_EQ(chdir(old_cwd), 0);
  }
  std::string read(const char* name) {
    std::string bytes;
    const status r = read_whole_file(name, bytes);
    return r.ok() ? bytes : "(" + r.reason() + ")";
  }
  status write(const char* name, const std::string& bytes) {
    return replace_file(name, bytes.data(), bytes.size());
  }

  test::temp_folder folder;
  char old_cwd[4096];
  std::string start, run;
};

TEST_F(RunFolder, ReadsItsOwnFileFirstAndTheSharedOneOtherwise) {
  EXPECT_EQ(read("shared.pairs"), "shared\n");
  EXPECT_EQ(read("./shared.pairs"), "shared\n");
  ASSERT_TRUE(write("net.net", "mine").ok());
  EXPECT_EQ(read("net.net"), "mine");
  EXPECT_EQ(test::read_file(run + "/net.net"), "mine");
  EXPECT_EQ(read("nowhere"), "(No such file or directory)");
  // A name that leaves the run's folder means what it means in the starting
  // folder, even where the run's folder would find a file.
  test::write_file(start + "/s.zlk.seeds/decoy", "decoy");
  EXPECT_EQ(read("../decoy"), "(No such file or directory)");
  // Its own copy wins over the shared file once it exists.
  ASSERT_TRUE(write("shared.pairs", "own\n").ok());
  EXPECT_EQ(read("shared.pairs"), "own\n");
  EXPECT_EQ(test::read_file(start + "/shared.pairs"), "shared\n");
}

TEST_F(RunFolder, WritesOnlyInsideItsFolderMakingFoldersOnTheWay) {
  const struct {
    const char* name;
    bool allowed;
  } cases[] = {
      {"a.net", true},
      {"sub/deeper/b.net", true},
      {"sub/../c.net", true},
      {"/tmp/x.net", false},
      {"../x.net", false},
      {"sub/../../x.net", false},
      {"../seed-2/x.net", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const status written = write(c.name, "bytes");
    EXPECT_EQ(written.ok(), c.allowed);
    if (!c.allowed) {
      EXPECT_NE(written.reason().find("writes only in its own folder"), std::string::npos);
    }
  }
  EXPECT_EQ(test::read_file(run + "/sub/deeper/b.net"), "bytes");
  EXPECT_EQ(test::read_file(run + "/c.net"), "bytes");
  struct stat st;
  EXPECT_NE(stat((start + "/s.zlk.seeds/x.net").c_str(), &st), 0);
  EXPECT_NE(stat((start + "/s.zlk.seeds/seed-2").c_str(), &st), 0);
  appending_file file;
  EXPECT_FALSE(file.open("/tmp/zelk-run-folder-append").ok());
  EXPECT_FALSE(file.open("../append").ok());
}

TEST_F(RunFolder, AppendingToASharedFileGrowsACopy) {
  appending_file file;
  ASSERT_TRUE(file.open("log.txt").ok());
  ASSERT_TRUE(file.append("run\n").ok());
  ASSERT_TRUE(file.close().ok());
  EXPECT_EQ(test::read_file(run + "/log.txt"), "start\nrun\n");
  EXPECT_EQ(test::read_file(start + "/log.txt"), "start\n");
  // The copy is the run's file from then on.
  ASSERT_TRUE(file.open("log.txt").ok());
  ASSERT_TRUE(file.append("again\n").ok());
  ASSERT_TRUE(file.close().ok());
  EXPECT_EQ(read("log.txt"), "start\nrun\nagain\n");
  // A new file is made in the run's folder only.
  ASSERT_TRUE(file.open("new.txt").ok());
  ASSERT_TRUE(file.close().ok());
  struct stat st;
  EXPECT_EQ(stat((run + "/new.txt").c_str(), &st), 0);
  EXPECT_NE(stat((start + "/new.txt").c_str(), &st), 0);
}

TEST(RunFolderOff, NamesPassUnchangedOutsideASweep) {
  set_run_folder_start("");
  EXPECT_FALSE(in_run_folder());
  for (const char* name : {"a.net", "/abs/a.net", "../a.net"})
    for (file_use use : {file_use::read, file_use::write, file_use::append}) {
      std::string routed;
      EXPECT_TRUE(route_file_name(name, use, routed).ok());
      EXPECT_EQ(routed, name);
    }
}

}  // namespace
}  // namespace zelk

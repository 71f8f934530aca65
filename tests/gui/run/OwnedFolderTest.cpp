// Private folders of a killed program are removed by the next one, and
// never the folder of a program that still runs.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "gui/run/OwnedFolder.h"

namespace dorvik {
namespace {

namespace fs = std::filesystem;

// Each test works in a fresh folder from mkdtemp, which rewrites the XXXXXX in the string's own
// buffer, so only what the test makes is there to sweep; TearDown removes it with its contents.
class OwnedFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "dorvik-owned-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    base = pattern;
  }
  void TearDown() override { fs::remove_all(base); }
  fs::path base;
};

TEST_F(OwnedFolder, LivesWithItsObjectAndIsNeverTakenForAbandonedMeanwhile) {
  std::string path;
  {
    // While this object lives its folder holds the owner lock file, so a sweep for the same prefix
    // counts 0 and leaves the contents; the folder goes when the object leaves scope.
    const TOwnedFolder folder(base.string(), "dorvik-live-");
    path = folder.Path();
    EXPECT_EQ(fs::path(path).parent_path(), base);
    EXPECT_EQ(fs::path(path).filename().string().rfind("dorvik-live-", 0), 0u);
    EXPECT_TRUE(fs::exists(fs::path(path) / kOwnerLockFileName));
    std::ofstream(fs::path(path) / "project.dv5d") << "text";
    EXPECT_EQ(RemoveAbandonedFolders(base.string(), "dorvik-live-"), 0);
    EXPECT_TRUE(fs::exists(fs::path(path) / "project.dv5d"));
  }
  EXPECT_FALSE(fs::exists(path));
}

TEST_F(OwnedFolder, AKilledOwnersFolderIsRemovedByTheNextProgram) {
  int channel[2];
  ASSERT_EQ(pipe(channel), 0);
  // The child makes a folder, leaves a file in it, sends the path with a newline through the pipe
  // and kills itself with SIGKILL, so no destructor runs and the folder stays with its lock file.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(channel[0]);
    const auto* folder = new TOwnedFolder(base.string(), "dorvik-live-");  // never removed: the owner dies
    std::ofstream(fs::path(folder->Path()) / "project.dv5o") << "half a report";
    const std::string path = folder->Path() + "\n";
    // _exit ends the child at once instead of returning into its copy of the test runner.
    if (write(channel[1], path.data(), path.size()) != static_cast<ssize_t>(path.size())) _exit(1);
    raise(SIGKILL);
  }
  close(channel[1]);
  char buffer[4096];
  const ssize_t length = read(channel[0], buffer, sizeof buffer);
  close(channel[0]);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  ASSERT_GT(length, 1);
  // length - 1 drops the newline the child sent after the path.
  const fs::path left(std::string(buffer, static_cast<std::size_t>(length - 1)));
  ASSERT_TRUE(fs::exists(left / "project.dv5o"));

  // Beside it: a folder of another kind, one without a lock file, a file.
  fs::create_directory(base / "dorvik-embed-abc123");
  std::ofstream(base / "dorvik-embed-abc123" / kOwnerLockFileName);
  fs::create_directory(base / "dorvik-live-nolock");
  std::ofstream(base / "dorvik-live-file");

  // Only the dead owner's folder goes. The other prefix, the folder without a lock file and the
  // plain file stay, and a missing base folder counts 0 rather than failing.
  EXPECT_EQ(RemoveAbandonedFolders(base.string(), "dorvik-live-"), 1);
  EXPECT_FALSE(fs::exists(left));
  EXPECT_TRUE(fs::exists(base / "dorvik-embed-abc123"));
  EXPECT_TRUE(fs::exists(base / "dorvik-live-nolock"));
  EXPECT_TRUE(fs::exists(base / "dorvik-live-file"));
  EXPECT_EQ(RemoveAbandonedFolders((base / "missing").string(), "dorvik-live-"), 0);
}

TEST_F(OwnedFolder, AFolderThatCannotBeMadeIsRefusedWithItsReason) {
  try {
    const TOwnedFolder folder((base / "missing").string(), "dorvik-live-");
    FAIL() << "made in a missing folder";
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find("a private folder cannot be created in " + (base / "missing").string()),
              std::string::npos)
        << error.what();
  }
}

}  // namespace
}  // namespace dorvik

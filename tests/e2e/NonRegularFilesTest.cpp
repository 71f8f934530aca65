// The command line given a pipe, a folder or a write-protected file: each is
// refused at once with its reason, and no file is replaced or left behind.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <regex>
#include <string>

#include "tests/e2e/DorvikProcess.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

TEST(NonRegularFiles, PipeFolderAndWriteProtectedFilesAreRefusedAtOnce) {
  TestFolder folder;
  ASSERT_EQ(::mkfifo((folder / "pipe.dv5d").c_str(), 0644), 0);
  fs::create_directory(folder / "folder.dv5d");
  const fs::path kept = copyFromSource("tests/fixtures/e2e/clamped-tip-load.dv5d", folder.path());
  fs::permissions(kept, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const std::string before = readFile(kept);
  const struct {
    std::vector<std::string> args;
    int status;
    const char* message;
  } cases[] = {
      {{"run", "pipe.dv5d"}, 2, "not a regular file"},
      {{"run", "folder.dv5d"}, 2, "is a folder"},
      {{"resave", "pipe.dv5d", "out.dv5d"}, 1, "could not be read: it is a pipe, not a regular file"},
      {{"resave", "folder.dv5d", "out.dv5d"}, 1, "could not be read: Is a directory"},
      {{"new", kept.filename().string()}, 1, "already exists and was left as it is"},
      {{"new", "--force", kept.filename().string()}, 1, "is write-protected."},
      {{"new", "folder.dv5d"}, 1, "already exists"},
      {{"resave", "clamped-tip-load.dv5d", "clamped-tip-load.dv5d"}, 1, "is write-protected."},
      {{"resave", "clamped-tip-load.dv5d", "old.dvd"}, 2, "needs the extension .dv5d"},
  };
  for (const auto& c : cases) {
    const auto start = std::chrono::steady_clock::now();
    const CommandResult result = runDorvik(c.args, folder.path());
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20)) << c.args[0];
    EXPECT_EQ(result.exitStatus, c.status) << c.args[0] << " " << c.args.back() << ": " << result.err;
    EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
  }
  EXPECT_EQ(readFile(kept), before);
  EXPECT_FALSE(fs::exists(folder / "out.dv5d"));
  EXPECT_FALSE(fs::exists(folder / "old.dvd"));
  EXPECT_TRUE(fs::is_fifo(folder / "pipe.dv5d"));
}

// A comma is no separator: the engine stops with the line and record, as the
// program and the other commands refuse the same file.
TEST(NonRegularFiles, CommaInANumberStopsTheRunWithItsLine) {
  TestFolder folder;
  const fs::path project = copyFromSource("tests/fixtures/e2e/clamped-tip-load.dv5d", folder.path());
  std::string text = readFile(project);
  const auto line3 = text.find('\n', text.find('\n') + 1) + 1;
  const auto blank = text.find_first_of(" \t", line3);
  text.insert(blank, ",0");  // the increment count of R3 becomes "N,0"
  writeFile(project, text);
  const CommandResult result = runDorvik({"run", project.filename().string()}, folder.path());
  EXPECT_EQ(result.exitStatus, 1) << result.out << result.err;
  EXPECT_NE((result.out + result.err).find("LINE 3, R3 CONTROL VALUES:"), std::string::npos) << result.out;
  EXPECT_NE((result.out + result.err).find(",0' IS NOT AN INTEGER"), std::string::npos) << result.out;
}

// A tiny pressure factor makes the generated pressures so small that their
// fixed-column fields carry three-digit exponents ("0.534-320"); the engine
// reads them back and the run is analysed.
TEST(NonRegularFiles, EngineReadsBackTheThreeDigitExponentsItWrote) {
  TestFolder folder;
  const fs::path project = copyFromSource("examples/cantilever-sand-english.dv5d", folder.path());
  std::string text = readFile(project);
  const std::string soilLine = "120\t12\t12\t600\t600\t1\t1\t0";
  const auto at = text.find(soilLine);
  ASSERT_NE(at, std::string::npos);
  text.replace(at, soilLine.size(), "120\t12\t12\t600\t600\t1e-320\t1\t0");
  writeFile(project, text);
  const CommandResult result = runDorvik({"run", project.filename().string()}, folder.path());
  EXPECT_EQ(result.exitStatus, 0) << result.out << result.err;
  EXPECT_EQ((result.out + result.err).find("NOT A NUMBER"), std::string::npos) << result.out;
  // The soil part of the pressure points, in the plot data file's fields.
  EXPECT_TRUE(std::regex_search(readFile(folder / "cantilever-sand-english.dv5p"), std::regex("[0-9]-3[0-9][0-9]")));
}

}  // namespace
}  // namespace e2e

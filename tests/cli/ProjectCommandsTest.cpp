// The command line's project commands: dorvik new and dorvik resave.
#include "cli/ProjectCommands.h"

#include "gui/project/ProgramData.h"
#include "gui/project/SafeFile.h"
#include "gui/tables/TableDefinitions.h"

#include "tests/gui/project/ProjectTestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace dorvik {
namespace {

using test::fixture;
using test::readBytes;

// The written file must equal, byte for byte, what a TProgramData over empty tables produces. No
// argument gives 2, and a path in a folder that does not exist gives 1.
TEST(NewCommand, WritesTheNewProject) {
  test::ScratchFolder folder;
  ASSERT_EQ(0, runNewCommand({folder.file("n.dv5d")}));
  TInputTables tables;
  TProgramData project(tables);
  EXPECT_EQ(project.ProjectText(), readBytes(folder.file("n.dv5d")));
  EXPECT_EQ(2, runNewCommand({}));
  EXPECT_EQ(1, runNewCommand({folder.file("missing/folder/n.dv5d")}));
}

// An engineer's project is replaced by a new one only when asked to.
TEST(NewCommand, AnExistingProjectIsReplacedOnlyWithForce) {
  test::ScratchFolder folder;
  const std::string project = folder.file("wall.dv5d");
  const std::string text = readBytes(fixture("current_long_term.dv5d"));
  test::writeBytes(project, text);
  // Without --force an existing project makes the command fail with 1, and its bytes must be
  // untouched.
  EXPECT_EQ(1, runNewCommand({project}));
  EXPECT_EQ(text, readBytes(project));
  ASSERT_EQ(0, runNewCommand({"--force", project}));
  TInputTables tables;
  EXPECT_EQ(TProgramData(tables).ProjectText(), readBytes(project));
  // --force without a path is a usage error.
  EXPECT_EQ(2, runNewCommand({"--force"}));
}

// Each older generation is read by its extension unless --kind names one. version2.dvd is read
// with --kind 4, while version3.dvd under the same extension needs no kind. A current file must
// come back unchanged.
TEST(ResaveCommand, ReadsEveryGenerationByExtensionOrKind) {
  const struct {
    std::vector<std::string> extra;
    const char* input;
    const char* expected;
  } cases[] = {
      {{}, "previous.dv4d", "previous_as_current.dv5d"},
      {{}, "version3.dvd", "version3_as_current.dv5d"},
      {{"--kind", "4"}, "version2.dvd", "version2_as_current.dv5d"},
      {{}, "current_long_term.dv5d", "current_long_term.dv5d"},
  };
  for (const auto& c : cases) {
    test::ScratchFolder folder;
    std::vector<std::string> args{fixture(c.input), folder.file("out.dv5d")};
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    ASSERT_EQ(0, runResaveCommand(args)) << c.input;
    EXPECT_EQ(readBytes(fixture(c.expected)), readBytes(folder.file("out.dv5d"))) << c.input;
  }
}

// Usage errors give 2: no OUT, a kind of 5, or --kind without a value. Input that cannot be read
// as asked, or does not exist, gives 1. None of these cases may create OUT.
TEST(ResaveCommand, RefusesBadArgumentsAndIncompleteFilesWithoutWriting) {
  test::ScratchFolder folder;
  const std::string out = folder.file("out.dv5d");
  EXPECT_EQ(2, runResaveCommand({fixture("previous.dv4d")}));
  EXPECT_EQ(2, runResaveCommand({fixture("previous.dv4d"), out, "--kind", "5"}));
  EXPECT_EQ(2, runResaveCommand({fixture("previous.dv4d"), out, "--kind"}));
  // The previous generation read as the current one ends too early.
  EXPECT_EQ(1, runResaveCommand({fixture("previous.dv4d"), out, "--kind", "1"}));
  EXPECT_EQ(1, runResaveCommand({folder.file("none.dv5d"), out}));
  EXPECT_FALSE(fileExists(out));
}

TEST(ResaveCommand, StagedProjectIsWrittenThroughStageFilesOfTheNewName) {
  test::ScratchFolder folder;
  // One stage body is used twice: the input holds a title, stage 1 and the headed stage 2, and
  // must be copied byte for byte.
  const std::string stage = "1 0\t1\t0\t0\t0 0 2 0 0\r\n0 0\t100\t1E-5\t0\t0\r\n0\t1\t1\t0\r\n0\r\n0\r\n";
  const std::string text = "Two\r\n" + stage + "1\r\n Stage No : 2\r\n" + stage + "2\r\n";
  test::writeBytes(folder.file("in.dv5d"), text);
  ASSERT_EQ(0, runResaveCommand({folder.file("in.dv5d"), folder.file("out.dv5d")}));
  EXPECT_EQ(text, readBytes(folder.file("out.dv5d")));
  // Stage 2 goes to a stage file named after OUT, and no stage file is written under the input's
  // name.
  EXPECT_EQ(" Stage No : 2\r\n" + stage + "2\r\n", readBytes(folder.file("out.st2")));
  EXPECT_FALSE(fileExists(folder.file("in.st1")));
}

// A staged input whose last stage is cut off is refused before any stage
// file of OUT is touched: they may be the working copies of a window that
// has OUT open.
TEST(ResaveCommand, ARefusedStagedInputLeavesTheStageFilesOfOutAsTheyWere) {
  test::ScratchFolder folder;
  const std::string whole = readBytes(std::string(DORVIK_SOURCE_DIR) + "/examples/staged-excavation-tieback.dv5d");
  std::size_t cut = 0;
  // Keeps the first 200 lines, so the input ends partway through; stderr must name stage 3 of the
  // cut file as the stage that failed.
  for (int line = 0; line < 200; ++line) cut = whole.find('\n', cut) + 1;
  test::writeBytes(folder.file("cut.dv5d"), whole.substr(0, cut));
  const std::string out = folder.file("keep.dv5d");
  test::writeBytes(out, whole);
  // The stage files of OUT get marker text that must survive the refusal, as must OUT itself.
  for (const char* stage : {"keep.st1", "keep.st2", "keep.st3", "keep.st4"})
    test::writeBytes(folder.file(stage), std::string("unsaved edits of ") + stage);
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(1, runResaveCommand({folder.file("cut.dv5d"), out}));
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("Stage 3 of the file " + folder.file("cut.dv5d")),
            std::string::npos);
  EXPECT_EQ(readBytes(out), whole);
  for (const char* stage : {"keep.st1", "keep.st2", "keep.st3", "keep.st4"})
    EXPECT_EQ(readBytes(folder.file(stage)), std::string("unsaved edits of ") + stage);
}

// What `new` and `resave` refuse leaves every file as it was: a
// write-protected target, the current format under a legacy extension, an
// input that is a pipe (which must not block the command).
TEST(ProjectCommands, RefusedTargetsAndInputsLeaveEveryFileAsItWas) {
  test::ScratchFolder folder;
  const std::string kept = folder.file("kept.dv5d");
  test::writeBytes(kept, readBytes(fixture("current_long_term.dv5d")));
  // Mode 0444 makes the target read-only, so both commands below that write to it must return 1
  // and leave it as it was.
  ASSERT_EQ(0, ::chmod(kept.c_str(), 0444));
  const std::string legacy = folder.file("old.dvd");
  test::writeBytes(legacy, readBytes(fixture("version3.dvd")));
  ASSERT_EQ(0, ::mkfifo(folder.file("pipe.dv5d").c_str(), 0644));

  EXPECT_EQ(1, runNewCommand({"--force", kept}));
  EXPECT_EQ(1, runResaveCommand({fixture("previous.dv4d"), kept}));
  // A legacy extension on the output is a usage error for both commands, even when it names the
  // input itself.
  EXPECT_EQ(2, runResaveCommand({legacy, legacy}));
  EXPECT_EQ(2, runNewCommand({folder.file("new.dvd")}));
  // Opening a FIFO with no writer for reading would block, so the command must give 1 instead of
  // waiting.
  EXPECT_EQ(1, runResaveCommand({folder.file("pipe.dv5d"), folder.file("out.dv5d")}));

  EXPECT_EQ(readBytes(fixture("current_long_term.dv5d")), readBytes(kept));
  EXPECT_EQ(readBytes(fixture("version3.dvd")), readBytes(legacy));
  EXPECT_FALSE(fileExists(folder.file("new.dvd")));
  EXPECT_FALSE(fileExists(folder.file("out.dv5d")));
}

}  // namespace
}  // namespace dorvik

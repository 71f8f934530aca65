// Save asks before it replaces a project file that another program wrote
// since the project was read or saved here; nothing else counts as such a
// change.
#include "gui/project/FileStamp.h"
#include "gui/project/ProgramData.h"

#include "ProjectTestSupport.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace dorvik {
namespace {

using test::readBytes;
using test::writeBytes;

// Moves the file's modification time one second on, as a later write would.
void laterModification(const std::string& file) {
  // Only the modification time moves. The access time from stat is passed back unchanged.
  struct stat info {};
  ASSERT_EQ(::stat(file.c_str(), &info), 0);
  // utimensat takes the access time first and the modification time second. Adding a whole second
  // makes the stamp differ even when the rewrite lands in the same second as the earlier write.
  struct timespec times[2] = {info.st_atim, info.st_mtim};
  times[1].tv_sec += 1;
  ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
}

// Each case saves a fresh file, reads it back, applies one change and then asks
// FileChangedElsewhere. Removal, a permission change and a save from this project must not count.
TEST(ProjectFileStamp, OnlyAnotherProgramsWriteCounts) {
  const struct {
    const char* name;
    std::function<void(const std::string& file, TProgramData& project)> change;
    bool changedElsewhere;
  } cases[] = {
      {"nothing happened", [](const std::string&, TProgramData&) {}, false},
      {"rewritten in place, same length",
       [](const std::string& file, TProgramData&) {
         // Flipping the first byte keeps the length, so the file size alone cannot reveal the
         // rewrite.
         std::string text = readBytes(file);
         text[0] = text[0] == 'X' ? 'Y' : 'X';
         writeBytes(file, text);
         laterModification(file);
       },
       true},
      {"replaced by another file",
       [](const std::string& file, TProgramData&) {
         // The bytes stay identical, yet the case expects true, so equal content does not hide a
         // replacement by another file.
         writeBytes(file + ".new", readBytes(file));
         ASSERT_EQ(std::rename((file + ".new").c_str(), file.c_str()), 0);
       },
       true},
      {"removed", [](const std::string& file, TProgramData&) { std::filesystem::remove(file); }, false},
      {"made read-only", [](const std::string& file, TProgramData&) { ::chmod(file.c_str(), 0444); }, false},
      {"changed elsewhere, then saved here",
       [](const std::string& file, TProgramData& project) {
         // After the same replacement, a save from this project takes a new stamp, so the earlier
         // outside change no longer counts.
         writeBytes(file + ".new", readBytes(file));
         ASSERT_EQ(std::rename((file + ".new").c_str(), file.c_str()), 0);
         project.SaveToFile();
       },
       false},
  };
  for (const auto& c : cases) {
    test::ScratchFolder folder;
    const std::string file = folder.file("wall.dv5d");
    {
      // The inner block writes the file from a default project and then destroys that project. The
      // stamp checked later therefore comes from the load, not from this write.
      TInputTables tables;
      TProgramData written(tables);
      written.SaveAs(file);
    }
    TInputTables tables;
    auto project = TProgramData::LoadFromFile(tables, file, 1);
    ASSERT_FALSE(project->IncompletelyRead) << project->ReadFailure;
    c.change(file, *project);
    EXPECT_EQ(project->FileChangedElsewhere(), c.changedElsewhere) << c.name;
  }
}

// A project never read from or saved to its FileName has no stamp, so a file already there is not
// reported. Once SaveToFile has run, a later outside write with a moved time is reported.
TEST(ProjectFileStamp, ANewProjectHasNoFileToProtect) {
  test::ScratchFolder folder;
  TInputTables tables;
  TProgramData project(tables);
  project.FileName = folder.file("wall.dv5d");
  writeBytes(project.FileName, "written by someone else\r\n");
  EXPECT_FALSE(project.FileChangedElsewhere()) << "Save As already asks before it replaces a file";
  project.SaveToFile();
  EXPECT_FALSE(project.FileChangedElsewhere());
  writeBytes(project.FileName, "written by someone else\r\n");
  laterModification(project.FileName);
  EXPECT_TRUE(project.FileChangedElsewhere());
}

}  // namespace
}  // namespace dorvik

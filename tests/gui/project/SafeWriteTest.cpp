// Replacing files: write-protected targets, modes, failed writes, planted
// links, concurrent saves, and files that are no regular files.
#include "gui/project/ProgramData.h"
#include "gui/project/SafeFile.h"

#include "ProjectTestSupport.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <thread>
#include <vector>

namespace dorvik {
namespace {

namespace fs = std::filesystem;
using test::readBytes;
using test::writeBytes;

mode_t modeOf(const std::string& file) {
  struct stat info {};
  EXPECT_EQ(0, ::stat(file.c_str(), &info));
  return info.st_mode & 07777;
}

// The names in a folder, to see that no temporary file stayed.
std::vector<std::string> namesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

std::string folderOf(const std::string& file) { return fs::path(file).parent_path().string(); }

std::string messageOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "";
}

// Decided by the mode bits, so that it holds for the administrator (who may
// write anything) as for an ordinary user.
TEST(SafeWrite, FileWithoutAnyWriteBitIsRefusedByEverySaveAndKept) {
  test::ScratchFolder folder;
  const std::string file = folder.file("p.dv5d");
  writeBytes(file, "the user's project");
  ASSERT_EQ(0, ::chmod(file.c_str(), 0444));
  const std::string expected = "The file " + file + " is write-protected.";
  EXPECT_EQ(expected, messageOf([&] { writeFileReplacing(file, "other"); }));
  TInputTables tables;
  TProgramData project(tables);
  project.FileName = file;
  EXPECT_EQ(expected, messageOf([&] { project.SaveToFile(); }));
  EXPECT_EQ(expected, messageOf([&] { project.SaveAs(file); }));
  EXPECT_EQ("the user's project", readBytes(file));
  EXPECT_EQ(0444u, modeOf(file));
  EXPECT_EQ(std::vector<std::string>{"p.dv5d"}, namesIn(folderOf(file)));
}

TEST(SafeWrite, SaveKeepsTheModeOfTheFileItReplacesAndNewFilesFollowTheMask) {
  test::ScratchFolder folder;
  const std::string kept = folder.file("kept.dv5d");
  writeBytes(kept, "old");
  ASSERT_EQ(0, ::chmod(kept.c_str(), 0640));
  writeFileReplacing(kept, "new");
  EXPECT_EQ("new", readBytes(kept));
  EXPECT_EQ(0640u, modeOf(kept));

  const mode_t mask = ::umask(027);
  writeFileReplacing(folder.file("new.dv5d"), "text");
  ::umask(mask);
  EXPECT_EQ(0640u, modeOf(folder.file("new.dv5d")));
}

int failAfter100Bytes(std::size_t written) { return written >= 100 ? ENOSPC : 0; }
int failAtTheClose(std::size_t written) { return written == 5000 ? EIO : 0; }

// A full disk (or a failing close) is a failure with its reason; the earlier
// file stays and no temporary file is left.
TEST(SafeWrite, FailedWriteOrCloseKeepsTheOldFileAndLeavesNothing) {
  struct Case {
    WriteFaultInjector fault;
    const char* reason;
  };
  for (const Case& c :
       {Case{failAfter100Bytes, "No space left on device"}, Case{failAtTheClose, "Input/output error"}}) {
    test::ScratchFolder folder;
    const std::string file = folder.file("picture.png");
    writeBytes(file, "earlier picture");
    SetWriteFaultForTesting(c.fault);
    const std::string message = messageOf([&] { writeFileReplacing(file, std::string(5000, 'x')); });
    SetWriteFaultForTesting(nullptr);
    EXPECT_EQ("Cannot write file \"" + file + "\": " + c.reason, message);
    EXPECT_EQ("earlier picture", readBytes(file));
    EXPECT_EQ(std::vector<std::string>{"picture.png"}, namesIn(folderOf(file)));
  }
}

// A link planted where a temporary file might be made is never written
// through, and a project reached through a link is saved where it lies.
TEST(SafeWrite, PlantedLinksAreNeverFollowedAndALinkedProjectKeepsItsLink) {
  test::ScratchFolder folder;
  const std::string victim = folder.file("victim.txt");
  writeBytes(victim, "not to be touched");
  const std::string out = folder.file("out.dv5d");
  fs::create_symlink(victim, out + ".saving~");
  fs::create_symlink(victim, folder.file(".out.dv5d.saving~"));
  writeFileReplacing(out, "saved");
  EXPECT_EQ("saved", readBytes(out));
  EXPECT_EQ("not to be touched", readBytes(victim));

  const std::string real = folder.file("real.dv5d");
  writeBytes(real, "old");
  fs::create_symlink(real, folder.file("link.dv5d"));
  writeFileReplacing(folder.file("link.dv5d"), "through the link");
  EXPECT_TRUE(fs::is_symlink(folder.file("link.dv5d")));
  EXPECT_EQ("through the link", readBytes(real));
}

TEST(SafeWrite, ConcurrentSavesToOneFileAllSucceedAndLeaveOneWholeText) {
  test::ScratchFolder folder;
  const std::string file = folder.file("out.dv5d");
  std::atomic<int> failures{0};
  std::vector<std::thread> writers;
  for (int w = 0; w < 8; ++w)
    writers.emplace_back([&, w] {
      for (int i = 0; i < 25; ++i) {
        try {
          writeFileReplacing(file, std::string(4096, static_cast<char>('a' + w)));
        } catch (const ProjectWriteError&) {
          ++failures;
        }
      }
    });
  for (std::thread& t : writers) t.join();
  EXPECT_EQ(0, failures.load());
  const std::string text = readBytes(file);
  ASSERT_EQ(4096u, text.size());
  EXPECT_EQ(std::string(4096, text[0]), text);
  EXPECT_EQ(std::vector<std::string>{"out.dv5d"}, namesIn(folderOf(file)));
}

TEST(SafeWrite, FolderOrPipeInThePlaceOfTheTargetIsRefusedWithoutWaiting) {
  test::ScratchFolder folder;
  fs::create_directory(folder.file("d.dv5d"));
  ASSERT_EQ(0, ::mkfifo(folder.file("f.dv5d").c_str(), 0644));
  EXPECT_EQ("Cannot write file \"" + folder.file("d.dv5d") + "\": Is a directory",
            messageOf([&] { writeFileReplacing(folder.file("d.dv5d"), "x"); }));
  EXPECT_EQ("Cannot write file \"" + folder.file("f.dv5d") + "\": it is not a regular file",
            messageOf([&] { writeFileReplacing(folder.file("f.dv5d"), "x"); }));
  EXPECT_TRUE(fs::is_directory(folder.file("d.dv5d")));
  EXPECT_TRUE(fs::is_fifo(folder.file("f.dv5d")));
}

// The system would take the name up to its NUL character, another file.
TEST(SafeWrite, NameWithANulCharacterIsRefusedAndTheFileOfItsFirstPartKept) {
  test::ScratchFolder folder;
  const std::string file = folder.file("p.dv5d");
  writeBytes(file, "the user's project");
  EXPECT_EQ("Cannot write file \"" + file + "\\0x.dv5d\": the name contains a NUL character",
            messageOf([&] { writeFileReplacing(file + std::string("\0x.dv5d", 7), "other"); }));
  EXPECT_EQ("the user's project", readBytes(file));
  EXPECT_EQ(std::vector<std::string>{"p.dv5d"}, namesIn(folderOf(file)));
}

// The current format under an older generation's extension would no longer
// read as that generation.
TEST(SafeWrite, CurrentFormatIsNeverWrittenUnderALegacyExtension) {
  test::ScratchFolder folder;
  for (const char* name : {"old.dvd", "old.DV4D"}) {
    const std::string file = folder.file(name);
    writeBytes(file, "legacy project");
    TInputTables tables;
    TProgramData project(tables);
    project.FileName = file;
    EXPECT_NE(std::string::npos, messageOf([&] { project.SaveToFile(); }).find("needs the extension .dv5d"));
    EXPECT_NE(std::string::npos, messageOf([&] { project.SaveAs(file); }).find("needs the extension .dv5d"));
    EXPECT_EQ("legacy project", readBytes(file));
  }
}

TEST(SafeWrite, LinesEndInCrLfLfOrCrAlone) {
  test::ScratchFolder folder;
  writeBytes(folder.file("lines.st1"), "a\r\nb\nc\rd\r\n\re");
  EXPECT_EQ((std::vector<std::string>{"a", "b", "c", "d", "", "e"}), readFileLines(folder.file("lines.st1")));
}

// Opening a folder, a pipe or a device as a project gives a message naming
// the file and the reason; nothing blocks and nothing is thrown.
TEST(ProjectOpen, FileThatIsNoRegularFileGivesItsReasonAtOnce) {
  test::ScratchFolder folder;
  fs::create_directory(folder.file("d.dv5d"));
  ASSERT_EQ(0, ::mkfifo(folder.file("f.dv5d").c_str(), 0644));
  writeBytes(folder.file("huge.dv5d"), "Huge\r\n");
  fs::resize_file(folder.file("huge.dv5d"), 65ull * 1024 * 1024);  // sparse: no disk used
  const struct {
    std::string file, reason;
  } cases[] = {
      {folder.file("huge.dv5d"), "it is larger than 64 MB"},       {folder.file("d.dv5d"), "Is a directory"},
      {folder.file("f.dv5d"), "it is a pipe, not a regular file"}, {"/dev/zero", "it is a device, not a regular file"},
      {folder.file("missing.dv5d"), "No such file or directory"},
  };
  for (const auto& c : cases) {
    TInputTables tables;
    const auto project = TProgramData::LoadFromFile(tables, c.file, 1);
    EXPECT_TRUE(project->IncompletelyRead);
    EXPECT_EQ("The file " + c.file + " could not be read: " + c.reason, project->ReadFailure);
  }
}

}  // namespace
}  // namespace dorvik

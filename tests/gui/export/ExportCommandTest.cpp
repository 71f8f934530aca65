/*
 * Runs runExportCommand end to end on a three-stage fixture project, its report and its plot data,
 * all copied into a fresh scratch folder. It then checks each exit status and what is left on
 * disk. A successful run returns 0, and its workbook is read back through DumpWorkbook, which
 * calls an external Python reader, so those checks are skipped when that reader is missing. A
 * malformed command returns 2. Runtime failures return 1: a missing project or folder, results
 * that are empty or older than the project, or a write that fails. After every refusal the project
 * files must be byte for byte unchanged, with no workbook or stray file beside them. The write
 * fault hook set with SetWriteFaultForTesting stays in force until it is reset to nullptr, so it
 * must be cleared right after the call it targets.
 */
#include "gui/export/ExportCommand.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "gui/project/SafeFile.h"

#include "tests/gui/export/ExportTestSupport.h"

namespace dorvik {
namespace {

using testing::DumpWorkbook;
using ::testing::HasSubstr;
using ::testing::Not;
using testing::ScratchFolder;

namespace fs = std::filesystem;

// Reads the raw bytes so a before and after comparison shows any change at all. A file that cannot
// be opened reads as an empty string.
std::string ReadFileBytes(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A three-stage project with the report and plot data file of its run.
std::string copyStagedRun(const ScratchFolder& folder) {
  // All three fixtures share one stem. The export finds the plot data beside the project by that
  // stem, as the tests that replace or remove the .dv5p file show. copy_file with default options
  // throws if the target exists, so each ScratchFolder can take this copy only once.
  const fs::path fixtures = fs::path(DORVIK_SOURCE_DIR) / "tests/fixtures/export";
  for (const char* name :
       {"staged-excavation-tieback.dv5d", "staged-excavation-tieback.dv5o", "staged-excavation-tieback.dv5p"})
    fs::copy_file(fixtures / name, folder.Path() / name);
  return folder.File("staged-excavation-tieback.dv5d");
}

// Without --plots, every plot that has curves is written, which gives seven Page/Plot sheet pairs
// after the Legend. The legend rows run from C3 to C9, one row per plot.
TEST(ExportCommand, WritesEveryPlotWithCurvesOfAStagedRun) {
  if (!testing::HaveWorkbookReader()) GTEST_SKIP() << "python3-openpyxl is not installed";
  ScratchFolder folder("export-command");
  const std::string project = copyStagedRun(folder);
  // The arguments are the project, then the workbook path.
  ASSERT_EQ(runExportCommand({project, folder.File("all.xlsx")}), 0);
  const std::string dump = DumpWorkbook(folder.File("all.xlsx"));
  EXPECT_THAT(dump, HasSubstr("sheets Legend,Page_1,Plot_1,Page_2,Plot_2,Page_3,Plot_3,Page_4,Plot_4,Page_5,Plot_5,"
                              "Page_6,Plot_6,Page_7,Plot_7\n"));
  EXPECT_THAT(dump, HasSubstr("cell Legend!C3 s 'p-y Curves'\n"));
  EXPECT_THAT(dump, HasSubstr("cell Legend!C9 s 'Earth Pressure Combined'\n"));

  // Deflection of three stages: curves in A/B, C/D and E/F, depth downwards.
  ASSERT_EQ(runExportCommand({project, folder.File("def.xlsx"), "--plots", "def"}), 0);
  const std::string deflection = DumpWorkbook(folder.File("def.xlsx"));
  EXPECT_THAT(deflection, HasSubstr("sheets Legend,Page_1,Plot_1\n"));
  EXPECT_THAT(deflection, HasSubstr("cell Page_1!A1 s 'Deflection vs Depth'\n"));
  // Each stage's curve header sits in row 4 at its X column. Three stages fill A, C and E, and an
  // empty G4 shows there is no fourth curve.
  for (const char* column : {"A", "C", "E"})
    EXPECT_THAT(deflection, HasSubstr(std::string("cell Page_1!") + column + "4 s"));
  EXPECT_THAT(deflection, Not(HasSubstr("cell Page_1!G4")));
  // The third stage's points fill rows 6 to 46, which is 41 points.
  EXPECT_THAT(deflection, HasSubstr("series Stage 3 Page_1!$E$6:$E$46 Page_1!$F$6:$F$46\n"));
  // maxMin reverses the value axis, so depth grows downwards.
  EXPECT_THAT(deflection, HasSubstr("axis l maxMin grid=True"));
}

// Each case pairs an argument list with its expected status. Status 2 covers missing arguments,
// --plots with no list or with a number or name it refuses, a --colour option, an extra argument,
// and an output that is one of the project's own files or has no .xlsx name. Status 1 covers a
// missing project or output folder.
TEST(ExportCommand, RefusesBadCommandsAndMissingResults) {
  ScratchFolder folder("export-refuse");
  const std::string project = copyStagedRun(folder);
  const struct {
    std::vector<std::string> args;
    int status;
  } cases[] = {
      {{}, 2},
      {{project}, 2},
      {{project, folder.File("x.xlsx"), "--plots"}, 2},
      {{project, folder.File("x.xlsx"), "--plots", "9"}, 2},
      {{project, folder.File("x.xlsx"), "--plots", "pltMomEi"}, 2},
      {{project, folder.File("x.xlsx"), "--colour"}, 2},
      {{project, folder.File("x.xlsx"), "extra"}, 2},
      {{folder.File("none.dv5d"), folder.File("x.xlsx")}, 1},
      {{project, folder.File("no/such/folder/x.xlsx")}, 1},
      // The project's own files, and a name that is no workbook's.
      {{project, project}, 2},
      {{project, folder.File("staged-excavation-tieback.dv5p")}, 2},
      {{project, folder.File("book")}, 2},
  };
  // These are snapshots taken before the refused runs, proving that no case overwrote the project
  // files it named as output.
  const std::string projectBytes = ReadFileBytes(project);
  const std::string plotBytes = ReadFileBytes(folder.File("staged-excavation-tieback.dv5p"));
  // PrintToString puts the failing argument list into the failure message.
  for (const auto& c : cases) EXPECT_EQ(runExportCommand(c.args), c.status) << ::testing::PrintToString(c.args);
  EXPECT_EQ(ReadFileBytes(project), projectBytes);
  EXPECT_EQ(ReadFileBytes(folder.File("staged-excavation-tieback.dv5p")), plotBytes);
  EXPECT_FALSE(fs::exists(folder.File("book")));
  // A run that left no curve at all: nothing to export is no success.
  fs::copy_file(project, folder.File("empty.dv5d"));
  // Plot data that yields no curve at all. The export must report failure and create no workbook.
  writeFileReplacing(folder.File("empty.dv5p"), "0\n2 0\n1 0 2\n");
  EXPECT_EQ(runExportCommand({folder.File("empty.dv5d"), folder.File("empty.xlsx")}), 1);
  EXPECT_FALSE(fs::exists(folder.File("empty.xlsx")));
  // The project saved after its run: those results are not of the project.
  const fs::path plotFile = folder.File("staged-excavation-tieback.dv5p");
  // Moves the project's modification time ten seconds past that of the plot data. The results then
  // count as older than the project, and the export is refused.
  fs::last_write_time(project, fs::last_write_time(plotFile) + std::chrono::seconds(10));
  EXPECT_EQ(runExportCommand({project, folder.File("x.xlsx")}), 1);
  EXPECT_FALSE(fs::exists(folder.File("x.xlsx")));
  // With no plot data file at all, the export is also a runtime failure, not a bad command.
  fs::remove(folder.File("staged-excavation-tieback.dv5p"));
  EXPECT_EQ(runExportCommand({project, folder.File("x.xlsx")}), 1);
  EXPECT_FALSE(fs::exists(folder.File("x.xlsx")));
}

// Write fault hook for SetWriteFaultForTesting. It returns EIO whatever size it is passed, so the
// write that consults it reports an I/O error.
int failingClose(std::size_t) { return EIO; }

// A workbook that cannot be finished, or a write-protected one, fails with
// exit status 1 and leaves the earlier workbook whole and nothing beside it.
TEST(ExportCommand, FailedWriteKeepsTheEarlierWorkbook) {
  ScratchFolder folder("export-keep");
  const std::string project = copyStagedRun(folder);
  const std::string book = folder.File("book.xlsx");
  // Writes a deflection-only workbook first and records its size, so any later overwrite would
  // show.
  ASSERT_EQ(runExportCommand({project, book, "--plots", "def"}), 0);
  const auto before = fs::file_size(book);
  SetWriteFaultForTesting(failingClose);
  const int status = runExportCommand({project, book});
  // Reset before any assertion can leave the test early, so later runs in this process write
  // normally.
  SetWriteFaultForTesting(nullptr);
  EXPECT_EQ(status, 1);
  // Makes the workbook read-only, so the second attempt must fail at replacing it and keep the
  // earlier size.
  fs::permissions(book, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  EXPECT_EQ(runExportCommand({project, book}), 1);
  EXPECT_EQ(fs::file_size(book), before);
  std::vector<std::string> names;
  // The sorted listing shows that neither failure left a temporary file beside the workbook.
  for (const auto& entry : fs::directory_iterator(folder.Path())) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"book.xlsx", "staged-excavation-tieback.dv5d",
                                             "staged-excavation-tieback.dv5o", "staged-excavation-tieback.dv5p"}));
}

TEST(ExportCommand, LibreOfficeOpensTheWorkbook) {
  // Skipped unless soffice is installed at that exact path.
  if (!fs::exists("/usr/bin/soffice")) GTEST_SKIP() << "LibreOffice is not installed";
  ScratchFolder folder("export-office");
  const std::string project = copyStagedRun(folder);
  ASSERT_EQ(runExportCommand({project, folder.File("book.xlsx")}), 0);
  // HOME points at the scratch folder, so LibreOffice creates its profile there and that profile
  // is removed along with the folder. timeout 120 bounds a hung conversion, and 2>&1 keeps its
  // errors for the failure message.
  const std::string output =
      testing::CommandOutput("cd '" + folder.Path().string() + "' && HOME='" + folder.Path().string() +
                             "' timeout 120 /usr/bin/soffice --headless --norestore --convert-to pdf book.xlsx 2>&1");
  EXPECT_TRUE(fs::exists(folder.File("book.pdf"))) << output;
  // A PDF over 1000 bytes is taken as a real rendering of the workbook, not an empty stub.
  EXPECT_GT(fs::file_size(folder.File("book.pdf")), 1000u);
}

}  // namespace
}  // namespace dorvik

// `dorvik` runs, creates and resaves projects without Qt or the workbook
// writer; the painting commands run in dorvik-paint beside it, with the
// arguments and the exit status passed through.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "DorvikProcess.h"

namespace {

namespace fs = std::filesystem;

const fs::path kBin = DORVIK_BIN_DIR;

std::string sharedLibrariesOf(const fs::path& program) {
  const std::string command = "ldd '" + program.string() + "' 2>&1";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  if (!pipe) return {};
  std::string out;
  std::array<char, 4096> buffer;
  while (const std::size_t got = fread(buffer.data(), 1, buffer.size(), pipe.get())) out.append(buffer.data(), got);
  return out;
}

TEST(CommandSplit, DorvikLinksNeitherQtNorTheWorkbookWriter) {
  const std::string libraries = sharedLibrariesOf(kBin / "dorvik");
  // ldd listed the libraries, or found none to list in a static program
  ASSERT_TRUE(libraries.find("libc.so") != std::string::npos ||
              libraries.find("not a dynamic executable") != std::string::npos)
      << libraries;
  EXPECT_EQ(libraries.find("Qt"), std::string::npos) << libraries;
  EXPECT_EQ(libraries.find("xlsxwriter"), std::string::npos) << libraries;
}

TEST(CommandSplit, PaintingCommandsPassArgumentsAndExitStatusThrough) {
  if (!fs::exists(kBin / "dorvik-paint")) GTEST_SKIP() << "built without Qt: no painting program";
  e2e::TestFolder folder;
  const fs::path project = e2e::copyFromSource("examples/cantilever-sand-english.dv5d", folder.path());
  ASSERT_EQ(e2e::runDorvik({"run", project.string()}, folder.path()).exitStatus, 0);

  const e2e::CommandResult painted =
      e2e::runDorvik({"plot", project.string(), "--plot", "def", "--out", "def.svg"}, folder.path());
  EXPECT_EQ(painted.exitStatus, 0) << painted.err;
  EXPECT_GT(fs::file_size(folder / "def.svg"), 1000u);

  const e2e::CommandResult usage = e2e::runDorvik({"plot", "--size", "oops"}, folder.path());
  EXPECT_EQ(usage.exitStatus, 2);
  EXPECT_NE(usage.err.find("dorvik plot: "), std::string::npos) << usage.err;

  const e2e::CommandResult exported = e2e::runDorvik({"export", project.string(), "out.xlsx"}, folder.path());
  EXPECT_EQ(exported.exitStatus, 0) << exported.err;
  EXPECT_TRUE(fs::exists(folder / "out.xlsx"));
}

// Plots of an earlier run mark a block that did not close, as the program
// does right after a run; a closed one keeps its plain name.
TEST(CommandSplit, PlotsOfAnEarlierRunMarkABlockThatDidNotClose) {
  if (!fs::exists(kBin / "dorvik-paint")) GTEST_SKIP() << "built without Qt: no painting program";
  e2e::TestFolder folder;
  const struct {
    const char* project;
    bool marked;
  } cases[] = {{"tests/fixtures/run/short-wall-deep-cut.dv5d", true},
               {"examples/cantilever-user-pressure.dv5d", false}};
  for (const auto& each : cases) {
    const fs::path project = e2e::copyFromSource(each.project, folder.path());
    e2e::runDorvik({"run", project.string()}, folder.path());
    const e2e::CommandResult painted =
        e2e::runDorvik({"plot", project.string(), "--plot", "def", "--out", "def.svg"}, folder.path());
    ASSERT_EQ(painted.exitStatus, 0) << painted.err;
    std::ifstream in(folder / "def.svg");
    const std::string svg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(svg.find("(not closed)") != std::string::npos, each.marked) << each.project;
  }
  // Without its report, whether the run closed is unknown, and the plot says so.
  const fs::path unclosed = folder / "short-wall-deep-cut.dv5d";
  ASSERT_TRUE(fs::remove(fs::path(unclosed).replace_extension(".dv5o")));
  const e2e::CommandResult painted =
      e2e::runDorvik({"plot", unclosed.string(), "--plot", "def", "--out", "unknown.svg"}, folder.path());
  ASSERT_EQ(painted.exitStatus, 0) << painted.err;
  std::ifstream in(folder / "unknown.svg");
  const std::string svg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(svg.find("(closure unknown)"), std::string::npos);
}

TEST(CommandSplit, UnknownCommandsAndHelpAnswerWithoutThePaintingProgram) {
  e2e::TestFolder folder;
  const e2e::CommandResult unknown = e2e::runDorvik({"paint"}, folder.path());
  EXPECT_EQ(unknown.exitStatus, 2);
  EXPECT_NE(unknown.err.find("dorvik: unknown command paint"), std::string::npos) << unknown.err;
  const e2e::CommandResult help = e2e::runDorvik({"--help"}, folder.path());
  EXPECT_EQ(help.exitStatus, 0);
  EXPECT_NE(help.out.find("Usage: dorvik run"), std::string::npos);
  EXPECT_EQ(e2e::runDorvik({}, folder.path()).exitStatus, 2);
}

}  // namespace

// `dorvik report` as a user meets it: refusals, and the PDF read back with
// the poppler tools (pdfinfo, pdftotext, pdfimages) as a reader would.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>

#include "tests/e2e/DorvikProcess.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

std::string shellOutput(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return out;
  char buffer[4096];
  std::size_t n = 0;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  pclose(pipe);
  return out;
}

std::string quoted(const fs::path& path) { return "'" + path.string() + "'"; }

int pageCount(const fs::path& pdf) {
  std::smatch m;
  const std::string info = shellOutput("pdfinfo " + quoted(pdf));
  return std::regex_search(info, m, std::regex("Pages:\\s+(\\d+)")) ? std::stoi(m[1]) : -1;
}

std::string pageSize(const fs::path& pdf) {
  std::smatch m;
  const std::string info = shellOutput("pdfinfo " + quoted(pdf));
  return std::regex_search(info, m, std::regex("Page size:\\s+([^\\n]*)")) ? m[1].str() : "";
}

// The text of pages first to last (0: to the end), columns kept apart.
std::string pdfText(const fs::path& pdf, int first = 1, int last = 0) {
  std::string command = "pdftotext -layout -f " + std::to_string(first);
  if (last > 0) command += " -l " + std::to_string(last);
  return shellOutput(command + " " + quoted(pdf) + " -");
}

void runProject(const fs::path& project) {
  const CommandResult r = runDorvik({"run", project.string()}, project.parent_path());
  ASSERT_LE(r.exitStatus, 1) << r.out << r.err;
}

CommandResult report(const std::vector<std::string>& args, const fs::path& folder) {
  std::vector<std::string> all{"report"};
  all.insert(all.end(), args.begin(), args.end());
  return runDorvik(all, folder);
}

TEST(ReportCommand, MissingOrStaleResultsAreRefusedAndAnOldReportIsKept) {
  TestFolder folder;
  const fs::path project = copyFromSource("examples/cantilever-soft-clay-si.dv5d", folder.path());
  writeFile(folder / "out.pdf", "the report of yesterday");

  CommandResult r = report({project.string(), "--out", "out.pdf"}, folder.path());
  EXPECT_EQ(r.exitStatus, 2);
  EXPECT_NE(r.err.find("does not exist; run the project first"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("--run"), std::string::npos) << r.err;

  runProject(project);
  // The project changed after its run.
  fs::last_write_time(folder / "cantilever-soft-clay-si.dv5o", fs::last_write_time(project) - std::chrono::seconds(5));
  r = report({project.string(), "--out", "out.pdf"}, folder.path());
  EXPECT_EQ(r.exitStatus, 2);
  EXPECT_NE(r.err.find("the results are older than the project"), std::string::npos) << r.err;
  EXPECT_EQ(readFile(folder / "out.pdf"), "the report of yesterday");

  r = report({project.string(), "--out", "out.pdf", "--run"}, folder.path());
  EXPECT_EQ(r.exitStatus, 0) << r.err;
  EXPECT_GT(pageCount(folder / "out.pdf"), 3);

  // A project of the older generation under the same name writes its
  // results under the same names: newer, but not this project's.
  const fs::path older = folder / "cantilever-soft-clay-si.dv4d";
  fs::copy_file(project, older);
  runProject(older);
  r = report({project.string(), "--out", "other.pdf"}, folder.path());
  EXPECT_EQ(r.exitStatus, 2);
  EXPECT_NE(r.err.find("are those of another project"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("names cantilever-soft-clay-si.dv4d"), std::string::npos) << r.err;
  EXPECT_FALSE(fs::exists(folder / "other.pdf"));
  const CommandResult exported = runDorvik({"export", project.string(), "other.xlsx"}, folder.path());
  EXPECT_EQ(exported.exitStatus, 1);
  EXPECT_NE(exported.err.find("are those of another project"), std::string::npos) << exported.err;
  runProject(project);
  EXPECT_EQ(report({project.string(), "--out", "other.pdf"}, folder.path()).exitStatus, 0);
}

TEST(ReportCommand, BadArgumentsExitWithTwo) {
  TestFolder folder;
  const struct {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{}, "name the project data file"},
      {{"a.dv5d", "--paper", "a3"}, "--paper must be a4 or letter"},
      {{"a.dv5d", "--out"}, "--out needs a value"},
      {{"a.dv5d", "--fast"}, "unknown option --fast"},
      {{"missing.dv5d"}, "no project data file missing.dv5d"},
      {{"a.dv5d", "--out", "./a.dv5d"}, "is the project data file"},
      {{"a.dv5d", "--out", "a.dv5p"}, "is the project's plot data file"},
      {{"a.dv5d", "--out", "a.st2"}, "is a stage file of the project"},
  };
  for (const auto& c : cases) {
    const CommandResult r = report(c.args, folder.path());
    EXPECT_EQ(r.exitStatus, 2) << c.message;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }
}

// The summary prints the largest moment that `dorvik run --json` found, in
// four significant digits; the pages are numbered "Page n of N".
TEST(ReportCommand, SummaryShowsTheLargestMomentAndPagesAreNumbered) {
  TestFolder folder;
  const fs::path project = copyFromSource("examples/cantilever-soft-clay-si.dv5d", folder.path());
  const CommandResult run = runDorvik({"run", project.string(), "--json"}, folder.path());
  ASSERT_EQ(run.exitStatus, 0) << run.err;
  std::smatch m;
  ASSERT_TRUE(std::regex_search(run.out, m, std::regex("\"moment\": \\{\"value\": ([-0-9.eE+]+)")));
  char expected[32];
  std::snprintf(expected, sizeof expected, "%.4g", std::fabs(std::stod(m[1])));

  const CommandResult r = report({project.string()}, folder.path());
  ASSERT_EQ(r.exitStatus, 0) << r.err;
  const fs::path pdf = folder / "cantilever-soft-clay-si.pdf";
  const int pages = pageCount(pdf);
  ASSERT_GT(pages, 3);
  EXPECT_NE(pageSize(pdf).find("A4"), std::string::npos) << pageSize(pdf);
  const std::string text = pdfText(pdf);
  EXPECT_NE(text.find("Page 1 of " + std::to_string(pages)), std::string::npos);
  EXPECT_NE(text.find("Page " + std::to_string(pages) + " of " + std::to_string(pages)), std::string::npos);
  EXPECT_TRUE(std::regex_search(text, std::regex(std::string("moment\\s+-?") +
                                                 std::regex_replace(expected, std::regex("\\."), "\\.") + "\\s+kN-m")))
      << "expected " << expected << "\n"
      << text.substr(0, 6000);
  // Soil layers with their parameters, and the criteria's literature.
  for (const char* expected : {"Soil layers", "Soil parameters: Sand", "Soil parameters: Clay", "Matlock", "Rankine"})
    EXPECT_NE(text.find(expected), std::string::npos) << expected;
  // Every page carries the title block.
  std::size_t titleBlocks = 0;
  for (std::size_t at = text.find("DORVIK 2015.5.10"); at != std::string::npos;
       at = text.find("DORVIK 2015.5.10", at + 1))
    ++titleBlocks;
  EXPECT_GE(titleBlocks, static_cast<std::size_t>(pages));
}

TEST(ReportCommand, CoverShowsTheWarningsOfABlockThatDidNotClose) {
  TestFolder folder;
  const fs::path project = copyFromSource("tests/fixtures/report/short-cantilever.dv5d", folder.path());
  runProject(project);
  const CommandResult r = report({project.string(), "--out", "short.pdf"}, folder.path());
  EXPECT_EQ(r.exitStatus, 1) << "a report of a solution that did not close is no clean answer\n" << r.err;
  EXPECT_NE(r.err.find("was analysed and closed"), std::string::npos) << r.err;
  const std::string cover = pdfText(folder / "short.pdf", 1, 1);
  EXPECT_NE(cover.find("NOT CLOSED"), std::string::npos) << cover;
  EXPECT_NE(cover.find("SOLUTION NOT CLOSED WITHIN SPECIFIED'TOLERANCE"), std::string::npos) << cover;
  EXPECT_NE(cover.find("MAX ALLOWABLE DEFLECTION EXCEEDED"), std::string::npos) << cover;
}

// A tieback of spacing 0 stops stage 2: the report is written, with the
// engine's text on the cover, and the exit status says the run stopped.
TEST(ReportCommand, CoverShowsAnErrorStop) {
  TestFolder folder;
  std::string project = readFile(fs::path(DORVIK_SOURCE_DIR) / "examples/staged-excavation-tieback.dv5d");
  const std::string tieback = "\t20\t2.5\t150";  // angle, spacing, prestress of stage 2
  const std::size_t at = project.find(tieback);
  ASSERT_NE(at, std::string::npos);
  project.replace(at, tieback.size(), "\t20\t0\t150");
  writeFile(folder / "stopped.dv5d", project);
  const CommandResult r = report({"stopped.dv5d", "--run"}, folder.path());
  EXPECT_EQ(r.exitStatus, 1) << r.err;
  const std::string cover = pdfText(folder / "stopped.pdf", 1, 1);
  EXPECT_NE(cover.find("STOPPED"), std::string::npos) << cover;
  EXPECT_NE(cover.find("ERROR STOP -- R8 TIEBACK ROW 1: THE SPACING IS ZERO"), std::string::npos) << cover;
}

// A staged anchored wall: every stage's inputs and results, tieback forces,
// the station tables with their heading on every page, vector diagrams
// only, and Letter paper when asked.
TEST(ReportCommand, StagedAnchoredWallReportsEveryStage) {
  TestFolder folder;
  const fs::path project = copyFromSource("examples/staged-excavation-tieback.dv5d", folder.path());
  const CommandResult r =
      report({project.string(), "--run", "--paper", "letter", "--out", "staged.pdf"}, folder.path());
  ASSERT_LE(r.exitStatus, 1) << r.err;
  const fs::path pdf = folder / "staged.pdf";
  EXPECT_NE(pageSize(pdf).find("letter"), std::string::npos) << pageSize(pdf);
  const int pages = pageCount(pdf);
  const std::string text = pdfText(pdf);
  for (const char* expected :
       {"Stage 1", "Stage 3", "Wall stiffness", "Distributed earth pressure", "Tiebacks",
        "9 curve sets at the depths (m): 2, 2.8,", "Method", "Results Summary", "Tieback forces",
        "Envelope of all blocks", "Diagrams", "Stage 3 (final excavation)", "Appendix A", "Stage 3 (iteration"})
    EXPECT_NE(text.find(expected), std::string::npos) << expected;
  // Every page of the appendix starts its table with the column headings.
  int appendixStart = 0;
  for (int page = 1; page <= pages && !appendixStart; ++page)
    if (pdfText(pdf, page, page).find("Appendix A") != std::string::npos) appendixStart = page;
  ASSERT_GT(appendixStart, 0);
  EXPECT_GT(pages - appendixStart, 0);  // three stages of 41 stations take more than a page
  for (int page = appendixStart; page <= pages; ++page) {
    const std::string pageText = pdfText(pdf, page, page);
    EXPECT_NE(pageText.find("Deflection"), std::string::npos) << "page " << page;
    EXPECT_NE(pageText.find("Slope"), std::string::npos) << "page " << page;
  }
  // No raster images: the diagrams are drawn as paths.
  const std::string images = shellOutput("pdfimages -list " + quoted(pdf));
  EXPECT_EQ(std::count(images.begin(), images.end(), '\n'), 2) << images;
}

}  // namespace
}  // namespace e2e

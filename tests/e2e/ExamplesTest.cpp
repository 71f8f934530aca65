// The bundled examples and a closed-form case, analysed by `dorvik run` and
// compared with an independent solution of the same wall.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "DorvikProcess.h"
#include "ExampleProject.h"
#include "ReferenceWallSolver.h"
#include "gui/run/RunOutcome.h"

namespace e2e {
namespace {

using PrintedValue = dorvik::TPrintedValue;
using ResultsPart = dorvik::TResultsPart;

// Half a unit in the last printed digit of an Ew.d field with d = 4.
double halfLastDigit(const PrintedValue& printed) {
  const auto e = printed.text.find_first_of("Ee");
  const int exponent = e == std::string::npos ? 0 : std::stoi(printed.text.substr(e + 1));
  return 0.5 * std::pow(10.0, exponent - 4) * (1 + 1e-9);
}

double largestMagnitude(const std::vector<double>& values) {
  double largest = 0;
  for (double v : values) largest = std::max(largest, std::fabs(v));
  return largest;
}

// Every printed deflection, moment and shear agrees with the reference to
// the printed digits (the iteration on piecewise-linear curves ends on the
// exact solution). Values that are zero in exact arithmetic may show
// rounding noise far below the column's largest value.
void expectAgreement(const ResultsPart& part, const ReferenceSolution& ref, const std::string& where) {
  ASSERT_EQ(part.rows.size(), ref.deflection.size()) << where;
  const double h = ref.incrementLength;
  const double noise[4] = {0, 1e-12 * largestMagnitude(ref.deflection), 1e-12 * largestMagnitude(ref.moment),
                           1e-12 * largestMagnitude(ref.shear)};
  for (std::size_t s = 0; s < part.rows.size(); ++s) {
    const auto& row = part.rows[s];
    const double expected[4] = {s * h, ref.deflection[s], ref.moment[s], ref.shear[s]};
    const char* names[4] = {"depth", "deflection", "moment", "shear"};
    for (int c = 0; c < 4; ++c) {
      ASSERT_TRUE(row[c].has_value()) << where << " station " << s << " " << names[c];
      const double allowed = halfLastDigit(*row[c]) + noise[c];
      EXPECT_NEAR(row[c]->value, expected[c], allowed)
          << where << " station " << s << " " << names[c] << " printed " << row[c]->text;
    }
  }
}

struct ExampleCase {
  const char* file;
  std::size_t blocks;
};

class ExampleAgainstReference : public ::testing::TestWithParam<ExampleCase> {};

TEST_P(ExampleAgainstReference, EveryStationMatchesTheIndependentSolution) {
  const ExampleCase example = GetParam();
  TestFolder folder;
  const auto project = copyFromSource(std::string("examples/") + example.file, folder.path());
  const std::vector<ProjectBlock> blocks = readExampleProject(project.string());
  ASSERT_EQ(blocks.size(), example.blocks);

  const CommandResult run = runDorvik({"run", project.filename().string()}, folder.path());
  ASSERT_EQ(run.exitStatus, 0) << run.out << run.err;
  const std::string report = readFile(std::filesystem::path(project).replace_extension(".dv5o"));
  const auto parts = dorvik::ReadResultsParts(readFile(std::filesystem::path(project).replace_extension(".dv5p")));
  ASSERT_EQ(parts.size(), blocks.size());
  const auto summary = dorvik::ReadRunOutcome(report, "");
  ASSERT_EQ(summary.blocks.size(), blocks.size());

  for (std::size_t b = 0; b < blocks.size(); ++b) {
    const ReferenceSolution ref = solveReference(blocks[b]);
    EXPECT_TRUE(summary.blocks[b].closed) << "block " << b + 1;
    EXPECT_EQ(parts[b].unitSystem, blocks[b].units);
    expectAgreement(parts[b], ref, std::string(example.file) + " block " + std::to_string(b + 1));
  }
}

INSTANTIATE_TEST_SUITE_P(Examples, ExampleAgainstReference,
                         ::testing::Values(ExampleCase{"cantilever-user-pressure.dv5d", 1},
                                           ExampleCase{"anchored-wall-tieback-springs.dv5d", 1},
                                           ExampleCase{"propped-wall-long-term.dv5d", 2},
                                           ExampleCase{"staged-excavation-tieback.dv5d", 3}),
                         [](const auto& info) {
                           std::string name = info.param.file;
                           std::string out;
                           for (char c : name.substr(0, name.find('.')))
                             if (std::isalnum(static_cast<unsigned char>(c))) out += c;
                           return out;
                         });

// Every bundled example is in the current format exactly as the program
// writes it: reading one and writing it again gives the same bytes.
TEST(BundledExamples, AreWrittenAsTheProgramWritesThem) {
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(DORVIK_SOURCE_DIR) / "examples")) {
    if (entry.path().extension() != ".dv5d") continue;
    ++count;
    TestFolder folder;
    const CommandResult r = runDorvik({"resave", entry.path().string(), "again.dv5d"}, folder.path());
    ASSERT_EQ(r.exitStatus, 0) << entry.path() << "\n" << r.out << r.err;
    EXPECT_EQ(readFile(folder / "again.dv5d"), readFile(entry.path())) << entry.path();
  }
  EXPECT_GE(count, 3);
}

// The tieback results section: horizontal force per station, force per
// station and force per tieback, against the reference deflection at the
// tieback's station.
TEST(ExampleTieback, ForcesFollowFromTheDeflectionAtTheTieback) {
  TestFolder folder;
  const auto project = copyFromSource("examples/anchored-wall-tieback-springs.dv5d", folder.path());
  const auto blocks = readExampleProject(project.string());
  const ReferenceSolution ref = solveReference(blocks[0]);
  ASSERT_EQ(runDorvik({"run", project.string()}, folder.path()).exitStatus, 0);
  const std::string report = readFile(std::filesystem::path(project).replace_extension(".dv5o"));
  const auto at = report.find("TIE BACK RESULTS");
  ASSERT_NE(at, std::string::npos);
  // The first data row follows the rule line of the section.
  const auto rule = report.find("   -----  -----", at);
  const auto rowStart = report.find('\n', rule) + 1;
  std::istringstream row(report.substr(rowStart, report.find('\n', rowStart) - rowStart));
  int number = 0, station = 0;
  std::string depth, horizontal, perStation, perTieback;
  row >> number >> station >> depth >> horizontal >> perStation >> perTieback;
  EXPECT_EQ(number, 1);
  EXPECT_EQ(station, 12);  // 6 ft with 6-in increments
  const double hor = std::stod(horizontal);
  EXPECT_NEAR(hor, ref.tiebackHorizontalForce[0], 0.5e-4 * std::fabs(hor) * 10 + 1e-9);
  EXPECT_NEAR(std::stod(perTieback), ref.tiebackForce[0], 0.5e-3 * std::fabs(ref.tiebackForce[0]));
  EXPECT_EQ(depth, "0.720E+02");  // feet printed as inches
}

// A wall clamped at the tip (deflection 0 and slope 0 specified there) under
// a top load P: the top deflects P L^3 / (3 EI) (the difference solution is
// within 0.2 % of it with 20 increments), the moment grows as P x and the
// shear is P along the wall.
TEST(ClosedForm, WallClampedAtTheTipUnderATopLoad) {
  TestFolder folder;
  const auto project = copyFromSource("tests/fixtures/e2e/clamped-tip-load.dv5d", folder.path());
  const CommandResult run = runDorvik({"run", project.string()}, folder.path());
  ASSERT_EQ(run.exitStatus, 0) << run.out << run.err;
  const auto parts = dorvik::ReadResultsParts(readFile(std::filesystem::path(project).replace_extension(".dv5p")));
  ASSERT_EQ(parts.size(), 1u);
  const auto& rows = parts[0].rows;
  ASSERT_EQ(rows.size(), 22u);  // stations 0 to 21
  const double load = 10, length = 20, ei = 1000, h = 1;
  const double topDeflection = load * length * length * length / (3 * ei);
  EXPECT_NEAR(rows[0][1]->value, topDeflection, 0.002 * topDeflection);
  for (int s = 0; s < 20; ++s)
    EXPECT_NEAR(rows[s][2]->value, load * s * h, halfLastDigit(*rows[s][2])) << "station " << s;
  for (int s = 1; s < 19; ++s) EXPECT_NEAR(rows[s][3]->value, load, halfLastDigit(*rows[s][3])) << "station " << s;
  // The specified deflection and slope hold exactly at the tip.
  EXPECT_EQ(rows[20][1]->value, 0.0);
  EXPECT_EQ(rows[21][1]->text, rows[19][1]->text);

  const auto blocks = readExampleProject(project.string());
  expectAgreement(parts[0], solveReference(blocks[0]), "clamped");
}

}  // namespace
}  // namespace e2e

namespace e2e {
namespace {

// The report prints 70 characters of the title: every bundled example's
// title fits, so no report shows a cut title.
TEST(Examples, TitlesFitTheReportLine) {
  int examples = 0;
  for (const auto& entry : std::filesystem::directory_iterator(DORVIK_SOURCE_DIR "/examples")) {
    if (entry.path().extension() != ".dv5d") continue;
    ++examples;
    std::ifstream file(entry.path(), std::ios::binary);
    std::string title;
    std::getline(file, title);
    if (!title.empty() && title.back() == '\r') title.pop_back();
    EXPECT_LE(title.size(), 70u) << entry.path().filename() << ": " << title;
    EXPECT_FALSE(title.empty()) << entry.path().filename();
  }
  EXPECT_GT(examples, 0);
}

}  // namespace
}  // namespace e2e

/*
 * Runs the dorvik command on a project file inside a test folder and reads back the report
 * (.dv5o), plot data (.dv5p) and notes (.dv5r) written beside it. It then parses them for the
 * end-to-end checks: the first section of the plot data into pressure points and curve sets, the
 * report's coefficient table and single labelled values, and lines that hold "nan", "inf" or a
 * leading ERROR. Tolerances derived from printed digits let hand-computed values be compared with
 * rounded output. TinyProject::text assembles a project as tab-separated CRLF lines, and
 * runProjectText writes it into the folder before running it.
 */
#include "GeneratedOutput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <sstream>
#include <stdexcept>

namespace e2e {
namespace fs = std::filesystem;

namespace {

// The command gets only the file name and runs with the folder as its working directory, so the
// project must already lie in that folder. The outputs are then read from the project's path with
// its extension replaced.
GeneratedRun runProjectFile(const fs::path& project, const TestFolder& folder) {
  GeneratedRun run;
  run.command = runDorvik({"run", project.filename().string()}, folder.path());
  run.report = readFile(fs::path(project).replace_extension(".dv5o"));
  run.plot = readFile(fs::path(project).replace_extension(".dv5p"));
  run.notes = readFile(fs::path(project).replace_extension(".dv5r"));
  return run;
}

std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    // Dropping a trailing CR makes CRLF and LF files split into the same lines.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

std::vector<std::string> words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> out;
  std::string w;
  while (in >> w) out.push_back(w);
  return out;
}

double number(const std::string& word) {
  double v = 0;
  const char* first = word.data();
  // from_chars rejects a leading '+', so it is skipped here. The whole word must parse, so "1.5x"
  // throws rather than yielding 1.5.
  if (*first == '+') ++first;
  const auto [end, ec] = std::from_chars(first, word.data() + word.size(), v);
  if (ec != std::errc() || end != word.data() + word.size()) throw std::runtime_error("not a number: '" + word + "'");
  return v;
}

// lineIndex is zero-based and is reported one-based in the error message.
std::vector<double> numbers(const std::string& line, std::size_t count, std::size_t lineIndex) {
  const auto w = words(line);
  if (w.size() != count)
    throw std::runtime_error("plot line " + std::to_string(lineIndex + 1) + " holds " + std::to_string(w.size()) +
                             " words, expected " + std::to_string(count) + ": " + line);
  std::vector<double> out;
  for (const auto& word : w) out.push_back(number(word));
  return out;
}

bool isLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }

}  // namespace

// Each line ends in CRLF. surcharges and layers get their closing CRLF here, while tiebacks,
// modifications and userPressure are appended as given and must carry their own line ends.
// userPressure is written only when earthPressureCode is 1.
std::string TinyProject::text() const {
  std::string t = "Tiny wall with generated pressure and curves\r\n";
  t += std::to_string(units) + " 0\t1\t" + std::to_string(modificationCount) + "\t" +
       std::to_string(earthPressureCode) + "\t2 0 1 0 " + std::to_string(tiebackCount) + "\r\n";
  t += "30 0.2\t0.25\t1E-6\t" + freeHeight + "\t" + activeWidth + "\r\n";
  t += "0\t30\t1\t50000\r\n0\r\n0\r\n";
  t += tiebacks;
  t += modifications;
  if (earthPressureCode == 1) t += userPressure;
  t += freeHeight + "\t" + activeWidth + "\t" + pyWidth + "\t" + waterBackfill + "\t" + waterExcavation + "\t" +
       pressureFactor + "\t1\t" + backfillSlope + "\r\n";
  t += "0\t0\t0\t0\t0\t0\r\n";
  t += surcharges + "\r\n";
  t += layers + "\r\n0\r\n";
  return t;
}

GeneratedRun runProjectText(const std::string& projectText, const TestFolder& folder, const std::string& name) {
  const fs::path project = folder / name;
  writeFile(project, projectText);
  return runProjectFile(project, folder);
}

GeneratedRun runSourceProject(const std::string& sourcePath, const TestFolder& folder) {
  return runProjectFile(copyFromSource(sourcePath, folder.path()), folder);
}

// Layout: a line with the pressure-point count, then that many four-number lines. Next comes a
// line with the curve unit system and set count, then for each set a header of depth and point
// count followed by its y, p lines. A wrong word count or an early end throws. The index passed is
// at - 1 because next() has already advanced.
PlotSection readFirstPlotSection(const std::string& plotText) {
  const auto lines = splitLines(plotText);
  std::size_t at = 0;
  auto next = [&]() -> const std::string& {
    if (at >= lines.size()) throw std::runtime_error("the plot data file ends early");
    return lines[at++];
  };
  PlotSection section;
  const int pressureCount = static_cast<int>(numbers(next(), 1, at - 1)[0]);
  for (int i = 0; i < pressureCount; ++i) {
    const auto v = numbers(next(), 4, at - 1);
    section.pressure.push_back({v[0], v[1], v[2], v[3]});
  }
  const auto head = numbers(next(), 2, at - 1);
  section.curveUnitSystem = static_cast<int>(head[0]);
  section.curveSetCount = static_cast<int>(head[1]);
  for (int k = 0; k < section.curveSetCount; ++k) {
    const auto setHead = numbers(next(), 2, at - 1);
    PlottedCurve curve;
    curve.where = setHead[0];
    for (int i = 0; i < static_cast<int>(setHead[1]); ++i) {
      const auto point = numbers(next(), 2, at - 1);
      curve.y.push_back(point[0]);
      curve.p.push_back(point[1]);
    }
    section.curves.push_back(curve);
  }
  return section;
}

std::vector<CoefficientRow> readCoefficientTable(const std::string& report) {
  std::vector<CoefficientRow> rows;
  const auto at = report.find("ACTIVE AND PASSIVE EARTH PRESSURE COEFFICIENT");
  if (at == std::string::npos) return rows;
  // The search starts 50 characters on to pass the title itself. Rows are taken until a line that
  // is not four words led by an all-digit word.
  const auto heading = report.find("COEFFICIENT      COEFFICIENT", at + 50);
  if (heading == std::string::npos) return rows;
  std::istringstream in(report.substr(report.find('\n', heading) + 1));
  std::string line;
  while (std::getline(in, line)) {
    const auto w = words(line);
    if (w.size() != 4 || w[0].find_first_not_of("0123456789") != std::string::npos) break;
    rows.push_back({std::stoi(w[0]), w[1], w[2], w[3]});
  }
  return rows;
}

// Returns the first word after the "= " that follows the label. For example, "UNIT WEIGHT OF WATER
// ... = 0.360E-01" gives "0.360E-01". It returns an empty string when the label is absent.
std::string reportValueAfter(const std::string& report, const std::string& label) {
  const auto at = report.find(label);
  if (at == std::string::npos) return {};
  const auto eq = report.find("= ", at);
  const auto w = words(report.substr(eq + 2, report.find('\n', eq) - eq - 2));
  return w.empty() ? std::string() : w[0];
}

std::string firstNonNumber(const std::string& text) {
  // The lowercase copy keeps the same indices as text, so the offending line can be cut from the
  // original.
  std::string lower(text.size(), ' ');
  for (std::size_t i = 0; i < text.size(); ++i)
    lower[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[i])));
  // The outputs name the test folder, whose random part can spell "nan" or "inf".
  const std::string folderLead = "dorvik-e2e-";
  for (auto at = lower.find(folderLead); at != std::string::npos; at = lower.find(folderLead, at + 1)) {
    // The folder prefix and the six characters after it are blanked, clipped at the end of the
    // text.
    const std::size_t length = std::min(folderLead.size() + 6, lower.size() - at);
    lower.replace(at, length, length, ' ');
  }
  for (const char* word : {"nan", "inf"}) {
    // Only whole words count: "nan", "inf" or "infinity" with no letter on either side. So "-nan"
    // and "inf," match, while "banana" and "infinite" do not.
    for (auto at = lower.find(word); at != std::string::npos; at = lower.find(word, at + 1)) {
      if (at > 0 && isLetter(lower[at - 1])) continue;
      std::size_t end = at + 3;
      if (lower.compare(end, 5, "inity") == 0) end += 5;
      if (end < lower.size() && isLetter(lower[end])) continue;
      const auto lineStart = text.rfind('\n', at);
      const auto lineEnd = text.find('\n', at);
      return text.substr(lineStart == std::string::npos ? 0 : lineStart + 1,
                         lineEnd - (lineStart == std::string::npos ? 0 : lineStart + 1));
    }
  }
  return {};
}

std::vector<std::string> errorLines(const std::string& report) {
  std::vector<std::string> out;
  for (const auto& line : splitLines(report)) {
    // Leading blanks are skipped, and matching lines are returned without them.
    const auto first = line.find_first_not_of(' ');
    if (first != std::string::npos && line.compare(first, 5, "ERROR") == 0) out.push_back(line.substr(first));
  }
  return out;
}

double halfPrintedDigit(const std::string& printed, int digits) {
  // Fortran's D exponent is accepted alongside E.
  const auto e = printed.find_first_of("EeDd");
  const int exponent = e == std::string::npos ? 0 : std::stoi(printed.substr(e + 1));
  // Half a unit of the last of `digits` mantissa decimals. For example, "0.360E-01" with 3 gives
  // 0.5 × 10^-4 = 5e-5. The small widening lets a value lying exactly half-way still pass.
  return 0.5 * std::pow(10.0, exponent - digits) * (1 + 1e-9);
}

double e103Tolerance(double value) {
  if (value == 0) return 1e-300;
  // Half a unit in the third significant digit. For 0.0368: floor(log10) = -2, so exponent -1 and
  // tolerance 5e-5. Zero gets a tiny positive tolerance, so the comparison stays essentially
  // exact.
  const int exponent = static_cast<int>(std::floor(std::log10(std::fabs(value)))) + 1;
  return 0.5 * std::pow(10.0, exponent - 3) * (1 + 1e-6);
}

// Depths below the excavation level of the five curves of a curve layer.
std::vector<double> curveDepths(double top, double bottom, double offset) {
  // For example, top 0, bottom 2 and offset 0.01 give 0.01, 0.5, 1, 1.5 and 1.99.
  return {top + offset, top + (bottom - top) / 4, (top + bottom) / 2, top + 3 * (bottom - top) / 4, bottom - offset};
}

// The plotted curve set at depth H + x (the header holds two decimals).
const PlottedCurve& curveAt(const PlotSection& plot, double depth) {
  for (const PlottedCurve& c : plot.curves)
    if (std::fabs(c.where - depth) <= 0.0051) return c;
  throw std::runtime_error("no curve set at depth " + std::to_string(depth));
}

// The assembled two-sided curve holds the excavation side's points 2..17 at
// indices 17..32 (deflection as computed, resistance negated) and the
// backfill side's points 17..1 at indices 0..16 (deflection negated).
void expectPoint(const PlottedCurve& curve, bool excavationSide, int point, double y, double sideP,
                 const std::string& where) {
  // For example, excavation point 2 maps to index 17, and backfill point 1 maps to index 16.
  const int index = excavationSide ? point + 15 : 17 - point;
  ASSERT_EQ(curve.y.size(), 33u) << where;
  const double plottedY = excavationSide ? y : -y;
  const double plottedP = excavationSide ? -sideP : sideP;
  // The small absolute terms keep the check usable where y or p is zero.
  EXPECT_NEAR(curve.y[index], plottedY, e103Tolerance(y) + 1e-12)
      << where << (excavationSide ? " excavation" : " backfill") << " point " << point;
  EXPECT_NEAR(curve.p[index], plottedP, e103Tolerance(sideP) + 1e-9)
      << where << (excavationSide ? " excavation" : " backfill") << " point " << point;
}

}  // namespace e2e

/*
 * Checks a project's input before a run and words each problem as a message whose lines are
 * separated by "\r". CheckStiffnessNodes and CheckBackfillSlope each return at most one message,
 * the first problem they meet, and PreRunCheck stops at the first of the two that reports. The
 * helpers in the anonymous namespace append to a shared list, so PhysicalChecks gathers every
 * problem they find. PreRunProblems returns the node message alone when there is one; otherwise it
 * returns the backfill message followed by the physical ones. PreRunWarningText joins the messages
 * for one warning.
 */
#include "gui/main/PreRunChecks.h"

#include <algorithm>
#include <cmath>

#include "gui/project/ProgramData.h"
#include "gui/units/NumberFormat.h"

namespace dorvik {
namespace {

// A column as the user reads it in the window's heading: its caption lines
// joined, without the trailing comma that precedes the unit.
std::string ColumnName(const TGridTable& table, int column) {
  // Trailing spaces and commas and leading spaces are trimmed from each caption line, and lines
  // left empty are skipped, so captions {"Wall ", "Stiffness,"} give "Wall Stiffness".
  std::string name;
  for (const std::string& line : table.Column(column).Captions) {
    std::string part = line;
    while (!part.empty() && (part.back() == ' ' || part.back() == ',')) part.pop_back();
    while (!part.empty() && part.front() == ' ') part.erase(part.begin());
    if (part.empty()) continue;
    if (!name.empty()) name += ' ';
    name += part;
  }
  return name;
}

// "<column> is <value> in row <row> of the <window> window<detail>."
std::string ValueMessage(const std::string& window, int row, const std::string& column, double value,
                         const std::string& detail, const std::string& rule) {
  // The row index is zero-based and is shown one-based; "\r" puts the rule on its own line after
  // the finding.
  return column + " is " + CheckNumberText(value) + " in row " + std::to_string(row + 1) + " of the " + window +
         " window" + detail + ".\r" + rule;
}

void CheckPositive(const TGridTable& table, int column, std::vector<std::string>& problems) {
  for (int row = 0; row < table.RowCount(); ++row) {
    const double value = static_cast<double>(table.Data(column, row).AsFloat());
    // The negated test also reports a NaN value, because NaN > 0 is false.
    if (!(value > 0))
      problems.push_back(
          ValueMessage(table.Caption, row, ColumnName(table, column), value, "", "It must be greater than 0."));
  }
}

// The nodes that no stiffness row reaches, with the engine's pairing of
// rows: a row that interpolates reaches to the end node of the next row.
// The last row always counts as constant (so the project file writes it).
void CheckStiffnessCoverage(const TProgramData& project, std::vector<std::string>& problems) {
  const TGridTable& stiffness = project.Table(TableRole::WallStiffness);
  const int nodes = project.IncrementCount;
  // A negative count skips the check; otherwise reached covers nodes 0 to nodes inclusive.
  if (nodes < 0) return;
  std::vector<bool> reached(static_cast<std::size_t>(nodes) + 1, false);
  // The range is clamped to 0..nodes, so a row naming nodes outside the wall cannot index past the
  // vector.
  const auto reach = [&](int from, int to) {
    for (int node = std::max(from, 0); node <= std::min(to, nodes); ++node)
      reached[static_cast<std::size_t>(node)] = true;
  };
  bool previousInterpolates = false;
  int pending = 0;
  for (int row = 0; row < stiffness.RowCount(); ++row) {
    const int from = stiffness.Data(0, row).AsInteger();
    const int to = stiffness.Data(1, row).AsInteger();
    // A row with 2 in its third column interpolates unless it is the last row.
    const bool interpolates = stiffness.Data(2, row).AsInteger() == 2 && row + 1 < stiffness.RowCount();
    // An interpolating row reaches nothing itself and only records where its span starts. The next
    // row then reaches from that start to its own end node, and its own start node is ignored. For
    // rows (0,4,interp), (5,8,interp), (9,10,const): row 0 sets pending 0; row 1 reaches 0..8 and
    // sets pending 8; row 2 reaches 8..10.
    if (previousInterpolates)
      reach(pending, to);
    else if (!interpolates)
      reach(from, to);
    if (interpolates) pending = previousInterpolates ? to : from;
    previousInterpolates = interpolates;
  }
  for (int node = 0; node <= nodes; ++node) {
    if (reached[static_cast<std::size_t>(node)]) continue;
    // Unreached nodes that follow each other are grouped, so one message names a whole run such as
    // "nodes 3 to 7".
    int last = node;
    while (last < nodes && !reached[static_cast<std::size_t>(last) + 1]) ++last;
    const std::string range =
        last == node ? "node " + std::to_string(node) : "nodes " + std::to_string(node) + " to " + std::to_string(last);
    problems.push_back("Wall stiffness (EI) is missing for " + range + ".\rPlease check the " +
                       ColumnName(stiffness, 0) + " and " + ColumnName(stiffness, 1) + " columns of the " +
                       stiffness.Caption + " window.");
    // Jumping to the run's end, with the loop's increment, resumes the scan after the run.
    node = last;
  }
}

// Every moment-EI curve in use needs two points at least: the engine reads
// the rigidity between points.
void CheckMomentEiCurves(const TProgramData& project, std::vector<std::string>& problems) {
  if (!project.ApplyMomentEI) return;
  const TGridTable& sets = project.Table(TableRole::MomentEICurveSets);
  for (int row = 0; row < sets.RowCount(); ++row) {
    const TGridTable* curve = sets.Data(2, row).SubTable();
    // A row without a curve table counts as a curve of 0 points.
    const int points = curve ? curve->RowCount() : 0;
    if (points >= 2) continue;
    problems.push_back("The moment-EI curve in row " + std::to_string(row + 1) + " of the " + sets.Caption +
                       " window has " + std::to_string(points) + (points == 1 ? " point" : " points") +
                       ".\rA curve needs at least 2 points of moment and EI.");
  }
}

// Total unit weight and friction angle on both lines of every layer's
// parameters, and the deepest layer bottom against the tip of the wall.
void CheckSoilLayers(const TProgramData& project, const TGridTable& layers, std::vector<std::string>& problems) {
  // Depth starts at 0, so with no layers the deepest bottom is 0. A layer without parameters still
  // counts toward it, because its depth is read before that test.
  double deepest = 0;
  for (int row = 0; row < layers.RowCount(); ++row) {
    deepest = std::max(deepest, static_cast<double>(layers.Data(1, row).AsFloat()));
    const int type = layers.Data(0, row).AsInteger();
    const TGridTable* parameters = layers.Data(2, row).SubTable();
    if (!parameters || parameters->ColumnCount() < 1) continue;
    // Only layer types 4 and 5 have a friction angle checked, and it is taken from parameter
    // column 1.
    const int frictionColumn = (type == 4 || type == 5) ? 1 : -1;
    for (int line = 0; line < parameters->RowCount(); ++line) {
      const std::string detail = " (" + parameters->Caption + " parameters, line " + std::to_string(line + 1) + ")";
      const double weight = static_cast<double>(parameters->Data(0, line).AsFloat());
      if (!(weight > 0))
        problems.push_back(ValueMessage(layers.Caption, row, ColumnName(*parameters, 0), weight, detail,
                                        "It must be greater than 0."));
      if (frictionColumn < 0 || frictionColumn >= parameters->ColumnCount()) continue;
      const double phi = static_cast<double>(parameters->Data(frictionColumn, line).AsFloat());
      // Written negated so that a NaN angle is reported too.
      if (!(phi >= 0 && phi < 90))
        problems.push_back(ValueMessage(layers.Caption, row, ColumnName(*parameters, frictionColumn), phi, detail,
                                        "It must be at least 0 and less than 90."));
    }
  }
  // Layer depths are in feet in English units, the wall's increments in inches.
  const double tip = project.IncrementCount * project.IncrementLength / (project.Units == 1 ? 12.0 : 1.0);
  // The relative tolerance lets a bottom that equals the tip but differs only by rounding pass. A
  // table with no layers is always reported.
  if (layers.RowCount() == 0 || deepest < tip * (1 - 1e-9))
    problems.push_back("The soil layers of the " + layers.Caption + " window end at a depth of " +
                       CheckNumberText(deepest) + ", above the tip of the wall at " + CheckNumberText(tip) + ".\rThe " +
                       ColumnName(layers, 1) + " of the last layer must reach the tip.");
}

}  // namespace

std::string CheckNumberText(double value) { return formatShown(value); }

std::optional<std::string> CheckStiffnessNodes(const TProgramData& project) {
  // The count is tested first, so the later node comparisons are made against a count within the
  // limit.
  if (project.IncrementCount > kMostIncrements)
    return "Number of increments, " + std::to_string(project.IncrementCount) + ", is more than the analysis takes, " +
           std::to_string(kMostIncrements) + ".\rPlease check on Wall Properties Windows";
  const TGridTable& stiffness = project.Table(TableRole::WallStiffness);
  for (int row = 0; row < stiffness.RowCount(); ++row) {
    const int start = stiffness.Data(0, row).AsInteger();
    const int end = stiffness.Data(1, row).AsInteger();
    // The start node is tested before the end node, and the first node beyond the count ends the
    // check.
    for (const auto& [which, node] : {std::pair{"Initial Node, ", start}, std::pair{"End Node, ", end}}) {
      if (node > project.IncrementCount)
        return std::string(which) + std::to_string(node) + " in row " + std::to_string(row + 1) +
               " of Wall Stiffness definition\ris greater than number of nodes defined, " +
               std::to_string(project.IncrementCount) +
               ".\rPlease check on Wall Properties Windows and Wall Stiffness Table";
    }
  }
  // Written negated so that zero, negatives and NaN are all reported.
  if (!(project.IncrementLength > 0))
    return "Increment length, " + CheckNumberText(project.IncrementLength) +
           ", must be greater than 0.\rPlease check on Wall Properties Windows";
  return std::nullopt;
}

std::optional<std::string> CheckBackfillSlope(const TProgramData& project) {
  // A slope of zero, a negative slope or NaN skips the check.
  if (!(project.BackfillSlope > 0)) return std::nullopt;
  const TGridTable& layers = project.Table(TableRole::SoilLayers);
  const std::string slope = CheckNumberText(project.BackfillSlope);
  for (int row = 0; row < layers.RowCount(); ++row) {
    const int type = layers.Data(0, row).AsInteger();
    if (type != 4 && type != 5) continue;
    const TGridTable* parameters = layers.Data(2, row).SubTable();
    // Only the first parameter line's column 1 is compared, and tables too small for it are
    // skipped.
    if (!parameters || parameters->RowCount() == 0 || parameters->ColumnCount() < 2) continue;
    const double angle = static_cast<double>(parameters->Data(1, 0).AsFloat());
    // The check reports only when the angle is strictly below the slope; an angle equal to the
    // slope, or NaN, passes.
    if (!(angle < project.BackfillSlope)) continue;
    const std::string layer = std::to_string(row + 1);
    // Types 4 and 5 differ only in the wording, and only the first offending layer is reported.
    if (type == 4)
      return "Slope of the Backfill: " + slope + " deg.\ris greater than friction angle, " + CheckNumberText(angle) +
             " deg.,\rin layer " + layer + "\rPlease check on Wall Configuration and Soil Layers Windows";
    return "Slope of the Backfill: " + slope + "\ris greater than friction angle, " + CheckNumberText(angle) +
           ",\rin layer " + layer + "\rPlease check Soil Layers";
  }
  return std::nullopt;
}

std::optional<std::string> PreRunCheck(const TProgramData& project) {
  // The backfill check runs only when the node check finds nothing.
  if (auto message = CheckStiffnessNodes(project)) return message;
  return CheckBackfillSlope(project);
}

std::vector<std::string> PhysicalChecks(const TProgramData& project) {
  std::vector<std::string> problems;
  // Column 3 of the stiffness rows must be positive in every row.
  CheckPositive(project.Table(TableRole::WallStiffness), 3, problems);
  CheckStiffnessCoverage(project, problems);
  CheckMomentEiCurves(project, problems);
  if (project.ApplyTiebacks) {
    const TGridTable& tiebacks = project.Table(TableRole::Tiebacks);
    // When tiebacks are applied, columns 1, 2, 3 and 5 of every tieback row must be positive.
    for (int column : {1, 2, 3, 5}) CheckPositive(tiebacks, column, problems);
  }
  // Soil layers are checked when GeneratePY is set, or when earth pressure is generated with a
  // choice of 2 or more and no user earth pressure is set.
  const bool generated = project.GeneratePY || (!project.UserEarthPressure && project.GenerateEarthPressure &&
                                                project.EarthPressureChoice >= 2);
  if (generated) {
    CheckSoilLayers(project, project.Table(TableRole::SoilLayers), problems);
    // The long-term layers are checked with the same rules, only in a long-term analysis.
    if (project.LongTermAnalysis) CheckSoilLayers(project, project.Table(TableRole::SoilLayersLongTerm), problems);
  }
  return problems;
}

std::vector<std::string> PreRunProblems(const TProgramData& project) {
  // A node problem is returned alone, so neither the backfill check nor the physical checks run in
  // that case.
  if (auto message = CheckStiffnessNodes(project)) return {*message};
  std::vector<std::string> problems;
  if (auto message = CheckBackfillSlope(project)) problems.push_back(*message);
  for (std::string& message : PhysicalChecks(project)) problems.push_back(std::move(message));
  return problems;
}

std::string PreRunWarningText(const std::vector<std::string>& problems) {
  // At most eight messages are joined, with a blank line between them. For ten problems, eight are
  // shown and then "... and 2 more." is added.
  constexpr std::size_t kShown = 8;
  std::string text;
  for (std::size_t i = 0; i < problems.size() && i < kShown; ++i) text += (i == 0 ? "" : "\r\r") + problems[i];
  if (problems.size() > kShown) text += "\r\r... and " + std::to_string(problems.size() - kShown) + " more.";
  return text;
}

}  // namespace dorvik

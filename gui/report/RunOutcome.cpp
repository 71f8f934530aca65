/*
 * Turns the text of a run's report and plot data files into the report's RunOutcome. The run
 * reader supplies the errors and the block outcomes with their extremes. ReadResultsParts supplies
 * the plot rows, and readReportTables scans the report text for the run date, the station tables
 * and the tieback tables. Station tables, tieback tables and results parts exist only for solved
 * blocks, so all three are matched to the solved blocks by position. CheckRunResults is separate:
 * it tests that both output files exist and are no older than the project file.
 */
#include "gui/report/RunOutcome.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <limits>
#include <optional>

#include "gui/run/ResultsOwner.h"
#include "gui/run/RunOutcome.h"

namespace dorvik::report {
namespace {

namespace fs = std::filesystem;

// A trailing '\r' is dropped. Text that ends in '\n' gives no empty last line, and empty text
// gives no lines.
std::vector<std::string_view> splitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

std::vector<std::string_view> splitWords(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    const std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

// A number of the report; a field of asterisks or any other text is NaN.
double numberOf(std::string_view word) {
  double value = 0;
  const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  // The whole word must parse: "1.5x", "****", an out-of-range value and "inf" all give NaN.
  if (ec != std::errc() || end != word.data() + word.size() || !std::isfinite(value)) return NAN;
  return value;
}

// The row and station columns: a whole number in the range of int, or
// nothing (then the line is no tieback row).
std::optional<int> wholeNumberOf(std::string_view word) {
  const double value = numberOf(word);
  // The comparison is negated so that NaN fails it too. "3" gives 3, "3.0" also gives 3, and "3.5"
  // gives nothing.
  if (!(value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max()) ||
      value != std::floor(value))
    return std::nullopt;
  return static_cast<int>(value);
}

bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// The station tables ("STA I" heading, unit line, rule line, rows of eight
// numbers) and tieback tables of the report, in report order, one per block.
struct ReportTables {
  std::vector<std::vector<std::vector<double>>> stationTables;
  std::vector<std::vector<TiebackForce>> tiebackTables;  // index: block
  std::string runDateTime;
};

ReportTables readReportTables(std::string_view reportText) {
  ReportTables tables;
  const auto lines = splitLines(reportText);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string_view text = trimmed(lines[i]);
    // Only the first "Date:" line counts. "Date: D   Time: T" becomes "D  T".
    if (tables.runDateTime.empty() && startsWith(text, "Date:")) {
      std::string line(trimmed(text.substr(5)));
      const auto time = line.find("Time:");
      if (time != std::string::npos)
        line = std::string(trimmed(std::string_view(line).substr(0, time))) + "  " +
               std::string(trimmed(std::string_view(line).substr(time + 5)));
      tables.runDateTime = line;
    } else if (startsWith(text, "STA I")) {
      std::vector<std::vector<double>> rows;
      // Rows stop at the first line that does not have exactly eight words.
      std::size_t r = i + 3;  // past the unit line and the rule line
      for (; r < lines.size(); ++r) {
        const auto words = splitWords(lines[r]);
        if (words.size() != 8) break;
        std::vector<double> row;
        for (const auto word : words) row.push_back(numberOf(word));
        rows.push_back(std::move(row));
      }
      tables.stationTables.push_back(std::move(rows));
      // Each station table opens an empty tieback list. Tieback results therefore belong to the
      // block of the latest station table, and those before any station table are ignored.
      tables.tiebackTables.emplace_back();
      // The scan resumes at the last line read, because the loop's ++i moves on to the first line
      // not yet read.
      i = r > 0 ? r - 1 : r;
    } else if (startsWith(text, "TIE BACK RESULTS") && !tables.tiebackTables.empty()) {
      std::size_t r = i + 1;
      while (r < lines.size() && !startsWith(trimmed(lines[r]), "-----")) ++r;  // the heading's rule
      ++r;
      while (r < lines.size() && !startsWith(trimmed(lines[r]), "-----")) ++r;  // the table's rule
      for (++r; r < lines.size(); ++r) {
        const auto words = splitWords(lines[r]);
        if (words.size() != 6) break;
        const std::optional<int> row = wholeNumberOf(words[0]);
        const std::optional<int> station = wholeNumberOf(words[1]);
        // The table ends at the first line whose row or station is not a whole number.
        if (!row || !station) break;
        TiebackForce force;
        force.row = *row;
        force.station = *station;
        force.depth = numberOf(words[2]);
        force.horizontalForcePerStation = numberOf(words[3]);
        force.forcePerStation = numberOf(words[4]);
        force.forcePerTieback = numberOf(words[5]);
        tables.tiebackTables.back().push_back(force);
      }
      i = r > 0 ? r - 1 : r;
    }
  }
  return tables;
}

std::optional<ValueAtDepth> valueAtDepth(const std::optional<TExtreme>& extreme) {
  if (!extreme) return std::nullopt;
  return ValueAtDepth{extreme->value.value, extreme->depth.value};
}

}  // namespace

RunOutcome ReadRunOutcome(std::string_view reportText, std::string_view plotText) {
  const TRunOutcome run = dorvik::ReadRunOutcome(reportText, plotText);
  const std::vector<TResultsPart> parts = ReadResultsParts(plotText);
  const ReportTables tables = readReportTables(reportText);
  RunOutcome outcome;
  outcome.errors = run.Errors();
  outcome.endOfAnalysis = run.endOfAnalysis;
  outcome.runDateTime = tables.runDateTime;
  // Station tables, tieback tables and results parts exist for solved
  // blocks only, in run order.
  std::size_t b = 0;
  for (const TBlockOutcome& read : run.blocks) {
    if (!read.solved) {
      outcome.unsolvedBlockWarnings.insert(outcome.unsolvedBlockWarnings.end(), read.warnings.begin(),
                                           read.warnings.end());
      continue;
    }
    BlockOutcome block;
    block.title = read.title;
    block.closed = read.closed;
    block.iterations = read.iterations;
    block.warnings = read.warnings;
    block.deflection = valueAtDepth(read.deflection);
    block.moment = valueAtDepth(read.moment);
    block.shear = valueAtDepth(read.shear);
    if (b < tables.tiebackTables.size()) block.tiebacks = tables.tiebackTables[b];
    // Depth, deflection, moment, shear and reaction with the plot data
    // file's four digits; the slope only the report prints.
    const std::vector<std::vector<double>>* printed =
        b < tables.stationTables.size() ? &tables.stationTables[b] : nullptr;
    const TResultsPart* part = b < parts.size() ? &parts[b] : nullptr;
    // The count follows the printed table; without one it is the plot rows less one, so 41 plot
    // rows give 40 stations.
    const std::size_t count = printed ? printed->size() : part && !part->rows.empty() ? part->rows.size() - 1 : 0;
    for (std::size_t s = 0; s < count; ++s) {
      StationRow row;
      if (printed) {
        const auto& p = (*printed)[s];
        // The row takes the printed columns 1 to 6, skipping the first printed column.
        row = StationRow{p[1], p[2], p[3], p[4], p[5], p[6]};
      }
      if (part && s < part->rows.size()) {
        const auto& r = part->rows[s];
        auto take = [&](std::size_t column, double& into) {
          // A plot cell that is missing keeps the printed value.
          if (column < r.size() && r[column]) into = r[column]->value;
        };
        take(0, row.depth);
        take(1, row.deflection);
        take(2, row.moment);
        take(3, row.shear);
        take(4, row.reaction);
      }
      block.stations.push_back(row);
    }
    outcome.blocks.push_back(std::move(block));
    // b advances only for solved blocks, the only blocks that have tables and parts.
    ++b;
  }
  return outcome;
}

ResultsCheck CheckRunResults(const std::string& projectFile) {
  std::error_code error;
  // The error_code overloads report failures through the result instead of throwing.
  if (!fs::is_regular_file(projectFile, error)) return {false, "no project data file " + projectFile};
  const auto projectTime = fs::last_write_time(projectFile, error);
  if (error) return {false, "cannot read the time of " + projectFile + ": " + error.message()};
  for (const char* extension : {".dv5o", ".dv5p"}) {
    const std::string output = fs::path(projectFile).replace_extension(extension).string();
    if (!fs::is_regular_file(output, error))
      return {false, "no results of a run: " + output + " does not exist; run the project first"};
    const auto outputTime = fs::last_write_time(output, error);
    if (error) return {false, "cannot read the time of " + output + ": " + error.message()};
    // An output file with the same time as the project passes; both .dv5o and .dv5p must pass.
    if (outputTime < projectTime)
      return {false, "the results are older than the project: " + output + " was written before " + projectFile +
                         " was changed; run the project again"};
  }
  // A non-empty text from ResultsOfAnotherProject is returned as the reason.
  if (const std::string other = ResultsOfAnotherProject(projectFile); !other.empty()) return {false, other};
  return {true, {}};
}

}  // namespace dorvik::report

/*
 * Turns the text of an engine report and its plot data into a summary per block. The report is
 * scanned line by line as a small state machine. Each "RESULTS -- ITERATION" line opens a block,
 * titled by the text line before it, and takes the warnings gathered since the previous block.
 * Star lines in a block's results head mark it not closed or over its deflection limit, and error
 * lines are collected apart. The plot data is split into parts of five-column rows, and part b
 * supplies the unit system and the largest deflection, moment and shear of block b.
 */
#include "cli/RunSummary.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace dorvik::cli {
namespace {

// Splits on LF and drops one trailing CR, so CRLF text gives the same lines; a final newline adds
// no empty line, while "a\n\nb" gives "a", "" and "b".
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

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trim(std::string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  return s;
}

// Words are runs of characters other than space and tab; a blank line gives no words.
std::vector<std::string_view> splitWords(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && isBlank(line[i])) ++i;
    std::size_t start = i;
    while (i < line.size() && !isBlank(line[i])) ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

// from_chars must consume the whole word, so "12x", " 12", "+12" and the empty word are all
// rejected.
std::optional<long long> parseInteger(std::string_view word) {
  long long value = 0;
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (ec != std::errc() || end != word.data() + word.size()) return std::nullopt;
  return value;
}

// Also rejects inf and nan, which from_chars accepts.
std::optional<double> parseReal(std::string_view word) {
  double value = 0;
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (ec != std::errc() || end != word.data() + word.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

bool startsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// A warning line "***** TEXT *****" becomes "TEXT".
std::string warningText(std::string_view line) {
  // Example: "  ***** NOT CLOSED *****" becomes "NOT CLOSED"; stars inside the text are kept.
  line = trim(line);
  while (!line.empty() && (line.front() == '*' || isBlank(line.front()))) line.remove_prefix(1);
  while (!line.empty() && (line.back() == '*' || isBlank(line.back()))) line.remove_suffix(1);
  return std::string(line);
}

// The largest absolute value of a column over the stations of the wall; the
// last row (one increment below the tip) is not a station of the wall.
std::optional<Extreme> extremeOf(const ResultsPart& part, std::size_t column) {
  // With 10 rows, only rows 0 to 8 are scanned; a part with a single row keeps that row.
  std::size_t rowCount = part.rows.size();
  if (rowCount > 1) --rowCount;
  std::optional<Extreme> best;
  for (std::size_t r = 0; r < rowCount; ++r) {
    const auto& row = part.rows[r];
    // Column 0 is the depth, and a row missing either value is skipped; ties keep the first row,
    // because only a strictly larger absolute value replaces it.
    if (!row[column] || !row[0]) continue;
    if (!best || std::fabs(row[column]->value) > std::fabs(best->value.value)) best = Extreme{*row[column], *row[0]};
  }
  return best;
}

}  // namespace

// A part header is any line of exactly three integers (case code, row count, unit system); every
// other line is skipped.
std::vector<ResultsPart> parseResultsParts(std::string_view plotText) {
  const std::vector<std::string_view> lines = splitLines(plotText);
  std::vector<ResultsPart> parts;
  std::size_t i = 0;
  while (i < lines.size()) {
    const auto words = splitWords(lines[i]);
    ++i;
    if (words.size() != 3) continue;
    const auto caseCode = parseInteger(words[0]);
    const auto rowCount = parseInteger(words[1]);
    const auto unitSystem = parseInteger(words[2]);
    if (!caseCode || !rowCount || !unitSystem || *rowCount < 0) continue;
    // A row count larger than the number of lines left means this is not a header; this also keeps
    // every row index within the lines.
    if (static_cast<unsigned long long>(*rowCount) > lines.size() - i) continue;
    ResultsPart part;
    part.caseCode = static_cast<int>(*caseCode);
    part.unitSystem = static_cast<int>(*unitSystem);
    bool wellFormed = true;
    for (long long r = 0; r < *rowCount; ++r) {
      const auto fields = splitWords(lines[i + static_cast<std::size_t>(r)]);
      // A row without five fields drops the part, and scanning resumes at the line after its
      // header, so a row line can itself be read as a header.
      if (fields.size() != 5) {
        wellFormed = false;
        break;
      }
      std::vector<std::optional<PrintedValue>> row;
      for (const auto field : fields) {
        // Each field keeps its printed text beside the parsed number; a field that is not a finite
        // number becomes empty.
        const auto value = parseReal(field);
        if (value)
          row.push_back(PrintedValue{std::string(field), *value});
        else
          row.push_back(std::nullopt);
      }
      part.rows.push_back(std::move(row));
    }
    if (!wellFormed) continue;
    i += static_cast<std::size_t>(*rowCount);
    parts.push_back(std::move(part));
  }
  return parts;
}

RunSummary summarizeRun(std::string_view reportText, std::string_view plotText) {
  RunSummary summary;
  std::vector<std::string> pendingWarnings;  // written in a block before its results
  std::string_view lastTextLine;
  bool inResultsHead = false;  // between "RESULTS -- ITERATION" and the station table
  bool captionOnly = false;    // a "**** WARNING ****" line whose text follows on the next line
  for (const std::string_view line : splitLines(reportText)) {
    const std::string_view text = trim(line);
    // The next non-empty line after a bare WARNING caption is joined to it with " -- ", unless it
    // opens results or an error, which are handled as usual.
    if (captionOnly && !text.empty()) {
      captionOnly = false;
      if (!startsWith(text, "RESULTS -- ITERATION") && !startsWith(text, "ERROR")) {
        pendingWarnings.back() += " -- " + std::string(text);
        continue;
      }
    }
    if (startsWith(text, "RESULTS -- ITERATION")) {
      BlockSummary block;
      block.title = std::string(trim(lastTextLine));
      // The iteration count follows the 20-character "RESULTS -- ITERATION" prefix; when it does
      // not parse, the block records 0.
      const auto iterations = parseInteger(trim(text.substr(20)));
      block.iterations = iterations ? static_cast<int>(*iterations) : 0;
      block.warnings = std::move(pendingWarnings);
      pendingWarnings.clear();
      summary.blocks.push_back(std::move(block));
      inResultsHead = true;
    } else if (inResultsHead && startsWith(text, "*****")) {
      BlockSummary& block = summary.blocks.back();
      block.warnings.push_back(warningText(text));
      if (text.find("NOT CLOSED") != std::string_view::npos) block.closed = false;
      if (text.find("MAX ALLOWABLE DEFLECTION EXCEEDED") != std::string_view::npos)
        block.deflectionLimitExceeded = true;
    } else if (startsWith(text, "STA I")) {
      inResultsHead = false;
    } else if (startsWith(text, "ERROR") || startsWith(text, "TOO MUCH DATA")) {
      summary.errors.emplace_back(text);
    } else if (text.find("WARNING") != std::string_view::npos) {
      pendingWarnings.push_back(warningText(text));
      // A line that reduces to just WARNING is a caption whose text is on the next non-empty line.
      captionOnly = pendingWarnings.back() == "WARNING";
    } else if (startsWith(text, "END OF ANALYSIS")) {
      summary.endOfAnalysis = true;
    }
    // Dashed rules are skipped, so a line of dashes under a title does not replace the title.
    if (!text.empty() && !startsWith(text, "-----")) lastTextLine = text;
  }
  // Warnings after the last results section belong to a block that was not
  // solved (it stopped with an error).
  summary.unsolvedBlockWarnings = std::move(pendingWarnings);

  const std::vector<ResultsPart> parts = parseResultsParts(plotText);
  // Blocks and parts are paired by position; extra blocks or parts get no values.
  for (std::size_t b = 0; b < summary.blocks.size() && b < parts.size(); ++b) {
    BlockSummary& block = summary.blocks[b];
    block.unitSystem = parts[b].unitSystem;
    block.deflection = extremeOf(parts[b], 1);
    block.moment = extremeOf(parts[b], 2);
    block.shear = extremeOf(parts[b], 3);
  }
  return summary;
}

// Unit system 1 gives inch-pound names, 2 gives SI names, and any other value gives the generic L
// and F.
std::string lengthUnit(int unitSystem) { return unitSystem == 1 ? "in" : unitSystem == 2 ? "m" : "L"; }
std::string momentUnit(int unitSystem) { return unitSystem == 1 ? "lb-in" : unitSystem == 2 ? "kN-m" : "F-L"; }
std::string forceUnit(int unitSystem) { return unitSystem == 1 ? "lb" : unitSystem == 2 ? "kN" : "F"; }

}  // namespace dorvik::cli

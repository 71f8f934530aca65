/*
 * Builds the heading that starts each block's report. splitPath breaks the file names of the run
 * into drive, folder, name and extension. currentDateTime produces a "YYYY-MM-DD HH:MM:SS" text,
 * and dateLine reads it back by fixed character positions. titleLine chooses between the block's
 * own title, the first title and a stage label. writeReportHeading writes all of these from
 * RunState, in a fixed line order.
 */
#include "engine/run/ReportHeading.h"

#include <cstdlib>
#include <ctime>

#include "engine/output/FieldFormat.h"
#include "engine/output/ReportLines.h"

namespace dorvik {

namespace {

// Only the last two decimal digits are kept: 2024 gives "24" and 7 gives "07".
std::string twoDigits(int value) { return std::string(1, char('0' + value / 10 % 10)) + char('0' + value % 10); }

// Digits of `text` from `start`, `count` of them; -1 when they are not all digits.
int digitsAt(const std::string& text, std::size_t start, std::size_t count) {
  // A text too short to hold all `count` digits also gives -1.
  if (text.size() < start + count) return -1;
  int value = 0;
  for (std::size_t i = start; i < start + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return -1;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

std::string first70(const std::string& title) {
  std::string text = title.substr(0, 70);
  text.resize(70, ' ');
  return text;
}

}  // namespace

SplitPath splitPath(const std::string& path) {
  SplitPath parts;
  std::string rest = path;
  // A drive is taken only when the second character is a colon. For example, "C:\a\b.dat" gives
  // drive "C:", folder "\a\", name "b" and extension ".dat".
  if (rest.size() >= 2 && rest[1] == ':') {
    parts.drive = rest.substr(0, 2);
    rest = rest.substr(2);
  }
  // Either separator counts, and the folder keeps the last one. Since the folder is removed first,
  // a dot inside it never becomes the extension.
  const std::size_t slash = rest.find_last_of("/\\");
  if (slash != std::string::npos) {
    parts.folder = rest.substr(0, slash + 1);
    rest = rest.substr(slash + 1);
  }
  const std::size_t dot = rest.find_last_of('.');
  if (dot != std::string::npos) {
    // The extension starts at the last dot and is cut to 5 characters: "run.output" gives ".outp"
    // with name "run".
    parts.extension = rest.substr(dot, 5);
    rest = rest.substr(0, dot);
  }
  parts.name = rest;
  return parts;
}

std::string currentDateTime() {
  // The variable's text is returned unchecked; dateLine drops the date line when that text does
  // not parse.
  if (const char* fixed = std::getenv("DORVIK_FIXED_TIME")) return fixed;
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm_year counts from 1900 and tm_mon from 0, hence the offsets.
  return std::to_string(local.tm_year + 1900) + "-" + twoDigits(local.tm_mon + 1) + "-" + twoDigits(local.tm_mday) +
         " " + twoDigits(local.tm_hour) + ":" + twoDigits(local.tm_min) + ":" + twoDigits(local.tm_sec);
}

std::string dateLine(const std::string& dateTime) {
  static const char* const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                        "July",    "August",   "September", "October", "November", "December"};
  // Only the digit fields at offsets 0, 5, 8, 11, 14 and 17 are read; the separator characters are
  // never checked.
  const int year = digitsAt(dateTime, 0, 4);
  const int month = digitsAt(dateTime, 5, 2);
  const int day = digitsAt(dateTime, 8, 2);
  const int hour = digitsAt(dateTime, 11, 2);
  const int minute = digitsAt(dateTime, 14, 2);
  const int second = digitsAt(dateTime, 17, 2);
  // Any field that is not all digits gives -1, and a month outside 1 to 12 would index past
  // kMonths, so either case returns an empty line.
  if (month < 1 || month > 12 || year < 0 || day < 0 || hour < 0 || minute < 0 || second < 0) return std::string();
  return blanks(15) + "Date:  " + kMonths[month - 1] + " " + twoDigits(day) + ", " + fieldI(year, 4) + blanks(5) +
         "Time:  " + twoDigits(hour) + ":" + twoDigits(minute) + ":" + twoDigits(second);
}

std::string titleLine(const RunState& s) {
  // Multi-stage runs label every block with its stage number and block 1's title. Otherwise block
  // 1 shows its own title and later blocks show "Long Term".
  if (s.stageCount > 1)
    return blanks(6) + "Stage No :" + fieldI(s.problemNumber, 2) + blanks(2) + first70(s.firstTitle);
  if (s.problemNumber == 1) return blanks(6) + first70(s.problemTitle);
  return blanks(6) + "Long Term :" + blanks(2) + first70(s.firstTitle);
}

void writeReportHeading(RunState& s) {
  std::ostream& out = s.report;
  const std::string rule = blanks(5) + std::string(73, '=');
  const std::string dashes = blanks(5) + std::string(73, '-');
  std::string version = s.versionText;
  // resize pads a short version with blanks or cuts a long one, so the field is always 12
  // characters.
  version.resize(12, ' ');
  writeLine(out, rule);
  writeLine(out);
  writeLine(out, blanks(20) + "  DORVIK for Windows, Version " + version);
  writeLine(out);
  writeLine(out, blanks(20) + blanks(3) + "Heading Number" + " : " + fieldI(s.headingNumber, 10));
  writeLine(out);
  writeLine(out, blanks(20) + "   A Program for the Analysis of ");
  writeLine(out, blanks(20) + "   Flexible Retaining Walls ");
  writeLine(out);
  writeLine(out, rule);
  writeLine(out);
  writeLine(out);
  writeLine(out, blanks(5) + "Heading Text");
  writeLine(out);
  writeLine(out, blanks(5) + s.headingText1);
  writeLine(out, blanks(5) + s.headingText2);
  writeLine(out);
  const SplitPath data = splitPath(s.dataFileName);
  const SplitPath report = splitPath(s.reportFileName);
  const SplitPath plot = splitPath(s.plotFileName);
  writeLine(out, blanks(5) + "Path to file locations      : " + data.drive + data.folder);
  writeLine(out, blanks(5) + "Name of input data file     : " + data.name + data.extension);
  writeLine(out, blanks(5) + "Name of output file         : " + report.name + report.extension);
  writeLine(out, blanks(5) + "Name of plot output file    : " + plot.name + plot.extension);
  writeLine(out);
  writeLine(out, dashes);
  writeLine(out, blanks(26) + "Time and Date of Analysis");
  writeLine(out, dashes);
  writeLine(out);
  // A set fixedTime takes precedence over both the environment variable and the clock.
  const std::string date = dateLine(s.fixedTime.empty() ? currentDateTime() : s.fixedTime);
  // When the date text cannot be parsed, the date line is left out, but the empty line after it is
  // still written.
  if (!date.empty()) writeLine(out, date);
  writeLine(out);
  writeLine(out, titleLine(s));
}

}  // namespace dorvik

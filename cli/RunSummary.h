#pragma once
// What `dorvik run` tells about one analysed project, read back from the
// report and the plot data file that the engine wrote.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dorvik::cli {

// A value of the results table as the plot data file holds it: the text
// printed there and its number.
struct PrintedValue {
  std::string text;
  double value = 0;
};

// The largest absolute value of one result column and the depth where it
// occurs (the first such station from the top).
struct Extreme {
  PrintedValue value;
  PrintedValue depth;
};

struct BlockSummary {
  std::string title;   // the block's title line, trimmed
  int iterations = 0;  // from "RESULTS -- ITERATION"; 0 if unreadable
  bool closed = true;  // no "SOLUTION NOT CLOSED" warning
  bool deflectionLimitExceeded = false;
  std::vector<std::string> warnings;
  int unitSystem = 0;  // from the plot data file's results part; 0 if absent
  std::optional<Extreme> deflection, moment, shear;
};

struct RunSummary {
  std::vector<BlockSummary> blocks;                // one per results section of the report
  std::vector<std::string> errors;                 // report lines starting "ERROR" or "TOO MUCH DATA"
  std::vector<std::string> unsolvedBlockWarnings;  // warnings of a block that has no results
  bool endOfAnalysis = false;                      // the report's closing line was found
};

// One results part of the plot data file.
struct ResultsPart {
  int caseCode = 0;
  int unitSystem = 0;
  // Rows of depth, deflection, moment, shear, net reaction; a field that is
  // no number (an overflowed field of asterisks) is absent.
  std::vector<std::vector<std::optional<PrintedValue>>> rows;
};

// The results parts of a plot data file, in file order. A results part is a
// record of three integers (case code, row count, unit system) followed by
// that many records of five values; no other record of the file has three
// integers.
std::vector<ResultsPart> parseResultsParts(std::string_view plotText);

// Reads the report's results sections, warnings and error lines, and takes
// the extremes of every block from the matching results part of the plot
// data file (the k-th results section of the report belongs to the k-th
// results part).
RunSummary summarizeRun(std::string_view reportText, std::string_view plotText);

// Unit texts of a result column for a unit system (1 English, 2 SI, other
// generic): "in" / "m" / "L", "lb-in" / "kN-m" / "F-L", "lb" / "kN" / "F".
std::string lengthUnit(int unitSystem);
std::string momentUnit(int unitSystem);
std::string forceUnit(int unitSystem);

}  // namespace dorvik::cli

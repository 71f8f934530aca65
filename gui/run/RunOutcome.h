#pragma once
// What became of one engine run, read back from the report and the plot data
// file it wrote: per problem block (single, stage, short-term, long-term)
// whether it was solved and closed, after how many iterations, its warnings
// and error-stop texts word for word, the largest deflection, moment and
// shear with their depths, and the tieback results per row; and over all
// blocks the envelope of the three largest values.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dorvik {

// A value as a fixed-column field of the engine holds it: the printed text
// and its number.
struct TPrintedValue {
  std::string text;
  double value = 0;
};

// The largest absolute value of a result column and the depth of the first
// station (from the top) where it occurs.
struct TExtreme {
  TPrintedValue value;
  TPrintedValue depth;
};

// One row of the report's tieback results; a field of asterisks is absent.
struct TTiebackResult {
  int row = 0;
  int station = 0;
  std::optional<TPrintedValue> depth, horizontalForcePerStation, forcePerStation, forcePerTieback;
};

enum class TBlockKind { Single, Stage, ShortTerm, LongTerm };

struct TBlockOutcome {
  int number = 1;  // 1-based, in the order of the run
  TBlockKind kind = TBlockKind::Single;
  std::string title;    // the block's title line, trimmed
  bool solved = false;  // the report holds its results section
  int iterations = 0;
  bool closed = false;  // solved and no "SOLUTION NOT CLOSED" warning
  bool deflectionLimitExceeded = false;
  std::vector<std::string> warnings;  // word for word, without the framing asterisks
  std::vector<std::string> errors;    // error-stop and error lines, word for word
  int unitSystem = 0;                 // 1 English, 2 SI, 3 generic; 0 unknown
  std::optional<TExtreme> deflection, moment, shear;
  std::vector<TTiebackResult> tiebacks;

  // "Stage 2", "Short-Term", "Long-Term"; "Analysis" for a single block.
  std::string Name() const;
  // Solved, closed, and neither warnings nor errors.
  bool Clean() const { return solved && closed && warnings.empty() && errors.empty(); }
};

// The largest absolute value of one quantity over all solved blocks.
struct TEnvelopeEntry {
  TExtreme extreme;
  int block = 0;  // TBlockOutcome::number
  std::string blockName;
  int unitSystem = 0;
};

struct TRunOutcome {
  std::vector<TBlockOutcome> blocks;
  int expectedBlocks = 0;      // the plot data file's case code; 0 when unknown
  bool endOfAnalysis = false;  // the report's closing line was found
  std::optional<TEnvelopeEntry> deflection, moment, shear;

  // Every block solved and closed without warnings or errors, as many
  // blocks as the run announced.
  bool Clean() const;
  // A block stopped with an error (or the report holds no results at all).
  bool Stopped() const;
  // As many blocks as the run announced, each solved and closed without an
  // error; warnings may remain. Anything less is no answer to rely on.
  bool AllClosed() const;
  // The run announced more blocks than the report holds.
  bool EndedEarly() const;
  // Every error line of the run, in report order.
  std::vector<std::string> Errors() const;
};

// One results part of the plot data file.
struct TResultsPart {
  int caseCode = 0;
  int unitSystem = 0;
  // Rows of depth, deflection, moment, shear and net reaction; a field
  // that is no number is absent.
  std::vector<std::vector<std::optional<TPrintedValue>>> rows;
};

// The results parts of a plot data file, in file order: a record of three
// integers (case code, row count, unit system) and that many records of five
// values; no other record of the file has three integers.
std::vector<TResultsPart> ReadResultsParts(std::string_view plotText);

// Reads the outcome from the texts of the report and the plot data file
// (the k-th results section of the report belongs to the k-th results part
// of the plot data file). Never throws for any text.
TRunOutcome ReadRunOutcome(std::string_view reportText, std::string_view plotText);

// Unit texts for a unit system (1 English, 2 SI, other generic).
std::string LengthUnit(int unitSystem);  // "in", "m", "L"
std::string ForceUnit(int unitSystem);   // "lb", "kN", "F"
std::string MomentUnit(int unitSystem);  // "lb-in", "kN-m", "F-L"

}  // namespace dorvik

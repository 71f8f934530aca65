#pragma once
// What a design study keeps of one analysed variant: the status in a word,
// the engine's text, the iterations per block, the envelope of the largest
// deflection, moment and shear over all blocks, and the largest force of
// every tieback row. This is the one place that turns a run of `dorvik run`
// into a study row.
#include <optional>
#include <string>
#include <vector>

#include "cli/RunCommand.h"

namespace dorvik::cli {

struct EnvelopeValue {
  double value = 0;  // the largest absolute value, with its sign
  double depth = 0;
  int block = 0;  // counted from 1
};

struct Envelope {
  std::optional<EnvelopeValue> deflection, moment, shear;
};

// The largest force per tieback of one tieback row over all blocks, with
// the other values of that block's row.
struct TiebackPeak {
  int row = 0;
  double depth = 0;
  double horizontalForcePerStation = 0;
  double forcePerStation = 0;
  double forcePerTieback = 0;
  int block = 0;
};

struct CaseOutcome {
  std::string status;   // "closed", "not closed" or "error"
  std::string message;  // the engine's error or warning texts, "; " between them
  std::vector<int> iterations;
  Envelope envelope;
  std::vector<TiebackPeak> tiebacks;
  int firstOpenBlock = 0;             // the first block that did not close, 0 when all did
  int firstDeflectionWarningBlock = 0;  // the first block with "deflection exceeded", 0 when none
};

// Analyses the project file (as `dorvik run` does) and condenses the outcome.
// `run` receives the whole outcome for callers that print it.
CaseOutcome analyseCase(const std::string& projectFile, const std::string& enginePath,
                        ProjectOutcome* run = nullptr);

// The same condensation of an outcome at hand.
CaseOutcome condense(const ProjectOutcome& run);

// The path of the engine library beside the running program.
std::string engineBesideProgram();

}  // namespace dorvik::cli

#pragma once
// What a design study keeps of one analysed variant: the status in a word,
// the engine's text, the iterations per block, the envelope of the largest
// deflection, moment and shear over all blocks, and the largest force of
// every tieback row. This is the one place that turns a run into a study
// row; the run itself is the shared run unit's (gui/run).
#include <optional>
#include <string>
#include <vector>

#include "gui/run/EngineRun.h"

namespace dorvik::cli {

struct EnvelopeValue {
  double value = 0;  // the largest absolute value, with its sign
  double depth = 0;
  int block = 0;  // counted from 1
  std::string blockName;
};

struct Envelope {
  std::optional<EnvelopeValue> deflection, moment, shear;
};

// One tieback row's results in the block where its force per tieback is
// largest (a field of asterisks in the report is absent).
struct TiebackPeak {
  int row = 0;
  int station = 0;
  std::optional<double> depth, horizontalForcePerStation, forcePerStation, forcePerTieback;
  int block = 0;
  std::string blockName;
};

struct CaseOutcome {
  std::string status;   // "closed", "not closed" or "error"
  std::string message;  // the engine's error or warning texts, "; " between them
  std::vector<int> iterations;
  Envelope envelope;
  std::vector<TiebackPeak> tiebacks;
  int firstOpenBlock = 0;               // the first block that did not close, 0 when all did
  int firstDeflectionWarningBlock = 0;  // the first block with "deflection exceeded", 0 when none
};

// Analyses the project file (as `dorvik run` does) and condenses the
// outcome. `run` receives the whole result for callers that print it.
CaseOutcome analyseCase(const std::string& projectFile, TRunResult* run = nullptr);

// The same condensation of a result at hand.
CaseOutcome condense(const TRunResult& run);

}  // namespace dorvik::cli

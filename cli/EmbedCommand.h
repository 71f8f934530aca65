#pragma once
// `dorvik embed FILE.dv5d [--max-deflection D] [--max-moment M]
// [--from L1 --to L2] [--jobs N] [--json] [--write DIR]`: the shortest wall,
// in whole increments, that closes in every block without a deflection
// warning or an error stop and keeps within the limits.
#include <optional>
#include <string>
#include <vector>

#include "cli/CaseOutcome.h"

namespace dorvik::cli {

struct EmbedLimits {
  std::optional<double> maxDeflection;  // absolute value, project length unit
  std::optional<double> maxMoment;      // absolute value, project moment unit
};

// Why a wall does not pass; `passes` when it does.
struct EmbedVerdict {
  bool passes = true;
  std::string limit;  // "error stop", "closure", "deflection warning", "max-deflection", "max-moment"
  int block = 0;      // the block concerned, 0 when none
  std::string text;
};

EmbedVerdict judgeWall(const CaseOutcome& outcome, const EmbedLimits& limits);

// The whole command; `args` are the words after "embed". Exit status: 0 a
// passing wall was found, 1 none in the bracket, 2 refused or wrong
// arguments.
int runEmbedCommand(const std::vector<std::string>& args);

std::string embedUsageText();

}  // namespace dorvik::cli

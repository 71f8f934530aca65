#pragma once
// The cases of a design study: every combination of the values of the
// varied inputs, numbered from 1, the first --vary changing slowest.
#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

#include "cli/ProjectVariants.h"

namespace dorvik::cli {

class StudyArgumentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct VariedRange {
  VariedInput input;
  std::vector<double> values;
};

inline constexpr std::size_t kMaxStudyCases = 10000;

// "NAME=FROM:TO:STEP" (or "NAME=VALUE" for one value). FROM to TO in steps
// of STEP, both ends included when the steps reach them; values are kept to
// 10 significant digits so 0.1 steps give 0.3, not 0.30000000000000004.
// Raises StudyArgumentError with the reason.
VariedRange parseVariedRange(const std::string& varyArgument);

// The number of combinations; raises StudyArgumentError for an input named
// twice or more than kMaxStudyCases combinations.
std::size_t studyCaseCount(const std::vector<VariedRange>& ranges);

// The values of case `index` (counted from 0).
std::vector<VariedValue> studyCaseValues(const std::vector<VariedRange>& ranges, std::size_t index);

}  // namespace dorvik::cli

#pragma once
// The consistency checks a run makes before it calls the engine. Each returns
// the warning to show, or nothing when the project passes.
#include <optional>
#include <string>

namespace dorvik {

class TProgramData;

// Every row of the wall stiffness table must start and end at a node of the
// wall (at most IncrementCount); the increment length must be positive.
std::optional<std::string> CheckStiffnessNodes(const TProgramData& project);
// With a backfill slope, no sand or silt layer of the short-term soil-layer
// table may have a friction angle (top of the layer) below the slope.
std::optional<std::string> CheckBackfillSlope(const TProgramData& project);
// The first failing check, in the order above.
std::optional<std::string> PreRunCheck(const TProgramData& project);

// Numbers in the check messages: general format, up to 15 significant digits.
std::string CheckNumberText(double value);

}  // namespace dorvik

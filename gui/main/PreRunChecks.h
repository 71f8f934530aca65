#pragma once
// The checks a run makes before it calls the engine, free of any window so
// that a run command (warning boxes) and a live status line can both show
// them. Each message names the window, the row and the column to correct.
#include <optional>
#include <string>
#include <vector>

namespace dorvik {

class TProgramData;

// Every row of the wall stiffness table must start and end at a node of the
// wall (at most IncrementCount); the increment length must be positive.
std::optional<std::string> CheckStiffnessNodes(const TProgramData& project);
// With a backfill slope, no sand or silt layer of the short-term soil-layer
// table may have a friction angle (top of the layer) below the slope.
std::optional<std::string> CheckBackfillSlope(const TProgramData& project);
// The first failing check of the two above.
std::optional<std::string> PreRunCheck(const TProgramData& project);

// Input that would stop the engine or give a plausible but wrong answer:
// - the wall stiffness EI of every row greater than 0, and every node from 0
//   to IncrementCount inside a row's range ("Wall stiffness (EI) is missing
//   for nodes 41 to 55");
// - with moment-EI curves, at least two points in every curve;
// - with tiebacks, the steel area, elastic modulus, unbonded length and
//   anchor spacing of every row greater than 0;
// - when earth pressure or p-y curves are generated, for the soil-layer
//   tables in use: a total unit weight greater than 0 and a friction angle
//   phi with 0 <= phi < 90 on both lines of every layer's parameters, and
//   the deepest layer bottom at or below the tip of the wall.
std::vector<std::string> PhysicalChecks(const TProgramData& project);

// Everything a run refuses, in the order of the checks above: the node-range
// message alone when it fails (the other checks read the node ranges), else
// the backfill slope and the physical checks. Empty when the project may run.
std::vector<std::string> PreRunProblems(const TProgramData& project);

// The text of the run command's warning box: the problems separated by an
// empty line, the first eight of them and the count of the rest.
std::string PreRunWarningText(const std::vector<std::string>& problems);

// Numbers in the check messages: the shortest text of at most 10
// significant digits that reads back to the value.
std::string CheckNumberText(double value);

}  // namespace dorvik

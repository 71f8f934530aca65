#pragma once
// The heading that starts the report of every problem block, its date line
// and title line.
#include <string>

#include "engine/run/RunState.h"

namespace dorvik {

// Drive (with its colon), folder (with its final separator), name and
// extension (at most 5 characters with the dot) of a file name.
struct SplitPath {
  std::string drive, folder, name, extension;
};
SplitPath splitPath(const std::string& path);

// Local date and time as "YYYY-MM-DD HH:MM:SS"; the environment variable
// DORVIK_FIXED_TIME, when set, replaces the clock.
std::string currentDateTime();
// The date line for a "YYYY-MM-DD HH:MM:SS" text; empty when the month is
// not 1 to 12 (no date line is written then).
std::string dateLine(const std::string& dateTime);

std::string titleLine(const RunState& state);

void writeReportHeading(RunState& state);

}  // namespace dorvik

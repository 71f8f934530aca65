#pragma once
#include <cstdint>

namespace dorvik {

// Result of the entry.
enum RunResult : std::int32_t {
  kRunPerformed = 0,     // the run reached its end (error stops are in the report)
  kWrongInterface = 1,   // the interface number was not 10; no file touched
  kRunNotPerformed = 2,  // NAMES.dat or a file of the run could not be read or created
};

// One complete run: reads NAMES.dat from the current directory and analyses
// every problem block of the project data file. Never throws.
std::int32_t runEngine(std::int32_t interfaceNumber);

}  // namespace dorvik

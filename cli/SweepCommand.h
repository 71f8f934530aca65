#pragma once
// `dorvik sweep FILE.dv5d --vary NAME=FROM:TO:STEP [--vary ...] [--jobs N]
// [--csv OUT.csv | --json] [--write-cases DIR]`: analyses every combination
// of the varied inputs and prints one row per case.
#include <string>
#include <vector>

namespace dorvik::cli {

// The whole command; `args` are the words after "sweep". Exit status: 0
// every case closed, 1 a case did not close or stopped with an error, 2 the
// study was refused or the arguments are wrong.
int runSweepCommand(const std::vector<std::string>& args);

std::string sweepUsageText();

}  // namespace dorvik::cli

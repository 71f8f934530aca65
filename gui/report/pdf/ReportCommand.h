#pragma once
// `dorvik report FILE.dv5d [--out FILE.pdf] [--paper a4|letter] [--run]`:
// the calculation report of the project's last run as a PDF.
#include <string>
#include <vector>

namespace dorvik {

// `args` are the words after "report". Returns 0 when the report was
// written, 1 when it was written but the run stopped with an error, 2 when
// no report was written (bad arguments, results missing or older than the
// project without --run, a run that could not be performed).
int reportCommand(const std::vector<std::string>& args);

std::string reportCommandUsage();

}  // namespace dorvik

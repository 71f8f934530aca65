#pragma once
// `dorvik run FILE.dv5d [FILE...] [--json] [--no-wait]`: analyses each
// project with the engine library beside this program and prints what
// became of every problem block.
#include <string>
#include <vector>

#include "gui/run/EngineRun.h"

namespace dorvik::cli {

// Exit status of the command for one or more runs: 2 if any run was not
// performed, else 1 if any block stopped with an error, else 0.
int exitStatusOf(const std::vector<TRunResult>& results);

// The whole command; `args` are the words after "run". Returns the exit status.
int runRunCommand(const std::vector<std::string>& args);

// The text shown by `dorvik --help` and `dorvik run --help`.
std::string usageText();

}  // namespace dorvik::cli

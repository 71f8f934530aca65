#pragma once
// The project file commands of the command line:
//   dorvik new FILE.dv5d            writes a new project with the defaults
//   dorvik resave IN OUT [--kind N] reads a project data file and writes it
//                                   again in the current format
// OUT must end in ".dv5d": the current format is never written under the
// extension of an older generation.
// Each returns the process exit status (0 success).
#include <string>
#include <vector>

int runNewCommand(const std::vector<std::string>& args);
int runResaveCommand(const std::vector<std::string>& args);

#pragma once
// The words of the command line to the command they name:
//   dorvik run | new | resave | plot | export | help
// `plot` and `export` need the Qt libraries; main() hands them in when they
// were built. Never throws; returns the process exit status (2 for a bad
// command line or a failure no command caught).
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace dorvik::cli {

using CommandHandler = std::function<int(const std::vector<std::string>& args)>;

// `words` are the arguments after the program name.
int runCommandLine(const std::vector<std::string>& words, const std::map<std::string, CommandHandler>& qtCommands);

}  // namespace dorvik::cli

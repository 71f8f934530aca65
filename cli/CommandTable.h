#pragma once
// The command table of the command line: each command name maps to a
// handler run in this process, or to the painting program beside `dorvik`
// (`dorvik-paint`), which holds every command that needs Qt or the workbook
// writer. `dorvik` itself then starts without loading either.
#include <functional>
#include <string>
#include <vector>

namespace dorvik::cli {

// A command's handler gets the words after the command name and returns the
// exit status.
using CommandHandler = int (*)(const std::vector<std::string>& args);

struct Command {
  const char* name;
  // Null: the command runs in the painting program.
  CommandHandler handler;
};

// The painting program's file name, looked for beside the running program.
inline constexpr const char* kPaintingProgramName = "dorvik-paint";

// Runs the command named by argv[1]: "--help", "-h" and "help" print
// `usage` and return 0; no command or an unknown one prints it to standard
// error and returns 2; a delegated command replaces this process with the
// painting program given the same arguments, so its output and exit status
// are the command's. Exceptions are caught and reported as "dorvik: ...".
int dispatchCommand(const std::vector<Command>& table, int argc, char** argv, const std::string& usage);

// The same for the words after the program name; a command without a handler
// goes to `delegated` (its name and the words after it).
using DelegatedCommand = std::function<int(const std::string& command, const std::vector<std::string>& args)>;
int dispatchWords(const std::vector<Command>& table, const std::vector<std::string>& words, const std::string& usage,
                  const DelegatedCommand& delegated);

// The commands of `dorvik`: those without a handler run in the painting
// program.
const std::vector<Command>& dorvikCommands();

}  // namespace dorvik::cli

/*
 * Maps the first command-line word to a command and passes it the remaining words. Help words
 * print the usage to standard output with status 0. Missing, unknown or unavailable commands print
 * to standard error with status 2. runCommandLine turns any exception escaping a command into a
 * "dorvik:" message and status 2.
 */
#include "cli/CommandLine.h"

#include <exception>
#include <iostream>
#include <new>

#include "cli/ProjectCommands.h"
#include "cli/RunCommand.h"

namespace dorvik::cli {

namespace {

int dispatch(const std::vector<std::string>& words, const std::map<std::string, CommandHandler>& qtCommands) {
  if (words.empty()) {
    std::cerr << usageText();
    return 2;
  }
  const std::string& command = words.front();
  const std::vector<std::string> rest(words.begin() + 1, words.end());
  if (command == "--help" || command == "-h" || command == "help") {
    std::cout << usageText();
    return 0;
  }
  // The built-in commands are tested before the map, so a map entry with the same name is never
  // reached.
  if (command == "run") return runRunCommand(rest);
  if (command == "new") return runNewCommand(rest);
  if (command == "resave") return runResaveCommand(rest);
  // An entry is used only when it holds a callable. Otherwise plot, export and report fall through
  // to the message about the Qt build.
  if (const auto qt = qtCommands.find(command); qt != qtCommands.end() && qt->second) return qt->second(rest);
  if (command == "plot" || command == "export" || command == "report") {
    std::cerr << "dorvik: " << command << " needs the Qt 6 build (this dorvik was built without it)\n";
    return 2;
  }
  std::cerr << "dorvik: unknown command " << command << "\n" << usageText();
  return 2;
}

}  // namespace

int runCommandLine(const std::vector<std::string>& words, const std::map<std::string, CommandHandler>& qtCommands) {
  try {
    return dispatch(words, qtCommands);
  } catch (const std::bad_alloc&) {
    std::cerr << "dorvik: out of memory\n";
  } catch (const std::exception& e) {
    std::cerr << "dorvik: " << e.what() << "\n";
  } catch (...) {
    std::cerr << "dorvik: unexpected failure\n";
  }
  return 2;
}

}  // namespace dorvik::cli

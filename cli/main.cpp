// dorvik: the command-line front end of the analysis engine. Commands that
// paint or write workbooks run in the painting program beside it, so that
// `dorvik run`, `new` and `resave` start without loading Qt.
#include "cli/CommandTable.h"
#include "cli/ProjectCommands.h"
#include "cli/RunCommand.h"

int main(int argc, char** argv) {
  using dorvik::cli::Command;
  const std::vector<Command> commands = {
      {"run", dorvik::cli::runRunCommand},
      {"new", runNewCommand},
      {"resave", runResaveCommand},
      {"plot", nullptr},
      {"export", nullptr},
  };
  return dorvik::cli::dispatchCommand(commands, argc, argv, dorvik::cli::usageText());
}

// dorvik: the command-line front end of the analysis engine. Commands that
// paint or write workbooks run in the painting program beside it, so that
// `dorvik run`, `new` and `resave` start without loading Qt.
#include "cli/CommandTable.h"
#include "cli/RunCommand.h"

int main(int argc, char** argv) {
  return dorvik::cli::dispatchCommand(dorvik::cli::dorvikCommands(), argc, argv, dorvik::cli::usageText());
}

#include "cli/CommandLine.h"

#include <iostream>

#include "cli/CommandTable.h"
#include "cli/RunCommand.h"

namespace dorvik::cli {

int runCommandLine(const std::vector<std::string>& words, const std::map<std::string, QtCommandHandler>& qtCommands) {
  return dispatchWords(
      dorvikCommands(), words, usageText(), [&](const std::string& command, const std::vector<std::string>& args) {
        if (const auto qt = qtCommands.find(command); qt != qtCommands.end() && qt->second) return qt->second(args);
        std::cerr << "dorvik: " << command << " needs the Qt 6 build (this dorvik was built without it)\n";
        return 2;
      });
}

}  // namespace dorvik::cli

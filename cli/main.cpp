// dorvik: the command-line front end of the analysis engine.
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "cli/ProjectCommands.h"
#include "cli/RunCommand.h"
#ifdef DORVIK_WITH_PLOTS
#include "gui/graphics/widgets/PlotCommand.h"
#endif
#ifdef DORVIK_WITH_EXPORT
#include "gui/export/ExportCommand.h"
#endif
#ifdef DORVIK_WITH_REPORT
#include "gui/report/pdf/ReportCommand.h"
#endif

int main(int argc, char** argv) {
  try {
    const std::vector<std::string> words(argv + (argc > 0 ? 1 : 0), argv + argc);
    if (words.empty()) {
      std::cerr << dorvik::cli::usageText();
      return 2;
    }
    const std::string& command = words.front();
    const std::vector<std::string> rest(words.begin() + 1, words.end());
    if (command == "--help" || command == "-h" || command == "help") {
      std::cout << dorvik::cli::usageText();
      return 0;
    }
    if (command == "run") return dorvik::cli::runRunCommand(rest);
    if (command == "new") return runNewCommand(rest);
    if (command == "resave") return runResaveCommand(rest);
#ifdef DORVIK_WITH_PLOTS
    if (command == "plot") return dorvik::runPlotCommand(rest);
#endif
#ifdef DORVIK_WITH_EXPORT
    if (command == "export") return dorvik::runExportCommand(rest);
#endif
#ifdef DORVIK_WITH_REPORT
    if (command == "report") return dorvik::reportCommand(rest);
#endif
    if (command == "plot" || command == "export" || command == "report") {
      std::cerr << "dorvik: " << command << " needs the Qt 6 build (this dorvik was built without it)\n";
      return 2;
    }
    std::cerr << "dorvik: unknown command " << command << "\n" << dorvik::cli::usageText();
    return 2;
  } catch (const std::exception& e) {
    std::cerr << "dorvik: " << e.what() << "\n";
    return 2;
  }
}

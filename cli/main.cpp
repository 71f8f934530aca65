// dorvik: the command-line front end of the analysis engine.
#include <map>
#include <string>
#include <vector>

#include "cli/CommandLine.h"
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
  // When argc is positive, argv[0] is left out. When argc is 0, the word list is empty.
  const std::vector<std::string> words(argv + (argc > 0 ? 1 : 0), argv + argc);
  // Only handlers compiled in through their feature macros are registered. runCommandLine receives
  // this map alongside the words.
  std::map<std::string, dorvik::cli::CommandHandler> qtCommands;
#ifdef DORVIK_WITH_PLOTS
  qtCommands["plot"] = dorvik::runPlotCommand;
#endif
#ifdef DORVIK_WITH_EXPORT
  qtCommands["export"] = dorvik::runExportCommand;
#endif
#ifdef DORVIK_WITH_REPORT
  qtCommands["report"] = dorvik::reportCommand;
#endif
  return dorvik::cli::runCommandLine(words, qtCommands);
}

// dorvik-paint: the commands of `dorvik` that need Qt or the workbook
// writer. `dorvik` starts it for them with the same arguments.
#include <iostream>

#include "cli/CommandTable.h"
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

namespace {

// Used when the export feature is not compiled in. It prints the reason and returns 2, like the
// other two handlers below.
[[maybe_unused]] int exportNotBuilt(const std::vector<std::string>&) {
  std::cerr << "dorvik: export needs the Qt 6 build (this dorvik was built without it)\n";
  return 2;
}

[[maybe_unused]] int reportNotBuilt(const std::vector<std::string>&) {
  std::cerr << "dorvik: report needs the Qt 6 build (this dorvik was built without it)\n";
  return 2;
}

[[maybe_unused]] int plotNotBuilt(const std::vector<std::string>&) {
  std::cerr << "dorvik: plot needs the Qt 6 build (this dorvik was built without it)\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  using dorvik::cli::Command;
  // The table always has plot, export and report entries. Each one maps to its real handler when
  // its macro is defined, and otherwise to the matching handler above. dispatchCommand chooses
  // among them using argc, argv and the usage text.
  const std::vector<Command> commands = {
#ifdef DORVIK_WITH_PLOTS
      {"plot", dorvik::runPlotCommand},
#else
      {"plot", plotNotBuilt},
#endif
#ifdef DORVIK_WITH_EXPORT
      {"export", dorvik::runExportCommand},
#else
      {"export", exportNotBuilt},
#endif
#ifdef DORVIK_WITH_REPORT
      {"report", dorvik::reportCommand},
#else
      {"report", reportNotBuilt},
#endif
  };
  return dorvik::cli::dispatchCommand(commands, argc, argv, dorvik::cli::usageText());
}

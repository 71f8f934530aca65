/*
 * Implements the command-line export. The words after "export" are parsed into a request; the plot
 * data of the project's earlier run is read; the plots named by --plots, or else every plot with
 * curves, are chosen; and they are written with WriteExportWorkbook. Usage and plot-list errors
 * return 2; unreadable results, plots without curves and write failures return 1; success returns
 * 0 and prints a summary. Every message goes to standard error with the prefix "dorvik export:".
 */
#include "gui/export/ExportCommand.h"

#include <cctype>
#include <exception>
#include <iostream>
#include <stdexcept>

#include "gui/export/ExportSelection.h"
#include "gui/export/WorkbookWriter.h"
#include "gui/graphics/EarlierRun.h"
#include "gui/run/ProjectFiles.h"

namespace dorvik {
namespace {

// listGiven tells an empty --plots value apart from no --plots option at all.
struct ExportRequest {
  std::string projectFile;
  std::string outFile;
  bool listGiven = false;
  std::string plotList;
};

// Turns carriage returns and line feeds into spaces so each failure prints on one line.
std::string oneLine(std::string text) {
  for (char& c : text)
    if (c == '\r' || c == '\n') c = ' ';
  return text;
}

// Fills `request`; returns the complaint about a bad command line.
bool endsWithXlsx(const std::string& name) {
  // Case-insensitive: "OUT.XLSX" passes, while names shorter than five characters fail.
  if (name.size() < 5) return false;
  std::string end = name.substr(name.size() - 5);
  for (char& c : end) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return end == ".xlsx";
}

// The first word that is not an option becomes the project file and the second the workbook; a
// lone "-" counts as a word. --plots takes the next word even if it starts with '-', and a
// repeated --plots keeps the last list.
std::string parseArguments(const std::vector<std::string>& args, ExportRequest& request) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--plots") {
      if (i + 1 >= args.size()) return "--plots needs a list of plots";
      request.listGiven = true;
      request.plotList = args[++i];
    } else if (arg.size() > 1 && arg[0] == '-') {
      return "unknown option " + arg;
    } else if (request.projectFile.empty()) {
      request.projectFile = arg;
    } else if (request.outFile.empty()) {
      request.outFile = arg;
    } else {
      return "unexpected argument " + arg;
    }
  }
  if (request.projectFile.empty()) return "name the project data file";
  if (request.outFile.empty()) return "name the workbook file to write (OUT.xlsx)";
  if (!endsWithXlsx(request.outFile)) return request.outFile + ": the workbook file needs the extension .xlsx";
  // A non-empty refusal from OwnFileRefusal for this pair of files is reported as a usage error.
  if (const std::string refusal = OwnFileRefusal(request.projectFile, request.outFile); !refusal.empty())
    return refusal;
  return {};
}

int run(const ExportRequest& request) {
  std::vector<PlotId> wanted;
  if (request.listGiven) {
    try {
      // A bad plot list exits with 2, like a usage error.
      wanted = ParsePlotList(request.plotList);
    } catch (const std::invalid_argument& error) {
      std::cerr << "dorvik export: " << error.what() << "\n";
      return 2;
    }
  }
  TResultPlots plots;
  try {
    // Only EResultsUnavailable is handled here; any other exception reaches the catch in
    // runExportCommand and exits with 1.
    ReadEarlierRunPlots(request.projectFile, plots);
  } catch (const EResultsUnavailable& failure) {
    std::cerr << "dorvik export: " << failure.what() << "\n";
    return 1;
  }
  // With no --plots, every plot that holds curves is taken; an explicit list is checked entry by
  // entry below instead.
  if (!request.listGiven) {
    wanted = PlotsWithCurves(plots);
    if (wanted.empty()) {
      std::cerr << "dorvik export: no result plot holds curves for this project\n";
      return 1;
    }
  }
  std::vector<const TGraphPlot*> chosen;
  for (PlotId id : wanted) {
    // One named plot without curves aborts the whole export before anything is written.
    if (!PlotHasCurves(plots[id])) {
      std::cerr << "dorvik export: " << plots[id].Name << " (" << plots[id].Caption
                << ") holds no curves for this project\n";
      return 1;
    }
    chosen.push_back(&plots[id]);
  }
  try {
    WriteExportWorkbook(request.outFile, chosen);
  } catch (const std::exception& failure) {
    std::cerr << "dorvik export: " << oneLine(failure.what()) << "\n";
    return 1;
  }
  // Prints "1 plot" for a single plot and "N plots" for more.
  std::cout << "wrote " << request.outFile << " (" << chosen.size() << (chosen.size() == 1 ? " plot" : " plots")
            << ")\n";
  return 0;
}

}  // namespace

std::string exportCommandUsage() {
  return "usage: dorvik export FILE.dv5d OUT.xlsx [--plots LIST]\n"
         "  writes a spreadsheet workbook with a data sheet and a chart per result plot of\n"
         "  the project's last run; LIST names plots by comma: 1 to 7, pltPY, pltDef, pltShear,\n"
         "  pltMom, pltSoil, pltLD, PltCombine (also without \"plt\"); default: every plot with curves\n";
}

// Parses first, so a bad command line prints the usage text and exits with 2 before any file is
// read.
int runExportCommand(const std::vector<std::string>& args) {
  ExportRequest request;
  if (const std::string complaint = parseArguments(args, request); !complaint.empty()) {
    std::cerr << "dorvik export: " << complaint << "\n" << exportCommandUsage();
    return 2;
  }
  try {
    return run(request);
  } catch (const std::exception& failure) {
    std::cerr << "dorvik export: " << oneLine(failure.what()) << "\n";
    return 1;
  }
}

}  // namespace dorvik

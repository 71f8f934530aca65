/*
 * Carries out the run command. It parses the words into options and project files, runs each file
 * through RunProject with the engine entry, and prints each result as text when it finishes, or
 * all results as JSON at the end. It then maps the results to an exit status. usageText holds the
 * help for every subcommand.
 */
#include "cli/RunCommand.h"

#include <filesystem>
#include <iostream>

#include "cli/SummaryPrinter.h"
#include "engine/run/Run.h"
#include "gui/run/InterruptCleanup.h"

namespace dorvik::cli {

// The status only rises. A run that was not performed sets 2, and nothing lowers it. A performed
// run that is not all closed sets 1 only while the status is still 0. For example, one closed run,
// then one not closed, then one not performed gives 0, then 1, then 2.
int exitStatusOf(const std::vector<TRunResult>& results) {
  int status = 0;
  for (const TRunResult& r : results) {
    if (r.status != TRunStatus::Performed) status = 2;
    if (r.status == TRunStatus::Performed && !r.outcome.AllClosed() && status == 0) status = 1;
  }
  return status;
}

std::string usageText() {
  return "Usage: dorvik run FILE.dv5d [FILE...] [--json] [--no-wait]\n"
         "       dorvik new FILE.dv5d\n"
         "       dorvik resave IN OUT [--kind N]\n"
         "       dorvik plot FILE.dv5d --plot NAME --out FILE.png|.svg [--size WxH]\n"
         "       dorvik export FILE.dv5d OUT.xlsx [--plots LIST]\n"
         "       dorvik sweep FILE.dv5d --vary NAME=FROM:TO:STEP [--vary ...] [--jobs N]\n"
         "                    [--csv OUT.csv | --json] [--write-cases DIR]\n"
         "       dorvik embed FILE.dv5d [--max-deflection D] [--max-moment M]\n"
         "                    [--from L1 --to L2] [--jobs N] [--json] [--write DIR]\n"
         "       dorvik report FILE.dv5d [--out FILE.pdf] [--paper a4|letter] [--run]\n"
         "\n"
         "run     analyses each project data file with the engine built into this\n"
         "        program. The report (.dv5o), the plot data (.dv5p) and the\n"
         "        run notes (.dv5r) are written beside the project; for every\n"
         "        problem block the iterations, whether the solution closed, the\n"
         "        warnings and the largest deflection, moment and shear with their\n"
         "        depths and the tieback forces per row are printed, and for more\n"
         "        than one block the envelope. --json prints the same as JSON.\n"
         "        A second run of a project waits for the first; with --no-wait\n"
         "        it is not performed.\n"
         "        Exit status: 0 every block analysed and closed, 1 a block stopped\n"
         "        with an error or did not close, or the run ended before its last\n"
         "        block (printed), 2 a run could not be performed or bad arguments.\n"
         "new     writes a new project with the default values.\n"
         "resave  reads a project data file of any generation and writes it again\n"
         "        in the current format.\n"
         "plot    paints a result plot of an earlier run (the project's .dv5p file).\n"
         "export  writes the result plots of an earlier run to a spreadsheet workbook.\n"
         "sweep   analyses every combination of varied inputs (dorvik sweep --help).\n"
         "embed   finds the shortest wall that passes (dorvik embed --help).\n"
         "report  writes the calculation report of the last run as a PDF.\n";
}

// Options may come anywhere among the files, and --help prints the usage and returns 0 before any
// file runs. Any other word starting with '-' is refused with status 2, while a lone '-' counts as
// a file name.
int runRunCommand(const std::vector<std::string>& args) {
  bool json = false;
  bool wait = true;
  std::vector<std::string> files;
  for (const std::string& arg : args) {
    if (arg == "--json") {
      json = true;
    } else if (arg == "--no-wait") {
      wait = false;
    } else if (arg == "--help" || arg == "-h") {
      std::cout << usageText();
      return 0;
    } else if (arg.size() > 1 && arg[0] == '-') {
      std::cerr << "dorvik run: unknown option " << arg << "\n" << usageText();
      return 2;
    } else {
      files.push_back(arg);
    }
  }
  if (files.empty()) {
    std::cerr << "dorvik run: name at least one project data file\n" << usageText();
    return 2;
  }
  // Stopped by SIGINT or SIGTERM, a run leaves no working folder behind.
  InstallInterruptCleanup();
  std::vector<TRunResult> results;
  for (const std::string& file : files) {
    TRunRequest request;
    request.projectFile = file;
    // The heading is the file name without its folder.
    request.headingText1 = std::filesystem::path(file).filename().string();
    request.waitForLock = wait;
    // Files run one after another; a run that fails does not stop the next one.
    results.push_back(RunProject(request, &runEngine));
    results.back().projectFile = file;  // as named on the command line
    if (!json) {
      const TRunResult& r = results.back();
      // A run that was not performed prints to stderr, so stdout carries only analysed results;
      // the flush after each file makes each result appear as soon as its run ends.
      printText(r.status == TRunStatus::Performed ? std::cout : std::cerr, r);
      std::cout.flush();
    }
  }
  // JSON is printed once, as one document covering all files, after every run has finished.
  if (json) printJson(std::cout, results);
  return exitStatusOf(results);
}

}  // namespace dorvik::cli

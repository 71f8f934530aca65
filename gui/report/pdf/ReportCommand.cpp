/*
 * Implements the `dorvik report` command. parseArguments fills a ReportRequest; then either
 * runFirst analyses the project or CheckRunResults refuses missing or stale results. A
 * THeadlessPainting must be ready before WriteCalculationReport writes the PDF. Every refusal is
 * one line on standard error with exit status 2, and a written report exits with 1 when its run
 * stopped or a block did not close, else 0.
 */
#include "gui/report/pdf/ReportCommand.h"

#include <QGuiApplication>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>

#include "gui/graphics/widgets/HeadlessPainting.h"
#include "gui/run/EngineRun.h"
#include "gui/run/ProjectFiles.h"
#include "gui/report/RunOutcome.h"
#include "gui/report/pdf/CalculationReport.h"

namespace dorvik {
namespace {

struct ReportRequest {
  std::string projectFile;
  std::string outFile;
  std::optional<report::Paper> paper;
  // Set by --run: analyse the project before reporting instead of checking its results.
  bool runFirst = false;
};

// Exception texts may span lines; carriage returns and line feeds become blanks so each complaint
// stays one line of standard error.
std::string oneLine(std::string text) {
  for (char& c : text)
    if (c == '\r' || c == '\n') c = ' ';
  return text;
}

// Returns an empty string when the request is complete, else the complaint to print. Options and
// the file name may come in any order, and a later --out or --paper overrides an earlier one.
// --out and --paper take the next word whatever it is, so `--out -x.pdf` names the file -x.pdf.
std::string parseArguments(const std::vector<std::string>& args, ReportRequest& request) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--out" || arg == "--paper") {
      if (i + 1 >= args.size()) return arg + " needs a value";
      const std::string& value = args[++i];
      if (arg == "--out") {
        request.outFile = value;
      } else if (value == "a4" || value == "A4") {
        request.paper = report::Paper::A4;
      } else if (value == "letter" || value == "Letter") {
        request.paper = report::Paper::Letter;
      } else {
        return "--paper must be a4 or letter, not " + value;
      }
    } else if (arg == "--run") {
      request.runFirst = true;
    } else if (!arg.empty() && arg[0] == '-') {
      return "unknown option " + arg;
    } else if (request.projectFile.empty()) {
      request.projectFile = arg;
    } else {
      return "only one project data file may be named";
    }
  }
  if (request.projectFile.empty()) return "name the project data file";
  if (request.outFile.empty())
    request.outFile = std::filesystem::path(request.projectFile).replace_extension(".pdf").string();
  // A non-empty answer of OwnFileRefusal is reported as a complaint about --out.
  if (const std::string refusal = OwnFileRefusal(request.projectFile, request.outFile); !refusal.empty())
    return "--out " + refusal;
  return {};
}

// Runs the project through the shared run path; false when the run could
// not be performed (the reason is printed).
bool runFirst(const std::string& projectFile) {
  TRunRequest request;
  request.projectFile = projectFile;
  // The run's first heading line is the project's file name without its folder.
  request.headingText1 = std::filesystem::path(projectFile).filename().string();
  const TRunResult result = RunProject(request);
  if (result.status != TRunStatus::Performed) {
    std::cerr << "dorvik report: " << projectFile << ": the run was not performed: " << result.reason << "\n";
    return false;
  }
  return true;
}

}  // namespace

std::string reportCommandUsage() {
  return "usage: dorvik report FILE.dv5d [--out FILE.pdf] [--paper a4|letter] [--run]\n"
         "       writes the calculation report of the project's last run (FILE.dv5o and\n"
         "       FILE.dv5p beside it) as a PDF, FILE.pdf unless --out names another;\n"
         "       --run analyses the project first, otherwise results that are missing\n"
         "       or older than the project are refused. The paper is A4 for SI units\n"
         "       and Letter for English units unless --paper says otherwise.\n"
         "       Exit status: 0 written, 1 written but the run stopped with an error\n"
         "       or a block did not close, 2 not written.\n";
}

int reportCommand(const std::vector<std::string>& args) {
  // Help is looked for before parsing, so `--help` wins even among arguments that would be
  // refused.
  for (const std::string& arg : args)
    if (arg == "--help" || arg == "-h") {
      std::cout << reportCommandUsage();
      return 0;
    }
  ReportRequest request;
  const std::string complaint = parseArguments(args, request);
  if (!complaint.empty()) {
    std::cerr << "dorvik report: " << complaint << "\n" << reportCommandUsage();
    return 2;
  }
  if (request.runFirst) {
    // With --run the staleness check is skipped here; WriteCalculationReport still checks the
    // results itself.
    if (!runFirst(request.projectFile)) return 2;
  } else {
    const report::ResultsCheck check = report::CheckRunResults(request.projectFile);
    if (!check.usable) {
      std::cerr << "dorvik report: " << check.problem << " (or give --run to analyse it first)\n";
      return 2;
    }
  }

  const THeadlessPainting painting;
  if (!painting.Ready()) {
    std::cerr << "dorvik report: painting needs a GUI application object\n";
    return 2;
  }
  // Stays 2 when WriteCalculationReport throws, since no report was written then.
  int status = 2;
  try {
    const report::WrittenReport written =
        report::WriteCalculationReport(request.projectFile, request.outFile, request.paper);
    std::cout << "dorvik report: wrote " << request.outFile << " (" << written.pages << " pages)\n";
    // A stopped run is reported ahead of unclosed blocks; either makes the exit status 1.
    if (written.runStopped)
      std::cerr << "dorvik report: the run of " << request.projectFile
                << " stopped with an error; the report shows the error on its cover\n";
    else if (!written.allClosed)
      std::cerr << "dorvik report: not every block of " << request.projectFile
                << " was analysed and closed; the report shows which on its cover\n";
    status = written.runStopped || !written.allClosed ? 1 : 0;
  } catch (const std::exception& e) {
    std::cerr << "dorvik report: " << oneLine(e.what()) << "\n";
  }
  return status;
}

}  // namespace dorvik

#pragma once
// The calculation report of a project's last run, from the project file to
// the PDF: used by `dorvik report` and the program's File menu.
#include <optional>
#include <string>

#include "gui/report/pdf/ReportPdf.h"

namespace dorvik::report {

struct WrittenReport {
  int pages = 0;
  bool runStopped = false;  // a block stopped with an error or the report holds no results
  bool allClosed = true;    // every block of the project analysed and closed
};

// A4 for SI and generic units, Letter for English units.
Paper DefaultPaper(int unitSystem);

// Reads the project, the results of its last run and its plots, and writes
// the report to `outFile`. The results must be current (CheckRunResults);
// raises std::runtime_error with a one-line message otherwise or when
// anything cannot be read or written. Needs a QGuiApplication.
WrittenReport WriteCalculationReport(const std::string& projectFile, const std::string& outFile,
                                     std::optional<Paper> paper);

// The program version written into the title block.
std::string ProgramVersion();

}  // namespace dorvik::report

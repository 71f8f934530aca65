#pragma once
// Painting the calculation report into a PDF file: real text, vector
// diagrams drawn by the program's plot painter and side view painter, and
// the title block and "Page n of N" on every page.
#include <string>

#include "gui/report/ReportDocument.h"

namespace dorvik {
class TProgramData;
class TResultPlots;
}  // namespace dorvik

namespace dorvik::report {

enum class Paper { A4, Letter };

// The diagrams' sources; a missing one leaves its figures blank.
struct FigureSources {
  const TResultPlots* plots = nullptr;
  const TProgramData* project = nullptr;  // for the side view
};

// Writes the PDF through a temporary file in the same folder, renamed over
// `outFile` once complete. Returns the number of pages; raises
// std::runtime_error naming the file when it cannot be written. Needs a
// QGuiApplication.
int WriteReportPdf(const ReportDocument& document, const FigureSources& figures, const std::string& outFile,
                   Paper paper);

}  // namespace dorvik::report

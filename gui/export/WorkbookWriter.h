#pragma once
// Writes the exported workbook: the "Legend" sheet, then for the j-th plot a
// data sheet "Page_" + j and a chart sheet "Plot_" + j holding a scatter
// chart with one series per curve.
//
// The workbook is written to a temporary file beside `path` and renamed to
// `path` only when it is complete, so a failure (a full disk, a folder that
// cannot be written) leaves no half-written workbook and an existing file at
// `path` untouched.
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "gui/graphics/GraphPlot.h"

namespace dorvik {

class EExportError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Told the plot number j (from 1) and its status text as the export proceeds.
using ExportProgress = std::function<void(int j, const std::string& status)>;

// Raises EExportError with a readable reason when the workbook cannot be
// written; `plots` may be empty (a workbook with the "Legend" sheet only).
void WriteExportWorkbook(const std::string& path, const std::vector<const TGraphPlot*>& plots,
                         const ExportProgress& progress = {});

}  // namespace dorvik

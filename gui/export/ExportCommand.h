#pragma once
// `dorvik export FILE.dv5d OUT.xlsx [--plots LIST]`: writes the spreadsheet
// workbook of the result plots of an earlier run (the project's ".dv5p" plot
// data file). LIST names plots by comma: list positions 1 to 7, component
// names ("pltDef") or the names without "plt" ("def"), in any case; without
// it every exportable plot that holds curves is exported.
#include <string>
#include <vector>

namespace dorvik {

// `args` are the words after "export". Returns 0 when the workbook was
// written, 2 for a usage error, 1 for any other failure (message on
// standard error).
int runExportCommand(const std::vector<std::string>& args);

std::string exportCommandUsage();

}  // namespace dorvik

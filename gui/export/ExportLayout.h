#pragma once
// The layout of the exported workbook: which plots can be exported, the
// texts of the "Legend" sheet, column letters, ranges and series formulas.
//
//   ColumnLetter(27)                  "AA"
//   SeriesRange("Page_1", 3, 15)      "=Page_1!$C$6:$C$15"
//   SourceRange(14, 20)               "A6:O25"
#include <array>
#include <string>

#include "gui/graphics/PlotDefinitions.h"

namespace dorvik {

struct ExportablePlot {
  PlotId id;
  const char* menuItem;  // the Graphics menu item whose state decides
};

// The seven exportable plots in list order.
const std::array<ExportablePlot, 7>& ExportablePlots();

inline constexpr const char* kExportCaption = "Export to Excel";
inline constexpr const char* kLegendSheet = "Legend";
inline constexpr const char* kGoToLegend = "Go to Legend Page";
inline constexpr std::array<const char*, 5> kLegendHeadings = {
    "     N    ", "                             Plot Name                             ", "  Sheet Name  ",
    "  Chart Name  ", "          Status          "};
inline constexpr const char* kStatusData = "In Progress, Data";
inline constexpr const char* kStatusChart = "In Progress, Chart";
inline constexpr const char* kStatusComplete = "Complete";

std::string DataSheetName(int j);   // "Page_" + j
std::string ChartSheetName(int j);  // "Plot_" + j

// Column letters of a 1-based column number: "A" to "Z", then "AA" to "ZZ",
// then three letters up to the last spreadsheet column 16384 ("XFD").
// Raises std::out_of_range outside 1 to 16384.
std::string ColumnLetter(int column);

// The absolute range of one data column from row 6 to `lastRow`, as a
// series formula: "=" + sheet + "!$C$6:$C$" + lastRow.
std::string SeriesRange(const std::string& sheet, int column, int lastRow);

// The chart's initial source range: from A6 to the column one past the
// number of curves and the row 5 + points per curve. Columns beyond "Z" are
// written with two or more letters, so 26 or more curves still give a valid
// range.
std::string SourceRange(int curveCount, int pointsPerCurve);

// A value rounded to 15 significant digits, as the general format writes it.
double RoundTo15Digits(double value);

}  // namespace dorvik

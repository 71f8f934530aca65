/*
 * Supplies the fixed layout pieces of the exported workbook: the seven exportable plots, sheet
 * names, spreadsheet column letters, the cell ranges a chart series and its source refer to, and
 * values rounded to 15 significant digits before they are written.
 */
#include "gui/export/ExportLayout.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

namespace dorvik {

const std::array<ExportablePlot, 7>& ExportablePlots() {
  // A function-local static built on first call; its order is the list order that selection and
  // export follow.
  static const std::array<ExportablePlot, 7> plots = {{
      {PlotId::PY, "p-&y Curves"},
      {PlotId::Def, "&Deflection vs Depth"},
      {PlotId::Shear, "&Shear vs Depth"},
      {PlotId::Mom, "&Moment vs Depth"},
      {PlotId::Soil, "Net &Reaction vs Depth"},
      {PlotId::LD, "Earth &Pressure Distribution"},
      {PlotId::Combine, "Earth Pressure Combined"},
  }};
  return plots;
}

std::string DataSheetName(int j) { return "Page_" + std::to_string(j); }
std::string ChartSheetName(int j) { return "Plot_" + std::to_string(j); }

std::string ColumnLetter(int column) {
  constexpr int kLastColumn = 16384;
  if (column < 1 || column > kLastColumn)
    throw std::out_of_range("column " + std::to_string(column) + " lies outside the worksheet");
  std::string letters;
  // Bijective base 26, built from the last letter back: 27 gives (26 % 26) 'A', then n = 1 gives
  // 'A', so "AA"; 16384 gives 'D', 'F', 'X', so "XFD".
  for (int n = column; n > 0; n = (n - 1) / 26) letters.insert(letters.begin(), static_cast<char>('A' + (n - 1) % 26));
  return letters;
}

std::string SeriesRange(const std::string& sheet, int column, int lastRow) {
  const std::string letter = ColumnLetter(column);
  // Row 6 is always the first data row, matching the writer's first point row.
  return "=" + sheet + "!$" + letter + "$6:$" + letter + "$" + std::to_string(lastRow);
}

std::string SourceRange(int curveCount, int pointsPerCurve) {
  // Column 1 + curveCount: with 14 curves that is column 15, "O".
  return "A6:" + ColumnLetter(1 + curveCount) + std::to_string(5 + pointsPerCurve);
}

// Writes the value with 15 significant digits and reads it back, so 0.1 + 0.2 becomes 0.3;
// infinities and NaN are returned unchanged, and a failed read back keeps the original value.
double RoundTo15Digits(double value) {
  if (!std::isfinite(value)) return value;
  char text[64];
  const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 15);
  double rounded = value;
  std::from_chars(text, written.ptr, rounded);
  return rounded;
}

}  // namespace dorvik

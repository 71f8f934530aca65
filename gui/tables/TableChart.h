#pragma once
// TGridTableChart: a table whose editing window shows a chart of two of its
// columns and which can take its rows from text (a file or the clipboard).
// Chart tables live in a registry of their own, so their identifiers are
// separate from those of plain tables.
#include <string>
#include <string_view>
#include <vector>

#include "gui/tables/Table.h"

namespace dorvik {

struct TChartSettings {
  bool chartShown = false;
  // The window paints the curve itself instead of using the chart component.
  bool paintedChart = false;
  int xColumn = 0;
  int yColumn = 0;
  int reserved1 = 0;
  int reserved2 = 0;
};

// Outcome of reading rows from text: either every row was taken, or the
// table is unchanged and `message` says why.
struct TTextReadResult {
  bool accepted = false;
  int rowsRead = 0;
  // Why a text was refused; for one that was taken, the lines that were not
  // (beyond the table's last row, or without a number per column); empty
  // when every line was taken.
  std::string message;
};

// What the chart above the grid shows.
struct TChartSeries {
  std::string title;  // legend entry; empty without legend
  std::vector<double> x;
  std::vector<double> y;
};

struct TChartData {
  std::string xCaption;
  std::string yCaption;
  bool invertedX = false;
  bool invertedY = false;
  // The horizontal axis shows the row number (caption "N") without point marks.
  bool rowNumberAxis = false;
  bool legend = false;
  std::vector<TChartSeries> series;
};

class TGridTableChart : public TGridTable {
 public:
  explicit TGridTableChart(TTableRegistry& registry);

  std::unique_ptr<TGridTable> CreateFromTemplate(TGridTable& owner, int number) const override;

  bool GetDataFromFile = false;
  bool OKCancelButtons = false;
  bool InvertedXAxis = false;
  bool InvertedYAxis = false;
  TChartSettings Chart;

  // Reads rows from text, all or nothing. Each line gives up to 15 numbers
  // ("." as decimal separator) separated by blanks, tabs or commas; parsing
  // of a line stops at the first word that is no number. A line with as
  // many numbers as the table has columns is a row; other lines are
  // skipped; at most `MaxRows` rows are taken. With fewer rows than
  // `MinRows`, or a value that a column refuses, the table stays as it was
  // and the result carries the message; otherwise the table's rows are
  // replaced at once and the table is marked changed.
  TTextReadResult ReadValuesFromText(std::string_view text);

  // The curves of the chart: the Y column against the X column over all
  // rows, and column 2 against the X column when the table has a third
  // column (then with a legend of the first caption lines of columns 1 and
  // 2). With two fixed grid columns the horizontal axis is the row number.
  // When all Y values are equal, the second point's Y is multiplied by 1.001
  // so that the chart has a height.
  TChartData ChartData(int fixedGridColumns = 1) const;

 protected:
  TGridTableChart(TGridTable& owner, int number);
};

// Message shown when the clipboard holds no text.
inline constexpr const char* kNoClipboardText = "There is no text on the Clipboard";

}  // namespace dorvik

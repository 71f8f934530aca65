/*
 * TGridTableChart fills its table from pasted text and turns its rows into chart series. Text is
 * split into lines, and each line's leading numbers are kept when their count equals the column
 * count, up to MaxRows lines. Every kept value is checked against its column before any is stored,
 * so a refusal or too few lines leaves the table unchanged. ChartData builds the x and y series
 * from the `Chart` column indices.
 */
#include "gui/tables/TableChart.h"

#include <algorithm>
#include <cmath>
#include <climits>
#include <vector>

#include "gui/tables/ColumnTypes.h"
#include "gui/units/NumberFormat.h"

namespace dorvik {
namespace {

// A table with more than 15 columns never matches a line, since no line gives more numbers.
constexpr int kMaxNumbersPerLine = 15;

std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.push_back(text.substr(start, i - start));
    // CR, LF and CRLF each end one line; empty lines stay as entries, so the line numbers in
    // messages match the text.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  // Trailing text without a break is a last line; a final break adds no empty line.
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

bool IsSeparator(char c) { return c == ' ' || c == '\t' || c == ','; }

// Up to 15 numbers from the start of the line; stops at the first word that
// is no number.
std::vector<double> NumbersOf(std::string_view line) {
  std::vector<double> numbers;
  std::size_t i = 0;
  while (numbers.size() < kMaxNumbersPerLine) {
    while (i < line.size() && IsSeparator(line[i])) ++i;
    // Runs of blanks, tabs and commas count as one separator; "1, x, 2" yields {1}.
    if (i == line.size()) break;
    const std::size_t start = i;
    while (i < line.size() && !IsSeparator(line[i])) ++i;
    const auto number = parseReal(line.substr(start, i - start));
    if (!number) break;
    numbers.push_back(*number);
  }
  return numbers;
}

std::string Plural(int count, const char* word) { return std::to_string(count) + " " + word + (count == 1 ? "" : "s"); }

// Why the column would refuse the value; empty when it takes it.
std::string Refusal(const TColumn& column, double value) {
  const bool whole = value == std::trunc(value);
  if (const auto* integer = dynamic_cast<const TIntColumn*>(&column)) {
    if (!whole) return "Entry must be an integer.";
    if (value < integer->Minimum || value > integer->Maximum)
      return "Entry must be between " + std::to_string(integer->Minimum) + " and " + std::to_string(integer->Maximum) +
             ".";
  } else if (column.Kind() == ckChoice) {
    // A choice value must be whole and fit an int, because Store casts it.
    if (!whole || value < INT_MIN || value > INT_MAX) return "Value must be an integer.";
  }
  return {};
}

void Store(TColumn& column, int row, double value) {
  switch (column.Kind()) {
    case ckChoice:
    case ckInteger:
      column.SetInteger(row, static_cast<int>(value));
      break;
    case ckFloat:
      column.SetFloat(row, value);
      break;
    case ckText:
      column.SetText(row, formatGeneral(value, 8));
      break;
    case ckLink:
      break;
  }
}

// A cell as a number for the chart: floats and integers; 0 for other kinds.
double ChartValue(const TColumn& column, int row) {
  switch (column.Kind()) {
    case ckFloat:
      return static_cast<double>(column.GetFloat(row));
    case ckChoice:
    case ckInteger:
      return column.GetInteger(row);
    default:
      return 0;
  }
}

std::string FirstCaption(const TColumn& column) {
  return column.CaptionCount() > 0 ? column.CaptionLine(0) : std::string();
}

}  // namespace

TGridTableChart::TGridTableChart(TTableRegistry& registry) : TGridTable(registry) {}

TGridTableChart::TGridTableChart(TGridTable& owner, int number) : TGridTable(owner, number) {}

std::unique_ptr<TGridTable> TGridTableChart::CreateFromTemplate(TGridTable& owner, int number) const {
  std::unique_ptr<TGridTableChart> table(new TGridTableChart(owner, number));
  table->GetDataFromFile = GetDataFromFile;
  table->OKCancelButtons = OKCancelButtons;
  table->InvertedXAxis = InvertedXAxis;
  table->InvertedYAxis = InvertedYAxis;
  table->Chart = Chart;
  table->CopyFromTemplate(*this);
  return table;
}

TTextReadResult TGridTableChart::ReadValuesFromText(std::string_view text) {
  TTextReadResult result;
  const int columns = ColumnCount();
  std::vector<std::vector<double>> rows;
  std::vector<int> lineNumbers;
  const auto lines = SplitLines(text);
  // Lines that were not taken are counted, so that the reader is told.
  int beyond = 0, firstBeyond = 0, skipped = 0, firstSkipped = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    auto numbers = NumbersOf(lines[i]);
    const int line = static_cast<int>(i) + 1;
    if (columns == 0 || static_cast<int>(numbers.size()) != columns) {
      // Only lines holding something other than separators count as skipped, so blank lines go
      // unreported; with 3 columns, "1 2" is skipped.
      if (lines[i].find_first_not_of(" \t,") != std::string_view::npos && skipped++ == 0) firstSkipped = line;
      continue;
    }
    // Matching lines past MaxRows are counted, not stored; MaxRows 0 takes them all.
    if (MaxRows() > 0 && static_cast<int>(rows.size()) >= MaxRows()) {
      if (beyond++ == 0) firstBeyond = line;
      continue;
    }
    rows.push_back(std::move(numbers));
    lineNumbers.push_back(line);
  }
  const int found = static_cast<int>(rows.size());
  if (found < MinRows()) {
    result.message = "Only " + Plural(found, "line") + " with " + Plural(columns, "number") +
                     " found; this table needs at least " + Plural(MinRows(), "row") + ". The table was not changed.";
    return result;
  }
  // Every value is checked before anything is stored, so one refusal leaves the whole table as it
  // was.
  for (int r = 0; r < found; ++r)
    for (int c = 0; c < columns; ++c) {
      const std::string refusal = Refusal(Column(c), rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]);
      if (!refusal.empty()) {
        result.message = "Line " + std::to_string(lineNumbers[static_cast<std::size_t>(r)]) + ", value " +
                         std::to_string(c + 1) + ": " + refusal + " The table was not changed.";
        return result;
      }
    }
  // Emptying first means no earlier row survives; the new rows are then filled from the text,
  // whatever MinRows or MaxRows say.
  SetRowCount(0);
  SetRowCount(found);
  for (int r = 0; r < found; ++r)
    for (int c = 0; c < columns; ++c)
      Store(Column(c), r, rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]);
  SetChanged(true);
  NotifyTableChanged();
  result.accepted = true;
  result.rowsRead = found;
  const auto were = [](int count) { return count == 1 ? " was" : " were"; };
  if (beyond > 0)
    result.message = "The table holds at most " + Plural(MaxRows(), "row") + ": " + Plural(beyond, "line") +
                     were(beyond) + " not taken, the first is line " + std::to_string(firstBeyond) + ".";
  if (skipped > 0)
    result.message += std::string(result.message.empty() ? "" : "\r") + Plural(skipped, "line") + " without " +
                      Plural(columns, "number") + were(skipped) + " skipped, the first is line " +
                      std::to_string(firstSkipped) + ".";
  return result;
}

TChartData TGridTableChart::ChartData(int fixedGridColumns) const {
  TChartData data;
  data.invertedX = InvertedXAxis;
  data.invertedY = InvertedYAxis;
  // Two fixed grid columns put the row numbers 1..RowCount on the x axis, captioned "N".
  data.rowNumberAxis = fixedGridColumns == 2;
  const int xColumn = Chart.xColumn;
  const int yColumn = Chart.yColumn;
  const bool haveX = data.rowNumberAxis || (xColumn >= 0 && xColumn < ColumnCount());
  // An x or y column outside the table gives data with no series.
  if (!haveX || yColumn < 0 || yColumn >= ColumnCount()) return data;
  data.xCaption = data.rowNumberAxis ? "N" : FirstCaption(Column(xColumn));
  data.yCaption = FirstCaption(Column(yColumn));

  const auto series = [&](int column) {
    TChartSeries line;
    for (int r = 0; r < RowCount(); ++r) {
      line.x.push_back(data.rowNumberAxis ? r + 1 : ChartValue(Column(xColumn), r));
      line.y.push_back(ChartValue(Column(column), r));
    }
    return line;
  };
  data.series.push_back(series(yColumn));
  std::vector<double>& y = data.series.front().y;
  // When every y value is equal, the second is scaled by 1.001 so they differ unless they are 0:
  // 5, 5, 5 becomes 5, 5.005, 5.
  if (y.size() >= 2 && std::all_of(y.begin(), y.end(), [&](double v) { return v == y.front(); })) y[1] *= 1.001;
  // With more than two columns a second series from column 2 is added, and the titles come from
  // columns 1 and 2 whatever `yColumn` is.
  if (ColumnCount() > 2) {
    data.legend = true;
    data.series.push_back(series(2));
    data.series[0].title = FirstCaption(Column(1));
    data.series[1].title = FirstCaption(Column(2));
  }
  return data;
}

}  // namespace dorvik

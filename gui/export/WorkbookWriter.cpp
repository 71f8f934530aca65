/*
 * Writes the export workbook with libxlsxwriter. WriteExportWorkbook first checks that every plot
 * fits a worksheet. buildWorkbook then fills a Legend sheet and, for each plot, a data sheet and a
 * chart sheet, writing to a temporary file that TReplacingFile commits over the target. Library
 * failures become EExportError through check and created. The handle frees an unfinished workbook
 * if an exception leaves buildWorkbook. For each plot in turn, the progress callback is told the
 * data status, then the chart status, then complete.
 */
#include "gui/export/WorkbookWriter.h"

#include "gui/project/SafeFile.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <system_error>

#include "gui/export/ChartLegendFrame.h"
#include "gui/export/ExportLayout.h"

namespace dorvik {
namespace {

namespace fs = std::filesystem;

// The row and column limits of one xlsx worksheet.
constexpr int kLastRow = 1048576;
constexpr int kLastColumn = 16384;
constexpr int kFirstPointRow = 5;  // row 6, counted from 0

// Owns the workbook only while it is being built; after release, workbook_close takes over freeing
// it.
struct WorkbookCloser {
  void operator()(lxw_workbook* workbook) const {
    if (workbook) lxw_workbook_free(workbook);  // an unfinished workbook is dropped unwritten
  }
};
using WorkbookHandle = std::unique_ptr<lxw_workbook, WorkbookCloser>;

void check(lxw_error error, const char* what) {
  if (error != LXW_NO_ERROR) throw EExportError(std::string(what) + ": " + lxw_strerror(error));
}

// libxlsxwriter constructors report failure by returning null; this turns that into an
// EExportError naming what was being made.
template <class T>
T* created(T* item, const char* what) {
  if (!item) throw EExportError(std::string("The workbook could not be built: ") + what);
  return item;
}

// Curves may differ in length, so the longest curve of group 1 decides the rows needed.
int pointsPerCurve(const TGraphPlot& plot) {
  std::size_t most = 0;
  for (const TLine& line : plot.Group(1)) most = std::max(most, line.Points.size());
  return static_cast<int>(most);
}

// Each curve takes an X and a Y column, so 8193 curves need 16386 columns and are refused; rows
// need the points plus the five rows above the first point.
void checkFits(const TGraphPlot& plot) {
  if (2 * static_cast<long long>(plot.CurveCount(1)) > kLastColumn)
    throw EExportError("\"" + plot.Caption + "\" has more curves than a worksheet has columns.");
  if (static_cast<long long>(pointsPerCurve(plot)) + kFirstPointRow > kLastRow)
    throw EExportError("\"" + plot.Caption + "\" has more points than a worksheet has rows.");
}

struct Formats {
  lxw_format* heading;
};

// Headings go on spreadsheet row 2 in columns B to F, each column as wide as its padded heading
// plus one character; the plot numbers 1 to plotCount go down column B from row 3.
void writeLegendSheet(lxw_worksheet* legend, const Formats& formats, int plotCount) {
  for (std::size_t k = 0; k < kLegendHeadings.size(); ++k) {
    const auto column = static_cast<lxw_col_t>(1 + k);
    check(worksheet_write_string(legend, 1, column, kLegendHeadings[k], formats.heading), "Legend heading");
    // Fitted to the heading, which is the widest text of its column.
    const double width = static_cast<double>(std::string(kLegendHeadings[k]).size()) + 1.0;
    check(worksheet_set_column(legend, column, column, width, nullptr), "Legend column width");
  }
  for (int j = 1; j <= plotCount; ++j) check(worksheet_write_number(legend, j + 1, 1, j, nullptr), "Legend number");
}

// Layout: A1 caption, G1 a link back to Legend, rows 2 and 3 the axis titles, row 4 the curve
// names, row 5 the X/Y headings, points from row 6; curve c takes 0-based columns 2c and 2c + 1.
void writeDataSheet(lxw_worksheet* sheet, const TGraphPlot& plot) {
  check(worksheet_write_string(sheet, 0, 0, plot.Caption.c_str(), nullptr), "Plot caption");
  check(worksheet_write_url_opt(sheet, 0, 6, (std::string("internal:") + kLegendSheet + "!A1").c_str(), nullptr,
                                kGoToLegend, nullptr),
        "Link to the Legend sheet");
  check(worksheet_write_string(sheet, 1, 0, "X", nullptr), "Axis title");
  check(worksheet_write_string(sheet, 1, 1, plot.XAxisText().c_str(), nullptr), "Axis title");
  check(worksheet_write_string(sheet, 2, 0, "Y", nullptr), "Axis title");
  check(worksheet_write_string(sheet, 2, 1, plot.YAxisText().c_str(), nullptr), "Axis title");
  for (int c = 0; c < plot.CurveCount(1); ++c) {
    const auto xColumn = static_cast<lxw_col_t>(2 * c);
    check(worksheet_write_string(sheet, 3, xColumn, plot.CurveNameOf(1, c).c_str(), nullptr), "Curve name");
    check(worksheet_write_string(sheet, 4, xColumn, "X", nullptr), "Curve heading");
    check(worksheet_write_string(sheet, 4, xColumn + 1, "Y", nullptr), "Curve heading");
    const std::vector<TFloatPoint>& points = plot.Curve(1, c).Points;
    for (std::size_t p = 0; p < points.size(); ++p) {
      // Point p goes on 0-based row 5 + p, so the first point lands on row 6.
      const auto row = static_cast<lxw_row_t>(kFirstPointRow + p);
      // A value that is not a number stays an empty cell.
      if (std::isfinite(points[p].x))
        check(worksheet_write_number(sheet, row, xColumn, RoundTo15Digits(points[p].x), nullptr), "Point");
      if (std::isfinite(points[p].y))
        check(worksheet_write_number(sheet, row, xColumn + 1, RoundTo15Digits(points[p].y), nullptr), "Point");
    }
  }
}

// Series c uses 1-based columns 2c - 1 and 2c, which are the data sheet's 0-based columns 2(c - 1)
// and 2c - 1: for c = 1, A and B.
lxw_chart* makeChart(lxw_workbook* workbook, const TGraphPlot& plot, const std::string& dataSheet) {
  lxw_chart* chart = created(workbook_add_chart(workbook, LXW_CHART_SCATTER_STRAIGHT_WITH_MARKERS), "chart");
  const int curves = plot.CurveCount(1);
  // A plot without curves still gets one unnamed series over the empty cells A6 and B6.
  for (int c = 1; c <= std::max(curves, 1); ++c) {
    const int points = c <= curves ? static_cast<int>(plot.Curve(1, c - 1).Points.size()) : 0;
    // A curve of 10 points ends on row 5 + 10 = 15, covering rows 6 to 15; an empty curve still
    // covers row 6.
    const int lastRow = kFirstPointRow + std::max(points, 1);
    lxw_chart_series* series = created(chart_add_series(chart, SeriesRange(dataSheet, 2 * c - 1, lastRow).c_str(),
                                                        SeriesRange(dataSheet, 2 * c, lastRow).c_str()),
                                       "chart series");
    if (c <= curves) {
      std::string name = plot.CurveNameOf(1, c - 1);
      // A leading "=" would be taken for a cell reference.
      if (!name.empty() && name[0] == '=') name.insert(name.begin(), ' ');
      chart_series_set_name(series, name.c_str());
    }
  }
  chart_title_off(chart);
  chart_axis_set_name(chart->x_axis, plot.XAxisText().c_str());
  chart_axis_major_gridlines_set_visible(chart->x_axis, LXW_TRUE);
  chart_axis_set_name(chart->y_axis, plot.YAxisText().c_str());
  chart_axis_major_gridlines_set_visible(chart->y_axis, LXW_TRUE);
  // With XOnTop the y axis is reversed, so larger y values lie lower on the chart.
  if (plot.XOnTop) chart_axis_set_reverse(chart->y_axis);
  chart_legend_set_position(chart, LXW_CHART_LEGEND_RIGHT);
  return chart;
}

void buildWorkbook(const std::string& file, const std::vector<const TGraphPlot*>& plots,
                   const ExportProgress& progress) {
  WorkbookHandle workbook(workbook_new(file.c_str()));
  if (!workbook) throw EExportError("The workbook could not be created.");
  lxw_format* heading = created(workbook_add_format(workbook.get()), "format");
  format_set_bold(heading);
  format_set_align(heading, LXW_ALIGN_VERTICAL_CENTER);
  lxw_worksheet* legend = created(workbook_add_worksheet(workbook.get(), kLegendSheet), "Legend sheet");
  // The Legend sheet is added before any other sheet, so it becomes the workbook's first sheet.
  writeLegendSheet(legend, Formats{heading}, static_cast<int>(plots.size()));

  for (std::size_t k = 0; k < plots.size(); ++k) {
    const TGraphPlot& plot = *plots[k];
    const int j = static_cast<int>(k) + 1;
    // Plot j sits on 0-based legend row j + 1, directly under the heading row.
    const auto row = static_cast<lxw_row_t>(j + 1);
    const std::string dataSheet = DataSheetName(j);
    const std::string chartSheet = ChartSheetName(j);
    if (progress) progress(j, kStatusData);
    check(worksheet_write_string(legend, row, 2, plot.Caption.c_str(), nullptr), "Legend caption");
    // Column D holds a link to the data sheet, labelled with its name; column E holds the chart
    // sheet name, and column F the status.
    check(worksheet_write_url_opt(legend, row, 3, ("internal:" + dataSheet + "!A1").c_str(), nullptr, dataSheet.c_str(),
                                  nullptr),
          "Link to the data sheet");
    check(worksheet_write_string(legend, row, 4, chartSheet.c_str(), nullptr), "Legend chart name");
    writeDataSheet(created(workbook_add_worksheet(workbook.get(), dataSheet.c_str()), "data sheet"), plot);
    if (progress) progress(j, kStatusChart);
    lxw_chart* chart = makeChart(workbook.get(), plot, dataSheet);
    lxw_chartsheet* sheet = created(workbook_add_chartsheet(workbook.get(), chartSheet.c_str()), "chart sheet");
    check(chartsheet_set_chart(sheet, chart), "Chart sheet");
    // "Complete" is written only after the chart sheet exists.
    check(worksheet_write_string(legend, row, 5, kStatusComplete, nullptr), "Legend status");
    if (progress) progress(j, kStatusComplete);
  }
  // The handle is released first because workbook_close frees the workbook even when it fails; the
  // closer would otherwise free it a second time.
  const lxw_error closed = workbook_close(workbook.release());
  if (closed != LXW_NO_ERROR)
    throw EExportError(std::string("The workbook could not be written: ") + lxw_strerror(closed));
}

}  // namespace

// All plots are checked before any file is touched, so a null or oversized plot fails without
// creating a file.
void WriteExportWorkbook(const std::string& path, const std::vector<const TGraphPlot*>& plots,
                         const ExportProgress& progress) {
  for (const TGraphPlot* plot : plots) {
    if (!plot) throw EExportError("No plot to export.");
    checkFits(*plot);
  }
  // The workbook is built in a temporary file beside the target, which
  // replaces the target only when complete.
  try {
    TReplacingFile part(path);
    buildWorkbook(part.TemporaryName(), plots, progress);
    std::error_code ignored;
    // Confirms that the temporary file really exists before it is post-processed and committed.
    if (!fs::is_regular_file(part.TemporaryName(), ignored))
      throw EExportError("The workbook could not be written to " + path);
    // FrameChartLegends runs on the temporary file, and only when there is at least one chart;
    // Commit comes last.
    if (!plots.empty()) FrameChartLegends(part.TemporaryName());
    part.Commit();
  } catch (const ProjectWriteError& failure) {
    throw EExportError(std::string("The workbook could not be written: ") + failure.what());
  }
}

}  // namespace dorvik

// Reading curve points from text (a file or the clipboard): all or nothing.
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "gui/tables/ColumnTypes.h"
#include "gui/tables/TableDefinitions.h"
#include "tests/gui/tables/RecordingHooks.h"

namespace dorvik {
namespace {

using testing::RecordingHooks;

// Fixture: the PYCurve2 chart table with three points, x = -1, 0, 1 and y = 0, 100, 200.
struct CurvePoints : ::testing::Test {
  CurvePoints() : curve(tables.PYCurve2()) {
    curve.SetRowCount(3);
    for (int r = 0; r < 3; ++r) {
      curve.Data(0, r).SetFloat(-1 + r);
      curve.Data(1, r).SetFloat(100 * r);
    }
  }
  std::vector<std::pair<long double, long double>> Points() const {
    std::vector<std::pair<long double, long double>> points;
    for (int r = 0; r < curve.RowCount(); ++r)
      points.emplace_back(curve.Data(0, r).AsFloat(), curve.Data(1, r).AsFloat());
    return points;
  }
  TInputTables tables;
  TGridTableChart& curve;
};

// The title line, the three-number line, and the line ending in a lone carriage return are handled
// as follows. Only lines giving exactly two numbers count: "0,0" reads as 0 and 0, and the words
// after -1.5E2 are ignored. The four pairs found replace the three existing rows.
TEST_F(CurvePoints, ReadsPairsAndSkipsTitlesAndLinesOfOtherLengths) {
  const auto before = Points();
  const TTextReadResult result = curve.ReadValuesFromText(
      "External curve at node 12\r\n"
      "-0.5 1200\r\n"
      "0,0\n"
      "1 2 3\n"
      "\t0.25\t-1.5E2  trailing words\r"
      "  1e-3 -7 \n");
  EXPECT_TRUE(result.accepted) << result.message;
  EXPECT_EQ(result.rowsRead, 4);
  EXPECT_EQ(Points(), (std::vector<std::pair<long double, long double>>{
                          {-0.5L, 1200.0L}, {0.0L, 0.0L}, {0.25L, -150.0L}, {static_cast<long double>(1e-3), -7.0L}}));
  EXPECT_NE(Points(), before);
  EXPECT_TRUE(curve.Changed());
}

// Ten rows become two because the text has two usable lines.
TEST_F(CurvePoints, FewerLinesThanRowsRemovesTheSurplus) {
  curve.SetRowCount(10);
  ASSERT_TRUE(curve.ReadValuesFromText("1 2\n3 4\n").accepted);
  EXPECT_EQ(curve.RowCount(), 2);
}

// Twenty lines against a maximum of 17 rows: reading stops after i = 16, whose y is 10 × 16 = 160.
TEST_F(CurvePoints, StopsAtMaxRows) {
  std::string text;
  for (int i = 0; i < 20; ++i) text += std::to_string(i) + " " + std::to_string(10 * i) + "\r\n";
  const TTextReadResult result = curve.ReadValuesFromText(text);
  EXPECT_TRUE(result.accepted);
  EXPECT_EQ(result.rowsRead, 17);
  EXPECT_EQ(curve.RowCount(), 17);
  EXPECT_EQ(curve.Data(1, 16).AsFloat(), 160);
}

// Each rejected text leaves the points and the changed flag untouched and gives a message. The
// cases are: no usable lines, a single line where two rows are needed, lines of three numbers,
// semicolons, decimal commas, out-of-range or non-finite values, hex, every byte value once, and
// very long lines.
TEST_F(CurvePoints, TooFewUsableRowsLeaveTheTableUnchanged) {
  const auto before = Points();
  std::string garbage(256, '\0');
  for (int i = 0; i < 256; ++i) garbage[static_cast<std::size_t>(i)] = static_cast<char>(i);
  std::string longLine;
  for (int i = 0; i < 10000; ++i) longLine += "1 ";
  const std::string texts[] = {
      "",          "title only\n",     "1 2\n",           "1 2 3\n4 5 6\n", "1;2\n3;4\n",
      "1,5 2,5\n", "1e999 2\n3 nan\n", "0x10 2\n3 inf\n", garbage,          longLine + "\n" + longLine};
  for (const std::string& text : texts) {
    const TTextReadResult result = curve.ReadValuesFromText(text);
    EXPECT_FALSE(result.accepted) << text;
    EXPECT_FALSE(result.message.empty());
    EXPECT_EQ(Points(), before) << text;
  }
  EXPECT_FALSE(curve.Changed());
  EXPECT_EQ(curve.ReadValuesFromText("1 2\n").message,
            "Only 1 line with 2 numbers found; this table needs at least 2 rows. The table was not changed.");
}

// Switches to a German locale when it is installed, reads dot-decimal text, and restores the saved
// locale before asserting, so a failure cannot leave the locale changed.
TEST_F(CurvePoints, DecimalPointWhateverTheLocale) {
  const char* previous = std::setlocale(LC_ALL, nullptr);
  const std::string saved = previous ? previous : "C";
  const bool german = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
  const TTextReadResult result = curve.ReadValuesFromText("0.5 1.25\n1.5 2.75\n");
  std::setlocale(LC_ALL, saved.c_str());
  if (!german) GTEST_LOG_(INFO) << "de_DE.UTF-8 not installed; read in the current locale";
  ASSERT_TRUE(result.accepted);
  EXPECT_EQ(curve.Data(1, 1).AsFloat(), 2.75L);
}

// One accepted read rebuilds the window with a single TableChanged, however many rows it writes.
TEST_F(CurvePoints, WindowIsRebuiltOnce) {
  RecordingHooks window;
  curve.InstallHooks(window);
  ASSERT_TRUE(curve.ReadValuesFromText("1 2\n3 4\n5 6\n").accepted);
  EXPECT_EQ(window.tableChanges, 1);
  curve.RemoveHooks();
}

TEST(ChartTable, ValueRefusedByAColumnLeavesTheTableUnchanged) {
  TTableRegistry registry;
  TGridTableChart table(registry);
  table.AddColumn(std::make_unique<TIntColumn>(std::vector<std::string>{"Node"}, 0, 0, 1000));
  table.AddColumn(std::make_unique<TFloatColumn>(std::vector<std::string>{"EI"}, "F-L^2", 0));
  table.SetRowCount(1);
  table.Data(0, 0).SetInteger(5);
  const std::pair<const char*, const char*> cases[] = {
      {"1 2\n2.5 3\n", "Line 2, value 1: Entry must be an integer. The table was not changed."},
      {"# header\n1 2\n1001 3\n", "Line 3, value 1: Entry must be between 0 and 1000. The table was not changed."},
  };
  for (const auto& [text, message] : cases) {
    const TTextReadResult result = table.ReadValuesFromText(text);
    EXPECT_FALSE(result.accepted);
    EXPECT_EQ(result.message, message);
    EXPECT_EQ(table.RowCount(), 1);
    EXPECT_EQ(table.Data(0, 0).AsInteger(), 5);
  }
  ASSERT_TRUE(table.ReadValuesFromText("7 1.5E6\n").accepted);
  EXPECT_EQ(table.Data(0, 0).AsInteger(), 7);
}

// Row 0's curve is replaced by a fresh one, so 99 reads back as 0. The new row 1 gets its own
// curve numbered 2.
TEST(ChartTable, ReadingCurveSetsRenewsTheirCurves) {
  TInputTables tables;
  TGridTableChart& sets = tables.MEICurves2();
  sets.SetRowCount(1);
  sets.Data(2, 0).SubTable()->Data(0, 0).SetFloat(99);
  // Three columns, the link column reads nothing.
  ASSERT_TRUE(sets.ReadValuesFromText("0 10 0\n11 20 0\n").accepted);
  EXPECT_EQ(sets.RowCount(), 2);
  EXPECT_EQ(sets.Data(1, 1).AsInteger(), 20);
  ASSERT_NE(sets.Data(2, 0).SubTable(), nullptr);
  EXPECT_EQ(sets.Data(2, 0).SubTable()->Data(0, 0).AsFloat(), 0);
  EXPECT_EQ(sets.Data(2, 1).SubTable()->Number(), 2);
}

// Axis captions are the column caption with the unit in parentheses and two trailing spaces. The
// one series takes x from column 0 and y from column 1. ChartData(2) instead puts row numbers 1,
// 2, 3 on an axis captioned "N".
TEST_F(CurvePoints, ChartShowsTheCurveWithItsCaptions) {
  curve.InvertedYAxis = true;
  const TChartData chart = curve.ChartData();
  EXPECT_EQ(chart.xCaption, "Lateral Deflection, y (*) (in)  ");
  EXPECT_EQ(chart.yCaption, "Soil Resistance, p (lbs/in)  ");
  EXPECT_TRUE(chart.invertedY);
  EXPECT_FALSE(chart.legend);
  ASSERT_EQ(chart.series.size(), 1u);
  EXPECT_EQ(chart.series[0].x, (std::vector<double>{-1, 0, 1}));
  EXPECT_EQ(chart.series[0].y, (std::vector<double>{0, 100, 200}));

  const TChartData byRow = curve.ChartData(2);
  EXPECT_TRUE(byRow.rowNumberAxis);
  EXPECT_EQ(byRow.xCaption, "N");
  EXPECT_EQ(byRow.series[0].x, (std::vector<double>{1, 2, 3}));
}

// When every y is 50, the chart raises the middle point to 50 × 1.001 = 50.05 so the plot has a
// height.
TEST_F(CurvePoints, ConstantCurveStillHasAHeight) {
  for (int r = 0; r < 3; ++r) curve.Data(1, r).SetFloat(50);
  EXPECT_EQ(curve.ChartData().series[0].y, (std::vector<double>{50, 50 * 1.001, 50}));
  EXPECT_EQ(curve.Data(1, 1).AsFloat(), 50);  // the table keeps its value
}

// The third column adds a second series and turns on the legend. Each series is titled by the
// first caption line of its column. The Count series uses x from column 0 (0 and 10) and y from
// its default 3. A yColumn past the last column gives no series at all.
TEST(ChartTable, ThirdColumnGivesASecondSeriesWithLegend) {
  TTableRegistry registry;
  TGridTableChart table(registry);
  table.Chart = TChartSettings{true, false, 0, 1, 0, 0};
  table.AddColumn(std::make_unique<TFloatColumn>(std::vector<std::string>{"Depth"}, "", 0));
  table.AddColumn(std::make_unique<TFloatColumn>(std::vector<std::string>{"p-Multiplier", "x"}, "", 1));
  table.AddColumn(std::make_unique<TIntColumn>(std::vector<std::string>{"Count"}, 3, 0, 9));
  table.SetRowCount(2);
  table.Data(0, 1).SetFloat(10);
  const TChartData chart = table.ChartData();
  ASSERT_TRUE(chart.legend);
  ASSERT_EQ(chart.series.size(), 2u);
  EXPECT_EQ(chart.series[0].title, "p-Multiplier");
  EXPECT_EQ(chart.series[1].title, "Count");
  EXPECT_EQ(chart.series[1].x, (std::vector<double>{0, 10}));
  EXPECT_EQ(chart.series[1].y, (std::vector<double>{3, 3}));
  table.Chart.yColumn = 7;
  EXPECT_TRUE(table.ChartData().series.empty());
}

}  // namespace
}  // namespace dorvik

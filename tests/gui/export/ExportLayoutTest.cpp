/*
 * Checks the pure helpers behind the workbook layout: column letters, chart series and source
 * range strings, rounding to 15 significant digits, adding a border to chart legend XML, and
 * parsing a --plots list into PlotIds.
 */
#include "gui/export/ExportLayout.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "gui/export/ChartLegendFrame.h"
#include "gui/export/ExportSelection.h"

namespace dorvik {
namespace {

// Bijective base 26 with no zero digit: 26 is Z and 27 is AA. The valid range is 1 to 16384 (XFD),
// and anything outside it throws out_of_range.
TEST(ExportLayout, ColumnLettersRunPastZ) {
  const struct {
    int column;
    const char* letters;
  } cases[] = {{1, "A"},   {2, "B"},   {26, "Z"},   {27, "AA"},   {28, "AB"},
               {52, "AZ"}, {53, "BA"}, {702, "ZZ"}, {703, "AAA"}, {16384, "XFD"}};
  for (const auto& c : cases) EXPECT_EQ(ColumnLetter(c.column), c.letters) << c.column;
  EXPECT_THROW(ColumnLetter(0), std::out_of_range);
  EXPECT_THROW(ColumnLetter(16385), std::out_of_range);
}

// SourceRange(curves, points) runs from A6 to column curves + 1, row 5 + points. For 14 curves and
// 20 points that is column 15 (O) and row 25. For 3 curves and 31 points it is D and row 36.
TEST(ExportLayout, RangesNameTheCurveColumns) {
  // Fourteen curves: the last in AA/AB, the source range ends in column O.
  EXPECT_EQ(SeriesRange("Page_1", 27, 25), "=Page_1!$AA$6:$AA$25");
  EXPECT_EQ(SeriesRange("Page_1", 28, 25), "=Page_1!$AB$6:$AB$25");
  EXPECT_EQ(SourceRange(14, 20), "A6:O25");
  EXPECT_EQ(SourceRange(3, 31), "A6:D36");
  // 26 and more curves still give a valid range.
  EXPECT_EQ(SourceRange(26, 2), "A6:AA7");
  EXPECT_EQ(SourceRange(60, 2), "A6:BI7");
}

// 0.1 + 0.2 is stored as slightly above 0.3. Rounding to 15 significant digits gives exactly 0.3,
// and zero and small negatives come through unchanged.
TEST(ExportLayout, ValuesKeepFifteenSignificantDigits) {
  EXPECT_EQ(RoundTo15Digits(0.1 + 0.2), 0.3);
  EXPECT_EQ(RoundTo15Digits(1234.56789012345678), 1234.56789012346);
  EXPECT_EQ(RoundTo15Digits(-2.5e-7), -2.5e-7);
  EXPECT_EQ(RoundTo15Digits(0), 0);
}

// The fill and border element goes just before </c:legend>, after the legend's existing children.
// A legend that already holds spPr or txPr, and XML with no legend, are returned untouched.
TEST(ExportLayout, LegendsGetABorderOnlyWhereTheyHaveNoShapeYet) {
  EXPECT_EQ(WithFramedLegend("<c:legend><c:legendPos val=\"r\"/><c:layout/></c:legend><c:x/>"),
            "<c:legend><c:legendPos val=\"r\"/><c:layout/><c:spPr><a:solidFill><a:srgbClr val=\"FFFFFF\"/>"
            "</a:solidFill><a:ln><a:solidFill><a:srgbClr val=\"000000\"/></a:solidFill></a:ln></c:spPr>"
            "</c:legend><c:x/>");
  for (const char* unchanged :
       {"<c:chart><c:plotArea/></c:chart>", "<c:legend><c:spPr/></c:legend>", "<c:legend><c:txPr/></c:legend>"})
    EXPECT_EQ(WithFramedLegend(unchanged), unchanged);
}

// Accepts numbers 1 to 7 and short names with or without the plt prefix, in any case and with
// spaces around commas. The result follows plot order, not input order, and "combine" and "7"
// collapse into one LD, Combine pair. An empty list, an empty item, 0, 8 and unknown names throw
// invalid_argument.
TEST(ExportSelection, PlotListsByNumberNameOrShortName) {
  EXPECT_EQ(ParsePlotList("2"), std::vector<PlotId>{PlotId::Def});
  EXPECT_EQ(ParsePlotList("pltMom, def ,SHEAR,1"),
            (std::vector<PlotId>{PlotId::PY, PlotId::Def, PlotId::Shear, PlotId::Mom}));
  EXPECT_EQ(ParsePlotList("combine,7,pltLD"), (std::vector<PlotId>{PlotId::LD, PlotId::Combine}));
  for (const char* bad : {"", "8", "0", "def,,mom", "pltMomEi", "deflection"})
    EXPECT_THROW(ParsePlotList(bad), std::invalid_argument) << bad;
}

}  // namespace
}  // namespace dorvik

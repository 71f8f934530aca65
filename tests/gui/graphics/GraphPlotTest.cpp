/*
 * Checks TGraphPlot's curve groups 1 to 4, its naming rules for curves and legend items, palette
 * colours and marker shapes, and axis texts that change with the unit system. It also checks that
 * TResultPlots builds every plot from PlotDefinitions, with the expected default flags.
 */
#include "gui/graphics/GraphPlot.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "gui/graphics/PlotDefinitions.h"

namespace dorvik {
namespace {

// New curves in any group take their point count from group 1 (5 here), with zeroed points.
// Growing a group appends curves and keeps the points of existing ones. A negative count clamps to
// 0. A group outside 1..4, or a curve index at or past the count, throws out_of_range.
TEST(GraphPlot, NewCurvesTakeNumberAndPointCountFromGroupOne) {
  TGraphPlot plot;
  plot.SetCurveCount(1, 2);
  EXPECT_EQ(plot.Curve(1, 0).Number, 1);
  EXPECT_EQ(plot.Curve(1, 1).Number, 2);
  EXPECT_EQ(plot.PointCount(1), 0);
  plot.SetPointCount(1, 5);
  plot.Curve(1, 1).Points[4] = {2.5, 7};
  plot.SetCurveCount(3, 1);
  EXPECT_EQ(plot.Curve(3, 0).Number, 3);
  EXPECT_EQ(plot.Curve(3, 0).Points.size(), 5u);
  EXPECT_EQ(plot.Curve(3, 0).Points[4].x, 0);
  plot.SetCurveCount(1, 3);  // appended after the existing ones, which keep their points
  EXPECT_EQ(plot.Curve(1, 2).Number, 3);
  EXPECT_EQ(plot.Curve(1, 1).Points[4].y, 7);
  plot.SetCurveCount(1, 1);
  EXPECT_EQ(plot.CurveCount(1), 1);
  plot.SetCurveCount(1, -4);
  EXPECT_EQ(plot.CurveCount(1), 0);
  EXPECT_THROW(plot.CurveCount(0), std::out_of_range);
  EXPECT_THROW(plot.SetCurveCount(5, 1), std::out_of_range);
  EXPECT_THROW(plot.Curve(1, 0), std::out_of_range);
}

// A name comes from the curve's own Name, then from CurveNames at its index, then from CurveName
// followed by the shortest text of Number, so 12.5 gives "Load #12.5". Unlisted curves drop out of
// LegendItems. OnGetCaption receives each remaining index and can edit its text.
TEST(GraphPlot, CurveNamesPreferOwnThenListThenPrefix) {
  TGraphPlot plot;
  plot.CurveName = "Load #";
  plot.SetCurveCount(1, 3);
  plot.CurveNames = {"first"};
  plot.Curve(1, 2).Name = "own";
  plot.Curve(1, 1).Number = 12.5;
  EXPECT_EQ(plot.CurveNameOf(1, 0), "first");
  EXPECT_EQ(plot.CurveNameOf(1, 1), "Load #12.5");
  EXPECT_EQ(plot.CurveNameOf(1, 2), "own");
  plot.Curve(1, 2).Listed = false;
  EXPECT_EQ(plot.LegendItems(), (std::vector<std::string>{"first", "Load #12.5"}));
  plot.OnGetCaption = [](int index, std::string& value) { value += "/" + std::to_string(index); };
  EXPECT_EQ(plot.LegendItems(), (std::vector<std::string>{"first/0", "Load #12.5/1"}));

  // Whole numbers print with no decimal point, and very large ones use E notation.
  for (const auto& [number, text] : std::vector<std::pair<double, std::string>>{
           {2, "2"}, {120, "120"}, {0.1, "0.1"}, {-3.25, "-3.25"}, {0, "0"}, {1e20, "1E+20"}})
    EXPECT_EQ(ShortestNumberText(number), text);
}

// Palette index 17 wraps back to black after aqua at 16.
TEST(GraphPlot, ColoursFollowListedPositionAndMarkersFollowPosition) {
  EXPECT_STREQ(CurveColour(0).name, "black");
  EXPECT_STREQ(CurveColour(11).name, "lime");
  EXPECT_STREQ(CurveColour(16).name, "aqua");
  EXPECT_STREQ(CurveColour(17).name, "black");
  EXPECT_EQ(MarkerShape(11), 2);
  EXPECT_EQ(MarkerShape(0), 1);
  EXPECT_EQ(MarkerShape(9), 10);

  TGraphPlot plot;
  plot.SetCurveCount(1, 4);
  plot.Curve(1, 1).Listed = false;
  // ColourOf counts only listed curves before the curve. Curve 2 follows one unlisted curve, so it
  // takes palette index 1.
  EXPECT_STREQ(plot.ColourOf(1, 0).name, "black");
  EXPECT_STREQ(plot.ColourOf(1, 2).name, "blue");  // the unlisted curve takes no colour
  EXPECT_STREQ(plot.ColourOf(1, 3).name, "red");

  EXPECT_TRUE(HasMarker(0, 3));
  EXPECT_FALSE(HasMarker(1, 3));
  EXPECT_TRUE(HasMarker(6, 3));
  EXPECT_FALSE(HasMarker(0, 0));
}

// SetUnits(8) is out of range and ends as 3, whose texts use the generic F/L units. A plot with no
// unit text shows its bare caption, such as "Depth" for Def.
TEST(GraphPlot, AxisTextsWriteUnitsForThePlotSystem) {
  TResultPlots plots;
  TGraphPlot& py = plots[PlotId::PY];
  EXPECT_EQ(py.XAxisText(), "y (in)");
  EXPECT_EQ(py.YAxisText(), "p (lbs/in)");
  py.SetUnits(2);
  EXPECT_EQ(py.YAxisText(), "p (kN/m)");
  py.SetUnits(8);
  EXPECT_EQ(py.Units(), 3);
  EXPECT_EQ(py.YAxisText(), "p (F/L)");
  EXPECT_EQ(plots[PlotId::Def].YAxisText(), "Depth");
  EXPECT_EQ(plots[PlotId::Combine].YAxisText(), "Depth (ft)");
  EXPECT_EQ(plots[PlotId::MtK21].YAxisText(), "Foundation Stiffness, K32 (in-lbs/Rad.)");
}

// For every definition, looking up its name returns the same object as indexing by its id. Each
// plot starts with ShowThree off, Markers 1 and Units 1, and an unknown name returns nullptr.
TEST(PlotDefinitions, EveryPlotFromItsDefinition) {
  TResultPlots plots;
  for (const PlotDefinition& definition : PlotDefinitions()) {
    const TGraphPlot* plot = plots.Find(definition.name);
    ASSERT_NE(plot, nullptr) << definition.name;
    EXPECT_EQ(plot, &plots[definition.id]) << definition.name;
    EXPECT_EQ(plot->Caption, definition.caption);
    EXPECT_EQ(plot->XOnTop, definition.xOnTop);
    EXPECT_FALSE(plot->ShowThree);
    EXPECT_EQ(plot->Markers, 1);
    EXPECT_EQ(plot->Units(), 1);
  }
  EXPECT_EQ(plots.Find("pltNone"), nullptr);
  EXPECT_EQ(plots[PlotId::Def].CurveName, "Load #");
  EXPECT_EQ(plots[PlotId::PY].CurveName, "Depth");
  EXPECT_FALSE(plots[PlotId::Inter].ShowLegend);
}

}  // namespace
}  // namespace dorvik

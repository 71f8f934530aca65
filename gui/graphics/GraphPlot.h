#pragma once
// A result graph without its window: definition (captions, axis units,
// options) and four curve groups. Group 1 holds the graph's curves, group 2
// the soil layers and the wall of the soil strip (each entry's first point:
// x the layer code, y the bottom depth), groups 3 and 4 the curves of the
// second and third panel of a three-panel graph.
//
//   TGraphPlot plot;
//   plot.CurveName = "Load #";
//   plot.SetCurveCount(1, 2);
//   plot.SetPointCount(1, 10);
//   plot.Curve(1, 0).Points[3] = {0.25, 36};
//   plot.CurveNameOf(1, 1)            "Load #2"
//   plot.ColourOf(1, 1)               blue
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace dorvik {

struct TFloatPoint {
  double x = 0;
  double y = 0;
};

// A curve.
struct TLine {
  std::vector<TFloatPoint> Points;
  double Number = 0;   // names the curve through the plot's CurveName prefix
  std::string Name;    // own name; empty: the default name is used
  bool Shown = true;   // drawn
  bool Listed = true;  // in the legend and the Plot menu
};

struct PlotColour {
  const char* name;
  std::uint8_t red;
  std::uint8_t green;
  std::uint8_t blue;
};

// The colour of the curve at `listedPosition` among the listed curves of its
// group (legend order); the 17 colours repeat.
const PlotColour& CurveColour(int listedPosition);

// The marker shape of the curve at `position` in its group: 1 a triangle
// pointing down, 2 an axis-aligned square, k >= 3 a regular k-gon with one
// vertex at the top.
int MarkerShape(int position);

// Whether point `index` (from 0) of a curve carries a marker when every
// `markers`-th point is marked (0: none).
bool HasMarker(int index, int markers);

// The shortest decimal form of a curve number ("2", "12.5", "120").
std::string ShortestNumberText(double value);

class TGraphPlot {
 public:
  static constexpr int kGroupCount = 4;

  // Definition.
  std::string Name;  // the plot's component name, e.g. "pltDef"
  std::string Caption;
  std::string CurveName = "Curve #";
  std::string XCaption, XUnits, YCaption, YUnits;
  std::string XCaption2, XUnits2, YCaption2, YUnits2;
  std::string XCaption3, XUnits3, YCaption3, YUnits3;
  bool XOnTop = true;
  bool ShowLegend = true;
  bool ShowLayers = false;
  bool ShowWall = false;
  bool ShowThree = false;
  bool ShowFontWidth = true;
  int WallLineCount = 0;
  int Markers = 1;
  int SizeFont = 10;
  int LegendFont = 11;
  int WidthLine = 1;
  // May change the legend text of curve `index` of group 1.
  std::function<void(int index, std::string& value)> OnGetCaption;

  // Further state.
  std::vector<std::string> CurveNames;  // by position in group 1
  std::string Title;
  bool TitleOnTop = true;
  double ReferenceDepth = 0;  // top of the soil strip
  // Labelled level lines across a depth plot: the excavation level, or the
  // excavation level of each construction stage.
  struct TLevelLine {
    double Depth = 0;
    std::string Text;
  };
  std::vector<TLevelLine> Levels;
  // The window starts on the working range of the curves: far tail points
  // (the ends of p-y curves) are left out of it and reached by zooming out.
  bool StartOnWorkingRange = false;

  // The unit system in which axis unit labels are written out (1..3).
  int Units() const { return units_; }
  void SetUnits(int system);

  // Group k is 1 to 4; anything else raises std::out_of_range.
  int CurveCount(int group) const;
  // Drops curves from the end or appends new ones; a new curve gets the
  // number of curves of group 1 plus 1 and as many zero points as the first
  // curve of group 1 has.
  void SetCurveCount(int group, int count);
  // Sets the number of points of every curve of the group (new points 0).
  void SetPointCount(int group, int count);
  // The number of points of the group's first curve (0 without curves).
  int PointCount(int group) const;

  TLine& Curve(int group, int index);
  const TLine& Curve(int group, int index) const;
  const std::vector<TLine>& Group(int group) const;

  // The curve's own name; else the curve-name list entry at its position
  // (group 1 only); else CurveName followed by its number.
  std::string CurveNameOf(int group, int index) const;

  // The colour by the curve's position among the listed curves of its group.
  const PlotColour& ColourOf(int group, int index) const;

  // Axis captions as drawn: caption, " (", the unit label written out for
  // Units(), ")"; the caption alone when the unit label is empty. Panel 1 to 3.
  std::string XAxisText(int panel = 1) const;
  std::string YAxisText(int panel = 1) const;

  // Legend items: the names of the listed curves of group 1, in group order,
  // each passed through OnGetCaption when assigned.
  std::vector<std::string> LegendItems() const;

 private:
  std::vector<TLine>& GroupAt(int group);
  const std::vector<TLine>& GroupAt(int group) const;

  std::array<std::vector<TLine>, kGroupCount> groups_;
  int units_ = 1;
};

}  // namespace dorvik

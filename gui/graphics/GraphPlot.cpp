/*
 * Holds a result graph's curves and derives its names, colours, axis captions and legend from
 * them, with helpers for markers and curve numbers. Every curve access goes through GroupAt, which
 * maps groups 1 to 4 onto groups_ and throws for any other group; Curve adds a bounds-checked
 * index through at. Names, colours and legend items are computed on each call from the curves'
 * Name, Number and Listed fields, so they follow later changes to the curves.
 */
#include "gui/graphics/GraphPlot.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

#include "gui/units/Units.h"

namespace dorvik {
namespace {

// Seventeen entries in legend order; gray appears twice (listed positions 10 and 12), and silver
// twice (13 and 14).
const std::array<PlotColour, 17> kCurveColours = {{
    {"black", 0, 0, 0},
    {"blue", 0, 0, 255},
    {"red", 255, 0, 0},
    {"green", 0, 128, 0},
    {"purple", 128, 0, 128},
    {"maroon", 128, 0, 0},
    {"navy", 0, 0, 128},
    {"fuchsia", 255, 0, 255},
    {"olive", 128, 128, 0},
    {"teal", 0, 128, 128},
    {"gray", 128, 128, 128},
    {"lime", 0, 255, 0},
    {"gray", 128, 128, 128},
    {"silver", 192, 192, 192},
    {"silver", 192, 192, 192},
    {"yellow", 255, 255, 0},
    {"aqua", 0, 255, 255},
}};

// C++ % keeps the sign of the value, so -1 % 17 is -1; adding the divisor gives 16.
int nonNegativeModulo(int value, int divisor) {
  const int remainder = value % divisor;
  return remainder < 0 ? remainder + divisor : remainder;
}

// A plot axis without units shows only its caption, with no empty brackets.
std::string axisText(const std::string& caption, const std::string& units, int system) {
  if (units.empty()) return caption;
  return caption + " (" + AxisLabelText(units, system) + ")";
}

}  // namespace

const PlotColour& CurveColour(int listedPosition) {
  return kCurveColours[static_cast<std::size_t>(nonNegativeModulo(listedPosition, 17))];
}

// Positions 0 to 9 give shapes 1 to 10, and position 10 starts again at 1.
int MarkerShape(int position) { return nonNegativeModulo(position, 10) + 1; }

// With markers = 3, points 0, 3, 6 and so on are marked.
bool HasMarker(int index, int markers) { return markers > 0 && index % markers == 0; }

std::string ShortestNumberText(double value) {
  char buffer[64];
  const double magnitude = std::fabs(value);
  const bool fixed = value == 0 || (magnitude >= 1e-4 && magnitude < 1e15);
  const auto result = fixed ? std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed)
                            : std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
  std::string text(buffer, result.ptr);
  for (char& c : text)
    if (c == 'e') c = 'E';
  return text;
}

void TGraphPlot::SetUnits(int system) { units_ = ClampUnitSystem(system); }

std::vector<TLine>& TGraphPlot::GroupAt(int group) {
  if (group < 1 || group > kGroupCount) throw std::out_of_range("curve group " + std::to_string(group));
  return groups_[static_cast<std::size_t>(group - 1)];
}

const std::vector<TLine>& TGraphPlot::GroupAt(int group) const {
  if (group < 1 || group > kGroupCount) throw std::out_of_range("curve group " + std::to_string(group));
  return groups_[static_cast<std::size_t>(group - 1)];
}

int TGraphPlot::CurveCount(int group) const { return static_cast<int>(GroupAt(group).size()); }

// A negative count is treated as 0. New curves take their number and point count from group 1 even
// in other groups; in group 1 the count grows with each append, so going from 0 to 2 curves
// numbers them 1 and 2.
void TGraphPlot::SetCurveCount(int group, int count) {
  std::vector<TLine>& curves = GroupAt(group);
  if (count < 0) count = 0;
  if (static_cast<std::size_t>(count) <= curves.size()) {
    curves.resize(static_cast<std::size_t>(count));
    return;
  }
  while (curves.size() < static_cast<std::size_t>(count)) {
    TLine line;
    line.Number = CurveCount(1) + 1;
    line.Points.resize(static_cast<std::size_t>(PointCount(1)));
    curves.push_back(std::move(line));
  }
}

// Only existing curves are resized; curves appended later take the point count of group 1's first
// curve.
void TGraphPlot::SetPointCount(int group, int count) {
  if (count < 0) count = 0;
  for (TLine& line : GroupAt(group)) line.Points.resize(static_cast<std::size_t>(count));
}

// Only the first curve is measured; curves of other lengths are not checked.
int TGraphPlot::PointCount(int group) const {
  const std::vector<TLine>& curves = GroupAt(group);
  return curves.empty() ? 0 : static_cast<int>(curves.front().Points.size());
}

TLine& TGraphPlot::Curve(int group, int index) { return GroupAt(group).at(static_cast<std::size_t>(index)); }

const TLine& TGraphPlot::Curve(int group, int index) const {
  return GroupAt(group).at(static_cast<std::size_t>(index));
}

const std::vector<TLine>& TGraphPlot::Group(int group) const { return GroupAt(group); }

// With CurveName "Load #" and Number 2 and no other name, the result is "Load #2".
std::string TGraphPlot::CurveNameOf(int group, int index) const {
  const TLine& line = Curve(group, index);
  if (!line.Name.empty()) return line.Name;
  if (group == 1 && static_cast<std::size_t>(index) < CurveNames.size())
    return CurveNames[static_cast<std::size_t>(index)];
  return CurveName + ShortestNumberText(line.Number);
}

// Counts the listed curves before `index`, whatever the curve's own Listed flag: if curve 0 is
// unlisted, curve 1 is black.
const PlotColour& TGraphPlot::ColourOf(int group, int index) const {
  const std::vector<TLine>& curves = GroupAt(group);
  int listedBefore = 0;
  // An index past the end stops at the group size rather than throwing.
  for (int i = 0; i < index && static_cast<std::size_t>(i) < curves.size(); ++i)
    if (curves[static_cast<std::size_t>(i)].Listed) ++listedBefore;
  return CurveColour(listedBefore);
}

// Any panel other than 2 or 3 gives the first panel's caption.
std::string TGraphPlot::XAxisText(int panel) const {
  if (panel == 2) return axisText(XCaption2, XUnits2, units_);
  if (panel == 3) return axisText(XCaption3, XUnits3, units_);
  return axisText(XCaption, XUnits, units_);
}

std::string TGraphPlot::YAxisText(int panel) const {
  if (panel == 2) return axisText(YCaption2, YUnits2, units_);
  if (panel == 3) return axisText(YCaption3, YUnits3, units_);
  return axisText(YCaption, YUnits, units_);
}

// OnGetCaption receives the curve's position in group 1, counting unlisted curves, not its
// position in the legend.
std::vector<std::string> TGraphPlot::LegendItems() const {
  std::vector<std::string> items;
  for (int i = 0; i < CurveCount(1); ++i)
    if (Curve(1, i).Listed) {
      std::string name = CurveNameOf(1, i);
      if (OnGetCaption) OnGetCaption(i, name);
      items.push_back(std::move(name));
    }
  return items;
}

}  // namespace dorvik

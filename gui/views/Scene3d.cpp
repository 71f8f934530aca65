/*
 * Builds the 3D wall model as draw lists of solids, lines and labels. SceneBuilder reads the
 * project's tables and Apply flags, converts stored values to scene units, and adds each element
 * only when both its scene switch and the matching project flag are on. BuildScene3d runs the
 * builder twice: once with the caller's switches for the visible scene, and once with every
 * element switch on so the bounds cover elements that are hidden. The wall is 20 elements along y,
 * placed by ElementPositions. A deformed wall is drawn as one brick per increment, offset in z by
 * the station deflections times the factor.
 */
#include "gui/views/Scene3d.h"

#include <algorithm>
#include <cmath>

#include "gui/graphics/GraphPlot.h"
#include "gui/project/ProgramData.h"
#include "gui/views/SideViewModel.h"

namespace dorvik {
namespace {

constexpr double kPi = 3.14159265358979323846;
// Upper limit on the tieback copies drawn on each side of the wall for one tieback row.
constexpr int kMostTiebackCopies = 100;

const TRgba kWallFill{0.75f, 0.75f, 0.75f, 1};
const TRgba kWallEdge{0, 0.9f, 0.9f, 1};
const TRgba kCapFill{0.25f, 0.25f, 0.25f, 1};
const TRgba kBlueEdge{0, 0.5f, 1, 1};
const TRgba kStraightEdge{0, 0.75f, 0.75f, 1};
const TRgba kSpringFill{0.5f, 0.5f, 0.5f, 1};
const TRgba kTiebackFill{0.75f, 0.75f, 0.5f, 1};
const TRgba kLoadColour{0.85f, 0, 0, 1};
const TRgba kMomentColour{0.6f, 0, 0.6f, 1};
const TRgba kSupportColour{0, 0.55f, 0, 1};
const TRgba kSurchargeColour{0.8f, 0.1f, 0.1f, 1};
const TRgba kStripFill{1, 0, 0, 0.25f};
const TRgba kWaterFill{0, 0.45f, 1, 0.3f};
const TRgba kNoEdge{0, 0, 0, 0};

// Used throughout to replace NaN or infinite stored values with zero or a fallback.
bool finite(double v) { return std::isfinite(v); }

// Unit conversions of the project's stored values to the scene's feet or
// metres.
struct SceneUnits {
  double wall;   // lengths of the wall properties (in or m)
  double small;  // "L1" lengths (in or mm)
  double area;   // "L1^2" areas to scene units squared
};

// English (1) turns inches into feet and square inches into square feet; SI (2) keeps metres and
// turns mm into m and mm² into m². Any other value leaves numbers unscaled.
SceneUnits sceneUnits(int units) {
  if (units == 1) return {1.0 / 12, 1.0 / 12, 1.0 / 144};
  if (units == 2) return {1.0, 1.0 / 1000, 1.0 / 1e6};
  return {1.0, 1.0, 1.0};
}

// A non-finite cell reads as 0, so one bad entry cannot spread NaN into the geometry.
double cell(const TGridTable& table, int col, int row) {
  const double v = static_cast<double>(table.Data(col, row).AsFloat());
  return finite(v) ? v : 0.0;
}

// A box along the frame (origin, u, v, w) of lengths a (u), b (v), c (w),
// centred on the v and w axes; (u, v, w) must be right-handed.
TSolid frameBox(TVec3 origin, TVec3 u, TVec3 v, TVec3 w, double a, double b, double c, TRgba fill, TRgba edge) {
  // Corners 0-3 lie at w = -c/2 and 4-7 at +c/2. Corners 1, 2, 5 and 6 are offset by a along u,
  // and 2, 3, 6 and 7 by +b/2 along v. This is Brick's layout, so face 4 is the u = 0 end and face
  // 5 is the u = a end.
  std::array<TVec3, 8> corners;
  for (int k = 0; k < 8; ++k) {
    const double su = (k == 1 || k == 2 || k == 5 || k == 6) ? a : 0;
    const double sv = (k == 2 || k == 3 || k == 6 || k == 7) ? b / 2 : -b / 2;
    const double sw = k >= 4 ? c / 2 : -c / 2;
    corners[static_cast<std::size_t>(k)] = origin + u * su + v * sv + w * sw;
  }
  return Brick(corners, fill, edge);
}

// Each face is outlined as a closed loop, so every box edge is pushed twice (6 faces × 4 = 24
// lines for 12 edges).
void boxEdges(TDrawList& list, double x0, double x1, double y0, double y1, double z0, double z1, TRgba colour) {
  const TSolid box = Box(x0, x1, y0, y1, z0, z1, colour, colour);
  for (const auto& face : box.faces)
    for (std::size_t k = 0; k < face.size(); ++k) list.lines.push_back({face[k], face[(k + 1) % face.size()], colour});
}

void arrow(TDrawList& list, TVec3 tail, TVec3 head, TRgba colour) {
  list.lines.push_back({tail, head, colour});
  const TVec3 along = tail - head;
  const double length = std::sqrt(along.x * along.x + along.y * along.y + along.z * along.z);
  if (length <= 0) return;
  const TVec3 dir = along * (1 / length);
  // A side direction in the plane of the arrow and the y axis or the x axis.
  TVec3 side = cross(dir, TVec3{0, 1, 0});
  // cross(dir, y) is (-dir.z, 0, dir.x), which is zero only when the arrow lies along y; the x
  // axis is used then.
  if (std::abs(side.x) + std::abs(side.z) < 1e-9) side = cross(dir, TVec3{1, 0, 0});
  const double s = std::sqrt(side.x * side.x + side.y * side.y + side.z * side.z);
  side = side * (1 / s);
  const double barb = 0.25 * length;
  list.lines.push_back({head, head + dir * barb + side * (barb * 0.5), colour});
  list.lines.push_back({head, head + dir * barb - side * (barb * 0.5), colour});
}

void circle(TDrawList& list, TVec3 centre, TVec3 a, TVec3 b, double radius, double sweep, TRgba colour) {
  constexpr int kSteps = 16;
  TVec3 previous = centre + a * radius;
  for (int k = 1; k <= kSteps; ++k) {
    const double t = sweep * k / kSteps;
    const TVec3 next = centre + a * (radius * std::cos(t)) + b * (radius * std::sin(t));
    list.lines.push_back({previous, next, colour});
    previous = next;
  }
}

// Columns 0, 1 and 2 of each row are read as mode, start node and end node for NodeRanges.
std::vector<std::array<int, 3>> rangeRows(const TGridTable& table) {
  std::vector<std::array<int, 3>> rows;
  for (int row = 0; row < table.RowCount(); ++row)
    rows.push_back({table.Data(0, row).AsInteger(), table.Data(1, row).AsInteger(), table.Data(2, row).AsInteger()});
  return rows;
}

class SceneBuilder {
 public:
  // A non-finite factor becomes 0, which puts every deformed station at z = 0.
  SceneBuilder(const TProgramData& p, const TSceneSwitches& s, const std::vector<double>& deflections, double factor)
      : p_(p), s_(s), deflections_(deflections), factor_(finite(factor) ? factor : 0), units_(sceneUnits(p.Units)) {
    dims_ = GetWallDims(p);
    positions_ = ElementPositions(dims_.width);
  }

  TScene3d Build() {
    TScene3d scene;
    scene.wall = dims_;
    // Only when both the length and the width are non-positive is the scene left with just its
    // dimensions.
    if (dims_.length <= 0 && dims_.width <= 0) return scene;
    // The soil reaches 0.6 × max(L, 10W) from the wall; for L = 30 and W = 2 that is 18. Each
    // surcharge can widen it to 1.2 × (|X| + |w|/2): a strip 20 away and 10 wide gives 30.
    soilExtent_ = std::max(dims_.length, 10 * dims_.width) * 0.6;
    if (p_.ApplySurcharge) {
      const TGridTable& surcharges = p_.Table(TableRole::Surcharges);
      for (int row = 0; row < surcharges.RowCount(); ++row)
        soilExtent_ =
            std::max(soilExtent_, 1.2 * (std::abs(cell(surcharges, 2, row)) + std::abs(cell(surcharges, 3, row)) / 2) *
                                      units_.small);
    }
    // Soil and water go before the wall because water() uses soilExtent_ and the scene is filled
    // list by list.
    if (s_.soilLayers) soil(scene.soil);
    if (s_.waterLevel) water(scene.soil);
    wall(scene.walls);
    if (s_.lateralSprings && p_.ApplySprings) springs(scene.walls);
    if (s_.concentratedLoads && p_.ApplyConcentratedLoads) loads(scene.walls);
    if (s_.boundaryConditions && p_.ApplyRestraints) supports(scene.walls);
    if (s_.tieBacks && p_.ApplyTiebacks) tiebacks(scene.walls);
    if (s_.additionalSurcharge && p_.ApplySurcharge) surcharges(scene.loading);
    if (s_.axes) axes(scene.axes);
    return scene;
  }

 private:
  // The outer edge of the 20 elements: the last centre is at 9.5W, and W/2 more gives 10W.
  double wallEdgeY() const { return 10 * dims_.width; }

  void soil(TDrawList& list) {
    const TGridTable& layers = p_.Table(TableRole::SoilLayers);
    const double H = p_.FreeHeight * units_.wall;
    const double L = dims_.length;
    const double half = dims_.thickness / 2;
    const double Y = wallEdgeY();
    const double Z = soilExtent_;
    // top holds the deepest bottom seen so far, so a row shallower than the one before it yields
    // an empty layer.
    double top = 0;
    for (int row = 0; row < layers.RowCount(); ++row) {
      const double bottom = cell(layers, 1, row);
      const TRgba colour = LayerColour(row + 1);
      TRgba fill = colour;
      fill.a = 0.55f;
      auto block = [&](double d0, double d1, double z0, double z1) {
        if (d1 > d0 && z1 > z0) list.solids.push_back(Box(-d1, -d0, -Y, Y, z0, z1, fill, colour));
      };
      // Cut the layer at the excavation level and at the wall tip.
      const double cuts[] = {top, std::clamp(H, top, std::max(top, bottom)), std::clamp(L, top, std::max(top, bottom)),
                             std::max(top, bottom)};
      std::vector<double> levels(std::begin(cuts), std::end(cuts));
      std::sort(levels.begin(), levels.end());
      for (std::size_t k = 0; k + 1 < levels.size(); ++k) {
        const double d0 = levels[k];
        const double d1 = levels[k + 1];
        const double middle = (d0 + d1) / 2;
        const double gap = middle < L ? half : 0;
        block(d0, d1, -Z, -gap);                // backfill side
        if (middle > H) block(d0, d1, gap, Z);  // excavation side
      }
      // The name sits at mid-depth and the bottom depth at its level, both on the far backfill
      // edge.
      if (s_.layerLabels) list.labels.push_back({{-(top + bottom) / 2, -Y, -Z}, "Layer " + std::to_string(row + 1)});
      if (s_.layerDepthLabels) list.labels.push_back({{-bottom, Y, -Z}, Digits15(bottom)});
      top = std::max(top, bottom);
    }
  }

  void water(TDrawList& list) {
    const double Y = wallEdgeY();
    const double half = dims_.thickness / 2;
    auto plane = [&](double depth, double z0, double z1) {
      // Zero, negative and NaN depths fail the first test and +inf fails the second, so such a
      // water level draws no sheet.
      if (!(depth > 0) || !finite(depth)) return;
      TSolid sheet;
      sheet.fill = kWaterFill;
      sheet.edge = kNoEdge;
      const TVec3 a{-depth, -Y, z0}, b{-depth, Y, z0}, c{-depth, Y, z1}, d{-depth, -Y, z1};
      // The same quad is stored in both windings so the sheet has a front face seen from above and
      // from below.
      sheet.faces = {{a, b, c, d}, {a, d, c, b}};
      list.solids.push_back(sheet);
    };
    plane(p_.WaterDepthBackfill * units_.wall, -soilExtent_, -half);
    plane(p_.WaterDepthExcavation * units_.wall, half, soilExtent_);
  }

  void wall(TDrawList& list) {
    if (!s_.retainingWall) return;
    const double L = dims_.length;
    const double W = dims_.width;
    const double T = dims_.thickness;
    // The deformed wall is drawn only when there is one deflection per station (increments + 1
    // values); otherwise straight boxes are drawn even with the switch on.
    const bool deformed = s_.deformedShape && deflections_.size() == static_cast<std::size_t>(dims_.increments) + 1;
    for (double c : positions_) {
      if (!deformed) {
        // The straight element runs from the tip at x = -L up to 0, and a dark cap T/2 high sits
        // on top of it.
        list.solids.push_back(Box(-L, 0, c - W / 2, c + W / 2, -T / 2, T / 2, kWallFill, kWallEdge));
        list.solids.push_back(Box(0, T / 2, c - W / 2, c + W / 2, -T / 2, T / 2, kCapFill, kBlueEdge));
        continue;
      }
      if (s_.undeformedModel) boxEdges(list, -L, 0, c - W / 2, c + W / 2, -T / 2, T / 2, kStraightEdge);
      const double h = dims_.increment;
      // One brick per increment; the faces between two bricks of an element
      // are hidden, so each brick keeps its four sides (and the element its
      // two ends), and the long edges are drawn once.
      for (int i = 1; i <= dims_.increments; ++i) {
        // Station i sits at depth i·h and moves along z by its deflection times the factor; for
        // example, 0.02 × factor 10 gives z = 0.2.
        const TVec3 upper{-(i - 1) * h, c, deflections_[static_cast<std::size_t>(i - 1)] * factor_};
        const TVec3 lower{-i * h, c, deflections_[static_cast<std::size_t>(i)] * factor_};
        TVec3 along = upper - lower;
        const double length = std::sqrt(along.x * along.x + along.z * along.z);
        // Coincident stations give a zero-length segment, which is skipped and leaves no brick.
        if (!(length > 0) || !finite(length)) continue;
        along = along * (1 / length);
        // For along = (1, 0, 0) this gives across = (0, 0, 1). across equals cross(along, y), so
        // the frame is right-handed, as frameBox needs.
        const TVec3 across{-along.z, 0, along.x};  // the segment turned by 90 degrees in x-z
        // The element's full width: the bricks of the 20 elements make the
        // deformed wall surface.
        TSolid brick = frameBox(lower, along, TVec3{0, 1, 0}, across, length, W, T, kWallFill, kNoEdge);
        // Faces 4 and 5 are the lower and upper ends.
        const std::vector<TVec3> lowerEnd = brick.faces[4];
        const std::vector<TVec3> upperEnd = brick.faces[5];
        // Face 5 is erased before face 4 so index 4 still names the lower end. Only the top brick
        // keeps its upper end and only the bottom brick keeps its lower end.
        if (i != 1) brick.faces.erase(brick.faces.begin() + 5);
        if (i != dims_.increments) brick.faces.erase(brick.faces.begin() + 4);
        // The brick has no edge colour, so its four long edges come from these lines, one from
        // each lower corner.
        for (const TVec3& corner : lowerEnd) list.lines.push_back({corner, corner + along * length, kWallEdge});
        auto ring = [&](const std::vector<TVec3>& end) {
          for (std::size_t k = 0; k < end.size(); ++k)
            list.lines.push_back({end[k], end[(k + 1) % end.size()], kWallEdge});
        };
        if (i == 1) ring(upperEnd);
        if (i == dims_.increments) ring(lowerEnd);
        list.solids.push_back(std::move(brick));
      }
    }
  }

  // Each node in a range gets a box per element: h/2 tall around the node, T wide in y, reaching W
  // out from the excavation face at z = T/2.
  void springs(TDrawList& list) {
    const double h = dims_.increment;
    const double T = dims_.thickness;
    const double reach = dims_.width;
    for (const TNodeRange& range : NodeRanges(rangeRows(p_.Table(TableRole::Springs)), dims_.increments))
      for (int n = range.from; n <= range.to; ++n)
        for (double c : positions_)
          list.solids.push_back(
              Box(-n * h - h / 4, -n * h + h / 4, c - T / 2, c + T / 2, T / 2, T / 2 + reach, kSpringFill, kBlueEdge));
  }

  // Each range takes columns 3, 4 and 5 of its row as the lateral force, moment and axial force.
  // Zero values draw nothing.
  void loads(TDrawList& list) {
    const TGridTable& table = p_.Table(TableRole::ConcentratedLoads);
    const double h = dims_.increment;
    const double W = dims_.width;
    for (const TNodeRange& range : NodeRanges(rangeRows(table), dims_.increments)) {
      const double lateral = cell(table, 3, range.row);
      const double moment = cell(table, 4, range.row);
      const double axial = cell(table, 5, range.row);
      for (int n = range.from; n <= range.to; ++n)
        for (double c : positions_) {
          const TVec3 at{-n * h, c, 0};
          if (lateral != 0) {
            const double s = lateral > 0 ? 1 : -1;
            // The lateral arrow is 4W/3 long, ends at the node on the wall's centre plane, and
            // points toward +z for a positive load.
            arrow(list, at - TVec3{0, 0, s * 4.0 / 3 * W}, at, kLoadColour);
          }
          if (moment != 0) {
            const double r = W / 2;
            // The moment is three quarters of a circle of radius W/2 in the x-z plane; its sign
            // sets which way the arc turns from +x.
            circle(list, at, TVec3{1, 0, 0}, TVec3{0, 0, moment > 0 ? 1.0 : -1.0}, r, 1.5 * kPi, kMomentColour);
          }
          if (axial != 0) {
            // A negative axial value puts the tail below the node, so the arrow points up; a
            // positive value puts the tail above, so it points down.
            const double s = -axial > 0 ? 1 : -1;
            arrow(list, at - TVec3{s * 4.0 / 3 * W, 0, 0}, at, kLoadColour);
          }
        }
    }
  }

  void supports(TDrawList& list) {
    const TGridTable& table = p_.Table(TableRole::Restraints);
    const double h = dims_.increment;
    const double W = dims_.width;
    const double T = dims_.thickness;
    for (int row = 0; row < table.RowCount(); ++row) {
      // Column 1 gives the node, clamped to the wall's stations; column 0 gives the kind.
      const int node = std::clamp(table.Data(1, row).AsInteger(), 0, dims_.increments);
      const int kind = table.Data(0, row).AsInteger();
      for (double c : positions_) {
        const TVec3 at{-node * h, c, T / 2};
        if (kind == 2) {
          // Slope: a square turned on its corner beside the wall.
          const double r = W / 3;  // of a symbol 2 W high overall with its stem
          // The circle has radius W/3 and its centre is r out from the face. The stem runs from
          // the face to 2r beyond the centre, so the symbol spans W in z.
          const TVec3 centre = at + TVec3{0, 0, r};
          circle(list, centre, TVec3{1, 0, 0}, TVec3{0, 0, 1}, r, 2 * kPi, kSupportColour);
          list.lines.push_back({at, centre + TVec3{0, 0, 2 * r}, kSupportColour});
        } else {
          // Deflection: a triangle pointing at the wall with a base line.
          const double s = W / 3;
          const TVec3 a = at + TVec3{s, 0, s * 1.5}, b = at + TVec3{-s, 0, s * 1.5};
          list.lines.push_back({at, a, kSupportColour});
          list.lines.push_back({at, b, kSupportColour});
          list.lines.push_back({a, b, kSupportColour});
          list.lines.push_back({a + TVec3{0, 0, s * 0.4}, b + TVec3{0, 0, s * 0.4}, kSupportColour});
        }
      }
    }
  }

  void tiebacks(TDrawList& list) {
    const TGridTable& table = p_.Table(TableRole::Tiebacks);
    const double W = dims_.width;
    for (int row = 0; row < table.RowCount(); ++row) {
      // The columns are depth (0), area (1), length (3), angle in degrees (4) and spacing (5).
      // Only the area is converted to scene units here.
      const double depth = cell(table, 0, row);
      const double area = cell(table, 1, row) * units_.area;
      const double length = cell(table, 3, row);
      const double angle = cell(table, 4, row) * kPi / 180;
      const double spacing = cell(table, 5, row);
      if (!(spacing > 0) || !(area > 0) || !(length > 0)) continue;
      const double b = std::sqrt(area);
      // The copies per side are round(10W / spacing), clamped to 1..100. For W = 2 and spacing 6
      // this is 3, placed at y = ±3, ±9 and ±15.
      const double copies = std::round(10 * W / spacing);
      const int n = static_cast<int>(std::clamp(copies, 1.0, static_cast<double>(kMostTiebackCopies)));
      // Down into the backfill at the angle below the horizontal.
      const TVec3 along{-std::sin(angle), 0, -std::cos(angle)};
      const TVec3 side{0, 1, 0};
      const TVec3 third = cross(along, side);
      for (int k = 0; k < n; ++k)
        for (double sign : {-1.0, 1.0}) {
          const TVec3 start{-depth, sign * (k + 0.5) * spacing, -dims_.thickness / 2};
          list.solids.push_back(frameBox(start, along, side, third, length, b, b, kTiebackFill, kBlueEdge));
          list.solids.push_back(
              frameBox(start + along * length, along, side, third, length / 8, 4 * b, 4 * b, kTiebackFill, kBlueEdge));
        }
    }
  }

  void surcharges(TDrawList& list) {
    const TGridTable& table = p_.Table(TableRole::Surcharges);
    const double W = dims_.width;
    const double size = 4.0 / 3 * W;
    for (int row = 0; row < table.RowCount(); ++row) {
      const int type = table.Data(0, row).AsInteger();
      // X is the distance behind the wall and w the width, both in the small-length unit.
      const double X = cell(table, 2, row) * units_.small;
      const double w = cell(table, 3, row) * units_.small;
      // Every surcharge arrow falls from height 4W/3 to the ground at x = 0, behind the wall at z
      // = -X.
      auto down = [&](double y, double z) { arrow(list, TVec3{size, y, z}, TVec3{0, y, z}, kSurchargeColour); };
      // Type 2 is a line across the whole wall: 21 arrows at y = 0 and ±W to ±10W, joined at top
      // and bottom by lines spanning ±10W.
      if (type == 2) {
        down(0, -X);
        for (int j = 0; j < 10; ++j)
          for (double sign : {-1.0, 1.0}) down(sign * (j + 1) * W, -X);
        list.lines.push_back({{size, -10 * W, -X}, {size, 10 * W, -X}, kSurchargeColour});
        list.lines.push_back({{0, -10 * W, -X}, {0, 10 * W, -X}, kSurchargeColour});
        continue;
      }
      for (double c : positions_) {
        if (type == 3) {
          // Type 3 is a strip: three arrows per element (near edge, centre, far edge) and, when
          // the width is positive, a translucent slab a quarter of the arrow height tall.
          for (double z : {-X - w / 2, -X, -X + w / 2}) down(c, z);
          if (w > 0)
            list.solids.push_back(Box(0, size / 4, c - W / 2, c + W / 2, -X - w / 2, -X + w / 2, kStripFill, kNoEdge));
        } else {
          down(c, -X);
        }
      }
    }
  }

  void axes(TDrawList& list) {
    // The axes are 0.3 × max(L, W) long; the labels sit 8% past each tip.
    const double size = std::max(dims_.length, dims_.width) * 0.3;
    list.lines.push_back({{0, 0, 0}, {size, 0, 0}, {1, 0, 0, 1}});
    list.lines.push_back({{0, 0, 0}, {0, size, 0}, {0, 0.7f, 0, 1}});
    list.lines.push_back({{0, 0, 0}, {0, 0, size}, {0, 0, 1, 1}});
    list.labels.push_back({{size * 1.08, 0, 0}, "X"});
    list.labels.push_back({{0, size * 1.08, 0}, "Y"});
    list.labels.push_back({{0, 0, size * 1.08}, "Z"});
  }

  const TProgramData& p_;
  const TSceneSwitches& s_;
  const std::vector<double>& deflections_;
  double factor_;
  SceneUnits units_;
  TWallDims dims_;
  std::array<double, 20> positions_{};
  double soilExtent_ = 0;
};

// Labels are not included; only solid corners and line ends count toward the bounds.
void addBounds(TBounds& bounds, const TDrawList& list) {
  for (const TSolid& solid : list.solids)
    for (const auto& face : solid.faces)
      for (const TVec3& p : face) bounds.Add(p);
  for (const TLine3& line : list.lines) {
    bounds.Add(line.from);
    bounds.Add(line.to);
  }
}

}  // namespace

void TBounds::Add(const TVec3& p) {
  // Non-finite points are ignored; the first finite point sets both corners.
  if (!finite(p.x) || !finite(p.y) || !finite(p.z)) return;
  if (empty) {
    min = max = p;
    empty = false;
    return;
  }
  min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
  max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
}

// Empty bounds give the origin and zero size.
TVec3 TBounds::Centre() const { return empty ? TVec3{} : (min + max) * 0.5; }
TVec3 TBounds::Size() const { return empty ? TVec3{} : max - min; }

TWallDims GetWallDims(const TProgramData& p) {
  const SceneUnits units = sceneUnits(p.Units);
  TWallDims dims;
  // A negative increment count becomes 0, and a negative or non-finite increment length becomes 0.
  dims.increments = std::max(0, p.IncrementCount);
  dims.increment = finite(p.IncrementLength) ? std::max(0.0, p.IncrementLength * units.wall) : 0;
  dims.length = dims.increments * dims.increment;
  const double active = finite(p.ActiveWidth) ? p.ActiveWidth * units.wall : 0;
  const double py = finite(p.PYWidth) ? p.PYWidth * units.wall : 0;
  // With no active width the element width is L/10, and with no P-y width the thickness is L/100.
  // For example, 20 × 0.5 ft gives L = 10, W = 1 and T = 0.1.
  dims.width = active > 0 ? active : dims.length / 10;
  dims.thickness = py > 0 ? py / 10 : dims.length / 100;
  return dims;
}

std::array<double, 20> ElementPositions(double width) {
  std::array<double, 20> positions{};
  for (int i = 0; i < 10; ++i) {
    // The signs alternate: index 0 is -0.5W, 1 is +0.5W, 2 is -1.5W, and so on.
    positions[static_cast<std::size_t>(2 * i)] = -(i + 0.5) * width;
    positions[static_cast<std::size_t>(2 * i + 1)] = (i + 0.5) * width;
  }
  return positions;
}

std::vector<TNodeRange> NodeRanges(const std::vector<std::array<int, 3>>& rows, int increments) {
  std::vector<TNodeRange> ranges;
  const int last = std::max(0, increments);
  for (std::size_t k = 0; k < rows.size(); ++k) {
    const auto& [mode, from, to] = rows[k];
    TNodeRange range;
    range.row = static_cast<int>(k);
    range.from = std::clamp(from, 0, last);
    int end = to;
    // Example: rows (2, 3, x) and (1, y, 8) give one range, 3..8, with values from row 0. A mode-2
    // row that comes last keeps its own end.
    if (mode == 2 && k + 1 < rows.size()) {
      end = rows[k + 1][2];
      ++k;  // the next row closes this range
    }
    // With 10 increments, row (1, 12, 5) gives from = 10 and to = max(5, 12) = 12, which is
    // clamped to 10.
    range.to = std::clamp(std::max(end, from), range.from, last);
    ranges.push_back(range);
  }
  return ranges;
}

std::vector<double> StationDeflections(const TGraphPlot& deflection, const TProgramData& project) {
  const TWallDims dims = GetWallDims(project);
  // A staged project is drawn as its current stage: that stage's
  // deflections, or none when the run did not reach it.
  const int block = project.StageCount > 1 ? project.CurrentStage - 1 : 0;
  // The result is empty when CurrentStage is below 1 in a staged project, when curve set 1 has no
  // such block, or when the wall has no increments.
  if (block < 0 || deflection.CurveCount(1) <= block || dims.increments <= 0) return {};
  const auto& points = deflection.Curve(1, block).Points;
  // One point per station of the wall.
  const auto stations = static_cast<std::size_t>(dims.increments) + 1;
  if (points.size() != stations) return {};
  // The plot holds deflections in the wall's unit (in or m).
  const double toScene = sceneUnits(project.Units).wall;
  std::vector<double> result;
  // Each point's x holds the deflection; a non-finite value becomes 0.
  for (std::size_t i = 0; i < stations; ++i) result.push_back(finite(points[i].x) ? points[i].x * toScene : 0.0);
  return result;
}

TScene3d BuildScene3d(const TProgramData& project, const TSceneSwitches& switches,
                      const std::vector<double>& deflections, double deformFactor) {
  // A wall of more increments than any run takes (a damaged or hand-made
  // file) would cost a box per node and side without bound: nothing is drawn.
  if (project.IncrementCount > kMostIncrements) return {};
  TScene3d scene = SceneBuilder(project, switches, deflections, deformFactor).Build();
  // The extents of all elements, whatever is switched off.
  TSceneSwitches all = switches;
  // Only the element switches are forced on; deformedShape, undeformedModel and the label switches
  // keep the caller's values. The axes list is left out of the bounds.
  all.axes = all.waterLevel = all.soilLayers = all.retainingWall = all.additionalSurcharge = all.lateralSprings =
      all.tieBacks = all.concentratedLoads = all.boundaryConditions = true;
  const TScene3d full = SceneBuilder(project, all, deflections, deformFactor).Build();
  for (const TDrawList* list : {&full.loading, &full.soil, &full.walls}) addBounds(scene.bounds, *list);
  return scene;
}

TSolid Box(double x0, double x1, double y0, double y1, double z0, double z1, TRgba fill, TRgba edge) {
  // Corner 1 is at x1, corner 3 at y1, and 4-7 repeat 0-3 at z1, matching Brick's order.
  return Brick({TVec3{x0, y0, z0}, TVec3{x1, y0, z0}, TVec3{x1, y1, z0}, TVec3{x0, y1, z0}, TVec3{x0, y0, z1},
                TVec3{x1, y0, z1}, TVec3{x1, y1, z1}, TVec3{x0, y1, z1}},
               fill, edge);
}

TSolid Brick(const std::array<TVec3, 8>& c, TRgba fill, TRgba edge) {
  TSolid solid;
  solid.fill = fill;
  solid.edge = edge;
  // The face order is bottom, top, the 0-1 side, the 3-2 side, the 0-3 end and the 1-2 end.
  // frameBox and the deformed wall depend on faces 4 and 5 being the two ends.
  solid.faces = {{c[0], c[3], c[2], c[1]}, {c[4], c[5], c[6], c[7]}, {c[0], c[1], c[5], c[4]},
                 {c[3], c[7], c[6], c[2]}, {c[0], c[4], c[7], c[3]}, {c[1], c[2], c[6], c[5]}};
  return solid;
}

TRgba LayerColour(int number) {
  static const TRgba colours[10] = {{0.55f, 0.35f, 0.17f, 1}, {0.85f, 0.6f, 0.2f, 1}, {0.45f, 0.55f, 0.2f, 1},
                                    {0.65f, 0.4f, 0.3f, 1},   {0.5f, 0.5f, 0.45f, 1}, {0.8f, 0.7f, 0.3f, 1},
                                    {0.4f, 0.3f, 0.25f, 1},   {0.7f, 0.5f, 0.15f, 1}, {0.35f, 0.45f, 0.35f, 1},
                                    {0.6f, 0.4f, 0.25f, 1}};
  // The index wraps modulo 10 even for negative numbers: layer 1 takes entry 1, layer 10 entry 0,
  // and -1 entry 9.
  const int index = ((number % 10) + 10) % 10;
  return colours[index];
}

}  // namespace dorvik

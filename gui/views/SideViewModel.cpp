/*
 * Turns a project's numbers into a drawable side-view scene and maps between world and client
 * coordinates. BuildSideViewScene reads the wall, soil, tieback, water and node tables into a
 * TSideViewScene in world units, where y runs down and is offset by the margin m. FittedWindow
 * then picks a window at one scale for x and y. That window holds the deepest item and the tieback
 * reach between the label rooms. ScreenX, ScreenY and WorldY convert through that window. The
 * scene must be built first and the window derived from it for each client size before any
 * conversion makes sense.
 */
#include "gui/views/SideViewModel.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

#include "gui/project/ProgramData.h"

namespace dorvik {
namespace {

// True when every value in the list is finite; an empty list gives true.
bool finite(std::initializer_list<double> values) {
  return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

// Formats with exactly `decimals` digits after the point through to_chars, independent of locale;
// a value too long for the 64-character buffer yields "?". For example fixed(8, 2) gives "8.00".
std::string fixed(double value, int decimals) {
  char text[64];
  const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
  if (written.ec != std::errc()) return "?";
  return std::string(text, written.ptr);
}

std::string fixed1(double value) { return fixed(value, 1); }

// The node column of a table, as world depths.
std::vector<double> nodeDepths(const TGridTable& table, int column, double incrementLength, double margin) {
  // Each row's node number in `column` times the increment length plus the margin: node 5 with
  // increment 0.5 and margin 1 gives y = 3.5.
  std::vector<double> depths;
  for (int row = 0; row < table.RowCount(); ++row)
    depths.push_back(table.Data(column, row).AsInteger() * incrementLength + margin);
  return depths;
}

}  // namespace

// General format switches to exponent notation for very large or small values and drops trailing
// zeros, so 0.1 prints as "0.1".
std::string Digits15(double value) {
  char text[64];
  const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 15);
  return std::string(text, written.ptr);
}

std::string SoilName(int soilType) {
  switch (soilType) {
    case 1:
      return "Soft clay";
    case 2:
      return "Stiff clay w/free water";
    case 3:
      return "Stiff clay w/o free water";
    case 4:
      return "Sand";
    case 5:
      return "Silt";
    case 6:
      return "Rock";
    case 7:
      return "Weak Rock";
    default:
      return "";
  }
}

std::string SoilParameterLine(int soilType, const std::vector<double>& values) {
  // Missing columns read as 0, so a short row still gives a full line: values {18} for clay yield
  // "c= 0; gamma= 18".
  auto at = [&](std::size_t i) { return Digits15(i < values.size() ? values[i] : 0.0); };
  // Parameter columns: clay (weight, cohesion, ...), sand (weight, friction,
  // ...), silt (weight, friction, cohesion, ...), rock (weight, strength, ...).
  switch (soilType) {
    // Types 1 to 3 share the clay line: cohesion from column 1, unit weight from column 0.
    case 1:
    case 2:
    case 3:
      return "c= " + at(1) + "; gamma= " + at(0);
    case 4:
      return "\xC3\xB8= " + at(1) + "; gamma= " + at(0);
    // Silt shows both friction (column 1) and cohesion (column 2).
    case 5:
      return "\xC3\xB8= " + at(1) + "; c= " + at(2) + "; gamma= " + at(0);
    case 6:
    case 7:
      return "compressive strength= " + at(1) + "; gamma= " + at(0);
    // Unknown types give an empty line, as SoilName gives an empty name.
    default:
      return "";
  }
}

TSideViewScene BuildSideViewScene(const TProgramData& p) {
  TSideViewScene scene;
  const double h = p.IncrementLength;
  // Example: 20 increments of 0.5 give L = 10 and margin m = 1.
  scene.wallLength = p.IncrementCount * h;
  scene.margin = 0.1 * scene.wallLength;
  scene.freeHeight = p.FreeHeight;
  scene.backfillSlope = p.BackfillSlope;
  scene.activeWidth = p.ActiveWidth;
  scene.pyWidth = p.PYWidth;
  const double m = scene.margin;
  // The outline and world box are set only when the wall stiffness table has rows; otherwise
  // hasOutline stays false and FittedWindow later returns an all-zero window.
  if (p.Table(TableRole::WallStiffness).RowCount() > 0) {
    scene.halfWidth = p.FreeHeight / 40;
    scene.hasOutline = true;
    // Throws instead of building a world box with non-finite bounds; fields set above are lost
    // with the scene.
    if (!finite({scene.wallLength, scene.halfWidth, m}))
      throw ESideViewGeometry{"The wall geometry cannot be drawn: the wall length or free height is not a number."};
    // The bounding box of the origin and the outline, each bound times 1.05.
    const double a = scene.halfWidth;
    const double xs[] = {0, -a, a};
    const double ys[] = {0, m, m + scene.wallLength};
    // Example: a = 0.2, m = 1, L = 10 give x from -0.21 to 0.21 and y from 0 to 11.55.
    scene.world.xmin = 1.05 * *std::min_element(std::begin(xs), std::end(xs));
    scene.world.xmax = 1.05 * *std::max_element(std::begin(xs), std::end(xs));
    scene.world.ymin = 1.05 * *std::min_element(std::begin(ys), std::end(ys));
    scene.world.ymax = 1.05 * *std::max_element(std::begin(ys), std::end(ys));
  }

  // Code 1 means user pressures. Otherwise the project's choice counts only when pressures or p-y
  // curves are generated. Layers are drawn for choice 2, or whenever p-y curves are generated, and
  // only if the soil table has rows.
  int earthPressureCode = 0;
  if (p.UserEarthPressure)
    earthPressureCode = 1;
  else if (p.GenerateEarthPressure || p.GeneratePY)
    earthPressureCode = p.EarthPressureChoice;
  const TGridTable& soil = p.Table(TableRole::SoilLayers);
  scene.drawLayers = (earthPressureCode == 2 || p.GeneratePY) && soil.RowCount() > 0;
  if (scene.drawLayers) {
    // For Units == 1 layer bottoms are scaled by 12 into the wall's length unit. Each layer's top
    // is the previous bottom, so the first starts at depth 0.
    const double toWallUnits = p.Units == 1 ? 12.0 : 1.0;
    double previous = 0;
    for (int row = 0; row < soil.RowCount(); ++row) {
      TSideLayer layer;
      layer.soilType = soil.Data(0, row).AsInteger();
      const double bottom = static_cast<double>(soil.Data(1, row).AsFloat());
      layer.top = previous * toWallUnits + m;
      layer.bottom = bottom * toWallUnits + m;
      previous = bottom;
      layer.name = SoilName(layer.soilType);
      std::vector<double> values;
      // Only the last row of the layer's parameter sub-table feeds the line; a missing or empty
      // sub-table leaves `values` empty, so every parameter shows 0.
      if (const TGridTable* parameters = soil.Data(2, row).SubTable(); parameters && parameters->RowCount() > 0)
        for (int col = 0; col < parameters->ColumnCount(); ++col)
          values.push_back(static_cast<double>(parameters->Data(col, parameters->RowCount() - 1).AsFloat()));
      layer.parameters = SoilParameterLine(layer.soilType, values);
      scene.layers.push_back(std::move(layer));
    }
  }
  // Units of the labels: English projects hold wall lengths in inches and
  // are labelled in feet.
  if (p.Units == 1) {
    // Units 1 labels feet at 1/12 of a world unit, Units 2 keeps the default "m", and any other
    // value labels plain "L" at scale 1.
    scene.lengthUnit = "ft";
    scene.toShownLength = 1.0 / 12;
  } else if (p.Units != 2) {
    scene.lengthUnit = "L";
  }
  if (p.ApplyTiebacks) {
    // The tieback table holds depth and free length in feet (English).
    const double toWorld = p.Units == 1 ? 12.0 : 1.0;
    const TGridTable& table = p.Table(TableRole::Tiebacks);
    for (int row = 0; row < table.RowCount(); ++row) {
      // Columns 0, 4 and 3 hold depth, angle and free length. Rows with a non-finite value or a
      // length not above zero are dropped.
      const TSideTieback tieback{static_cast<double>(table.Data(0, row).AsFloat()) * toWorld + m,
                                 static_cast<double>(table.Data(4, row).AsFloat()),
                                 static_cast<double>(table.Data(3, row).AsFloat()) * toWorld};
      if (finite({tieback.depth, tieback.angle, tieback.length}) && tieback.length > 0)
        scene.tiebacks.push_back(tieback);
    }
  }
  // Water depths are kept only when positive and finite; otherwise the optional stays empty and
  // nothing is drawn.
  if (p.WaterDepthBackfill > 0 && std::isfinite(p.WaterDepthBackfill)) scene.waterBackfill = p.WaterDepthBackfill;
  if (p.WaterDepthExcavation > 0 && std::isfinite(p.WaterDepthExcavation))
    scene.waterExcavation = p.WaterDepthExcavation;
  // Restraints and springs take the node from column 1, p-y curve sets from column 0.
  if (p.ApplyRestraints) scene.restraintDepths = nodeDepths(p.Table(TableRole::Restraints), 1, h, m);
  if (p.ApplyExternalPY || p.MaxPressurePoints > 1)
    scene.pyDepths = nodeDepths(p.Table(TableRole::PYCurveSets), 0, h, m);
  // Springs at or below the excavation level, margin plus free height, are dropped.
  if (p.ApplySprings) {
    for (double y : nodeDepths(p.Table(TableRole::Springs), 1, h, m))
      if (y < m + p.FreeHeight) scene.springDepths.push_back(y);
  }
  return scene;
}

std::string ShownLength(const TSideViewScene& scene, double worldLength) {
  // Example: with feet labels, 120 world units give "10.00 ft".
  return fixed(worldLength * scene.toShownLength, 2) + " " + scene.lengthUnit;
}

// Scales about the world origin, not the window centre. r is the client aspect over the world
// aspect: r >= 1 multiplies the x bounds by r, otherwise the y bounds are divided by r. A 200x100
// client on a 10x10 world gives r = 2, so x -5..5 becomes -10..10.
TWorldWindow ViewWindow(const TWorldWindow& world, int width, int height) {
  TWorldWindow view = world;
  const double worldWidth = world.xmax - world.xmin;
  const double worldHeight = world.ymax - world.ymin;
  // A zero-size client or world returns the world unchanged, so the division below never sees
  // zero.
  if (width <= 0 || height <= 0 || worldWidth == 0 || worldHeight == 0) return view;
  const double r = (static_cast<double>(width) / height) / (worldWidth / worldHeight);
  if (!std::isfinite(r) || r <= 0) return view;
  if (r >= 1) {
    view.xmin *= r;
    view.xmax *= r;
  } else {
    view.ymin /= r;
    view.ymax /= r;
  }
  return view;
}

TWorldWindow FittedWindow(const TSideViewScene& scene, int width, int height, const TSideRooms& rooms) {
  TWorldWindow none{0, 0, 0, 0};
  const double L = scene.wallLength;
  // No outline, or a wall length not positive and finite, gives the all-zero window that
  // IsDegenerate reports.
  if (!scene.hasOutline || !(L > 0) || !std::isfinite(L)) return none;
  const double m = scene.margin;
  double deepest = m + L;
  // Layers and water can push the bottom deeper, but never past m + 1.5 L.
  for (const TSideLayer& layer : scene.layers) deepest = std::max(deepest, std::min(layer.bottom, m + 1.5 * L));
  for (const auto& water : {scene.waterBackfill, scene.waterExcavation})
    if (water) deepest = std::max(deepest, std::min(m + *water, m + 1.5 * L));
  // Each tieback's horizontal reach, enlarged by 15%, can widen the backfill side up to 3 L. Its
  // depth plus length can deepen the bottom up to m + 1.5 L.
  double behind = 0.45 * L;  // backfill side, left of the wall
  for (const TSideTieback& tieback : scene.tiebacks) {
    const double reach = tieback.length * std::abs(std::cos(tieback.angle * 3.14159265358979323846 / 180)) * 1.15;
    behind = std::max(behind, std::min(reach, 3 * L));
    deepest = std::max(deepest, std::min(tieback.depth + tieback.length, m + 1.5 * L));
  }
  const double before = 0.35 * L;  // excavation side
  const double depthExtent = deepest + 0.04 * L;
  const double roomWidth = width - rooms.left - rooms.right;
  const double roomHeight = height - rooms.top - rooms.bottom;
  if (!(roomWidth > 0) || !(roomHeight > 0) || !std::isfinite(depthExtent)) return none;
  // One scale for both axes, the smaller of what height and width allow, so neither direction
  // overflows its room.
  const double scale = std::min(roomHeight / depthExtent, roomWidth / (behind + before));
  if (!(scale > 0) || !std::isfinite(scale)) return none;
  // Spare width is shared on both sides.
  const double wallAt = rooms.left + (roomWidth - (behind + before) * scale) / 2 + behind * scale;
  // x = 0 lands at pixel wallAt, and world y = 0 sits `rooms.top` pixels below the client top.
  return {-wallAt / scale, (width - wallAt) / scale, -rooms.top / scale, (height - rooms.top) / scale};
}

bool IsDegenerate(const TWorldWindow& view) {
  const double w = view.xmax - view.xmin;
  const double h = view.ymax - view.ymin;
  // NaN or infinite extents count as degenerate too.
  return !(std::isfinite(w) && std::isfinite(h)) || w == 0 || h == 0;
}

int ScreenX(const TWorldWindow& view, int width, double x) {
  // Linear map of [xmin, xmax] onto [0, width], rounded to the nearest pixel; a zero-width window
  // would divide by zero, which IsDegenerate detects.
  return static_cast<int>(std::lround(width * (x - view.xmin) / (view.xmax - view.xmin)));
}

int ScreenY(const TWorldWindow& view, int height, double y) {
  return static_cast<int>(std::lround(height * (y - view.ymin) / (view.ymax - view.ymin)));
}

// Inverse of ScreenY without rounding.
double WorldY(const TWorldWindow& view, int height, int sy) {
  return view.ymin + (view.ymax - view.ymin) * sy / height;
}

std::optional<std::string> DepthCaption(const TSideViewScene& scene, const TWorldWindow& view, int height, int sy) {
  if (IsDegenerate(view) || height <= 0) return std::nullopt;
  // Subtracting the margin turns world y back into depth: with m = 1, world y 4.3 reads "  Depth:
  // 3.3".
  return "  Depth: " + fixed1(WorldY(view, height, sy) - scene.margin);
}

}  // namespace dorvik

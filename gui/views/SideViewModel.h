#pragma once
// What the wall side view draws, taken from the project: the world window
// around the wall, the soil layers with their names and parameter lines, and
// the depths of the restraint, p-y curve and spring marks. Qt-free, so the
// geometry can be checked without a window.
//
// World coordinates: x across (0 at the wall's centre line), y down; a point
// at depth d lies at y = d + m, m being a tenth of the wall length.
#include <optional>
#include <string>
#include <vector>

namespace dorvik {

class TProgramData;

struct TWorldWindow {
  double xmin = -10;
  double xmax = 10;
  double ymin = 0;
  double ymax = 10;
};

struct TSideLayer {
  int soilType = 0;
  double top = 0;     // world y
  double bottom = 0;  // world y
  std::string name;
  std::string parameters;
};

// A tieback row: where it leaves the wall (world y), its angle below the
// horizontal (degrees) and its free length (world units).
struct TSideTieback {
  double depth = 0;
  double angle = 0;
  double length = 0;
};

struct TSideViewScene {
  double margin = 0;      // m
  double halfWidth = 0;   // a, the wall's half width
  double wallLength = 0;  // L
  double freeHeight = 0;
  double backfillSlope = 0;  // degrees
  bool hasOutline = false;
  TWorldWindow world;
  bool drawLayers = false;
  std::vector<TSideLayer> layers;
  std::vector<double> restraintDepths;  // world y of each mark
  std::vector<double> pyDepths;
  std::vector<double> springDepths;
  double activeWidth = 0;
  double pyWidth = 0;
  std::vector<TSideTieback> tiebacks;
  // Water depths below the top of each side (world units); none when not set.
  std::optional<double> waterBackfill;
  std::optional<double> waterExcavation;
  // Lengths are shown in `lengthUnit` ("m", "ft" or "L"): world units times
  // `toShownLength`.
  std::string lengthUnit = "m";
  double toShownLength = 1;
};

// A length of the drawing as it is labelled: "8.00 m", "26.25 ft".
std::string ShownLength(const TSideViewScene& scene, double worldLength);

// Raised when the project's numbers give no finite geometry.
struct ESideViewGeometry {
  std::string message;
};

// The scene of the current project. Raises ESideViewGeometry when the wall
// outline would not be finite.
TSideViewScene BuildSideViewScene(const TProgramData& project);

// The soil's name and parameter line for a layer of `soilType` whose
// parameter table holds `values` in its bottom row.
std::string SoilName(int soilType);
std::string SoilParameterLine(int soilType, const std::vector<double>& values);

// A number with up to 15 significant digits, "." as decimal separator.
std::string Digits15(double value);

// The world window stretched to a client of width x height pixels.
TWorldWindow ViewWindow(const TWorldWindow& world, int width, int height);

// Room the labels take, in pixels: the layer column at the left, the
// dimension labels at the right, a line above and below the drawing.
struct TSideRooms {
  int left = 0;
  int right = 0;
  int top = 0;
  int bottom = 0;
};

// The world window of a width x height client at one scale for x and y (so
// tieback angles read true): the depth from the top of the drawing to below
// the deepest item fills the height between the rooms, the wall stands where
// the tiebacks (backfill side, left) and the excavation side (right) fit
// between the rooms. Degenerate when the scene has no wall.
TWorldWindow FittedWindow(const TSideViewScene& scene, int width, int height, const TSideRooms& rooms);

// True when the view window has no width or no height: nothing is drawn.
bool IsDegenerate(const TWorldWindow& view);

// World to client pixels, rounded to the nearest integer.
int ScreenX(const TWorldWindow& view, int width, double x);
int ScreenY(const TWorldWindow& view, int height, double y);
// Client pixels to world.
double WorldY(const TWorldWindow& view, int height, int sy);

// The caption shown while the mouse is at client y: "  Depth: " and the depth
// with one decimal; nothing for a degenerate view.
std::optional<std::string> DepthCaption(const TSideViewScene& scene, const TWorldWindow& view, int height, int sy);

}  // namespace dorvik

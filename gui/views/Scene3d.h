#pragma once
// The 3D model of a project as lists of coloured solids and lines, built
// without OpenGL so that its geometry can be checked on its own; the 3D view
// compiles each list into an OpenGL display list.
//
// Model axes: x up the wall (depth d at x = -d), y along the wall line, z
// horizontal away from the wall with the backfill at negative z. Lengths in
// feet (English) or metres (SI).
#include <array>
#include <string>
#include <vector>

namespace dorvik {

class TProgramData;
class TGraphPlot;

struct TVec3 {
  double x = 0;
  double y = 0;
  double z = 0;
};

inline TVec3 operator+(TVec3 a, TVec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline TVec3 operator-(TVec3 a, TVec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline TVec3 operator*(TVec3 a, double s) { return {a.x * s, a.y * s, a.z * s}; }
inline TVec3 cross(TVec3 a, TVec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }

struct TRgba {
  float r = 0;
  float g = 0;
  float b = 0;
  float a = 1;
};

// A closed solid: its faces (each a convex polygon, outward counter-clockwise)
// filled with `fill`, and its edges drawn in `edge` unless `edge.a` is 0.
struct TSolid {
  std::vector<std::vector<TVec3>> faces;
  TRgba fill;
  TRgba edge;
  bool translucent() const { return fill.a < 1; }
};

struct TLine3 {
  TVec3 from;
  TVec3 to;
  TRgba colour;
};

struct TLabel3 {
  TVec3 at;
  std::string text;
};

struct TDrawList {
  std::vector<TSolid> solids;
  std::vector<TLine3> lines;
  std::vector<TLabel3> labels;
  bool empty() const { return solids.empty() && lines.empty() && labels.empty(); }
};

// The scene element switches of the "Show 3DView" menu and the label options.
struct TSceneSwitches {
  bool axes = true;
  bool waterLevel = true;
  bool soilLayers = true;
  bool retainingWall = true;
  bool additionalSurcharge = true;
  bool lateralSprings = true;
  bool tieBacks = true;
  bool concentratedLoads = true;
  bool boundaryConditions = true;
  bool deformedShape = false;
  bool undeformedModel = true;
  bool layerLabels = false;
  bool layerDepthLabels = false;
};

// The switches of the main window's "Show 3DView" menu, in menu order, with
// their items' captions.
struct TSceneSwitchItem {
  const char* caption;
  bool TSceneSwitches::*field;
};
inline constexpr TSceneSwitchItem kSceneSwitchItems[] = {
    {"Wall", &TSceneSwitches::retainingWall},
    {"Soil Layers", &TSceneSwitches::soilLayers},
    {"Water Level", &TSceneSwitches::waterLevel},
    {"Additional Surcharge", &TSceneSwitches::additionalSurcharge},
    {"Concentrated Loads", &TSceneSwitches::concentratedLoads},
    {"Tie Backs", &TSceneSwitches::tieBacks},
    {"Boundary Conditions", &TSceneSwitches::boundaryConditions},
    {"Lateral Springs", &TSceneSwitches::lateralSprings},
};

struct TBounds {
  TVec3 min;
  TVec3 max;
  bool empty = true;
  void Add(const TVec3& p);
  TVec3 Centre() const;
  TVec3 Size() const;
};

// The wall's dimensions in the scene's units.
struct TWallDims {
  double length = 0;     // L
  double width = 0;      // W, one wall element
  double thickness = 0;  // T
  double increment = 0;  // h
  int increments = 0;
};

TWallDims GetWallDims(const TProgramData& project);

// Centre lines of the 20 wall elements: y = ±(i + 0.5) W, i = 0 to 9.
std::array<double, 20> ElementPositions(double width);

// A node range of the spring and concentrated-load tables.
struct TNodeRange {
  int row = 0;  // the row that gives the values
  int from = 0;
  int to = 0;
};

// Rows taken in order; a mode-2 row runs to the end node of the next row,
// which is then skipped (a mode-2 last row acts as mode 1); an end above the
// start is taken equal to it; nodes are clamped to 0 .. `increments`.
std::vector<TNodeRange> NodeRanges(const std::vector<std::array<int, 3>>& modeFromTo, int increments);

struct TScene3d {
  TWallDims wall;
  TDrawList loading;  // surcharges
  TDrawList soil;     // layers and water
  TDrawList walls;    // wall elements, springs, loads, supports, tiebacks
  TDrawList axes;
  TBounds bounds;  // of every element
};

// The deflection of each station (scene units) from the deflection plot's
// curve of the block drawn (a staged project's current stage, else the
// first block), or an empty vector when the plot does not hold the
// results of this wall (a point per station and one below the tip,
// IncrementCount + 2 points).
std::vector<double> StationDeflections(const TGraphPlot& deflection, const TProgramData& project);

TScene3d BuildScene3d(const TProgramData& project, const TSceneSwitches& switches,
                      const std::vector<double>& deflections, double deformFactor);

// Box helpers.
TSolid Box(double x0, double x1, double y0, double y1, double z0, double z1, TRgba fill, TRgba edge);
// A brick from its eight corners: bottom face 0-1-2-3 and top face 4-5-6-7
// (4 above 0), bottom counter-clockwise seen from below.
TSolid Brick(const std::array<TVec3, 8>& corners, TRgba fill, TRgba edge);

// The colour of soil layer `number` (from 1): one of ten.
TRgba LayerColour(int number);

}  // namespace dorvik

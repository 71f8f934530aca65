#pragma once
// The view of the 3D window: rotation angles, fit scale and zoom, pan
// offsets, mouse mode, element switches and the deformed-shape factor, with
// the commands and mouse gestures that change them. Qt-free.
//
// Paint order of the transformations: rotate -90 degrees about z (the base
// orientation), then by the z, y and x angles, scale by zoom x fit scale,
// translate by the pan offsets.
#include <array>
#include <vector>

#include "gui/views/Scene3d.h"

namespace dorvik {

enum class TMouseMode { Panning = 1, Zooming = 2, Rotating = 3, ZoomWindow = 4 };

inline constexpr double kZoomStep = 1.4142;

struct TView3dState {
  long double angleZ = 0;
  long double angleY = 0;
  long double angleX = 0;
  double fitScale = 0;
  double zoom = 1;
  TVec3 pan;
  TMouseMode mouseMode = TMouseMode::Rotating;
  bool zoomWindow = false;
  TSceneSwitches switches;
  long double deformFactor = 0;
};

// The largest scale (pixels per scene unit) at which the scene's bounding
// sphere fits the client with 50 pixels to spare, so that the scene stays in
// view however it is turned about its centre; 0 when the scene has no extent.
double FitScale(int clientWidth, int clientHeight, const TBounds& bounds);

void RestartView(TView3dState& state, const TBounds& bounds);
void ZoomIn(TView3dState& state);
void ZoomOut(TView3dState& state);
// 1 front (angles 0), 2 x angle 90, 3 z angle 90, 4 z 22.5 and x 45.
void SetView(TView3dState& state, int view);
void ReverseView(TView3dState& state);

// The rotation part of the model-view transformation (row-major 3 x 3).
std::array<double, 9> RotationMatrix(const TView3dState& state);

// Mouse gestures: `start` is the state at the press, (dx, dy) the motion in
// client pixels since then (y down), `shift` keeps only the dominant
// direction.
TView3dState Panned(const TView3dState& start, double dx, double dy, bool shift);
TView3dState Zoomed(const TView3dState& start, double dy, int clientHeight);
// The mouse wheel: zoom by `factor` about the client point (x, y), which
// keeps the model point under it in place.
TView3dState WheelZoomed(const TView3dState& start, double x, double y, int clientWidth, int clientHeight,
                         double factor);
TView3dState Rotated(const TView3dState& start, double dx, double dy, int clientWidth, int clientHeight, bool shift);
// Zooms so that the box of client pixels fills the client, centred.
TView3dState ZoomedToBox(const TView3dState& start, double left, double top, double right, double bottom,
                         int clientWidth, int clientHeight);

// The deformed-shape factor stepped through the 1-2-...-9 sequence of its
// decade: up from 9 gives 10, down from 1 gives 0.9; up from 0 or less gives
// 1, down from 0 or less gives 0.
long double StepFactorUp(long double factor);
// The deformed-shape factor a view starts with: the largest deflection
// shows as about a tenth of the wall length, rounded down to the 1-2-...-9
// sequence of its decade; 0 without deflections.
long double InitialDeformFactor(double wallLength, const std::vector<double>& deflections);
long double StepFactorDown(long double factor);

}  // namespace dorvik

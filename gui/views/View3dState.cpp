/*
 * Holds the math of an interactive 3D view whose state is three angles, a zoom and a pan offset.
 * The pan, zoom, rotate and box-zoom helpers each return a new state from a start state and mouse
 * deltas. RotationMatrix builds the eye rotation from the angles, and its transpose carries screen
 * motions back into model axes so that moves follow the screen. The scale on screen is FitScale
 * times zoom. The step helpers move a deformation factor through 1 to 9 times powers of ten.
 */
#include "gui/views/View3dState.h"

#include <algorithm>
#include <cmath>

namespace dorvik {
namespace {

constexpr double kPi = 3.14159265358979323846;
// Every zoom change is clamped into this range.
constexpr double kSmallestZoom = 1e-4;
constexpr double kLargestZoom = 1e6;

using Matrix = std::array<double, 9>;

// Row-major 3x3 product: r[i][j] sums a[i][k] times b[k][j].
Matrix multiply(const Matrix& a, const Matrix& b) {
  Matrix r{};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      for (int k = 0; k < 3; ++k) r[3 * i + j] += a[3 * i + k] * b[3 * k + j];
  return r;
}

// Axis 0 is x, 1 is y and any other value z; the angle is in degrees.
Matrix rotation(double degrees, int axis) {
  const double t = degrees * kPi / 180;
  const double c = std::cos(t), s = std::sin(t);
  switch (axis) {
    case 0:
      return {1, 0, 0, 0, c, -s, 0, s, c};
    case 1:
      return {c, 0, s, 0, 1, 0, -s, 0, c};
    default:
      return {c, -s, 0, s, c, 0, 0, 0, 1};
  }
}

// Transposed matrix times vector: eye directions back to model axes.
TVec3 toModel(const Matrix& m, TVec3 v) {
  return {m[0] * v.x + m[3] * v.y + m[6] * v.z, m[1] * v.x + m[4] * v.y + m[7] * v.z,
          m[2] * v.x + m[5] * v.y + m[8] * v.z};
}

// Returns 0 for a non-positive or non-finite scale; Panned and WheelZoomed then leave the state
// unchanged.
double scaleOf(const TView3dState& state) {
  const double scale = state.fitScale * state.zoom;
  return scale > 0 && std::isfinite(scale) ? scale : 0;
}

}  // namespace

// Pixels per model unit that fit the bounds' diagonal into the smaller client side less 50 pixels:
// a 650x450 client and a 3 by 4 by 12 box, diagonal 13, give 400/13, about 30.8.
double FitScale(int clientWidth, int clientHeight, const TBounds& bounds) {
  const TVec3 size = bounds.Size();
  const double diameter = std::sqrt(size.x * size.x + size.y * size.y + size.z * size.z);
  if (!(diameter > 0) || !std::isfinite(diameter)) return 0;
  // At least one pixel of room, so tiny clients still give a positive scale.
  const double room = std::max(std::min(clientWidth, clientHeight) - 50, 1);
  return room / diameter;
}

void RestartView(TView3dState& state, const TBounds& bounds) {
  state.angleZ = state.angleY = state.angleX = 0;
  state.zoom = 1;
  // Panning by minus the centre puts the middle of the bounds at the origin.
  state.pan = bounds.Centre() * -1.0;
}

void ZoomIn(TView3dState& state) { state.zoom = std::min(state.zoom * kZoomStep, kLargestZoom); }
void ZoomOut(TView3dState& state) { state.zoom = std::max(state.zoom / kZoomStep, kSmallestZoom); }

// View 2 tilts 90 degrees about x, view 3 turns 90 about z, and view 4 is an oblique view; any
// other value leaves all angles at zero.
void SetView(TView3dState& state, int view) {
  state.angleZ = state.angleY = state.angleX = 0;
  if (view == 2) state.angleX = 90;
  if (view == 3) state.angleZ = 90;
  if (view == 4) {
    state.angleZ = 22.5L;
    state.angleX = 45;
  }
}

// Half a turn about x shows the model from the other side.
void ReverseView(TView3dState& state) { state.angleX += 180; }

std::array<double, 9> RotationMatrix(const TView3dState& state) {
  // A fixed -90 degree turn about z comes first, then z, y and x in that order.
  Matrix m = rotation(-90, 2);
  m = multiply(m, rotation(static_cast<double>(state.angleZ), 2));
  m = multiply(m, rotation(static_cast<double>(state.angleY), 1));
  return multiply(m, rotation(static_cast<double>(state.angleX), 0));
}

TView3dState Panned(const TView3dState& start, double dx, double dy, bool shift) {
  TView3dState state = start;
  const double scale = scaleOf(start);
  if (scale == 0) return state;
  // Shift keeps only the larger motion and zeroes the smaller; on a tie dx is kept.
  if (shift) (std::abs(dx) >= std::abs(dy) ? dy : dx) = 0;
  // The projection turns the eye's x and y half a turn (so that the wall
  // stands upright); a motion to the right and down is (-dx, +dy) in eye axes.
  const TVec3 move = toModel(RotationMatrix(start), TVec3{-dx, dy, 0}) * (1 / scale);
  state.pan = TVec3{start.pan.x + move.x, start.pan.y + move.y, start.pan.z + move.z};
  return state;
}

TView3dState Zoomed(const TView3dState& start, double dy, int clientHeight) {
  TView3dState state = start;
  if (clientHeight <= 0) return state;
  state.zoom = std::clamp(start.zoom * (1 - dy / clientHeight), kSmallestZoom, kLargestZoom);
  return state;
}

TView3dState WheelZoomed(const TView3dState& start, double x, double y, int clientWidth, int clientHeight,
                         double factor) {
  TView3dState state = start;
  const double before = scaleOf(start);
  if (before == 0 || !(factor > 0) || clientWidth <= 0 || clientHeight <= 0) return state;
  state.zoom = std::clamp(start.zoom * factor, kSmallestZoom, kLargestZoom);
  const double after = scaleOf(state);
  // The point's offset from the client centre in eye axes (the projection
  // turns x and y half a turn); the model point there stays there.
  const TVec3 eye{-(x - clientWidth / 2.0), y - clientHeight / 2.0, 0};
  // The pan shifts by the cursor's eye offset times the change in 1/scale, so the model point
  // under the cursor stays put. With the scale going from 10 to 20 and the cursor 100 pixels off
  // centre, pan moves 5 model units along that eye axis.
  const TVec3 move = toModel(RotationMatrix(start), eye) * (1 / after - 1 / before);
  state.pan = TVec3{start.pan.x + move.x, start.pan.y + move.y, start.pan.z + move.z};
  return state;
}

TView3dState Rotated(const TView3dState& start, double dx, double dy, int clientWidth, int clientHeight, bool shift) {
  TView3dState state = start;
  if (clientWidth <= 0 || clientHeight <= 0) return state;
  if (shift) (std::abs(dx) >= std::abs(dy) ? dy : dx) = 0;
  // Dragging the full client height or width turns 90 degrees.
  const double aboutScreenX = 90 * dy / clientHeight;
  const double aboutScreenY = 90 * dx / clientWidth;
  const double magnitude = std::hypot(aboutScreenX, aboutScreenY);
  if (magnitude == 0) return state;
  // The screen axis of the turn in model axes, rounded to the strongest
  // component when Shift keeps one direction.
  TVec3 axis = toModel(RotationMatrix(start), TVec3{-aboutScreenX, -aboutScreenY, 0});
  if (shift) {
    const double ax = std::abs(axis.x), ay = std::abs(axis.y), az = std::abs(axis.z);
    if (ax >= ay && ax >= az)
      axis = {axis.x, 0, 0};
    else if (ay >= az)
      axis = {0, axis.y, 0};
    else
      axis = {0, 0, axis.z};
  }
  const double length = std::sqrt(axis.x * axis.x + axis.y * axis.y + axis.z * axis.z);
  if (!(length > 0)) return state;
  // The axis is scaled to the drag's turn, and its model components are then added to the matching
  // angles.
  axis = axis * (magnitude / length);
  state.angleZ = start.angleZ + axis.z;
  state.angleY = start.angleY + axis.y;
  state.angleX = start.angleX + axis.x;
  return state;
}

TView3dState ZoomedToBox(const TView3dState& start, double left, double top, double right, double bottom,
                         int clientWidth, int clientHeight) {
  const double width = std::abs(right - left);
  const double height = std::abs(bottom - top);
  // Boxes under 3 pixels on either side count as clicks and change nothing.
  if (width < 3 || height < 3 || clientWidth <= 0 || clientHeight <= 0) return start;
  // The pan brings the box centre to the client centre, and the zoom uses the smaller ratio so the
  // whole box fits: a 200x100 box in an 800x600 client zooms 4 times.
  TView3dState state =
      Panned(start, clientWidth / 2.0 - (left + right) / 2, clientHeight / 2.0 - (top + bottom) / 2, false);
  state.zoom =
      std::clamp(start.zoom * std::min(clientWidth / width, clientHeight / height), kSmallestZoom, kLargestZoom);
  return state;
}

long double StepFactorUp(long double factor) {
  if (!(factor > 0) || !std::isfinite(static_cast<double>(factor))) return 1;
  // The factor splits into a mantissa in [1, 10) and a power of ten, then moves to the next whole
  // mantissa: 3.2 gives 4, 0.035 gives 0.04 and 9 gives 10. The small nudges keep exact powers of
  // ten from being read one decade low. Invalid input gives 1.
  const int exponent = static_cast<int>(std::floor(std::log10(static_cast<double>(factor)) + 1e-12));
  const long double decade = std::pow(10.0L, std::abs(exponent));
  const long double mantissa = exponent >= 0 ? factor / decade : factor * decade;
  const long double next = std::floor(mantissa + 1e-9L) + 1;
  return exponent >= 0 ? next * decade : next / decade;
}

long double StepFactorDown(long double factor) {
  if (!(factor > 0) || !std::isfinite(static_cast<double>(factor))) return 0;
  const int exponent = static_cast<int>(std::floor(std::log10(static_cast<double>(factor)) + 1e-12));
  const long double decade = std::pow(10.0L, std::abs(exponent));
  const long double mantissa = exponent >= 0 ? factor / decade : factor * decade;
  // Moves to the previous whole mantissa: 3.2 and 4 give 3, and 0.01 gives 0.009. Invalid input
  // gives 0.
  long double previous = std::ceil(mantissa - 1e-9L) - 1;
  int shift = exponent;
  if (previous < 1) {  // 1 steps down to 0.9 of the decade below
    previous = 9;
    --shift;
  }
  const long double scale = std::pow(10.0L, std::abs(shift));
  return shift >= 0 ? previous * scale : previous / scale;
}

long double InitialDeformFactor(double wallLength, const std::vector<double>& deflections) {
  double largest = 0;
  for (double d : deflections)
    if (std::isfinite(d)) largest = std::max(largest, std::abs(d));
  if (!(largest > 0) || !(wallLength > 0) || !std::isfinite(wallLength)) return 0;
  // The factor that makes the largest finite deflection a tenth of the wall length, rounded down
  // to 1 to 9 times a power of ten. L = 120 and a largest deflection of 0.05 give 240, then 200.
  // It is 0 when no deflection is usable.
  const long double wanted = wallLength / (10 * largest);
  // Down to 1, 2, ... 9 times a power of ten.
  const long double decade = std::pow(10.0L, std::floor(std::log10(wanted)));
  return std::max(1.0L, std::floor(wanted / decade + 1e-9L)) * decade;
}

}  // namespace dorvik

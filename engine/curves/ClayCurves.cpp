// The three clay criteria: soft clay, stiff clay with free water and stiff
// clay without free water (static loading).
#include <algorithm>
#include <cmath>

#include "engine/curves/CurveGeneration.h"
#include "engine/curves/EquivalentDepth.h"
#include "engine/output/FieldFormat.h"

namespace dorvik {
namespace {

// Active shift of the clays: the retained soil's overburden at the
// excavation level less twice the cohesion, over the width; never negative.
double clayShift(double width, double stress, double cohesion) {
  // The shift is B·σ − 2cB. For example, B=2, σ=100 and c=30 give 200−120=80. With c=60 the result
  // is −40, which becomes 0, and tiny positive values up to 1e-10 become 0 as well.
  const double shift = width * stress - 2 * cohesion * width;
  return shift <= 1.0e-10 ? 0.0 : shift;
}

// The curve rises as 0.5·pu·(y/y50)^(1/3) up to y=8·y50. There the cube root is 2, so p reaches
// exactly pu, and p stays at pu beyond that. Zero or negative y gives 0.
double softClayResistance(double y, double y50, double pu) {
  if (y <= 0) return 0;
  if (y <= 8 * y50) return 0.5 * pu * std::cbrt(y / y50);
  return pu;
}

// Here a=As·y50. The first segment is parabolic up to a. The second subtracts
// 0.055·pc·((y−a)/a)^1.25 up to 6a. residualStart equals that second segment at 6a, because
// 0.055·5^1.25 ≈ 0.411. The line then falls by 0.0625·pc/y50 per unit of y over 12a, which is a
// drop of 0.75·pc·As, so the final constant joins the line at 18a.
double wetStiffClayResistance(double y, double y50, double as, double pc) {
  const double a = as * y50;
  if (y <= a) return 0.5 * pc * std::sqrt(y / y50);
  if (y <= 6 * a) return 0.5 * pc * std::sqrt(y / y50) - 0.055 * pc * std::pow((y - a) / a, 1.25);
  const double residualStart = 0.5 * pc * std::sqrt(6 * as) - 0.411 * pc;
  if (y <= 18 * a) return residualStart - (0.0625 / y50) * pc * (y - 6 * a);
  return residualStart - 0.75 * pc * as;
}

}  // namespace

// The !(e50>0) test also stops on NaN. Layers below the first set equivalentTop at their first
// curve from the resistance accumulated above, and formulaDepth then uses it. Here y50=2.5·e50·B,
// so e50=0.02 and B=1 give y50=0.05.
CurvePair CurveGeneration::softClay(const CurveSite& site) {
  LayerState& state = layers_[site.layer];
  const double x = site.x;
  const double c = lookup_.cohesion(x);
  const double g = lookup_.averageUnitWeight(x);
  const double e50 = lookup_.e50(x);
  if (!(e50 > 0)) stopForLayer(site, "E50 OF THE SOFT CLAY IS ZERO OR NEGATIVE");
  if (site.first() && site.layer > 0)
    state.equivalentTop = clayEquivalentDepth(c, g, B_, resistanceAbove(site.layer), clayCrossoverDepth(c, g, B_));
  const double shift = clayShift(B_, stress_, c);
  const double y50 = 2.5 * e50 * B_;

  // The y grid runs 0, 0.008·y50, 0.25·y50 to 3.0·y50 in steps of 0.25, then 8, 15 and 20 times
  // y50. The point at 8·y50 is where the curve reaches pu.
  std::array<double, 17> y{};
  y[1] = 0.008 * y50;
  for (int i = 2; i <= 13; ++i) y[i] = 0.25 * (i - 1) * y50;
  y[14] = 8 * y50;
  y[15] = 15 * y50;
  y[16] = 20 * y50;

  CurvePair pair = newPair({'F', 3}, FileRowStyle::kOneBlank, x);
  const std::string heading =
      blanks(9) + "DEPTH BELOW GS" + blanks(6) + "DIAM" + blanks(8) + "C" + blanks(6) + "GAMMA AVG" + blanks(6) + "E50";
  const std::string units = unitsLineUnder(heading, {{"DEPTH BELOW GS", labels_.length},
                                                     {"DIAM", labels_.length},
                                                     {"C", labels_.stress},
                                                     {"GAMMA AVG", labels_.unitWeight}});
  for (int side = 0; side < 2; ++side) {
    const double x0 = sideDepth(site, side);
    const double xe = formulaDepth(site, x0);
    // For example, c=500, g=60, xe=10 and B=2 give np=3+1.2+2.5=6.7. That is below 9, so
    // pu=6.7·500·2=6700. A c of 0 gives np=0, so pu=0, unless the wall is continuous.
    const double np = c > 0 ? 3 + g * xe / c + 0.5 * xe / B_ : 0.0;
    double pu = np <= 9 ? np * c * B_ : 9 * c * B_;
    // For a continuous wall (width ratio below 1.1), pu is computed from the plain side depth x0,
    // not from the equivalent depth.
    if (continuousWall()) pu = x0 * g * B_ + 2 * c * B_;
    requireFinite(site, {c, g, e50, xe, pu});
    // Only the excavation side feeds the layer's running resistance. It uses the current pu times
    // the depth step, whereas the stiff clays use the trapezoid rule.
    if (side == 0) {
      if (!site.first()) state.resistanceSum += pu * (x - state.previousX);
      state.previousX = x;
      state.previousResistance = pu;
    }
    SideCurve& curve = pair.sides[side];
    curve.y = y;
    for (std::size_t i = 0; i < y.size(); ++i) curve.p[i] = softClayResistance(y[i], y50, pu);
    curve.block = heading + "\n" + units + "\n" + blanks(8) + fieldF(x0, 10, 2) + blanks(6) + fieldF(B_, 10, 3) + " " +
                  fieldD(c, 10, 4) + " " + fieldD(g, 10, 4) + " " + fieldD(e50, 12, 4) + "\n" + pointHeading();
    for (std::size_t i = 1; i < y.size(); ++i) {
      // The warning is reported only for points below 1e-14, which can occur only with a very
      // small y50. The modulus is evaluated at y=1e-14.
      if (y[i] < 1.0e-14) {
        const double modulus = 0.5 * pu * std::pow(y50 / 1.0e-14, 2.0 / 3.0) / y50;
        requireFinite(site, {modulus});
        curve.afterRows += blanks(5) + "**** WARNING ****\n";
        curve.afterRows += blanks(5) + "DEFLECTION IS LESS THAN 1.0E-14.  THE PROGRAM\n";
        curve.afterRows += blanks(5) + "USED A SOIL MODULUS OF " + fieldD(modulus, 12, 4) + "\n";
      }
    }
    // The block holds the parameter lines only. The 17 points get their multipliers and shift
    // here, after the criterion has computed them.
    finishSide(curve, side, pair.pMultiplier, pair.yMultiplier, shift);
  }
  return pair;
}

CurvePair CurveGeneration::stiffClayWithFreeWater(const CurveSite& site) {
  LayerState& state = layers_[site.layer];
  const CurveLayer& layer = profile_.layers[site.layer];
  const double x = site.x;
  const double c = lookup_.cohesion(x);
  const double g = lookup_.averageUnitWeight(x);
  const double e50 = lookup_.e50(x);
  if (!(e50 > 0)) stopForLayer(site, "E50 OF THE STIFF CLAY IS ZERO OR NEGATIVE");

  // Average cohesion: over the layer's curve depths (trapezoid rule), or for
  // the first layer the mean of the cohesion at its top and at x.
  double ca = c;
  // LayerState persists from curve to curve within a layer, so the integral restarts at each
  // layer's first curve. For example, c=40 at x=2 and then c=60 at x=4 give an integral of
  // 2·50=100, so ca=100/(4−2)=50.
  if (site.first()) {
    state.cohesionIntegral = 0;
  } else {
    state.cohesionIntegral += (x - state.previousX) * (c + state.previousCohesion) / 2;
    ca = state.cohesionIntegral / (x - layer.curveDepths.front());
  }
  // The cohesion at this depth is stored before the first-layer override of ca, so the next
  // trapezoid step uses c and not the average.
  state.previousCohesion = c;
  if (site.layer == 0) ca = lookup_.averageCohesion(x, site.layer);
  if (site.first() && site.layer > 0)
    state.equivalentTop = wetStiffClayEquivalentDepth(c, ca, g, B_, resistanceAbove(site.layer));
  const double shift = clayShift(B_, stress_, c);
  // Unlike the other clay criteria, y50 here is e50·B, without the factor of 2.5.
  const double y50 = e50 * B_;

  CurvePair pair = newPair({'F', 3}, FileRowStyle::kOneBlank, x);
  // This criterion's report omits the multiplier line under each side.
  pair.multiplierLine = false;
  const std::string heading = blanks(9) + "DEPTH BELOW GS" + blanks(6) + "DIAM" + blanks(8) + "C" + blanks(9) + "CAVG" +
                              blanks(4) + "GAMMA AVG" + blanks(6) + "E50";
  const std::string units = unitsLineUnder(heading, {{"DEPTH BELOW GS", labels_.length},
                                                     {"DIAM", labels_.length},
                                                     {"C", labels_.stress},
                                                     {"CAVG", labels_.stress},
                                                     {"GAMMA AVG", labels_.unitWeight}});
  for (int side = 0; side < 2; ++side) {
    const double x0 = sideDepth(site, side);
    const double xe = x0;  // the equivalent depth is not applied by this criterion
    const double as = stiffClayAs(x0 / B_);
    // pct grows with depth, and pcd=11·c·B caps it. The smaller of the two is used unless the wall
    // is continuous.
    const double pct = 2 * ca * B_ + g * B_ * xe + 2.83 * ca * xe;
    const double pcd = 11 * c * B_;
    double pc = std::min(pct, pcd);
    if (continuousWall()) pc = x0 * g * B_ + 2 * c * B_;
    // ks·y is an initial straight line that caps every point, so the curve never rises above the
    // subgrade line.
    const double ks = layer.modulus * xe;
    requireFinite(site, {c, ca, g, e50, as, pc, ks});
    if (side == 0) {
      // This is a trapezoid of the old and new pc, scaled by the residual factor of As, which
      // gives the accumulated resistance that lower layers use for their equivalent depth.
      if (!site.first())
        state.resistanceSum +=
            (x - state.previousX) * (pc + state.previousResistance) / 2 * wetStiffClayResidualFactor(as);
      state.previousX = x;
      state.previousResistance = pc;
    }
    SideCurve& curve = pair.sides[side];
    // Points 0 to 12 step by a/2 up to 6a, so the grid hits the segment breaks at a (i=2) and 6a
    // (i=12). It then adds 10a, 14a, 18a and 200a.
    for (int i = 0; i <= 12; ++i) curve.y[i] = i * 0.5 * as * y50;
    curve.y[13] = 10 * as * y50;
    curve.y[14] = 14 * as * y50;
    curve.y[15] = 18 * as * y50;
    curve.y[16] = 200 * as * y50;
    for (std::size_t i = 0; i < curve.y.size(); ++i)
      curve.p[i] = std::min(wetStiffClayResistance(curve.y[i], y50, as, pc), ks * curve.y[i]);
    curve.block = "\n\n" + heading + "\n" + units + "\n" + blanks(9) + fieldF(x0, 10, 2) + blanks(5) +
                  fieldF(B_, 10, 3) + " " + fieldD(c, 10, 2) + " " + fieldD(ca, 10, 2) + " " + fieldD(g, 10, 2) +
                  fieldD(e50, 12, 4) + "\n";
    finishSide(curve, side, pair.pMultiplier, pair.yMultiplier, shift);
  }
  return pair;
}

CurvePair CurveGeneration::stiffClayWithoutFreeWater(const CurveSite& site) {
  LayerState& state = layers_[site.layer];
  const double x = site.x;
  const double c = lookup_.cohesion(x);
  const double g = lookup_.averageUnitWeight(x);
  const double e50 = lookup_.e50(x);
  if (!(e50 > 0)) stopForLayer(site, "E50 OF THE STIFF CLAY IS ZERO OR NEGATIVE");
  const double ca = lookup_.averageCohesion(x, site.layer);
  if (site.first() && site.layer > 0)
    state.equivalentTop = clayEquivalentDepth(c, g, B_, resistanceAbove(site.layer), clayCrossoverDepth(c, g, B_));
  const double shift = clayShift(B_, stress_, c);
  // Here y50=2.5·e50·B. The grid is 16·y50 times the fractions, from 1e-5 up to 0.5, followed by
  // 16, 18 and 20 times y50.
  const double y50 = 2.5 * e50 * B_;

  std::array<double, 17> y{};
  static const double kFractions[] = {1.0e-5, 5.0e-5, 1.0e-4, 5.0e-4, 0.001, 0.005, 0.01,
                                      0.025,  0.05,   0.075,  0.1,    0.25,  0.5};
  for (int i = 0; i < 13; ++i) y[i + 1] = 16 * y50 * kFractions[i];
  y[14] = 16 * y50;
  y[15] = 18 * y50;
  y[16] = 20 * y50;

  CurvePair pair = newPair({'F', 5}, FileRowStyle::kOneBlank, x);
  const std::string heading = blanks(10) + "DEPTH BELOW GS" + blanks(5) + "DIAM" + blanks(8) + "C" + blanks(7) +
                              "CAVG" + blanks(4) + "GAMMA AVG" + blanks(5) + "E50";
  const std::string units = unitsLineUnder(heading, {{"DEPTH BELOW GS", labels_.length},
                                                     {"DIAM", labels_.length},
                                                     {"C", labels_.stress},
                                                     {"CAVG", labels_.stress},
                                                     {"GAMMA AVG", labels_.unitWeight}});
  const std::string pointHeadingLine = blanks(38) + "Y" + blanks(19) + "P";
  const std::string pointUnits =
      unitsLineUnder(pointHeadingLine, {{"Y", labels_.length}, {"P", labels_.forcePerLength}});
  for (int side = 0; side < 2; ++side) {
    const double x0 = sideDepth(site, side);
    const double xe = formulaDepth(site, x0);
    // For example, ca=c=100, g=50, B=1 and xe=4 give 300+200+200=700. That is below 9·c·B=900, so
    // pu=700.
    double pu = std::min(3 * ca * B_ + g * B_ * xe + 0.5 * ca * xe, 9 * c * B_);
    if (continuousWall()) pu = x0 * g * B_ + 2 * c * B_;
    requireFinite(site, {c, ca, g, e50, xe, pu});
    if (side == 0) {
      if (!site.first()) state.resistanceSum += (x - state.previousX) * (pu + state.previousResistance) / 2;
      state.previousX = x;
      state.previousResistance = pu;
    }
    SideCurve& curve = pair.sides[side];
    curve.y = y;
    // The quarter-power curve reaches pu exactly at 16·y50, because 16^0.25=2, and stays flat
    // beyond that.
    for (std::size_t i = 0; i < y.size(); ++i)
      curve.p[i] = y[i] <= 16 * y50 ? 0.5 * pu * std::pow(y[i] / y50, 0.25) : pu;
    curve.block = "\n\n" + heading + "\n" + units + "\n" + blanks(10) + fieldF(x0, 10, 2) + blanks(5) +
                  fieldF(B_, 10, 3) + fieldD(c, 10, 2) + fieldD(ca, 10, 2) + fieldD(g, 10, 2) + fieldD(e50, 12, 4) +
                  "\n" + pointHeadingLine + "\n" + pointUnits + "\n";
    finishSide(curve, side, pair.pMultiplier, pair.yMultiplier, shift);
  }
  return pair;
}

}  // namespace dorvik

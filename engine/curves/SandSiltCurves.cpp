// The sand and silt (c-phi soil) criteria (static loading): wedge and flow
// resistance with the factors A and B, and the four-segment curve.
#include <algorithm>
#include <cmath>

#include "engine/curves/CurveGeneration.h"
#include "engine/curves/EquivalentDepth.h"
#include "engine/output/FieldFormat.h"

namespace dorvik {
namespace {

// Sand uses 3.1416 for pi, here and in the degree conversion, while silt uses the full-precision
// value. Each passes its own value to its wedge and equivalent-depth formulas.
constexpr double kSandPi = 3.1416;
const double kSiltPi = 4 * std::atan(1.0);
constexpr double kRadiansToDegrees = 180.0 / 3.1416;

struct Wedge {
  double alpha, beta, ka, kp;
};

// alpha = phi/2 and beta = pi/4 + phi/2; ka and kp are the Rankine coefficients tan^2(pi/4 ∓
// phi/2).
Wedge wedgeOf(double phi, double pi) {
  return {phi / 2, pi / 4 + phi / 2, std::pow(std::tan(pi / 4 - phi / 2), 2), std::pow(std::tan(pi / 4 + phi / 2), 2)};
}

// Wedge (pst) and flow (psd) resistance of a sand at depth z.
struct Resistance {
  double wedge, flow;
};

// The wedge term grows with z squared and the flow term with z. The callers take the smaller of
// the two as ps.
Resistance sandResistance(double phi, const Wedge& w, double g, double z, double b) {
  const double k0 = 0.4;
  const double tb = std::tan(w.beta);
  const double tbp = std::tan(w.beta - phi);
  const double wedge = g * z *
                       (k0 * z * std::tan(phi) * std::sin(w.beta) / (tbp * std::cos(w.alpha)) +
                        tb / tbp * (b + z * tb * std::tan(w.alpha)) +
                        k0 * z * tb * (std::tan(phi) * std::sin(w.beta) - std::tan(w.alpha)) - w.ka * b);
  const double flow = w.ka * b * g * z * (std::pow(tb, 8) - 1) + k0 * b * g * z * std::tan(phi) * std::pow(tb, 4);
  return {wedge, flow};
}

// Coulomb passive coefficient of a vertical wall and level ground, wall friction d.
double coulombPassive(double phi, double d) {
  // Example: phi = 30° and d = 15° give root ≈ 0.395 and a coefficient ≈ 0.75 / (0.966 * 0.156) ≈
  // 4.98.
  const double root = 1 - std::sqrt(std::sin(phi + d) * std::sin(phi) / std::cos(d));
  return std::cos(phi) * std::cos(phi) / (std::cos(d) * root * root);
}

}  // namespace

CurvePair CurveGeneration::sand(const CurveSite& site) {
  LayerState& state = layers_[site.layer];
  const CurveLayer& layer = profile_.layers[site.layer];
  const double x = site.x;
  const double phi = lookup_.frictionAngle(x);
  const double g = lookup_.averageUnitWeight(x);
  const Wedge w = wedgeOf(phi, kSandPi);
  // The sand counts as frictionless when |sin phi| < 1e-5.
  const bool frictionless = std::sin(phi) * std::sin(phi) < 1.0e-10;
  // Only the first curve of a layer below the top one sets the layer's equivalent top, from the
  // resistance accumulated by the layers above.
  if (site.first() && site.layer > 0)
    state.equivalentTop = sandEquivalentDepth(phi, g, B_, resistanceAbove(site.layer), x, kSandPi);
  // Active shift: stress_ times ka times B; a value below 1e-5, including a negative one, becomes
  // 0.
  double shift = stress_ * w.ka * B_;
  if (shift < 1.0e-5) shift = 0;
  // Example: B = 12 gives yu = 0.45 and ym = 0.2.
  const double yu = 3 * B_ / 80;
  const double ym = B_ / 60;

  CurvePair pair = newPair({'F', 3}, FileRowStyle::kOneBlank, x);
  const std::string heading = blanks(11) + "DEPTH BELOW GS" + blanks(2) + "DIAM" + blanks(3) + "PHI" + blanks(2) +
                              "GAMMA AVG" + blanks(4) + "A" + blanks(4) + "B" + blanks(5) + "PCT" + blanks(7) + "PCD";
  const std::string units = unitsLineUnder(heading, {{"DEPTH BELOW GS", labels_.length},
                                                     {"DIAM", labels_.length},
                                                     {"PHI", labels_.degrees},
                                                     {"GAMMA AVG", labels_.unitWeight},
                                                     {"PCT", labels_.forcePerLength},
                                                     {"PCD", labels_.forcePerLength}});
  std::array<double, 17> y{};
  // Twelve even points reach ym, then come yu and three more points spaced B apart; y[0] stays 0.
  for (int i = 1; i <= 12; ++i) y[i] = i * ym / 12;
  y[13] = yu;
  y[14] = yu + B_;
  y[15] = yu + 2 * B_;
  y[16] = yu + 3 * B_;

  for (int side = 0; side < 2; ++side) {
    const double x0 = sideDepth(site, side);
    const double xe = formulaDepth(site, x0);
    const double factorA = sandFactorA(x0 / B_);
    const double factorB = sandFactorB(x0 / B_);
    const Resistance r = sandResistance(phi, w, g, xe, B_);
    double ps = std::min(r.wedge, r.flow);
    // At a continuous wall, the wedge and flow value is replaced by the Coulomb passive value with
    // wall friction phi/2, taken at the side's depth x0.
    if (continuousWall()) ps = B_ * coulombPassive(phi, phi / 2) * g * x0;
    const double kx = layer.modulus * xe;
    // A sand without friction or weight has no resistance, at soldier piles
    // and at a continuous wall alike: its curve is the active shift alone.
    if (frictionless || !(ps > 0) || !std::isfinite(ps)) ps = 0;
    const double pu = factorA * ps;
    const double pm = factorB * ps;
    requireFinite(site, {phi, g, xe, factorA, factorB, r.wedge, r.flow, pu, pm, kx});
    // The layer resistance for the next layer's equivalent depth is summed from the excavation
    // side only. It adds trapezoids between successive curves, plus pu times the distance from the
    // last curve to the layer bottom. Example: pu 5 at 10, pu 15 at 20, bottom 25 gives 100 + 75 =
    // 175.
    if (side == 0) {
      if (!site.first()) state.resistanceSum += (x - state.previousX) * (pu + state.previousResistance) / 2;
      if (site.last()) state.resistanceSum += (layer.bottom - x) * pu;
      state.previousX = x;
      state.previousResistance = pu;
    }
    SideCurve& curve = pair.sides[side];
    curve.y = y;
    if (ps > 0) {
      // m is the slope from (ym, pm) to (yu, pu). A parabola C y^(1/n) through (ym, pm) with slope
      // m there needs n = pm / (m ym).
      const double m = (pu - pm) / (yu - ym);
      const double n = pm / (ym * m);
      const double cParabola = pm / std::pow(ym, 1 / n);
      // yk is where kx y meets the parabola: kx yk = C yk^(1/n) gives yk = (C/kx)^(n/(n-1)). When
      // xe <= 0, kx is not positive and yk is forced to 2B.
      double yk = std::pow(cParabola / kx, n / (n - 1));
      if (xe <= 0) yk = 2 * B_;
      for (std::size_t i = 0; i < y.size(); ++i) {
        const double yi = y[i];
        double p;
        if (yi < ym)
          p = yi <= yk ? kx * yi : cParabola * std::pow(yi, 1 / n);
        else if (yi < yu)
          p = pm + m * (yi - ym);
        else
          p = pu;
        // Capping by kx y keeps every point on or below the initial line.
        curve.p[i] = std::min(p, kx * yi);
      }
    }
    curve.block = heading + "\n" + units + "\n" + blanks(10) + fieldF(x0, 10, 2) + blanks(4) + fieldF(B_, 7, 2) +
                  fieldF(phi * kRadiansToDegrees, 7, 2) + fieldE(g, 9, 2) + blanks(2) + fieldF(factorA, 5, 2) +
                  fieldF(factorB, 5, 2) + fieldE(r.wedge, 9, 2) + fieldE(r.flow, 9, 2) + "\n" + pointHeading();
    finishSide(curve, side, pair.pMultiplier, pair.yMultiplier, shift);
  }
  return pair;
}

CurvePair CurveGeneration::silt(const CurveSite& site) {
  LayerState& state = layers_[site.layer];
  const CurveLayer& layer = profile_.layers[site.layer];
  const double x = site.x;
  const double phi = lookup_.frictionAngle(x);
  const double c = lookup_.cohesion(x);
  const double g = lookup_.averageUnitWeight(x);
  // Silt requires a friction angle; zero friction stops the run after the console warning.
  if (std::sin(phi) * std::sin(phi) < 1.0e-10) {
    console_ << "\n\n";
    console_ << blanks(7) << "WARNING-------The Angle of the slope can not\n";
    console_ << blanks(7) << "              be greater than the internal  \n";
    console_ << blanks(7) << "              friction angle of the sand.   \n";
    stopForLayer(site, "THE FRICTION ANGLE OF THE SILT IS ZERO");
  }
  const Wedge w = wedgeOf(phi, kSiltPi);
  if (site.first() && site.layer > 0)
    state.equivalentTop = siltEquivalentDepth(c, phi, g, B_, resistanceAbove(site.layer), x, kSiltPi);
  // Cohesion lowers the active shift by 2 c sqrt(ka) B, and a result below 1e-5 becomes 0.
  double shift = stress_ * w.ka * B_ - 2 * c * std::sqrt(w.ka) * B_;
  if (shift < 1.0e-5) shift = 0;
  const double yu = 3 * B_ / 80;
  const double ym = B_ / 60;

  CurvePair pair = newPair({'E', 3}, FileRowStyle::kTwoBlanks, x);
  const std::string heading = blanks(5) + "DEPTH" + blanks(6) + "DIAM" + blanks(6) + "PHI" + blanks(2) + "GAMMA AVG" +
                              blanks(8) + "A" + blanks(9) + "B" + blanks(5) + "Puc" + blanks(7) + "Pu" +
                              std::string(1, static_cast<char>(237));
  const std::string units = unitsLineUnder(heading, {{"DEPTH", labels_.length},
                                                     {"DIAM", labels_.length},
                                                     {"PHI", labels_.degrees},
                                                     {"GAMMA AVG", labels_.unitWeight},
                                                     {"Puc", labels_.forcePerLength},
                                                     {"Pu", labels_.forcePerLength}});
  std::array<double, 17> y{};
  for (int i = 1; i <= 12; ++i) y[i] = i * ym / 12;
  y[13] = yu;
  // Silt spaces its last three points B/2 apart, where sand uses B.
  y[14] = yu + B_ / 2;
  y[15] = yu + B_;
  y[16] = yu + 1.5 * B_;

  for (int side = 0; side < 2; ++side) {
    const double x0 = sideDepth(site, side);
    const double xe = formulaDepth(site, x0);
    const double factorA = sandFactorA(xe / B_);
    const double factorB = sandFactorB(xe / B_);
    const Resistance r = sandResistance(phi, w, g, xe, B_);
    double ps = std::min(r.wedge, r.flow);
    // The continuous wall uses the fixed wall friction 0.1745333 here, where sand uses phi/2.
    if (continuousWall()) ps = B_ * coulombPassive(phi, 0.1745333) * g * x0;
    // Cohesion part; without cohesion it is zero (the limit of Np c B).
    double puc = 0;
    if (c != 0) {
      // Np is capped at 9. Example: c = 5, g = 0.05, xe = 60, B = 12 gives Np = 3 + 0.6 + 2.5 =
      // 6.1 and puc = 6.1 * 5 * 12 = 366.
      const double np = 3 + g * xe / c + 0.5 * xe / B_;
      puc = np < 9 ? np * c * B_ : 9 * c * B_;
    }
    if (continuousWall()) puc = x0 * g * B_ + 2 * c * B_;
    const double pu = factorA * ps;
    // Adding puc to 1.5 ps can make pm exceed pu, so m may be negative; n uses |m| to stay
    // positive.
    const double pm = 1.5 * ps + puc;
    const double kx = layer.modulus * xe;
    requireFinite(site, {phi, c, g, xe, factorA, factorB, ps, puc, pu, pm, kx});
    if (side == 0) {
      if (!site.first()) state.resistanceSum += (x - state.previousX) * (pu + state.previousResistance) / 2;
      if (site.last()) state.resistanceSum += (layer.bottom - x) * pu;
      state.previousX = x;
      state.previousResistance = pu;
    }

    const double m = (pu - pm) / (yu - ym);
    const double n = pm / (std::fabs(m) * ym);
    const double cParabola = pm / std::pow(ym, 1 / n);
    double yk = std::pow(cParabola / kx, n / (n - 1));
    double yi = 0, yj = 0;
    // Case 1 is line, parabola, straight segment, then pu. When yk falls outside [0, ym), the line
    // is intersected with the ym-yu segment instead (case 2). Failing that, the line runs straight
    // to pu (case 3) if it reaches pu at or past yu; otherwise case 1 is kept.
    int curveCase = 1;
    if (xe <= 0) {
      yk = 2 * B_;
    } else if (!(yk >= 0 && yk < ym)) {
      // yi solves kx y = pm + m (y - ym).
      yi = (pm - m * ym) / (kx - m);
      if (yi >= ym && yi < yu) {
        curveCase = 2;
      } else {
        yj = pu / kx;
        // yj is where kx y reaches pu.
        curveCase = yj >= yu ? 3 : 1;
      }
    }
    SideCurve& curve = pair.sides[side];
    curve.y = y;
    // Without resistance at ym (no weight, no cohesion) the curve is the
    // active shift alone.
    for (std::size_t i = 0; i < y.size() && pm > 0; ++i) {
      const double yy = y[i];
      double p;
      if (curveCase == 2)
        p = yy <= yi ? kx * yy : (yy <= yu ? (yy - yi) * m + yi * kx : pu);
      else if (curveCase == 3)
        p = yy <= yj ? kx * yy : pu;
      else if (yy <= yk)
        p = kx * yy;
      else if (yy <= ym)
        p = cParabola * std::pow(yy, 1 / n);
      else if (yy <= yu)
        p = pm + m * (yy - ym);
      else
        p = pu;
      curve.p[i] = std::min(p, kx * yy);
    }
    curve.block = heading + "\n" + units + "\n" + fieldF(x0, 10, 2) + fieldF(B_, 10, 2) +
                  fieldF(phi * kRadiansToDegrees, 10, 1) + fieldE(g, 10, 3) + fieldF(factorA, 10, 2) +
                  fieldF(factorB, 10, 2) + fieldE(puc, 10, 3) + fieldE(ps, 10, 3) + "\n" + pointHeading();
    finishSide(curve, side, pair.pMultiplier, pair.yMultiplier, shift);
  }
  return pair;
}

}  // namespace dorvik

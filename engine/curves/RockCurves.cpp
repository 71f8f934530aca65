// The strong-rock and weak-rock criteria. Neither has an active shift, adds
// to the layer resistance of the equivalent-depth method, or uses it.
#include <algorithm>
#include <cmath>

#include "engine/curves/CurveGeneration.h"
#include "engine/output/FieldFormat.h"

namespace dorvik {

// Strong rock: the curve rises with modulus 2000 s up to y1 = 0.0004 B, then with slope 100 s up
// to y2, where p reaches pu = s B. From y2 on, the point takes the residual 0.5 g B x0 without the
// p-multiplier.
CurvePair CurveGeneration::strongRock(const CurveSite& site) {
  const double x = site.x;
  const double qu = lookup_.cohesion(x);
  const double g = lookup_.averageUnitWeight(x);
  if (!(qu > 0)) stopForLayer(site, "THE COMPRESSIVE STRENGTH OF THE ROCK IS ZERO OR NEGATIVE");
  const double s = qu / 2;
  const double es = 2000 * s;
  const double y1 = 0.0004 * B_;
  const double p1 = es * y1;
  const double pu = s * B_;
  // Example: qu = 100, B = 12 gives s = 50, y1 = 0.0048, p1 = 480, pu = 600 and y2 = 120 / 5000 +
  // 0.0048 = 0.0288.
  const double y2 = (pu - p1) / (100 * s) + y1;

  CurvePair pair = newPair({'D', 3}, FileRowStyle::kPacked, x);
  pair.sideHeadings = false;
  pair.multiplierLine = false;
  // Both texts are 21 characters wide, so DIAM and C land in the same columns on either side.
  static const char* const kDepthHeadings[] = {"DEPTH-EXCAVATION SIDE", "DEPTH-BACKFILL SIDE  "};
  for (int side = 0; side < 2; ++side) {
    const double x0 = sideDepth(site, side);
    const double residual = 0.5 * g * B_ * x0;
    requireFinite(site, {qu, g, y2, residual});
    SideCurve& curve = pair.sides[side];
    for (int i = 0; i < 17; ++i) {
      // Points are spaced y2/15 apart. Point 15 sits exactly at y2 and point 16 lies beyond it, so
      // both take the residual.
      const double y = i * y2 / 15;
      double p;
      if (y < y1)
        p = pair.pMultiplier * es * y;
      else if (y < y2)
        p = pair.pMultiplier * ((y - y1) * 100 * s + p1);
      else
        p = residual;
      // Multipliers are applied inline here and finishSide is not called, so this curve gets no
      // active shift.
      curve.y[i] = pair.yMultiplier * y;
      curve.p[i] = p;
    }
    const std::string heading = blanks(17) + kDepthHeadings[side] + blanks(5) + "DIAM" + blanks(8) + "C" + blanks(7);
    curve.block =
        "\n\n" + heading + "\n" +
        unitsLineUnder(heading, {{"DEPTH", labels_.length}, {"DIAM", labels_.length}, {"C", labels_.stress}}) + "\n" +
        blanks(24) + fieldF(x0, 10, 2) + blanks(5) + fieldF(B_, 10, 3) + fieldE(s, 10, 1) + "\n" + pointHeading();
  }
  return pair;
}

// Weak rock: pur grows linearly with depth into the layer down to 3B and is constant below. The
// curve follows kir y up to ya, then (pur/2)(y/yrm)^0.25, capped at pur.
CurvePair CurveGeneration::weakRock(const CurveSite& site) {
  const CurveLayer& layer = profile_.layers[site.layer];
  const double x = site.x;
  const double qu = lookup_.cohesion(x);
  const double g = lookup_.averageUnitWeight(x);
  const double krm = lookup_.e50(x);
  const double rqd = lookup_.sixthValue(x);
  const double em = layer.modulus;
  // The zero-strength stop only applies from a layer's second curve on; the layer's first curve is
  // generated even with qu near zero.
  if (qu < 1.0e-10 && !site.first()) {
    console_ << "\n";
    console_ << blanks(7) << "--------------------WARNING----------------------\n";
    console_ << blanks(7) << "THE COHESIVE STRENGTH IS 0 FOR ROCK ACCORING TO THE INPUT\n";
    console_ << blanks(7) << "DATA. PLEASE ENTER THE CORRECT VALUE AND RUN IT AGAIN.\n";
    stopForLayer(site, "THE COMPRESSIVE STRENGTH OF THE WEAK ROCK IS ZERO");
  }
  if (!(krm > 0)) stopForLayer(site, "KRM OF THE WEAK ROCK IS ZERO OR NEGATIVE");
  // Example: RQD 0 gives alphaR 1, and RQD 100 gives 1 - 100/150 = 1/3.
  const double alphaR = 1 - rqd / 150;
  // qur averages qu here with the cohesion stored in strength entry 2 * layer.
  const double qur = (profile_.strengths[2 * site.layer].cohesion + qu) / 2;
  const double yrm = krm * B_;
  static const double kFractions[] = {0.0005, 0.001, 0.003, 0.006, 0.009, 0.02, 0.04, 0.06, 0.08,
                                      0.1,    0.25,  0.5,   0.75,  1.0,   4.0,  8.0,  12.0};

  CurvePair pair = newPair({'E', 3}, FileRowStyle::kTwoBlanks, x);
  pair.multiplierLine = false;
  const std::string heading = blanks(14) + "DEPTH" + blanks(5) + "DIAM" + blanks(7) + "Qu" + blanks(7) + " Eu " +
                              blanks(3) + "GAMMA AVG" + blanks(6) + "E50";
  const std::string units = unitsLineUnder(heading, {{"DEPTH", labels_.length},
                                                     {"DIAM", labels_.length},
                                                     {"Qu", labels_.stress},
                                                     {"Eu", labels_.stress},
                                                     {"GAMMA AVG", labels_.unitWeight}});
  for (int side = 0; side < 2; ++side) {
    const double x0 = sideDepth(site, side);
    // The 1e-8 keeps the depth into the layer positive at the layer top.
    const double xr = x0 - layer.top + 1.0e-8;
    double pur, kir;
    if (xr <= 3 * B_) {
      pur = alphaR * qur * B_ * (1 + 1.4 * xr / B_);
      kir = (100 + 400 * xr / (3 * B_)) * em;
    } else {
      pur = 5.2 * alphaR * qur * B_;
      kir = 500 * em;
    }
    // ya is where kir y meets (pur/2)(y/yrm)^0.25. Solving kir ya = (pur/2) ya^0.25 / yrm^0.25
    // gives ya^(3/4) = (pur/2) / (yrm^0.25 kir).
    const double ya = std::pow((pur / 2) / std::pow(yrm, 0.25) / kir, 4.0 / 3.0);
    requireFinite(site, {qu, g, krm, em, pur, kir});
    SideCurve& curve = pair.sides[side];
    for (int i = 0; i < 17; ++i) {
      // Points are fixed fractions of yrm, from 0.0005 to 12 times yrm, so no point sits at y = 0.
      const double y = yrm * kFractions[i];
      const double p = y < ya ? kir * y : std::min((pur / 2) * std::pow(y / yrm, 0.25), pur);
      curve.y[i] = y;
      curve.p[i] = p;
    }
    curve.block = heading + "\n" + units + "\n" + blanks(10) + fieldF(x0, 10, 2) + fieldF(B_, 10, 3) +
                  fieldE(qu, 10, 2) + fieldE(em, 10, 2) + fieldE(g, 10, 2) + fieldE(krm, 12, 3) + "\n" + pointHeading();
    // Unlike strong rock, the multipliers are handed to finishSide, with a zero shift.
    finishSide(curve, side, pair.pMultiplier, pair.yMultiplier, 0.0);
  }
  return pair;
}

}  // namespace dorvik

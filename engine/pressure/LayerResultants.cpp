// Resultant forces of the active earth pressure and of the water pressure of
// every layer above the excavation level (report only), and the check that
// their sum pushes the wall towards the excavation.
#include <cmath>
#include <vector>

#include "engine/output/FieldFormat.h"
#include "engine/pressure/EarthPressureWork.h"
#include "engine/pressure/SurchargePressure.h"

namespace dorvik {
namespace {

// PA1 is the uniform part (overburden at the top plus surcharge) acting at Z1, PA2 the triangle
// from the layer's own weight at Z2, PA3 the cohesion reduction, and PA4 the bottom triangle used
// when the top is in tension, at Z3; PW1 and PW2 hold the water forces as negative numbers.
struct LayerResultant {
  double PA1 = 0, PA2 = 0, PA3 = 0, PA4 = 0;
  double Z1 = -1000.0, Z2 = -1000.0, Z3 = -1.0E-5, ZC = 0;
  double PW1 = 0, PW2 = 0;
};

// Force of the current surcharge on the layer: ten slices, each taking the
// pressure at its bottom.
double surchargeForce(const PressureWork& work, const PressureLayer& layer) {
  const CurrentSurcharge& s = work.current;
  // Thickness 50 gives dz = 5 and pressures at 5, 10, ..., 50 below the top; magnitudes at or
  // below 1.0E-4 count as absent.
  const double dz = layer.thickness / 10.0;
  double force = 0.0;
  for (int k = 1; k <= 10; ++k) {
    const double z = layer.top + k * dz;
    if (s.pointLoad > 1.0E-4) force += dz * pointLoadPressure(s.pointLoad, s.distance, work.H, z);
    if (s.lineLoad > 1.0E-4) force += dz * lineLoadPressure(s.lineLoad, s.distance, work.H, z, kResultantConstants);
    if (s.stripLoad > 1.0E-4) force += dz * stripLoadPressure(s.stripLoad, s.distance, s.width, z, kResultantConstants);
  }
  return force;
}

LayerResultant activeResultant(const PressureWork& work, int L) {
  const PressureLayer& layer = work.layer(L);
  const double ka = work.KA[L - 1], ta = work.TA[L - 1], pmod = layer.modifier;
  const double thk = layer.thickness, c = layer.cohesion, sigv = work.SIGV[L - 1];
  LayerResultant r;
  r.PA1 = sigv * ka * thk * pmod;
  r.Z1 = layer.top + thk / 2.0;
  r.PA1 += surchargeForce(work, layer);
  // Drained layers below the water table use the buoyant weight, since the water force is reported
  // separately.
  const double g = work.drainedBelowWaterTable(L) ? layer.unitWeight - work.GAMW : layer.unitWeight;
  r.PA2 = thk * thk * (g / 2.0) * ka * pmod;
  r.Z2 = layer.top + 2.0 * thk / 3.0;
  r.PA3 = -(2.0 * c * ta * thk * pmod);
  // Here a is the tension at the top and b the pressure at the bottom, taken from the next layer's
  // overburden; similar triangles give ZC, the height of the compressed zone above the bottom.
  // With a = 3, b = 1 and thk = 8, ZC = 2, PA4 = pmod and Z3 = bottom - 2/3. L + 1 is valid
  // because L <= LP - 1.
  if (r.PA1 + r.PA3 < 0.0) {
    // The layer top is in tension: only the bottom triangle pushes.
    r.PA1 = r.PA2 = r.PA3 = 0.0;
    const double a = 2.0 * c * ta - sigv * ka;
    const double b = work.SIGV[L] * ka - 2.0 * c * ta;
    r.ZC = (a + b) != 0.0 ? b * thk / (a + b) : 0.0;
    r.PA4 = b > 0.0 ? pmod * r.ZC * b / 2.0 : 0.0;
    r.Z3 = work.layer(L + 1).top - r.ZC / 3.0;
  }
  return r;
}

std::string forceAndDepth(double force, double depth) {
  return blanks(1) + fieldF(finiteValue(force, "LAYER FORCE"), 10, 2) + blanks(1) +
         fieldF(finiteValue(depth, "LAYER FORCE DEPTH"), 6, 2);
}

}  // namespace

// Only layers 1..LP-1 lie above the excavation level; when LP is 0, no layer rows are written and
// net stays 0.
void describeLayerResultants(PressureWork& work, std::ostream& out, std::ostream& console) {
  const PressureLabels& u = work.labels;
  const int lp = work.LP(), lw = work.LW();
  std::vector<LayerResultant> resultants(work.NL());

  writeSectionBox(out, "*      ACTIVE EARTH PRESSURE OF EACH LAYER       *");
  out << blanks(6) << " LAYER    PA1     Z1       PA2     Z2         PA3     Z3"
      << "        PA4" << '\n';
  out << blanks(6) << "  NO" << u.stress << u.length << u.stress << u.length << u.stress << u.length << u.stress
      << '\n';
  for (int L = 1; L <= lp - 1; ++L) {
    const LayerResultant r = activeResultant(work, L);
    resultants[L - 1] = r;
    out << blanks(6) << fieldI(L, 2) << forceAndDepth(r.PA1, r.Z1) << forceAndDepth(r.PA2, r.Z2)
        << forceAndDepth(r.PA3, r.Z3) << blanks(1) << fieldF(finiteValue(r.PA4, "LAYER FORCE"), 10, 2) << '\n';
  }

  double zw = 0.0;
  // zw becomes the top of layer LW, which lies at DWB, and is then advanced layer by layer.
  for (int L = 1; L < lw; ++L) zw += work.layer(L).thickness;
  if (lw <= lp - 1) {
    writeSectionBox(out, "*      ACTIVE WATER PRESSURE OF EACH LAYER       *");
    out << blanks(6) << " LAYER    PW1     Z1       PW2     Z2" << '\n';
    out << blanks(6) << "  NO" << '\n';
    for (int L = lw > 0 ? lw : 1; L <= lp - 1; ++L) {
      const PressureLayer& layer = work.layer(L);
      LayerResultant& r = resultants[L - 1];
      // A top at DWB within tolerance counts as below the water table; undrained layers get no
      // separate water force.
      const bool topAboveWaterTable = !(std::fabs(zw - work.DWB) < kDepthTolerance || zw > work.DWB);
      if (layer.drained && !topAboveWaterTable) {
        // PW1 is zero at layer LW and grows with depth below DWB; both forces are printed negated,
        // at the PA1 and PA2 depths.
        r.PW1 = -((zw - work.DWB) * work.GAMW * layer.thickness);
        r.PW2 = -(layer.thickness * layer.thickness * work.GAMW / 2.0);
        out << blanks(6) << fieldI(L, 2) << forceAndDepth(-r.PW1, r.Z1) << forceAndDepth(-r.PW2, r.Z2) << '\n';
      }
      zw += layer.thickness;
    }
  }

  double net = 0.0;
  for (int L = 1; L <= lp - 1; ++L) {
    const LayerResultant& r = resultants[L - 1];
    // Subtracting the negative PW values adds the water forces; a total under the depth tolerance
    // is reported on both streams, and the run goes on.
    net += r.PA1 + r.PA2 + r.PA3 + r.PA4 - r.PW1 - r.PW2;
  }
  if (net < kDepthTolerance) {
    const char* message = "\n\n     Net active pressure is negative.\n\n";
    console << message;
    out << message;
  }
}

}  // namespace dorvik

// Effective overburden at every layer top and the earth-pressure
// coefficients of every layer.
#include <cmath>

#include "engine/output/FieldFormat.h"
#include "engine/pressure/EarthPressureCoefficients.h"
#include "engine/pressure/EarthPressureWork.h"

namespace dorvik {
namespace {

void writeSlopeWarning(std::ostream& out) {
  out << "\n\n**** WARNING ******\n"
      << "THE BACKFILL SLOPE ANGLE SHOULD BE LESS THAN THE 'INTERNAL FRICTION ANGLE OF SAND.\n";
}

// A top at DWB within tolerance counts as below the water table.
void computeOverburden(PressureWork& work, std::ostream& out) {
  const int nl = work.NL();
  work.belowWaterTable.assign(nl, 0);
  work.SIGV.assign(nl, 0.0);
  for (int i = 1; i <= nl; ++i) {
    const double top = work.layer(i).top;
    work.belowWaterTable[i - 1] = std::fabs(top - work.DWB) < kDepthTolerance || top > work.DWB;
  }
  writeSectionBox(out, "*            EFFECTIVE OVERBURDEN STRESS         *");
  out << blanks(6) << "          DEPTH                     STRESS       " << '\n';
  out << blanks(16) << work.labels.length << blanks(22) << work.labels.stress << '\n';
  // The surface value is the uniform pressure; each lower top adds the total weight of the layers
  // above it.
  work.SIGV[0] = work.QS;
  for (int i = 2; i <= nl; ++i)
    work.SIGV[i - 1] = work.SIGV[i - 2] + work.layer(i - 1).thickness * work.layer(i - 1).unitWeight;
  // Pore pressure is removed only after all sums are built, so one deduction never carries into
  // the next layer; a top 5 below DWB loses 5 * GAMW.
  for (int i = 1; i <= nl; ++i) {
    const double top = work.layer(i).top;
    if (work.belowWaterTable[i - 1]) work.SIGV[i - 1] -= (top - work.DWB) * work.GAMW;
    const double stress = finiteValue(work.SIGV[i - 1], "EFFECTIVE OVERBURDEN STRESS");
    out << blanks(12) << fieldE(top, 10, 3) << blanks(17) << fieldE(stress, 10, 3) << '\n';
  }
}

void computeCoefficients(PressureWork& work, std::ostream& out, std::ostream& notes) {
  const int nl = work.NL();
  work.KA.assign(nl, 0.0);
  work.TA.assign(nl, 0.0);
  work.KP.assign(nl, 0.0);
  writeSectionBox(out, "* ACTIVE AND PASSIVE EARTH PRESSURE COEFFICIENT  *");
  out << blanks(6) << "  LAYER         ACTIVE EARTH     PASSIVE EARTH   "
      << "  OPTIONAL EARTH" << '\n';
  out << blanks(6) << "   NO.          COEFFICIENT      COEFFICIENT     "
      << "  COEFFICIENT   " << '\n';
  for (int i = 1; i <= nl; ++i) {
    const PressureLayer& layer = work.layer(i);
    const ActiveCoefficient active = activeCoefficient(layer.frictionAngle, work.BETA);
    // Warns once per layer starting above the excavation level, both in the notes and in the
    // report.
    if (active.slopeTooSteep && layer.top < work.H) {
      writeSlopeWarning(notes);
      writeSlopeWarning(out);
    }
    const double ka = finiteValue(active.ka, "ACTIVE EARTH PRESSURE COEFFICIENT");
    const double kp = finiteValue(passiveCoefficient(layer.frictionAngle), "PASSIVE EARTH PRESSURE COEFFICIENT");
    // The printed active coefficient is always the computed one, even when a user coefficient
    // replaces it below.
    out << blanks(10) << fieldI(i, 2) << blanks(9) << fieldE(ka, 10, 3) << blanks(8) << fieldE(kp, 10, 3) << blanks(8)
        << fieldE(layer.userCoefficient, 10, 3) << '\n';
    work.KA[i - 1] = ka;
    work.TA[i - 1] = active.ta;
    work.KP[i - 1] = kp;
    // A positive user coefficient replaces KA and zeroes TA, which drops the 2 c TA cohesion term
    // later; KP is unaffected.
    if (layer.userCoefficient > 1.0E-7) {
      work.KA[i - 1] = layer.userCoefficient;
      work.TA[i - 1] = 0.0;
    }
  }
}

}  // namespace

// Both steps must run before describeLayerResultants and samplePressure, which index SIGV,
// belowWaterTable, KA, TA and KP by layer.
void computeOverburdenAndCoefficients(PressureWork& work, std::ostream& report, std::ostream& notes) {
  computeOverburden(work, report);
  computeCoefficients(work, report, notes);
}

}  // namespace dorvik

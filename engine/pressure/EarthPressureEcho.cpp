// Echo of the wall, surcharge and soil data of the earth-pressure step.
#include <cmath>
#include <string>

#include "engine/output/FieldFormat.h"
#include "engine/pressure/EarthPressureWork.h"
#include "engine/run/ErrorStop.h"

namespace dorvik {
namespace {

// A label already as long as the width is returned whole, so the '=' column shifts rather than the
// label being cut.
std::string padded(const std::string& label, std::size_t width) {
  return label.size() >= width ? label : label + std::string(width - label.size(), ' ');
}

// The unit text follows the value directly; the labels from pressureLabels carry their own leading
// blanks.
void wallLine(std::ostream& out, const std::string& label, double value, const std::string& unit) {
  out << blanks(6) << padded(label, 39) << "= " << fieldE(value, 10, 3) << unit << '\n';
}

// The narrower label column lines these rows up with the "SURCHARGE LOADING NO." row.
void surchargeLine(std::ostream& out, const std::string& label, double value, const std::string& unit) {
  out << blanks(6) << padded(label, 29) << "= " << fieldE(value, 10, 3) << unit << '\n';
}

void echoWall(const PressureWork& work, std::ostream& out) {
  const PressureLabels& u = work.labels;
  const SoilBlock& soil = work.input.soil;
  writeSectionBox(out, "*                WALL INFORMATION                *");
  wallLine(out, "FREE HEIGHT OF WALL", work.H, u.length);
  wallLine(out, "WIDTH FOR EARTH PRESSURE, WA", soil.activeWidth, u.length);
  wallLine(out, "WIDTH FOR SOIL RESISTANCE, WP", soil.pyWidth, u.length);
  wallLine(out, "DEPTH TO THE WATER TABLE AT BACKFILL", work.DWB, u.length);
  wallLine(out, "DEPTH TO THE WATER TABLE AT EXCAVATION", work.DWE, u.length);
  wallLine(out, "UNIT WEIGHT OF WATER", work.GAMW, u.unitWeight);
  wallLine(out, "SLOPE OF THE BACKFILL (deg.)", work.BETA, "");
  wallLine(out, "MODIFICATION FOR ACTIVE EARTH PRESSURE", work.FACTOR, "");
}

// Takes the work non-const because each recognised row overwrites work.current; after the loop it
// holds the last row of type 1, 2 or 3, which is the one surchargeForce applies when
// describeLayerResultants runs later.
void echoSurcharges(PressureWork& work, std::ostream& out) {
  const PressureLabels& u = work.labels;
  writeSectionBox(out, "*              SURCHARGE INFORMATION             *");
  out << blanks(6) << "UNIFORM SURFACE PRESSURE     =" << fieldE(work.QS, 10, 3) << u.stress << '\n';
  int number = 0;
  for (const Surcharge& row : work.input.soil.surcharges) {
    // The number counts every row, including skipped types, so rows of types 1, 5, 2 are printed
    // as numbers 1 and 3.
    ++number;
    CurrentSurcharge& current = work.current;
    if (row.type == 1) {
      current.pointLoad = row.magnitude;
      // Zeroing the other two magnitudes leaves one kind active; width changes only for strips, so
      // a later point or line row keeps the old width, which is unused while stripLoad is zero.
      current.lineLoad = current.stripLoad = 0.0;
      current.distance = row.distance;
    } else if (row.type == 2) {
      current.lineLoad = row.magnitude;
      current.pointLoad = current.stripLoad = 0.0;
      current.distance = row.distance;
    } else if (row.type == 3) {
      current.stripLoad = row.magnitude;
      current.pointLoad = current.lineLoad = 0.0;
      current.distance = row.distance;
      current.width = row.width;
    } else {
      continue;
    }
    out << blanks(6) << padded("SURCHARGE LOADING NO.", 29) << "= " << fieldI(number, 10) << '\n';
    if (row.type == 1) surchargeLine(out, "POINT LOAD", row.magnitude, u.force);
    if (row.type == 2) surchargeLine(out, "LINE LOAD", row.magnitude, u.forcePerLength);
    if (row.type == 3) {
      surchargeLine(out, "STRIP LOAD", row.magnitude, u.stress);
      surchargeLine(out, "WIDTH OF THE STRIP LOAD", row.width, u.length);
    }
    surchargeLine(out, "HORIZONTAL DISTANCE BETWEEN", row.distance, u.length);
    // Completes the distance label; for strips the distance is measured to the middle of the
    // strip.
    out << blanks(6) << (row.type == 3 ? "WALL AND MIDDLE OF STRIP WIDTH" : "THE WALL AND SURCHARGE") << '\n';
  }
}

void echoSoil(const PressureWork& work, std::ostream& out) {
  writeSectionBox(out, "*                SOIL INFORMATION                *");
  const int unitSystem = work.input.unitSystem;
  // Column headings exist only for unit systems 1 and 2; other systems get the layer rows without
  // headings.
  if (unitSystem == 1 || unitSystem == 2) {
    out << blanks(15) << "TOTAL" << blanks(17) << "TOTAL UNIT" << '\n';
    out << blanks(7) << "LAYER THICKNESS COHESION  PHI   WEIGHT   DRAINED  ZTOP" << '\n';
    if (unitSystem == 1)
      out << blanks(7) << "NO." << blanks(5) << "IN" << blanks(8) << "PSI" << blanks(5) << "DEG" << blanks(5) << "PCI"
          << blanks(5) << "T OR F" << blanks(3) << "IN" << '\n';
    else
      out << blanks(7) << "NO." << blanks(6) << "M " << blanks(7) << "kPa" << blanks(5) << "DEG" << blanks(3)
          << "kN/M^3" << blanks(4) << "T OR F" << blanks(3) << " M " << '\n';
  }
  int number = 0;
  // Lists the subdivided layers, so an input layer cut at the excavation level or the water table
  // shows as two rows, each with its own top.
  for (const PressureLayer& layer : work.sub.layers) {
    ++number;
    out << blanks(7) << fieldI(number, 3) << fieldF(layer.thickness, 9, 1) << fieldF(layer.cohesion, 11, 1)
        << fieldF(layer.frictionAngle, 6, 1) << fieldF(layer.unitWeight, 9, 3) << blanks(5) << fieldL(layer.drained, 1)
        << fieldF(layer.top, 10, 2) << '\n';
  }
}

}  // namespace

// Returning the value lets callers wrap an expression inline; NaN or infinity ends the run with an
// ErrorStop naming the quantity.
double finiteValue(double value, const char* what) {
  if (!std::isfinite(value))
    throw ErrorStop("ERROR STOP -- EARTH PRESSURE: " + std::string(what) +
                    " IS NOT A FINITE NUMBER; CHECK THE SOIL AND SURCHARGE DATA");
  return value;
}

void writeSectionBox(std::ostream& out, const std::string& title) {
  const std::string stars(50, '*');
  // Callers pass 50-character titles framed by asterisks, so the title lines up with the star
  // rows.
  out << "\n\n" << blanks(6) << stars << '\n' << blanks(6) << title << '\n' << blanks(6) << stars << '\n';
}

// Report order is wall, surcharges, soil; the surcharge step also leaves work.current set for the
// layer resultants.
void echoWallAndSoil(PressureWork& work, std::ostream& report) {
  echoWall(work, report);
  echoSurcharges(work, report);
  echoSoil(work, report);
}

}  // namespace dorvik

/*
 * Checks a soil block, fills the shared pressure work state and runs the pressure steps in a fixed
 * order: layer subdivision, data echo, two layer checks, overburden and coefficients, layer
 * resultants, sampling. The sampled rows are then formatted into the pressure file, whose text is
 * built in memory and written when the file closes. runEarthPressureStep joins generation and the
 * file and returns the backfill stress at the excavation level.
 */
#include "engine/pressure/EarthPressure.h"

#include <fstream>

#include "engine/output/FieldFormat.h"
#include "engine/output/ScratchFile.h"
#include "engine/pressure/EarthPressureWork.h"
#include "engine/run/ErrorStop.h"

namespace dorvik {
namespace {

// More input layers than this stops the block before this step writes any report line.
constexpr std::size_t kMaxInputLayers = 10;

void checkInput(const SoilBlock& soil) {
  if (soil.freeHeight < 0.0) throw ErrorStop("ERROR STOP -- NEGATIVE FREE HEIGHT OF WALL");
  if (soil.waterDepthBackfill < 0.0) throw ErrorStop("ERROR STOP -- NEGATIVE DEPTH TO THE WATER TABLE AT BACKFILL");
  if (soil.waterDepthExcavation < 0.0) throw ErrorStop("ERROR STOP -- NEGATIVE DEPTH TO THE WATER TABLE AT EXCAVATION");
  if (soil.layers.size() > kMaxInputLayers) throw storageExceeded();
}

// The input layers top down with their thicknesses and top-of-layer values.
std::vector<PressureLayer> inputLayers(const SoilBlock& soil) {
  std::vector<PressureLayer> layers;
  // Each thickness is measured from the previous bottom, starting at depth 0: bottoms 3 and 7 give
  // thicknesses 3 and 4.
  double previousBottom = 0.0;
  for (const SoilLayer& in : soil.layers) {
    PressureLayer layer;
    layer.thickness = in.bottomDepth - previousBottom;
    layer.unitWeight = in.top[kUnitWeight];
    layer.cohesion = in.top[kCohesion];
    layer.frictionAngle = in.top[kFrictionAngle];
    const bool rock = in.type == 6 || in.type == 7;  // the sixth value is no coefficient
    layer.userCoefficient = rock ? 0.0 : in.top[kPressureCoefficient];
    // Types 4 to 7 count as drained, the two rock types included.
    layer.drained = in.type >= 4 && in.type <= 7;
    layers.push_back(layer);
    previousBottom = in.bottomDepth;
  }
  return layers;
}

}  // namespace

EarthPressureResult generateEarthPressure(const EarthPressureInput& input, std::ostream& report, std::ostream& notes,
                                          std::ostream& console) {
  const SoilBlock& soil = input.soil;
  checkInput(soil);
  PressureWork work(input);
  work.labels = pressureLabels(input.unitSystem);
  work.H = soil.freeHeight;
  work.DWB = soil.waterDepthBackfill;
  work.DWE = soil.waterDepthExcavation;
  work.QS = soil.topSurcharge;
  work.FACTOR = soil.activePressureFactor;
  work.BETA = soil.backfillSlope;
  // System 2 takes 9.81; systems 1 and 3 both take 0.036.
  work.GAMW = input.unitSystem == 2 ? 9.81 : 0.036;
  work.current.distance = soil.legacyDistance;
  work.current.pointLoad = soil.legacyPointLoad;
  work.current.lineLoad = soil.legacyLineLoad;
  work.current.stripLoad = soil.legacyStripLoad;
  work.current.width = soil.legacyStripWidth;

  work.sub = subdivideLayers(inputLayers(soil), work.H, work.DWB, work.FACTOR);
  echoWallAndSoil(work, report);
  // These checks come after the echo, so the report already holds the wall and soil data when
  // either stops the block.
  if (work.LP() == 0)
    throw ErrorStop(
        "ERROR STOP -- NO SOIL LAYER AT THE EXCAVATION LEVEL: THE SOIL LAYERS MUST REACH BELOW "
        "THE FREE HEIGHT OF WALL");
  if (work.sub.overflow)
    throw ErrorStop(
        "ERROR STOP -- MORE THAN 20 SOIL LAYERS AFTER THE CUTS AT THE EXCAVATION LEVEL AND THE "
        "WATER TABLE");
  computeOverburdenAndCoefficients(work, report, notes);
  describeLayerResultants(work, report, console);
  return samplePressure(work);
}

std::string writePressureFile(const EarthPressureResult& result, const std::string& path) {
  ScratchFile file(path);
  if (!file.isOpen())
    throw ErrorStop("ERROR STOP -- THE GENERATED EARTH PRESSURE CANNOT BE WRITTEN TO THE WORKING FOLDER");
  file << result.pointCount << '\n';
  // Rows are appended to the file's in-memory text, after the count line.
  FieldWriter rows(file.text());
  for (const PressureSample& p : result.points) {
    rows.blanks(5);
    rows.fieldE(p.depth, 10, 3);
    rows.blanks(4);
    rows.fieldE(p.net, 10, 3);
    rows.blanks(4);
    rows.fieldE(p.soil, 10, 3);
    rows.blanks(4);
    rows.fieldE(p.surcharge, 10, 3);
    rows.character('\n');
  }
  // Without this flush the last rows would still be in the writer's buffer when close writes the
  // text to the file.
  rows.flush();
  if (!file.close())
    throw ErrorStop("ERROR STOP -- THE GENERATED EARTH PRESSURE COULD NOT BE WRITTEN COMPLETELY TO THE WORKING FOLDER");
  // Moved out only after close has written it to the file.
  return file.takeText();
}

double runEarthPressureStep(const EarthPressureInput& input, std::ostream& report, std::ostream& notes,
                            std::ostream& console, std::string* pressureFileText) {
  { std::ofstream debug("debug.dat", std::ios::out | std::ios::trunc); }  // stays empty
  const EarthPressureResult result = generateEarthPressure(input, report, notes, console);
  std::string text = writePressureFile(result, "ZELTAR.001");
  // When no pointer is given the text is dropped; the file itself is still written.
  if (pressureFileText) *pressureFileText = std::move(text);
  return result.backfillStressAtExcavation;
}

}  // namespace dorvik

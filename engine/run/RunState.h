#pragma once
// All state of one engine run. One object is created per call of the entry
// and everything the run reads, computes and writes lives in it; nothing
// survives the call.
#include <array>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/input/FreeFormatReader.h"
#include "engine/input/SoilBlock.h"
#include "engine/solver/WallModel.h"

namespace dorvik {

// The short unit texts spliced into column headings.
struct UnitLabels {
  std::string lengthLabel3, forceLabel4, lengthLabel2, forceLabel3;
  std::string slashLabel = "/", dashLabel = "-", powerLabel = "**", twoLabel = "2";
  std::string threeLabel = "3  ", fourLabel = "4", radianLabel = "RAD";
};
UnitLabels unitLabelsFor(int unitSystem);

// A row of p-y modification factors (R9).
struct PyModifier {
  double depth = 0;
  double pMultiplier = 0;
  double yMultiplier = 0;
};

// An external curve set as handed to the curve step: its points with the
// set's multipliers already applied.
struct ExternalCurve {
  int station = 0;
  int pointCount = 0;
  double pMultiplier = 1;
  double yMultiplier = 1;
  std::vector<double> y;
  std::vector<double> p;
};

// A point of the earth-pressure table. After the table is complete netLoad
// holds the net load times incrementLength (a force per station).
struct PressurePoint {
  double depth = 0;
  double netLoad = 0;
  double soilPart = 0;
  double surchargePart = 0;
};

// One row of the results part of the plot data file.
struct ResultRow {
  double depth = 0, deflection = 0, moment = 0, shear = 0, netReaction = 0;
};

struct RunState {
  RunState() = default;
  RunState(const RunState&) = delete;
  RunState& operator=(const RunState&) = delete;

  // Run-control file
  std::string versionText;   // 12 characters
  std::string headingText1;  // trailing blanks removed
  std::string headingText2;
  int headingNumber = 0;
  std::string dataFileName, reportFileName, plotFileName, notesFileName;

  // Files of the run. The three output streams write to the files' buffers
  // during a run; tests may point them at string buffers instead.
  std::ifstream dataFile;
  std::unique_ptr<FreeFormatReader> input;                     // reads dataFile
  std::unique_ptr<char[]> reportSpace, plotSpace, notesSpace;  // the buffers' storage, declared first
  std::filebuf reportBuffer, plotBuffer, notesBuffer;
  std::ostream report{nullptr};
  std::ostream plot{nullptr};
  std::ostream notes{nullptr};

  // Problem loop
  int problemNumber = 0;
  std::string problemTitle;  // 80 characters
  std::string firstTitle;
  int problemEndCode = 0;
  int plotCaseCode = 1;
  std::string fixedTime;  // "YYYY-MM-DD HH:MM:SS" to fix the date line (tests)

  // Header R2
  int unitSystem = 0;
  int restraintCount = 0;
  int stiffnessRowCount = 0;
  int pyModifierCount = 0;
  int earthPressureMode = 0;
  int pyCurveMode = 0;
  int externalCurveCount = 0;
  int stageCount = 0;
  int momentEiSetCount = 0;
  int tiebackCount = 0;

  // Control values R3 and what follows from them
  int incrementCount = 0;
  double incrementLength = 0;
  double maxDeflection = 0;
  double closureTolerance = 0;
  double freeHeight = 0;
  double tiebackWidth = 0;
  double wallLength = 0;
  double twoIncrements = 0;  // 2 h
  double incrementSquared = 0;
  double incrementCubed = 0;

  UnitLabels labels;
  int earthPressureGenerated = 0;
  int curvesGenerated = 0;

  // Tables of the block
  int concentratedRowCount = 0;
  int springRowCount = 0;
  int supportRowCount = 0;  // springs plus tiebacks
  double tiebackTopDepth = 0;
  double tiebackBottomDepth = 0;
  std::vector<double> supportDepths;  // of the single-station spring and tieback rows, in row order
  std::vector<PyModifier> pyModifiers;
  std::vector<ExternalCurve> externalCurves;
  SoilBlock soil;
  std::vector<PressurePoint> pressure;
  std::vector<int> plottedPoints;  // indices into pressure
  long soilFirstLine = 0;          // lines of the project data file holding R11, named when
  long soilLastLine = 0;           // what was generated from them cannot be read back
  double pressureWidth = 0;
  double lastNetPressure = 0;
  double backfillStressAtExcavation = 0;  // left by the pressure step for the curve step
  int curveSetCount = 0;

  // Station data, curve tables and the solution
  WallModel wall;
  std::vector<ResultRow> resultRows;
};

}  // namespace dorvik

/*
 * Reads and analyses problem blocks one after another, all sharing one RunState. startBlock reads
 * the title and the R2 header, resets the per-block tables and writes the heading. readBlockInput
 * reads the rest of the block, and solveBlock iterates the wall and writes its results. After each
 * block an end code decides whether another block follows. Every failure inside the loop reaches a
 * single handler as an ErrorStop, which reports it before the closing lines are written.
 */
#include "engine/run/ProblemLoop.h"

#include <new>

#include "engine/input/BlockInput.h"
#include "engine/output/FieldFormat.h"
#include "engine/output/ReportLines.h"
#include "engine/output/Results.h"
#include "engine/run/ErrorStop.h"
#include "engine/run/ReportHeading.h"
#include "engine/solver/Solver.h"
#include "engine/solver/StationData.h"

namespace dorvik {

namespace {

void startBlock(RunState& s) {
  FreeFormatReader& in = *s.input;
  std::string title = in.readLine("R1 TITLE");
  // The line end is removed before the cut, and the title is then padded to 80 characters, so
  // problemTitle always has exactly 80.
  title = withoutLineEnd(title).substr(0, 70);
  title.resize(80, ' ');
  s.problemTitle = title;
  ++s.problemNumber;
  // firstTitle keeps block 1's title; titleLine shows it for every stage and every long-term block
  // after the first.
  if (s.problemNumber == 1) s.firstTitle = s.problemTitle;

  // Per-block settings.
  s.problemEndCode = 0;
  // Settings and tables left over from the previous block are reset here, before its header is
  // read.
  s.wall.iterationLimit = kDefaultIterationLimit;
  s.resultRows.clear();
  s.soil = SoilBlock();
  s.pyModifiers.clear();
  s.externalCurves.clear();
  s.pressure.clear();
  s.plottedPoints.clear();
  s.tiebackTopDepth = s.tiebackBottomDepth = 0;
  s.supportDepths.clear();
  s.supportRowCount = s.concentratedRowCount = s.springRowCount = 0;
  s.lastNetPressure = s.backfillStressAtExcavation = 0;
  s.curveSetCount = 0;

  in.beginRead("R2 HEADER");
  s.unitSystem = in.readInt();
  s.restraintCount = in.readInt();
  s.stiffnessRowCount = in.readInt();
  s.pyModifierCount = in.readInt();
  s.earthPressureMode = in.readInt();
  s.pyCurveMode = in.readInt();
  s.externalCurveCount = in.readInt();
  s.stageCount = in.readInt();
  s.momentEiSetCount = in.readInt();
  s.tiebackCount = in.readInt();

  // From the second block on, two empty lines separate the new heading from the previous block's
  // report.
  if (s.problemNumber > 1) {
    writeLine(s.report);
    writeLine(s.report);
  }
  writeReportHeading(s);
}

void solveBlock(RunState& s) {
  WallModel& wall = s.wall;
  // Rigidity is updated before the first iteration only when the block has moment-EI sets.
  if (!wall.momentEiSets.empty()) updateRigidity(wall);
  writeLine(s.report);
  writeLine(s.report, titleLine(s));
  writeMonitorHeader(s);
  // The monitor writes one notes line for each iteration.
  iterateWall(wall, [&](const WallModel& w) { writeLine(s.notes, monitorLine(w)); });
  writeSolutionResults(s);
}

void writeErrorStop(RunState& s, const std::string& message, int trailingBlankLines) {
  writeLine(s.report);
  writeLine(s.report);
  writeLine(s.report, blanks(5) + message);
  for (int i = 0; i < trailingBlankLines; ++i) writeLine(s.report);
}

}  // namespace

void analyseBlock(RunState& s) {
  startBlock(s);
  readBlockInput(s);
  solveBlock(s);
}

void runProblemLoop(RunState& s) {
  try {
    try {
      for (;;) {
        analyseBlock(s);
        s.input->beginRead("R14 END CODE");
        s.problemEndCode = s.input->readInt();
        // An end code equal to stageCount counts as 0 and ends the run. For example, with
        // stageCount 3, a code of 3 stops the loop, while a code of 9 goes on with plotCaseCode 2.
        if (s.problemEndCode == s.stageCount) s.problemEndCode = 0;
        if (s.problemEndCode == 0) break;
        s.plotCaseCode = s.problemEndCode == 9 ? 2 : s.stageCount;
        writeResultsPart(s);
      }
    } catch (const std::bad_alloc&) {
      throw storageExceeded();
    } catch (const ErrorStop&) {
      throw;
    } catch (const std::exception& failure) {
      throw ErrorStop(std::string("ERROR STOP -- ") + failure.what());
    }
  } catch (const ErrorStop& stop) {
    writeErrorStop(s, stop.what(), stop.trailingBlankLines());
    // After an error stop, the end code is set to 0 and the result rows are cleared, so the
    // results part written below has no rows.
    s.problemEndCode = 0;
    s.resultRows.clear();
  }
  writeLine(s.report);
  writeLine(s.report);
  writeLine(s.report);
  writeLine(s.report, "     END OF ANALYSIS                             ");
  // Only a run ending with code 0 or an error stop writes its results part here; nonzero codes
  // wrote theirs inside the loop.
  if (s.problemEndCode == 0) writeResultsPart(s);
}

}  // namespace dorvik

// Writing the project data file and stage blocks in the current format.
#include "gui/project/ProgramData.h"
#include "gui/project/SafeFile.h"
#include "gui/project/SoilParameters.h"

#include "gui/units/NumberFormat.h"

#include <algorithm>
#include <cmath>

namespace dorvik {

namespace {

constexpr const char* kLineEnd = "\r\n";
constexpr const char* kPlaceholder = "0.0  ";

std::string number(long double value, const char* what) {
  const double v = static_cast<double>(value);
  if (!std::isfinite(v))
    throw ProjectWriteError(std::string("The project holds a value that is not a finite number (") + what + ").");
  return formatFileNumber(v);
}

// One record: items joined by the separators given with them.
class Record {
 public:
  explicit Record(std::string& out) : out_(out) {}
  ~Record() { out_ += kLineEnd; }
  Record(const Record&) = delete;
  Record& operator=(const Record&) = delete;

  Record& item(const std::string& text, const char* separatorBefore = "\t") {
    if (!first_) out_ += separatorBefore;
    first_ = false;
    out_ += text;
    return *this;
  }
  Record& integer(long long value, const char* separatorBefore = "\t") {
    return item(std::to_string(value), separatorBefore);
  }
  Record& real(long double value, const char* what, const char* separatorBefore = "\t") {
    return item(number(value, what), separatorBefore);
  }

 private:
  std::string& out_;
  bool first_ = true;
};

void line(std::string& out, const std::string& text) {
  out += text;
  out += kLineEnd;
}

}  // namespace

void TProgramData::prepareForWriting() {
  const auto emptyUnless = [this](bool on, TableRole role) {
    if (!on) Table(role).SetRowCount(0);
  };
  emptyUnless(ApplyRestraints, TableRole::Soillayer);
  emptyUnless(ApplyConcentratedLoads, TableRole::BoundCond);
  emptyUnless(ApplyExternalPY, TableRole::PYCurves2);
  emptyUnless(ApplyPYModification, TableRole::PYMod);
  emptyUnless(ApplySprings, TableRole::SoilStrength);
  emptyUnless(ApplyTiebacks, TableRole::TiebackTable1);
  if (UserEarthPressure) GenerateEarthPressure = false;
  TGridTable& stiffness = Table(TableRole::PileSect);
  if (stiffness.RowCount() > 0) stiffness.Data(2, stiffness.RowCount() - 1).SetInteger(1);
  LongTermMarker = LongTermAnalysis ? 9 : 0;
}

void TProgramData::writeBlock(std::string& out, bool longTerm, int stageNumber, bool keepTables) {
  const bool english = Units == 1;

  int earthPressureCode = 0;
  if (UserEarthPressure)
    earthPressureCode = 1;
  else if (GenerateEarthPressure || GeneratePY)
    earthPressureCode = EarthPressureChoice;
  if (longTerm) earthPressureCode = std::min(earthPressureCode, 2);
  const int pyCode = GeneratePY ? 2 : (ApplyExternalPY ? 1 : 0);

  TGridTable& restraints = Table(TableRole::Soillayer);
  TGridTable& stiffness = Table(TableRole::PileSect);
  TGridTable& concentrated = Table(TableRole::BoundCond);
  TGridTable& springs = Table(TableRole::SoilStrength);
  TGridTable& tiebacks = Table(TableRole::TiebackTable1);
  TGridTable& pyMod = Table(TableRole::PYMod);
  TGridTable& distributed = Table(longTerm ? TableRole::LongDist : TableRole::DistLoad);
  TGridTable& surcharges = Table(TableRole::SurchargeTable);
  TGridTable& soils = Table(longTerm ? TableRole::LongSoil : TableRole::NewSoil);
  TGridTable& pySets = Table(TableRole::PYCurves2);
  TGridTable& meiSets = Table(TableRole::MEICurves2);

  // A table whose option is off takes no part (saving also empties it).
  const int nmei = ApplyMomentEI ? meiSets.RowCount() : 0;
  const int ntie = ApplyTiebacks ? tiebacks.RowCount() : 0;
  const int nrestraints = ApplyRestraints ? restraints.RowCount() : 0;
  const int nconcentrated = ApplyConcentratedLoads ? concentrated.RowCount() : 0;
  const int nsprings = ApplySprings ? springs.RowCount() : 0;
  const int npymod = ApplyPYModification ? pyMod.RowCount() : 0;
  const int npysets = ApplyExternalPY ? pySets.RowCount() : 0;
  const int nsurcharges = ApplySurcharge ? surcharges.RowCount() : 0;

  // R1
  line(out, stageNumber > 1 ? " Stage No : " + std::to_string(stageNumber) : Title);
  // R2
  Record(out)
      .integer(Units)
      .integer(nrestraints, " ")
      .integer(stiffness.RowCount())
      .integer(npymod)
      .integer(earthPressureCode)
      .integer(pyCode)
      .integer(npysets, " ")
      .integer(StageCount, " ")
      .integer(nmei, " ")
      .integer(ntie, " ");
  // R3
  Record(out)
      .integer(IncrementCount)
      .real(IncrementLength, "increment length", " ")
      .real(MaxDeflection, "maximum deflection")
      .real(ClosureTolerance, "closure tolerance")
      .real(FreeHeight, "free height")
      .real(ActiveWidth, "active width");
  // R4
  for (int r = 0; r < nrestraints; ++r)
    Record(out)
        .integer(restraints.Data(0, r).AsInteger())
        .integer(restraints.Data(1, r).AsInteger())
        .real(restraints.Data(2, r).AsFloat(), "restraint")
        .real(restraints.Data(3, r).AsFloat(), "restraint");
  // R5
  for (int r = 0; r < stiffness.RowCount(); ++r)
    Record(out)
        .integer(stiffness.Data(0, r).AsInteger())
        .integer(stiffness.Data(1, r).AsInteger())
        .integer(r == stiffness.RowCount() - 1 ? 1 : stiffness.Data(2, r).AsInteger())
        .real(stiffness.Data(3, r).AsFloat(), "wall stiffness");
  // R6
  line(out, std::to_string(nconcentrated));
  for (int r = 0; r < nconcentrated; ++r)
    Record(out)
        .integer(concentrated.Data(0, r).AsInteger())
        .integer(concentrated.Data(1, r).AsInteger())
        .integer(concentrated.Data(2, r).AsInteger())
        .real(concentrated.Data(3, r).AsFloat(), "concentrated load")
        .real(concentrated.Data(4, r).AsFloat(), "concentrated load")
        .real(concentrated.Data(5, r).AsFloat(), "concentrated load");
  // R7: the node range comes before the mode
  line(out, std::to_string(nsprings));
  for (int r = 0; r < nsprings; ++r)
    Record(out)
        .integer(springs.Data(1, r).AsInteger())
        .integer(springs.Data(2, r).AsInteger())
        .integer(springs.Data(0, r).AsInteger())
        .real(springs.Data(3, r).AsFloat(), "spring")
        .real(springs.Data(4, r).AsFloat(), "spring");
  // R8
  for (int r = 0; r < ntie; ++r) {
    const long double area = tiebacks.Data(1, r).AsFloat();
    Record(out)
        .real(tiebacks.Data(0, r).AsFloat(), "tieback")
        .real(tiebacks.Units() == 2 ? area / 1000000 : area, "tieback")
        .real(tiebacks.Data(2, r).AsFloat(), "tieback")
        .real(tiebacks.Data(3, r).AsFloat(), "tieback")
        .real(tiebacks.Data(4, r).AsFloat(), "tieback")
        .real(tiebacks.Data(5, r).AsFloat(), "tieback")
        .real(tiebacks.Data(6, r).AsFloat(), "tieback");
  }
  // R9
  for (int r = 0; r < npymod; ++r)
    Record(out)
        .real(english ? pyMod.Data(0, r).AsFloat() * 12 : pyMod.Data(0, r).AsFloat(), "p-y modification")
        .real(pyMod.Data(1, r).AsFloat(), "p-y modification")
        .real(pyMod.Data(2, r).AsFloat(), "p-y modification");
  // R10
  if (earthPressureCode == 1) {
    line(out, std::to_string(distributed.RowCount()));
    for (int r = 0; r < distributed.RowCount(); ++r)
      Record(out)
          .real(english ? distributed.Data(0, r).AsFloat() * 12 : distributed.Data(0, r).AsFloat(), "distributed load")
          .real(english ? distributed.Data(1, r).AsFloat() / 12 : distributed.Data(1, r).AsFloat(), "distributed load");
  }
  // R11
  if (earthPressureCode >= 2 || pyCode == 2) {
    Record(out)
        .real(FreeHeight, "free height")
        .real(ActiveWidth, "active width")
        .real(PYWidth, "p-y width")
        .real(WaterDepthBackfill, "water depth")
        .real(WaterDepthExcavation, "water depth")
        .real(ActivePressureFactor, "active pressure factor")
        .integer(PressureOption)
        .real(BackfillSlope, "backfill slope");
    Record(out)
        .real(TopSurcharge, "surcharge")
        .real(LegacySurchargeDistance, "surcharge")
        .real(LegacyPointLoad, "surcharge")
        .real(LegacyLineLoad, "surcharge")
        .real(LegacyStripLoad, "surcharge")
        .real(LegacyStripWidth, "surcharge");
    if (!ApplySurcharge && !keepTables) surcharges.SetRowCount(0);
    line(out, std::to_string(nsurcharges));
    for (int r = 0; r < nsurcharges; ++r)
      Record(out)
          .integer(surcharges.Data(0, r).AsInteger())
          .real(surcharges.Data(1, r).AsFloat(), "surcharge")
          .real(surcharges.Data(2, r).AsFloat(), "surcharge")
          .real(surcharges.Data(3, r).AsFloat(), "surcharge");
    line(out, std::to_string(soils.RowCount()));
    for (int r = 0; r < soils.RowCount(); ++r) {
      const int type = soils.Data(0, r).AsInteger();
      const long double depth = soils.Data(1, r).AsFloat();
      line(out, std::to_string(type) + " " + number(english ? depth * 12 : depth, "soil layer") + " ");
      TGridTable* parameters = soils.Data(2, r).SubTable();
      const ParameterColumns& columns = parameterColumns(type);
      for (int p = 0; p < 2; ++p) {
        std::string text;
        for (int item = 0; item < 6; ++item) {
          const int col = columns[item];
          if (col < 0 || !parameters || p >= parameters->RowCount()) {
            text += col < 0 ? kPlaceholder : "0 ";
            continue;
          }
          long double value = parameters->Data(col, p).AsFloat();
          if (english && item == 0) value /= 1728;
          if (english && item == 1 && hasCohesion(type)) value /= 144;
          text += number(value, "soil parameter") + " ";
        }
        line(out, text);
      }
    }
  }
  // R12
  for (int r = 0; r < npysets; ++r) {
    TGridTable* curve = pySets.Data(1, r).SubTable();
    const int points = curve ? curve->RowCount() : 0;
    Record(out)
        .integer(pySets.Data(0, r).AsInteger())
        .integer(points)
        .real(pySets.Data(2, r).AsFloat(), "p-y set")
        .real(pySets.Data(3, r).AsFloat(), "p-y set");
    for (int p = 0; p < points; ++p)
      Record(out).real(curve->Data(0, p).AsFloat(), "p-y curve").real(curve->Data(1, p).AsFloat(), "p-y curve");
  }
  // R13
  for (int r = 0; r < nmei; ++r) {
    TGridTable* curve = meiSets.Data(2, r).SubTable();
    const int points = curve ? curve->RowCount() : 0;
    Record(out).integer(meiSets.Data(0, r).AsInteger()).integer(meiSets.Data(1, r).AsInteger()).integer(points);
    for (int p = 0; p < points; ++p)
      Record(out)
          .real(curve->Data(0, p).AsFloat(), "moment-EI curve")
          .real(curve->Data(1, p).AsFloat(), "moment-EI curve");
  }
}

std::string TProgramData::ProjectText() {
  prepareForWriting();
  std::string out;
  writeBlock(out, false, 0);
  line(out, std::to_string(LongTermMarker));
  if (LongTermMarker == 9) {
    writeBlock(out, true, 0);
    line(out, "0");
  }
  return out;
}

std::string TProgramData::StageText() {
  prepareForWriting();
  std::string out;
  writeBlock(out, false, CurrentStage);
  line(out, std::to_string(CurrentStage));
  return out;
}

std::string TProgramData::AnalysisText() {
  std::string out;
  if (StageCount > 1) {
    for (int k = 1; k <= StageCount; ++k) {
      if (k == CurrentStage) {
        writeBlock(out, false, CurrentStage, true);
        line(out, std::to_string(CurrentStage));
        continue;
      }
      const std::string stageFile = StageFileFor(k);
      if (!fileExists(stageFile)) throw ProjectWriteError("The stage file \"" + stageFile + "\" does not exist.");
      for (const std::string& text : readFileLines(stageFile)) line(out, text);
    }
    return out;
  }
  writeBlock(out, false, 0, true);
  line(out, LongTermAnalysis ? "9" : "0");
  if (LongTermAnalysis) {
    writeBlock(out, true, 0, true);
    line(out, "0");
  }
  return out;
}

void TProgramData::SaveStageFile() { writeFileReplacing(StageFileName, StageText()); }

namespace {

// The current format under the extension of an older generation would no
// longer read as what its name says.
void requireCurrentExtension(const std::string& fileName) {
  const std::string extension = lowerExtension(fileName);
  if (extension == ".dvd" || extension == ".dv4d")
    throw ProjectWriteError("The file " + fileName + " was not written: projects are saved in the current format, " +
                            "which needs the extension .dv5d, not " + extension + ".");
}

}  // namespace

void TProgramData::SaveToFile() {
  requireCurrentExtension(FileName);
  if (StageCount > 1) {
    SaveCurrentStage();
    JoinStageFiles(FileName, FileName);
  } else {
    writeFileReplacing(FileName, ProjectText());
  }
  SetModified(false);
  StageLayout = BlockLayout::Current;
  IncompletelyRead = false;
  ReadFailure.clear();
}

void TProgramData::SaveAs(const std::string& newFileName) {
  requireCurrentExtension(newFileName);
  if (StageCount > 1) {
    SaveCurrentStage();
    const std::string oldFileName = FileName;
    JoinStageFiles(newFileName, oldFileName);
    FileName = newFileName;
    StageFileName = StageFileFor(CurrentStage);
  } else {
    writeFileReplacing(newFileName, ProjectText());
    FileName = newFileName;
  }
  SetModified(false);
  StageLayout = BlockLayout::Current;
  IncompletelyRead = false;
  ReadFailure.clear();
}

}  // namespace dorvik

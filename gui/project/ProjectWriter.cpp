// Writing the project data file and stage blocks in the current format.
#include "gui/project/ProgramData.h"
#include "gui/project/SafeFile.h"
#include "gui/project/SoilParameters.h"

#include "gui/units/NumberFormat.h"

#include <algorithm>
#include <cmath>

namespace dorvik {

namespace {

// Every record ends with CR LF whatever the platform; readFileLines splits on CR LF, LF or CR, so
// stage files copied into the analysis text keep this ending.
constexpr const char* kLineEnd = "\r\n";
// Written in place of a soil parameter that the layer's type has no column for, unlike "0 ", which
// stands for a used parameter whose sub-table row is missing.
constexpr const char* kPlaceholder = "0.0  ";

// The value is narrowed to double before the check, so NaN and infinities are refused after
// narrowing; `what` names the field in the ProjectWriteError message.
std::string number(long double value, const char* what) {
  const double v = static_cast<double>(value);
  if (!std::isfinite(v))
    throw ProjectWriteError(std::string("The project holds a value that is not a finite number (") + what + ").");
  return formatFileNumber(v);
}

// One record: items joined by the separators given with them.
class Record {
 public:
  // A Record is used as a temporary in one chained expression: items are appended as they come,
  // and the line end is added when the temporary dies at the end of that expression.
  explicit Record(std::string& out) : out_(out) {}
  // The line end is appended even when no item was added, which gives an empty line.
  ~Record() { out_ += kLineEnd; }
  Record(const Record&) = delete;
  Record& operator=(const Record&) = delete;

  // Every item but the first is preceded by its separator: a tab by default, or a space where the
  // caller passes " ".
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

// Adjusts the project itself before it is saved. The tables of options that are off lose their
// rows, user pressure switches generation off, and the long-term marker is set. ProjectText and
// StageText call it; AnalysisText does not, so a run leaves the tables as they are.
void TProgramData::prepareForWriting() {
  const auto emptyUnless = [this](bool on, TableRole role) {
    if (!on) Table(role).SetRowCount(0);
  };
  emptyUnless(ApplyRestraints, TableRole::Restraints);
  emptyUnless(ApplyConcentratedLoads, TableRole::ConcentratedLoads);
  emptyUnless(ApplyExternalPY, TableRole::PYCurveSets);
  emptyUnless(ApplyPYModification, TableRole::PYModifiers);
  emptyUnless(ApplySprings, TableRole::Springs);
  emptyUnless(ApplyTiebacks, TableRole::Tiebacks);
  // codesOf tests UserEarthPressure first as well, so user pressure wins over generation either
  // way.
  if (UserEarthPressure) GenerateEarthPressure = false;
  TGridTable& stiffness = Table(TableRole::WallStiffness);
  // Column 2 of the last wall-stiffness row is set to 1 in memory; writeStiffness also writes 1
  // for that row, so AnalysisText, which skips this step, still ends the wall.
  if (stiffness.RowCount() > 0) stiffness.Data(2, stiffness.RowCount() - 1).SetInteger(1);
  // A 9 after the first block announces a second, long-term block (see ProjectText); 0 means none
  // follows.
  LongTermMarker = LongTermAnalysis ? 9 : 0;
}

namespace {

// The codes of R2 that decide which records follow.
struct BlockCodes {
  int earthPressure = 0;
  int py = 0;
};

// User pressure gives code 1. Otherwise EarthPressureChoice is used when earth pressure or p-y is
// generated, else 0. The long-term block caps the code at 2: a choice of 3 writes 3 short-term and
// 2 long-term. For p-y, generated (2) wins over external (1).
BlockCodes codesOf(const TProgramData& p, bool longTerm) {
  BlockCodes codes;
  if (p.UserEarthPressure)
    codes.earthPressure = 1;
  else if (p.GenerateEarthPressure || p.GeneratePY)
    codes.earthPressure = p.EarthPressureChoice;
  if (longTerm) codes.earthPressure = std::min(codes.earthPressure, 2);
  codes.py = p.GeneratePY ? 2 : (p.ApplyExternalPY ? 1 : 0);
  return codes;
}

// The rows each optional table writes: a table whose option is off takes no
// part (saving also empties it).
struct BlockCounts {
  int restraints = 0;
  int concentrated = 0;
  int springs = 0;
  int tiebacks = 0;
  int pyModifiers = 0;
  int surcharges = 0;
  int pySets = 0;
  int momentEISets = 0;
};

// An option that is off counts 0 rows even if its table still holds rows, so the header counts and
// the row loops always agree, whether or not prepareForWriting emptied the table.
BlockCounts countsOf(const TProgramData& p) {
  const auto rows = [&p](bool on, TableRole role) { return on ? p.Table(role).RowCount() : 0; };
  BlockCounts counts;
  counts.restraints = rows(p.ApplyRestraints, TableRole::Restraints);
  counts.concentrated = rows(p.ApplyConcentratedLoads, TableRole::ConcentratedLoads);
  counts.springs = rows(p.ApplySprings, TableRole::Springs);
  counts.tiebacks = rows(p.ApplyTiebacks, TableRole::Tiebacks);
  counts.pyModifiers = rows(p.ApplyPYModification, TableRole::PYModifiers);
  counts.surcharges = rows(p.ApplySurcharge, TableRole::Surcharges);
  counts.pySets = rows(p.ApplyExternalPY, TableRole::PYCurveSets);
  counts.momentEISets = rows(p.ApplyMomentEI, TableRole::MomentEICurveSets);
  return counts;
}

// R1: a later stage's block is titled with its number.
void writeTitle(std::string& out, const TProgramData& p, int stageNumber) {
  // Stage numbers 0 (an unstaged project) and 1 write the project title; stage 3 writes " Stage No
  // : 3".
  line(out, stageNumber > 1 ? " Stage No : " + std::to_string(stageNumber) : p.Title);
}

// R2
void writeHeader(std::string& out, const TProgramData& p, const BlockCodes& codes, const BlockCounts& counts) {
  // The wall-stiffness row count is the whole table, with no option; some fields follow a space
  // rather than a tab, as the format wants.
  Record(out)
      .integer(p.Units)
      .integer(counts.restraints, " ")
      .integer(p.Table(TableRole::WallStiffness).RowCount())
      .integer(counts.pyModifiers)
      .integer(codes.earthPressure)
      .integer(codes.py)
      .integer(counts.pySets, " ")
      .integer(p.StageCount, " ")
      .integer(counts.momentEISets, " ")
      .integer(counts.tiebacks, " ");
}

// R3
void writeControlValues(std::string& out, const TProgramData& p) {
  Record(out)
      .integer(p.IncrementCount)
      .real(p.IncrementLength, "increment length", " ")
      .real(p.MaxDeflection, "maximum deflection")
      .real(p.ClosureTolerance, "closure tolerance")
      .real(p.FreeHeight, "free height")
      .real(p.ActiveWidth, "active width");
}

// R4
void writeRestraints(std::string& out, const TGridTable& restraints, int count) {
  for (int r = 0; r < count; ++r)
    Record(out)
        .integer(restraints.Data(0, r).AsInteger())
        .integer(restraints.Data(1, r).AsInteger())
        .real(restraints.Data(2, r).AsFloat(), "restraint")
        .real(restraints.Data(3, r).AsFloat(), "restraint");
}

// R5: the last line always ends the wall (mode 1).
void writeStiffness(std::string& out, const TGridTable& stiffness) {
  for (int r = 0; r < stiffness.RowCount(); ++r)
    Record(out)
        .integer(stiffness.Data(0, r).AsInteger())
        .integer(stiffness.Data(1, r).AsInteger())
        .integer(r == stiffness.RowCount() - 1 ? 1 : stiffness.Data(2, r).AsInteger())
        .real(stiffness.Data(3, r).AsFloat(), "wall stiffness");
}

// R6
void writeConcentratedLoads(std::string& out, const TGridTable& concentrated, int count) {
  // Concentrated loads and springs carry their count on a line of their own, whereas restraints,
  // tiebacks and p-y modifiers are counted only in R2.
  line(out, std::to_string(count));
  for (int r = 0; r < count; ++r)
    Record(out)
        .integer(concentrated.Data(0, r).AsInteger())
        .integer(concentrated.Data(1, r).AsInteger())
        .integer(concentrated.Data(2, r).AsInteger())
        .real(concentrated.Data(3, r).AsFloat(), "concentrated load")
        .real(concentrated.Data(4, r).AsFloat(), "concentrated load")
        .real(concentrated.Data(5, r).AsFloat(), "concentrated load");
}

// R7: the node range comes before the mode.
void writeSprings(std::string& out, const TGridTable& springs, int count) {
  // Columns are reordered: the table's column 0 (the mode) is written third, after the node range
  // in columns 1 and 2.
  line(out, std::to_string(count));
  for (int r = 0; r < count; ++r)
    Record(out)
        .integer(springs.Data(1, r).AsInteger())
        .integer(springs.Data(2, r).AsInteger())
        .integer(springs.Data(0, r).AsInteger())
        .real(springs.Data(3, r).AsFloat(), "spring")
        .real(springs.Data(4, r).AsFloat(), "spring");
}

// R8: the area in m2 in SI (mm2 in the table).
void writeTiebacks(std::string& out, const TGridTable& tiebacks, int count) {
  for (int r = 0; r < count; ++r) {
    // With Units() == 2 the area is converted from mm2 to m2: 2500 becomes 0.0025.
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
}

// R9: depths in inches in English units (feet in the table).
void writePYModifiers(std::string& out, const TGridTable& pyMod, int count, bool english) {
  // In English units the depth is multiplied by 12: 10 ft is written as 120.
  for (int r = 0; r < count; ++r)
    Record(out)
        .real(english ? pyMod.Data(0, r).AsFloat() * 12 : pyMod.Data(0, r).AsFloat(), "p-y modification")
        .real(pyMod.Data(1, r).AsFloat(), "p-y modification")
        .real(pyMod.Data(2, r).AsFloat(), "p-y modification");
}

// R10: depths in inches and pressures per inch in English units.
void writeUserPressure(std::string& out, const TGridTable& distributed, bool english) {
  // The whole table is written with no option check; writeBlock calls this only for earth-pressure
  // code 1.
  line(out, std::to_string(distributed.RowCount()));
  // In English units depths go from feet to inches (×12) and pressures from per foot to per inch
  // (/12): 120 becomes 10.
  for (int r = 0; r < distributed.RowCount(); ++r)
    Record(out)
        .real(english ? distributed.Data(0, r).AsFloat() * 12 : distributed.Data(0, r).AsFloat(), "distributed load")
        .real(english ? distributed.Data(1, r).AsFloat() / 12 : distributed.Data(1, r).AsFloat(), "distributed load");
}

// R11a and R11b
void writeSoilControlValues(std::string& out, const TProgramData& p) {
  // Free height and active width repeat here although R3 already holds them.
  Record(out)
      .real(p.FreeHeight, "free height")
      .real(p.ActiveWidth, "active width")
      .real(p.PYWidth, "p-y width")
      .real(p.WaterDepthBackfill, "water depth")
      .real(p.WaterDepthExcavation, "water depth")
      .real(p.ActivePressureFactor, "active pressure factor")
      .integer(p.PressureOption)
      .real(p.BackfillSlope, "backfill slope");
  Record(out)
      .real(p.TopSurcharge, "surcharge")
      .real(p.LegacySurchargeDistance, "surcharge")
      .real(p.LegacyPointLoad, "surcharge")
      .real(p.LegacyLineLoad, "surcharge")
      .real(p.LegacyStripLoad, "surcharge")
      .real(p.LegacyStripWidth, "surcharge");
}

// R11c: surcharges that are not applied are let go unless the tables are
// kept.
void writeSurcharges(std::string& out, const TProgramData& p, int count, bool keepTables) {
  TGridTable& surcharges = p.Table(TableRole::Surcharges);
  // The count was already 0 from countsOf when surcharge is off, so emptying changes memory, not
  // the output. AnalysisText passes keepTables so a run keeps the rows.
  if (!p.ApplySurcharge && !keepTables) surcharges.SetRowCount(0);
  line(out, std::to_string(count));
  for (int r = 0; r < count; ++r)
    Record(out)
        .integer(surcharges.Data(0, r).AsInteger())
        .real(surcharges.Data(1, r).AsFloat(), "surcharge")
        .real(surcharges.Data(2, r).AsFloat(), "surcharge")
        .real(surcharges.Data(3, r).AsFloat(), "surcharge");
}

// R11d: per layer its type and bottom depth, then the parameter lines of its
// top and bottom, with the placeholder for a parameter the type does not use.
void writeSoilLayers(std::string& out, const TGridTable& soils, bool english) {
  line(out, std::to_string(soils.RowCount()));
  for (int r = 0; r < soils.RowCount(); ++r) {
    const int type = soils.Data(0, r).AsInteger();
    const long double depth = soils.Data(1, r).AsFloat();
    // In English units the bottom depth goes from feet to inches: 20 becomes 240.
    line(out, std::to_string(type) + " " + number(english ? depth * 12 : depth, "soil layer") + " ");
    // A layer with no parameter sub-table writes "0 " for every used parameter on both lines.
    TGridTable* parameters = soils.Data(2, r).SubTable();
    const ParameterColumns& columns = parameterColumns(type);
    // Row 0 holds the layer's top values and row 1 its bottom values; a row past the sub-table's
    // row count is written as zeros.
    for (int row = 0; row < 2; ++row) {
      std::string text;
      for (int item = 0; item < 6; ++item) {
        // parameterColumns maps each of the six items to a sub-table column; a negative column
        // means the type does not use that item.
        const int col = columns[item];
        if (col < 0 || !parameters || row >= parameters->RowCount()) {
          text += col < 0 ? kPlaceholder : "0 ";
          continue;
        }
        long double value = parameters->Data(col, row).AsFloat();
        // In English units the first item is divided by 1728, which is 12 cubed, in line with the
        // depths in inches: 120 becomes 0.0694…
        if (english && item == 0) value /= 1728;
        // The second item is divided by 144 (12 squared) only for types for which hasCohesion
        // holds.
        if (english && item == 1 && hasCohesion(type)) value /= 144;
        text += number(value, "soil parameter") + " ";
      }
      line(out, text);
    }
  }
}

// R12
void writePYCurveSets(std::string& out, const TGridTable& pySets, int count) {
  for (int r = 0; r < count; ++r) {
    // A set without a curve sub-table still writes its set line, with 0 points and no point lines.
    TGridTable* curve = pySets.Data(1, r).SubTable();
    const int points = curve ? curve->RowCount() : 0;
    Record(out)
        .integer(pySets.Data(0, r).AsInteger())
        .integer(points)
        .real(pySets.Data(2, r).AsFloat(), "p-y set")
        .real(pySets.Data(3, r).AsFloat(), "p-y set");
    for (int pt = 0; pt < points; ++pt)
      Record(out).real(curve->Data(0, pt).AsFloat(), "p-y curve").real(curve->Data(1, pt).AsFloat(), "p-y curve");
  }
}

// R13
void writeMomentEICurveSets(std::string& out, const TGridTable& meiSets, int count) {
  for (int r = 0; r < count; ++r) {
    TGridTable* curve = meiSets.Data(2, r).SubTable();
    const int points = curve ? curve->RowCount() : 0;
    // Each set line is two integers and the point count, followed by one line per point.
    Record(out).integer(meiSets.Data(0, r).AsInteger()).integer(meiSets.Data(1, r).AsInteger()).integer(points);
    for (int pt = 0; pt < points; ++pt)
      Record(out)
          .real(curve->Data(0, pt).AsFloat(), "moment-EI curve")
          .real(curve->Data(1, pt).AsFloat(), "moment-EI curve");
  }
}

}  // namespace

// Writes one problem block in the file's record order. R10 is written only for earth-pressure code
// 1, and the soil records R11 for code 2 or more or for generated p-y, so both appear when user
// pressure and generated p-y are on together. The long-term block takes the long-term pressure and
// soil tables.
void TProgramData::writeBlock(std::string& out, bool longTerm, int stageNumber, bool keepTables) {
  // Units 1 is English; every conversion to inches below depends on this flag.
  const bool english = Units == 1;
  const BlockCodes codes = codesOf(*this, longTerm);
  const BlockCounts counts = countsOf(*this);
  writeTitle(out, *this, stageNumber);
  writeHeader(out, *this, codes, counts);
  writeControlValues(out, *this);
  writeRestraints(out, Table(TableRole::Restraints), counts.restraints);
  writeStiffness(out, Table(TableRole::WallStiffness));
  writeConcentratedLoads(out, Table(TableRole::ConcentratedLoads), counts.concentrated);
  writeSprings(out, Table(TableRole::Springs), counts.springs);
  writeTiebacks(out, Table(TableRole::Tiebacks), counts.tiebacks);
  writePYModifiers(out, Table(TableRole::PYModifiers), counts.pyModifiers, english);
  if (codes.earthPressure == 1)
    writeUserPressure(out, Table(longTerm ? TableRole::UserPressureLongTerm : TableRole::UserPressure), english);
  if (codes.earthPressure >= 2 || codes.py == 2) {
    writeSoilControlValues(out, *this);
    writeSurcharges(out, *this, counts.surcharges, keepTables);
    writeSoilLayers(out, Table(longTerm ? TableRole::SoilLayersLongTerm : TableRole::SoilLayers), english);
  }
  writePYCurveSets(out, Table(TableRole::PYCurveSets), counts.pySets);
  writeMomentEICurveSets(out, Table(TableRole::MomentEICurveSets), counts.momentEISets);
}

// An unstaged project as text: the short-term block, the marker line, and for marker 9 the
// long-term block closed by "0".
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

// The current stage's block, titled with its number and followed by a line holding that number.
std::string TProgramData::StageText() {
  prepareForWriting();
  std::string out;
  writeBlock(out, false, CurrentStage);
  line(out, std::to_string(CurrentStage));
  return out;
}

// With more than one stage, the current stage is written from memory and every other stage is
// copied line by line from its stage file; a missing stage file raises ProjectWriteError. Without
// stages, LongTermAnalysis is read directly, since LongTermMarker is only set by
// prepareForWriting.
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
      // readFileLines drops each line end and line() adds CR LF, so copied stages end their lines
      // the same way.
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

// The stage file is replaced through a temporary file that is renamed over it.
void TProgramData::SaveStageFile() { writeFileReplacing(StageFileName, StageText()); }

namespace {

// The current format under the extension of an older generation would no
// longer read as what its name says.
void requireCurrentExtension(const std::string& fileName) {
  // The extension is lowered first, so ".DVD" is refused just like ".dvd"; the check runs before
  // anything is written.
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
    // The same name is passed as both the target and the source of the stage files.
    JoinStageFiles(FileName, FileName);
  } else {
    // A file that already holds the project is left as it is, so that a
    // Save without changes does not make the results of its last run look
    // older than the project.
    const std::string text = ProjectText();
    // fileHolds compares the size first and reads the content only when the sizes match.
    if (!fileHolds(FileName, text)) writeFileReplacing(FileName, text);
  }
  SetModified(false);
  StageLayout = BlockLayout::Current;
  IncompletelyRead = false;
  ReadFailure.clear();
  // The stamp is taken after writing, so FileChangedElsewhere compares against this save.
  fileStamp_ = StampOf(FileName);
}

void TProgramData::SaveAs(const std::string& newFileName) {
  requireCurrentExtension(newFileName);
  if (StageCount > 1) {
    const std::string oldFileName = FileName;
    try {
      SaveCurrentStage();
      JoinStageFiles(newFileName, oldFileName);
    } catch (const ProjectWriteError&) {
      // The old name's stage files cannot be written or are missing (a
      // project opened from a folder that cannot take them): the stages go
      // to the new name from memory, the stage files there are and the
      // project file itself.
      WriteStagesUnder(newFileName, oldFileName);
    }
    // FileName changes only after one of the two writes has succeeded; if WriteStagesUnder also
    // throws, the old name stays.
    FileName = newFileName;
    StageFileName = StageFileFor(CurrentStage);
  } else {
    // Unlike SaveToFile, a new name is always written, even when it already holds the same text.
    writeFileReplacing(newFileName, ProjectText());
    FileName = newFileName;
  }
  SetModified(false);
  StageLayout = BlockLayout::Current;
  IncompletelyRead = false;
  ReadFailure.clear();
  fileStamp_ = StampOf(FileName);
}

bool TProgramData::FileChangedElsewhere() const {
  // Without a recorded stamp of an existing file there is nothing to compare; a file that is gone
  // now also counts as unchanged.
  if (!fileStamp_.exists) return false;
  const TFileStamp now = StampOf(FileName);
  return now.exists && now != fileStamp_;
}

}  // namespace dorvik

// Reading project data files of every generation and single stage blocks.
#include "gui/project/ProgramData.h"
#include "gui/tables/WordRead.h"
#include "gui/project/SoilParameters.h"

#include <cmath>
#include <exception>
#include <new>
#include <set>

namespace dorvik {

struct TProgramData::ReadState {
  // Tables whose rows came from the file.
  std::set<TableRole> filled;
  double r3Width = 0;
  bool soilBlock = false;
  bool longSoilBlock = false;
};

namespace {

// A count of rows that follow; never more than the words left in the file,
// so a damaged count cannot make a table of millions of rows.
int readCount(TWordReader& words) {
  const int count = words.ReadInteger();
  if (count < 0 || static_cast<std::size_t>(count) > words.RemainingWords())
    throw words.ErrorAtLastItem("A count of the lines that follow was expected but not found.");
  return count;
}

int readCode(TWordReader& words, int highest, const char* reason) {
  const int code = words.ReadInteger();
  if (code < 0 || code > highest) throw words.ErrorAtLastItem(reason);
  return code;
}

// A value read and converted to the table's units; one that overflows is
// refused at its item.
long double scaled(const TWordReader& words, long double value, long double factor) {
  const long double result = value * factor;
  if (!std::isfinite(static_cast<double>(result))) throw words.ErrorAtLastItem("The value is too large for its unit.");
  return result;
}

// Rows are made as they are read: a count that promises more rows than the
// file holds ends at the file's end, before the promised rows were ever made.
void addRowFor(TGridTable& table, int row) {
  if (table.RowCount() <= row) table.SetRowCount(row + 1);
}

void setFloat(TGridTable* table, int col, int row, long double value) {
  if (table && row < table->RowCount()) table->Data(col, row).SetFloat(value);
}

}  // namespace

void TProgramData::readBlock(TWordReader& words, BlockLayout layout, bool stageBlock, bool longTerm, ReadState& state) {
  const bool current = layout == BlockLayout::Current;
  const bool recent = current || layout == BlockLayout::Previous;
  // Parts of the layout that a stage block of a generation holds.
  const bool hasStageCount = stageBlock || layout != BlockLayout::Version2;
  const bool hasMomentEI = stageBlock ? layout != BlockLayout::Version3 : recent;
  const bool hasSetMultipliers = hasMomentEI;
  const bool hasSurchargeRows = hasMomentEI;

  // R1
  const std::string title = words.ReadLine();
  if (!(stageBlock && title.rfind(" Stage No :", 0) == 0)) Title = title;

  // R2
  SetUnits(words.ReadInteger());
  const bool english = Units == 1;
  TGridTable& restraints = Table(TableRole::Soillayer);
  TGridTable& stiffness = Table(TableRole::PileSect);
  TGridTable& pyMod = Table(TableRole::PYMod);
  TGridTable& pySets = Table(TableRole::PYCurves2);
  TGridTable& meiSets = Table(TableRole::MEICurves2);
  TGridTable& tiebacks = Table(TableRole::TiebackTable1);

  const int nbc = readCount(words);
  restraints.SetRowCount(0);
  state.filled.insert(TableRole::Soillayer);
  const int nsect = readCount(words);
  stiffness.SetRowCount(0);
  state.filled.insert(TableRole::PileSect);
  const int npymod = readCount(words);
  pyMod.SetRowCount(0);
  state.filled.insert(TableRole::PYMod);
  const int earthPressureCode = readCode(words, 3, "An earth pressure code from 0 to 3 was expected but not found.");
  const int pyCode = readCode(words, 2, "A p-y code from 0 to 2 was expected but not found.");
  const int npyset = readCount(words);
  pySets.SetRowCount(0);
  state.filled.insert(TableRole::PYCurves2);
  int nstage = 1;
  if (hasStageCount) {
    nstage = words.ReadInteger();
    if (nstage > 5) throw words.ErrorAtLastItem("A number of stages from 1 to 5 was expected but not found.");
    if (nstage < 1) nstage = 1;
  }
  const int nmei = hasMomentEI ? readCount(words) : 0;
  meiSets.SetRowCount(0);
  state.filled.insert(TableRole::MEICurves2);
  const int ntie = current ? readCount(words) : 0;
  tiebacks.SetRowCount(0);
  state.filled.insert(TableRole::TiebackTable1);

  if (!longTerm) {
    StageCount = nstage;
    EarthPressureChoice = earthPressureCode;
    GenerateEarthPressure = earthPressureCode > 1;
    UserEarthPressure = earthPressureCode == 1;
    if (UserEarthPressure) GenerateEarthPressure = false;
    GeneratePY = pyCode == 2;
    ApplyExternalPY = pyCode == 1 || npyset > 0;
    ApplyRestraints = nbc > 0;
    ApplyPYModification = npymod > 0;
    ApplyMomentEI = nmei > 0;
    ApplyTiebacks = ntie > 0;
    LongTermAnalysis = false;
  }

  // R3
  IncrementCount = words.ReadInteger();
  IncrementLength = words.ReadFloat();
  MaxDeflection = words.ReadFloat();
  ClosureTolerance = words.ReadFloat();
  FreeHeight = words.ReadFloat();
  if (current) state.r3Width = words.ReadFloat();

  // R4
  for (int r = 0; r < nbc; ++r) {
    addRowFor(restraints, r);
    restraints.Data(0, r).SetInteger(words.ReadInteger());
    restraints.Data(1, r).SetInteger(words.ReadInteger());
    restraints.Data(2, r).SetFloat(words.ReadFloat());
    restraints.Data(3, r).SetFloat(words.ReadFloat());
  }
  // R5
  for (int r = 0; r < nsect; ++r) {
    addRowFor(stiffness, r);
    stiffness.Data(0, r).SetInteger(words.ReadInteger());
    stiffness.Data(1, r).SetInteger(words.ReadInteger());
    stiffness.Data(2, r).SetInteger(words.ReadInteger());
    stiffness.Data(3, r).SetFloat(words.ReadFloat());
  }
  // R6
  TGridTable& concentrated = Table(TableRole::BoundCond);
  const int nconc = readCount(words);
  concentrated.SetRowCount(0);
  state.filled.insert(TableRole::BoundCond);
  if (!longTerm) ApplyConcentratedLoads = nconc > 0;
  for (int r = 0; r < nconc; ++r) {
    addRowFor(concentrated, r);
    concentrated.Data(0, r).SetInteger(words.ReadInteger());
    concentrated.Data(1, r).SetInteger(words.ReadInteger());
    concentrated.Data(2, r).SetInteger(words.ReadInteger());
    for (int c = 3; c <= 5; ++c) concentrated.Data(c, r).SetFloat(words.ReadFloat());
  }
  // R7: the node range comes before the mode
  TGridTable& springs = Table(TableRole::SoilStrength);
  const int nspr = readCount(words);
  springs.SetRowCount(0);
  state.filled.insert(TableRole::SoilStrength);
  if (!longTerm) ApplySprings = nspr > 0;
  for (int r = 0; r < nspr; ++r) {
    addRowFor(springs, r);
    springs.Data(1, r).SetInteger(words.ReadInteger());
    springs.Data(2, r).SetInteger(words.ReadInteger());
    springs.Data(0, r).SetInteger(words.ReadInteger());
    springs.Data(3, r).SetFloat(words.ReadFloat());
    springs.Data(4, r).SetFloat(words.ReadFloat());
  }
  // R8: the prestress force only when the line holds it
  for (int r = 0; r < ntie; ++r) {
    addRowFor(tiebacks, r);
    for (int c = 0; c < 6; ++c) {
      long double value = words.ReadFloat();
      if (c == 1 && tiebacks.Units() == 2) value = scaled(words, value, 1000000);
      tiebacks.Data(c, r).SetFloat(value);
    }
    tiebacks.Data(6, r).SetFloat(words.WordsInLine() > 6 ? words.ReadFloat() : 0.0);
  }
  // R9
  for (int r = 0; r < npymod; ++r) {
    addRowFor(pyMod, r);
    const long double depth = words.ReadFloat();
    pyMod.Data(0, r).SetFloat(english ? depth / 12 : depth);
    pyMod.Data(1, r).SetFloat(words.ReadFloat());
    pyMod.Data(2, r).SetFloat(words.ReadFloat());
  }
  // R10
  if (earthPressureCode == 1) {
    TGridTable& distributed = Table(longTerm ? TableRole::LongDist : TableRole::DistLoad);
    const int ndist = readCount(words);
    distributed.SetRowCount(0);
    state.filled.insert(longTerm ? TableRole::LongDist : TableRole::DistLoad);
    if (!longTerm) UserEarthPressure = ndist >= 1;
    for (int r = 0; r < ndist; ++r) {
      addRowFor(distributed, r);
      const long double depth = words.ReadFloat();
      const long double load = words.ReadFloat();
      distributed.Data(0, r).SetFloat(english ? depth / 12 : depth);
      distributed.Data(1, r).SetFloat(english ? scaled(words, load, 12) : load);
    }
  }
  // R11
  if (earthPressureCode > 1 || pyCode > 1) {
    (longTerm ? state.longSoilBlock : state.soilBlock) = true;
    FreeHeight = words.ReadFloat();
    ActiveWidth = words.ReadFloat();
    PYWidth = words.ReadFloat();
    WaterDepthBackfill = words.ReadFloat();
    WaterDepthExcavation = words.ReadFloat();
    ActivePressureFactor = words.ReadFloat();
    if (ActivePressureFactor == 0.036) ActivePressureFactor = 1;
    PressureOption = words.ReadInteger();
    BackfillSlope = words.ReadFloat();

    TopSurcharge = words.ReadFloat();
    LegacySurchargeDistance = words.ReadFloat();
    LegacyPointLoad = words.ReadFloat();
    LegacyLineLoad = words.ReadFloat();
    LegacyStripLoad = words.ReadFloat();
    LegacyStripWidth = words.ReadFloat();

    TGridTable& surcharges = Table(TableRole::SurchargeTable);
    if (hasSurchargeRows) {
      const int nsur = readCount(words);
      surcharges.SetRowCount(0);
      state.filled.insert(TableRole::SurchargeTable);
      if (!longTerm) ApplySurcharge = nsur > 0;
      for (int r = 0; r < nsur; ++r) {
        addRowFor(surcharges, r);
        surcharges.Data(0, r).SetInteger(words.ReadInteger());
        for (int c = 1; c <= 3; ++c) surcharges.Data(c, r).SetFloat(words.ReadFloat());
      }
    } else if (LegacySurchargeDistance > 0) {
      // The single surcharge of the old layouts becomes three rows; its
      // distance and width go into millimetre columns in SI.
      const double toColumn = Units == 2 ? 1000 : 1;
      const double loads[] = {LegacyPointLoad, LegacyLineLoad, LegacyStripLoad};
      surcharges.SetRowCount(3);
      state.filled.insert(TableRole::SurchargeTable);
      for (int r = 0; r < 3; ++r) {
        surcharges.Data(0, r).SetInteger(r + 1);
        surcharges.Data(1, r).SetFloat(loads[r]);
        surcharges.Data(2, r).SetFloat(LegacySurchargeDistance * toColumn);
        surcharges.Data(3, r).SetFloat(LegacyStripWidth * toColumn);
      }
      ApplySurcharge = true;
    } else {
      surcharges.SetRowCount(0);
      ApplySurcharge = false;
    }

    TGridTable& soils = Table(longTerm ? TableRole::LongSoil : TableRole::NewSoil);
    const int nlay = readCount(words);
    soils.SetRowCount(0);
    state.filled.insert(longTerm ? TableRole::LongSoil : TableRole::NewSoil);
    double bottom = 0;
    for (int r = 0; r < nlay; ++r) {
      addRowFor(soils, r);
      const int type = words.ReadInteger();
      if (layout == BlockLayout::Version2) {
        if (type < 1 || type > 6) throw words.ErrorAtLastItem("A soil type from 1 to 6 was expected but not found.");
        soils.Data(0, r).SetInteger(type);
        bottom += words.ReadFloat();
        soils.Data(1, r).SetFloat(bottom);
        TGridTable* parameters = soils.Data(2, r).SubTable();
        const LegacyParameterColumns& columns = legacyParameterColumns(type);
        for (int item = 0; item < 5; ++item) {
          const double value = words.ReadFloat();
          if (columns[item] >= 0) {
            setFloat(parameters, columns[item], 0, value);
            setFloat(parameters, columns[item], 1, value);
          }
        }
        continue;
      }
      if (type < 1 || type > 7) throw words.ErrorAtLastItem("A soil type from 1 to 7 was expected but not found.");
      soils.Data(0, r).SetInteger(type);
      const long double depth = words.ReadFloat();
      soils.Data(1, r).SetFloat(english ? depth / 12 : depth);
      TGridTable* parameters = soils.Data(2, r).SubTable();
      const ParameterColumns& columns = parameterColumns(type);
      for (int p = 0; p < 2; ++p)
        for (int item = 0; item < 6; ++item) {
          long double value = words.ReadFloat();
          if (columns[item] < 0) continue;
          if (english && item == 0) value = scaled(words, value, 1728);
          if (english && item == 1 && hasCohesion(type)) value = scaled(words, value, 144);
          setFloat(parameters, columns[item], p, value);
        }
    }
  }
  // R12
  for (int r = 0; r < npyset; ++r) {
    addRowFor(pySets, r);
    pySets.Data(0, r).SetInteger(words.ReadInteger());
    const int points = readCount(words);
    TGridTable* curve = pySets.Data(1, r).SubTable();
    if (curve) curve->SetRowCount(0);
    pySets.Data(2, r).SetFloat(hasSetMultipliers ? words.ReadFloat() : 1.0);
    pySets.Data(3, r).SetFloat(hasSetMultipliers ? words.ReadFloat() : 1.0);
    for (int p = 0; p < points; ++p) {
      const double y = words.ReadFloat();
      const double pValue = words.ReadFloat();
      if (curve) addRowFor(*curve, p);
      setFloat(curve, 0, p, y);
      setFloat(curve, 1, p, pValue);
    }
  }
  if (!longTerm) ApplyExternalPY = npyset > 0;
  // R13
  for (int r = 0; r < nmei; ++r) {
    addRowFor(meiSets, r);
    meiSets.Data(0, r).SetInteger(words.ReadInteger());
    meiSets.Data(1, r).SetInteger(words.ReadInteger());
    const int points = readCount(words);
    TGridTable* curve = meiSets.Data(2, r).SubTable();
    if (curve) curve->SetRowCount(0);
    for (int p = 0; p < points; ++p) {
      const double moment = words.ReadFloat();
      const double ei = words.ReadFloat();
      if (curve) addRowFor(*curve, p);
      setFloat(curve, 0, p, moment);
      setFloat(curve, 1, p, ei);
    }
  }
  // Without a soil block the width comes from R3.
  if (!longTerm && current && !state.soilBlock) ActiveWidth = state.r3Width;
}

void TProgramData::finishReading(const ReadState& state) {
  // Tables whose rows the file does not carry get their minimum rows; the
  // tables in use that the file filled keep exactly the rows it had.
  const bool userPressure = UserEarthPressure || EarthPressureChoice == 1;
  const std::pair<TableRole, bool> inUse[] = {
      {TableRole::PileSect, true},
      {TableRole::Soillayer, ApplyRestraints},
      {TableRole::BoundCond, ApplyConcentratedLoads},
      {TableRole::SoilStrength, ApplySprings},
      {TableRole::TiebackTable1, ApplyTiebacks},
      {TableRole::PYMod, ApplyPYModification},
      {TableRole::DistLoad, userPressure},
      {TableRole::LongDist, LongTermAnalysis && userPressure},
      {TableRole::SurchargeTable, ApplySurcharge},
      {TableRole::NewSoil, state.soilBlock},
      {TableRole::LongSoil, state.longSoilBlock},
      {TableRole::PYCurves2, ApplyExternalPY},
      {TableRole::MEICurves2, ApplyMomentEI},
  };
  for (const auto& [role, used] : inUse) {
    TGridTable& table = Table(role);
    if ((!used || state.filled.count(role) == 0) && table.RowCount() < table.MinRows())
      table.SetRowCount(table.MinRows());
  }
  SetModified(false);
}

std::unique_ptr<TProgramData> TProgramData::LoadFromFile(TInputTables& tables, const std::string& fileName, int kind) {
  std::unique_ptr<TProgramData> project(new TProgramData(tables, ForReading{}));
  project->FileName = fileName;
  const BlockLayout layout = layoutForKind(kind);
  ReadState state;
  try {
    TWordReader words(fileName);
    project->readBlock(words, layout, false, false, state);
    if (layout != BlockLayout::Version2) {
      const int marker = words.ReadInteger();
      if (marker == 9) {
        words.ReadLine();  // the rest of the marker line
        const int choice = project->EarthPressureChoice;
        project->readBlock(words, layout, false, true, state);
        project->EarthPressureChoice = choice;
        project->LongTermAnalysis = true;
        words.ReadInteger();
      }
    }
  } catch (const EInOutError& e) {
    project->IncompletelyRead = true;
    project->ReadFailure = e.what();
  } catch (const std::bad_alloc&) {
    project->IncompletelyRead = true;
    project->ReadFailure = TWordReader::kIncompleteMessage;
  }
  project->finishReading(state);
  project->StageLayout = layout == BlockLayout::Current ? BlockLayout::Current : BlockLayout::Previous;
  return project;
}

void TProgramData::startStageBlock() {
  ApplyRestraints = false;
  ApplyConcentratedLoads = false;
  ApplySprings = false;
  ApplyTiebacks = false;
  ApplyPYModification = false;
  ApplyExternalPY = false;
  ApplyMomentEI = false;
  ApplySurcharge = false;
  UserEarthPressure = false;
  GenerateEarthPressure = false;
  GeneratePY = false;
  for (TableRole role : kAllTableRoles)
    if (role != TableRole::LongDist && role != TableRole::LongSoil) Table(role).SetRowCount(0);
}

std::vector<double> TProgramData::StageFreeHeights(const std::string& projectFile) {
  std::vector<double> heights;
  std::vector<std::string> blocks;
  try {
    const TWordReader file(projectFile);
    for (const TWordContainer& line : file.Lines()) {
      if (blocks.empty() || line.line.find(" Stage No :") != std::string::npos) blocks.emplace_back();
      blocks.back() += line.line + "\n";
    }
  } catch (const std::exception&) {
    return heights;  // the lines are a help to the eye: no file, no lines
  }
  TInputTables tables;
  TProgramData stage(tables);
  const BlockLayout layout = layoutForKind(kindForExtension(projectFile));
  for (const std::string& block : blocks) {
    stage.startStageBlock();
    ReadState state;
    state.longSoilBlock = true;
    try {
      TWordReader words = TWordReader::FromText(block);
      stage.readBlock(words, layout, true, false, state);
    } catch (const std::exception&) {
      break;
    }
    heights.push_back(stage.FreeHeight);
  }
  return heights;
}

bool TProgramData::LoadStageFile(const std::string& fileName) {
  startStageBlock();
  ReadState state;
  state.longSoilBlock = true;  // the long-term tables are not part of a stage
  bool whole = true;
  try {
    TWordReader words(fileName);
    readBlock(words, StageLayout, true, false, state);
    LongTermMarker = words.ReadInteger();
    LongTermAnalysis = LongTermMarker == 9;
  } catch (const EInOutError& e) {
    IncompletelyRead = true;
    ReadFailure = e.what();
    whole = false;
  } catch (const std::bad_alloc&) {
    IncompletelyRead = true;
    ReadFailure = TWordReader::kIncompleteMessage;
    whole = false;
  }
  finishReading(state);
  return whole;
}

}  // namespace dorvik

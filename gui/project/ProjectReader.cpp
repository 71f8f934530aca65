// Reading project data files of every generation and single stage blocks.
#include "gui/project/ProgramData.h"
#include "gui/tables/WordRead.h"
#include "gui/units/NumberFormat.h"
#include "gui/project/SoilParameters.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <memory>
#include <new>
#include <optional>
#include <set>
#include <string_view>
#include <utility>

namespace dorvik {

namespace {

// The tables both blocks of a long-term project carry, in file order.
// The records that the program keeps once for both blocks of a long-term
// project and writes into both.
enum SharedTable {
  kRestraintRows,
  kStiffnessRows,
  kTiebackRows,
  kModifierRows,
  kCurveSets,
  kMomentEICurves,
  kControlValues,
  kConcentratedLoads,
  kSprings,
  kSoilControlValues,
  kSurchargeRows,
  kSharedTableCount
};
constexpr const char* kSharedTableNames[] = {"restraint rows",
                                             "wall stiffness rows",
                                             "tieback rows",
                                             "p-y modification rows",
                                             "sets of external p-y curves",
                                             "moment-EI curves",
                                             "control values (increments, tolerances, free height)",
                                             "concentrated loads",
                                             "springs",
                                             "wall, water and surcharge values",
                                             "surcharge rows"};

struct SharedCounts {
  int restraints = 0, sections = 0, pyModifiers = 0, pySets = 0, momentEISets = 0, tiebacks = 0;
};

}  // namespace

struct TProgramData::ReadState {
  // Tables whose rows came from the file.
  std::set<TableRole> filled;
  // The row counts of the tables both blocks of a long-term project carry,
  // as the short-term block gave them (current layout only).
  std::optional<SharedCounts> shortTerm;
  // Where the words of each shared table begin and end in the short-term
  // block (SharedTable order).
  std::array<std::pair<std::size_t, std::size_t>, kSharedTableCount> shortTermWords{};
  double r3Width = 0;
  bool soilBlock = false;
  bool longSoilBlock = false;
};

namespace {

// The tables whose rows came from the file.
using Filled = std::set<TableRole>;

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

// A value the file keeps in another unit than the tables show (inches for
// feet, per cubic inch for per cubic foot), brought to the shown unit by
// `toShown`; `toFile` is the writer's way back. The file keeps 8
// significant digits, and the product carries their rounding: 1000 psf is
// kept as 6.9444444 psi and would come back as 999.9999936. It comes back
// as the product with the fewest significant digits that the writer turns
// into the same digits again, so the engineer sees what was typed and the
// file stays as it was; the whole product when none does.
template <typename ToShown, typename ToFile>
long double shownValue(long double stored, ToShown toShown, ToFile toFile) {
  constexpr int kFileDigits = 8;
  const long double product = toShown(stored);
  const std::string kept = formatFileNumber(static_cast<double>(stored));
  for (int digits = 1; digits <= kFileDigits; ++digits) {
    const std::optional<double> rounded = parseReal(formatGeneral(static_cast<double>(product), digits));
    if (rounded && formatFileNumber(static_cast<double>(toFile(static_cast<long double>(*rounded)))) == kept)
      return *rounded;
  }
  return product;
}

long double feetFromInches(long double inches) {
  return shownValue(
      inches, [](long double v) { return v / 12; }, [](long double v) { return v * 12; });
}

// `value` (per inch, per square inch, per cubic inch) times `factor`.
long double perFootUnit(const TWordReader& words, long double value, long double factor) {
  scaled(words, value, factor);  // refuses a product beyond the doubles
  return shownValue(
      value, [factor](long double v) { return v * factor; }, [factor](long double v) { return v / factor; });
}

// Rows are made as they are read: a count that promises more rows than the
// file holds ends at the file's end, before the promised rows were ever made.
void addRowFor(TGridTable& table, int row) {
  if (table.RowCount() <= row) table.SetRowCount(row + 1);
}

void setFloat(TGridTable* table, int col, int row, long double value) {
  if (table && row < table->RowCount()) table->Data(col, row).SetFloat(value);
}

// The table of a role, emptied and marked as filled from the file.
TGridTable& emptiedTable(TProgramData& p, TableRole role, Filled& filled) {
  TGridTable& table = p.Table(role);
  table.SetRowCount(0);
  filled.insert(role);
  return table;
}

// The parts of the layout that a block of a generation holds.
struct BlockShape {
  BlockLayout layout;
  bool current;
  bool stageCount;
  bool momentEI;
  bool setMultipliers;
  bool surchargeRows;
};

BlockShape shapeOf(BlockLayout layout, bool stageBlock) {
  const bool current = layout == BlockLayout::Current;
  const bool recent = current || layout == BlockLayout::Previous;
  const bool momentEI = stageBlock ? layout != BlockLayout::Version3 : recent;
  return {layout, current, stageBlock || layout != BlockLayout::Version2, momentEI, momentEI, momentEI};
}

// The counts and codes of R2 that the later records follow.
struct BlockHeader {
  int restraints = 0;
  int sections = 0;
  int pyModifiers = 0;
  int earthPressureCode = 0;
  int pyCode = 0;
  int pySets = 0;
  int momentEISets = 0;
  int tiebacks = 0;
};

// R1: a stage block's own title line does not replace the project's title.
void readTitle(TProgramData& p, TWordReader& words, bool stageBlock) {
  const std::string title = words.ReadLine();
  if (!(stageBlock && title.rfind(" Stage No :", 0) == 0)) p.Title = title;
}

// R2: the units, the counts and the codes; the switches of the short-term
// block follow them.
// The program keeps one table of each kind for both blocks of a long-term
// project and writes it into both; a long-term block whose count differs
// would silently replace the short-term block's rows, so it is refused.
void requireSameCount(const TWordReader& words, int count, const int* shortTermCount, const char* rows) {
  if (!shortTermCount || count == *shortTermCount) return;
  throw words.ErrorAtLastItem("The long-term block has " + std::to_string(count) + " " + rows +
                              ", the short-term block " + std::to_string(*shortTermCount) +
                              ": both blocks must have the same.");
}

// The same rows in both blocks: word for word, or number for number where
// a word was written another way (1E3 for 1000).
void requireSameWords(const TWordReader& words, std::pair<std::size_t, std::size_t> shortTerm,
                      std::pair<std::size_t, std::size_t> longTerm, const char* rows) {
  const std::size_t count = shortTerm.second - shortTerm.first;
  const std::size_t longCount = longTerm.second - longTerm.first;
  std::size_t k = 0;
  for (; k < std::min(count, longCount); ++k) {
    const std::string_view a = words.WordAt(shortTerm.first + k);
    const std::string_view b = words.WordAt(longTerm.first + k);
    if (a == b) continue;
    const std::optional<double> x = parseReal(a);
    const std::optional<double> y = parseReal(b);
    if (!x || !y || *x != *y) break;
  }
  if (k == count && k == longCount) return;
  throw words.ErrorAtWord(longTerm.first + k, std::string("The long-term block's ") + rows +
                                                  " differ from the short-term block's: both blocks must have the "
                                                  "same.");
}

BlockHeader readHeader(TProgramData& p, TWordReader& words, const BlockShape& shape, bool longTerm, Filled& filled,
                       const SharedCounts* shortTerm) {
  const int units = words.ReadInteger();
  // Converting would turn the short-term block's values into the other system.
  if (shortTerm && units != p.Units)
    throw words.ErrorAtLastItem(
        "The long-term block's unit system differs from the short-term block's: both blocks must have the same.");
  p.SetUnits(units);
  BlockHeader h;
  h.restraints = readCount(words);
  requireSameCount(words, h.restraints, shortTerm ? &shortTerm->restraints : nullptr, "restraint rows");
  if (!shortTerm) emptiedTable(p, TableRole::Restraints, filled);
  h.sections = readCount(words);
  requireSameCount(words, h.sections, shortTerm ? &shortTerm->sections : nullptr, "wall stiffness rows");
  if (!shortTerm) emptiedTable(p, TableRole::WallStiffness, filled);
  h.pyModifiers = readCount(words);
  requireSameCount(words, h.pyModifiers, shortTerm ? &shortTerm->pyModifiers : nullptr, "p-y modification rows");
  if (!shortTerm) emptiedTable(p, TableRole::PYModifiers, filled);
  h.earthPressureCode = readCode(words, 3, "An earth pressure code from 0 to 3 was expected but not found.");
  h.pyCode = readCode(words, 2, "A p-y code from 0 to 2 was expected but not found.");
  h.pySets = readCount(words);
  requireSameCount(words, h.pySets, shortTerm ? &shortTerm->pySets : nullptr, "sets of external p-y curves");
  if (!shortTerm) emptiedTable(p, TableRole::PYCurveSets, filled);
  int stages = 1;
  if (shape.stageCount) {
    stages = words.ReadInteger();
    if (stages > 5) throw words.ErrorAtLastItem("A number of stages from 1 to 5 was expected but not found.");
    if (stages < 1) stages = 1;
  }
  h.momentEISets = shape.momentEI ? readCount(words) : 0;
  requireSameCount(words, h.momentEISets, shortTerm ? &shortTerm->momentEISets : nullptr, "moment-EI curves");
  if (!shortTerm) emptiedTable(p, TableRole::MomentEICurveSets, filled);
  h.tiebacks = shape.current ? readCount(words) : 0;
  requireSameCount(words, h.tiebacks, shortTerm ? &shortTerm->tiebacks : nullptr, "tieback rows");
  if (!shortTerm) emptiedTable(p, TableRole::Tiebacks, filled);

  if (!longTerm) {
    p.StageCount = stages;
    p.EarthPressureChoice = h.earthPressureCode;
    p.GenerateEarthPressure = h.earthPressureCode > 1;
    p.UserEarthPressure = h.earthPressureCode == 1;
    if (p.UserEarthPressure) p.GenerateEarthPressure = false;
    p.GeneratePY = h.pyCode == 2;
    p.ApplyExternalPY = h.pyCode == 1 || h.pySets > 0;
    p.ApplyRestraints = h.restraints > 0;
    p.ApplyPYModification = h.pyModifiers > 0;
    p.ApplyMomentEI = h.momentEISets > 0;
    p.ApplyTiebacks = h.tiebacks > 0;
    p.LongTermAnalysis = false;
  }
  return h;
}

// R3: the width at its end only in the current layout.
void readControlValues(TProgramData& p, TWordReader& words, const BlockShape& shape, double& r3Width) {
  p.IncrementCount = words.ReadInteger();
  p.IncrementLength = words.ReadFloat();
  p.MaxDeflection = words.ReadFloat();
  p.ClosureTolerance = words.ReadFloat();
  p.FreeHeight = words.ReadFloat();
  if (shape.current) r3Width = words.ReadFloat();
}

// R4
void readRestraints(TGridTable& restraints, TWordReader& words, int count) {
  for (int r = 0; r < count; ++r) {
    addRowFor(restraints, r);
    restraints.Data(0, r).SetInteger(words.ReadInteger());
    restraints.Data(1, r).SetInteger(words.ReadInteger());
    restraints.Data(2, r).SetFloat(words.ReadFloat());
    restraints.Data(3, r).SetFloat(words.ReadFloat());
  }
}

// R5
void readStiffness(TGridTable& stiffness, TWordReader& words, int count) {
  for (int r = 0; r < count; ++r) {
    addRowFor(stiffness, r);
    stiffness.Data(0, r).SetInteger(words.ReadInteger());
    stiffness.Data(1, r).SetInteger(words.ReadInteger());
    stiffness.Data(2, r).SetInteger(words.ReadInteger());
    stiffness.Data(3, r).SetFloat(words.ReadFloat());
  }
}

// R6
void readConcentratedLoads(TProgramData& p, TWordReader& words, bool longTerm, Filled& filled) {
  const int count = readCount(words);
  TGridTable& concentrated = emptiedTable(p, TableRole::ConcentratedLoads, filled);
  if (!longTerm) p.ApplyConcentratedLoads = count > 0;
  for (int r = 0; r < count; ++r) {
    addRowFor(concentrated, r);
    concentrated.Data(0, r).SetInteger(words.ReadInteger());
    concentrated.Data(1, r).SetInteger(words.ReadInteger());
    concentrated.Data(2, r).SetInteger(words.ReadInteger());
    for (int c = 3; c <= 5; ++c) concentrated.Data(c, r).SetFloat(words.ReadFloat());
  }
}

// R7: the node range comes before the mode.
void readSprings(TProgramData& p, TWordReader& words, bool longTerm, Filled& filled) {
  const int count = readCount(words);
  TGridTable& springs = emptiedTable(p, TableRole::Springs, filled);
  if (!longTerm) p.ApplySprings = count > 0;
  for (int r = 0; r < count; ++r) {
    addRowFor(springs, r);
    springs.Data(1, r).SetInteger(words.ReadInteger());
    springs.Data(2, r).SetInteger(words.ReadInteger());
    springs.Data(0, r).SetInteger(words.ReadInteger());
    springs.Data(3, r).SetFloat(words.ReadFloat());
    springs.Data(4, r).SetFloat(words.ReadFloat());
  }
}

// R8: the prestress force only when the line holds it.
void readTiebacks(TGridTable& tiebacks, TWordReader& words, int count) {
  for (int r = 0; r < count; ++r) {
    addRowFor(tiebacks, r);
    for (int c = 0; c < 6; ++c) {
      long double value = words.ReadFloat();
      if (c == 1 && tiebacks.Units() == 2) value = scaled(words, value, 1000000);
      tiebacks.Data(c, r).SetFloat(value);
    }
    tiebacks.Data(6, r).SetFloat(words.WordsInLine() > 6 ? words.ReadFloat() : 0.0);
  }
}

// R9: depths in feet in English units.
void readPYModifiers(TGridTable& pyMod, TWordReader& words, int count, bool english) {
  for (int r = 0; r < count; ++r) {
    addRowFor(pyMod, r);
    const long double depth = words.ReadFloat();
    pyMod.Data(0, r).SetFloat(english ? feetFromInches(depth) : depth);
    pyMod.Data(1, r).SetFloat(words.ReadFloat());
    pyMod.Data(2, r).SetFloat(words.ReadFloat());
  }
}

// R10: depths in feet and pressures per foot in English units.
void readUserPressure(TProgramData& p, TWordReader& words, bool longTerm, Filled& filled) {
  const bool english = p.Units == 1;
  const int count = readCount(words);
  TGridTable& distributed =
      emptiedTable(p, longTerm ? TableRole::UserPressureLongTerm : TableRole::UserPressure, filled);
  if (!longTerm) p.UserEarthPressure = count >= 1;
  for (int r = 0; r < count; ++r) {
    addRowFor(distributed, r);
    const long double depth = words.ReadFloat();
    const long double load = words.ReadFloat();
    distributed.Data(0, r).SetFloat(english ? feetFromInches(depth) : depth);
    distributed.Data(1, r).SetFloat(english ? perFootUnit(words, load, 12) : load);
  }
}

// R11a and R11b: the soil block's control values and the old single
// surcharge.
void readSoilControlValues(TProgramData& p, TWordReader& words) {
  p.FreeHeight = words.ReadFloat();
  p.ActiveWidth = words.ReadFloat();
  p.PYWidth = words.ReadFloat();
  p.WaterDepthBackfill = words.ReadFloat();
  p.WaterDepthExcavation = words.ReadFloat();
  p.ActivePressureFactor = words.ReadFloat();
  if (p.ActivePressureFactor == 0.036) p.ActivePressureFactor = 1;
  p.PressureOption = words.ReadInteger();
  p.BackfillSlope = words.ReadFloat();

  p.TopSurcharge = words.ReadFloat();
  p.LegacySurchargeDistance = words.ReadFloat();
  p.LegacyPointLoad = words.ReadFloat();
  p.LegacyLineLoad = words.ReadFloat();
  p.LegacyStripLoad = words.ReadFloat();
  p.LegacyStripWidth = words.ReadFloat();
}

// R11c; the single surcharge of the old layouts becomes three rows, its
// distance and width in millimetre columns in SI.
void readSurcharges(TProgramData& p, TWordReader& words, const BlockShape& shape, bool longTerm, Filled& filled) {
  TGridTable& surcharges = p.Table(TableRole::Surcharges);
  if (shape.surchargeRows) {
    const int count = readCount(words);
    emptiedTable(p, TableRole::Surcharges, filled);
    if (!longTerm) p.ApplySurcharge = count > 0;
    for (int r = 0; r < count; ++r) {
      addRowFor(surcharges, r);
      surcharges.Data(0, r).SetInteger(words.ReadInteger());
      for (int c = 1; c <= 3; ++c) surcharges.Data(c, r).SetFloat(words.ReadFloat());
    }
  } else if (p.LegacySurchargeDistance > 0) {
    const double toColumn = p.Units == 2 ? 1000 : 1;
    const double loads[] = {p.LegacyPointLoad, p.LegacyLineLoad, p.LegacyStripLoad};
    surcharges.SetRowCount(3);
    filled.insert(TableRole::Surcharges);
    for (int r = 0; r < 3; ++r) {
      surcharges.Data(0, r).SetInteger(r + 1);
      surcharges.Data(1, r).SetFloat(loads[r]);
      surcharges.Data(2, r).SetFloat(p.LegacySurchargeDistance * toColumn);
      surcharges.Data(3, r).SetFloat(p.LegacyStripWidth * toColumn);
    }
    p.ApplySurcharge = true;
  } else {
    surcharges.SetRowCount(0);
    p.ApplySurcharge = false;
  }
}

// One soil layer of the oldest layout: thickness instead of bottom depth,
// five parameters given once for top and bottom.
void readVersion2Layer(TGridTable& soils, TWordReader& words, int r, int type, double& bottom) {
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
}

// R11d: per layer its type and bottom depth, then the parameter lines of its
// top and bottom.
void readSoilLayers(TProgramData& p, TWordReader& words, BlockLayout layout, bool longTerm, Filled& filled) {
  const bool english = p.Units == 1;
  const int count = readCount(words);
  TGridTable& soils = emptiedTable(p, longTerm ? TableRole::SoilLayersLongTerm : TableRole::SoilLayers, filled);
  double bottom = 0;
  for (int r = 0; r < count; ++r) {
    addRowFor(soils, r);
    const int type = words.ReadInteger();
    if (layout == BlockLayout::Version2) {
      readVersion2Layer(soils, words, r, type, bottom);
      continue;
    }
    if (type < 1 || type > 7) throw words.ErrorAtLastItem("A soil type from 1 to 7 was expected but not found.");
    soils.Data(0, r).SetInteger(type);
    const long double depth = words.ReadFloat();
    soils.Data(1, r).SetFloat(english ? feetFromInches(depth) : depth);
    TGridTable* parameters = soils.Data(2, r).SubTable();
    const ParameterColumns& columns = parameterColumns(type);
    for (int row = 0; row < 2; ++row)
      for (int item = 0; item < 6; ++item) {
        long double value = words.ReadFloat();
        if (columns[item] < 0) continue;
        if (english && item == 0) value = perFootUnit(words, value, 1728);
        if (english && item == 1 && hasCohesion(type)) value = perFootUnit(words, value, 144);
        setFloat(parameters, columns[item], row, value);
      }
  }
}

// R12: the set multipliers only in the layouts that hold them.
void readPYCurveSets(TGridTable& pySets, TWordReader& words, int count, bool setMultipliers) {
  for (int r = 0; r < count; ++r) {
    addRowFor(pySets, r);
    pySets.Data(0, r).SetInteger(words.ReadInteger());
    const int points = readCount(words);
    TGridTable* curve = pySets.Data(1, r).SubTable();
    if (curve) curve->SetRowCount(0);
    pySets.Data(2, r).SetFloat(setMultipliers ? words.ReadFloat() : 1.0);
    pySets.Data(3, r).SetFloat(setMultipliers ? words.ReadFloat() : 1.0);
    for (int pt = 0; pt < points; ++pt) {
      const double y = words.ReadFloat();
      const double pValue = words.ReadFloat();
      if (curve) addRowFor(*curve, pt);
      setFloat(curve, 0, pt, y);
      setFloat(curve, 1, pt, pValue);
    }
  }
}

// R13
void readMomentEICurveSets(TGridTable& meiSets, TWordReader& words, int count) {
  for (int r = 0; r < count; ++r) {
    addRowFor(meiSets, r);
    meiSets.Data(0, r).SetInteger(words.ReadInteger());
    meiSets.Data(1, r).SetInteger(words.ReadInteger());
    const int points = readCount(words);
    TGridTable* curve = meiSets.Data(2, r).SubTable();
    if (curve) curve->SetRowCount(0);
    for (int pt = 0; pt < points; ++pt) {
      const double moment = words.ReadFloat();
      const double ei = words.ReadFloat();
      if (curve) addRowFor(*curve, pt);
      setFloat(curve, 0, pt, moment);
      setFloat(curve, 1, pt, ei);
    }
  }
}

}  // namespace

void TProgramData::readBlock(TWordReader& words, BlockLayout layout, bool stageBlock, bool longTerm, ReadState& state) {
  const BlockShape shape = shapeOf(layout, stageBlock);
  readTitle(*this, words, stageBlock);
  const BlockHeader header = readHeader(*this, words, shape, longTerm, state.filled,
                                        longTerm && state.shortTerm ? &*state.shortTerm : nullptr);
  if (!longTerm && !stageBlock && shape.current)
    state.shortTerm = SharedCounts{header.restraints, header.sections,     header.pyModifiers,
                                   header.pySets,     header.momentEISets, header.tiebacks};
  // The short-term block's words of a shared record are kept; the long-term
  // block's must be the same values. It reads them into a project of its
  // own, so that a refusal leaves the short-term values whole.
  std::unique_ptr<TInputTables> checkTables;
  std::unique_ptr<TProgramData> checkOnly;
  Filled checkFilled;
  if (longTerm && state.shortTerm) {
    checkTables = std::make_unique<TInputTables>();
    checkOnly.reset(new TProgramData(*checkTables, ForReading{}));
  }
  TProgramData& sharedData = checkOnly ? *checkOnly : *this;
  Filled& sharedFilled = checkOnly ? checkFilled : state.filled;
  const auto sharedTable = [&](TableRole role) -> TGridTable& { return sharedData.Table(role); };
  const auto shared = [&](SharedTable table, const auto& read) {
    const std::size_t from = words.NextWordPlace();
    read();
    const std::size_t to = words.NextWordPlace();
    if (!longTerm && !stageBlock && shape.current) state.shortTermWords[table] = {from, to};
    if (longTerm && state.shortTerm)
      requireSameWords(words, state.shortTermWords[table], {from, to}, kSharedTableNames[table]);
  };
  double longTermWidth = 0;
  shared(kControlValues,
         [&] { readControlValues(sharedData, words, shape, checkOnly ? longTermWidth : state.r3Width); });
  shared(kRestraintRows, [&] { readRestraints(sharedTable(TableRole::Restraints), words, header.restraints); });
  shared(kStiffnessRows, [&] { readStiffness(sharedTable(TableRole::WallStiffness), words, header.sections); });
  shared(kConcentratedLoads, [&] { readConcentratedLoads(sharedData, words, longTerm, sharedFilled); });
  shared(kSprings, [&] { readSprings(sharedData, words, longTerm, sharedFilled); });
  shared(kTiebackRows, [&] { readTiebacks(sharedTable(TableRole::Tiebacks), words, header.tiebacks); });
  shared(kModifierRows,
         [&] { readPYModifiers(sharedTable(TableRole::PYModifiers), words, header.pyModifiers, Units == 1); });
  if (header.earthPressureCode == 1) readUserPressure(*this, words, longTerm, state.filled);
  if (header.earthPressureCode > 1 || header.pyCode > 1) {
    (longTerm ? state.longSoilBlock : state.soilBlock) = true;
    shared(kSoilControlValues, [&] { readSoilControlValues(sharedData, words); });
    shared(kSurchargeRows, [&] { readSurcharges(sharedData, words, shape, longTerm, sharedFilled); });
    readSoilLayers(*this, words, shape.layout, longTerm, state.filled);
  }
  shared(kCurveSets,
         [&] { readPYCurveSets(sharedTable(TableRole::PYCurveSets), words, header.pySets, shape.setMultipliers); });
  if (!longTerm) ApplyExternalPY = header.pySets > 0;
  shared(kMomentEICurves,
         [&] { readMomentEICurveSets(sharedTable(TableRole::MomentEICurveSets), words, header.momentEISets); });
  // Without a soil block the width comes from R3.
  if (!longTerm && shape.current && !state.soilBlock) ActiveWidth = state.r3Width;
}

void TProgramData::finishReading(const ReadState& state) {
  // Tables whose rows the file does not carry get their minimum rows; the
  // tables in use that the file filled keep exactly the rows it had.
  const bool userPressure = UserEarthPressure || EarthPressureChoice == 1;
  const std::pair<TableRole, bool> inUse[] = {
      {TableRole::WallStiffness, true},
      {TableRole::Restraints, ApplyRestraints},
      {TableRole::ConcentratedLoads, ApplyConcentratedLoads},
      {TableRole::Springs, ApplySprings},
      {TableRole::Tiebacks, ApplyTiebacks},
      {TableRole::PYModifiers, ApplyPYModification},
      {TableRole::UserPressure, userPressure},
      {TableRole::UserPressureLongTerm, LongTermAnalysis && userPressure},
      {TableRole::Surcharges, ApplySurcharge},
      {TableRole::SoilLayers, state.soilBlock},
      {TableRole::SoilLayersLongTerm, state.longSoilBlock},
      {TableRole::PYCurveSets, ApplyExternalPY},
      {TableRole::MomentEICurveSets, ApplyMomentEI},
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
  // Taken before reading: a change while the file is read shows at Save.
  project->fileStamp_ = StampOf(fileName);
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
    if (role != TableRole::UserPressureLongTerm && role != TableRole::SoilLayersLongTerm) Table(role).SetRowCount(0);
}

std::vector<double> TProgramData::StageFreeHeights(const std::string& projectFile) {
  std::vector<double> heights;
  std::vector<std::string> blocks;
  try {
    const TWordReader file(projectFile);
    for (std::size_t i = 0; i < file.LineCount(); ++i) {
      const std::string_view line = file.LineText(i);
      if (blocks.empty() || line.find(" Stage No :") != std::string_view::npos) blocks.emplace_back();
      blocks.back().append(line).push_back('\n');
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

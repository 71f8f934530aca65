/*
 * Maps format kinds and roles onto layouts and tables, builds a project either with default rows
 * or with tables emptied for reading, converts scalars and surcharge magnitudes between unit
 * systems, and counts a project modified when its own flag or any table says so.
 */
#include "gui/project/ProgramData.h"

#include "gui/project/SafeFile.h"

#include <algorithm>
#include <vector>

namespace dorvik {

BlockLayout layoutForKind(int kind) {
  switch (kind) {
    case 1:
      return BlockLayout::Current;
    case 2:
      return BlockLayout::Previous;
    case 3:
      return BlockLayout::Version3;
    // Kind 4 and any kind outside 1 to 3 read as the oldest layout.
    default:
      return BlockLayout::Version2;
  }
}

int kindForExtension(const std::string& fileName) {
  const std::string ext = lowerExtension(fileName);
  if (ext == ".dv4d") return 2;
  if (ext == ".dvd") return 3;
  // Any other extension, or none, is the current format.
  return 1;
}

TGridTable& TProgramData::Table(TableRole role) const {
  switch (role) {
    case TableRole::WallStiffness:
      return tables_->PileSect();
    case TableRole::Restraints:
      return tables_->Soillayer();
    case TableRole::ConcentratedLoads:
      return tables_->BoundCond();
    case TableRole::Springs:
      return tables_->SoilStrength();
    case TableRole::Tiebacks:
      return tables_->TiebackTable1();
    case TableRole::PYModifiers:
      return tables_->PYMod();
    case TableRole::UserPressure:
      return tables_->DistLoad();
    case TableRole::UserPressureLongTerm:
      return tables_->LongDist();
    case TableRole::Surcharges:
      return tables_->SurchargeTable();
    case TableRole::SoilLayers:
      return tables_->NewSoil();
    case TableRole::SoilLayersLongTerm:
      return tables_->LongSoil();
    case TableRole::PYCurveSets:
      return tables_->PYCurves2();
    case TableRole::MomentEICurveSets:
      return tables_->MEICurves2();
  }
  // Reached only for a value outside the listed roles.
  return tables_->PileSect();
}

TProgramData::TProgramData(TInputTables& tables) : tables_(&tables) {
  // Units is already 1, so this scales nothing; it only sets the units, the tables' included.
  SetUnits(1);
  tables_->SetUnits(1);
  tables_->ResetToNewProject();
  // Clears the change flags, so the defaults do not count as edits.
  SetModified(false);
}

TProgramData::TProgramData(TInputTables& tables, ForReading) : tables_(&tables) {
  SetUnits(1);
  tables_->SetUnits(1);
  std::vector<const TGridTable*> filledByReading;
  // The role tables are those reading fills: every table is emptied, and only the others get their
  // minimum rows back.
  for (TableRole role : kAllTableRoles) filledByReading.push_back(&Table(role));
  for (const auto& entry : tables_->All()) {
    entry.second->SetRowCount(0);
    if (std::find(filledByReading.begin(), filledByReading.end(), entry.second) == filledByReading.end())
      entry.second->SetRowCount(entry.second->MinRows());
  }
  tables_->ResetChanged();
  SetModified(false);
}

void TProgramData::SetUnits(int system) {
  if (system < 1) system = 1;
  if (system > 3) system = 3;
  // Inches to metres and pounds to kilonewtons, and their exact reciprocals
  // the other way, so that switching back and forth gives back the values
  // to the digits shown.
  constexpr double kMetresPerInch = 0.0254;
  constexpr double kPoundsPerKilonewton = 224.8089;
  double b = 1;
  double c = 1;
  // Only English to SI and back scale values; system 3, or the same system, keeps b and c at 1 and
  // just relabels.
  if (Units == 1 && system == 2) {
    b = kMetresPerInch;
    c = 1 / kPoundsPerKilonewton;
  } else if (Units == 2 && system == 1) {
    b = 1 / kMetresPerInch;
    c = kPoundsPerKilonewton;
  }
  // Example, English to SI: an increment of 12 in becomes 0.3048 m, a point load of 224.8089 lb
  // becomes 1 kN, and a line load in lb/in scales by c/b, about 0.1751.
  for (double* length : {&IncrementLength, &MaxDeflection, &ClosureTolerance, &FreeHeight, &ActiveWidth, &PYWidth,
                         &WaterDepthBackfill, &WaterDepthExcavation, &LegacySurchargeDistance, &LegacyStripWidth})
    *length *= b;
  LegacyPointLoad *= c;
  LegacyLineLoad *= c / b;
  TopSurcharge *= c / (b * b);
  LegacyStripLoad *= c / (b * b);

  Units = system;
  tables_->SetUnits(system);

  // The surcharge magnitude has no unit label: its unit follows the load type.
  TGridTable& surcharge = Table(TableRole::Surcharges);
  for (int row = 0; row < surcharge.RowCount(); ++row) {
    double factor = 1;
    // Column 0 is the load type: 1 scales as a force, 2 as force per length, 3 as force per area,
    // any other not at all.
    switch (surcharge.Data(0, row).AsInteger()) {
      case 1:
        factor = c;
        break;
      case 2:
        factor = c / b;
        break;
      case 3:
        factor = c / (b * b);
        break;
      default:
        break;
    }
    surcharge.Data(1, row).SetFloat(surcharge.Data(1, row).AsFloat() * factor);
  }
}

std::string TProgramData::OverwriteQuestion() const {
  return "The file " + FileName + " was not read completely:\r" + ReadFailure +
         "\rSaving replaces it with the data that was read. Do you want to replace it?";
}

bool TProgramData::IsModified() const {
  if (Modified) return true;
  return tables_->Changed();
}

void TProgramData::SetModified(bool modified) {
  Modified = modified;
  // Only clearing reaches the tables; setting true leaves their flags alone.
  if (!modified) tables_->ResetChanged();
}

}  // namespace dorvik

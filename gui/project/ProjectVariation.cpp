/*
 * Changes one input of a project by a given value: wall length, a factor on wall stiffness,
 * cohesion or k, a friction-angle offset, the free height, or the top surcharge. The names in
 * kNamedInputs map to and from VariedInput. checkVariable asks whether the project has anything
 * for the input to act on, and checkValue asks whether the value is allowed.
 * applyVariationToProject runs both checks over every stage before it changes any stage, then
 * calls applyVariation in each stage that can take the value. applyVariation edits the project's
 * tables in place through the helpers above it.
 */
#include "gui/project/ProjectVariation.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "gui/project/SoilParameters.h"
#include "gui/units/NumberFormat.h"

namespace dorvik {
namespace {

// Pairs an input with the name that variedInputName, variedInputNamed and variedInputNames use.
struct NamedInput {
  VariedInput input;
  std::string_view name;
};

// variedInputNames lists these names in this order.
constexpr NamedInput kNamedInputs[] = {
    {VariedInput::Length, "length"},
    {VariedInput::EI, "ei"},
    {VariedInput::FreeHeight, "free-height"},
    {VariedInput::Surcharge, "surcharge"},
    {VariedInput::Phi, "phi"},
    {VariedInput::Cohesion, "cohesion"},
    {VariedInput::K, "k"},
};

// Parameter items of a soil layer line (see SoilParameters.h).

constexpr int kCohesionItem = 1;
// These are indices into the array that parameterColumns returns for a layer type; a negative
// column there means the type has no such item.
constexpr int kFrictionItem = 2;
constexpr int kModulusItem = 4;

std::string text(double value) { return formatFileNumber(value); }

// Lengths kept in feet in English tables (soil depths, tieback depths,
// distributed-load depths) are in inches in the wall's own unit.
double tableLengthFactor(const TProgramData& project) { return project.Units == 1 ? 12.0 : 1.0; }

// True when soil layers feed earth pressure or p-y curves; the pressure part is the same test as
// generatesEarthPressure.
bool writesSoilBlock(const TProgramData& project) {
  const bool generatedPressure = !project.UserEarthPressure && (project.GenerateEarthPressure || project.GeneratePY) &&
                                 project.EarthPressureChoice >= 2;
  return generatedPressure || project.GeneratePY;
}

bool generatesEarthPressure(const TProgramData& project) {
  return !project.UserEarthPressure && (project.GenerateEarthPressure || project.GeneratePY) &&
         project.EarthPressureChoice >= 2;
}

// The long-term table is visited only in a long-term analysis, so its layers are then varied and
// moved along with the short-term ones.
std::vector<TableRole> soilTables(const TProgramData& project) {
  std::vector<TableRole> roles{TableRole::SoilLayers};
  if (project.LongTermAnalysis) roles.push_back(TableRole::SoilLayersLongTerm);
  return roles;
}

// Friction is used only by types 4 and 5 and modulus by types 1 to 5; cohesion depends on
// hasCohesion.
bool usesItem(int soilType, int item) {
  if (item == kFrictionItem) return soilType == 4 || soilType == 5;
  if (item == kCohesionItem) return hasCohesion(soilType);
  if (item == kModulusItem) return soilType >= 1 && soilType <= 5;
  return false;
}

std::string itemName(int item) {
  if (item == kFrictionItem) return "sand or silt layer (friction angle)";
  if (item == kCohesionItem) return "clay or silt layer (cohesive strength)";
  return "clay, sand or silt layer (k)";
}

// Calls `change(cell, table, row)` for the parameter item in both parameter
// lines of every layer that uses it; returns how many layers did.
template <typename Change>
int forEachSoilItem(const TProgramData& project, int item, Change change) {
  // A layer counts when its type uses the item, it has a parameter subtable, and the item's column
  // is not negative, even if the subtable has no rows.
  int layers = 0;
  for (TableRole role : soilTables(project)) {
    TGridTable& soils = project.Table(role);
    for (int r = 0; r < soils.RowCount(); ++r) {
      const int type = soils.Data(0, r).AsInteger();
      if (!usesItem(type, item)) continue;
      TGridTable* parameters = soils.Data(2, r).SubTable();
      const int column = parameterColumns(type)[item];
      if (!parameters || column < 0) continue;
      ++layers;
      for (int line = 0; line < parameters->RowCount() && line < 2; ++line)
        change(parameters->Data(column, line), role == TableRole::SoilLayersLongTerm ? "long-term" : "short-term",
               r + 1);
    }
  }
  return layers;
}

void scaleSoilItem(TProgramData& project, int item, double factor) {
  forEachSoilItem(project, item, [factor](TData& cell, const char*, int) { cell.SetFloat(cell.AsFloat() * factor); });
}

// Adds degrees rather than scaling: 30 degrees with a value of 5 becomes 35.
void addFriction(TProgramData& project, double degrees) {
  forEachSoilItem(project, kFrictionItem, [degrees](TData& cell, const char* term, int row) {
    const double phi = static_cast<double>(cell.AsFloat()) + degrees;
    // The negated test also catches NaN. For example, 85 + 10 = 95 is refused.
    if (!(phi >= 0 && phi < 90))
      throw VariantError(std::string("the friction angle of ") + term + " soil layer " + std::to_string(row) +
                         " would be " + text(phi) + " degrees (it must be at least 0 and less than 90)");
    cell.SetFloat(phi);
  });
}

void scaleStiffness(TProgramData& project, double factor) {
  TGridTable& stiffness = project.Table(TableRole::WallStiffness);
  // Column 3 of each stiffness row is the value scaled.
  for (int r = 0; r < stiffness.RowCount(); ++r) stiffness.Data(3, r).SetFloat(stiffness.Data(3, r).AsFloat() * factor);
  // Curve points are scaled only when moment-EI curves are in use; column 1 of each point is
  // multiplied.
  if (!project.ApplyMomentEI) return;
  TGridTable& sets = project.Table(TableRole::MomentEICurveSets);
  for (int r = 0; r < sets.RowCount(); ++r) {
    TGridTable* curve = sets.Data(2, r).SubTable();
    if (!curve) continue;
    for (int p = 0; p < curve->RowCount(); ++p) curve->Data(1, p).SetFloat(curve->Data(1, p).AsFloat() * factor);
  }
}

// Nodes of a node-range table that lie below the tip.
void requireNodesAbove(const TProgramData& project, TableRole role, bool applied, std::initializer_list<int> columns,
                       const char* what, int tipNode) {
  if (!applied) return;
  TGridTable& table = project.Table(role);
  for (int r = 0; r < table.RowCount(); ++r)
    for (int column : columns) {
      const int node = table.Data(column, r).AsInteger();
      // A node equal to the tip node is still allowed.
      if (node > tipNode)
        throw VariantError(std::string(what) + " row " + std::to_string(r + 1) + " acts at node " +
                           std::to_string(node) + ", below the tip of the wall (node " + std::to_string(tipNode) + ")");
    }
}

void requireInputsReachTip(const TProgramData& project, int tipNode, double length) {
  const double tableFactor = tableLengthFactor(project);
  // Free height and length are both in the wall's unit, so they compare directly.
  if (project.FreeHeight > length)
    throw VariantError("the free height " + text(project.FreeHeight) + " is below the tip of the wall at " +
                       text(length));
  requireNodesAbove(project, TableRole::Restraints, project.ApplyRestraints, {1}, "the restraint", tipNode);
  requireNodesAbove(project, TableRole::ConcentratedLoads, project.ApplyConcentratedLoads, {1, 2},
                    "the concentrated load", tipNode);
  requireNodesAbove(project, TableRole::Springs, project.ApplySprings, {1, 2}, "the spring", tipNode);
  requireNodesAbove(project, TableRole::PYCurveSets, project.ApplyExternalPY, {0}, "the p-y curve set", tipNode);
  requireNodesAbove(project, TableRole::MomentEICurveSets, project.ApplyMomentEI, {0, 1}, "the moment-EI curve set",
                    tipNode);
  if (project.ApplyTiebacks) {
    TGridTable& tiebacks = project.Table(TableRole::Tiebacks);
    for (int r = 0; r < tiebacks.RowCount(); ++r) {
      // Tieback depths are in table units and are turned into the wall's unit first: 10 ft becomes
      // 120 in.
      const double depth = static_cast<double>(tiebacks.Data(0, r).AsFloat()) * tableFactor;
      if (depth > length)
        throw VariantError("tieback row " + std::to_string(r + 1) + " at depth " + text(depth) +
                           " is below the tip of the wall at " + text(length));
    }
  }
  if (project.UserEarthPressure) {
    std::vector<std::pair<TableRole, const char*>> pressures{{TableRole::UserPressure, "short-term"}};
    if (project.LongTermAnalysis) pressures.emplace_back(TableRole::UserPressureLongTerm, "long-term");
    for (const auto& [role, term] : pressures) {
      TGridTable& pressure = project.Table(role);
      const int rows = pressure.RowCount();
      // An empty pressure table counts as ending at depth 0, so it is refused for any positive
      // length.
      const double deepest = rows > 0 ? static_cast<double>(pressure.Data(0, rows - 1).AsFloat()) * tableFactor : 0;
      if (deepest < length)
        throw VariantError(std::string("the ") + term + " user-specified earth pressure ends at depth " +
                           text(deepest) + ", above the tip of the wall at " + text(length));
    }
  }
}

// The deepest layer's bottom moves with the tip; layers that would start at
// or below the new bottom are dropped.
void moveSoilBottom(const TProgramData& project, TableRole role, double oldLength, double newLength) {
  TGridTable& soils = project.Table(role);
  if (soils.RowCount() == 0) return;
  const double factor = tableLengthFactor(project);
  // Column 1 holds each layer's bottom depth in table units, and a layer's top is the previous
  // layer's bottom.
  const double oldBottom = static_cast<double>(soils.Data(1, soils.RowCount() - 1).AsFloat()) * factor;
  // Soil that reached below the tip keeps its extra depth: old length 30, old bottom 35 and new
  // length 20 give a new bottom of 25.
  const double newBottom = newLength + std::max(0.0, oldBottom - oldLength);
  auto topOf = [&](int r) { return r == 0 ? 0.0 : static_cast<double>(soils.Data(1, r - 1).AsFloat()) * factor; };
  int rows = soils.RowCount();
  while (rows > 1 && topOf(rows - 1) >= newBottom) --rows;
  // When lengthening, no row is dropped and layerBottom equals oldBottom, below newBottom, so the
  // interpolation step is skipped.
  const double layerBottom =
      rows == soils.RowCount() ? oldBottom : static_cast<double>(soils.Data(1, rows - 1).AsFloat()) * factor;
  soils.SetRowCount(rows);
  const int last = rows - 1;
  const double top = topOf(last);
  if (newBottom < layerBottom && layerBottom > top) {
    // Cut inside the layer: the values at the new bottom are those the layer
    // had at that depth.
    const double t = (newBottom - top) / (layerBottom - top);
    if (TGridTable* parameters = soils.Data(2, last).SubTable(); parameters && parameters->RowCount() >= 2)
      for (int c = 0; c < parameters->ColumnCount(); ++c) {
        const long double atTop = parameters->Data(c, 0).AsFloat();
        const long double atBottom = parameters->Data(c, 1).AsFloat();
        parameters->Data(c, 1).SetFloat(atTop + (atBottom - atTop) * t);
      }
  }
  // The bottom is stored back in table units, so English tables are divided by 12.
  soils.Data(1, last).SetFloat(newBottom / factor);
}

void changeLength(TProgramData& project, double length) {
  checkValue(project, VariedInput::Length, length);
  // checkValue has already made length a whole number of increments. For example, a length of 12
  // with increments of 0.5 gives tip node 24.
  const int tipNode = static_cast<int>(std::lround(length / project.IncrementLength));
  // This must be read before IncrementCount is changed at the end, because moveSoilBottom needs
  // the old length.
  const double oldLength = wallLength(project);
  requireInputsReachTip(project, tipNode, length);

  TGridTable& stiffness = project.Table(TableRole::WallStiffness);
  int rows = stiffness.RowCount();
  while (rows > 1 && stiffness.Data(0, rows - 1).AsInteger() > tipNode) --rows;
  if (rows == 0 || stiffness.Data(0, rows - 1).AsInteger() > tipNode)
    throw VariantError("the wall stiffness starts below the tip of the wall (node " + std::to_string(tipNode) + ")");
  stiffness.SetRowCount(rows);
  // The last kept row is made to end at the new tip, whether the wall was shortened or lengthened.
  stiffness.Data(1, rows - 1).SetInteger(tipNode);
  stiffness.Data(2, rows - 1).SetInteger(1);

  // Soil bottoms move only when the soil block is written; otherwise the layer tables are left as
  // they are.
  if (writesSoilBlock(project))
    for (TableRole role : soilTables(project)) moveSoilBottom(project, role, oldLength, length);
  project.IncrementCount = tipNode;
}

}  // namespace

std::string_view variedInputName(VariedInput input) {
  for (const NamedInput& named : kNamedInputs)
    if (named.input == input) return named.name;
  return {};
}

// Names must match exactly, including case; an unknown name gives nullopt.
std::optional<VariedInput> variedInputNamed(std::string_view name) {
  for (const NamedInput& named : kNamedInputs)
    if (named.name == name) return named.input;
  return std::nullopt;
}

std::string variedInputNames() {
  std::string names;
  // Joins the names with ", ", for example "length, ei, free-height, ...".
  for (const NamedInput& named : kNamedInputs) names += (names.empty() ? "" : ", ") + std::string(named.name);
  return names;
}

// Wall length in the wall's own unit, derived from the increments and not stored.
double wallLength(const TProgramData& project) { return project.IncrementCount * project.IncrementLength; }

void checkVariable(const TProgramData& project, VariedInput input) {
  const auto requireLayers = [&](int item) {
    if (!writesSoilBlock(project))
      throw VariationRefused("the project generates neither earth pressure nor p-y curves from soil layers, so " +
                             std::string(variedInputName(input)) + " has nothing to act on");
    // An empty change callback is used only to count the layers that could take the item.
    if (forEachSoilItem(project, item, [](TData&, const char*, int) {}) == 0)
      throw VariationRefused("the project has no " + itemName(item) + " for " + std::string(variedInputName(input)) +
                             " to act on");
  };
  switch (input) {
    case VariedInput::Length:
      // The negated test also refuses a NaN increment length.
      if (!(project.IncrementLength > 0) || project.IncrementCount <= 0)
        throw VariationRefused("the project's wall has no increments to lengthen or shorten");
      break;
    case VariedInput::EI:
      if (project.Table(TableRole::WallStiffness).RowCount() == 0)
        throw VariationRefused("the project has no wall stiffness row for ei to act on");
      break;
    case VariedInput::FreeHeight:
      if (project.StageCount > 1)
        throw VariationRefused("free-height cannot be varied in a staged project: each stage has its own");
      break;
    case VariedInput::Surcharge:
      if (!generatesEarthPressure(project))
        throw VariationRefused(
            "the project does not generate earth pressure from its soil layers, so surcharge has nothing to act on");
      break;
    case VariedInput::Phi:
      requireLayers(kFrictionItem);
      break;
    case VariedInput::Cohesion:
      requireLayers(kCohesionItem);
      break;
    case VariedInput::K:
      requireLayers(kModulusItem);
      break;
  }
}

void checkValue(const TProgramData& project, VariedInput input, double value) {
  const std::string name(variedInputName(input));
  if (!std::isfinite(value)) throw VariationRefused(name + " " + text(value) + " is not a finite number");
  switch (input) {
    case VariedInput::Length: {
      if (!(value > 0)) throw VariationRefused("length " + text(value) + " must be greater than 0");
      // For example, 12.3 / 0.5 = 24.6 rounds to 25. The gap of 0.4 exceeds the tolerance, so the
      // length is refused.
      const double increments = value / project.IncrementLength;
      const double whole = std::round(increments);
      // The tolerance grows with the number of increments, which lets lengths through that differ
      // from a whole count only by floating-point rounding.
      if (std::fabs(increments - whole) > 1e-6 * std::max(1.0, whole) || whole < 1)
        throw VariationRefused("length " + text(value) + " is not a whole number of increments of " +
                               text(project.IncrementLength));
      // Even an exact multiple is refused when it needs more increments than kMostIncrements.
      if (whole > kMostIncrements)
        throw VariationRefused("length " + text(value) + " needs " + text(whole) +
                               " increments; the engine takes at most " + std::to_string(kMostIncrements));
      break;
    }
    case VariedInput::EI:
    case VariedInput::Cohesion:
    case VariedInput::K:
      if (!(value > 0)) throw VariationRefused(name + " is a factor and must be greater than 0, not " + text(value));
      break;
    case VariedInput::FreeHeight:
    case VariedInput::Surcharge:
      if (value < 0) throw VariationRefused(name + " " + text(value) + " must not be negative");
      break;
    case VariedInput::Phi:
      break;
  }
}

void applyVariationToProject(TProgramData& project, VariedInput input, double value) {
  const int current = project.CurrentStage;
  const int stages = project.StageCount > 1 ? project.StageCount : 1;
  // Every block is checked first, so a block that cannot take the value
  // leaves all of them as they were.
  std::vector<bool> acts(static_cast<std::size_t>(stages) + 1, false);
  // Only the first refusal is kept; it becomes the message when no stage can take the value.
  std::string refusal;
  // SwitchStage saves the stage being left to its file and loads the next, so each check sees that
  // stage's own tables.
  const auto checkStage = [&](int stage) {
    if (stages > 1) project.SwitchStage(stage);
    try {
      checkVariable(project, input);
    } catch (const VariationRefused& e) {
      // A stage with nothing to act on is skipped, not refused, as long as some other stage can
      // take the value.
      if (refusal.empty()) refusal = e.what();
      return;
    }
    // A bad value or a tip that cuts through a stage's inputs is not caught here; it stops every
    // stage from being changed.
    checkValue(project, input, value);
    // These repeat the checks that changeLength and applyVariation make, so they fail here before
    // any stage has been edited.
    if (input == VariedInput::Length) {
      const int tipNode = static_cast<int>(std::lround(value / project.IncrementLength));
      requireInputsReachTip(project, tipNode, value);
      const TGridTable& stiffness = project.Table(TableRole::WallStiffness);
      if (stiffness.RowCount() == 0 || stiffness.Data(0, 0).AsInteger() > tipNode)
        throw VariantError("the wall stiffness starts below the tip of the wall (node " + std::to_string(tipNode) +
                           ")");
    } else if (input == VariedInput::FreeHeight && value > wallLength(project)) {
      throw VariantError("the free height " + text(value) + " is below the tip of the wall at " +
                         text(wallLength(project)));
    }
    // acts is indexed by stage number starting at 1, so slot 0 stays false.
    acts[static_cast<std::size_t>(stage)] = true;
  };
  try {
    for (int stage = 1; stage <= stages; ++stage) checkStage(stage);
  } catch (...) {
    // A refusal leaves the user on the stage they were on.
    if (stages > 1) project.SwitchStage(current);
    throw;
  }
  if (stages > 1) project.SwitchStage(current);
  // No stage acted, so the refusal of the first stage that was checked is raised.
  if (std::find(acts.begin(), acts.end(), true) == acts.end()) throw VariationRefused(refusal);
  // Only the stages that passed are changed, each in turn after switching to it.
  for (int stage = 1; stage <= stages; ++stage) {
    if (!acts[static_cast<std::size_t>(stage)]) continue;
    if (stages > 1) project.SwitchStage(stage);
    applyVariation(project, input, value);
  }
  if (stages > 1) project.SwitchStage(current);
  // This is set after the last switch, because SwitchStage brings back the modified flag from
  // before the switch.
  project.Modified = true;
}

void applyVariation(TProgramData& project, VariedInput input, double value) {
  // Checked again because applyVariation can also be called directly, without
  // applyVariationToProject.
  checkValue(project, input, value);
  switch (input) {
    case VariedInput::Length:
      changeLength(project, value);
      break;
    case VariedInput::EI:
      scaleStiffness(project, value);
      break;
    case VariedInput::FreeHeight:
      // A free height equal to the wall length is allowed.
      if (value > wallLength(project))
        throw VariantError("the free height " + text(value) + " is below the tip of the wall at " +
                           text(wallLength(project)));
      project.FreeHeight = value;
      break;
    case VariedInput::Surcharge:
      project.TopSurcharge = value;
      break;
    case VariedInput::Phi:
      addFriction(project, value);
      break;
    case VariedInput::Cohesion:
      scaleSoilItem(project, kCohesionItem, value);
      break;
    case VariedInput::K:
      scaleSoilItem(project, kModulusItem, value);
      break;
  }
}

}  // namespace dorvik

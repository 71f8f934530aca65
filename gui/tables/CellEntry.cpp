/*
 * Passes each need of the column layer straight to one call of the units layer.
 */
#include "gui/tables/CellEntry.h"

#include "gui/units/Units.h"

namespace dorvik {

long double EvaluateCellText(const std::string& text) { return Evaluate(text); }

// The entry error thrown here is the same EAssignError that text evaluation raises.
void RaiseEntryError(const std::string& message) { throw EAssignError(message); }

std::string ColumnUnitLabel(const std::string& label, int system) { return LabelText(label, system); }

long double UnitFactor(int from, int to, const std::string& label) { return Factor(from, to, label); }

}  // namespace dorvik

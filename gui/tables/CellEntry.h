#pragma once
// What the columns need from the rest of the input layer: the evaluation of
// typed cell text, the entry error, and the unit labels and conversion
// factors of float columns.
#include <string>

#include "gui/units/MiscMath.h"

namespace dorvik {

// The value of typed cell text (a number or an expression). EAssignError when
// it is no valid entry, EMathError when its arithmetic fails (both are
// EEntryError).
long double EvaluateCellText(const std::string& text);

// Raises EAssignError with the message.
[[noreturn]] void RaiseEntryError(const std::string& message);

// A unit label written out for a table column in the given unit system.
std::string ColumnUnitLabel(const std::string& label, int system);

// The multiplier for a value with this unit label when its unit system
// changes from `from` to `to`.
long double UnitFactor(int from, int to, const std::string& label);

}  // namespace dorvik

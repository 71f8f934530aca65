/*
 * Picks unit texts by unit system and places labels under heading words so that each label ends
 * where its word ends. The curve blocks splice these lines beneath their column headings.
 */
#include "engine/curves/CurveLabels.h"

namespace dorvik {

CurveLabels curveLabelsFor(int unitSystem) {
  if (unitSystem == 2) return {"M", "KN/M", "KN/M**2", "KN/M**3", "DEG"};
  return {"IN", "LBS/IN", "LBS/IN**2", "LBS/IN**3", "DEG"};
}

std::string unitsLineUnder(const std::string& heading, std::initializer_list<UnitUnder> units) {
  std::string line;
  std::size_t searchFrom = 0;
  for (const UnitUnder& unit : units) {
    const std::size_t at = heading.find(unit.word, searchFrom);
    if (at == std::string::npos || unit.label.empty()) continue;
    searchFrom = at + unit.word.size();
    const std::size_t end = at + unit.word.size();
    std::size_t start = end >= unit.label.size() ? end - unit.label.size() : 0;
    // A label that would start at or before the current end of the line overlaps it, so it starts
    // one blank past the end.
    if (!line.empty() && start <= line.size()) start = line.size() + 1;
    line.append(start - line.size(), ' ');
    line += unit.label;
  }
  return line;
}

}  // namespace dorvik

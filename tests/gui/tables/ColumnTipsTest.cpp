// A column's tooltip names the same units as its header, in English and SI:
// a tip in another unit (metres where the header says millimetres) leads
// the engineer to type a value a thousand times off.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <utility>

#include "gui/tables/ColumnTips.h"
#include "gui/tables/ColumnTypes.h"
#include "gui/tables/Table.h"
#include "gui/tables/TableDefinitions.h"
#include "gui/units/Units.h"

namespace dorvik {
namespace {

// The header's unit as a tip writes it: squares and cubes as superscripts,
// in lower case without abbreviation points ("RAD." is "rad").
std::string asTipWrites(std::string unit) {
  for (const auto& [from, to] : {std::pair<const char*, const char*>{"^2", "\u00B2"}, {"^3", "\u00B3"}, {".", ""}})
    for (std::size_t at = unit.find(from); at != std::string::npos; at = unit.find(from, at))
      unit.replace(at, std::string(from).size(), to);
  for (char& c : unit) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return unit;
}

TEST(ColumnTips, NameTheUnitsOfTheColumnHeader) {
  TInputTables tables;
  int checked = 0;
  for (const auto& [name, table] : tables.All()) {
    for (int c = 0; c < table->ColumnCount(); ++c) {
      const auto* column = dynamic_cast<const TFloatColumn*>(&table->Column(c));
      if (!column || column->UnitLabel.empty() || column->UnitLabel == "SEE NOTES") continue;
      const std::string tip = ColumnTip(*column);
      if (tip.empty()) continue;
      std::string lowerTip = tip;
      for (char& ch : lowerTip) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
      for (const int system : {1, 2}) {
        const std::string unit = asTipWrites(LabelText(column->UnitLabel, system));
        EXPECT_NE(lowerTip.find(unit), std::string::npos) << name << " column " << c << " (" << column->UnitLabel
                                                          << "): the header says " << unit << ", the tip: " << tip;
      }
      ++checked;
    }
  }
  EXPECT_GT(checked, 20) << "the tips were found";
}

}  // namespace
}  // namespace dorvik

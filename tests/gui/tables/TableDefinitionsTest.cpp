// The program's input tables: template resolution, the new project and unit
// conversion of every float column.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "gui/tables/ColumnTypes.h"
#include "gui/tables/TableDefinitions.h"

namespace dorvik {
namespace {

// Every link column finds each of its templates; a soil layer's parameter
// table follows its soil type.
TEST(TableDefinitions, LinkColumnsResolveTheirTemplates) {
  // Every link column of every program table needs at least one template entry, and each entry
  // must resolve in that table's own registry.
  TInputTables tables;
  for (const auto& [name, table] : tables.All())
    for (int c = 0; c < table->ColumnCount(); ++c)
      if (auto* link = dynamic_cast<TTableColumn*>(&table->Column(c))) {
        ASSERT_GT(link->Templates.Count(), 0) << name;
        for (int i = 0; i < link->Templates.Count(); ++i)
          EXPECT_NE(link->Templates.Resolve(table->Registry(), i), nullptr) << name << " template " << i;
      }
  const std::vector<std::string> captions = {"Clay", "Clay", "Clay", "Sand", "Silt", "Strong Rock", "Weak Rock"};
  // Both soil tables map types 1 to 7 to the same template captions.
  for (TGridTable* soil : {&tables.NewSoil(), &tables.LongSoil()}) {
    soil->SetRowCount(1);
    for (int type = 1; type <= 7; ++type) {
      soil->Data(0, 0).SetInteger(type);
      EXPECT_EQ(soil->Data(2, 0).SubTable()->Caption, captions[static_cast<std::size_t>(type - 1)]) << type;
    }
  }
}

// After changing rows and the changed flag of one table, ResetToNewProject puts every table at its
// minimum rows with defaults and clears every changed flag. A changed sub-table then makes the
// whole set report changed again.
TEST(TableDefinitions, NewProjectGivesEveryTableItsMinimumDefaultRows) {
  TInputTables tables;
  tables.PileSect().SetRowCount(5);
  tables.PileSect().SetChanged(true);
  tables.ResetToNewProject();
  for (const auto& [name, table] : tables.All()) EXPECT_EQ(table->RowCount(), table->MinRows()) << name;
  EXPECT_FALSE(tables.Changed());
  EXPECT_EQ(tables.PileSect().Data(1, 0).AsInteger(), 1);
  EXPECT_EQ(tables.PYMod().Data(1, 1).AsFloat(), 1);
  EXPECT_EQ(tables.NewSoil().Data(2, 0).SubTable()->Caption, "Clay");
  EXPECT_EQ(tables.PYCurves2().Data(1, 1).SubTable()->RowCount(), 2);
  tables.PYCurves2().Data(1, 1).SubTable()->SetChanged(true);
  EXPECT_TRUE(tables.Changed());
}

// English units per one SI unit, by label, computed here from the unit
// factors: F 224.8089237 lbs/kN, L 39.37007874 in/m, L1 0.03937007874 in/mm,
// L2 3.280839895 ft/m.
long double EnglishPerSI(const std::string& label) {
  const long double F = 224.8089237L, L = 39.37007874L, L1 = 0.03937007874L, L2 = 3.280839895L;
  static const std::map<std::string, long double> factors = {
      {"", 1},
      {"DEG.", 1},
      {"SEE NOTES", 1},
      {"F", F},
      {"L", L},
      {"L1", L1},
      {"L2", L2},
      {"L1^2", L1 * L1},
      {"F-L", F * L},
      {"F-L^2", F * L * L},
      {"F-L/RAD.", F * L},
      {"F/L", F / L},
      {"F/L2", F / L2},
      {"F/L^2", F / (L * L)},
      {"F/L2^2", F / (L2 * L2)},
      {"F/L^3", F / (L * L * L)},
      {"F/L2^3", F / (L2 * L2 * L2)},
  };
  const auto it = factors.find(label);
  // An unknown label returns -1 so the test's positive-factor assertion names the column.
  return it == factors.end() ? -1 : it->second;
}

// Every float cell is set to 1000 in English units. After SI it must equal 1000 / factor; for
// "L2", that is 1000 ft → 1000 / 3.280839895 ≈ 304.8 m. Switching back must give 1000 again within
// 1e-9.
TEST(TableDefinitions, EveryFloatColumnConvertsByItsUnitBothWays) {
  TInputTables tables;
  tables.ResetToNewProject();
  for (const auto& [name, table] : tables.All())
    for (int c = 0; c < table->ColumnCount(); ++c)
      if (table->Column(c).Kind() == ckFloat) table->Data(c, 0).SetFloat(1000);
  tables.SetUnits(usSI);
  for (const auto& [name, table] : tables.All())
    for (int c = 0; c < table->ColumnCount(); ++c)
      if (auto* column = dynamic_cast<TFloatColumn*>(&table->Column(c))) {
        SCOPED_TRACE(name + " column " + std::to_string(c) + " \"" + column->UnitLabel + "\"");
        const long double factor = EnglishPerSI(column->UnitLabel);
        ASSERT_GT(factor, 0) << "unit label without expected factor";
        const long double value = table->Data(c, 0).AsFloat();
        EXPECT_NEAR(static_cast<double>(value / (1000 / factor)), 1.0, 1e-15);
      }
  tables.SetUnits(usEnglish);
  for (const auto& [name, table] : tables.All())
    for (int c = 0; c < table->ColumnCount(); ++c) {
      if (table->Column(c).Kind() == ckFloat) {
        EXPECT_NEAR(static_cast<double>(table->Data(c, 0).AsFloat()), 1000.0, 1e-9) << name << " " << c;
      }
    }
}

}  // namespace
}  // namespace dorvik

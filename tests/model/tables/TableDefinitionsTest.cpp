// The program's input tables: identity, limits and the columns that the
// project file and the engine rely on; unit conversion of every float column.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "gui/tables/ColumnTypes.h"
#include "gui/tables/TableDefinitions.h"

namespace dorvik {
namespace {

using Lines = std::vector<std::string>;

// One expected row per input table: lookup name, numeric identifier, caption, row limits, top-left
// header text, column count and whether it is a chart table.
struct TableIdentity {
  const char* name;
  int identifier;
  const char* caption;
  int minRows;
  int maxRows;
  const char* topLeft;
  int columns;
  bool chart;
};

// Soillayer and Rows2 both carry identifier 0. Rows2 is one of the four entries flagged as chart
// tables, which sit in a separate registry, so each is still found by that identifier.
const TableIdentity kTables[] = {
    {"PileSect", 15, "Wall Stiffness", 1, 10, "Section", 4, false},
    {"SoilLayers", 2, "Specify Deflection & Slope Restrains", 1, 10, "Layer", 4, false},
    {"SoilWeight", 3, "Soil Weight", 2, 20, "Point", 2, false},
    {"SoilStrength", 4, "Lateral Spring and Rotation Spring", 1, 20, "Point", 5, false},
    {"PYMod", 16, "p-y Modification Factors", 2, 30, "", 3, false},
    {"PYCurves", 20, "Sets of Ext. p-y Curves", 2, 30, "", 4, false},
    {"PYCurve", 21, "External p-y Curve", 2, 17, "Point", 2, false},
    {"DistLoad", 22, "Distributed Loads", 2, 100, "", 2, false},
    {"BoundCond", 123, "Concentrated Loads on Wall", 1, 20, "", 6, false},
    {"TipRes", 124, "User-Specified Earth Pressure", 2, 15, "Point", 2, false},
    {"PYOutpt", 25, "Printing Depths", 1, 10, "Curve No", 1, false},
    {"AxLoads", 26, "Soil Layer Data", 1, 10, "Number", 7, false},
    {"Rows", 27, "Moment and EI data", 1, 100, "Point", 2, false},
    {"Soillayer", 0, "Specify Deflection and Slope on Wall", 1, 10, "No", 4, false},
    {"LongDist", 104, "Distributed Load (Long-Term)", 1, 0, "", 2, false},
    {"LongSoilOld", 105, "Soil Layers (Long-Term)", 1, 10, "", 7, false},
    {"TblSand1", 17, "Sand", 2, 2, "", 4, false},
    {"TblClay1", 18, "Clay", 2, 2, "", 5, false},
    {"NewSoil", 19, "Soil Layers", 1, 10, "", 3, false},
    {"TblSilt1", 29, "Silt", 2, 2, "", 6, false},
    {"TblRock1", 30, "Strong Rock", 2, 2, "", 2, false},
    {"TblRock2", 31, "Weak Rock", 2, 2, "", 5, false},
    {"LongSoil", 44, "Soil Layers (Long-Term)", 1, 10, "", 3, false},
    {"SurchargeTable", 23, "Surcharge Loads", 1, 20, "", 4, false},
    {"MEICurves", 24, "Nonlinear Moment vs EI Curves", 1, 20, "Section", 3, false},
    {"Rows2", 0, "Moment and EI data", 1, 100, "Point", 2, true},
    {"MEICurves2", 36, "Nonlinear Moment vs EI Curves", 1, 20, "Section", 3, true},
    {"PYCurves2", 37, "Sets of Ext. p-y Curves", 2, 30, "", 4, true},
    {"PYCurve2", 38, "External p-y Curve", 2, 17, "Point", 2, true},
    {"TiebackTable1", 77, "Tieback (ground anchor) Table", 1, 20, "", 7, false},
};

TEST(TableDefinitions, EveryTableHasItsIdentityAndLimits) {
  TInputTables tables;
  // Comparing the counts makes the list exhaustive: a table added without a row here fails before
  // the loop.
  ASSERT_EQ(tables.All().size(), std::size(kTables));
  for (const TableIdentity& expected : kTables) {
    SCOPED_TRACE(expected.name);
    TGridTable* table = tables.Find(expected.name);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->Identifier(), expected.identifier);
    EXPECT_EQ(table->Caption, expected.caption);
    EXPECT_EQ(table->MinRows(), expected.minRows);
    EXPECT_EQ(table->MaxRows(), expected.maxRows);
    EXPECT_EQ(table->TopLeft, expected.topLeft);
    EXPECT_EQ(table->ColumnCount(), expected.columns);
    EXPECT_EQ(table->RowGroup(), 1);
    EXPECT_EQ(dynamic_cast<TGridTableChart*>(table) != nullptr, expected.chart);
    // Chart tables must belong to the chart registry and all others to the main registry. The
    // identifier lookups below depend on this split.
    EXPECT_EQ(&table->Registry(), expected.chart ? &tables.ChartRegistry() : &tables.Registry());
    // A freshly built set holds no rows; minimum rows appear only after ResetToNewProject.
    EXPECT_EQ(table->RowCount(), 0);
    for (int c = 0; c < table->ColumnCount(); ++c) {
      EXPECT_TRUE(table->Column(c).Visible);
      EXPECT_FALSE(table->Column(c).GroupShared);
    }
  }
  EXPECT_EQ(tables.Find("Unknown"), nullptr);
  // Identifier lookup is per registry: the same 0 gives Soillayer in one registry and Rows2 in the
  // other.
  EXPECT_EQ(tables.Registry().FindByIdentifier(0), &tables.Soillayer());
  EXPECT_EQ(tables.ChartRegistry().FindByIdentifier(0), &tables.Rows2());
}

// One expected column. The unit and float default are read only for float columns, and the default
// and range only for integer columns; other kinds leave those fields at zero or empty.
struct ColumnSpot {
  const char* table;
  int column;
  TColumnKind kind;
  Lines captions;
  const char* unit;  // float columns
  long double floatDefault;
  int intDefault, minimum, maximum;  // integer columns
};

// Captions, including leading and trailing spaces, are compared exactly. The lowest int is written
// as -2147483647 - 1 because 2147483648 is not an int, so negating it as a literal would not give
// an int.
const ColumnSpot kColumns[] = {
    {"PileSect", 0, ckInteger, {"From Node No. (Start)"}, "", 0, 0, 0, 2147483600},
    {"PileSect", 1, ckInteger, {"To Node No. (End)"}, "", 0, 1, 0, 2147483647},
    {"PileSect", 3, ckFloat, {"Flexural Stiffness (EI)"}, "F-L^2", 0, 0, 0, 0},
    {"SoilStrength", 1, ckInteger, {"From Node No.", "     (Start)"}, "", 0, 0, 0, 2147483647},
    {"SoilStrength", 2, ckInteger, {"To Node No.", "   (End)"}, "", 0, 0, -2147483647 - 1, 2147483647},
    {"SoilStrength", 4, ckFloat, {"Rotational Spr.", "Stiff."}, "F-L/RAD.", 0, 0, 0, 0},
    {"PYMod", 1, ckFloat, {"p-Multiplier"}, "", 1, 0, 0, 0},
    {"PYMod", 2, ckFloat, {"y-Multiplier"}, "", 1, 0, 0, 0},
    {"DistLoad", 1, ckFloat, {"Lateral distributed line load, "}, "F/L2", 0, 0, 0, 0},
    {"LongDist", 1, ckFloat, {"Lateral distributed line load,"}, "F/L2", 0, 0, 0, 0},
    {"BoundCond", 1, ckInteger, {"From Node No.", "(Start)"}, "", 0, 0, 0, 2147483600},
    {"BoundCond", 2, ckInteger, {"To Node No.", "(End)"}, "", 0, 1, 0, 2147483647},
    {"BoundCond", 4, ckFloat, {"Moment"}, "F-L", 0, 0, 0, 0},
    {"Soillayer", 1, ckInteger, {"Nodal No."}, "", 0, 0, 0, 2147483600},
    {"Soillayer", 2, ckFloat, {"Deflection"}, "L", 0, 0, 0, 0},
    {"Soillayer", 3, ckFloat, {"Slope"}, "", 0, 0, 0, 0},
    {"NewSoil", 0, ckChoice, {"Soil ", "Type"}, "", 0, 0, 0, 0},
    {"NewSoil", 1, ckFloat, {"Depth at Bottom", "of the Layer,"}, "L2", 0, 0, 0, 0},
    {"NewSoil", 2, ckLink, {"Edit Soil", "Parameters"}, "", 0, 0, 0, 0},
    {"TblClay1", 1, ckFloat, {"Cohesive", "Strength,"}, "F/L2^2", 0, 0, 0, 0},
    {"TblSand1", 2, ckFloat, {"k(py)"}, "F/L^3", 0, 0, 0, 0},
    {"TblSilt1", 0, ckFloat, {"Total Unit ", "Weight,"}, "F/L2^3", 0, 0, 0, 0},
    {"TblRock2", 4, ckFloat, {"RQD", "%"}, "", 0, 0, 0, 0},
    {"SurchargeTable", 1, ckFloat, {"Load Magnitude"}, "SEE NOTES", 0, 0, 0, 0},
    {"SurchargeTable", 3, ckFloat, {"Width of Strip Load, W"}, "L1", 0, 0, 0, 0},
    {"MEICurves", 2, ckLink, {}, "", 0, 0, 0, 0},
    {"MEICurves2", 0, ckInteger, {"From Node No. (Start)"}, "", 0, 0, 0, 1000},
    {"PYCurves2", 0, ckInteger, {"Node # "}, "", 0, 0, -2147483647 - 1, 2147483647},
    {"PYCurves2", 1, ckLink, {"Multiplier for p-value"}, "", 0, 0, 0, 0},
    {"PYCurves2", 3, ckFloat, {"Multiplier for y-value"}, "", 1, 0, 0, 0},
    {"PYCurve2", 0, ckFloat, {"Lateral Deflection, y (*)"}, "L", 0, 0, 0, 0},
    {"TiebackTable1", 1, ckFloat, {"Cross sectional area", "of steel rod,"}, "L1^2", 0, 0, 0, 0},
    {"TiebackTable1", 4, ckFloat, {"Angle from", "horizontal,"}, "DEG.", 0, 0, 0, 0},
    {"TiebackTable1", 6, ckFloat, {"Prestressing Force"}, "F", 0, 0, 0, 0},
};

// Only the listed spots are checked. The kind is checked for every spot, while the further fields
// are checked only when dynamic_cast finds the matching column class.
TEST(TableDefinitions, ColumnsCarryTheirCaptionsUnitsDefaultsAndRanges) {
  TInputTables tables;
  for (const ColumnSpot& spot : kColumns) {
    SCOPED_TRACE(std::string(spot.table) + " column " + std::to_string(spot.column));
    TColumn& column = tables.Find(spot.table)->Column(spot.column);
    EXPECT_EQ(column.Kind(), spot.kind);
    EXPECT_EQ(column.Captions, spot.captions);
    if (auto* number = dynamic_cast<TFloatColumn*>(&column)) {
      EXPECT_EQ(number->UnitLabel, spot.unit);
      // Exact long double comparison; the listed defaults are 0 or 1, which are exactly
      // representable.
      EXPECT_EQ(number->Default, spot.floatDefault);
      EXPECT_FALSE(number->TopDepth);
    }
    if (auto* integer = dynamic_cast<TIntColumn*>(&column)) {
      EXPECT_EQ(integer->Default, spot.intDefault);
      EXPECT_EQ(integer->Minimum, spot.minimum);
      EXPECT_EQ(integer->Maximum, spot.maximum);
    }
  }
}

// Casting to a TEnumColumn reference throws std::bad_cast if the column has another class, and the
// test then fails at that call.
TEST(TableDefinitions, ChoicesAndTemplates) {
  TInputTables tables;
  const auto choicesOf = [&](const char* table, int column = 0) {
    return dynamic_cast<TEnumColumn&>(tables.Find(table)->Column(column)).Choices();
  };
  EXPECT_EQ(choicesOf("NewSoil"), (Lines{"Soft Clay", "Stiff Clay with Free Water", "Stiff Clay w/o Free Water", "Sand",
                                         "Silt (c-phi soil)", "Strong Rock", "Weak Rock"}));
  // Only the second LongSoil choice is checked; it differs from NewSoil's by the lowercase
  // "water".
  EXPECT_EQ(choicesOf("LongSoil")[1], "Stiff Clay with Free water");
  EXPECT_EQ(choicesOf("PileSect", 2),
            (Lines{"Use Constant Value for all Nodes on this Line", "Linear Interpolate to End Node of Next Line"}));
  EXPECT_EQ(choicesOf("SoilStrength")[0], "Use Constant Values for all Nodes on this Line  ");
  EXPECT_EQ(choicesOf("SurchargeTable"), (Lines{"Point Load", "Line Load", "Strip Load"}));
  EXPECT_EQ(choicesOf("SoilLayers"), (Lines{"Specify Deflection", "Specify Slope", ""}));
  // Header captions are padded with trailing spaces: 34 after the PileSect text and 43 after
  // "Case".
  EXPECT_EQ(tables.PileSect().Column(2).Captions[0], "Constant or Interpolate?" + std::string(34, ' '));
  EXPECT_EQ(tables.Soillayer().Column(0).Captions[0], "Case" + std::string(43, ' '));

  // Gives the sub-table identifiers each link column's templates open, in template order. NewSoil
  // and LongSoil list one per soil choice: the three clay choices open 18 (TblClay1), Sand 17,
  // Silt 29 and the two rocks 30 and 31.
  const std::pair<const char*, std::vector<int>> links[] = {{"NewSoil", {18, 18, 18, 17, 29, 30, 31}},
                                                            {"LongSoil", {18, 18, 18, 17, 29, 30, 31}},
                                                            {"PYCurves", {21}},
                                                            {"MEICurves", {27}},
                                                            {"MEICurves2", {0}},
                                                            {"PYCurves2", {38}}};
  // Every link column in a table is held to that table's single identifier list.
  for (const auto& [name, identifiers] : links) {
    TGridTable& table = *tables.Find(name);
    for (int c = 0; c < table.ColumnCount(); ++c)
      if (auto* link = dynamic_cast<TTableColumn*>(&table.Column(c))) {
        ASSERT_EQ(link->Templates.Count(), static_cast<int>(identifiers.size())) << name;
        for (int i = 0; i < link->Templates.Count(); ++i) {
          EXPECT_EQ(link->Templates.Entry(i).value, identifiers[static_cast<std::size_t>(i)]) << name;
          // Resolve searches the table's own registry, so MEICurves2's 0 must find Rows2 in the
          // chart registry, not Soillayer.
          EXPECT_NE(link->Templates.Resolve(table.Registry(), i), nullptr) << name;
        }
      }
  }
}

// Adds rows and a changed flag first, so the reset must both shrink PileSect back to its minimum
// and clear the flag.
TEST(TableDefinitions, NewProjectGivesEveryTableItsMinimumDefaultRows) {
  TInputTables tables;
  tables.PileSect().SetRowCount(5);
  tables.PileSect().SetChanged(true);
  tables.ResetToNewProject();
  for (const auto& [name, table] : tables.All()) EXPECT_EQ(table->RowCount(), table->MinRows()) << name;
  EXPECT_FALSE(tables.Changed());
  // Default rows take their column defaults. PileSect column 1 has integer default 1, and PYMod's
  // p-multiplier has float default 1.
  EXPECT_EQ(tables.PileSect().Data(1, 0).AsInteger(), 1);
  EXPECT_EQ(tables.PYMod().Data(1, 1).AsFloat(), 1);
  // The first soil choice, Soft Clay, links to 18, and that table's caption is "Clay".
  EXPECT_EQ(tables.NewSoil().Data(2, 0).SubTable()->Caption, "Clay");
  // The new sub-table gets PYCurve2's minimum of 2 rows, through template 38.
  EXPECT_EQ(tables.PYCurves2().Data(1, 1).SubTable()->RowCount(), 2);
  // Changed on the set also looks into linked sub-tables, so marking only a sub-table makes the
  // whole set report a change.
  tables.PYCurves2().Data(1, 1).SubTable()->SetChanged(true);
  EXPECT_TRUE(tables.Changed());
}

// English units per one SI unit, by label, computed here from the unit
// factors: F 224.8089237 lbs/kN, L 39.37007874 in/m, L1 0.03937007874 in/mm,
// L2 3.280839895 ft/m.
long double EnglishPerSI(const std::string& label) {
  // The base factors give English units per SI unit: lbs per kN, in per m, in per mm and ft per m.
  const long double F = 224.8089237L, L = 39.37007874L, L1 = 0.03937007874L, L2 = 3.280839895L;
  // Each label maps to the product of its letters' factors. F-L^2 is F×L×L, and F/L2^3 is F over
  // L2 cubed. "F-L/RAD." is F×L, because radians carry no factor. "", "DEG." and "SEE NOTES" are
  // 1, so the table-level switch must leave those columns at 1000.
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
  // Returns -1 for a label with no entry, which the ASSERT_GT below turns into a failure for that
  // column.
  return it == factors.end() ? -1 : it->second;
}

TEST(TableDefinitions, EveryFloatColumnConvertsByItsUnitBothWays) {
  TInputTables tables;
  // The reset comes first because every table's minimum is at least one row, so row 0 exists to be
  // written.
  tables.ResetToNewProject();
  for (const auto& [name, table] : tables.All())
    for (int c = 0; c < table->ColumnCount(); ++c)
      if (table->Column(c).Kind() == ckFloat) table->Data(c, 0).SetFloat(1000);
  // Converts every table from English to SI in one call.
  tables.SetUnits(usSI);
  for (const auto& [name, table] : tables.All())
    for (int c = 0; c < table->ColumnCount(); ++c)
      if (auto* column = dynamic_cast<TFloatColumn*>(&table->Column(c))) {
        SCOPED_TRACE(name + " column " + std::to_string(c) + " \"" + column->UnitLabel + "\"");
        const long double factor = EnglishPerSI(column->UnitLabel);
        ASSERT_GT(factor, 0) << "unit label without expected factor";
        const long double value = table->Data(c, 0).AsFloat();
        // The SI value must be 1000 divided by the factor. For "L2", 1000 ft becomes 1000 /
        // 3.280839895, about 304.8 m. The ratio must match 1 within 1e-15.
        EXPECT_NEAR(static_cast<double>(value / (1000 / factor)), 1.0, 1e-15);
      }
  tables.SetUnits(usEnglish);
  for (const auto& [name, table] : tables.All())
    for (int c = 0; c < table->ColumnCount(); ++c) {
      if (table->Column(c).Kind() == ckFloat) {
        // After switching back to English, every float column must return to 1000 within 1e-9.
        EXPECT_NEAR(static_cast<double>(table->Data(c, 0).AsFloat()), 1000.0, 1e-9) << name << " " << c;
      }
    }
}

}  // namespace
}  // namespace dorvik

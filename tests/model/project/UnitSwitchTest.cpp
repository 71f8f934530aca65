// Switching the project's unit system converts scalars, table cells and the
// surcharge magnitudes by their load type.
#include "gui/project/ProgramData.h"

#include "gui/units/NumberFormat.h"

#include <gtest/gtest.h>

namespace dorvik {
namespace {

// Gives rows 0 to 2 the load types 1, 2 and 3 in column 0 and the same magnitude, 100, in column
// 1. The per-type conversion then shows as different results from one number.
void addSurcharges(TProgramData& project) {
  TGridTable& surcharges = project.Table(TableRole::SurchargeTable);
  surcharges.SetRowCount(3);
  for (int row = 0; row < 3; ++row) {
    surcharges.Data(0, row).SetInteger(row + 1);
    surcharges.Data(1, row).SetFloat(100);
  }
}

// The surcharge magnitudes show a factor per type. Row 0 (type 1) takes 100 to 0.44482225, a
// factor of 0.0044482225. Row 1 (type 2) takes a factor of 0.17512687. Row 2 (type 3) uses the
// same factor as TopSurcharge, so 100 × 6.8947586 gives 689.47586.
TEST(UnitSwitch, EnglishToSiConvertsScalarsTablesAndSurchargesByType) {
  TInputTables tables;
  TProgramData project(tables);
  addSurcharges(project);
  project.Table(TableRole::NewSoil).Data(1, 0).SetFloat(10);  // ft
  project.TopSurcharge = 1;                                   // lb/in2
  project.SetUnits(2);

  EXPECT_EQ(2, project.Units);
  // MaxDeflection and ClosureTolerance are not set here, so these compare the converted values of
  // the new project's own settings.
  EXPECT_EQ("2.54", formatFileNumber(project.MaxDeflection));
  EXPECT_EQ("2.54E-7", formatFileNumber(project.ClosureTolerance));
  EXPECT_EQ("6.8947586", formatFileNumber(project.TopSurcharge));  // kN/m2
  TGridTable& surcharges = project.Table(TableRole::SurchargeTable);
  EXPECT_EQ("0.44482225", formatFileNumber(static_cast<double>(surcharges.Data(1, 0).AsFloat())));
  EXPECT_EQ("17.512687", formatFileNumber(static_cast<double>(surcharges.Data(1, 1).AsFloat())));
  EXPECT_EQ("689.47586", formatFileNumber(static_cast<double>(surcharges.Data(1, 2).AsFloat())));
  EXPECT_EQ("3.048", formatFileNumber(static_cast<double>(project.Table(TableRole::NewSoil).Data(1, 0).AsFloat())));
  EXPECT_EQ(2, project.Table(TableRole::NewSoil).Units());
}

TEST(UnitSwitch, BackToEnglishRestoresUpToTheFactorsRounding) {
  TInputTables tables;
  TProgramData project(tables);
  addSurcharges(project);
  project.SetUnits(2);
  project.SetUnits(1);
  // 0.0254 times 39.3701 is 1.00000054: lengths come back slightly larger.
  EXPECT_NEAR(100.000054, project.MaxDeflection, 1e-9);
  // Surcharge magnitudes are only held within 1e-3 of 100 after the round trip, not exactly.
  for (int row = 0; row < 3; ++row)
    EXPECT_NEAR(100, static_cast<double>(project.Table(TableRole::SurchargeTable).Data(1, row).AsFloat()), 1e-3);
}

// Each case starts from the generic system 3, then switches to first and then to second.
// Out-of-range arguments clamp: 7 becomes 3 and 0 becomes 1.
TEST(UnitSwitch, GenericSystemConvertsNothingAndArgumentsAreClamped) {
  const struct {
    int first;
    int second;
    int expectedUnits;
  } cases[] = {{2, 3, 3}, {3, 2, 2}, {1, 7, 3}, {3, 0, 1}};
  for (const auto& c : cases) {
    TInputTables tables;
    TProgramData project(tables);
    project.SetUnits(3);
    addSurcharges(project);
    project.MaxDeflection = 5;
    project.SetUnits(c.first);
    const double before = project.MaxDeflection;
    project.SetUnits(c.second);
    EXPECT_EQ(c.expectedUnits, project.Units);
    // Unchanged values are checked only when the first or the last system is 3. This includes {1,
    // 7}, since 7 clamps to 3. In {2, 3} neither switch converts, so the surcharge stays 100.
    if (c.first == 3 || c.expectedUnits == 3) {
      EXPECT_EQ(before, project.MaxDeflection);
      EXPECT_EQ(100, project.Table(TableRole::SurchargeTable).Data(1, 1).AsFloat());
    }
  }
}

}  // namespace
}  // namespace dorvik

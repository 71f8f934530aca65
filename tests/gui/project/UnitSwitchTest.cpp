// Switching the project's unit system converts scalars, table cells and the
// surcharge magnitudes by their load type.
#include "gui/project/ProgramData.h"

#include "gui/units/NumberFormat.h"

#include <gtest/gtest.h>

namespace dorvik {
namespace {

// Gives the surcharge table three rows of load types 1, 2 and 3, each with the same magnitude 100
// in column 1, so that one switch shows a different factor per type: 100 becomes 0.44482225 for
// type 1 but 689.47586 for type 3.
void addSurcharges(TProgramData& project) {
  TGridTable& surcharges = project.Table(TableRole::Surcharges);
  surcharges.SetRowCount(3);
  for (int row = 0; row < 3; ++row) {
    surcharges.Data(0, row).SetInteger(row + 1);
    surcharges.Data(1, row).SetFloat(100);
  }
}

TEST(UnitSwitch, EnglishToSiConvertsScalarsTablesAndSurchargesByType) {
  TInputTables tables;
  TProgramData project(tables);
  addSurcharges(project);
  // Column 1 of the layer table is converted as a length: 10 here comes back as 3.048, the factor
  // 0.3048 applied to the cell.
  project.Table(TableRole::SoilLayers).Data(1, 0).SetFloat(10);  // ft
  project.TopSurcharge = 1;                                      // lb/in2
  project.SetUnits(2);

  EXPECT_EQ(2, project.Units);
  // Neither default is set by the test; 2.54 after the switch and 100 back in units 1 at the end
  // of the next test show a factor of 0.0254 on the default deflection.
  EXPECT_EQ("2.54", formatFileNumber(project.MaxDeflection));
  EXPECT_EQ("2.54E-7", formatFileNumber(project.ClosureTolerance));
  EXPECT_EQ("6.8947586", formatFileNumber(project.TopSurcharge));  // kN/m2
  TGridTable& surcharges = project.Table(TableRole::Surcharges);
  EXPECT_EQ("0.44482225", formatFileNumber(static_cast<double>(surcharges.Data(1, 0).AsFloat())));
  EXPECT_EQ("17.512687", formatFileNumber(static_cast<double>(surcharges.Data(1, 1).AsFloat())));
  EXPECT_EQ("689.47586", formatFileNumber(static_cast<double>(surcharges.Data(1, 2).AsFloat())));
  EXPECT_EQ("3.048", formatFileNumber(static_cast<double>(project.Table(TableRole::SoilLayers).Data(1, 0).AsFloat())));
  EXPECT_EQ(2, project.Table(TableRole::SoilLayers).Units());
}

TEST(UnitSwitch, BackAndForthGivesBackTheTypedValues) {
  TInputTables tables;
  TProgramData project(tables);
  addSurcharges(project);
  project.SetUnits(2);
  const TGridTable& surcharges = project.Table(TableRole::Surcharges);
  // Taken after the first switch to SI and before the round trips, so that any drift over the five
  // passes shows against these values.
  long double surchargeInSi[3];
  for (int row = 0; row < 3; ++row) surchargeInSi[row] = surcharges.Data(1, row).AsFloat();
  project.IncrementLength = 0.1;
  project.FreeHeight = 4;
  project.TopSurcharge = 12.5;
  project.Table(TableRole::SoilLayers).Data(1, 0).SetFloat(4);
  // Each pass converts every value twice; factors that were not exact reciprocals would leave an
  // error that grows with each pass.
  for (int pass = 0; pass < 5; ++pass) {
    project.SetUnits(1);
    project.SetUnits(2);
  }
  // The exact factors are reciprocal: what was typed comes back to the digits
  // shown (and in the project file).
  EXPECT_EQ("0.1", formatShown(project.IncrementLength));
  EXPECT_EQ("4", formatShown(project.FreeHeight));
  EXPECT_EQ("2.54", formatShown(project.MaxDeflection));
  EXPECT_EQ("12.5", formatShown(project.TopSurcharge));
  EXPECT_EQ("0.1", formatFileNumber(project.IncrementLength));
  EXPECT_EQ("4", formatShown(static_cast<double>(project.Table(TableRole::SoilLayers).Data(1, 0).AsFloat())));
  for (int row = 0; row < 3; ++row)
    EXPECT_EQ(formatShown(static_cast<double>(surchargeInSi[row])),
              formatShown(static_cast<double>(surcharges.Data(1, row).AsFloat())));
  project.SetUnits(1);
  EXPECT_EQ("100", formatShown(project.MaxDeflection));
  // A value typed in SI comes back in English units by the inverse factor: 4 / 0.0254 =
  // 157.480315.
  EXPECT_EQ("157.480315", formatShown(project.FreeHeight));  // 4 m in inches
}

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
    // Values are compared only where the generic system is one end of the switch, since an
    // English-to-SI switch such as 1 to 2 does change them.
    if (c.first == 3 || c.expectedUnits == 3) {
      EXPECT_EQ(before, project.MaxDeflection);
      EXPECT_EQ(100, project.Table(TableRole::Surcharges).Data(1, 1).AsFloat());
    }
  }
}

}  // namespace
}  // namespace dorvik

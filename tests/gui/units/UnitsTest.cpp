/*
 * Tests the unit helpers. LabelText, EditLabelText and AxisLabelText replace unit codes such as F1
 * or L2 in a label with the names of a chosen unit system. Factor gives the multiplier that takes
 * a value under a label from one system to another. The expected factors are built from four base
 * constants, so each compound label is checked against the product or quotient its codes imply.
 * ClampUnitSystem maps out-of-range system numbers onto the ends of the range.
 */
#include "gui/units/Units.h"

#include <gtest/gtest.h>

#include <cmath>

namespace dorvik {
namespace {

// Expected English-per-SI factors for the F, L, L1 and L2 codes. They are kept as long double so
// that the 1e-15 relative checks below are not lost to rounding in the expected values themselves.
constexpr long double kF = 224.8089237L;
constexpr long double kL = 39.37007874L;
constexpr long double kL1 = 0.03937007874L;
constexpr long double kL2 = 3.280839895L;

// Table labels convert every code in the label, even four at once as in "F4 F5 F6 L3". In generic
// units a code loses its digit, so F/L2^3 reads F/L^3.
TEST(UnitLabels, TableColumnsWriteEveryCode) {
  const struct {
    const char* label;
    const char* english;
    const char* si;
    const char* generic;
  } cases[] = {
      {"F/L2^3", "lbs/ft^3", "kN/m^3", "F/L^3"}, {"F-L^2", "lbs-in^2", "kN-m^2", "F-L^2"},
      {"L1^2", "in^2", "mm^2", "L^2"},           {"F-L/RAD.", "lbs-in/RAD.", "kN-m/RAD.", "F-L/RAD."},
      {"F1/F2", "kips/tons", "kN/kN", "F/F"},    {"F4 F5 F6 L3", "lb-sec2/in sec slug rad", "Mg sec Mg rad", "M T F L"},
      {"DEG.", "DEG.", "DEG.", "DEG."},          {"", "", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LabelText(c.label, kEnglish), c.english) << c.label;
    EXPECT_EQ(LabelText(c.label, kSI), c.si) << c.label;
    EXPECT_EQ(LabelText(c.label, kGeneric), c.generic) << c.label;
  }
}

// Unlike table labels, EditLabelText converts only the first code it finds and leaves the rest as
// typed, and in generic units it returns the label unchanged. AxisLabelText recognises fewer
// codes.
TEST(UnitLabels, EditsAndAxesWriteTheFirstCodeFound) {
  EXPECT_EQ(EditLabelText("F/L2^2", kEnglish), "lbs/ft^2");
  EXPECT_EQ(EditLabelText("F/L2^2", kSI), "kN/m^2");
  EXPECT_EQ(EditLabelText("F/L2^2", kGeneric), "F/L2^2");
  EXPECT_EQ(EditLabelText("F1/F", kEnglish), "kips/F");  // only F1 of the force codes
  EXPECT_EQ(EditLabelText("L2-L", kSI), "m-L");          // only L2 of the length codes
  EXPECT_EQ(EditLabelText("F6/L3", kEnglish), "slug/rad");
  EXPECT_EQ(AxisLabelText("L-F/Rad.", kEnglish), "in-lbs/Rad.");
  EXPECT_EQ(AxisLabelText("L1", kSI), "mm");
  EXPECT_EQ(AxisLabelText("F2", kSI), "kN");
  EXPECT_EQ(AxisLabelText("F/L", kGeneric), "F/L");
  EXPECT_EQ(AxisLabelText("F6", kEnglish), "lbs6");  // axes know F, F1 and F2 only
}

// Each label is checked both ways: SI to English must match the expected factor, and English to SI
// its reciprocal, to 1e-15 relative. Converting within one system, or to or from generic, must
// give exactly 1, even for the system numbers 0 and 4 outside the named ones.
TEST(UnitFactors, EveryTableLabelBothWays) {
  const struct {
    const char* label;
    long double englishPerSI;
  } cases[] = {
      {"F", kF},
      {"F1", 0.2248089237L},
      {"F2", 0.1124044745L},
      {"L", kL},
      {"L1", kL1},
      {"L2", kL2},
      {"F/L", kF / kL},
      {"F/L2", kF / kL2},
      {"F/L^2", kF / (kL * kL)},
      {"F/L^3", kF / (kL * kL * kL)},
      {"F/L2^2", kF / (kL2 * kL2)},
      {"F/L2^3", kF / (kL2 * kL2 * kL2)},
      {"F-L", kF * kL},
      {"F-L^2", kF * kL * kL},
      {"F-L/RAD.", kF * kL},
      {"L1^2", kL1 * kL1},
      {"F4", 5.7101483L},
      {"F5", 1},
      {"L3", 1},
      {"F6", 68.364249L},
      {"F0/L0", kF / kL},
      {"DEG.", 1},
      {"", 1},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(double(Factor(kSI, kEnglish, c.label) / c.englishPerSI), 1.0, 1e-15) << c.label;
    EXPECT_NEAR(double(Factor(kEnglish, kSI, c.label) * c.englishPerSI), 1.0, 1e-15) << c.label;
    for (int other : {kEnglish, kSI, kGeneric, 0, 4}) {
      EXPECT_EQ(Factor(other, other, c.label), 1) << c.label;
      EXPECT_EQ(Factor(other, kGeneric, c.label), 1) << c.label;
      EXPECT_EQ(Factor(kGeneric, other, c.label), 1) << c.label;
    }
  }
}

// Worked value: 100 under L2 converts from English to SI as 30.48. Going there and back returns
// 100 within 1e-12.
TEST(UnitFactors, ConvertedValues) {
  EXPECT_NEAR(double(100 * Factor(kEnglish, kSI, "L2")), 30.48, 1e-9);
  EXPECT_NEAR(double(100 * Factor(kEnglish, kSI, "L2") * Factor(kSI, kEnglish, "L2")), 100, 1e-12);
  EXPECT_NEAR(double(Factor(kEnglish, kSI, "F/L2^3")), 0.157087, 1e-6);
}

// Numbers below the range give kEnglish and numbers above it give kGeneric, so both 0 and -5 map
// to English.
TEST(UnitSystems, ClampedIntoRange) {
  EXPECT_EQ(ClampUnitSystem(-5), kEnglish);
  EXPECT_EQ(ClampUnitSystem(0), kEnglish);
  EXPECT_EQ(ClampUnitSystem(2), kSI);
  EXPECT_EQ(ClampUnitSystem(9), kGeneric);
}

}  // namespace
}  // namespace dorvik

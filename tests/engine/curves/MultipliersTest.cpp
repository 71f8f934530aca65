// p- and y-multipliers: group reduction and the modification table.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/curves/Multipliers.h"

namespace dorvik {
namespace {

TEST(CurveMultipliers, GroupReductionAppliesBelowTheExcavationBetweenWidthRatios1_1And3_1) {
  const std::vector<PyModificationRow> none;
  struct Case {
    double wa, z, expected;
  };
  const Case cases[] = {
      {48, 130, 0.5292 * std::pow(2.0, 0.5659)},  // 0.7834
      {48, 119.9, 1.0},                           // above the excavation level
      {24, 130, 1.0},                             // WA/WP = 1
      {74.4, 130, 1.0},                           // WA/WP = 3.1
      {27, 130, 0.5292 * std::pow(1.125, 0.5659)},
  };
  for (const Case& c : cases) {
    const CurveMultipliers m(none, 120, c.wa, 24);
    EXPECT_NEAR(m.pMultiplier(c.z), c.expected, 1e-12) << c.wa << " " << c.z;
    EXPECT_EQ(m.yMultiplier(c.z), 1.0);
  }
  EXPECT_NEAR(CurveMultipliers(none, 120, 48, 24).pMultiplier(130), 0.7834, 5e-5);
}

TEST(CurveMultipliers, TableRowsGiveTheirValuesAndInterpolateBetweenThem) {
  const std::vector<PyModificationRow> rows = {{5, 0.8, 1.0}, {5, 0.6, 1.0}, {15, 0.4, 2.0}};
  const CurveMultipliers m(rows, 0, 48, 24);
  EXPECT_DOUBLE_EQ(m.pMultiplier(5), 0.6);  // the next row at the same depth wins
  EXPECT_DOUBLE_EQ(m.pMultiplier(10), 0.5);
  EXPECT_DOUBLE_EQ(m.yMultiplier(10), 1.5);
  EXPECT_DOUBLE_EQ(m.pMultiplier(15), 0.4);
  EXPECT_DOUBLE_EQ(m.pMultiplier(4.9), 1.0);   // above the first row
  EXPECT_DOUBLE_EQ(m.pMultiplier(15.1), 1.0);  // below the last row
  EXPECT_DOUBLE_EQ(m.yMultiplier(20), 1.0);
}

}  // namespace
}  // namespace dorvik

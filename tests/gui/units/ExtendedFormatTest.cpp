/*
 * Tests two long double formatters. formatGeneralExtended writes up to the given number of
 * significant digits, drops trailing zeros and switches to "E" notation with a bare exponent.
 * formatShortest writes the fewest digits, up to the given count, that read back as the value.
 */
#include "gui/units/ExtendedFormat.h"

#include <gtest/gtest.h>

namespace dorvik {
namespace {

TEST(ExtendedFormat, EighteenDigitGeneralFormat) {
  const struct {
    long double value;
    const char* text;
  } cases[] = {
      {1.0L / 3, "0.333333333333333333"},
      {-2.5L, "-2.5"},
      {0, "0"},
      {1e20L, "1E20"},
      {1e-5L, "1E-5"},
      {0.0001L, "0.0001"},
      {123456789012345678.0L, "123456789012345678"},
      {1234567890123456789.0L, "1.23456789012345679E18"},
      {-1.5e-300L, "-1.5E-300"},
      {1e4000L, "1E4000"},
  };
  // 0.0001 stays plain while 1e-5 becomes "1E-5"; eighteen digits hold 123456789012345678 whole,
  // while a nineteen-digit value is rounded to eighteen in "E" notation.
  for (const auto& c : cases) EXPECT_EQ(formatGeneralExtended(c.value, 18), c.text);
  EXPECT_EQ(formatGeneralExtended(2.0L / 3, 8), "0.66666667");
}

TEST(ShortestFormat, FewestDigitsThatReadBackInTheNotationOfTenDigits) {
  const struct {
    long double value;
    const char* text;
  } cases[] = {
      {20, "20"},
      {0.1, "0.1"},
      {0.1L, "0.1"},
      {2.54, "2.54"},
      {0.0254 * 100, "2.54"},
      {4.0000021600000002, "4.00000216"},
      {1234567890, "1234567890"},
      {12345678901.0L, "1.23456789E10"},
      {1e-5, "1E-5"},
      {-0.00025, "-0.00025"},
      {1.0L / 3, "0.3333333333"},
      {0, "0"},
  };
  // 12345678901 rounded to ten digits is 1.234567890E10, shown as "1.23456789E10" once the
  // trailing zero goes; 0.1 as a double and as a long double both give "0.1".
  for (const auto& c : cases) EXPECT_EQ(formatShortest(c.value, 10), c.text) << c.text;
}

}  // namespace
}  // namespace dorvik

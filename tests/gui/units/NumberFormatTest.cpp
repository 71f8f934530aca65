/*
 * Tests formatGeneral, which writes a double with a given number of significant digits and
 * switches to an E exponent for small or large magnitudes. It also tests parseReal and
 * parseInteger, which read text the same way under any C locale and refuse malformed, out-of-range
 * or non-finite input. The last test checks that text written at eight digits reads back and
 * rewrites unchanged.
 */
#include "gui/units/NumberFormat.h"

#include <gtest/gtest.h>

#include <clocale>

namespace dorvik {
namespace {

// At eight digits 0.0001 stays fixed while 0.00001 becomes 1E-5. 99999999.6 rounds up to nine
// integer digits, so it is written 1E8. Trailing zeros are dropped, and -0.0 prints as 0.
TEST(NumberFormat, GeneralFormatWithEightDigits) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {100, "100"},
      {0.5, "0.5"},
      {0.0001, "0.0001"},
      {0.00001, "1E-5"},
      {123456789, "1.2345679E8"},
      {-2.5e-7, "-2.5E-7"},
      {0, "0"},
      {-0.0, "0"},
      {99999999, "99999999"},
      {99999999.6, "1E8"},
      {0.063657407407, "0.063657407"},
      {0.00009999999996, "0.0001"},
      {1.0 / 3.0, "0.33333333"},
      {-1234.5678949, "-1234.5679"},
      {1e300, "1E300"},
  };
  for (const auto& c : cases) EXPECT_EQ(formatGeneral(c.value, 8), c.text) << c.value;
}

// With 4 digits, 1234.5678 rounds to 1235 and still fits, while 12345.678 rounds to 1.235E4; at 18
// digits the binary error of 0.1 shows.
TEST(NumberFormat, OtherPrecisions) {
  EXPECT_EQ(formatGeneral(1234.5678, 4), "1235");
  EXPECT_EQ(formatGeneral(12345.678, 4), "1.235E4");
  EXPECT_EQ(formatGeneral(0.1, 18), "0.100000000000000006");
}

TEST(NumberFormat, ParsingIsLocaleFreeAndStrict) {
  // The locale is set back to C at the end, and only EXPECTs come before that, so later tests
  // never run under the comma locale.
  std::setlocale(LC_NUMERIC, "de_DE.UTF-8");  // where present, "," would be the separator
  EXPECT_EQ(parseReal("2.5"), 2.5);
  EXPECT_EQ(parseReal("+1E-5"), 1e-5);
  EXPECT_FALSE(parseReal("2,5"));
  EXPECT_FALSE(parseReal("abc"));
  EXPECT_FALSE(parseReal(""));
  // 1e999 overflows a double and nan is not finite, so both are refused just like malformed text.
  EXPECT_FALSE(parseReal("1e999"));
  EXPECT_FALSE(parseReal("nan"));
  EXPECT_EQ(parseInteger("-12"), -12);
  EXPECT_FALSE(parseInteger("2000000000000"));
  EXPECT_FALSE(parseInteger("1.5"));
  std::setlocale(LC_NUMERIC, "C");
}

// Each value is formatted, parsed and formatted again; equal text means eight digits are enough to
// land on a value that rewrites identically.
TEST(NumberFormat, WrittenNumbersReadBackUnchanged) {
  for (double v : {0.063657407, 1.2345679e8, -2.5e-7, 0.0005, 12.0, 3.1415927}) {
    const std::string text = formatGeneral(v, 8);
    EXPECT_EQ(formatGeneral(*parseReal(text), 8), text);
  }
}

}  // namespace
}  // namespace dorvik

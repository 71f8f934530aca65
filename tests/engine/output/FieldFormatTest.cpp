#include "engine/output/FieldFormat.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace dorvik {
namespace {

struct RealCase {
  char kind;  // F, E, P (1PE), D
  double value;
  int width, decimals;
  const char* expected;
};

std::string format(const RealCase& c) {
  switch (c.kind) {
    case 'F':
      return fieldF(c.value, c.width, c.decimals);
    case 'E':
      return fieldE(c.value, c.width, c.decimals);
    case 'P':
      return field1PE(c.value, c.width, c.decimals);
    default:
      return fieldD(c.value, c.width, c.decimals);
  }
}

// Expected texts agree with a Fortran compiler's list of edit descriptors
// (gfortran 12), except for the documented sign of negative zero.
const RealCase kRealCases[] = {
    {'E', 1234.0, 10, 3, " 0.123E+04"},
    {'E', -1234.0, 10, 3, "-0.123E+04"},
    {'E', -1234.0, 9, 3, "-.123E+04"},  // no room for the zero
    {'E', 1234.0, 9, 3, "0.123E+04"},
    {'E', 1234.0, 8, 3, ".123E+04"},
    {'E', -1234.0, 8, 3, "********"},     // overflow
    {'E', 0.99995, 10, 3, " 0.100E+01"},  // rounding carries into the exponent
    {'E', 0.0, 10, 3, " 0.000E+00"},
    {'E', -0.0, 10, 3, " 0.000E+00"},
    {'E', 0.125, 10, 2, "  0.12E+00"},  // exact tie goes to even
    {'E', 0.375, 10, 2, "  0.38E+00"},
    {'E', 0.00012345, 10, 3, " 0.123E-03"},
    {'E', 1.0000000116860974e-7, 10, 3, " 0.100E-06"},
    {'E', 1.0e100, 10, 3, " 0.100+101"},  // three-digit exponent drops the letter
    {'E', 1.0e-100, 10, 3, " 0.100E-99"},
    {'E', 1.0e300, 12, 3, "   0.100+301"},
    {'E', 0.005, 9, 2, " 0.50E-02"},
    {'E', 1234.0, 13, 4, "   0.1234E+04"},
    {'E', 2.5, 10, 3, " 0.250E+01"},
    {'E', -9.9999e-5, 10, 3, "-0.100E-03"},
    {'E', 123456.0, 14, 3, "     0.123E+06"},
    {'E', 1234.5, 15, 4, "     0.1234E+04"},  // exact tie goes to even
    {'E', 1234.51, 15, 4, "     0.1235E+04"},
    {'P', 0.00001, 9, 3, "1.000E-05"},
    {'P', 9.9996, 9, 3, "1.000E+01"},
    {'P', 0.0, 9, 3, "0.000E+00"},
    {'P', -0.001, 9, 3, "*********"},
    {'P', -0.001, 10, 3, "-1.000E-03"},
    {'D', 1234.0, 10, 3, " 0.123D+04"},
    {'D', -0.5, 10, 3, "-0.500D+00"},
    {'F', 0.25, 6, 1, "   0.2"},
    {'F', 0.35, 6, 1, "   0.3"},  // 0.35 is just below a half in binary
    {'F', -0.0001, 6, 3, "-0.000"},
    {'F', -0.0, 9, 3, "    0.000"},
    {'F', 0.0, 9, 3, "    0.000"},
    {'F', 0.5, 4, 3, ".500"},
    {'F', -0.5, 5, 3, "-.500"},
    {'F', 0.5, 3, 3, "***"},
    {'F', 123456.0, 9, 3, "*********"},
    {'F', 12345.0, 9, 3, "12345.000"},
    {'F', -12345.0, 9, 3, "*********"},
    {'F', 2.0625, 9, 3, "    2.062"},
    {'F', 10.0, 10, 2, "     10.00"},
    {'F', 99.995, 6, 2, "100.00"},  // 99.995 lies above the tie in binary
};

TEST(FieldFormat, RealFieldsMatchTheEditDescriptors) {
  for (const RealCase& c : kRealCases) {
    SCOPED_TRACE(std::string(1, c.kind) + std::to_string(c.width) + "." + std::to_string(c.decimals) + " of " +
                 std::to_string(c.value));
    const std::string text = format(c);
    EXPECT_EQ(text, c.expected);
    EXPECT_EQ(static_cast<int>(text.size()), c.width);
  }
}

// The digits of "0.dddE+xx" (or "-0.ddd...") and its exponent, as text.
std::string digitsAndExponent(const std::string& field) {
  const auto dot = field.find('.');
  const auto e = field.find('E');
  return field.substr(dot + 1, e - dot - 1) + " " + field.substr(e + 1);
}

// The same value correctly rounded to `digits` significant digits, halves
// to even, in the same shape.
std::string exactlyRounded(double value, int digits) {
  char buffer[512];
  const auto end =
      std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific, digits - 1).ptr;
  std::string text(buffer, end);
  const auto e = text.find('e');
  std::string mantissa;
  for (std::size_t i = 0; i < e; ++i)
    if (text[i] != '.') mantissa += text[i];
  const int exponent = std::stoi(text.substr(e + 1)) + 1;
  char tail[16];
  std::snprintf(tail, sizeof tail, "%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
  return mantissa + " " + tail;
}

TEST(FieldFormat, ScientificDigitsAreCorrectlyRoundedForEveryValue) {
  std::mt19937_64 random(20151510);
  std::uniform_int_distribution<std::uint64_t> bits;
  std::uniform_int_distribution<int> exponents(-60, 60);
  std::uniform_int_distribution<int> mantissas(1, 99999);
  for (int i = 0; i < 30000; ++i) {
    double value;
    if (i % 3 == 0) {
      // Any finite double of a sane magnitude.
      std::uint64_t raw = bits(random);
      std::memcpy(&value, &raw, sizeof value);
      if (!std::isfinite(value) || value == 0 || std::fabs(value) > 1e90 || std::fabs(value) < 1e-90) continue;
    } else {
      // Short decimals and halfway cases, where rounding is decided.
      value = (mantissas(random) + (i % 3 == 1 ? 0.5 : 0.0)) * std::pow(10.0, exponents(random) / 10);
    }
    for (int decimals = 1; decimals <= 16; decimals += (decimals < 8 ? 1 : 4)) {
      const std::string field = fieldE(value, 40, decimals);
      ASSERT_EQ(digitsAndExponent(field), exactlyRounded(value, decimals)) << value << " E40." << decimals;
    }
  }
}

// Fixed-point fields against a general correctly rounded conversion, over
// every magnitude a field shows and the decimal halves where rounding is
// decided: the usual case is formatted without that conversion.
TEST(FieldFormat, FixedDigitsAreCorrectlyRoundedForEveryValue) {
  std::mt19937_64 random(20151511);
  std::uniform_int_distribution<int> exponents(-120, 160);
  std::uniform_int_distribution<int> mantissas(1, 99999);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  for (int i = 0; i < 30000; ++i) {
    const double scale = std::pow(10.0, exponents(random) / 10);
    double value = i % 2 == 0 ? unit(random) * scale : (mantissas(random) + 0.5) * scale / 1e5;
    if (i % 5 == 0) value = -value;
    for (int decimals = 0; decimals <= 17; decimals += (decimals < 6 ? 1 : 5)) {
      char buffer[512];
      const auto end =
          std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::fixed, decimals).ptr;
      const std::string digits(buffer, end);
      const std::string expected = (value < 0 ? "-" : "") + digits;
      const int width = static_cast<int>(expected.size()) + 2;
      ASSERT_EQ(fieldF(value, width, decimals), "  " + expected) << value << " F" << width << "." << decimals;
    }
  }
}

TEST(FieldFormat, NonFiniteValuesStayInTheirField) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(fieldE(nan, 10, 3), "       NaN");
  EXPECT_EQ(fieldF(-inf, 9, 3), "     -Inf");
  EXPECT_EQ(field1PE(inf, 2, 3), "**");
}

TEST(FieldFormat, IntegerLogicalTextAndBlanks) {
  EXPECT_EQ(fieldI(-12, 3), "-12");
  EXPECT_EQ(fieldI(-123, 3), "***");
  EXPECT_EQ(fieldI(0, 4), "   0");
  EXPECT_EQ(fieldI(2000000000, 4), "****");
  EXPECT_EQ(fieldL(true, 3), "  T");
  EXPECT_EQ(fieldL(false, 1), "F");
  EXPECT_EQ(fieldA("abcdefg", 5), "abcde");
  EXPECT_EQ(fieldA("ab", 5), "   ab");
  EXPECT_EQ(blanks(3), "   ");
  EXPECT_EQ(blanks(0), "");
}

TEST(FieldFormat, FreeRealsReadBackExactly) {
  for (double v : {0.1, -2.5e-7, 1.0 / 3.0, 123456789.0, 0.0, 1e300}) {
    const std::string text = freeReal(v);
    EXPECT_EQ(std::stod(text), v) << text;
    EXPECT_EQ(text.find(','), std::string::npos);
  }
}

// A writer gives the text of the append functions, field for field, across
// the filling of its buffer, wide fields, general conversions and
// overflowing fields.
TEST(FieldFormat, WriterGivesTheTextsOfTheAppendFunctions) {
  std::mt19937_64 random(20151513);
  std::uniform_int_distribution<int> kinds(0, 5);
  std::uniform_int_distribution<int> widths(0, 90);
  std::uniform_int_distribution<int> decimals(0, 18);
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  std::uniform_int_distribution<int> exponents(-30, 30);
  const double specials[] = {0.0,
                             -0.0,
                             0.125,
                             99.995,
                             1e100,
                             std::numeric_limits<double>::quiet_NaN(),
                             -std::numeric_limits<double>::infinity()};
  std::string written = "start ";
  std::string appended = written;
  FieldWriter writer(written);
  for (int i = 0; i < 20000; ++i) {
    const double value = i % 7 == 0 ? specials[i / 7 % 7] : unit(random) * std::pow(10.0, exponents(random));
    const int width = widths(random), d = decimals(random);
    switch (kinds(random)) {
      case 0:
        writer.fieldE(value, width, d);
        appendFieldE(appended, value, width, d);
        break;
      case 1:
        writer.fieldD(value, width, d);
        appendFieldD(appended, value, width, d);
        break;
      case 2:
        writer.fieldF(value, width, d);
        appendFieldF(appended, value, width, d);
        break;
      case 3:
        writer.fieldI(static_cast<long long>(value * 1e6), width);
        appendFieldI(appended, static_cast<long long>(value * 1e6), width);
        break;
      case 4:
        writer.blanks(width);
        appendBlanks(appended, width);
        break;
      default:
        writer.character('\n');
        writer.text("| ");
        appended += "\n| ";
        break;
    }
  }
  writer.flush();
  EXPECT_EQ(written, appended);
}

std::string shortestText(double value) {
  char buffer[64];
  return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

// Free reals against the shortest general conversion, over decimals of 1
// to 17 digits at every magnitude (the usual case is written without that
// conversion), powers of two, arbitrary doubles and the edges of fixed and
// scientific notation.
TEST(FieldFormat, FreeRealsAreTheShortestGeneralText) {
  std::mt19937_64 random(20151512);
  std::uniform_int_distribution<std::uint64_t> bits;
  std::uniform_int_distribution<int> exponents(-40, 40);
  std::uniform_int_distribution<long long> mantissas(10000000000000000, 99999999999999999);
  std::uniform_int_distribution<int> lengths(1, 17);
  for (int i = 0; i < 200000; ++i) {
    double value;
    if (i % 4 == 0) {
      std::uint64_t raw = bits(random);
      std::memcpy(&value, &raw, sizeof value);
      if (!std::isfinite(value)) continue;
    } else if (i % 4 == 3) {
      value = std::ldexp(i % 8 == 3 ? 1.0 : 3.0, exponents(random) * 3);
    } else {
      const std::string digits = std::to_string(mantissas(random)).substr(0, lengths(random));
      value = std::stod(digits + "e" + std::to_string(exponents(random)));
    }
    if (i % 3 == 0) value = -value;
    ASSERT_EQ(freeReal(value), shortestText(value));
  }
  for (double value : {0.0, -0.0, 1.0, 10.0, 100000.0, 1e15, 1e16, 1e21, 1e22, 1e23, 0.001, 0.0001, 1e-5, 1.5e-5,
                       123456789012345.0, 12345678901234.5, 0.1 + 0.2, 5e-324})
    EXPECT_EQ(freeReal(value), shortestText(value)) << value;
}

}  // namespace
}  // namespace dorvik

/*
 * Tests Evaluate, which turns an entry's text into a long double, with the operators + - * / ^ % &
 * | = and !, hex after "$", functions written with or without parentheses, and the constants pi
 * and e. Mistakes in the text throw EAssignError and arithmetic faults throw EMathError, each with
 * kPrefix before the reason. The last test catches every refusal as EEntryError.
 */
#include "gui/units/MiscMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

namespace dorvik {
namespace {

// Every refusal message starts with this text; the "\r" separates it from the reason.
const std::string kPrefix = "Entry could not be evaluated:\r";

TEST(Evaluator, ValuesOfValidEntries) {
  // ^ groups from the right (2^3^2 = 2^9 = 64) and / from the left (8/4/2 = 1). % truncates its
  // operands and keeps the dividend's sign (7.9%3 = 1, -7%3 = -1). Unary minus binds before ^
  // (-2^2 = 4), & | and = give 1 or 0, and "round" sends halves to the even neighbour (2.5 gives
  // 2, 3.5 gives 4).
  const struct {
    const char* text;
    long double value;
  } cases[] = {
      {"2+3*4", 14},
      {"(2+3)*4", 20},
      {"2^3^2", 64},
      {"8/4/2", 1},
      {"7%3", 1},
      {"-7%3", -1},
      {"7.9%3", 1},
      {"7%-3", 1},
      {"-2^2", 4},
      {"2^-1", 0.5L},
      {"2*-3", -6},
      {"5--3", 8},
      // a run of minus signs stays with its operand and every "--" cancels
      {"--3", 3},
      {"-(-3)", 3},
      {"---3", -3},
      {"5---3", 2},
      {"2*--3", 6},
      {"2^--2", 4},
      {"2*(1-3)", -4},
      {"1E3", 1000},
      {"1e3", 1000},
      {"1E-3", 0.001L},
      {"3&0", 0},
      {"0&5", 0},
      {"3&2", 1},
      {"0|5", 1},
      {"0|0", 0},
      {"2=2", 1},
      {"1+1=2", 1},
      {"2=3", 0},
      {"$FF", 255},
      {"$ff", 255},
      {"$FFFFFFFF", -1},
      {"4!", 24},
      {"0!", 1},
      {"-3!", -6},
      {"sqrt(abs(-4))", 2},
      {"sin(-0.5)", std::sin(-0.5L)},
      {"sin-0.5", std::sin(-0.5L)},
      {"SIN0", 0},
      {"cosh0", 1},
      {"arctanh0", 0},
      {"arctan1", std::atan(1.0L)},
      {"ln1", 0},
      {"log1000", 3},
      {"round2.5", 2},
      {"round3.5", 4},
      {"round-2.5", -2},
      {"round-2.6", -3},
      {"frac-2.75", -0.75L},
      {"int-2.75", -2},
      {"ceil1.2", 2},
      {"floor-1.2", -2},
      {"sec0", 1},
      {"abs-5", 5},
      {" 1 +\t2 ", 3},
      {"0^0", 1},
      {"0^3", 0},
      {"(-2)^3", -8},
      {"2^0.5", std::sqrt(2.0L)},
      {"((1))", 1},
      {"pi", 3.14159265358979323846L},
      {"-PI", -3.14159265358979323846L},
      {"e", 2.71828182845904523536L},
      {"-e", -2.71828182845904523536L},
      {"1e-5000", 0},
      {"$0", 0},
  };
  for (const auto& c : cases) {
    long double value = 0;
    ASSERT_NO_THROW(value = Evaluate(c.text)) << c.text;
    // Compared as doubles, within 1e-15 of the expected value scaled by its size plus one.
    EXPECT_NEAR(static_cast<double>(value), static_cast<double>(c.value), 1e-15 * (1 + std::fabs(double(c.value))))
        << c.text;
  }
}

TEST(Evaluator, EntryErrorsCarryTheirMessages) {
  // "" and "()" are blank while "   " is an invalid expression; "sin(-0.5)" alone is a value, yet
  // "2*sin(-0.5)" and "-sin1" are refused, and "1E+3" is refused while "1E-3" is taken.
  const struct {
    const char* text;
    const char* reason;
  } cases[] = {
      {"", "entry cannot be blank"},
      {"()", "entry cannot be blank"},
      {"2*()", "entry cannot be blank"},
      {"2)", "() (parentheses) do not match"},
      {")(", "() (parentheses) do not match"},
      {"   ", "invalid expression"},
      {"2*", "invalid expression"},
      {"2+3-", "invalid expression"},
      {"+5", "invalid character(s) in expression"},
      {"2**3", "invalid character(s) in expression"},
      {"e-1", "invalid character(s) in expression"},
      {"2*sin(-0.5)", "invalid character(s) in expression"},
      {"cosec1", "invalid character(s) in expression"},
      {"abc", "invalid character(s) in expression"},
      {"2*(3", "invalid character(s) in expression"},
      {"inf", "invalid character(s) in expression"},
      {"nan", "invalid character(s) in expression"},
      {"1,5", "invalid character(s) in expression"},
      {"1E+3", "invalid character(s) in expression"},
      {"-sin1", "invalid character(s) in expression"},
      {"5--", "invalid character(s) in expression"},
      {"$G1", "invalid use of $ (hex function)"},
      {"$", "invalid use of $ (hex function)"},
      {"$100000000", "invalid use of $ (hex function)"},
      {"4.5!", "! (factoral) applicable to integers only"},
  };
  for (const auto& c : cases) {
    try {
      Evaluate(c.text);
      ADD_FAILURE() << c.text << " was accepted";
    } catch (const EAssignError& e) {
      EXPECT_EQ(e.what(), kPrefix + c.reason) << c.text;
    }
  }
}

TEST(Evaluator, ArithmeticFaultsAreReportedNotReturned) {
  // A % divisor that truncates to 0, like 0.5, counts as division by zero; "1755!" overflows while
  // "1754!" stays finite.
  const struct {
    const char* text;
    const char* reason;
  } cases[] = {
      {"1/0", "division by zero"},
      {"0/0", "division by zero"},
      {"5%0", "division by zero"},
      {"5%0.5", "division by zero"},
      {"1e30%3", "operand of % (remainder) out of range"},
      {"sqrt(-1)", "invalid floating point operation"},
      {"ln0", "division by zero"},
      {"ln(-1)", "invalid floating point operation"},
      {"log0", "division by zero"},
      {"arcsin2", "invalid floating point operation"},
      {"arccosh0", "invalid floating point operation"},
      {"arctanh1", "division by zero"},
      {"cotan0", "division by zero"},
      {"csc0", "division by zero"},
      {"0^-1", "division by zero"},
      {"0^-0.5", "division by zero"},
      {"(-8)^(1/3)", "invalid floating point operation"},
      {"10^5000", "floating point overflow"},
      {"1e4000*1e4000", "floating point overflow"},
      {"1e5000", "floating point overflow"},
      {"1e15!", "floating point overflow"},
      {"1755!", "floating point overflow"},
      {"sinh20000", "floating point overflow"},
      {"2^2147483647", "floating point overflow"},
  };
  for (const auto& c : cases) {
    try {
      // A value returned for any case is a failure; an EEntryError that is not an EMathError is
      // reported apart, because the EMathError catch comes first.
      const long double value = Evaluate(c.text);
      ADD_FAILURE() << c.text << " gave " << static_cast<double>(value);
    } catch (const EMathError& e) {
      EXPECT_EQ(e.what(), kPrefix + c.reason) << c.text;
    } catch (const EEntryError& e) {
      ADD_FAILURE() << c.text << " raised an entry error: " << e.what();
    }
  }
}

TEST(Evaluator, ExtremesStayFinite) {
  // Large and tiny results stay finite: 2^-2147483647 comes out as 0 rather than a fault, and the
  // remainder keeps the dividend's sign, so -9223372036854775807%10 is -7.
  EXPECT_EQ(Evaluate("1754!") > 1e4900L, true);
  EXPECT_EQ(Evaluate("2^-2147483647"), 0);
  EXPECT_EQ(Evaluate("-9223372036854775807%10"), -7);
  EXPECT_EQ(Evaluate("5%-1"), 0);
}

TEST(Evaluator, DeepNestingIsRefusedOrEvaluatedWithoutCrash) {
  std::string nested = "1";
  // Five thousand nested parentheses still evaluate to 1, while a 100000-letter name, 100000 "!"
  // signs and 5000 chained "abs" must be refused with an entry error, not crash.
  for (int i = 0; i < 5000; ++i) nested = "(" + nested + ")";
  EXPECT_EQ(Evaluate(nested), 1);
  EXPECT_THROW(Evaluate("abs" + std::string(100000, 'a')), EAssignError);
  EXPECT_THROW(Evaluate(std::string(100000, '!')), EEntryError);
  std::string functions;
  for (int i = 0; i < 5000; ++i) functions += "abs";
  EXPECT_THROW(Evaluate(functions + "1"), EAssignError);
}

TEST(Evaluator, ResultsKeepEighteenDigits) {
  // each step is written back with 18 digits
  EXPECT_EQ(Evaluate("1/3*3"), 0.999999999999999999L);
  // The sum is rounded to 18 digits, so it equals 0.3L exactly.
  EXPECT_EQ(Evaluate("0.1+0.2"), 0.3L);
  EXPECT_EQ(Evaluate("123456789012345678"), 123456789012345678.0L);
}

TEST(Evaluator, ArbitraryTextGivesANumberOrAnEntryError) {
  const std::string alphabet = "0123456789.+-*/^%&|=()!$eEpisqrtlncoabfxh ";
  // The fixed seed makes every run test the same texts.
  std::mt19937 random(20151210);
  for (int n = 0; n < 20000; ++n) {
    std::string text;
    // Texts of 0 to 13 characters drawn from the evaluator's symbols and the letters of its names
    // must each give a finite number or an EEntryError whose message starts with kPrefix.
    const int length = static_cast<int>(random() % 14);
    for (int i = 0; i < length; ++i) text += alphabet[random() % alphabet.size()];
    try {
      const long double value = Evaluate(text);
      EXPECT_TRUE(std::isfinite(value)) << text;
    } catch (const EEntryError& e) {
      EXPECT_EQ(std::string(e.what()).rfind(kPrefix, 0), 0u) << text;
    }
  }
}

}  // namespace
}  // namespace dorvik

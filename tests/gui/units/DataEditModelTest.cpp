/*
 * Tests TDataEditModel, the model behind a numeric entry box: it holds a number and its text,
 * optional bounds, integer-only and hex modes, and a caption with units. SetNumber stores the full
 * value and shows its shortest text. SetText keeps the typed text until Validate evaluates it,
 * checks it against the bounds and the integer rule, and returns whether it is accepted along with
 * a message. Setting a bound keeps the two in order and pulls the number inside, except while
 * loading.
 */
#include "gui/units/DataEditModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "gui/units/MiscMath.h"
#include "gui/units/Units.h"

namespace dorvik {
namespace {

TEST(DataEdit, StartsAtZeroWithoutBounds) {
  TDataEditModel edit;
  EXPECT_EQ(edit.Text(), "0");
  EXPECT_EQ(edit.Number(), 0);
  EXPECT_EQ(edit.Units(), 1);
  // A new model shows "0" but is not yet valid, since nothing has been validated.
  EXPECT_FALSE(edit.Valid());
  // With no bounds set, even -1e301 is accepted.
  edit.SetText("-1e300*10");
  EXPECT_TRUE(edit.Validate().accepted);
}

TEST(DataEdit, ValuesBeyondTheRangeOfADoubleAreRefused) {
  // Each value lies beyond the range of a double, so each is refused with the evaluator's range
  // message.
  for (const char* typed : {"1e400", "-1e400", "1e308*10", "1e4000"}) {
    TDataEditModel edit;
    edit.SetNumber(7);
    edit.SetText(typed);
    const auto result = edit.Validate();
    EXPECT_FALSE(result.accepted) << typed;
    EXPECT_FALSE(edit.Valid()) << typed;
    EXPECT_EQ(result.message, "Entry could not be evaluated:\rvalue out of range") << typed;
    EXPECT_EQ(edit.Text(), typed) << "the typed text stays for correction";
  }
  TDataEditModel tiny;  // below the smallest double: stored and shown as 0
  tiny.SetText("1e-400");
  EXPECT_TRUE(tiny.Validate().accepted);
  EXPECT_EQ(tiny.Text(), "0");
  EXPECT_EQ(tiny.Number(), 0);
}

TEST(DataEdit, ShowsTheShortestTextOfTheValue) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {0.1, "0.1"},
      {2.54, "2.54"},
      {0.0254 * 100, "2.54"},
      {1e-5, "1E-5"},
      {0.00001 * 0.0254, "2.54E-7"},
      {4, "4"},
      {-45.5, "-45.5"},
      {123456789012.0, "1.23456789E11"},
      {1.0 / 3, "0.3333333333"},
      {100.0 / 3, "33.33333333"},
      {1e20, "1E20"},
  };
  for (const auto& c : cases) {
    TDataEditModel edit;
    edit.SetNumber(c.value);
    EXPECT_EQ(edit.Text(), c.text) << c.text;
    // the full value stays behind its shorter text, also through the exit validation
    EXPECT_EQ(static_cast<double>(edit.Number()), c.value) << c.text;
    EXPECT_TRUE(edit.Validate().accepted);
    EXPECT_EQ(static_cast<double>(edit.Number()), c.value) << c.text;
  }
}

TEST(DataEdit, ExitValidationMessagesAndResults) {
  const struct {
    bool integerOnly;
    const char* typed;
    bool accepted;
    const char* textAfter;
    const char* message;
  } cases[] = {
      {false, "2^5", true, "32", ""},
      {false, " 12 * 2 ", true, "24", ""},
      {false, "1/3", true, "0.3333333333", ""},
      {false, "0.1", true, "0.1", ""},
      {false, "50", false, "45", "Entry must be less than or equal to 45"},
      {false, "-50.5", false, "-45", "Entry must be greater than or equal to -45"},
      {false, "abc", false, "abc", "Entry could not be evaluated:\rinvalid character(s) in expression"},
      {false, "", false, "", "Entry could not be evaluated:\rentry cannot be blank"},
      {false, "1/0", false, "1/0", "Entry could not be evaluated:\rdivision by zero"},
      {true, "2.5", false, "2.5", "Entry must be an integer."},
      {true, "abc", false, "abc", "Entry must be a valid integer."},
      {true, "sqrt(-1)", false, "sqrt(-1)", "Entry could not be evaluated:\rinvalid floating point operation"},
      {true, "3*4", true, "12", ""},
  };
  for (const auto& c : cases) {
    TDataEditModel edit;
    edit.SetMaxVal(45);
    edit.SetMinVal(-45);
    edit.SetIntegerOnly(c.integerOnly);
    edit.SetText(c.typed);
    const auto result = edit.Validate();
    EXPECT_EQ(result.accepted, c.accepted) << c.typed;
    EXPECT_EQ(edit.Valid(), c.accepted) << c.typed;
    EXPECT_EQ(result.message, c.message) << c.typed;
    EXPECT_EQ(edit.Text(), c.textAfter) << c.typed;
  }
}

TEST(DataEdit, BoundsKeepOrderAndPullTheNumberIn) {
  TDataEditModel edit;
  // Setting the maximum below the number 100 pulls it down to 45.
  edit.SetNumber(100);
  edit.SetMaxVal(45);
  EXPECT_EQ(edit.Text(), "45");
  edit.SetMinVal(60);  // above the maximum: lowered to it
  EXPECT_EQ(edit.MinVal(), 45);
  edit.SetMaxVal(10);  // below the minimum: raised to it
  EXPECT_EQ(edit.MaxVal(), 45);
  // -1e30 lies below the minimum -1e20 and is stored as the minimum.
  edit.SetMinVal(-1e20L);
  edit.SetNumber(-1e30L);
  EXPECT_EQ(edit.Number(), -1e20L);

  edit.SetIntegerOnly(true);  // bounds brought into the 32-bit range
  EXPECT_EQ(edit.MinVal(), -2147483648.0L);
  EXPECT_EQ(edit.MaxVal(), 45);
  EXPECT_EQ(edit.Number(), -2147483648.0L);

  edit.SetText("abc");  // an unreadable text is left alone by the bounds
  edit.SetMaxVal(30);
  EXPECT_EQ(edit.Text(), "abc");
}

TEST(DataEdit, ExclusiveMinimumRefusesTheBoundItself) {
  TDataEditModel edit;
  // "1-1" evaluates to the bound 0 and is refused like "0"; the message says "greater than"
  // without "or equal".
  edit.SetMinVal(0);
  edit.SetMinExclusive(true);
  for (const char* typed : {"0", "-2", "1-1"}) {
    edit.SetText(typed);
    const auto result = edit.Validate();
    EXPECT_FALSE(result.accepted) << typed;
    EXPECT_EQ(result.message, "Entry must be greater than 0") << typed;
    EXPECT_EQ(edit.Text(), typed);
  }
  edit.SetText("0.5");
  EXPECT_TRUE(edit.Validate().accepted);
}

TEST(DataEdit, LoadingStoresValuesUnchanged) {
  TDataEditModel edit;
  // While loading, bounds and number are stored as given: the minimum above the maximum, and the
  // number above both.
  edit.SetLoading(true);
  edit.SetMaxVal(5);
  edit.SetMinVal(10);
  edit.SetNumber(20);
  edit.SetLoading(false);
  EXPECT_EQ(edit.MinVal(), 10);
  EXPECT_EQ(edit.MaxVal(), 5);
  EXPECT_EQ(edit.Text(), "20");
}

TEST(DataEdit, RefusesValuesThatAreNoNumbers) {
  TDataEditModel edit;
  // NaN and infinity throw invalid_argument and leave the text at "0"; Number on "1/0" evaluates
  // the text and throws EMathError.
  EXPECT_THROW(edit.SetNumber(std::numeric_limits<long double>::quiet_NaN()), std::invalid_argument);
  EXPECT_THROW(edit.SetNumber(std::numeric_limits<long double>::infinity()), std::invalid_argument);
  EXPECT_EQ(edit.Text(), "0");
  edit.SetText("1/0");
  EXPECT_THROW(edit.Number(), EMathError);
}

TEST(DataEdit, HexDisplay) {
  TDataEditModel edit;
  edit.SetHex(true);
  const struct {
    long double value;
    const char* text;
  } cases[] = {{255, "$00FF"}, {65535.6L, "$10000"}, {2.5L, "$0002"}, {-1, "$FFFFFFFF"}, {1e12L, "1E12"}};
  for (const auto& c : cases) {
    edit.SetNumber(c.value);
    EXPECT_EQ(edit.Text(), c.text);
  }
  edit.SetText("$00FF");
  EXPECT_TRUE(edit.Validate().accepted);
  EXPECT_EQ(edit.Number(), 255);
}

TEST(DataEdit, LabelShowsCaptionAndUnits) {
  TDataEditModel edit;
  edit.SetCaption("Uniform Distributed Load at the top of backfill side ");
  EXPECT_EQ(edit.LabelText(), "Uniform Distributed Load at the top of backfill side ");
  // The label is the caption, a space, and the units in parentheses; "F/L2^2" shows as lbs/ft^2
  // here and kN/m^2 in kSI, and after SetUnits(7), read back as kGeneric, as the string itself.
  edit.SetUnitsString("F/L2^2");
  EXPECT_EQ(edit.LabelText(), "Uniform Distributed Load at the top of backfill side  (lbs/ft^2)");
  edit.SetUnits(kSI);
  EXPECT_EQ(edit.LabelText(), "Uniform Distributed Load at the top of backfill side  (kN/m^2)");
  edit.SetUnits(7);
  EXPECT_EQ(edit.Units(), kGeneric);
  EXPECT_EQ(edit.LabelText(), "Uniform Distributed Load at the top of backfill side  (F/L2^2)");
  edit.SetUnits(0);
  EXPECT_EQ(edit.Units(), kEnglish);
}

}  // namespace
}  // namespace dorvik

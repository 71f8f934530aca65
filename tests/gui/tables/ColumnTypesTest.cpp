// Typed entries of each column kind, the float column's display and unit
// captions, and the depth pairing of float columns.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "gui/tables/ColumnTypes.h"
#include "gui/tables/Table.h"
#include "gui/tables/TableErrors.h"
#include "gui/units/MiscMath.h"
#include "tests/gui/tables/RecordingHooks.h"

namespace dorvik {
namespace {

using testing::RecordingHooks;
using Lines = std::vector<std::string>;

// Returns the message of an EEntryError, or "accepted"; other exceptions, such as EMathError,
// propagate, which is why the 1/0 case uses EXPECT_THROW.
std::string EntryErrorOf(TData& cell, const std::string& text) {
  try {
    cell.SetText(text);
  } catch (const EEntryError& error) {
    return error.what();
  }
  return "accepted";
}

// The integer column of concentrated loads: from node, minimum 0, maximum
// 2147483600; one choice column beside it.
struct IntegerAndChoice : ::testing::Test {
  // Column 0 is a two-choice column and column 1 an integer column with default 0 and range 0 to
  // 2147483600; Data takes the column first, then the row.
  IntegerAndChoice() : table(registry) {
    table.AddColumn(std::make_unique<TEnumColumn>(Lines{"Case"}, Lines{"A", "B"}));
    table.AddColumn(std::make_unique<TIntColumn>(Lines{"From Node No.", "(Start)"}, 0, 0, 2147483600));
    table.SetRowCount(1);
  }
  TTableRegistry registry;
  TGridTable table;
};

// The column's minimum and maximum are enforced only while hooks are installed.
TEST_F(IntegerAndChoice, IntegerEntriesAreCheckedWhileTheWindowIsOpen) {
  RecordingHooks window;
  table.InstallHooks(window);
  TData& cell = table.Data(1, 0);
  struct Case {
    const char* typed;
    const char* message;
    int stored;
  };
  // Each case gives the typed text, the expected message and the value held afterwards; a refused
  // entry keeps the previous value, so "abc" leaves the 7 stored by the case before it.
  const Case cases[] = {
      {"3.5", "Entry must be an integer.", 0},
      {"-2.5", "Entry must be an integer.", 0},
      {"2147483601", "Entry must be between 0 and 2147483600.", 0},
      {"-1", "Entry must be between 0 and 2147483600.", 0},
      {"2*4", "accepted", 8},
      {"2147483600", "accepted", 2147483600},
      {"7.00000000001", "accepted", 7},
      {"abc", "Entry could not be evaluated:\rinvalid character(s) in expression", 7},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EntryErrorOf(cell, c.typed), c.message) << c.typed;
    EXPECT_EQ(cell.AsInteger(), c.stored) << c.typed;
    if (std::string(c.message) != "accepted") cell.SetInteger(c.stored);
  }
  table.RemoveHooks();
}

// Without hooks, fractions are rounded half to even (2.5 gives 2, 3.5 gives 4), and only the range
// of an int is checked.
TEST_F(IntegerAndChoice, IntegerEntriesWithoutWindowRoundHalvesToEvenButMustFit) {
  TData& cell = table.Data(1, 0);
  cell.SetText("2.5");
  EXPECT_EQ(cell.AsInteger(), 2);
  cell.SetText("3.5");
  EXPECT_EQ(cell.AsInteger(), 4);
  cell.SetText("-1");  // no range check without the window
  EXPECT_EQ(cell.AsInteger(), -1);
  // 1E20 exceeds the int range, so it is refused and the earlier -1 stays.
  EXPECT_EQ(EntryErrorOf(cell, "1E20"), "Entry must be between -2147483648 and 2147483647.");
  EXPECT_EQ(cell.AsInteger(), -1);
}

TEST_F(IntegerAndChoice, ChoiceEntriesMustBeWholeNumbers) {
  TData& cell = table.Data(0, 0);
  // A choice cell refuses fractions and values beyond the int range with its own message, with or
  // without hooks.
  const std::pair<const char*, const char*> refused[] = {
      {"1.5", "Value must be an integer."},
      {"3000000000", "Value must be an integer."},
      {"", "Entry could not be evaluated:\rentry cannot be blank"},
  };
  for (const auto& [typed, message] : refused) EXPECT_EQ(EntryErrorOf(cell, typed), message) << typed;
  cell.SetText("1+1");
  EXPECT_EQ(cell.AsInteger(), 2);
  cell.SetText("5");  // not compared with the number of choices
  EXPECT_EQ(cell.AsInteger(), 5);
}

// SetInteger notifies only when the stored value changes: the repeated 3 and the 0 written over 0
// send nothing.
TEST_F(IntegerAndChoice, ChoiceNotifiesOnlyRealChanges) {
  RecordingHooks window;
  table.InstallHooks(window);
  table.Data(0, 0).SetInteger(3);
  table.Data(0, 0).SetInteger(3);
  table.Data(1, 0).SetInteger(0);  // already 0
  EXPECT_EQ(window.cells, (std::vector<std::pair<int, int>>{{0, 0}}));
  table.RemoveHooks();
}

struct FloatColumn : ::testing::Test {
  FloatColumn() : table(registry) {
    // The second argument is the unit label that drives the caption and conversion; the slope
    // column has an empty label and so no unit.
    table.AddColumn(std::make_unique<TFloatColumn>(Lines{"Depth"}, "L2", 0));
    table.AddColumn(std::make_unique<TFloatColumn>(Lines{"Unit", "Weight,"}, "F/L2^3", 0));
    table.AddColumn(std::make_unique<TFloatColumn>(Lines{"Slope", "ratio"}, "", 1));
    table.SetRowCount(2);
  }
  TTableRegistry registry;
  TGridTable table;
};

// The display uses at most ten significant digits and drops trailing zeros: 1/3 shows ten threes,
// and 12345678912 needs eleven digits, so it switches to exponent form; 0.00001 also switches to
// exponent form while 0.0001 does not.
TEST_F(FloatColumn, ShowsTheShortestTextOfAtMostTenDigits) {
  TData& cell = table.Data(0, 0);
  const std::pair<long double, const char*> cases[] = {
      {1234567.891L, "1234567.891"},
      {0.0001L, "0.0001"},
      {0.00001L, "1E-5"},
      {123456789.0L, "123456789"},
      {12345678912.0L, "1.234567891E10"},
      {-2.5L, "-2.5"},
      {1.0L / 3, "0.3333333333"},
      {0.1, "0.1"},
      {0.0254 * 100, "2.54"},
      {72000, "72000"},
  };
  for (const auto& [value, text] : cases) {
    cell.SetFloat(value);
    EXPECT_EQ(cell.AsString(), text);
  }
}

// A failed evaluation throws and leaves the last stored value, 1.414213562, in place; NaN and
// infinity given directly are refused with ETableError.
TEST_F(FloatColumn, TypedExpressionsAreEvaluatedAndFaultsNeverStored) {
  TData& cell = table.Data(1, 1);
  cell.SetText("12*3.5");
  EXPECT_EQ(cell.AsFloat(), 42.0L);
  cell.SetText("sqrt(2)");
  EXPECT_EQ(cell.AsString(), "1.414213562");
  EXPECT_EQ(EntryErrorOf(cell, "abc"), "Entry could not be evaluated:\rinvalid character(s) in expression");
  EXPECT_THROW(cell.SetText("1/0"), EMathError);
  EXPECT_EQ(EntryErrorOf(cell, "1E400"), "Entry could not be evaluated:\rvalue out of range");
  EXPECT_EQ(cell.AsString(), "1.414213562");
  EXPECT_THROW(cell.SetFloat(std::numeric_limits<long double>::quiet_NaN()), ETableError);
  EXPECT_THROW(cell.SetFloat(std::numeric_limits<long double>::infinity()), ETableError);
  EXPECT_EQ(cell.AsString(), "1.414213562");
}

// Only the last caption line receives the unit, in brackets and followed by two spaces; a column
// with no unit label keeps its caption as it is.
TEST_F(FloatColumn, LastCaptionLineCarriesTheUnitOfTheTablesSystem) {
  EXPECT_EQ(table.Column(0).CaptionLine(0), "Depth (ft)  ");
  EXPECT_EQ(table.Column(1).CaptionLine(0), "Unit");
  EXPECT_EQ(table.Column(1).CaptionLine(1), "Weight, (lbs/ft^3)  ");
  EXPECT_EQ(table.Column(2).CaptionLine(1), "ratio");
  table.SetUnits(usSI);
  EXPECT_EQ(table.Column(0).CaptionLine(0), "Depth (m)  ");
  EXPECT_EQ(table.Column(1).CaptionLine(1), "Weight, (kN/m^3)  ");
  table.SetUnits(usGeneric);
  EXPECT_EQ(table.Column(1).CaptionLine(1), "Weight, (F/L^3)  ");
}

// Switching systems multiplies each value by its label's factor: 100 ft becomes 30.48 m. The
// unitless 0.5 keeps its value but is still notified, so 3 columns by 2 rows give 6 cell
// notifications and one table change.
TEST_F(FloatColumn, UnitSwitchConvertsByLabelAndNotifiesEveryCell) {
  table.Data(0, 0).SetFloat(100);
  table.Data(1, 0).SetFloat(1);
  table.Data(2, 0).SetFloat(0.5);
  RecordingHooks window;
  table.InstallHooks(window);
  table.SetUnits(usSI);
  EXPECT_EQ(table.Units(), usSI);
  EXPECT_NEAR(static_cast<double>(table.Data(0, 0).AsFloat()), 100 / 3.280839895, 1e-12);
  EXPECT_EQ(table.Data(0, 0).AsString(), "30.48");
  EXPECT_EQ(table.Data(1, 0).AsString(), "0.1570874774");
  EXPECT_EQ(table.Data(2, 0).AsFloat(), 0.5L);
  EXPECT_EQ(window.cells.size(), 6u);  // every row of every column, factor 1 included
  EXPECT_EQ(window.tableChanges, 1);

  // Going through generic and back to SI leaves 30.48, and returning to English restores 100 and 1
  // within rounding.
  table.SetUnits(usGeneric);
  table.SetUnits(usSI);
  EXPECT_EQ(table.Data(0, 0).AsString(), "30.48");
  table.SetUnits(usEnglish);
  EXPECT_NEAR(static_cast<double>(table.Data(0, 0).AsFloat()), 100, 1e-12);
  EXPECT_NEAR(static_cast<double>(table.Data(1, 0).AsFloat()), 1, 1e-15);

  window.cells.clear();
  // Neither call notifies: the first asks for the current system, and 0 maps to English.
  table.SetUnits(usEnglish);  // same system: nothing
  table.SetUnits(0);          // acts as English
  EXPECT_TRUE(window.cells.empty());
  // A code outside the known systems maps to generic.
  table.SetUnits(7);  // acts as generic
  EXPECT_EQ(table.Units(), usGeneric);
  table.RemoveHooks();
}

// Multiplying -1e308 inches by 25.4 would pass the range of a double, so the converted value is
// clamped to minus the largest double.
TEST(FloatColumnUnits, ConvertedValuesStayWithinTheRangeOfADouble) {
  TTableRegistry registry;
  TGridTable table(registry);
  table.AddColumn(std::make_unique<TFloatColumn>(Lines{"Distance"}, "L1", 0));  // in to mm: 25.4
  table.SetRowCount(1);
  table.Data(0, 0).SetFloat(-1e308L);
  table.SetUnits(usSI);
  EXPECT_EQ(table.Data(0, 0).AsFloat(), -static_cast<long double>(std::numeric_limits<double>::max()));
}

// A depth range pair: top (TopDepth) and bottom.
struct DepthPair : ::testing::Test {
  // The top column is marked TopDepth, and the bottoms 10, 20 and 30 are set row by row; each
  // row's top follows the bottom of the row above.
  DepthPair() : table(registry) {
    auto top = std::make_unique<TFloatColumn>(Lines{"Top"}, "L2", 0);
    top->TopDepth = true;
    table.AddColumn(std::move(top));
    table.AddColumn(std::make_unique<TFloatColumn>(Lines{"Bottom"}, "L2", 0));
    table.SetRowCount(3);
    table.Data(1, 0).SetFloat(10);
    table.Data(1, 1).SetFloat(20);
    table.Data(1, 2).SetFloat(30);
  }
  long double Top(int row) { return table.Data(0, row).AsFloat(); }
  long double Bottom(int row) { return table.Data(1, row).AsFloat(); }
  TTableRegistry registry;
  TGridTable table;
};

TEST_F(DepthPair, BottomOfOneRowIsTheTopOfTheNext) {
  EXPECT_EQ(Top(1), 10);
  EXPECT_EQ(Top(2), 20);
  // Writing the top of row 2 also writes the bottom of row 1.
  table.Data(0, 2).SetFloat(25);  // a top moves the previous bottom
  EXPECT_EQ(Bottom(1), 25);
}

TEST_F(DepthPair, InsertedRowSpansTheGapAndDeletedRowClosesIt) {
  // The new row 1 takes its top from row 0's bottom (10) and its bottom from the top of the row
  // pushed down (also 10).
  table.InsertRows(1);
  EXPECT_EQ(Top(1), 10);     // the previous row's bottom
  EXPECT_EQ(Bottom(1), 10);  // the following row's top
  table.Data(1, 1).SetFloat(15);
  EXPECT_EQ(Top(2), 15);
  // After deleting, the former row 2 becomes row 1 and its top is joined to row 0's bottom, 10.
  table.DeleteRows(1);
  EXPECT_EQ(Top(1), 10);
  EXPECT_EQ(Bottom(1), 20);
}

// A TopDepth column followed by an integer column makes every row operation throw before any
// column is resized.
TEST(FloatColumnTopDepth, NeedsAFloatColumnAfterIt) {
  TTableRegistry registry;
  TGridTable table(registry);
  auto top = std::make_unique<TFloatColumn>(Lines{"Top"}, "", 0);
  top->TopDepth = true;
  table.AddColumn(std::move(top));
  table.AddColumn(std::make_unique<TIntColumn>());
  try {
    table.AddRows();
    FAIL();
  } catch (const ETableError& error) {
    EXPECT_STREQ(error.what(), "If column if a topdepth then the next column must be a float column");
  }
  EXPECT_THROW(table.InsertRows(0), ETableError);
  EXPECT_THROW(table.SetRowCount(2), ETableError);
  // Nothing changed: every column still has as many rows as the table.
  EXPECT_EQ(table.RowCount(), 0);
  EXPECT_EQ(table.Column(0).RowCount(), 0);
  EXPECT_EQ(table.Column(1).RowCount(), 0);
}

// Text widths are 6 pixels per character at 96 pixels per inch: choice and string columns get 144
// pixels (1.5 in), integer 48 (0.5 in) and link 192 (2 in).
TEST(ColumnWidth, EachKindHasItsMinimum) {
  TCanvasMetrics canvas;
  canvas.pixelsPerInch = 96;
  canvas.textWidth = [](const std::string& text) { return static_cast<int>(text.size()) * 6; };
  TEnumColumn choice(Lines{"A"}, Lines{});
  TIntColumn integer(Lines{"Node"}, 0, 0, 1);
  TFloatColumn wide(Lines{"A very long caption line of many words"}, "", 0);
  TStringColumn text(Lines{"T"}, "", 1.5L);
  TTableColumn link(Lines{}, {});
  EXPECT_EQ(choice.Width(canvas), 144);
  EXPECT_EQ(integer.Width(canvas), 48);
  // A caption wider than the minimum sets the width: 38 characters plus 2 more, at 6 pixels each,
  // gives 240.
  EXPECT_EQ(wide.Width(canvas), (38 + 2) * 6);
  EXPECT_EQ(text.Width(canvas), 144);
  EXPECT_EQ(link.Width(canvas), 192);
}

// A clone keeps the captions, visibility, default, minimum and maximum, but has none of the
// source's two rows.
TEST(ColumnClone, CopiesSettingsAndCaptionsButNoRows) {
  TTableRegistry registry;
  TGridTable table(registry);
  auto& column = table.Add(std::make_unique<TIntColumn>(Lines{"A", "B"}, 3, -4, 5));
  column.Visible = false;
  table.SetRowCount(2);
  const auto clone = column.Clone();
  auto* copy = dynamic_cast<TIntColumn*>(clone.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Captions, (Lines{"A", "B"}));
  EXPECT_FALSE(copy->Visible);
  EXPECT_EQ(copy->Default, 3);
  EXPECT_EQ(copy->Minimum, -4);
  EXPECT_EQ(copy->Maximum, 5);
  EXPECT_EQ(copy->RowCount(), 0);
}

TEST(ColumnKinds, RegistryCreatesEachKindByCode) {
  // Codes 0 to 4 each create a column whose Kind reports that same code; code 5 has no kind and
  // throws.
  for (int code = 0; code <= 4; ++code) EXPECT_EQ(CreateColumnOfKind(code)->Kind(), code);
  try {
    CreateColumnOfKind(5);
    FAIL();
  } catch (const ETableError& error) {
    EXPECT_STREQ(error.what(), "Error Column Class not defined");
  }
}

}  // namespace
}  // namespace dorvik

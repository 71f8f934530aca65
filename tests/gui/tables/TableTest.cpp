// Rows, row groups, identifiers, visible columns, changed state and the
// notifications a table gives its editing window.
#include <gtest/gtest.h>

#include "gui/tables/ColumnTypes.h"
#include "gui/tables/Table.h"
#include "gui/tables/TableErrors.h"
#include "tests/gui/tables/RecordingHooks.h"

namespace dorvik {
namespace {

using testing::RecordingHooks;

// A table with one column of every kind but link: choice, integer (default
// 7), float (default 2.5, unit "L2"), text (default "x").
struct MixedTable : ::testing::Test {
  MixedTable() : table(registry) {
    table.AddColumn(
        std::make_unique<TEnumColumn>(std::vector<std::string>{"Case"}, std::vector<std::string>{"A", "B"}));
    table.AddColumn(std::make_unique<TIntColumn>(std::vector<std::string>{"Node"}, 7, 0, 100));
    table.AddColumn(std::make_unique<TFloatColumn>(std::vector<std::string>{"Depth", "top"}, "L2", 2.5L));
    table.AddColumn(std::make_unique<TStringColumn>(std::vector<std::string>{"Note"}, "x", 1.0L));
  }
  TTableRegistry registry;
  // Built from the registry in the constructor list; the registry is declared first, so it exists
  // before the table registers in it.
  TGridTable table;
};

// A negative count gives 0 rows. Growing keeps row 1's 42 and fills new rows with each column's
// default: choice 1, 7, 2.5 and "x". SetRowCount sends no TableChanged.
TEST_F(MixedTable, SetRowCountClampsAtZeroAndFillsDefaultsWithoutNotifying) {
  RecordingHooks hooks;
  table.InstallHooks(hooks);
  table.SetRowCount(-3);
  EXPECT_EQ(table.RowCount(), 0);
  table.SetRowCount(2);
  table.Data(1, 1).SetInteger(42);
  table.SetRowCount(5);
  ASSERT_EQ(table.RowCount(), 5);
  for (int c = 0; c < table.ColumnCount(); ++c) EXPECT_EQ(table.Column(c).RowCount(), 5);
  EXPECT_EQ(table.Data(1, 1).AsInteger(), 42);
  for (int r = 2; r < 5; ++r) {
    EXPECT_EQ(table.Data(0, r).AsInteger(), 1);
    EXPECT_EQ(table.Data(1, r).AsInteger(), 7);
    EXPECT_EQ(table.Data(2, r).AsFloat(), 2.5L);
    EXPECT_EQ(table.Data(3, r).AsString(), "x");
  }
  EXPECT_EQ(hooks.tableChanges, 0);
  table.RemoveHooks();
}

// A TData reference stays valid while rows move, and its Row() follows them: 1 → 2 after the
// insert at 0, then → 1 after deleting row 1. Insert, add and delete send one notification each,
// three in all. Any row or column index past the end throws EListError.
TEST_F(MixedTable, AddInsertDeleteKeepHandlesAndNotifyOnce) {
  table.SetRowCount(2);
  table.Data(1, 0).SetInteger(10);
  table.Data(1, 1).SetInteger(11);
  TData& second = table.Data(1, 1);
  RecordingHooks hooks;
  table.InstallHooks(hooks);

  table.InsertRows(0);
  EXPECT_EQ(table.RowCount(), 3);
  EXPECT_EQ(second.Row(), 2);
  EXPECT_EQ(second.AsInteger(), 11);
  EXPECT_EQ(table.Data(1, 0).AsInteger(), 7);

  table.AddRows();
  EXPECT_EQ(table.RowCount(), 4);
  table.DeleteRows(1);
  EXPECT_EQ(table.RowCount(), 3);
  EXPECT_EQ(second.Row(), 1);
  EXPECT_EQ(hooks.tableChanges, 3);
  EXPECT_THROW(table.DeleteRows(3), EListError);
  EXPECT_THROW(table.Data(0, 3), EListError);
  EXPECT_THROW(table.Data(4, 0), EListError);
  table.RemoveHooks();
}

// A group size of 0 is stored as 1. With groups of 2, inserting at row 3 adds a pair before rows
// 2–3, so the 20 moves from row 2 to 4. Deleting row 5 removes rows 4–5, and row 2 keeps its
// default 7.
TEST_F(MixedTable, RowGroupsInsertAndDeleteWholeGroups) {
  table.SetRowGroup(0);
  EXPECT_EQ(table.RowGroup(), 1);
  table.SetRowGroup(2);
  table.SetRowCount(4);
  table.Data(1, 2).SetInteger(20);
  table.InsertRows(3);  // before the group holding row 3: rows 2 and 3
  EXPECT_EQ(table.RowCount(), 6);
  EXPECT_EQ(table.Data(1, 4).AsInteger(), 20);
  table.DeleteRows(5);  // group of rows 4 and 5
  EXPECT_EQ(table.RowCount(), 4);
  EXPECT_EQ(table.Data(1, 2).AsInteger(), 7);
}

// A write to a group-shared column reaches only the rows of its own group: row 3 fills rows 2–3,
// and row 0 fills rows 0–1. The other group keeps its defaults.
TEST_F(MixedTable, GroupSharedValuesGoToEveryRowOfTheGroup) {
  table.SetRowGroup(2);
  table.SetRowCount(4);
  table.Column(1).GroupShared = true;
  table.Column(3).GroupShared = true;
  table.Data(1, 3).SetInteger(9);
  table.Data(3, 0).SetText("shared");
  EXPECT_EQ(table.Data(1, 2).AsInteger(), 9);
  EXPECT_EQ(table.Data(1, 1).AsInteger(), 7);
  EXPECT_EQ(table.Data(3, 1).AsString(), "shared");
  EXPECT_EQ(table.Data(3, 2).AsString(), "x");
}

// A typed getter or setter on the wrong column kind throws EInvalidCast with the fixed message. A
// choice cell is not a float either.
TEST_F(MixedTable, AccessorsOfOtherKindsRaiseDataOfWrongType) {
  table.SetRowCount(1);
  EXPECT_THROW(table.Data(0, 0).AsFloat(), EInvalidCast);
  EXPECT_THROW(table.Data(1, 0).AsFloat(), EInvalidCast);
  EXPECT_THROW(table.Data(2, 0).AsInteger(), EInvalidCast);
  EXPECT_THROW(table.Data(2, 0).SetInteger(1), EInvalidCast);
  EXPECT_THROW(table.Data(3, 0).SetFloat(1), EInvalidCast);
  EXPECT_THROW(table.Data(3, 0).SubTable(), EInvalidCast);
  try {
    table.Data(0, 0).AsFloat();
  } catch (const EInvalidCast& error) {
    EXPECT_STREQ(error.what(), "Data of wrong type");
  }
  // Text works on every kind.
  EXPECT_EQ(table.Data(0, 0).AsString(), "1");
  EXPECT_EQ(table.Data(1, 0).AsString(), "7");
  EXPECT_EQ(table.Data(2, 0).AsString(), "2.5");
  EXPECT_EQ(table.Data(3, 0).AsString(), "x");
}

// Hiding column 2 leaves three visible columns, so visible index 2 is column 3 and the hidden
// column's position is -1. The header row count follows the most caption lines among visible
// columns: 1 while the two-line column is hidden, 2 once it is shown.
TEST_F(MixedTable, VisibleColumnsAndHeaderRows) {
  table.Column(2).Visible = false;
  EXPECT_EQ(table.VisibleColumnCount(), 3);
  EXPECT_EQ(&table.VisibleColumn(2), &table.Column(3));
  EXPECT_EQ(table.VisiblePositionOf(table.Column(3)), 2);
  EXPECT_EQ(table.VisiblePositionOf(table.Column(2)), -1);
  EXPECT_EQ(table.HeaderRowCount(), 1);  // the two-line column is hidden
  try {
    table.VisibleColumn(3);
    FAIL();
  } catch (const EListError& error) {
    EXPECT_STREQ(error.what(), "Index out of bounds");
  }
  EXPECT_THROW(table.VisibleColumn(-1), EListError);
  table.Column(2).Visible = true;
  EXPECT_EQ(table.HeaderRowCount(), 2);
}

TEST_F(MixedTable, ChangedFlagAndReset) {
  EXPECT_FALSE(table.Changed());
  table.SetChanged(true);
  EXPECT_TRUE(table.Changed());
  table.SetChanged(false);
  EXPECT_FALSE(table.Changed());
}

// Notifications carry the column and the row in the order of the writes. Setting a choice to the
// value it already holds sends nothing.
TEST_F(MixedTable, CellChangesReachTheWindowWithColumnPositionAndRow) {
  table.SetRowCount(3);
  RecordingHooks hooks;
  table.InstallHooks(hooks);
  table.Data(2, 1).SetFloat(4);
  table.Data(0, 2).SetInteger(2);
  table.Data(0, 2).SetInteger(2);  // same choice again: no notification
  table.Data(3, 0).SetText("y");
  EXPECT_EQ(hooks.cells, (std::vector<std::pair<int, int>>{{2, 1}, {0, 2}, {3, 0}}));
  table.RemoveHooks();
}

// A minimum of 0 throws and leaves 1. Adding is refused only at exactly 3 rows; at 5 rows, above
// the maximum, and with a maximum of 0 it is allowed. When the minimum and maximum are both 2, the
// row buttons are hidden.
TEST(GridTable, RowLimitsDecideTheRowButtons) {
  TTableRegistry registry;
  TGridTable table(registry);
  table.AddColumn(std::make_unique<TIntColumn>());
  EXPECT_THROW(table.SetMinRows(0), ETableError);
  EXPECT_EQ(table.MinRows(), 1);
  table.SetMinRows(2);
  table.SetMaxRows(3);
  table.SetRowCount(2);
  EXPECT_TRUE(table.CanAddRows());
  EXPECT_FALSE(table.CanDeleteRows());
  table.SetRowCount(3);
  EXPECT_FALSE(table.CanAddRows());
  EXPECT_TRUE(table.CanDeleteRows());
  table.SetRowCount(5);  // more rows than allowed, set by a program step
  EXPECT_TRUE(table.CanAddRows());
  table.SetMaxRows(0);
  EXPECT_TRUE(table.CanAddRows());
  EXPECT_TRUE(table.RowButtonsVisible());
  table.SetMaxRows(2);
  EXPECT_FALSE(table.RowButtonsVisible());
  try {
    table.SetMinRows(-1);
  } catch (const ETableError& error) {
    EXPECT_STREQ(error.what(), "Value must be greater than 0");
  }
}

// Identifiers start from the registry counter, 0 then 1. Giving second the 27 held by first swaps
// them, so first takes 1. A negative value is ignored. A table that goes out of scope leaves the
// registry, and out-of-range positions return null.
TEST(GridTable, IdentifierSetterSwapsAndLookupUsesRegistryOrder) {
  TTableRegistry registry;
  TGridTable first(registry);
  TGridTable second(registry);
  EXPECT_EQ(first.Identifier(), 0);
  EXPECT_EQ(second.Identifier(), 1);
  first.SetIdentifier(27);
  second.SetIdentifier(27);
  EXPECT_EQ(second.Identifier(), 27);
  EXPECT_EQ(first.Identifier(), 1);
  second.SetIdentifier(-5);
  EXPECT_EQ(second.Identifier(), 27);
  EXPECT_EQ(registry.FindByIdentifier(27), &second);
  EXPECT_EQ(registry.FindByIdentifier(99), nullptr);
  {
    TGridTable third(registry);  // counter 2
    EXPECT_EQ(third.Identifier(), 2);
    EXPECT_EQ(registry.Count(), 3);
  }
  EXPECT_EQ(registry.Count(), 2);
  EXPECT_EQ(registry.At(2), nullptr);
  EXPECT_EQ(registry.At(-1), nullptr);
}

// SetNumber sends one caption change, and the title becomes caption, two spaces, number.
TEST(GridTable, WindowTitleOfTopLevelTable) {
  TTableRegistry registry;
  TGridTable table(registry);
  table.Caption = "Soil Layers";
  EXPECT_EQ(table.WindowTitle(), "Soil Layers ");
  RecordingHooks hooks;
  table.InstallHooks(hooks);
  table.SetNumber(4);
  EXPECT_EQ(hooks.captionChanges, 1);
  EXPECT_EQ(table.WindowTitle(), "Soil Layers  4");
  table.RemoveHooks();
}

// Destroying a table tells its installed window, even though RemoveHooks was never called.
TEST(GridTable, DestroyingTableLetsTheWindowGo) {
  TTableRegistry registry;
  RecordingHooks hooks;
  {
    TGridTable table(registry);
    table.InstallHooks(hooks);
  }
  EXPECT_EQ(hooks.destroyed, 1);
}

}  // namespace
}  // namespace dorvik

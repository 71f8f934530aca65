// Binding of the combo boxes of choice columns and the buttons of link
// columns to rows, as the editing window uses them.
#include <gtest/gtest.h>

#include <functional>

#include "gui/tables/ColumnTypes.h"
#include "gui/tables/TableDefinitions.h"
#include "gui/tables/TableErrors.h"
#include "tests/gui/tables/RecordingHooks.h"

namespace dorvik {
namespace {

using testing::RecordingHooks;

// Runs the action and returns the message of any ETableError it throws, or "ok" when it returns
// normally; exceptions of other types are not caught and fail the test.
std::string ErrorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const ETableError& error) {
    return error.what();
  }
  return "ok";
}

// The choice column is column 0 of the soil table and the link column is column 2; the reference
// dynamic_casts throw std::bad_cast if those columns are of another kind, so a changed layout
// fails in the fixture.
struct SoilControls : ::testing::Test {
  SoilControls()
      : soil(tables.NewSoil()),
        choice(dynamic_cast<TEnumColumn&>(soil.Column(0))),
        link(dynamic_cast<TTableColumn&>(soil.Column(2))) {
    // Four rows, so valid top rows are 0 to 3; the error cases below (top row 4, or 4 controls
    // from row 1) fall just outside that range.
    soil.SetRowCount(4);
    soil.InstallHooks(window);
  }
  // RemoveHooks runs in the destructor body, before any member, window included, is destroyed.
  ~SoilControls() override { soil.RemoveHooks(); }
  TInputTables tables;
  TGridTable& soil;
  TEnumColumn& choice;
  TTableColumn& link;
  RecordingHooks window;
  // Only the addresses of these two ints matter; they serve as two distinct parents.
  int parent = 0, otherParent = 0;
};

TEST_F(SoilControls, ComboBoxesStoreTheirItemOnceAndFollowTheirRows) {
  // Three controls from top row 1, so control 0 shows row 1 and control 1 shows row 2.
  choice.AllocateControls(&parent, 1, 3);
  EXPECT_EQ(choice.ControlCount(), 3);
  EXPECT_EQ(choice.ControlRow(0), 1);
  choice.ComboChanged(1, 2);  // row 2 becomes choice 3
  choice.ComboChanged(1, 2);  // same item again: no notification
  // The stored value is the combo item index plus one: item 2 stores 3.
  EXPECT_EQ(soil.Data(0, 2).AsInteger(), 3);
  EXPECT_EQ(choice.ComboItem(1), 2);
  // Both calls together produce a single notification, for column 0, row 2.
  EXPECT_EQ(window.cells, (std::vector<std::pair<int, int>>{{0, 2}}));
  choice.AllocateControls(&parent, 0, 2);  // same parent, fewer rows shown
  EXPECT_EQ(choice.ControlCount(), 2);
}

TEST_F(SoilControls, ControlManagementErrors) {
  choice.AllocateControls(&parent, 0, 2);
  link.AllocateControls(&parent, 0, 2);
  // Each case pairs an action with its exact message; the two column kinds word the parent error
  // differently.
  const std::pair<std::function<void()>, const char*> cases[] = {
      {[&] { choice.AllocateControls(&otherParent, 0, 2); },
       "Error attempt to change parent with controls already allocated"},
      {[&] { choice.ComboChanged(2, 0); }, "Unexpected row for combobox"},
      {[&] { choice.ComboChanged(-1, 0); }, "Unexpected row for combobox"},
      {[&] { link.AllocateControls(&otherParent, 0, 2); }, "Attempt to change parent with controls already allocated"},
      {[&] { link.AllocateControls(&parent, 4, 1); }, "ATopRow 4"},
      {[&] { link.AllocateControls(&parent, -1, 1); }, "ATopRow -1"},
      {[&] { link.AllocateControls(&parent, 1, 4); }, "ACount 4"},
      {[&] { link.AllocateControls(&parent, 1, 0); }, "ACount 0"},
  };
  // After each refused call, the controls allocated above stay in place for the next case.
  for (const auto& [action, message] : cases) EXPECT_EQ(ErrorOf(action), message);
  // Freeing the controls releases the parent, so a null parent is checked again and a different
  // parent is accepted.
  choice.FreeControls();
  link.FreeControls();
  EXPECT_EQ(ErrorOf([&] { choice.AllocateControls(nullptr, 0, 1); }), "null parent");
  EXPECT_EQ(ErrorOf([&] { link.AllocateControls(nullptr, 0, 1); }), "null parent");
  EXPECT_EQ(ErrorOf([&] { choice.AllocateControls(&otherParent, 0, 1); }), "ok");
}

TEST_F(SoilControls, ButtonsShowTheirRowsSubTableAndOpenIt) {
  // Row 3's choice becomes 4, which gives the second button the text "4: Sand".
  soil.Data(0, 3).SetInteger(4);
  // Two buttons for rows 2 and 3, so button 1 belongs to row 3.
  link.AllocateControls(&parent, 2, 2);
  EXPECT_EQ(link.ButtonText(0), "3: Clay");
  EXPECT_EQ(link.ButtonText(1), "4: Sand");
  // The factory records the table passed to Show so the test can see which sub-table a click
  // opened.
  struct Factory : TTableWindowFactory {
    void Show(TGridTable& table) override { shown = &table; }
    void ShowModal(TGridTable&) override {}
    void Close(TGridTable&) override {}
    TGridTable* shown = nullptr;
  } factory;
  tables.Registry().SetWindowFactory(&factory);
  link.ButtonClicked(1);
  // Clicking button 1 shows the sub-table held in the link column's cell at row 3.
  EXPECT_EQ(factory.shown, soil.Data(2, 3).SubTable());
  // Resets the factory so the registry holds no pointer to this local object after the test.
  tables.Registry().SetWindowFactory(nullptr);
}

}  // namespace
}  // namespace dorvik

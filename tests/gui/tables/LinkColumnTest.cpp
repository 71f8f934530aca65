// Sub-tables of link columns: creation from the template of the row's
// choice, replacement when the choice changes, renumbering, units, changed
// state and the window hooks, on the program's soil and curve tables.
#include <gtest/gtest.h>

#include "gui/tables/ColumnTypes.h"
#include "gui/tables/TableDefinitions.h"
#include "tests/gui/tables/RecordingHooks.h"

namespace dorvik {
namespace {

using testing::RecordingHooks;

// Column positions in the program's soil layer table: the soil type choice, the depth, and the
// link to each row's parameter table.
constexpr int kSoilType = 0;
constexpr int kDepth = 1;
constexpr int kParameters = 2;

// Fixture: the soil layer table from a full TInputTables with three rows. Each row gets its
// parameter sub-table as soon as the row is created.
struct SoilLayers : ::testing::Test {
  SoilLayers() : soil(tables.NewSoil()) { soil.SetRowCount(3); }
  // Returns the sub-table held by the row's link cell, which is null when the row's choice has no
  // template.
  TGridTable* Parameters(int row) { return soil.Data(kParameters, row).SubTable(); }
  TInputTables tables;
  TGridTable& soil;
};

// A new row takes choice 1, which gives the Clay template. The sub-table is numbered row + 1, is
// owned by the soil table, has exactly 2 rows and 5 columns, and has an identifier different from
// the template's, so it is a copy.
TEST_F(SoilLayers, EveryRowGetsTheParameterTableOfItsSoilType) {
  for (int r = 0; r < 3; ++r) {
    TGridTable* parameters = Parameters(r);
    ASSERT_NE(parameters, nullptr);
    EXPECT_EQ(parameters->Caption, "Clay");
    EXPECT_EQ(parameters->Number(), r + 1);
    EXPECT_EQ(parameters->Owner(), &soil);
    EXPECT_EQ(parameters->RowCount(), 2);
    EXPECT_EQ(parameters->ColumnCount(), 5);
    EXPECT_EQ(parameters->MinRows(), 2);
    EXPECT_EQ(parameters->MaxRows(), 2);
    EXPECT_NE(parameters->Identifier(), tables.TblClay1().Identifier());
  }
  // Types 1 to 3 all give Clay, 4 Sand, 5 Silt, 6 Strong Rock and 7 Weak Rock. The column count is
  // checked against the template named for that type in the registry.
  const std::pair<int, const char*> types[] = {{1, "Clay"}, {2, "Clay"},        {3, "Clay"},     {4, "Sand"},
                                               {5, "Silt"}, {6, "Strong Rock"}, {7, "Weak Rock"}};
  for (const auto& [type, caption] : types) {
    soil.Data(kSoilType, 1).SetInteger(type);
    ASSERT_NE(Parameters(1), nullptr) << type;
    EXPECT_EQ(Parameters(1)->Caption, caption);
    EXPECT_EQ(Parameters(1)->ColumnCount(), tables
                                                .Find(std::string("Tbl") + (type <= 3   ? "Clay1"
                                                                            : type == 4 ? "Sand1"
                                                                            : type == 5 ? "Silt1"
                                                                            : type == 6 ? "Rock1"
                                                                                        : "Rock2"))
                                                ->ColumnCount());
  }
}

// Choosing a type with the same template still builds a new sub-table. The stored 0.0636 is gone,
// the object differs, and the number stays 2 for row 1.
TEST_F(SoilLayers, ChangingTheSoilTypeDiscardsTheOldParametersEvenForTheSameTemplate) {
  Parameters(1)->Data(0, 0).SetFloat(0.0636);
  const TGridTable* before = Parameters(1);
  soil.Data(kSoilType, 1).SetInteger(2);  // stiff clay with free water: template 18 again
  ASSERT_NE(Parameters(1), nullptr);
  EXPECT_NE(Parameters(1), before);
  EXPECT_EQ(Parameters(1)->Caption, "Clay");
  EXPECT_EQ(Parameters(1)->Data(0, 0).AsFloat(), 0);
  EXPECT_EQ(Parameters(1)->Number(), 2);
}

TEST_F(SoilLayers, TypedSoilTypeAlsoRenewsTheRow) {
  // The typed text "2*2" ends as choice 4, as the Sand caption shows, and renews the row's
  // sub-table just as SetInteger does.
  soil.Data(kSoilType, 0).SetText("2*2");
  ASSERT_NE(Parameters(0), nullptr);
  EXPECT_EQ(Parameters(0)->Caption, "Sand");
}

// Inserting at row 0 gives the new row a fresh Clay table and moves the Sand sub-table unchanged
// to row 1; numbers are then 1 to 4. Deleting row 0 brings it back. A sub-table's title is
// caption, two spaces, number; a top-level title is the caption and one space.
TEST_F(SoilLayers, InsertingAndDeletingRowsRenumbersTheSubTables) {
  soil.Data(kSoilType, 0).SetInteger(4);
  soil.Data(kDepth, 0).SetFloat(120);
  const TGridTable* sand = Parameters(0);
  soil.InsertRows(0);
  EXPECT_EQ(Parameters(0)->Caption, "Clay");  // choice 1 of a new row
  EXPECT_EQ(Parameters(0)->Number(), 1);
  EXPECT_EQ(Parameters(1), sand);
  for (int r = 0; r < 4; ++r) EXPECT_EQ(Parameters(r)->Number(), r + 1);
  EXPECT_EQ(soil.Data(kDepth, 1).AsFloat(), 120);

  soil.DeleteRows(0);
  EXPECT_EQ(Parameters(0), sand);
  for (int r = 0; r < 3; ++r) EXPECT_EQ(Parameters(r)->Number(), r + 1);
  EXPECT_EQ(Parameters(2)->WindowTitle(), "Clay  3");
  EXPECT_EQ(soil.WindowTitle(), "Soil Layers ");
}

// Button captions are the 1-based row, a colon and the sub-table caption, while the link cell's
// text is empty. Changing row 2's type reports the choice cell and the link's row object. Deleting
// row 0 reports row objects for the rows that moved up, 0 and 1.
TEST_F(SoilLayers, ButtonCaptionsAndWindowNotifications) {
  soil.Data(kSoilType, 0).SetInteger(4);
  auto& link = dynamic_cast<TTableColumn&>(soil.Column(kParameters));
  EXPECT_EQ(link.ButtonCaption(0), "1: Sand");
  EXPECT_EQ(link.ButtonCaption(2), "3: Clay");
  EXPECT_TRUE(link.UsesControls());
  EXPECT_EQ(soil.Data(kParameters, 0).AsString(), "");

  RecordingHooks window;
  soil.InstallHooks(window);
  soil.Data(kSoilType, 2).SetInteger(5);
  EXPECT_EQ(window.rowObjects, (std::vector<std::pair<int, int>>{{kParameters, 2}}));
  EXPECT_EQ(window.cells, (std::vector<std::pair<int, int>>{{kSoilType, 2}}));
  window.rowObjects.clear();
  soil.DeleteRows(0);
  EXPECT_EQ(window.rowObjects, (std::vector<std::pair<int, int>>{{kParameters, 0}, {kParameters, 1}}));
  soil.RemoveHooks();
}

// Choices 8 and 0 have no template, so the row holds null and its button caption has an empty
// caption part. SetUnits passes over the empty row without marking the table changed.
TEST_F(SoilLayers, ChoiceWithoutTemplateLeavesTheRowEmpty) {
  soil.Data(kSoilType, 1).SetInteger(8);
  EXPECT_EQ(Parameters(1), nullptr);
  soil.Data(kSoilType, 1).SetInteger(0);
  EXPECT_EQ(Parameters(1), nullptr);
  EXPECT_EQ(dynamic_cast<TTableColumn&>(soil.Column(kParameters)).ButtonCaption(1), "2: ");
  soil.SetUnits(usSI);  // empty rows are skipped
  EXPECT_FALSE(soil.Changed());
}

TEST_F(SoilLayers, UnitsAndChangedStateReachTheSubTables) {
  // 110/1728 is about 0.0637. After switching to SI the stored value differs, and a row added
  // later gets SI units from its owner.
  Parameters(0)->Data(0, 0).SetFloat(110.0L / 1728);  // lb/in^3 stored as lbs/ft^3 column
  soil.SetUnits(usSI);
  EXPECT_EQ(Parameters(0)->Units(), usSI);
  EXPECT_NE(Parameters(0)->Data(0, 0).AsFloat(), 110.0L / 1728);
  soil.AddRows();
  EXPECT_EQ(Parameters(3)->Units(), usSI);  // a new sub-table takes its owner's units

  EXPECT_FALSE(soil.Changed());
  // Changed on any sub-table makes its owner report changed. ResetChanged clears the flag down
  // through the sub-tables as well.
  Parameters(2)->SetChanged(true);
  EXPECT_TRUE(soil.Changed());
  soil.ResetChanged();
  EXPECT_FALSE(Parameters(2)->Changed());
  EXPECT_FALSE(soil.Changed());
}

// The template gets identifier 3, the sets table gets 1, and its three sub-tables get 2, 3 and 4
// from the counter, so one sub-table duplicates 3. A new row must still find the earlier
// registered template, which is also what FindByIdentifier(3) returns.
TEST(LinkColumn, LookupFindsTheTemplateBeforeASubTableWithTheSameNumber) {
  TTableRegistry registry;
  TGridTable templ(registry);  // counter 0
  templ.SetIdentifier(3);
  templ.Caption = "Template";
  templ.AddColumn(std::make_unique<TFloatColumn>(std::vector<std::string>{"x"}, "", 0));
  TGridTable sets(registry);  // counter 1
  sets.AddColumn(std::make_unique<TTableColumn>(std::vector<std::string>{"Set"}, std::vector<int>{3}));
  sets.SetRowCount(3);  // sub-tables get 2, 3, 4
  ASSERT_EQ(sets.Data(0, 1).SubTable()->Identifier(), 3);
  sets.Data(0, 1).SubTable()->Caption = "Impostor";
  sets.InsertRows(0);
  EXPECT_EQ(sets.Data(0, 0).SubTable()->Caption, "Template");
  EXPECT_EQ(sets.Data(0, 0).SubTable()->Owner(), &sets);
  EXPECT_EQ(registry.FindByIdentifier(3), &templ);
}

// Curve set link columns resolve their identifiers in the chart registry. A curve is a chart table
// with GetDataFromFile and yColumn 1, one row, and the number of its row (2 for row 1). In
// PYCurves2, column 1 links 2-row p-y curves and column 2 defaults to 1.
TEST(CurveSets, ChartLinkColumnsUseTheChartRegistry) {
  TInputTables tables;
  TGridTableChart& sets = tables.MEICurves2();
  sets.SetRowCount(2);
  TGridTable* curve = sets.Data(2, 1).SubTable();
  ASSERT_NE(curve, nullptr);
  EXPECT_EQ(curve->Caption, "Moment and EI data");  // Rows2, not Soillayer (plain identifier 0)
  auto* chart = dynamic_cast<TGridTableChart*>(curve);
  ASSERT_NE(chart, nullptr);
  EXPECT_TRUE(chart->GetDataFromFile);
  EXPECT_EQ(chart->Chart.yColumn, 1);
  EXPECT_EQ(curve->RowCount(), 1);
  EXPECT_EQ(curve->Number(), 2);
  EXPECT_EQ(&curve->Registry(), &tables.ChartRegistry());

  tables.PYCurves2().SetRowCount(2);
  TGridTable* points = tables.PYCurves2().Data(1, 0).SubTable();
  ASSERT_NE(points, nullptr);
  EXPECT_EQ(points->Caption, "External p-y Curve");
  EXPECT_EQ(points->RowCount(), 2);
  EXPECT_EQ(tables.PYCurves2().Data(2, 0).AsFloat(), 1);
}

// A link whose template is the table holding it yields no sub-table rather than a copy of itself.
TEST(LinkColumn, TemplateThatIsItsOwnTableGivesNoSubTable) {
  TTableRegistry registry;
  TGridTable table(registry);
  table.SetIdentifier(5);
  table.AddColumn(std::make_unique<TTableColumn>(std::vector<std::string>{"Self"}, std::vector<int>{5}));
  table.SetRowCount(2);
  EXPECT_EQ(table.Data(0, 0).SubTable(), nullptr);
}

// Tables a, b and c link as a→b→c→b, so b and c keep cloning each other. Following row 0 down the
// chain must stop after 8 nested sub-tables.
TEST(LinkColumn, TemplatesLinkingInACycleStopNesting) {
  TTableRegistry registry;
  TGridTable a(registry), b(registry), c(registry);
  const auto link = [](TGridTable& table, int identifier, int target) {
    table.SetIdentifier(identifier);
    table.AddColumn(std::make_unique<TTableColumn>(std::vector<std::string>{"Next"}, std::vector<int>{target}));
  };
  link(a, 10, 11);
  link(b, 11, 12);
  link(c, 12, 11);  // b and c clone each other
  a.SetRowCount(1);
  int depth = 0;
  for (TGridTable* t = a.Data(0, 0).SubTable(); t; t = t->Data(0, 0).SubTable()) ++depth;
  EXPECT_EQ(depth, 8);
}

// A link column added after a three-choice column starts with three template entries. Shrinking
// the choices to two keeps two entries. Row 0 (choice 1) uses position 0, the "Points" table. Row
// 1 (choice 2) uses position 7, where nothing is registered, so it stays empty.
TEST(LinkColumn, PositionEntriesAndTemplateListFollowTheChoices) {
  TTableRegistry registry;
  TGridTable templ(registry);  // position 0
  templ.Caption = "Points";
  templ.AddColumn(std::make_unique<TFloatColumn>(std::vector<std::string>{"x"}, "", 0));
  TGridTable sets(registry);
  auto& choice = sets.Add(
      std::make_unique<TEnumColumn>(std::vector<std::string>{"Kind"}, std::vector<std::string>{"A", "B", "C"}));
  auto& link = sets.Add(std::make_unique<TTableColumn>());
  EXPECT_EQ(link.Templates.Count(), 3);
  link.Templates.Resize(0);
  link.Templates.Add({TIntWrapper::Position, 0});
  link.Templates.Add({TIntWrapper::Position, 7});
  choice.SetChoices({"A", "B"});
  EXPECT_EQ(link.Templates.Count(), 2);
  sets.SetRowCount(2);
  sets.Data(0, 1).SetInteger(2);
  ASSERT_NE(sets.Data(1, 0).SubTable(), nullptr);
  EXPECT_EQ(sets.Data(1, 0).SubTable()->Caption, "Points");
  EXPECT_EQ(sets.Data(1, 1).SubTable(), nullptr);
}

// Records which tables were asked to open.
struct RecordingFactory : TTableWindowFactory {
  void Show(TGridTable& table) override { shown.push_back(&table); }
  void ShowModal(TGridTable& table) override { modal.push_back(&table); }
  void Close(TGridTable& table) override { closed.push_back(&table); }
  // Each list holds the tables in the order the factory received them.
  std::vector<TGridTable*> shown, modal, closed;
};

// Without hooks, row 0 opens through Show. With a modal window installed on the soil table, row 1
// opens through ShowModal. CloseForms closes only the soil table itself through the factory. The
// factory is cleared at the end because the registry outlives this local object.
TEST_F(SoilLayers, RowButtonsOpenSubTablesLikeTheirOwnWindow) {
  RecordingFactory factory;
  tables.Registry().SetWindowFactory(&factory);
  auto& link = dynamic_cast<TTableColumn&>(soil.Column(kParameters));
  link.OpenRow(0);
  RecordingHooks window;
  window.modal = true;
  soil.InstallHooks(window);
  link.OpenRow(1);
  EXPECT_EQ(factory.shown, (std::vector<TGridTable*>{Parameters(0)}));
  EXPECT_EQ(factory.modal, (std::vector<TGridTable*>{Parameters(1)}));
  soil.CloseForms();
  EXPECT_EQ(factory.closed, (std::vector<TGridTable*>{&soil}));
  soil.RemoveHooks();
  tables.Registry().SetWindowFactory(nullptr);
}

}  // namespace
}  // namespace dorvik

// The table editing window on the program's input tables.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include "tests/gui/main/GuiTestSupport.h"
#include "gui/tables/ColumnTypes.h"
#include "gui/tables/TableDefinitions.h"
#include "gui/tables/widgets/ChartView.h"
#include "gui/tables/widgets/TableChartForm.h"
#include "gui/tables/widgets/TableForm.h"

namespace dorvik {
namespace {

// Every test starts from the input tables of a new project; scope records what the forms would
// show in scope.prompts.shown, which the tests compare as text starting with the prompt's kind,
// such as "information:".
class TableForm : public ::testing::Test {
 protected:
  void SetUp() override {
    // Qt needs an application object before any widget is built, so this runs before any form is
    // made.
    testing::EnsureApplication();
    tables.ResetToNewProject();
  }
  // Types `text` into a cell and moves the cursor to another cell.
  static void TypeAndMove(TTableForm& form, int row, int column, const QString& text, int toRow, int toColumn) {
    // The edit is made with the cursor on the cell, and moving the cursor away afterwards is what
    // the tests wait on before reading the outcome of the entry's check.
    form.Grid()->setCurrentCell(row, column);
    form.Grid()->item(row, column)->setText(text);
    form.Grid()->setCurrentCell(toRow, toColumn);
  }
  testing::TPromptScope scope;
  TInputTables tables;
};

TEST_F(TableForm, ShowsAtMostTenRowsAndLabelsThem) {
  TGridTable& distributed = tables.DistLoad();
  // With MaxRows set to 0, the table takes 25 rows.
  distributed.SetMaxRows(0);
  distributed.SetRowCount(25);
  TTableForm many(distributed);
  many.show();
  // The window opens showing ten rows while the grid holds all 25; grid column 0 labels the rows
  // from 1, so row index 24 reads "25".
  EXPECT_EQ(many.ShownRowCount(), 10);
  EXPECT_EQ(many.Grid()->rowCount(), 25);
  EXPECT_EQ(many.Grid()->item(24, 0)->text(), QStringLiteral("25"));
  const int rowHeight = many.Grid()->rowHeight(0);
  // The grid asks for less than fourteen row heights plus the header, leaving room for the ten
  // shown rows.
  EXPECT_LT(many.Grid()->sizeHint().height(), rowHeight * 14 + many.Grid()->horizontalHeader()->height());

  // Dragging the border shows the whole rows and columns that fit.
  QApplication::processEvents();
  // Snapping first to the current size settles how many rows and columns this screen shows before
  // the sizes below are compared with it.
  many.SnapToSize(many.size());  // the screen may hold less than the whole width
  QApplication::processEvents();
  const int rows = many.ShownRowCount();
  const QSize size = many.size();
  // Three row heights less shows three rows fewer, and thirty more shows only 25, all there are; a
  // third of the width still shows at least one column.
  many.SnapToSize(QSize(size.width(), size.height() - 3 * rowHeight));
  EXPECT_EQ(many.ShownRowCount(), rows - 3);
  many.SnapToSize(QSize(size.width(), size.height() + 30 * rowHeight));
  EXPECT_EQ(many.ShownRowCount(), 25);
  many.SnapToSize(QSize(size.width() / 3, size.height()));
  EXPECT_LT(many.ShownColumnCount(), many.Grid()->columnCount() - 1);
  EXPECT_GE(many.ShownColumnCount(), 1);

  TGridTable& stiffness = tables.PileSect();
  stiffness.SetRowCount(3);
  TTableForm few(stiffness);
  // A table of three rows shows three rows, not ten, and the title comes from the table's
  // WindowTitle.
  EXPECT_EQ(few.ShownRowCount(), 3);
  EXPECT_EQ(few.Grid()->item(2, 0)->text(), QStringLiteral("3"));
  EXPECT_EQ(few.windowTitle(), QString::fromStdString(stiffness.WindowTitle()));
}

TEST_F(TableForm, RowButtonsFollowTheRowLimits) {
  // Data takes the column first: Data(2, 0) is the first soil row's third data column, whose cell
  // holds that layer's parameter table.
  TGridTable* parameters = tables.NewSoil().Data(2, 0).SubTable();
  ASSERT_NE(parameters, nullptr);
  TTableForm soil(*parameters);
  soil.show();
  EXPECT_FALSE(soil.AddButton()->isVisible()) << "MinRows = MaxRows hides the row buttons";
  EXPECT_FALSE(soil.DeleteButton()->isVisible());

  TGridTable& stiffness = tables.PileSect();  // 1 to 10 rows
  TTableForm form(stiffness);
  form.show();
  EXPECT_TRUE(form.AddButton()->isVisible());
  // At one row, the table's minimum, Delete is disabled.
  EXPECT_FALSE(form.DeleteButton()->isEnabled());
  // Nine clicks take one row to ten, the maximum, after which Add and Insert are both disabled.
  for (int i = 1; i < 10; ++i) form.AddButton()->click();
  EXPECT_EQ(stiffness.RowCount(), 10);
  EXPECT_EQ(form.ShownRowCount(), 10);
  EXPECT_FALSE(form.AddButton()->isEnabled());
  EXPECT_FALSE(form.InsertButton()->isEnabled());
  EXPECT_TRUE(form.DeleteButton()->isEnabled());
  // Deleting with the cursor on the fifth row brings the count back to nine.
  form.Grid()->setCurrentCell(4, 1);
  form.DeleteButton()->click();
  EXPECT_EQ(stiffness.RowCount(), 9);
}

TEST_F(TableForm, RejectedEntryKeepsTheCursorAndAcceptedEntriesShowStored) {
  TGridTable& stiffness = tables.PileSect();
  stiffness.SetRowCount(2);
  TTableForm form(stiffness);
  form.show();
  const int ei = 4;  // grid column of the flexural stiffness
  // Grid column 4 is data column 3, read later with Data(3, 0), since grid column 0 holds the row
  // labels. "abc" is refused with the evaluator's message and the cursor is held on the cell.
  TypeAndMove(form, 0, ei, QStringLiteral("abc"), 1, ei);
  ASSERT_EQ(scope.prompts.shown.size(), 1);
  EXPECT_EQ(scope.prompts.shown[0],
            QStringLiteral("information: Entry could not be evaluated:\rinvalid character(s) in expression"));
  EXPECT_EQ(form.Grid()->currentRow(), 0);
  EXPECT_EQ(form.Grid()->currentColumn(), ei);
  EXPECT_FALSE(form.CommitChild()) << "closing or leaving is refused until corrected";

  scope.prompts.shown.clear();
  // An expression is evaluated: the cell then shows the stored result "6" instead of "2*3", and
  // the table is marked changed.
  TypeAndMove(form, 0, ei, QStringLiteral("2*3"), 1, ei);
  EXPECT_TRUE(scope.prompts.shown.isEmpty());
  EXPECT_EQ(form.Grid()->item(0, ei)->text(), QStringLiteral("6"));
  EXPECT_EQ(stiffness.Data(3, 0).AsFloat(), 6);
  EXPECT_TRUE(stiffness.Changed());
}

TEST_F(TableForm, EnterMovesDownThenToTheNextColumn) {
  TGridTable& stiffness = tables.PileSect();
  stiffness.SetRowCount(3);
  TTableForm form(stiffness);
  form.show();
  const int last = form.Grid()->columnCount() - 1;
  const struct {
    int row, column, toRow, toColumn;
  } cases[] = {{0, 1, 1, 1}, {2, 1, 0, 2}, {2, last - 1, 0, last}, {2, last, 0, 1}};
  for (const auto& c : cases) {
    form.Grid()->setCurrentCell(c.row, c.column);
    QTest::keyClick(form.Grid(), Qt::Key_Return);
    EXPECT_EQ(form.Grid()->currentRow(), c.toRow) << c.row << "," << c.column;
    EXPECT_EQ(form.Grid()->currentColumn(), c.toColumn) << c.row << "," << c.column;
  }
}

TEST_F(TableForm, ChoiceColumnsAreComboBoxesAndLinkColumnsButtons) {
  TGridTable& soil = tables.NewSoil();
  TTableForm form(soil);
  form.show();
  // Grid column 1 holds the soil type as a choice of seven, and grid column 3 the button for the
  // row's parameter table.
  auto* combo = qobject_cast<QComboBox*>(form.CellControl(0, 1));
  auto* button = qobject_cast<QPushButton*>(form.CellControl(0, 3));
  ASSERT_NE(combo, nullptr);
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(combo->count(), 7);
  // The open window of the row's parameters lets go when the soil type
  // replaces them.
  auto* parameters = new TTableForm(*soil.Data(2, 0).SubTable());
  bool closeAsked = false;
  QObject::connect(parameters, &TTableForm::closeRequested, [&closeAsked] { closeAsked = true; });
  // Qt emits activated only for a user's choice, so it is emitted by hand after setting the index;
  // index 3 is stored as soil type 4.
  combo->setCurrentIndex(3);
  emit combo->activated(3);
  EXPECT_TRUE(closeAsked);
  // The parameter window asked to close has let go of its table and can then be committed.
  EXPECT_EQ(parameters->Table(), nullptr);
  EXPECT_TRUE(parameters->CommitChild());
  delete parameters;
  EXPECT_EQ(soil.Data(0, 0).AsInteger(), 4);
  // The button caption is taken again from column 2 for the new type, and it contains "Sand".
  EXPECT_EQ(button->text(), QString::fromStdString(static_cast<TTableColumn&>(soil.Column(2)).ButtonCaption(0)));
  EXPECT_TRUE(button->text().contains(QStringLiteral("Sand")));
}

// The mouse wheel over a choice scrolls the table: it never changes the
// soil type (which would also replace the layer's parameters).
TEST_F(TableForm, TheMouseWheelOverAChoiceLeavesItAsItIs) {
  TGridTable& soil = tables.NewSoil();
  TTableForm form(soil);
  form.show();
  auto* combo = qobject_cast<QComboBox*>(form.CellControl(0, 1));
  ASSERT_NE(combo, nullptr);
  const int type = soil.Data(0, 0).AsInteger();
  const int index = combo->currentIndex();
  combo->setFocus();
  // -120 is one notch of the wheel downwards; it is sent while the choice has the focus, and index
  // and stored type must still be unchanged.
  QWheelEvent wheel(QPointF(5, 5), combo->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(combo, &wheel);
  EXPECT_EQ(combo->currentIndex(), index);
  EXPECT_EQ(soil.Data(0, 0).AsInteger(), type);
}

// Pasted rows stop at the table's limit, and the engineer is told which
// lines were not taken: those beyond it, and those that are no row.
TEST_F(TableForm, PastedCurveRowsStopAtTheTableLimit) {
  TGridTableChart& curve = tables.PYCurve2();
  TTableChartForm form(curve);
  form.show();
  QString text = QStringLiteral("y\tp\r\n");
  for (int i = 0; i < 20; ++i) text += QStringLiteral("%1\t%2\r\n").arg(i * 0.1).arg(i * 10);
  QApplication::clipboard()->setText(text);
  form.PasteValuesFromClipboard();
  EXPECT_EQ(scope.prompts.shown, QStringList{QStringLiteral(
                                     "information: The table holds at most 17 rows: 3 lines were not taken, the "
                                     "first is line 19.\r1 line without 2 numbers was skipped, the first is line 1.")});
  scope.prompts.shown.clear();
  EXPECT_EQ(curve.RowCount(), curve.MaxRows());
  EXPECT_EQ(curve.MaxRows(), 17);
  EXPECT_EQ(form.Grid()->rowCount(), 17);
  // The grid holds all 17 rows while the window shows ten, and the chart's first line gets 17
  // points.
  EXPECT_EQ(form.ShownRowCount(), 10);
  ASSERT_NE(form.Chart(), nullptr);
  EXPECT_EQ(form.Chart()->Lines().front().size(), 17u);

  QApplication::clipboard()->clear();
  // An empty clipboard gives its own message and leaves the 17 rows as they are.
  form.PasteValuesFromClipboard();
  EXPECT_EQ(scope.prompts.shown.value(0), QStringLiteral("information: There is no text on the Clipboard"));
  EXPECT_EQ(curve.RowCount(), 17);
}

TEST_F(TableForm, ConstantCurveStillHasAHeight) {
  TGridTableChart& curve = tables.PYCurve2();
  curve.SetRowCount(3);
  for (int row = 0; row < 3; ++row) {
    curve.Data(0, row).SetFloat(row);
    curve.Data(1, row).SetFloat(5);
  }
  const std::vector<QPointF> line = ChartLine(curve, 0, 1);
  ASSERT_EQ(line.size(), 3u);
  // Every y is 5; ChartLine returns the middle point at 5 * 1.001 and the last at 5, so the line
  // is not flat.
  EXPECT_DOUBLE_EQ(line[1].y(), 5 * 1.001);
  EXPECT_DOUBLE_EQ(line[2].y(), 5);
}

}  // namespace
}  // namespace dorvik

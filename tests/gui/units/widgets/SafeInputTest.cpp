// Entry through the real widgets: typing over a selected value, values that
// a double cannot hold, numbers shown as a person writes them through a unit
// switch and back, and the checks that refuse a run of an unphysical wall.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QApplication>
#include <QDir>
#include <QTest>
#include <QRegularExpression>

#include "tests/gui/main/GuiTestSupport.h"
#include "gui/dialogs/WallDialogs.h"
#include "gui/main/MainForm.h"
#include "gui/tables/widgets/TableForm.h"
#include "gui/tables/widgets/TableWindowFactory.h"
#include "gui/units/widgets/DataEdit.h"

namespace dorvik {
namespace {

// Returns the widget of the MDI area's active subwindow, or null when no subwindow is active.
QWidget* ActiveChild(TMainForm& window) {
  QMdiSubWindow* active = window.MdiArea()->activeSubWindow();
  return active ? active->widget() : nullptr;
}

// Finds a TDataEdit by object name among the dialog's descendants. A null dialog yields null, so a
// window that failed to open shows up at the caller's ASSERT rather than as a dereference.
TDataEdit* EditNamed(QWidget* dialog, const char* name) {
  return dialog ? dialog->findChild<TDataEdit*>(QString::fromLatin1(name)) : nullptr;
}

// Types into a table window's cell and leaves it, as the user does.
void Cell(TTableForm& form, int row, int gridColumn, const QString& text) {
  // The cell is made current before its text is set. Moving to another column afterwards ends the
  // entry, as leaving the cell would.
  form.Grid()->setCurrentCell(row, gridColumn);
  form.Grid()->item(row, gridColumn)->setText(text);
  // Column 1 moves to 2 and every other column moves to 1, so the current cell always changes,
  // even when the typed cell is column 2.
  form.Grid()->setCurrentCell(row, gridColumn == 1 ? 2 : 1);
}

// Two data boxes sit on a shown plain widget. The second exists only so that focus can leave the
// first and come back.
class NumericEntry : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { testing::EnsureApplication(); }
  void SetUp() override {
    edit = new TDataEdit(&form);
    other = new TDataEdit(&form);
    other->move(0, 40);
    form.show();
    // Every test starts from the value 10, which TabInto then selects.
    edit->SetValue(10);
  }
  // Enters the box with the keyboard, which selects its whole text.
  void TabInto() {
    // Focusing the other box first makes the following focus change a real entry into edit, with
    // the Tab reason.
    other->setFocus();
    edit->setFocus(Qt::TabFocusReason);
    edit->selectAll();
  }
  // Members are built in declaration order and destroyed in reverse, so the prompt scope outlives
  // the form and its boxes.
  testing::TPromptScope scope;
  // The form is the Qt parent of both edits, so they are deleted with it at the end of each test.
  QWidget form;
  TDataEdit* edit = nullptr;
  TDataEdit* other = nullptr;
};

// Typing -5 over the selected 10 replaces it instead of appending, and validation passes without
// any prompt.
TEST_F(NumericEntry, TypingOverTheSelectedValueReplacesIt) {
  TabInto();
  ASSERT_EQ(edit->selectedText(), QStringLiteral("10"));
  QTest::keyClicks(edit, QStringLiteral("-5"));
  EXPECT_EQ(edit->text(), QStringLiteral("-5"));
  EXPECT_TRUE(edit->ValidateEntry());
  EXPECT_EQ(edit->Value(), -5);
  EXPECT_TRUE(scope.prompts.shown.isEmpty());
}

// With the selection cleared and the cursor at the end, the same keys append and make 10-5.
// ValidateEntry evaluates that expression to 5 and writes the result back as the text.
TEST_F(NumericEntry, AnOperatorAtTheEndContinuesTheValue) {
  TabInto();
  edit->deselect();
  edit->end(false);
  QTest::keyClicks(edit, QStringLiteral("-5"));
  EXPECT_EQ(edit->text(), QStringLiteral("10-5"));
  EXPECT_TRUE(edit->ValidateEntry());
  EXPECT_EQ(edit->Value(), 5);
  EXPECT_EQ(edit->text(), QStringLiteral("5"));
}

// 1e400 overflows a double. Validation fails, exactly one information prompt gives the cause, the
// typed text stays for correcting, and the model is marked invalid.
TEST_F(NumericEntry, AValueBeyondADoubleIsRefusedAndTheTypedTextStays) {
  TabInto();
  QTest::keyClicks(edit, QStringLiteral("1e400"));
  EXPECT_FALSE(edit->ValidateEntry());
  EXPECT_EQ(scope.prompts.shown,
            QStringList{QStringLiteral("information: Entry could not be evaluated:\rvalue out of range")});
  EXPECT_EQ(edit->text(), QStringLiteral("1e400")) << "never shown as accepted";
  EXPECT_FALSE(edit->Model().Valid());
}

class MainWindowInput : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { testing::EnsureApplication(); }
  void SetUp() override {
    // The stored settings are cleared first, so values saved by an earlier test cannot change the
    // units or paths here.
    QSettings(QStringLiteral("Veltra"), QStringLiteral("DORVIK")).clear();
    window.SetEngineFolder(testing::EngineFolder());
    window.show();
    // FileNew gives each test a fresh project before any data is entered.
    window.Command(MainCommand::FileNew).trigger();
  }
  // Triggers a command and returns whatever window is active afterwards, which may be null.
  QWidget* Open(MainCommand command) {
    window.Command(command).trigger();
    return ActiveChild(window);
  }
  // A 20 ft cantilever in sand with a 10 ft cut, as the bundled sand example,
  // entered in the project and its tables.
  void CantileverInSand() { testing::EnterCantileverInSand(window, 2.5e10); }
  // Runs and returns the warnings shown; no report may appear for a refused run.
  QStringList Run(const QString& name) {
    // The save prompt is answered with a .dv5d path in the temporary folder; ReportExists looks
    // beside it for the .dv5o of the same name.
    scope.prompts.saveName = folder.filePath(name + QStringLiteral(".dv5d"));
    // Clearing first keeps setup messages out of the result. Only lines beginning with "warning: "
    // are returned, so information prompts never count.
    scope.prompts.shown.clear();
    window.Command(MainCommand::CompRun).trigger();
    return scope.prompts.shown.filter(QStringLiteral("warning: "));
  }
  // A report file is the sign that a run went ahead; each refusing test expects none.
  bool ReportExists(const QString& name) { return QFile::exists(folder.filePath(name + QStringLiteral(".dv5o"))); }

  // The prompt scope and the folder are declared before the window, so they are built before it
  // and destroyed after it.
  testing::TPromptScope scope;
  QTemporaryDir folder;
  TMainForm window;
};

TEST_F(MainWindowInput, NumbersSurviveSiToEnglishToSiAsTyped) {
  window.Command(MainCommand::UnitsSI).trigger();
  QWidget* properties = Open(MainCommand::DataProp);
  ASSERT_NE(EditNamed(properties, "MaxDeflection"), nullptr);
  // With SI chosen on a new project, the defaults already appear as 2.54 and 2.54E-7 before
  // anything is typed.
  EXPECT_EQ(EditNamed(properties, "MaxDeflection")->text(), QStringLiteral("2.54"));
  EXPECT_EQ(EditNamed(properties, "ClosureTolerance")->text(), QStringLiteral("2.54E-7"));
  EditNamed(properties, "Increments")->setText(QStringLiteral("40"));
  EditNamed(properties, "IncrementLength")->setText(QStringLiteral("0.1"));
  EditNamed(properties, "FreeHeight")->setText(QStringLiteral("4"));
  // The section button opens the Wall Stiffness table, which is then reached through its grid
  // table rather than as the active window.
  properties->findChild<QPushButton*>(QStringLiteral("SectionButton"))->click();
  TTableForm* stiffness = TTableWindowFactoryQt::WindowOf(window.Tables().PileSect());
  ASSERT_NE(stiffness, nullptr);
  // Grid column 4 holds the flexural stiffness, the value that the negative-stiffness test below
  // names in its warning.
  Cell(*stiffness, 0, 2, QStringLiteral("40"));
  Cell(*stiffness, 0, 4, QStringLiteral("72000"));
  QWidget* configuration = Open(MainCommand::DataCSD);  // stores the wall properties
  ASSERT_NE(configuration, nullptr);
  // The project holds exactly the 0.1 that was typed while SI was shown.
  EXPECT_DOUBLE_EQ(window.Project().IncrementLength, 0.1);

  // Three round trips, so even a last-digit drift on each switch would change the texts checked
  // next.
  for (int pass = 0; pass < 3; ++pass) {
    window.Command(MainCommand::UnitsEnglish).trigger();
    window.Command(MainCommand::UnitsSI).trigger();
  }
  properties = Open(MainCommand::DataProp);
  EXPECT_EQ(EditNamed(properties, "IncrementLength")->text(), QStringLiteral("0.1"));
  EXPECT_EQ(EditNamed(properties, "FreeHeight")->text(), QStringLiteral("4"));
  EXPECT_EQ(EditNamed(properties, "MaxDeflection")->text(), QStringLiteral("2.54"));
  EXPECT_EQ(stiffness->Grid()->item(0, 4)->text(), QStringLiteral("72000"));

  // A final switch to English checks the conversion itself. 4 m and 0.1 m appear with ten
  // significant digits, and no prompt may have been raised at any point in the test.
  window.Command(MainCommand::UnitsEnglish).trigger();
  properties = Open(MainCommand::DataProp);
  EXPECT_EQ(EditNamed(properties, "FreeHeight")->text(), QStringLiteral("13.12335958")) << "4 m in feet";
  EXPECT_EQ(EditNamed(properties, "IncrementLength")->text(), QStringLiteral("3.937007874")) << "0.1 m in inches";
  EXPECT_TRUE(scope.prompts.shown.isEmpty()) << scope.prompts.shown.join('\n').toStdString();
}

// The -72000 typed into the stiffness column is caught before the run: there is exactly one
// warning naming the value, the row and the window, and no report is written.
TEST_F(MainWindowInput, NegativeStiffnessTypedInTheTableIsRefusedBeforeTheRun) {
  CantileverInSand();
  window.Command(MainCommand::DataProp).trigger();
  ActiveChild(window)->findChild<QPushButton*>(QStringLiteral("SectionButton"))->click();
  TTableForm* stiffness = TTableWindowFactoryQt::WindowOf(window.Tables().PileSect());
  ASSERT_NE(stiffness, nullptr);
  Cell(*stiffness, 0, 4, QStringLiteral("-72000"));
  EXPECT_EQ(Run(QStringLiteral("negative")),
            QStringList{QStringLiteral("warning: Flexural Stiffness (EI) is -72000 in row 1 of the Wall Stiffness "
                                       "window.\rIt must be greater than 0.")});
  EXPECT_FALSE(ReportExists(QStringLiteral("negative")));
}

// Data takes the column first, then the row. Row 0 ends at node 20, and row 1 covers nodes 31 to
// 38 with its stiffness in column 3. That leaves nodes 21 to 30 and 39 to 40 uncovered, and both
// gaps are named in one warning, separated by a blank line.
TEST_F(MainWindowInput, StiffnessGapsAreNamedByTheirNodes) {
  CantileverInSand();
  TGridTable& stiffness = window.Tables().PileSect();
  stiffness.SetRowCount(2);
  stiffness.Data(1, 0).SetInteger(20);
  stiffness.Data(0, 1).SetInteger(31);
  stiffness.Data(1, 1).SetInteger(38);
  stiffness.Data(3, 1).SetFloat(2.5e10);
  const QStringList shown = Run(QStringLiteral("gaps"));
  ASSERT_EQ(shown.size(), 1);
  EXPECT_TRUE(shown[0].startsWith(QStringLiteral(
      "warning: Wall stiffness (EI) is missing for nodes 21 to 30.\rPlease check the From Node No. (Start) and To "
      "Node No. (End) columns of the Wall Stiffness window.\r\rWall stiffness (EI) is missing for nodes 39 to 40.")))
      << shown[0].toStdString();
  EXPECT_FALSE(ReportExists(QStringLiteral("gaps")));
}

// Tiebacks are switched on and the single row is filled with a zero spacing, so the run is refused
// with a single warning and no report.
TEST_F(MainWindowInput, TiebackWithoutSpacingIsRefusedBeforeTheRun) {
  CantileverInSand();
  window.Project().ApplyTiebacks = true;
  TGridTable& tiebacks = window.Tables().TiebackTable1();
  tiebacks.SetRowCount(1);
  const double row[] = {5, 1.5, 29000000, 180, 15, 0, 0};  // spacing 0
  for (int column = 0; column < 7; ++column) tiebacks.Data(column, 0).SetFloat(row[column]);
  EXPECT_EQ(
      Run(QStringLiteral("tieback")),
      QStringList{QStringLiteral("warning: Anchor spacing in each row is 0 in row 1 of the Tieback (ground anchor) "
                                 "Table window.\rIt must be greater than 0.")});
  EXPECT_FALSE(ReportExists(QStringLiteral("tieback")));
}

TEST_F(MainWindowInput, UntouchedSoilTableIsRefusedBeforeTheRun) {
  CantileverInSand();
  TGridTable& soil = window.Tables().NewSoil();
  // Emptying the table and adding one row leaves a row of unset values. The single warning starts
  // with the zero unit weight and also says that the layers stop at depth 0, above the wall tip at
  // 20.
  soil.SetRowCount(0);
  soil.SetRowCount(1);
  const QStringList shown = Run(QStringLiteral("nosoil"));
  ASSERT_EQ(shown.size(), 1);
  EXPECT_TRUE(shown[0].startsWith(QStringLiteral("warning: Total Unit Weight is 0 in row 1 of the Soil Layers window")))
      << shown[0].toStdString();
  EXPECT_TRUE(shown[0].contains(QStringLiteral(
      "The soil layers of the Soil Layers window end at a depth of 0, above the tip of the wall at 20.")))
      << shown[0].toStdString();
  EXPECT_FALSE(ReportExists(QStringLiteral("nosoil")));
}

TEST_F(MainWindowInput, SandWithAFrictionAngleOf90IsRefused) {
  CantileverInSand();
  window.Tables().NewSoil().Data(2, 0).SubTable()->Data(1, 1).SetFloat(90);
  const QStringList shown = Run(QStringLiteral("phi"));
  ASSERT_EQ(shown.size(), 1);
  EXPECT_TRUE(
      shown[0].startsWith(QStringLiteral("warning: Friction Angle, deg. is 90 in row 1 of the Soil Layers "
                                         "window (Sand parameters, line 2).\rIt must be at least 0 and "
                                         "less than 90.")))
      << shown[0].toStdString();
}

TEST_F(MainWindowInput, ASoundCantileverStillRuns) {
  CantileverInSand();
  // No check refuses the run. (The values are set in the program's internal
  // units, so the wall need not close: the message after the run may warn.)
  QStringList shown = Run(QStringLiteral("sound"));
  // The lookahead removes only the summary of warnings that may follow a completed run, so any
  // other warning still fails the test.
  shown = shown.filter(QRegularExpression(QStringLiteral("^warning: (?!The computations ended with warnings:)")));
  EXPECT_TRUE(shown.isEmpty()) << shown.join('\n').toStdString();
  // The report file shows that the run actually went ahead.
  EXPECT_TRUE(ReportExists(QStringLiteral("sound")));
}

}  // namespace
}  // namespace dorvik

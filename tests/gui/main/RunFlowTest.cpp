// One whole session through the real windows: a new project, a cantilever
// in sand entered in the dialogs and tables, saved, analysed, and the result
// graphs offered.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>

#include "GuiTestSupport.h"
#include "gui/dialogs/WallDialogs.h"
#include "gui/main/MainForm.h"
#include "gui/tables/widgets/TableForm.h"
#include "gui/tables/widgets/TableWindowFactory.h"
#include "gui/units/widgets/DataEdit.h"

namespace dorvik {
namespace {

// Returns the widget inside the active window of the main window's area, or null when none is
// active; the test casts it with dynamic_cast to check which dialog the last command opened.
QWidget* ActiveChild(TMainForm& window) {
  QMdiSubWindow* active = window.MdiArea()->activeSubWindow();
  return active ? active->widget() : nullptr;
}

// Finds the TDataEdit with the given object name anywhere below the dialog. A missing field fails
// the test but returns only from this helper, so the test goes on with its next step.
void Type(QWidget* dialog, const char* name, const QString& text) {
  auto* edit = dialog->findChild<TDataEdit*>(QString::fromLatin1(name));
  ASSERT_NE(edit, nullptr) << name;
  edit->setText(text);
}

// Types into a table window's cell and leaves it, as the user does.
void Cell(TTableForm& form, int row, int gridColumn, const QString& text) {
  // The cell is made current before its text changes, so the edit belongs to that cell.
  form.Grid()->setCurrentCell(row, gridColumn);
  form.Grid()->item(row, gridColumn)->setText(text);
  // Moving to another column leaves the cell: column 1 moves to column 2, and any other column
  // moves to column 1 (editing column 4 moves to 1). The cell's item must already exist, because
  // item() is used without a check.
  form.Grid()->setCurrentCell(row, gridColumn == 1 ? 2 : 1);
}

TEST(RunFlow, CantileverInSandFromNewProjectToResultGraphs) {
  testing::EnsureApplication();
  // Clears the settings stored under this organisation and application, so nothing saved by
  // earlier sessions changes the window.
  QSettings(QStringLiteral("Veltra"), QStringLiteral("DORVIK")).clear();
  // scope.prompts records every message the program shows, and supplies the file name that Run's
  // save asks for further down.
  testing::TPromptScope scope;
  QTemporaryDir folder;
  TMainForm window;
  window.SetEngineFolder(testing::EngineFolder());
  window.show();

  window.Command(MainCommand::FileNew).trigger();
  window.Command(MainCommand::DataTitle).trigger();
  // The title command makes its dialog the active window; the cast is null if another window came
  // up.
  auto* title = dynamic_cast<TdlgTitle*>(ActiveChild(window));
  ASSERT_NE(title, nullptr);
  title->Edit()->setText(QStringLiteral("Cantilever in sand, 10 ft cut"));

  window.Command(MainCommand::DataProp).trigger();  // commits the title first
  // Opening the properties moves the active window, so ActiveChild now returns the properties
  // dialog.
  QWidget* properties = ActiveChild(window);
  ASSERT_NE(dynamic_cast<TDlgProp*>(properties), nullptr);
  Type(properties, "Increments", QStringLiteral("40"));
  Type(properties, "IncrementLength", QStringLiteral("6"));
  // The typed 10 is checked as 120 in the project at the end, so the value is stored in another
  // unit when it is committed.
  Type(properties, "FreeHeight", QStringLiteral("10"));
  Type(properties, "MaxDeflection", QStringLiteral("20"));
  // The button opens the window of the section table; WindowOf returns null when that table has no
  // open window.
  properties->findChild<QPushButton*>(QStringLiteral("SectionButton"))->click();
  TTableForm* stiffness = TTableWindowFactoryQt::WindowOf(window.Tables().PileSect());
  ASSERT_NE(stiffness, nullptr);
  Cell(*stiffness, 0, 2, QStringLiteral("40"));
  Cell(*stiffness, 0, 4, QStringLiteral("2.5e10"));

  window.Command(MainCommand::DataCSD).trigger();
  QWidget* configuration = ActiveChild(window);
  ASSERT_NE(dynamic_cast<TdlgCSD*>(configuration), nullptr);
  Type(configuration, "ActiveWidth", QStringLiteral("12"));
  Type(configuration, "PYWidth", QStringLiteral("12"));
  Type(configuration, "WaterDepthBackfill", QStringLiteral("100"));
  Type(configuration, "WaterDepthExcavation", QStringLiteral("100"));

  window.Command(MainCommand::DataSoil).trigger();
  TTableForm* soil = TTableWindowFactoryQt::WindowOf(window.Tables().NewSoil());
  ASSERT_NE(soil, nullptr);
  // Column 1 of the first soil row holds a combo box rather than a plain cell.
  auto* type = qobject_cast<QComboBox*>(soil->CellControl(0, 1));
  ASSERT_NE(type, nullptr);
  type->setCurrentIndex(3);
  // setCurrentIndex alone does not emit activated, which Qt sends only for a user's choice, so the
  // signal is emitted by hand to run what a choice in the list runs.
  emit type->activated(3);
  Cell(*soil, 0, 2, QStringLiteral("40"));
  // The button in column 3 opens the sub-table that the soil row holds; its window is looked up
  // from that sub-table.
  qobject_cast<QPushButton*>(soil->CellControl(0, 3))->click();
  TGridTable* sand = window.Tables().NewSoil().Data(2, 0).SubTable();
  TTableForm* parameters = TTableWindowFactoryQt::WindowOf(*sand);
  ASSERT_NE(parameters, nullptr);
  for (int row = 0; row < 2; ++row) {
    Cell(*parameters, row, 1, QStringLiteral("120"));
    Cell(*parameters, row, 2, QStringLiteral("30"));
    Cell(*parameters, row, 3, QStringLiteral("90"));
  }
  // Nothing entered so far may raise a message; the list is printed if one did.
  ASSERT_TRUE(scope.prompts.shown.isEmpty()) << scope.prompts.shown.join('\n').toStdString();

  const QString file = folder.filePath(QStringLiteral("cantilever.dv5d"));
  // The project has no file yet, so Run asks for a save name, and this answers it.
  scope.prompts.saveName = file;
  window.Command(MainCommand::CompRun).trigger();

  EXPECT_TRUE(QFile::exists(file));
  EXPECT_EQ(window.Project().Title, "Cantilever in sand, 10 ft cut");
  EXPECT_DOUBLE_EQ(window.Project().FreeHeight, 120);
  EXPECT_TRUE(scope.prompts.shown.contains(QStringLiteral(
      "information: Computations are completed. Please, check output file for results or error messages.")))
      << scope.prompts.shown.join('\n').toStdString();
  EXPECT_TRUE(window.PlotsAvailable());
  EXPECT_TRUE(window.MdiArea()->subWindowList().isEmpty()) << "a run closes the child windows";
  for (MainCommand command : {MainCommand::GrDef, MainCommand::GrMom, MainCommand::GrShear, MainCommand::GrReaction,
                              MainCommand::GrDMS, MainCommand::CompOutput, MainCommand::CompNotes})
    EXPECT_TRUE(window.Command(command).isEnabled()) << testing::NameOf(window, command);
  // Forty increments give 41 stations (40 + 1), so the deflection curve of the first set needs at
  // least 41 points.
  EXPECT_GE(window.Plots()[PlotId::Def].PointCount(1), 41) << "a point per station";
  EXPECT_TRUE(QFile::exists(folder.filePath(QStringLiteral("cantilever.dv5o"))));
  // NAMES.dat may be left neither beside the project nor in the engine folder.
  EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("NAMES.dat"))));
  EXPECT_FALSE(QFile::exists(QDir(testing::EngineFolder()).filePath(QStringLiteral("NAMES.dat"))));
}

}  // namespace
}  // namespace dorvik

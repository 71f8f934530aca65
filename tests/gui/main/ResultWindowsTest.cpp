// The result windows reached from the main window after a run of an example:
// the plot window of every Graphics item, the side view, the 3D view with its
// menu, tool buttons and deformed shape, the export, and their closing when
// the results are replaced.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>

#include <functional>
#include <memory>

#include "GuiTestSupport.h"
#include "gui/export/ExportDlg.h"
#include "gui/graphics/widgets/PlotForm.h"
#include "gui/main/MainForm.h"
#include "gui/views/DeformedShape.h"
#include "gui/views/PileSide.h"
#include "gui/views/View3dUnit1.h"

namespace dorvik {
namespace {

using Answer = TUserPrompts::Answer;

// Scripted prompts that also let a test look at the windows while a message
// is on the screen (a message box runs the event loop, so open windows paint).
class TWatchingPrompts : public testing::TScriptedPrompts {
 public:
  std::function<void(const QString&)> onInformation;
  void Information(QWidget* parent, const QString& text) override {
    if (onInformation) onInformation(text);
    TScriptedPrompts::Information(parent, text);
  }
};

const char* const kCompleted = "Computations are completed. Please, check output file for results or error messages.";

class ResultWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::EnsureApplication();
    QSettings(QStringLiteral("Veltra"), QStringLiteral("DORVIK")).clear();
    SetPrompts(&prompts);
    window = std::make_unique<TMainForm>();
    window->SetEngineFolder(testing::EngineFolder());
    window->resize(1100, 800);
    window->show();
  }
  void TearDown() override {
    prompts.answers.assign({Answer::No, Answer::No});
    window.reset();
    SetPrompts(nullptr);
  }

  // Copies an example into the private folder, opens it and runs it through
  // the menu item.
  void OpenAndRun(const char* example) {
    const QString failure = testing::OpenAndRunExample(*window, prompts, folder.path(), example);
    ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
    ASSERT_TRUE(window->PlotsAvailable());
  }

  // Lets closed windows go, as the event loop does between two commands.
  static void Settle() {
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  template <class Window>
  int Count() const {
    Settle();
    int count = 0;
    for (QMdiSubWindow* sub : window->MdiArea()->subWindowList())
      if (qobject_cast<Window*>(sub->widget())) ++count;
    return count;
  }
  int ResultWindowCount() const {
    return Count<TPlotForm>() + Count<TDlgSideView>() + Count<TDlgBlock>() + Count<TDlgExport>();
  }
  template <class Window>
  Window* Active() const {
    QMdiSubWindow* sub = window->MdiArea()->activeSubWindow();
    return sub ? qobject_cast<Window*>(sub->widget()) : nullptr;
  }
  void Trigger(QAction& action) {
    ASSERT_TRUE(action.isEnabled()) << action.objectName().toStdString();
    Settle();
    action.trigger();
  }
  void Trigger(MainCommand command) { Trigger(window->Command(command)); }
  void OpenSomeResultWindows() {
    Trigger(MainCommand::GrDef);
    Trigger(MainCommand::GrDMS);
    Trigger(MainCommand::CompGeometry);
    Trigger(MainCommand::Comp3D);
    Trigger(MainCommand::GrExport);
    ASSERT_EQ(ResultWindowCount(), 5);
  }

  TWatchingPrompts prompts;
  QTemporaryDir folder;
  std::unique_ptr<TMainForm> window;
};

TEST_F(ResultWindows, EveryEnabledGraphicsItemOpensItsPlotWindowOnce) {
  OpenAndRun("staged-excavation-tieback.dv5d");
  const struct {
    MainCommand command;
    PlotId plot;
  } items[] = {{MainCommand::GrPY, PlotId::PY},         {MainCommand::GrDef, PlotId::Def},
               {MainCommand::GrMom, PlotId::Mom},       {MainCommand::GrShear, PlotId::Shear},
               {MainCommand::GrReaction, PlotId::Soil}, {MainCommand::GrDMS, PlotId::DMS},
               {MainCommand::GrPressure, PlotId::LD},   {MainCommand::GrCombined, PlotId::Combine}};
  for (MainCommand command : {MainCommand::GrPY, MainCommand::GrDef, MainCommand::GrMom, MainCommand::GrShear,
                              MainCommand::GrReaction, MainCommand::GrDMS})
    EXPECT_TRUE(window->Command(command).isEnabled()) << testing::NameOf(*window, command);
  int opened = 0;
  for (const auto& each : items) {
    const std::string item = testing::NameOf(*window, each.command);
    if (!window->Command(each.command).isEnabled()) continue;
    Trigger(each.command);
    ++opened;
    auto* form = Active<TPlotForm>();
    ASSERT_NE(form, nullptr) << item;
    EXPECT_EQ(form->windowTitle().toStdString(), window->Plots()[each.plot].Caption) << item;
    EXPECT_EQ(Count<TPlotForm>(), opened) << item;
    Trigger(each.command);  // again (the menu item or the tool button) brings the same window back
    EXPECT_EQ(Active<TPlotForm>(), form) << item;
    EXPECT_EQ(Count<TPlotForm>(), opened) << item;
  }
  EXPECT_TRUE(window->Plots()[PlotId::DMS].ShowThree);
}

TEST_F(ResultWindows, SideView3dViewAndExportOpenFromTheirItems) {
  OpenAndRun("staged-excavation-tieback.dv5d");
  Trigger(MainCommand::CompGeometry);
  auto* side = Active<TDlgSideView>();
  ASSERT_NE(side, nullptr);
  EXPECT_GT(side->Scene().wallLength, 0);
  Trigger(MainCommand::ToolSoilProfile);
  EXPECT_EQ(Active<TDlgSideView>(), side);
  EXPECT_EQ(Count<TDlgSideView>(), 1);
  // Activated again, the view draws the project as it is now.
  Trigger(MainCommand::DataTitle);
  const double freeHeight = window->Project().FreeHeight;
  window->Project().FreeHeight = freeHeight / 2;
  window->MdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(side->parentWidget()));
  EXPECT_EQ(side->Scene().freeHeight, freeHeight / 2);
  window->Project().FreeHeight = freeHeight;

  QMenu* showMenu = &window->Menu(MainMenu::View3d);
  EXPECT_FALSE(showMenu->menuAction()->isVisible());
  Trigger(MainCommand::Comp3D);
  auto* block = Active<TDlgBlock>();
  ASSERT_NE(block, nullptr);
  EXPECT_TRUE(block->DeformedShapeAvailable());
  EXPECT_TRUE(showMenu->menuAction()->isVisible());
  EXPECT_TRUE(window->Command(MainCommand::ToolRotating).isVisible());
  // The main window's items and buttons act on the open 3D view.
  ASSERT_TRUE(block->State().switches.retainingWall);
  Trigger(window->SceneSwitchItem(0));  // Wall
  EXPECT_FALSE(block->State().switches.retainingWall);
  Trigger(MainCommand::ToolPan);
  EXPECT_EQ(block->State().mouseMode, TMouseMode::Panning);
  Trigger(MainCommand::View3dDeformed);
  auto* deformed = block->findChild<TDlgDeformedShape*>();
  ASSERT_NE(deformed, nullptr);
  EXPECT_TRUE(deformed->isVisible());
  EXPECT_EQ(Count<TDlgBlock>(), 1);

  auto* blockWindow = qobject_cast<QMdiSubWindow*>(block->parentWidget());
  ASSERT_NE(blockWindow, nullptr);
  blockWindow->close();
  EXPECT_EQ(Count<TDlgBlock>(), 0);
  EXPECT_FALSE(showMenu->menuAction()->isVisible());
  EXPECT_FALSE(window->Command(MainCommand::ToolRotating).isVisible());
  // The deformed shape opens the 3D view first when it is closed.
  Trigger(MainCommand::View3dDeformed);
  EXPECT_EQ(Count<TDlgBlock>(), 1);

  Trigger(MainCommand::GrExport);
  auto* exporter = Active<TDlgExport>();
  ASSERT_NE(exporter, nullptr);
  int enabled = 0;
  for (int row = 0; row < exporter->PlotList()->count(); ++row)
    if (exporter->PlotList()->item(row)->flags() & Qt::ItemIsEnabled) ++enabled;
  EXPECT_GT(enabled, 0);
  QPushButton* closeButton = nullptr;
  for (QPushButton* button : exporter->findChildren<QPushButton*>())
    if (button->text() == QLatin1String("Close Window")) closeButton = button;
  ASSERT_NE(closeButton, nullptr);
  closeButton->click();
  EXPECT_EQ(Count<TDlgExport>(), 0) << "no empty frame is left in the window area";
}

TEST_F(ResultWindows, RunNewAndOpenCloseTheResultWindowsBeforeThePlotsChange) {
  OpenAndRun("staged-excavation-tieback.dv5d");
  OpenSomeResultWindows();
  // A second run: the windows drawing the old curves are gone before the
  // plots are cleared and refilled (the completion message runs the event
  // loop, which would paint them).
  int openDuringMessage = -1;
  prompts.onInformation = [&](const QString& text) {
    if (text == QLatin1String(kCompleted)) openDuringMessage = ResultWindowCount();
  };
  prompts.shown.clear();
  Trigger(MainCommand::CompRun);
  prompts.onInformation = nullptr;
  EXPECT_EQ(openDuringMessage, 0);
  EXPECT_EQ(ResultWindowCount(), 0);
  ASSERT_TRUE(window->PlotsAvailable());

  OpenSomeResultWindows();
  const QString project = QString::fromStdString(window->Project().FileName);
  window->OpenFile(project, 1);
  EXPECT_EQ(ResultWindowCount(), 0);
  EXPECT_TRUE(window->PlotsAvailable()) << "the plot data of the earlier run is read again";

  OpenSomeResultWindows();
  prompts.answers.assign({Answer::No});
  Trigger(MainCommand::FileNew);
  EXPECT_EQ(ResultWindowCount(), 0);
  EXPECT_FALSE(window->PlotsAvailable());
  // Without results a plot request opens nothing.
  emit window->plotRequested(PlotId::Def, false);
  EXPECT_EQ(Count<TPlotForm>(), 0);
}

TEST_F(ResultWindows, LongTermCurvesAreNamedShortTermAndLongTerm) {
  OpenAndRun("propped-wall-long-term.dv5d");
  ASSERT_TRUE(window->Project().LongTermAnalysis);
  const TGraphPlot& deflection = window->Plots()[PlotId::Def];
  ASSERT_GE(deflection.CurveCount(1), 2);
  EXPECT_EQ(deflection.CurveNameOf(1, 0), "Short-Term");
  EXPECT_EQ(deflection.CurveNameOf(1, 1), "Long-Term");
}

}  // namespace
}  // namespace dorvik

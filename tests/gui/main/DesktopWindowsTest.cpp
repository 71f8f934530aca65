// The program's windows as a user meets them on a desktop (these tests run
// offscreen and once more on a display with the openbox window manager):
// every window opens framed, fitted and inside the window area whatever the
// others do; the 3D view takes two thirds of the area; legends name stages
// and depths; the graph title belongs to the project; the p-y plot opens on
// the curves' working range; the export asks where the workbook goes; Help
// opens the manual; dialog fields carry tooltips and unique access keys.
//
// With DORVIK_SCREENSHOT_DIR set, pictures of the windows are written there
// (scripts/refresh-screenshots.sh).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QRadioButton>
#include <QTabBar>
#include <QTableWidget>
#include <QTimer>
#include <QToolTip>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "GuiTestSupport.h"
#include "gui/export/ExportDlg.h"
#include "gui/graphics/widgets/PlotForm.h"
#include "gui/graphics/widgets/SaveAttributesDialog.h"
#include "gui/main/HelpWindow.h"
#include "gui/main/MainForm.h"
#include "gui/main/ReportViewer.h"
#include "gui/main/ResultsSummary.h"
#include "gui/tables/Table.h"
#include "gui/tables/widgets/TableForm.h"
#include "gui/views/DeformedShape.h"
#include "gui/views/PileSide.h"
#include "gui/views/View3dUnit1.h"

namespace dorvik {
namespace {

using Answer = TUserPrompts::Answer;
using ::testing::StartsWith;

// The xcb platform means a real X display. Offscreen runs skip the timed waits and screen grabs,
// which need a window manager.
bool OnDesktop() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

// Lets the window manager and the event loop settle.
void Settle(int milliseconds = 0) {
  QApplication::processEvents();
  // processEvents alone does not delete objects queued with deleteLater. Sending the
  // DeferredDelete events makes closed subwindows disappear before the next check counts or
  // inspects them.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // The wait happens only on a display, so offscreen runs cost no time. The second processEvents
  // handles whatever the wait or the deletions posted.
  if (milliseconds > 0 && OnDesktop()) QTest::qWait(milliseconds);
  QApplication::processEvents();
}

void Picture(QWidget* widget, const char* name) {
  const QString folder = qEnvironmentVariable("DORVIK_SCREENSHOT_DIR");
  // Without the screenshot folder, or without a widget, nothing is drawn or written.
  if (folder.isEmpty() || !widget) return;
  Settle(200);
  QImage image;
  // On a display a top-level window is grabbed from the screen, frame and decorations included.
  // Otherwise the widget renders itself, which shows no frame.
  if (OnDesktop() && widget->isWindow())
    image = widget->screen()
                ->grabWindow(0, widget->frameGeometry().x(), widget->frameGeometry().y(),
                             widget->frameGeometry().width(), widget->frameGeometry().height())
                .toImage();
  else
    image = widget->grab().toImage();
  image.save(QDir(folder).filePath(QString::fromLatin1(name) + QStringLiteral(".png")));
}

class DesktopWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::EnsureApplication();
    // Stored settings are cleared so nothing saved by an earlier test or run carries over into
    // window sizes or state.
    QSettings(QStringLiteral("Veltra"), QStringLiteral("DORVIK")).clear();
    // The scripted prompts are installed before the window is built, so any question asked while
    // it is constructed is answered by the script.
    SetPrompts(&prompts);
    window = std::make_unique<TMainForm>();
    window->SetEngineFolder(testing::EngineFolder());
    // A fixed size and place give every test the same area to measure fitted windows against.
    window->resize(1300, 860);
    window->move(60, 40);
    window->show();
    Settle(300);
  }
  void TearDown() override {
    // Three No answers cover the save questions that destroying a modified project may ask. The
    // window is destroyed before the prompts are removed because its closing may still ask them.
    prompts.answers.assign({Answer::No, Answer::No, Answer::No});
    window.reset();
    SetPrompts(nullptr);
  }

  void OpenAndRun(const char* example) {
    // OpenAndRunExample returns an empty string on success. Otherwise it returns the reason, which
    // becomes the assertion message.
    const QString failure = testing::OpenAndRunExample(*window, prompts, folder.path(), example);
    ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
    // Prompts from opening and running are dropped so each test sees only the prompts its own
    // steps raise.
    prompts.shown.clear();
    Settle();
  }
  void Trigger(MainCommand command) {
    QAction& action = window->Command(command);
    // A disabled action ignores trigger(), so checking first makes a later failure name the real
    // cause, the disabled command.
    ASSERT_TRUE(action.isEnabled()) << testing::NameOf(*window, command);
    action.trigger();
    Settle(150);
  }
  QMdiSubWindow* ActiveSub() const { return window->MdiArea()->activeSubWindow(); }
  template <class Window>
  Window* Active() const {
    QMdiSubWindow* sub = ActiveSub();
    // Null when no subwindow is active or when the active one holds another kind of widget.
    return sub ? qobject_cast<Window*>(sub->widget()) : nullptr;
  }
  // The viewport rectangle is in the same coordinates as a subwindow's geometry, so contains()
  // compares like with like.
  QRect AreaRect() const { return window->MdiArea()->viewport()->rect(); }

  // A window of the area: normal, framed, inside the area and not cut below
  // what its content needs.
  void ExpectFitted(QMdiSubWindow* sub, const char* what) const {
    ASSERT_NE(sub, nullptr) << what;
    EXPECT_FALSE(sub->isMaximized()) << what;
    EXPECT_FALSE(sub->windowFlags() & Qt::FramelessWindowHint) << what;
    EXPECT_TRUE(AreaRect().contains(sub->geometry()))
        << what << ": " << sub->geometry().x() << "," << sub->geometry().y() << " " << sub->width() << "x"
        << sub->height();
    // The content's minimum hint is capped at the area, so a widget asking for more than the area
    // need only fill it. For example, a 900x700 hint in a 1200x600 area requires 900x600. Two
    // pixels of slack are allowed below that.
    const QSize needed = sub->widget()->minimumSizeHint().boundedTo(AreaRect().size());
    EXPECT_GE(sub->widget()->width(), needed.width() - 2) << what;
    EXPECT_GE(sub->widget()->height(), needed.height() - 2) << what;
  }

  testing::TScriptedPrompts prompts;
  QTemporaryDir folder;
  std::unique_ptr<TMainForm> window;
};

TEST_F(DesktopWindows, WindowsOpenFittedAndFramedWhateverTheOthersDo) {
  OpenAndRun("staged-excavation-tieback.dv5d");
  Trigger(MainCommand::GrDef);
  QMdiSubWindow* plot = ActiveSub();
  ExpectFitted(plot, "deflection plot");
  EXPECT_GT(plot->width(), AreaRect().width() / 2);
  // Maximizing the plot means the windows opened next are checked while another one is maximized.
  plot->showMaximized();
  Settle(150);

  const QPoint mainAt = window->pos();
  Trigger(MainCommand::CompGeometry);
  QMdiSubWindow* side = ActiveSub();
  ExpectFitted(side, "side view");
  ASSERT_NE(Active<TDlgSideView>(), nullptr);
  // The side view must get at least 600x600, or the area less a margin when the area is smaller.
  // For example, an area 560 high requires 500.
  EXPECT_GE(side->widget()->width(), std::min(600, AreaRect().width() - 40));
  EXPECT_GE(side->widget()->height(), std::min(600, AreaRect().height() - 60));

  Trigger(MainCommand::Comp3D);
  QMdiSubWindow* view = ActiveSub();
  ExpectFitted(view, "3D view");
  ASSERT_NE(Active<TDlgBlock>(), nullptr);
  // The 3D view is about two thirds of the area's width, within 6 percent. For a 1200-pixel area
  // that is 800 plus or minus 72.
  EXPECT_NEAR(view->width(), AreaRect().width() * 2.0 / 3, AreaRect().width() * 0.06);
  EXPECT_GT(view->height(), AreaRect().height() * 0.8);
  Settle(300);
  EXPECT_EQ(window->pos(), mainAt) << "opening the 3D view leaves the main window where it is";
  Picture(window.get(), "main-window-3d-view");

  for (MainCommand dialog : {MainCommand::DataTitle, MainCommand::DataProp, MainCommand::DataCSD}) {
    // Each data dialog's action is enabled by hand so Trigger's check passes whatever state the
    // run leaves it in.
    window->Command(dialog).setEnabled(true);
    Trigger(dialog);
    ExpectFitted(ActiveSub(), testing::NameOf(*window, dialog).c_str());
  }
  Picture(window.get(), "main-window-windows");

  // Cascade and Tile keep every window usable.
  window->Command(MainCommand::WinCascade).trigger();
  Settle(150);
  for (QMdiSubWindow* sub : window->MdiArea()->subWindowList()) {
    // The plot maximized earlier is also covered here: after Cascade no window stays maximized.
    EXPECT_FALSE(sub->isMaximized());
    const QSize least = sub->widget()->minimumSizeHint().boundedTo(AreaRect().size());
    EXPECT_GE(sub->widget()->width(), least.width() - 2) << sub->windowTitle().toStdString();
    EXPECT_GE(sub->widget()->height(), least.height() - 2) << sub->windowTitle().toStdString();
  }
  auto* plotForm = qobject_cast<TPlotForm*>(plot->widget());
  ASSERT_NE(plotForm, nullptr);
  // Besides fitting its content hint, the plot keeps at least 320x240.
  EXPECT_GE(plotForm->width(), 320);
  EXPECT_GE(plotForm->height(), 240);
  Picture(window.get(), "main-window-cascade");
  window->Command(MainCommand::WinArrange).trigger();
  Settle(150);
  // After the arrange command only the sizes are checked; the maximized state is not.
  for (QMdiSubWindow* sub : window->MdiArea()->subWindowList()) {
    const QSize least = sub->widget()->minimumSizeHint().boundedTo(AreaRect().size());
    EXPECT_GE(sub->widget()->width(), least.width() - 2) << sub->windowTitle().toStdString();
    EXPECT_GE(sub->widget()->height(), least.height() - 2) << sub->windowTitle().toStdString();
  }
}

TEST_F(DesktopWindows, LegendsNameStagesCasesAndDepths) {
  OpenAndRun("staged-excavation-tieback.dv5d");
  Trigger(MainCommand::GrDef);
  auto* form = Active<TPlotForm>();
  ASSERT_NE(form, nullptr);
  ASSERT_GE(form->CurveActions().size(), 2u);
  // Curve k of the deflection plot is named after stage k+1, so the stages appear in order from
  // Stage 1.
  for (std::size_t k = 0; k < form->CurveActions().size(); ++k)
    EXPECT_THAT(form->CurveActions()[k]->text().toStdString(), StartsWith("Stage " + std::to_string(k + 1)));
  Trigger(MainCommand::GrPressure);
  auto* pressure = Active<TPlotForm>();
  ASSERT_NE(pressure, nullptr);
  EXPECT_THAT(pressure->CurveActions().front()->text().toStdString(), StartsWith("Stage 1"));
  Trigger(MainCommand::GrPY);
  auto* curves = Active<TPlotForm>();
  ASSERT_NE(curves, nullptr);
  // The pattern requires digits, a point, exactly two decimals and " m" at the start, as in "3.50
  // m".
  const QRegularExpression depth(QStringLiteral("^\\d+\\.\\d\\d m"));
  for (QAction* item : curves->CurveActions())
    EXPECT_TRUE(depth.match(item->text()).hasMatch()) << item->text().toStdString();
  // Stages dig to different levels (2, 4 and 5 m): one line for each.
  const std::vector<TGraphPlot::TLevelLine>& levels = form->Plot().Levels;
  ASSERT_EQ(levels.size(), 3u);
  const std::pair<double, const char*> stageLevels[] = {
      {2, "Excavation, Stage 1: 2.00 m"}, {4, "Excavation, Stage 2: 4.00 m"}, {5, "Excavation, Stage 3: 5.00 m"}};
  for (std::size_t k = 0; k < levels.size(); ++k) {
    EXPECT_DOUBLE_EQ(levels[k].Depth, stageLevels[k].first);
    EXPECT_EQ(levels[k].Text, stageLevels[k].second);
  }
  Picture(form->parentWidget(), "plot-staged-excavation-levels");

  OpenAndRun("propped-wall-long-term.dv5d");
  // The second project replaces the first. Its moment legend is read from the window's plot data
  // without opening a plot window.
  const auto items = window->Plots()[PlotId::Mom].LegendItems();
  ASSERT_EQ(items.size(), 2u);
  EXPECT_THAT(items[0], StartsWith("Short-Term"));
  EXPECT_THAT(items[1], StartsWith("Long-Term"));
}

TEST_F(DesktopWindows, PyPlotOpensOnTheWorkingRangeAndTheTitleBelongsToTheProject) {
  OpenAndRun("cantilever-sand-english.dv5d");
  Trigger(MainCommand::GrPY);
  auto* form = Active<TPlotForm>();
  ASSERT_NE(form, nullptr);
  // Index 0 is the first axis: `full` spans all the data and `view` is the range the window opened
  // on.
  const ViewRange full = form->View().full[0];
  const ViewRange shown = form->View().view[0];
  // The range shown must be under a fifth of the full width. For example, a full width of 100
  // allows less than 20.
  EXPECT_LT(shown.xmax - shown.xmin, (full.xmax - full.xmin) / 5) << "the far tails are left out";
  // The curves' middle points are in view.
  for (const TLine& line : form->Plot().Group(1))
    for (std::size_t i = 4; i + 4 < line.Points.size(); ++i) {
      EXPECT_GE(line.Points[i].x, shown.xmin);
      EXPECT_LE(line.Points[i].x, shown.xmax);
    }
  Picture(ActiveSub(), "plot-py-curves");
  form->ResetZoom();
  // Resetting the zoom restores the full range, so the clipped tails can still be seen.
  EXPECT_DOUBLE_EQ(form->View().view[0].xmin, full.xmin);  // the tails stay reachable
  // The depth plots mark the excavation level (free height in inches, depth in feet).
  ASSERT_EQ(window->Plots()[PlotId::Mom].Levels.size(), 1u);
  EXPECT_THAT(window->Plots()[PlotId::Mom].Levels[0].Text, StartsWith("Excavation level: "));
  // FreeHeight is in inches and the level depth in feet. For example, 120 in gives a line at 10.
  EXPECT_DOUBLE_EQ(window->Plots()[PlotId::Mom].Levels[0].Depth, window->Project().FreeHeight / 12);
  Trigger(MainCommand::GrMom);
  Picture(ActiveSub(), "gui-result-plot");

  // The title set through the plot window is stored in the window's p-y plot data, where New and
  // Open must clear it.
  form->SetGraphTitle("Project A curves", true);
  EXPECT_EQ(window->Plots()[PlotId::PY].Title, "Project A curves");
  // One No answers the save question New may ask about the current project.
  prompts.answers.assign({Answer::No});
  window->Command(MainCommand::FileNew).trigger();
  Settle();
  EXPECT_EQ(window->Plots()[PlotId::PY].Title, "");
  // The title is set by hand so that Open is shown to reset it, rather than merely keeping an
  // already empty title.
  window->Plots()[PlotId::PY].Title = "left over";
  OpenAndRun("cantilever-sand-english.dv5d");
  EXPECT_EQ(window->Plots()[PlotId::PY].Title, "") << "Open starts the project's plots without a title";
}

TEST_F(DesktopWindows, ExportProposesTheProjectFolderAndName) {
  OpenAndRun("staged-excavation-tieback.dv5d");
  Trigger(MainCommand::GrExport);
  auto* exporter = Active<TDlgExport>();
  ASSERT_NE(exporter, nullptr);
  ExpectFitted(ActiveSub(), "export");
  QStringList opened;
  // Replacing OpenWorkbook keeps a spreadsheet program from starting and records what would have
  // been opened.
  exporter->OpenWorkbook = [&](const QString& path) {
    opened << path;
    return true;
  };
  // An empty save name makes the scripted save dialog act as cancelled.
  prompts.saveName.clear();  // cancelled: nothing written
  exporter->GenerateButton()->click();
  // The proposed name is the project's folder and base name with .xlsx.
  EXPECT_EQ(QFileInfo(prompts.proposed).absoluteFilePath(),
            QFileInfo(folder.filePath(QStringLiteral("staged-excavation-tieback.xlsx"))).absoluteFilePath());
  EXPECT_TRUE(prompts.shown.contains(QStringLiteral("save dialog: Export to Excel")));
  EXPECT_TRUE(opened.isEmpty());
  EXPECT_FALSE(QFileInfo::exists(prompts.proposed));

  // A chosen name without a suffix gets .xlsx appended, as the expected path below shows.
  prompts.saveName = folder.filePath(QStringLiteral("chosen workbook"));
  exporter->GenerateButton()->click();
  const QString written = folder.filePath(QStringLiteral("chosen workbook.xlsx"));
  EXPECT_EQ(exporter->WrittenWorkbook(), written);
  EXPECT_TRUE(QFileInfo(written).size() > 0);
  EXPECT_EQ(opened, QStringList{written});
}

TEST_F(DesktopWindows, HelpContentsOpensTheManualWithContentsAndSearch) {
  QTemporaryDir manual;
  auto write = [&](const char* name, const char* html) {
    QFile file(manual.filePath(QString::fromLatin1(name)));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(html);
  };
  // The index links three local targets, one of them an anchor into soils.html, and one external
  // page.
  write("index.html",
        "<html><head><title>User Manual</title></head><body><h1>User Manual</h1><ul>"
        "<li><a href=\"getting-started.html\">Getting started</a></li>"
        "<li><a href=\"soils.html\">Soil models</a></li>"
        "<li><a href=\"soils.html#sand\">Sand</a></li>"
        "<li><a href=\"https://example.org/x.html\">Elsewhere</a></li></ul></body></html>");
  write("getting-started.html", "<html><body><h1>Getting started</h1><p>A cantilever in sand.</p></body></html>");
  write("soils.html", "<html><body><h1>Soil models</h1><p>Sand: friction angle 30 to 40 degrees.</p></body></html>");
  window->SetManualFolder(manual.path());
  Trigger(MainCommand::HelpContents);
  auto* help = qobject_cast<THelpWindow*>(window->HelpWindow());
  ASSERT_NE(help, nullptr);
  EXPECT_TRUE(help->isVisible());
  EXPECT_TRUE(prompts.shown.isEmpty()) << prompts.shown.join(QLatin1Char('\n')).toStdString();
  ASSERT_EQ(help->ContentsList()->count(), 3);
  EXPECT_EQ(help->ContentsList()->item(1)->text(), "Getting started");
  EXPECT_TRUE(help->Browser()->source().toLocalFile().endsWith("index.html"));
  // Selecting a row of the contents list navigates the browser directly.
  help->ContentsList()->setCurrentRow(2);
  EXPECT_TRUE(help->Browser()->source().toLocalFile().endsWith("soils.html"));

  // The search ignores case: "Friction ANGLE" finds "friction angle" on the soils page only.
  help->Search(QStringLiteral("Friction ANGLE"));
  ASSERT_EQ(help->ResultList()->count(), 1);
  EXPECT_EQ(help->ResultList()->item(0)->text(), "Soil models");
  // Only getting-started.html holds both words, while soils.html holds just "Sand". The page with
  // both comes first.
  help->Search(QStringLiteral("cantilever sand"));
  EXPECT_EQ(help->ResultList()->item(0)->text(), "Getting started");

  // Help > Contents brings the same window back.
  Trigger(MainCommand::HelpContents);
  // The same window object comes back, not a second help window.
  EXPECT_EQ(window->HelpWindow(), help);
  help->close();
  Settle();

  // Without the manual the window says so itself; no message box.
  QTemporaryDir empty;
  // An empty folder has no index.html. The help window reports this in its own browser text
  // instead of a prompt.
  window->SetManualFolder(empty.path());
  Trigger(MainCommand::HelpContents);
  auto* bare = qobject_cast<THelpWindow*>(window->HelpWindow());
  ASSERT_NE(bare, nullptr);
  EXPECT_TRUE(bare->Browser()->toPlainText().contains("not installed"));
  EXPECT_TRUE(prompts.shown.isEmpty());
  bare->close();
  Settle();

  // The manual shipped with the program opens the same way.
  window->SetManualFolder(QStringLiteral(DORVIK_SOURCE_DIR "/docs/manual"));
  Trigger(MainCommand::HelpContents);
  auto* shipped = qobject_cast<THelpWindow*>(window->HelpWindow());
  ASSERT_NE(shipped, nullptr);
  EXPECT_GT(shipped->ContentsList()->count(), 1);
  shipped->Search(QStringLiteral("free height"));
  EXPECT_GT(shipped->ResultList()->count(), 0);
  Picture(shipped, "help-window");
}

// The access key of a text ("&File" gives f); none without a marked letter.
std::optional<QChar> AccessKey(const QString& text) {
  // An ampersand must be followed by a character other than an ampersand. The key is lowercased so
  // that Alt+F and Alt+f compare equal; for example, "Export Calculation &Report (PDF)..." gives
  // r.
  const int at = text.indexOf(QRegularExpression(QStringLiteral("&[^&]")));
  if (at < 0) return std::nullopt;
  return text.at(at + 1).toLower();
}

// The access keys of a window: the marked letters of its labelled fields,
// buttons, group boxes and tabs, each with what carries it.
std::vector<std::pair<QChar, QString>> AccessKeys(QWidget& window) {
  std::vector<std::pair<QChar, QString>> keys;
  auto add = [&](const QString& text) {
    if (const auto key = AccessKey(text)) keys.emplace_back(*key, text);
  };
  for (QLabel* label : window.findChildren<QLabel*>())
    if (label->buddy()) add(label->text());
  // Check boxes and radio buttons are QAbstractButtons too, so their keys are collected here.
  for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) add(button->text());
  for (QGroupBox* group : window.findChildren<QGroupBox*>()) add(group->title());
  for (QTabBar* tabs : window.findChildren<QTabBar*>())
    for (int i = 0; i < tabs->count(); ++i) add(tabs->tabText(i));
  return keys;
}

// The fields a user enters or chooses something in: each needs a tooltip.
std::vector<QWidget*> InputFields(QWidget& window) {
  std::vector<QWidget*> fields;
  for (QWidget* widget : window.findChildren<QWidget*>()) {
    // Hidden widgets, such as those on tab pages not shown, are skipped and so need no tooltip.
    if (!widget->isVisible()) continue;
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
      // The edit of a spin box or combo box is part of it.
      if (edit->isReadOnly() || qobject_cast<QAbstractSpinBox*>(edit->parentWidget()) ||
          qobject_cast<QComboBox*>(edit->parentWidget()))
        continue;
      fields.push_back(widget);
    } else if (qobject_cast<QAbstractSpinBox*>(widget) || qobject_cast<QComboBox*>(widget) ||
               qobject_cast<QCheckBox*>(widget) || qobject_cast<QRadioButton*>(widget) ||
               qobject_cast<QListWidget*>(widget)) {
      fields.push_back(widget);
    }
  }
  return fields;
}

// A table window's headers and choice boxes at the default font: every
// header has a tooltip and neither is cut off.
void ExpectTableColumnsReadable(TTableForm& form, const std::string& what) {
  auto* grid = form.findChild<QTableWidget*>();
  ASSERT_NE(grid, nullptr) << what;
  // Widths are measured in bold so a header fits even when drawn bold.
  QFont bold = grid->horizontalHeader()->font();
  bold.setBold(true);
  const QFontMetrics boldMetrics(bold);
  // The header draws its text inside a margin on either side.
  const int margins = 2 * grid->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, grid);
  // Column 0 is not checked.
  for (int column = 1; column < grid->columnCount(); ++column) {
    const QTableWidgetItem* header = grid->horizontalHeaderItem(column);
    ASSERT_NE(header, nullptr) << what;
    const std::string name = what + ", column \"" + header->text().simplified().toStdString() + "\"";
    EXPECT_FALSE(header->toolTip().isEmpty()) << name << ": no tooltip";
    for (const QString& line : header->text().split(QLatin1Char('\n')))
      EXPECT_LE(boldMetrics.horizontalAdvance(line) + margins, grid->columnWidth(column)) << name << ": header cut off";
    for (int row = 0; row < grid->rowCount(); ++row)
      if (auto* combo = qobject_cast<QComboBox*>(grid->cellWidget(row, column))) {
        // A choice box in a cell must fit its column at its size hint in every row.
        EXPECT_GE(grid->columnWidth(column), combo->sizeHint().width()) << name << ": choice cut off";
        EXPECT_FALSE(combo->toolTip().isEmpty()) << name << ": choice without tooltip";
      }
  }
}

// With DORVIK_SCREENSHOT_DIR set: the tooltip of `widget` as the user sees
// it, shown `x` pixels from its left, in a picture of the screen around it.
void ShowTipPicture(QWidget* widget, const char* name, int x = 20) {
  if (qEnvironmentVariable("DORVIK_SCREENSHOT_DIR").isEmpty() || !widget || !OnDesktop()) return;
  // For a header view the tooltip comes from the model's header data for the column under `x`. Any
  // other widget supplies its own tooltip.
  const QString tip =
      qobject_cast<QHeaderView*>(widget)
          ? static_cast<QHeaderView*>(widget)
                ->model()
                ->headerData(static_cast<QHeaderView*>(widget)->logicalIndexAt(x), Qt::Horizontal, Qt::ToolTipRole)
                .toString()
          : widget->toolTip();
  const QPoint at = widget->mapToGlobal(QPoint(x, widget->height() / 2));
  QToolTip::showText(at, tip, widget);
  Settle(300);
  // The grab covers 720x200 pixels, starting 160 left of and 60 above the point where the tip is
  // shown.
  const QRect around(at - QPoint(160, 60), QSize(720, 200));
  widget->screen()
      ->grabWindow(0, around.x(), around.y(), around.width(), around.height())
      .save(QDir(qEnvironmentVariable("DORVIK_SCREENSHOT_DIR"))
                .filePath(QString::fromLatin1(name) + QStringLiteral(".png")));
  QToolTip::hideText();
}

std::set<QChar> MenuKeys(const TMainForm& window) {
  std::set<QChar> keys;
  // Only the menu bar's top-level menus count, since their keys are the ones Alt reaches from
  // anywhere in the main window.
  for (QAction* menu : window.menuBar()->actions())
    if (const auto key = AccessKey(menu->text())) keys.insert(*key);
  return keys;
}

// The window's fields have tooltips; its access keys are its own and leave
// the main window's menus alone.
void ExpectTipsAndKeys(QWidget& shown, const std::string& what, const std::set<QChar>& menuKeys) {
  std::set<QChar> seen;
  for (const auto& [key, text] : AccessKeys(shown)) {
    EXPECT_FALSE(menuKeys.count(key)) << what << ": Alt+" << QString(key).toStdString() << " of \""
                                      << text.toStdString() << "\" is a menu's";
    // insert() returns false for a key already collected from this window, which marks a
    // duplicate.
    EXPECT_TRUE(seen.insert(key).second) << what << ": Alt+" << QString(key).toStdString() << " twice (\""
                                         << text.toStdString() << "\")";
  }
  for (QWidget* field : InputFields(shown))
    EXPECT_FALSE(field->toolTip().isEmpty()) << what << ": " << field->metaObject()->className() << " \""
                                             << field->objectName().toStdString() << "\" has no tooltip";
  // Table windows also get the header and choice-box checks.
  if (auto* table = qobject_cast<TTableForm*>(&shown)) ExpectTableColumnsReadable(*table, what);
}

// Runs `open`, which shows a dialog in its own event loop, and checks the
// dialog before closing it.
void ExpectModalTipsAndKeys(const std::function<void()>& open, const std::string& what, const std::set<QChar>& menuKeys,
                            const char* picture) {
  bool seen = false;
  // The zero-delay timer is queued before `open` blocks in the dialog's event loop, so it fires
  // while the dialog is up. If no modal widget exists by then, `seen` stays false and the check
  // below fails.
  QTimer::singleShot(0, qApp, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) return;
    seen = true;
    ExpectTipsAndKeys(*modal, what, menuKeys);
    if (picture) Picture(modal, picture);
    // Rejecting ends the dialog's exec(), so `open` returns and the test goes on.
    if (auto* dialog = qobject_cast<QDialog*>(modal))
      dialog->reject();
    else
      modal->close();
  });
  open();
  EXPECT_TRUE(seen) << what << " did not open";
}

TEST_F(DesktopWindows, EveryWindowGivesItsFieldsTipsAndLeavesTheMenuKeysAlone) {
  OpenAndRun("anchored-wall-tieback-springs.dv5d");
  const std::set<QChar> menuKeys = MenuKeys(*window);
  // This checks that menu keys were found at all, so the key comparisons below test something.
  ASSERT_TRUE(menuKeys.count(QLatin1Char('f')));
  if (auto* summary = window->findChild<TResultsSummary*>()) summary->hide();  // shown after the run

  // Windows opened from the main window's items, checked in the area.
  const struct {
    MainCommand command;
    const char* picture;  // with DORVIK_SCREENSHOT_DIR set
  } items[] = {
      {MainCommand::DataTitle, nullptr},
      {MainCommand::DataProp, "dialog-wall-properties"},
      {MainCommand::DataCSD, "gui-wall-configuration"},
      {MainCommand::OptEditor, nullptr},
      {MainCommand::DataSurcharge, nullptr},
      {MainCommand::DataConLoads, "dialog-concentrated-loads"},
      {MainCommand::DataTieback, "dialog-tieback"},
      {MainCommand::DataSprings, "dialog-springs"},
      {MainCommand::ToolStaged, "dialog-staged-construction"},
      {MainCommand::GrDef, nullptr},
      {MainCommand::CompGeometry, nullptr},
      {MainCommand::Comp3D, nullptr},
      {MainCommand::GrExport, "dialog-export"},
  };
  for (const auto& [command, picture] : items) {
    const std::string name = testing::NameOf(*window, command);
    // `item` points into `name`, which lives for the whole loop body.
    const char* item = name.c_str();
    // Each action is enabled by hand so that windows the project leaves disabled are opened and
    // checked too.
    window->Command(command).setEnabled(true);
    Trigger(command);
    QMdiSubWindow* sub = ActiveSub();
    ASSERT_NE(sub, nullptr) << item;
    ExpectFitted(sub, item);
    ExpectTipsAndKeys(*sub->widget(), item, menuKeys);
    if (picture) Picture(sub, picture);
    if (command == MainCommand::DataCSD)
      ShowTipPicture(sub->widget()->findChild<QWidget*>("FreeHeight"), "tooltip-field");
    // The plot's own dialogs.
    if (auto* plot = qobject_cast<TPlotForm*>(sub->widget())) {
      ExpectModalTipsAndKeys([plot] { plot->ActiveCurvesClick(); }, "Active Curves", menuKeys, "dialog-active-curves");
      ExpectModalTipsAndKeys([plot] { plot->EditLegendClick(); }, "Legend", menuKeys, "dialog-legend");
      ExpectModalTipsAndKeys([plot] { plot->GraphTitleClick(); }, "Graph Caption", menuKeys, "dialog-graph-caption");
      // Save To Disk asks for the file first; its format dialog follows.
      ExpectModalTipsAndKeys([plot] { TdlgFormat(plot).exec(); }, "Save Attributes", menuKeys,
                             "dialog-save-attributes");
    }
    if (auto* view = qobject_cast<TDlgBlock*>(sub->widget())) {
      view->DeformedShapeWindow();
      Settle(100);
      // The deformed-shape window is a child of the 3D view and is found there after being opened.
      auto* deformed = view->findChild<TDlgDeformedShape*>();
      ASSERT_NE(deformed, nullptr);
      ExpectTipsAndKeys(*deformed, "Deformed Shape", menuKeys);
      Picture(deformed, "dialog-deformed-shape");
      deformed->close();
    }
    sub->close();
    Settle();
  }
  ExpectModalTipsAndKeys([this] { window->Command(MainCommand::OptStaged).trigger(); }, "Staged Construction Options",
                         menuKeys, nullptr);

  // Every table window, its headers and choice boxes included.
  for (const auto& [name, table] : window->Tables().All()) {
    // A table with no visible columns opens no window.
    if (table->VisibleColumnCount() == 0) continue;  // no window to open
    // An empty table gets at least one row, or its minimum, so cell choice boxes exist to be
    // checked.
    if (table->RowCount() == 0) table->SetRowCount(std::max(1, table->MinRows()));
    table->Show();
    Settle();
    QMdiSubWindow* sub = ActiveSub();
    ASSERT_NE(sub, nullptr) << name;
    auto* form = qobject_cast<TTableForm*>(sub->widget());
    // The active window must show this very table, not another table's window.
    ASSERT_TRUE(form && form->Table() == table) << name;
    ExpectTipsAndKeys(*form, "table " + name, menuKeys);
    if (name == "PileSect") {
      Picture(sub, "table-wall-stiffness");
      auto* header = form->findChild<QTableWidget*>()->horizontalHeader();
      // The tip is shown 20 pixels into column 4 of the header.
      ShowTipPicture(header, "tooltip-column", header->sectionViewportPosition(4) + 20);
    }
    sub->close();
    Settle();
  }

  // The windows of their own.
  window->ShowResultsSummary();
  Settle(100);
  auto* summary = window->findChild<TResultsSummary*>();
  ASSERT_NE(summary, nullptr);
  ExpectTipsAndKeys(*summary, "Results Summary", menuKeys);
  summary->close();
  TReportViewer* viewer =
      window->ShowReportViewer(folder.filePath(QStringLiteral("anchored-wall-tieback-springs.dv5o")));
  ASSERT_NE(viewer, nullptr);
  ExpectTipsAndKeys(*viewer, "report viewer", menuKeys);
  viewer->close();
  window->SetManualFolder(QStringLiteral(DORVIK_SOURCE_DIR "/docs/manual"));
  Trigger(MainCommand::HelpContents);
  ASSERT_NE(window->HelpWindow(), nullptr);
  ExpectTipsAndKeys(*window->HelpWindow(), "help window", menuKeys);
  window->HelpWindow()->close();
  Settle();
}

}  // namespace
}  // namespace dorvik

/*
 * Builds and runs the main window: an MDI area that holds the project's child windows, one QAction
 * per command shared by the menus and the tool bar, and the handlers for files, options, stages
 * and runs. CommandTable lists one row per MainCommand in enum order, and CreateCommands checks
 * that order before making the actions that BuildMenus and BuildToolBar place. RefreshState takes
 * one TCommandState snapshot and applies each row's enabled, checked and visible rules to its
 * action. Every table command runs through Guarded, which first commits the active child's
 * entries, shows any std::exception in a prompt and then refreshes. Every replacement of the
 * project ends in AfterProjectReplaced, which drops the last run, the results and the plot
 * choices. Results come either from Run Analysis of the saved project or from TakeLiveResults, and
 * both fill plots_ and lastRun_.
 */
#include "gui/main/MainForm.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMimeData>
#include <QProxyStyle>
#include <QSettings>
#include <QStyleOptionMenuItem>
#include <QStatusTipEvent>
#include <QStatusBar>
#include <QSysInfo>
#include <QFile>
#include <QToolBar>
#include <QUrl>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "gui/dialogs/ProjectDialogs.h"
#include "gui/graphics/EarlierRun.h"
#include "gui/graphics/PlotDataReader.h"
#include "gui/graphics/UnclosedBlocks.h"
#include "gui/graphics/widgets/MdiPlacement.h"
#include "gui/main/ChildWindow.h"
#include "gui/main/EmbedmentDialog.h"
#include "gui/main/HelpWindow.h"
#include "gui/main/LiveAnalysis.h"
#include "gui/main/PreRunChecks.h"
#include "gui/main/ResultWindows.h"
#include "gui/main/ProjectFileNames.h"
#include "gui/main/ReportViewer.h"
#include "gui/main/ResultsAge.h"
#include "gui/main/ResultsSummary.h"
#include "gui/main/TextEditor.h"
#include "gui/main/ToolIcons.h"
#include "gui/project/ProjectOpen.h"
#include "gui/project/SafeFile.h"
#include "gui/run/EngineRun.h"
#include "gui/run/OutcomeText.h"
#include "gui/run/ResultsOwner.h"
#include "gui/tables/RegularFile.h"
#include "gui/tables/widgets/TableWindowFactory.h"
#include "gui/prompts/UserPrompts.h"

namespace dorvik {
namespace {

// Settings live in a group named after kProgramVersion, so each distinct version string reads and
// writes its own recent files and editor path.
const char* const kSettingsGroup = kProgramVersion;
// The maker's update page is not known here; the reserved ".example" name
// keeps the query from reaching anybody until it is set.
const char* const kUpdatePage = "https://www.veltra.example/dorvik/update";

// QString::fromStdString reads the bytes as UTF-8 and toStdString writes UTF-8, so these two are
// inverses for any text that fits in either.
QString ToQ(const std::string& text) { return QString::fromStdString(text); }
std::string ToStd(const QString& text) { return text.toStdString(); }

// Yields null both for a null sub-window and for one whose widget is not a TChildWindow (the plot
// and result windows). CloseResultWindows relies on that second case to tell result windows apart
// from child windows.
TChildWindow* ChildOf(QMdiSubWindow* window) {
  return window ? dynamic_cast<TChildWindow*>(window->widget()) : nullptr;
}

// Compares only the last suffix and ignores case, so "wall.DV5D" passes while "wall.dv4d" and
// "wall" fail; FileSaveClick sends any file that fails here to Save As.
bool HasDv5dExtension(const QString& fileName) {
  return QFileInfo(fileName).suffix().compare(QLatin1String("dv5d"), Qt::CaseInsensitive) == 0;
}

// The object names of the menus, in the order of MainMenu.
const char* const kMenuNames[kMainMenuCount] = {
    "FileMenu",  "DataMenu",        "DataSoilMenu", "DataDistMenu", "OptionsMenu", "UnitsMenu", "PressureMenu",
    "StageMenu", "ComputationMenu", "GraphicsMenu", "WindowMenu",   "View3dMenu",  "HelpMenu"};

// The menus show no icons, and keep no room for them: the icons of the
// commands are the tool buttons'.
class TMenuStyle : public QProxyStyle {
 public:
  // Only menu items are measured with the icon removed, so the column reserved for icons goes
  // away; every other element is measured as the base style does.
  QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                         const QWidget* widget) const override {
    if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option); item && type == CT_MenuItem) {
      const QStyleOptionMenuItem plain = WithoutIcons(*item);
      return QProxyStyle::sizeFromContents(type, &plain, size, widget);
    }
    return QProxyStyle::sizeFromContents(type, option, size, widget);
  }
  // Draws menu items from the same icon-less option as sizeFromContents measures them with, so the
  // drawn text and the measured width agree.
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override {
    if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option); item && element == CE_MenuItem) {
      const QStyleOptionMenuItem plain = WithoutIcons(*item);
      QProxyStyle::drawControl(element, &plain, painter, widget);
      return;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
  }

 private:
  // Clearing the icon alone would still keep the column; maxIconWidth = 0 is what takes its width
  // away.
  static QStyleOptionMenuItem WithoutIcons(const QStyleOptionMenuItem& item) {
    QStyleOptionMenuItem plain(item);
    plain.icon = QIcon();
    plain.maxIconWidth = 0;
    return plain;
  }
};

// Hovering a menu item clears the status bar: the menu items share their
// actions with the tool buttons, whose hints are status texts, but show none.
class TNoMenuStatusText : public QObject {
 public:
  using QObject::QObject;
  // Only a non-empty status tip is replaced: an empty tip is sent back to the same object in its
  // place and the original is swallowed. The empty-tip test also stops that replacement from being
  // caught and resent without end when it passes back through this filter.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::StatusTip || static_cast<QStatusTipEvent*>(event)->tip().isEmpty()) return false;
    QStatusTipEvent none{QString()};
    QCoreApplication::sendEvent(watched, &none);
    return true;
  }
};

}  // namespace

// ---------------------------------------------------------------- set-up

TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent) {
  // The order of the steps below matters: the actions exist before the menus and the tool bar
  // place them, and the project exists before the result windows, the live analysis and the first
  // refresh read it.
  setObjectName(QStringLiteral("MainForm"));
  // The engine is looked for beside the program; CompRunClick passes this folder in each run
  // request.
  engineFolder_ = QCoreApplication::applicationDirPath();
  mdi_ = new QMdiArea(this);
  mdi_->setObjectName(QStringLiteral("MdiArea"));
  mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // A sub-window that is activated keeps its own size instead of filling the area.
  mdi_->setOption(QMdiArea::DontMaximizeSubWindowOnActivation, true);
  setCentralWidget(mdi_);
  setAcceptDrops(true);
  // Each activation goes through SubWindowActivated, which commits the entries of the child being
  // left before another one takes over.
  connect(mdi_, &QMdiArea::subWindowActivated, this, &TMainForm::SubWindowActivated);

  // Both table registries open their windows through this factory, so it is set before any project
  // or table can ask for a window.
  tableWindows_ = std::make_unique<TTableWindowFactoryQt>(mdi_);
  tables_.Registry().SetWindowFactory(tableWindows_.get());
  tables_.ChartRegistry().SetWindowFactory(tableWindows_.get());

  // The status text shows the current construction stage of a staged project; RefreshState sets
  // it.
  status_ = new QLabel(this);
  status_->setObjectName(QStringLiteral("StatusText"));
  statusBar()->addWidget(status_, 1);

  // CreateCommands runs while project_ is still empty; RefreshState returns early until the
  // project exists.
  CreateCommands();
  BuildMenus();
  BuildToolBar();
  project_ = std::make_unique<TProgramData>(tables_);
  InstallResultWindows(*this);
  // live_ and resultsAge_ are created before AfterProjectReplaced, so the first WithdrawResults
  // and projectReplaced already reach them.
  live_ = new TLiveAnalysis(*this);
  resultsAge_ = new TResultsAge(*this);
  // The settings fill the recent-file list and the text editor path; the first refresh then shows
  // them.
  ReadSettings();
  AfterProjectReplaced();
  resize(1024, 720);
}

// closing_ keeps SubWindowActivated from committing or refreshing while the sub-windows are being
// torn down.
TMainForm::~TMainForm() {
  // Child windows let go of the tables before the tables go.
  closing_ = true;
  // Every child lets go of its entries first, before any sub-window is deleted, so no child is
  // left pointing at the tables of one already gone.
  for (QMdiSubWindow* window : mdi_->subWindowList())
    if (TChildWindow* child = ChildOf(window)) child->DiscardChild();
  for (QMdiSubWindow* window : mdi_->subWindowList()) delete window;
  // The registries outlive this window's factory, so they are told it is gone.
  tables_.Registry().SetWindowFactory(nullptr);
  tables_.ChartRegistry().SetWindowFactory(nullptr);
}

// ---------------------------------------------------------------- commands

// What the rules of the commands read: the project and what exists of its
// last run, taken once for every refresh.
struct TCommandState {
  // A reference, not a copy: a snapshot is only valid while the project lives, and RefreshState
  // builds and uses one within a single call.
  const TProgramData& p;
  bool staged = false;     // more than one construction stage
  bool generated = false;  // the earth pressure or the p-y curves are generated from the soil layers
  bool inputFile = false;
  bool notesFile = false;
  bool outputFile = false;
  bool results = false;  // plots of a run (or of a live analysis) are at hand
  // Indexed by PlotId; an entry is true when that plot's first group has a curve of two or more
  // points.
  std::array<bool, kPlotCount> plots{};
  bool deformedShape = false;  // the deflection has a point at every node
  bool view3dOpen = false;

  // Reads the flag of one plot by its id, as the Graphics rules do.
  bool Plot(PlotId id) const { return plots[static_cast<std::size_t>(id)]; }
};

using TRule = std::function<bool(const TCommandState&)>;

// One command: the menu item and the tool button it shows as, what it does
// and when it is enabled, checked and shown (no rule: always enabled, not
// checked by the window, always shown).
struct TCommandRow {
  // An empty rule leaves that property of the action untouched by RefreshState, so for example a
  // command with no checked rule keeps whatever check the user or another window gave it.
  TCommandRow(MainCommand id, const char* name, QString text, QString hint, QIcon icon, QKeySequence shortcut,
              std::function<void()> run, TRule enabled = {}, TRule checked = {}, TRule visible = {},
              bool checkable = false, std::optional<MainMenu> submenu = {})
      : id(id),
        name(name),
        text(std::move(text)),
        hint(std::move(hint)),
        icon(std::move(icon)),
        shortcut(std::move(shortcut)),
        run(std::move(run)),
        enabled(std::move(enabled)),
        checked(std::move(checked)),
        visible(std::move(visible)),
        checkable(checkable),
        submenu(submenu) {}

  // Must equal the row's index in CommandTable; CreateCommands refuses the table otherwise.
  MainCommand id;
  const char* name;  // the object name: the item's component name
  QString text;      // the menu text; empty for a tool button only
  QString hint;      // the tool button's tooltip and status text; empty for a menu item only
  QIcon icon;
  QKeySequence shortcut;
  std::function<void()> run;  // none: connected by the window that uses it
  TRule enabled;
  TRule checked;
  TRule visible;
  // Whether the action can show a check mark; the radio groups in CreateCommands rely on their
  // members being checkable.
  bool checkable = false;
  std::optional<MainMenu> submenu;  // the command is the item of this submenu
};

// Each row is built by small factories below: window, text, plot, help and option make run
// actions, and is, plotRule and the named TRule values make the rules. The rows must come in
// exactly the order of MainCommand.
std::vector<TCommandRow> TMainForm::CommandTable() {
  using C = MainCommand;
  // Opens or raises the window of one DialogKind through ShowChildWindow.
  const auto window = [this](DialogKind kind) { return [this, kind] { ShowChildWindow(kind); }; };
  const auto text = [this](const char* extension) {
    return [this, extension] { ShowText(QString::fromLatin1(extension)); };
  };
  // The plot itself is drawn by whoever listens to plotRequested; the second argument is true only
  // for the DMS plot.
  const auto plot = [this](PlotId id, bool three) { return [this, id, three] { emit plotRequested(id, three); }; };
  const auto help = [this](const char* page) { return [this, page] { ShowHelp(QString::fromLatin1(page)); }; };
  // Turns one bool of the project on or off; when a switch goes off, ToggleSwitch closes the forms
  // of the table with the role given here.
  const auto option = [this](bool TProgramData::*field, TableRole closes) {
    return [this, field, closes] { ToggleSwitch(field, closes); };
  };
  // Reads a bool member of the project through a pointer to member, so one lambda serves every
  // Apply... switch.
  const auto is = [](bool TProgramData::*field) { return [field](const TCommandState& s) { return s.p.*field; }; };
  const auto plotRule = [](PlotId id) { return [id](const TCommandState& s) { return s.Plot(id); }; };
  const TRule shortTerm = [](const TCommandState& s) { return !s.p.LongTermAnalysis; };
  const TRule longTerm = [](const TCommandState& s) { return s.p.LongTermAnalysis; };
  const TRule generated = [](const TCommandState& s) { return s.generated; };
  // Choice 1 is the user-specified earth pressure, the one with a distributed-pressure table to
  // edit.
  const TRule userPressure = [](const TCommandState& s) { return s.p.EarthPressureChoice == 1; };
  const TRule output = [](const TCommandState& s) { return s.outputFile; };
  const TRule results = [](const TCommandState& s) { return s.results; };
  const TRule deformed = [](const TCommandState& s) { return s.deformedShape; };
  const TRule view3d = [](const TCommandState& s) { return s.view3dOpen; };
  // Units out of range still check one item: a stored 0 counts as system 1 and a stored 7 as
  // system 3, so exactly one radio item is checked.
  const auto units = [](int system) {
    return [system](const TCommandState& s) { return std::clamp(s.p.Units, 1, 3) == system; };
  };
  const auto pressure = [](int choice) {
    return [choice](const TCommandState& s) { return s.p.EarthPressureChoice == choice; };
  };
  // Stage k is enabled only up to StageCount and checked when it is the current stage; with
  // StageCount 3, Stage 4 and Stage 5 are shown but disabled, and all five are hidden when the
  // project is not staged.
  const auto stage = [this](MainCommand id, const char* name, int k) {
    return TCommandRow{id,
                       name,
                       QStringLiteral("Stage &%1").arg(k),
                       QStringLiteral("Stage Const. %1").arg(k),
                       StageIcon(k),
                       {},
                       [this, k] { SwitchStage(k); },
                       [k](const TCommandState& s) { return k <= s.p.StageCount; },
                       [k](const TCommandState& s) { return k == s.p.CurrentStage; },
                       [](const TCommandState& s) { return s.staged; },
                       true};
  };
  // Only tool buttons take these icons; TMenuStyle keeps them out of the menus.
  const auto tool = [](ToolPicture picture) { return ToolIcon(picture); };
  // An empty QString marks a missing text (a tool button only) or a missing hint (a menu item
  // only).
  const QString none;

  // clang-format off
  std::vector<TCommandRow> rows = {
      {C::FileNew, "FileNew", QStringLiteral("&New"), QStringLiteral("New Data File"), tool(ToolPicture::New),
       QKeySequence(Qt::CTRL | Qt::Key_N), [this] { FileNewClick(); }},
      {C::FileOpen, "FileOpen", QStringLiteral("&Open..."), QStringLiteral("Open Data File"), tool(ToolPicture::Open),
       QKeySequence(Qt::CTRL | Qt::Key_O), [this] { FileOpenClick(); }},
      {C::FileSave, "FileSave", QStringLiteral("&Save"), QStringLiteral("Save Data File"), tool(ToolPicture::Save),
       QKeySequence(Qt::CTRL | Qt::Key_S), [this] { FileSaveClick(); }},
      {C::FileSaveAs, "FileSaveAs", QStringLiteral("Save &As..."), none, {}, {}, [this] { FileSaveAsClick(); }},
      {C::FileReport, "FileReport", QStringLiteral("Export Calculation &Report (PDF)..."), none, {}, {},
       window(DialogKind::CalculationReport), output},
      {C::FileExit, "FileExit", QStringLiteral("E&xit"), none, {}, QKeySequence(Qt::CTRL | Qt::Key_Q),
       [this] { FileExitClick(); }},

      {C::DataTitle, "DataTitle", QStringLiteral("&Title"), QStringLiteral("Title"), tool(ToolPicture::Title), {},
       window(DialogKind::Title)},
      {C::DataProp, "DataProp", QStringLiteral("Wall &Properties"), QStringLiteral("Wall Properties"),
       tool(ToolPicture::Wall), {}, window(DialogKind::WallProperties)},
      {C::DataCSD, "DataCSD", QStringLiteral("&Wall Configuration"), none, {}, {},
       window(DialogKind::WallConfiguration), generated},
      {C::DataSoil, "DataSoil", QStringLiteral("&Soil Layer Data"), none, {}, {}, [this] { OpenTable(tables_.NewSoil()); },
       generated, {}, shortTerm},
      {C::DataSoilSub, "DataSoilSub", QStringLiteral("&Soil Layer Data"), none, {}, {}, {}, generated, {}, longTerm,
       false, MainMenu::DataSoil},
      {C::DataSoilShort, "DataSoilShort", QStringLiteral("Short-Term"), none, {}, {}, [this] { OpenTable(tables_.NewSoil()); }},
      {C::DataSoilLong, "DataSoilLong", QStringLiteral("Long-Term"), none, {}, {}, [this] { OpenTable(tables_.LongSoil()); }},
      {C::DataDist, "DataDist", QStringLiteral("&Distributed Active Earth Pressure"), none, {}, {},
       [this] { OpenTable(tables_.DistLoad()); }, userPressure, {}, shortTerm},
      {C::DataDistSub, "DataDistSub", QStringLiteral("&Distributed Active Earth Pressure"), none, {}, {}, {},
       userPressure, {}, longTerm, false, MainMenu::DataDist},
      {C::DataDistShort, "DataDistShort", QStringLiteral("Short-Term"), none, {}, {}, [this] { OpenTable(tables_.DistLoad()); }},
      {C::DataDistLong, "DataDistLong", QStringLiteral("Long-Term"), none, {}, {}, [this] { OpenTable(tables_.LongDist()); }},
      {C::DataSurcharge, "DataSurcharge", QStringLiteral("&Additional Surcharge Loads"), none, {}, {},
       window(DialogKind::Surcharge), is(&TProgramData::ApplySurcharge)},
      {C::DataConLoads, "DataConLoads", QStringLiteral("&Concentrated Loads on the Wall"), none, {}, {},
       window(DialogKind::ConcentratedLoads), is(&TProgramData::ApplyConcentratedLoads)},
      {C::DataTieback, "DataTieback", QStringLiteral("Tieback (Ground Anchor) Data"), none, {}, {},
       window(DialogKind::Tieback), is(&TProgramData::ApplyTiebacks)},
      {C::DataRestraints, "DataRestraints", QStringLiteral("&Boundary Condition on Deflection or Slope"), none, {}, {},
       [this] { OpenTable(tables_.Soillayer()); }, is(&TProgramData::ApplyRestraints)},
      {C::DataPYMod, "DataPYMod", QStringLiteral("Modification &Factors for p-y Curves"), none, {}, {},
       [this] { OpenTable(tables_.PYMod()); }, is(&TProgramData::ApplyPYModification)},
      {C::DataExtPY, "DataExtPY", QStringLiteral("Sets of &External p-y Curves"), none, {}, {},
       [this] { OpenTable(tables_.PYCurves2()); }, is(&TProgramData::ApplyExternalPY)},
      {C::DataSprings, "DataSprings", QStringLiteral("&Lateral Springs and Rotational Restraints"), none, {}, {},
       window(DialogKind::Springs), is(&TProgramData::ApplySprings)},
      {C::DataMEI, "DataMEI", QStringLiteral("Sets of Nonlinear Moment vs EI Curves"), none, {}, {},
       [this] { OpenTable(tables_.MEICurves2()); }, is(&TProgramData::ApplyMomentEI)},

      {C::UnitsEnglish, "UnitsEnglish", QStringLiteral("&English Units (lbs, in)"), none, {}, {},
       [this] { SetUnitsClick(1); }, {}, units(1), {}, true},
      {C::UnitsSI, "UnitsSI", QStringLiteral("&SI Units (kN, m)"), none, {}, {}, [this] { SetUnitsClick(2); }, {},
       units(2), {}, true},
      {C::UnitsOther, "UnitsOther", QStringLiteral("&Other Units (F, L)"), none, {}, {}, [this] { SetUnitsClick(3); },
       {}, units(3), {}, true},
      {C::EPUser, "EPUser", QStringLiteral("Earth-Pressure Specified by User"), none, {}, {},
       [this] { SetEarthPressureClick(1); }, {}, pressure(1), {}, true},
      {C::EPTriangular, "EPTriangular", QStringLiteral("Generate Triangular-Distribution Earth-Pressure"), none, {}, {},
       [this] { SetEarthPressureClick(2); }, {}, pressure(2), {}, true},
      {C::EPTrapezoidal, "EPTrapezoidal",
       QStringLiteral("Generate Trapezoidal-Distribution Pressure (Anchored Walls)"), none, {}, {},
       [this] { SetEarthPressureClick(3); }, {}, pressure(3), {}, true},
      {C::OptGeneratePY, "OptGeneratePY", QStringLiteral("Generate &p-y Curves"), none, {}, {},
       option(&TProgramData::GeneratePY, TableRole::SoilLayers), {}, is(&TProgramData::GeneratePY), {}, true},
      {C::OptConLoads, "OptConLoads", QStringLiteral("Apply &Concentrated Loads"), none, {}, {},
       option(&TProgramData::ApplyConcentratedLoads, TableRole::ConcentratedLoads), {},
       is(&TProgramData::ApplyConcentratedLoads), {}, true},
      {C::OptTiebacks, "OptTiebacks", QStringLiteral("Apply Tieback (Ground  Anchor)"), none, {}, {},
       option(&TProgramData::ApplyTiebacks, TableRole::Tiebacks), {}, is(&TProgramData::ApplyTiebacks), {}, true},
      {C::OptRestraints, "OptRestraints", QStringLiteral("Apply &Restraints on Deflection or Slope"), none, {}, {},
       option(&TProgramData::ApplyRestraints, TableRole::Restraints), {}, is(&TProgramData::ApplyRestraints), {},
       true},
      {C::OptExtPY, "OptExtPY", QStringLiteral("Apply User Specified p-y Curves (&External)"), none, {}, {},
       option(&TProgramData::ApplyExternalPY, TableRole::PYCurveSets), {}, is(&TProgramData::ApplyExternalPY), {},
       true},
      {C::OptSprings, "OptSprings", QStringLiteral("Apply &Lateral Springs and Rotation Restraints"), none, {}, {},
       option(&TProgramData::ApplySprings, TableRole::Springs), {}, is(&TProgramData::ApplySprings), {}, true},
      {C::OptPYMod, "OptPYMod", QStringLiteral("Apply External p-y &Modification Factors "), none, {}, {},
       option(&TProgramData::ApplyPYModification, TableRole::PYModifiers), {},
       is(&TProgramData::ApplyPYModification), {}, true},
      {C::OptSurcharge, "OptSurcharge", QStringLiteral("Apply Additional Surcharge Loads"), none, {}, {},
       option(&TProgramData::ApplySurcharge, TableRole::Surcharges), {}, is(&TProgramData::ApplySurcharge), {}, true},
      {C::OptMEI, "OptMEI", QStringLiteral("Apply Nonlinear Moment vs EI Curves"), none, {}, {},
       option(&TProgramData::ApplyMomentEI, TableRole::MomentEICurveSets), {}, is(&TProgramData::ApplyMomentEI), {},
       true},
      {C::OptLongTerm, "OptLongTerm", QStringLiteral("Conduct Short-Term and Long-Term &Analyses"), none, {}, {},
       [this] { ToggleLongTerm(); }, [](const TCommandState& s) { return !s.staged; }, longTerm, {}, true},
      {C::OptStaged, "OptStaged", QStringLiteral("Conduct &Staged-Construction Analysis..."), none, {}, {},
       [this] { ShowStagedDialog(true); }, shortTerm, [](const TCommandState& s) { return s.staged; }, {}, true},
      {C::OptEditor, "OptEditor", QStringLiteral("&Option of Text Editor..."), none, {}, {},
       window(DialogKind::TextEditorOption)},

      stage(C::Stage1, "Stage1", 1),
      stage(C::Stage2, "Stage2", 2),
      stage(C::Stage3, "Stage3", 3),
      stage(C::Stage4, "Stage4", 4),
      stage(C::Stage5, "Stage5", 5),
      {C::StageCopy, "StageCopy", QStringLiteral("Copy &Previous Stage"), none, {}, {},
       [this] { CopyPreviousStage(); }, [](const TCommandState& s) { return s.p.CurrentStage >= 2; }},

      {C::CompRun, "CompRun", QStringLiteral("&Run Analysis"), QStringLiteral("Run Analysis"), tool(ToolPicture::Run),
       {}, [this] { CompRunClick(); }},
      {C::CompSummary, "CompSummary", QStringLiteral("Results &Summary"), none, {}, {},
       [this] { ShowResultsSummary(); }},
      // Checked by the live analysis when it is switched on or off.
      {C::CompLive, "CompLive", QStringLiteral("&Live Analysis"), none, {}, {}, [this] { live_->SetOn(!live_->IsOn()); },
       {}, {}, {}, true},
      {C::CompEmbed, "CompEmbed", QStringLiteral("Find &Minimum Embedment..."), none, {}, {},
       [this] { OpenEmbedmentDialog(*this); }},
      {C::CompInput, "CompInput", QStringLiteral("Edit I&nput Text"), none, {}, {}, text(".dv5d"),
       [](const TCommandState& s) { return s.inputFile; }},
      {C::CompNotes, "CompNotes", QStringLiteral("Edit &Processor-Run Notes"), none, {}, {}, text(".dv5r"),
       [](const TCommandState& s) { return s.notesFile; }},
      {C::CompOutput, "CompOutput", QStringLiteral("Edit &Output Text"), QStringLiteral("View Output File"),
       tool(ToolPicture::Output), {}, text(".dv5o"), output},
      {C::CompGeometry, "CompGeometry", QStringLiteral("&View Wall Geometry"), none, {}, {},
       window(DialogKind::SideView), results},
      {C::Comp3D, "Comp3D", QStringLiteral("3D View"), QStringLiteral("3D View"), tool(ToolPicture::View3d), {},
       window(DialogKind::View3d)},

      {C::GrPY, "GrPY", QStringLiteral("p-&y Curves"), QStringLiteral("View p-y Curves"), tool(ToolPicture::PY), {},
       plot(PlotId::PY, false), plotRule(PlotId::PY)},
      {C::GrDef, "GrDef", QStringLiteral("&Deflection vs Depth"), QStringLiteral("Deflection Diagram"),
       tool(ToolPicture::Deflection), {}, plot(PlotId::Def, false), plotRule(PlotId::Def)},
      {C::GrMom, "GrMom", QStringLiteral("&Moment vs Depth"), QStringLiteral("Moment Diagram"),
       tool(ToolPicture::Moment), {}, plot(PlotId::Mom, false), plotRule(PlotId::Mom)},
      {C::GrShear, "GrShear", QStringLiteral("&Shear vs Depth"), QStringLiteral("Shear Diagram"),
       tool(ToolPicture::Shear), {}, plot(PlotId::Shear, false), plotRule(PlotId::Shear)},
      {C::GrReaction, "GrReaction", QStringLiteral("Net &Reaction vs Depth"), QStringLiteral("Net Reaction Diagram"),
       tool(ToolPicture::Reaction), {}, plot(PlotId::Soil, false), plotRule(PlotId::Soil)},
      {C::GrDMS, "GrDMS", QStringLiteral("&Deflection, Moment and Shear"), QStringLiteral("DMV Diagrams"),
       tool(ToolPicture::Three), {}, plot(PlotId::DMS, true),
       [](const TCommandState& s) { return s.Plot(PlotId::Def) && s.Plot(PlotId::Mom) && s.Plot(PlotId::Shear); }},
      {C::GrPressure, "GrPressure", QStringLiteral("Earth &Pressure Distribution"), QStringLiteral("Pressure Diagram"),
       tool(ToolPicture::Pressure), {}, plot(PlotId::LD, false), plotRule(PlotId::LD)},
      {C::GrCombined, "GrCombined", QStringLiteral("Earth Pressure Combined"), none, {}, {},
       plot(PlotId::Combine, false), plotRule(PlotId::Combine)},
      {C::GrExport, "GrExport", QStringLiteral("Export Plots To Excel"), none, {}, {}, window(DialogKind::Export),
       results},

      {C::WinCascade, "WinCascade", QStringLiteral("&Cascade"), none, {}, {}, [this] { mdi_->cascadeSubWindows(); }},
      {C::WinArrange, "WinArrange", QStringLiteral("&Arrange Icons"), none, {}, {}, [this] { mdi_->tileSubWindows(); }},

      {C::View3dDeformed, "View3dDeformed", QStringLiteral("Deformed Shape"), QStringLiteral("Deformed Shape"),
       tool(ToolPicture::Deformed), {}, window(DialogKind::DeformedShape), deformed},

      // The user manual ships beside the program as HTML pages.
      {C::HelpContents, "HelpContents", QStringLiteral("&Contents"), none, {}, QKeySequence(Qt::Key_F1),
       [this] { ShowHelp(QString()); }},
      {C::HelpManual, "HelpManual", QStringLiteral("&User's Manual"), none, {}, {}, help("getting-started.html")},
      {C::HelpTechnical, "HelpTechnical", QStringLiteral("&Technical Manual"), none, {}, {}, help("technical.html")},
      {C::HelpAbout, "HelpAbout", QStringLiteral("&About..."), none, {}, {},
       [this] {
         // The version and release date come from kProgramVersion and kReleaseDate.
         Prompts().About(
             this, QStringLiteral("About DORVIK 2015"),
             QStringLiteral("DORVIK 2015\nVersion %1\nRelease date %2\n\nAnalysis of flexible retaining walls")
                 .arg(QString::fromLatin1(kProgramVersion), QString::fromLatin1(kReleaseDate)));
       }},
      {C::HelpUpdates, "HelpUpdates", QStringLiteral("Check for &Updates"), none, {}, {},
       [this] {
         // The query joins a fixed name, the version, the release date and today's date as
         // MM/dd/yy, separated by semicolons.
         const QString query = QStringLiteral("DORVIK;%1;%2;%3")
                                   .arg(QString::fromLatin1(kProgramVersion), QString::fromLatin1(kReleaseDate),
                                        QDate::currentDate().toString(QStringLiteral("MM/dd/yy")));
         // The page address is fixed in kUpdatePage; the query above is set on it as its query
         // string.
         QUrl url(QString::fromLatin1(kUpdatePage));
         url.setQuery(query);
         // openUrl gives false when no handler could be started, and only then is the user told.
         if (!QDesktopServices::openUrl(url))
           Prompts().Information(this, QStringLiteral("The web browser could not be started."));
       }},

      {C::ToolCSD, "tbCSD", none, QStringLiteral("Wall Configuration"), tool(ToolPicture::Configuration), {},
       window(DialogKind::WallConfiguration)},
      {C::ToolSoil, "tbSoil", none, QStringLiteral("Soil Layers"), tool(ToolPicture::Soil), {},
       [this] { OpenTable(tables_.NewSoil()); }, [](const TCommandState& s) { return !s.p.LongTermAnalysis && s.generated; }},
      // Modeless, unlike the Options menu's item.
      {C::ToolStaged, "tbStaged", none, QStringLiteral("Stage Construction Option"), tool(ToolPicture::Stages), {},
       [this] { ShowStagedDialog(false); }, shortTerm},
      {C::ToolSoilProfile, "tbSoilProfile", none, QStringLiteral("View Soil Profile"), tool(ToolPicture::Profile), {},
       window(DialogKind::SideView)},
      // The open 3D view connects these (ResultWindows).
      {C::ToolPan, "tbPan", none, QStringLiteral("Panning"), tool(ToolPicture::Pan), {}, {}, {}, {}, view3d},
      {C::ToolZoomWindow, "tbZoomWindow", none, QStringLiteral("Zoom Window"), tool(ToolPicture::ZoomWindow), {}, {},
       {}, {}, view3d},
      {C::ToolZooming, "tbZooming", none, QStringLiteral("Zooming"), tool(ToolPicture::Zooming), {}, {}, {}, {},
       view3d},
      {C::ToolRotating, "tbRotating", none, QStringLiteral("Rotating"), tool(ToolPicture::Rotating), {}, {}, {}, {},
       view3d},
      {C::ToolZoomIn, "tbZoomIn", none, QStringLiteral("Zoom In"), tool(ToolPicture::ZoomIn), {}, {}, {}, {}, view3d},
      {C::ToolZoomOut, "tbZoomOut", none, QStringLiteral("Zoom Out"), tool(ToolPicture::ZoomOut), {}, {}, {}, {},
       view3d},
      {C::ToolRestart, "tbRestart", none, QStringLiteral("Restart View"), tool(ToolPicture::Restart), {}, {}, {}, {},
       view3d},
  };
  // clang-format on
  return rows;
}
// Makes one QAction per row and stores it in commands_ at the index of its MainCommand; the menus,
// the tool bar and RefreshState all find the actions there through Command.
void TMainForm::CreateCommands() {
  commandTable_ = CommandTable();
  // A row out of place, or a table whose size differs from kMainCommandCount, throws at start-up
  // instead of letting a rule or a handler reach another command's action.
  for (std::size_t i = 0; i < commandTable_.size(); ++i)
    if (commandTable_[i].id != static_cast<MainCommand>(i) || commandTable_.size() != kMainCommandCount)
      throw std::logic_error("The main window's commands are not in the order of MainCommand");
  for (const TCommandRow& row : commandTable_) {
    // A submenu row gets no action here: Place fills its slot with the submenu's own menu action.
    if (row.submenu) continue;  // its submenu's item is made with the menu
    // A tool-button-only row has no text, so its hint serves as the action's text.
    auto* action = new QAction(row.icon, row.text.isEmpty() ? row.hint : row.text, this);
    action->setObjectName(QString::fromLatin1(row.name));
    // The tool button shows the hint; the menu item shows its text, without
    // the icon.
    if (!row.hint.isEmpty()) {
      action->setIconText(row.hint);
      action->setToolTip(row.hint);
      action->setStatusTip(row.hint);
    }
    // Hides the icon in the menu, while the tool button keeps it.
    action->setIconVisibleInMenu(false);
    if (!row.shortcut.isEmpty()) action->setShortcut(row.shortcut);
    action->setCheckable(row.checkable);
    // Rows without a run action (the 3D view's buttons) are connected by the window that uses
    // them; the others run through Guarded.
    if (row.run) connect(action, &QAction::triggered, this, Guarded(row.run));
    commands_[static_cast<std::size_t>(row.id)] = action;
  }
  // Radio items: one of a group is checked.
  const std::initializer_list<MainCommand> groups[] = {
      {MainCommand::UnitsEnglish, MainCommand::UnitsSI, MainCommand::UnitsOther},
      {MainCommand::EPUser, MainCommand::EPTriangular, MainCommand::EPTrapezoidal},
      {MainCommand::Stage1, MainCommand::Stage2, MainCommand::Stage3, MainCommand::Stage4, MainCommand::Stage5}};
  // A QActionGroup is exclusive by default, so checking one unit system, pressure choice or stage
  // unchecks the rest of its group.
  for (const auto& members : groups) {
    auto* group = new QActionGroup(this);
    for (MainCommand each : members) group->addAction(&Command(each));
  }
}

// Gives the action that CreateCommands stored, or for a submenu row the menu action that Place
// stored; at() throws std::out_of_range for an index past the array.
QAction& TMainForm::Command(MainCommand command) const { return *commands_.at(static_cast<std::size_t>(command)); }

QMenu& TMainForm::Menu(MainMenu menu) const { return *menus_.at(static_cast<std::size_t>(menu)); }

// The 3D view's scene switches are kept apart from commands_ in the order of kSceneSwitchItems.
QAction& TMainForm::SceneSwitchItem(std::size_t index) const { return *sceneSwitchItems_.at(index); }

// If the active child refuses its entries, the command does not run and nothing is refreshed, so
// the user stays on the refused entry. A std::exception from the command is shown in a prompt and
// the state is refreshed all the same.
std::function<void()> TMainForm::Guarded(std::function<void()> command) {
  return [this, command = std::move(command)] {
    if (!CommitActiveChild()) return;
    try {
      command();
    } catch (const std::exception& error) {
      Prompts().Information(this, ToQ(error.what()));
    }
    RefreshState();
  };
}

// Stores the menu in menus_ at the index of its MainMenu and names it from kMenuNames, so Menu(id)
// finds it. Only top-level menus get the commit-and-refresh step before opening; a submenu returns
// early and relies on its parent having done it.
QMenu* TMainForm::AddMenu(QMenu* parent, MainMenu id, const QString& title) {
  const std::size_t index = static_cast<std::size_t>(id);
  QMenu* menu = parent ? parent->addMenu(title) : menuBar()->addMenu(title);
  menu->setObjectName(QString::fromLatin1(kMenuNames[index]));
  menus_[index] = menu;
  menu->setStyle(menuStyle_);
  if (parent) return menu;
  // The active child commits its entries before a menu opens.
  connect(menu, &QMenu::aboutToShow, this, [this] {
    // The active child commits before the menu opens, so the menu's rules read the entries as the
    // user typed them.
    CommitActiveChild();
    RefreshState();
  });
  return menu;
}

// A submenu row becomes a submenu titled with the row's text, and its menu action takes the
// command's slot, so the row's enabled and visible rules apply to the submenu entry.
void TMainForm::Place(QMenu* menu, std::initializer_list<MainCommand> commands) {
  for (MainCommand id : commands) {
    const TCommandRow& row = commandTable_[static_cast<std::size_t>(id)];
    // The submenu must be placed before Menu of its MainMenu is used; BuildMenus places
    // DataSoilSub and DataDistSub before filling them.
    if (row.submenu) {
      commands_[static_cast<std::size_t>(id)] = AddMenu(menu, *row.submenu, row.text)->menuAction();
    } else {
      menu->addAction(&Command(id));
    }
  }
}

void TMainForm::BuildMenus() {
  using C = MainCommand;
  // Menu items show no status text and no icon: the hints and the icons are
  // the tool buttons'.
  menuBar()->installEventFilter(new TNoMenuStatusText(this));
  // The style is parented to the window because setStyle on each menu does not take ownership of
  // it.
  menuStyle_ = new TMenuStyle;
  menuStyle_->setParent(this);

  QMenu* file = AddMenu(nullptr, MainMenu::File, QStringLiteral("&File"));
  Place(file, {C::FileNew, C::FileOpen, C::FileSave, C::FileSaveAs, C::FileReport});
  file->addSeparator();
  // The recent-file items are hidden placeholders, one per slot of TRecentFiles;
  // RebuildRecentItems gives them text and shows those in use. Each captures its own index i.
  for (int i = 0; i < TRecentFiles::kCapacity; ++i) {
    auto* item = file->addAction(QString());
    item->setObjectName(QStringLiteral("Recent%1").arg(i + 1));
    item->setVisible(false);
    connect(item, &QAction::triggered, this, Guarded([this, i] { OpenRecentFile(i); }));
    recentItems_ << item;
  }
  // This separator after the recent files is hidden while the list is empty.
  recentEnd_ = file->addSeparator();
  Place(file, {C::FileExit});

  QMenu* data = AddMenu(nullptr, MainMenu::Data, QStringLiteral("Da&ta"));
  Place(data, {C::DataTitle, C::DataProp, C::DataCSD, C::DataSoil, C::DataSoilSub});
  // Fills the submenu that the DataSoilSub row made just above.
  Place(&Menu(MainMenu::DataSoil), {C::DataSoilShort, C::DataSoilLong});
  Place(data, {C::DataDist, C::DataDistSub});
  Place(&Menu(MainMenu::DataDist), {C::DataDistShort, C::DataDistLong});
  Place(data, {C::DataSurcharge, C::DataConLoads, C::DataTieback, C::DataRestraints, C::DataPYMod, C::DataExtPY,
               C::DataSprings, C::DataMEI});

  QMenu* options = AddMenu(nullptr, MainMenu::Options, QStringLiteral("&Options"));
  // Before Options opens, UserEarthPressure is set to follow the earth-pressure choice, so the two
  // agree whatever changed the choice.
  connect(options, &QMenu::aboutToShow, this,
          [this] { project_->UserEarthPressure = project_->EarthPressureChoice == 1; });
  QMenu* units = AddMenu(options, MainMenu::Units, QStringLiteral("&Units"));
  Place(units, {C::UnitsEnglish, C::UnitsSI, C::UnitsOther});
  QMenu* pressure = AddMenu(options, MainMenu::Pressure, QStringLiteral("Earth-Pressure Options"));
  // A project with no earth-pressure choice (0) gets choice 1 the first time this submenu opens,
  // so one radio item is checked; the refresh makes the check show.
  connect(pressure, &QMenu::aboutToShow, this, [this] {
    if (project_->EarthPressureChoice == 0) {
      project_->EarthPressureChoice = 1;
      RefreshState();
    }
  });
  Place(pressure, {C::EPUser, C::EPTriangular, C::EPTrapezoidal});
  Place(options, {C::OptGeneratePY, C::OptConLoads, C::OptTiebacks, C::OptRestraints, C::OptExtPY, C::OptSprings,
                  C::OptPYMod, C::OptSurcharge, C::OptMEI, C::OptLongTerm, C::OptStaged});
  options->addSeparator();
  Place(options, {C::OptEditor});

  QMenu* stages = AddMenu(nullptr, MainMenu::Stage, QStringLiteral("&Stage Construction"));
  Place(stages, {C::Stage1, C::Stage2, C::Stage3, C::Stage4, C::Stage5});
  stages->addSeparator();
  Place(stages, {C::StageCopy});

  QMenu* computation = AddMenu(nullptr, MainMenu::Computation, QStringLiteral("&Computation"));
  Place(computation, {C::CompRun, C::CompSummary, C::CompLive, C::CompEmbed});
  computation->addSeparator();
  Place(computation, {C::CompInput, C::CompNotes, C::CompOutput});
  computation->addSeparator();
  Place(computation, {C::CompGeometry, C::Comp3D});

  QMenu* graphics = AddMenu(nullptr, MainMenu::Graphics, QStringLiteral("&Graphics"));
  Place(graphics, {C::GrPY, C::GrDef, C::GrMom, C::GrShear, C::GrReaction, C::GrDMS, C::GrPressure, C::GrCombined});
  graphics->addSeparator();
  Place(graphics, {C::GrExport});

  QMenu* window = AddMenu(nullptr, MainMenu::Window, QStringLiteral("&Window"));
  Place(window, {C::WinCascade, C::WinArrange});
  window->addSeparator();
  // The window list is rebuilt each time the menu opens, so it always names the sub-windows open
  // at that moment.
  connect(window, &QMenu::aboutToShow, this, &TMainForm::RebuildWindowMenu);

  QMenu* view3d = AddMenu(nullptr, MainMenu::View3d, QStringLiteral("Show 3DView"));
  // The open 3D view connects the switches (ResultWindows).
  for (const TSceneSwitchItem& each : kSceneSwitchItems) {
    QAction* item = view3d->addAction(QString::fromLatin1(each.caption));
    item->setObjectName(View3dItemName(each));
    item->setCheckable(true);
    sceneSwitchItems_.push_back(item);
  }
  Place(view3d, {C::View3dDeformed});
  // The menu stays hidden until a 3D view opens; RefreshState then shows it from view3dOpen.
  view3d->menuAction()->setVisible(false);

  QMenu* help = AddMenu(nullptr, MainMenu::Help, QStringLiteral("&Help"));
  Place(help, {C::HelpContents, C::HelpManual, C::HelpTechnical});
  help->addSeparator();
  Place(help, {C::HelpAbout, C::HelpUpdates});
}

// The tool bar holds the same QAction objects as the menus, so enabling, checking or hiding one
// command changes both places at once.
void TMainForm::BuildToolBar() {
  using C = MainCommand;
  toolBar_ = addToolBar(QStringLiteral("Tools"));
  toolBar_->setObjectName(QStringLiteral("ToolBar"));
  toolBar_->setIconSize(QSize(24, 24));
  const auto place = [this](std::initializer_list<MainCommand> commands) {
    for (MainCommand id : commands) toolBar_->addAction(&Command(id));
  };
  place({C::FileNew, C::FileOpen, C::FileSave});
  toolBar_->addSeparator();
  place({C::DataTitle, C::DataProp, C::ToolCSD, C::ToolSoil});
  toolBar_->addSeparator();
  place({C::CompRun, C::ToolStaged, C::CompOutput, C::ToolSoilProfile, C::Comp3D});
  toolBar_->addSeparator();
  place({C::GrPY, C::GrDef, C::GrMom, C::GrShear, C::GrReaction, C::GrPressure, C::GrDMS});
  toolBar_->addSeparator();
  // The stage buttons hide when the project is not staged and the 3D buttons when no 3D view is
  // open, so this section mostly shows one set or the other.
  place({C::Stage1, C::Stage2, C::Stage3, C::Stage4, C::Stage5, C::ToolPan, C::ToolZoomWindow, C::ToolZooming,
         C::ToolRotating, C::ToolZoomIn, C::ToolZoomOut, C::ToolRestart, C::View3dDeformed});
}

// ---------------------------------------------------------------- state

QString TMainForm::CaptionFor(const QString& fileName) {
  // Takes the file name without its folder and capitalises its first letter; "wall.dv5d" gives the
  // program name, the version and "Wall.dv5d".
  QString name = QFileInfo(fileName).fileName();
  if (!name.isEmpty()) name[0] = name[0].toUpper();
  return QStringLiteral("DORVIK ") + QString::fromLatin1(kProgramVersion) + QStringLiteral(" - ") + name;
}

// Checks the project's files on disk each time it runs, so removing a file beside the project
// changes the rules at the next refresh.
TCommandState TMainForm::CommandState() const {
  const TProgramData& p = *project_;
  TCommandState s{p};
  s.staged = p.StageCount > 1;
  // Earth-pressure choices 2 and 3 generate the pressure from the soil layers, and GeneratePY
  // generates the p-y curves from them.
  s.generated = p.EarthPressureChoice == 2 || p.EarthPressureChoice == 3 || p.GeneratePY;
  const QString file = ToQ(p.FileName);
  s.inputFile = QFileInfo::exists(file);
  s.notesFile = QFileInfo::exists(ProjectFileWithExtension(file, QStringLiteral(".dv5r")));
  s.outputFile = QFileInfo::exists(ProjectFileWithExtension(file, QStringLiteral(".dv5o")));
  // Results count only while plots are loaded and either came from the live analysis or their plot
  // file still lies beside the project.
  s.results =
      plotsAvailable_ && (livePlots_ || QFileInfo::exists(ProjectFileWithExtension(file, QStringLiteral(".dv5p"))));
  // A plot is offered when its first group has a curve of two points or more.
  for (std::size_t id = 0; id < s.plots.size() && s.results; ++id)
    for (const TLine& line : plots_[static_cast<PlotId>(id)].Group(1))
      if (line.Points.size() > 1) s.plots[id] = true;
  // The deflection must have one point per node: with IncrementCount 40, its first group needs 41
  // points.
  s.deformedShape = s.Plot(PlotId::Def) && plots_[PlotId::Def].PointCount(1) == p.IncrementCount + 1;
  s.view3dOpen = view3dOpen_;
  return s;
}

// Returns while project_ is empty: during construction before the project is made, and while
// LoadReadableProject replaces it.
void TMainForm::RefreshState() {
  if (!project_) return;
  const TCommandState state = CommandState();
  setWindowTitle(CaptionFor(ToQ(state.p.FileName)));
  // The stage number is shown only for a staged project; otherwise the status text is cleared.
  status_->setText(state.staged ? QStringLiteral("Construction Stage Number: %1").arg(state.p.CurrentStage)
                                : QString());
  // Only the rules a row has are applied; the rest of that action keeps its state.
  for (const TCommandRow& row : commandTable_) {
    QAction& action = Command(row.id);
    if (row.enabled) action.setEnabled(row.enabled(state));
    if (row.checked) action.setChecked(row.checked(state));
    if (row.visible) action.setVisible(row.visible(state));
  }
  Menu(MainMenu::Stage).menuAction()->setVisible(state.staged);
  Menu(MainMenu::View3d).menuAction()->setVisible(state.view3dOpen);
  RebuildRecentItems();
}

// Each caption is written relative to the current folder, which changes when a project is opened
// or saved elsewhere.
void TMainForm::RebuildRecentItems() {
  const auto& names = recent_.Names();
  const QString current = QDir::currentPath();
  for (int i = 0; i < recentItems_.size(); ++i) {
    QAction* item = recentItems_[i];
    if (i < recent_.Count()) {
      item->setText(ToQ(RecentFileCaption(i, names[static_cast<std::size_t>(i)], ToStd(current))));
      item->setVisible(true);
    } else {
      item->setVisible(false);
    }
  }
  recentEnd_->setVisible(recent_.Count() > 0);
}

// Removes the entries left by the previous opening (those marked with "childItem") and adds one
// per sub-window, at most 50. deleteLater is used because the menu is in the middle of showing
// when this runs.
void TMainForm::RebuildWindowMenu() {
  QMenu* window = &Menu(MainMenu::Window);
  for (QAction* action : window->actions())
    if (action->property("childItem").toBool()) {
      window->removeAction(action);
      action->deleteLater();
    }
  const auto list = mdi_->subWindowList();
  for (int i = 0; i < list.size() && i < 50; ++i) {
    QMdiSubWindow* sub = list[i];
    QAction* item = window->addAction(sub->windowTitle());
    item->setProperty("childItem", true);
    item->setCheckable(true);
    item->setChecked(sub == mdi_->activeSubWindow());
    // The QPointer turns the item into a no-op once its sub-window has been closed.
    connect(item, &QAction::triggered, this, [this, sub = QPointer<QMdiSubWindow>(sub)] {
      if (sub) mdi_->setActiveSubWindow(sub);
    });
  }
}

// ---------------------------------------------------------------- settings

void TMainForm::ReadSettings() {
  std::vector<std::string> names;
  QString editor;
  QSettings settings(QString::fromLatin1(kSettingsOrganisation), QString::fromLatin1(kSettingsApplication));
  if (settings.status() == QSettings::NoError) {
    settings.beginGroup(QString::fromLatin1(kSettingsGroup));
    editor = settings.value(QStringLiteral("Word Processor")).toString();
    // The keys File1 to FileN, N being the capacity of TRecentFiles, hold the recent files, most
    // recent first as recent_ keeps them.
    for (int i = 1; i <= TRecentFiles::kCapacity; ++i)
      names.push_back(ToStd(settings.value(QStringLiteral("File%1").arg(i)).toString()));
    settings.endGroup();
  }
  recent_.Assign(names);
  SetTextEditorPath(editor);
  RebuildRecentItems();
}

// Keys beyond the current count are removed, so a list that shrank leaves no names of files
// dropped from it.
void TMainForm::WriteSettings() const {
  QSettings settings(QString::fromLatin1(kSettingsOrganisation), QString::fromLatin1(kSettingsApplication));
  settings.beginGroup(QString::fromLatin1(kSettingsGroup));
  settings.setValue(QStringLiteral("Word Processor"), TextEditorPath());
  for (int i = 1; i <= TRecentFiles::kCapacity; ++i) {
    const QString key = QStringLiteral("File%1").arg(i);
    if (i <= recent_.Count())
      settings.setValue(key, ToQ(recent_.Names()[static_cast<std::size_t>(i - 1)]));
    else
      settings.remove(key);
  }
  settings.endGroup();
  settings.sync();  // a failure while writing is ignored
}

// Stores the absolute path, so the same file opened from two folders is one entry, and writes the
// settings at once.
void TMainForm::AddRecentFile(const QString& fileName) {
  recent_.Add(ToStd(QFileInfo(fileName).absoluteFilePath()));
  WriteSettings();
  RebuildRecentItems();
}

// ---------------------------------------------------------------- children

QMdiSubWindow* TMainForm::AddChild(QWidget* child) {
  // The flags give a dialog-like frame with title, system menu, minimise and close, but no
  // maximise button.
  QMdiSubWindow* sub = mdi_->addSubWindow(child, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                                     Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  // Closing a sub-window deletes it together with its widget.
  sub->setAttribute(Qt::WA_DeleteOnClose);
  child->show();
  // Windows without a natural size (the 3D view) ask for a share of the area.
  const QVariant share = child->property("areaShare");
  const QSize content = share.isValid() ? AreaShare(*mdi_, share.toSizeF().width(), share.toSizeF().height())
                                        : child->sizeHint().expandedTo(child->minimumSizeHint());
  PlaceSubWindow(*mdi_, *sub, content);
  return sub;
}

// currentSubWindow stays set when the main window itself is not active, and activeChild_ covers
// the moment none is current. A refused commit brings that child back to front and returns false,
// so Guarded skips the command.
bool TMainForm::CommitActiveChild() {
  QMdiSubWindow* active = mdi_->currentSubWindow();
  if (!active) active = activeChild_;
  TChildWindow* child = ChildOf(active);
  if (!child) return true;
  if (child->CommitChild()) return true;
  mdi_->setActiveSubWindow(active);
  return false;
}

// Commits the child being left; if it refuses, the switch is undone. Otherwise the new child
// refreshes from the project before the commands do.
void TMainForm::SubWindowActivated(QMdiSubWindow* window) {
  if (closing_) return;
  // The same activation reported again does nothing; this is also what ends the queued switch back
  // below.
  if (window == activeChild_) return;
  QMdiSubWindow* previous = activeChild_;
  // Only a switch from one child to another commits; a deactivation to null, as when another
  // application takes focus, does not.
  if (previous && window) {
    if (TChildWindow* child = ChildOf(previous)) {
      if (!child->CommitChild()) {
        // The refused entry must be corrected first.
        QMetaObject::invokeMethod(
            this,
            [this, previous = QPointer<QMdiSubWindow>(previous)] {
              if (previous) mdi_->setActiveSubWindow(previous);
            },
            Qt::QueuedConnection);
        return;
      }
    }
  }
  activeChild_ = window;
  if (TChildWindow* child = ChildOf(window)) child->RefreshChild();
  RefreshState();
}

// Every child reads its entries again from the project, after a change made outside it such as new
// units or a toggled option.
void TMainForm::RefreshChildren() {
  for (QMdiSubWindow* window : mdi_->subWindowList())
    if (TChildWindow* child = ChildOf(window)) child->RefreshChild();
}

// Clears the plots and both availability flags, so no rule or window shows results that no longer
// belong to the project.
void TMainForm::WithdrawResults() {
  ClearResultPlots(plots_);
  plotsAvailable_ = false;
  livePlots_ = false;
  if (resultsAge_) resultsAge_->Withdrawn();
}

// Children discard their entries before closing, so closing does not commit or ask about them; any
// sub-window still listed after closing is deleted outright.
void TMainForm::CloseAllChildren() {
  closing_ = true;
  for (QMdiSubWindow* window : mdi_->subWindowList()) {
    if (TChildWindow* child = ChildOf(window)) child->DiscardChild();
    window->close();
  }
  for (QMdiSubWindow* window : mdi_->subWindowList()) delete window;
  activeChild_ = nullptr;
  closing_ = false;
}

// Deletes only sub-windows that are not TChildWindows: the plot and result windows, which draw
// plots_.
void TMainForm::CloseResultWindows() {
  for (QMdiSubWindow* window : mdi_->subWindowList())
    if (!ChildOf(window)) delete window;
}

void TMainForm::OpenTable(TGridTable& table) { table.Show(); }

void TMainForm::Set3DViewOpen(bool open) {
  view3dOpen_ = open;
  RefreshState();
}

void TMainForm::ShowChildWindow(DialogKind kind) {
  // An open window of this kind is restored and raised rather than a second one made.
  if (QMdiSubWindow* open = dialogs_.value(kind)) {
    open->showNormal();
    mdi_->setActiveSubWindow(open);
    return;
  }
  // Project dialogs are tried first and result windows second; a kind neither makes adds nothing
  // to dialogs_.
  QWidget* window = CreateProjectDialog(kind, *this);
  if (!window) window = CreateResultWindow(kind, *this);
  // The deformed-shape dialog and the calculation report add no window.
  if (window) dialogs_.insert(kind, AddChild(window));
}

// ---------------------------------------------------------------- files

bool TMainForm::AskToSave() {
  // An unmodified project needs no question. On Yes the save's own result decides, so a failed or
  // cancelled save keeps the current project.
  if (!project_->IsModified()) return true;
  switch (Prompts().Confirm(this, QStringLiteral("Do you want to save any changes?"))) {
    case TUserPrompts::Answer::Cancel:
      return false;
    case TUserPrompts::Answer::No:
      return true;
    case TUserPrompts::Answer::Yes:
      return FileSaveClick();
  }
  return false;
}

// The old project is freed before the new one is made on the same tables.
void TMainForm::NewProject() {
  CloseAllChildren();
  project_.reset();
  project_ = std::make_unique<TProgramData>(tables_);
  AfterProjectReplaced();
}

// Keeps the hold when it is already on this file; otherwise the old hold is let go first. A
// project still under kNewProjectFileName holds no file at all.
void TMainForm::HoldProjectFile() {
  const std::string& name = project_->FileName;
  if (projectHold_.Holds(name)) return;
  projectHold_ = TProjectHold();
  if (name == kNewProjectFileName || QFileInfo(ToQ(name)).fileName() == QLatin1String(kNewProjectFileName)) return;
  projectHold_ = TProjectHold(name);
}

// Every path that replaces the project ends here, including a failed open, so nothing of the
// previous project's run, results or plot choices survives.
void TMainForm::AfterProjectReplaced() {
  HoldProjectFile();
  // The last run and its summary belong to the project that was let go.
  lastRun_.reset();
  if (summary_) summary_->hide();
  WithdrawResults();
  ResetPlotChoices(plots_);
  RefreshState();
  emit projectReplaced();
}

void TMainForm::FileNewClick() {
  if (!AskToSave()) return;
  NewProject();
}

// kind starts at 1 and the dialog sets it to the filter the user picked; OpenFile reads the file
// as that kind.
void TMainForm::FileOpenClick() {
  if (!AskToSave()) return;
  const QStringList filters = {QStringLiteral("Dorvik 2015 (*.dv5d)"), QStringLiteral("Dorvik 2013 (*.dv4d)"),
                               QStringLiteral("Dorvik 3.0 (*.dvd)"), QStringLiteral("Dorvik 2.0 (*.dvd)"),
                               QStringLiteral("All Files (*)")};
  int kind = 1;
  const QString name = Prompts().OpenFileName(this, QStringLiteral("Open"), filters, &kind);
  if (name.isEmpty()) return;
  OpenFile(name, kind);
}

// An index outside the list does nothing. The kind is taken from the file's extension, as no
// filter was chosen.
void TMainForm::OpenRecentFile(int index) {
  if (index < 0 || index >= recent_.Count()) return;
  if (!AskToSave()) return;
  const QString name = ToQ(recent_.Names()[static_cast<std::size_t>(index)]);
  OpenFile(name, kindForExtension(ToStd(name)));
}

// A drop does not go through Guarded, so it commits the active child, asks to save and refreshes
// by itself.
void TMainForm::OpenDroppedFile(const QString& fileName) {
  if (!CommitActiveChild() || !AskToSave()) return;
  OpenFile(fileName, kindForExtension(ToStd(fileName)));
  RefreshState();
}

// The checks run in order: existence, readability, and the question about a file held by another
// window; the current project is let go only after all three pass.
bool TMainForm::OpenFile(const QString& fileName, int kind) {
  const QFileInfo info(fileName);
  if (!info.exists()) {
    Prompts().Information(this, QStringLiteral("File not found: ") + fileName);
    return false;
  }
  // A folder, a pipe or a file this user may not read is refused before the
  // current project is let go.
  const std::string unreadable = UnreadableFileReason(ToStd(info.absoluteFilePath()));
  if (!unreadable.empty()) {
    Prompts().Information(this, ToQ(FileNotReadMessage(ToStd(fileName), unreadable)));
    return false;
  }
  // No: the project shown stays.
  const std::string full = ToStd(info.absoluteFilePath());
  // Answering No keeps the project shown.
  if (projectHold_.HeldByAnother(full) &&
      !Prompts().Ask(this, QStringLiteral("The file %1 is open in another DORVIK window. Two windows on one project "
                                          "overwrite each other's saves and stage files.\rDo you want to open it "
                                          "here as well?")
                               .arg(info.absoluteFilePath())))
    return false;
  // A failed load has already left a new project and told the user why, so only success reaches
  // the recent list and the message.
  if (!LoadReadableProject(info, kind)) return false;
  AddRecentFile(info.absoluteFilePath());
  Prompts().Information(
      this, QStringLiteral("Data file: ") + info.absoluteFilePath() + QStringLiteral(", has been read by DORVIK 2015"));
  RefreshState();
  return true;
}

// The children close and the project is freed before reading; a failure then still leaves a new
// project behind, made by ReplaceProjectFromFile. The current folder becomes the project's folder.
bool TMainForm::LoadReadableProject(const QFileInfo& info, int kind) {
  CloseAllChildren();
  project_.reset();
  QDir::setCurrent(info.absolutePath());
  if (!ReplaceProjectFromFile(info.absoluteFilePath(), kind)) return false;
  // Results beside the project are read only when they are not older than the project and belong
  // to it. While live analysis is on, the messages are skipped, since the live analysis brings
  // fresh results.
  if (QFileInfo::exists(ProjectFileWithExtension(info.absoluteFilePath(), QStringLiteral(".dv5p")))) {
    // Results written before the project was last saved are not its results.
    if (PlotDataOlderThanProject(ToStd(info.absoluteFilePath()))) {
      if (!live_ || !live_->IsOn())
        statusBar()->showMessage(
            QStringLiteral("The results beside the project are older than it and are not shown: run the analysis."),
            15000);
    } else if (const std::string other = ResultsOfAnotherProject(ToStd(info.absoluteFilePath())); !other.empty()) {
      if (!live_ || !live_->IsOn())
        statusBar()->showMessage(
            QStringLiteral("The results beside the project are another project's and are not shown: run the "
                           "analysis."),
            15000);
    } else {
      // Silent: a plot file that cannot be read simply leaves no results.
      ReadPlotData(false);
    }
  }
  return true;
}

// Any exception from reading gives a new project and a message. A file that was read only in part
// stays open but returns false, so it goes to no recent list, and Save sends it to Save As.
bool TMainForm::ReplaceProjectFromFile(const QString& absoluteName, int kind) {
  try {
    project_ = openProject(tables_, ToStd(absoluteName), kind);
  } catch (const std::exception& error) {
    // Whatever the failure, the program goes on with a new project.
    project_ = std::make_unique<TProgramData>(tables_);
    AfterProjectReplaced();
    Prompts().Information(this, ToQ(FileNotReadMessage(ToStd(absoluteName), error.what())));
    return false;
  }
  AfterProjectReplaced();
  if (project_->IncompletelyRead) {
    Prompts().Information(this, ToQ(project_->ReadFailure));
    return false;
  }
  return true;
}

// A name with no dot in its last part gets ".dv5d": "wall" becomes "wall.dv5d" and so does
// "a.b/wall", while "wall.txt" is kept as given.
QString TMainForm::CommandLineFileName(const QString& argument) {
  if (QFileInfo(argument).fileName().contains(QLatin1Char('.'))) return argument;
  return argument + QStringLiteral(".dv5d");
}

// A name that does not exist starts a new project without a message; an unreadable one starts a
// new project and says why. A readable file is read as kind 1.
void TMainForm::OpenFromCommandLine(const QString& argument) {
  const QString name = CommandLineFileName(argument);
  const QFileInfo info(name);
  if (!info.exists()) {
    NewProject();
    return;
  }
  const std::string unreadable = UnreadableFileReason(ToStd(info.absoluteFilePath()));
  if (!unreadable.empty()) {
    NewProject();
    Prompts().Information(this, ToQ(FileNotReadMessage(ToStd(name), unreadable)));
    return;
  }
  if (!LoadReadableProject(info, 1)) return;
  RefreshState();
}

// An unnamed project, a file without the .dv5d extension, or one read only in part goes to Save As
// instead of being written over.
bool TMainForm::FileSaveClick() {
  TProgramData& p = *project_;
  const QString name = ToQ(p.FileName);
  if (name == QLatin1String(kNewProjectFileName) || QFileInfo(name).fileName() == QLatin1String(kNewProjectFileName) ||
      !HasDv5dExtension(name) || p.IncompletelyRead)
    return FileSaveAsClick();
  // No: the project goes to another file, and both versions are kept.
  if (p.FileChangedElsewhere() &&
      !Prompts().Ask(this, QStringLiteral("The file %1 was changed by another program since it was opened or last "
                                          "saved here.\rSaving replaces those changes with the project shown here. "
                                          "Do you want to replace it?")
                               .arg(QFileInfo(name).absoluteFilePath())))
    return FileSaveAsClick();
  try {
    // A failed save is shown and gives false, so AskToSave and CompRunClick stop.
    p.SaveToFile();
  } catch (const std::exception& error) {
    Prompts().Information(this, ToQ(error.what()));
    return false;
  }
  HoldProjectFile();  // held by nobody since the window that had it let it go
  RefreshState();
  return true;
}

// Proposes the current name in its folder with .dv5d: "wall.v2.dv4d" is proposed as
// "wall.v2.dv5d".
bool TMainForm::FileSaveAsClick() {
  TProgramData& p = *project_;
  const QFileInfo current(ToQ(p.FileName));
  const QString proposed = QDir(current.path()).filePath(current.completeBaseName() + QStringLiteral(".dv5d"));
  const QString chosen =
      Prompts().SaveFileName(this, QStringLiteral("Save ") + current.fileName() + QStringLiteral(" As"),
                             {QStringLiteral("Dorvik 2015 (*.dv5d)"), QStringLiteral("All Files (*)")}, proposed);
  if (chosen.isEmpty()) return false;
  // The extension is added here to the name the user chose, so the name checked and saved is the
  // absolute name with it.
  const QString absolute = QFileInfo(ProjectFileForSaving(chosen)).absoluteFilePath();
  // The name of a project never saved: saved under it, the project would
  // still count as unnamed, and Save and Run Analysis would ask again.
  if (QFileInfo(absolute).fileName() == QLatin1String(kNewProjectFileName)) {
    Prompts().Information(this, QStringLiteral("The name %1 is kept for new projects that have not been saved yet. "
                                               "Please choose another name.")
                                    .arg(QLatin1String(kNewProjectFileName)));
    return false;
  }
  // Saving over a file held by another window replaces that window's project, so it needs a Yes.
  if (projectHold_.HeldByAnother(ToStd(absolute)) &&
      !Prompts().Ask(this, QStringLiteral("The file %1 is open in another DORVIK window. Saving over it replaces "
                                          "that window's project and stage files.\rDo you want to replace it?")
                               .arg(absolute)))
    return false;
  // The dialog asked about replacing the name as typed, not the one with the
  // extension added.
  if (absolute != QFileInfo(chosen).absoluteFilePath() && QFileInfo::exists(absolute) &&
      !Prompts().Ask(this, QStringLiteral("The file %1 already exists. Do you want to replace it?").arg(absolute)))
    return false;
  try {
    p.SaveAs(ToStd(absolute));
  } catch (const std::exception& error) {
    Prompts().Information(this, ToQ(error.what()));
    return false;
  }
  // The file just written holds the whole project as shown, so Save writes to it from now on.
  p.IncompletelyRead = false;
  HoldProjectFile();
  // The current folder follows the project, as LoadReadableProject makes it do on open.
  QDir::setCurrent(QFileInfo(absolute).absolutePath());
  AddRecentFile(absolute);
  // Every child window is closed after a successful Save As.
  CloseAllChildren();
  RefreshState();
  return true;
}

void TMainForm::FileExitClick() { close(); }

// A refused entry or a cancelled save keeps the window open; otherwise the settings are written
// and the children discarded before it closes.
void TMainForm::closeEvent(QCloseEvent* event) {
  if (!CommitActiveChild() || !AskToSave()) {
    event->ignore();
    return;
  }
  WriteSettings();
  CloseAllChildren();
  event->accept();
}

// Any drag that carries URLs is accepted here; dropEvent decides whether the first one can be
// opened.
void TMainForm::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

// Only the first URL is used, and only when it names a local file.
void TMainForm::dropEvent(QDropEvent* event) {
  const auto urls = event->mimeData()->urls();
  if (urls.isEmpty() || !urls.first().isLocalFile()) return;
  event->acceptProposedAction();
  OpenDroppedFile(urls.first().toLocalFile());
}

// ---------------------------------------------------------------- options

void TMainForm::SetUnitsClick(int system) {
  // Choosing the system already in use does nothing, so no question is asked.
  if (project_->Units == system) return;
  // English and SI convert every value; to or from Other Units nothing is
  // converted, so the same numbers then stand for other quantities.
  if (system == 3 &&
      !Prompts().Ask(this, QStringLiteral("Other Units convert no value: every number stays as shown and is then "
                                          "taken in one consistent force and length unit, so values entered in feet, "
                                          "millimetres or per cubic foot change their meaning.\rDo you want to switch "
                                          "to Other Units?")))
    return;
  // system is never 3 here, since Units equal to system returned above, so at most one of the two
  // questions is asked.
  if (project_->Units == 3 &&
      !Prompts().Ask(this, QStringLiteral("Leaving Other Units converts no value: every number stays as shown and is "
                                          "then taken in the units the headers and labels name.\rDo you want to "
                                          "switch?")))
    return;
  // The new system goes to every stage; the open children show it and unitsChanged reaches the
  // other windows.
  project_->SetUnitsOfEveryStage(system);
  project_->Modified = true;
  RefreshChildren();
  emit unitsChanged();
}

// UserEarthPressure is kept in step with choice 1; the refresh comes from Guarded.
void TMainForm::SetEarthPressureClick(int choice) {
  if (project_->EarthPressureChoice == choice) return;
  project_->EarthPressureChoice = choice;
  project_->UserEarthPressure = choice == 1;
  project_->Modified = true;
}

// Turning a switch off closes the forms of its table; GeneratePY is left out of this, so turning
// it off leaves the soil-layer forms open.
void TMainForm::ToggleSwitch(bool TProgramData::*field, TableRole closes) {
  TProgramData& p = *project_;
  p.*field = !(p.*field);
  p.Modified = true;
  if (!(p.*field) && field != &TProgramData::GeneratePY) p.Table(closes).CloseForms();
  RefreshChildren();  // an open dialog with the same switch shows it as it now is
}

// A staged project keeps its setting; the menu item's rule disables it in that case too.
void TMainForm::ToggleLongTerm() {
  if (project_->StageCount > 1) return;
  project_->LongTermAnalysis = !project_->LongTermAnalysis;
  project_->Modified = true;
}

// An out-of-range stage or the current one does nothing. The children close before the stage
// changes.
void TMainForm::SwitchStage(int stage) {
  if (stage < 1 || stage > project_->StageCount || stage == project_->CurrentStage) return;
  CloseAllChildren();
  const bool wasIncomplete = project_->IncompletelyRead;
  const std::string failureBefore = project_->ReadFailure;
  project_->SwitchStage(stage);
  // A stage file that did not read completely is said, as any other file.
  if (project_->IncompletelyRead && (!wasIncomplete || project_->ReadFailure != failureBefore))
    Prompts().Information(
        this, QStringLiteral("The stage file %1 was not read completely:\r").arg(ToQ(project_->StageFileName)) +
                  ToQ(project_->ReadFailure));
}

// Stage 1 has no previous stage; the copy replaces the current stage only after the user agrees.
void TMainForm::CopyPreviousStage() {
  const int k = project_->CurrentStage;
  if (k < 2) return;
  if (!Prompts().Ask(this,
                     QStringLiteral("Do you want to copy all information from Stage %1 to Stage %2").arg(k - 1).arg(k)))
    return;
  CloseAllChildren();
  project_->CopyPreviousStage();
}

// A long-term project has no staged construction.
void TMainForm::ShowStagedDialog(bool modal) {
  if (project_->LongTermAnalysis) return;
  RunStagedDialog(*this, modal);
}

// ---------------------------------------------------------------- run

bool TMainForm::ReadPlotData(bool reportErrors) {
  const TProgramData& p = *project_;
  const std::string plotFile = ToStd(ProjectFileWithExtension(ToQ(p.FileName), QStringLiteral(".dv5p")));
  const PlotReadResult result = ReadPlotDataFile(plotFile, PlotProjectInfoOf(p), plots_);
  if (result.available)
    MarkUnclosedBlocks(plots_, ToStd(ProjectFileWithExtension(ToQ(p.FileName), QStringLiteral(".dv5o"))), plotFile);
  plotsAvailable_ = result.available;
  if (result.available) project_->MaxPressurePoints = result.largestPressurePointCount;
  if (resultsAge_ && result.available)
    resultsAge_->Taken();
  else if (resultsAge_)
    resultsAge_->Withdrawn();
  if (!result.available && reportErrors) Prompts().Information(this, QString::fromLatin1(kPlotReadFailureMessage));
  return result.available;
}

namespace {

// Reads the text in the local 8-bit encoding, trims it and turns each \n into \r, the line break
// the other prompt texts use.
QString WithCarriageReturns(const std::string& text) {
  QString q = QString::fromLocal8Bit(text.c_str()).trimmed();
  q.replace(QLatin1Char('\n'), QLatin1Char('\r'));
  return q;
}

}  // namespace

// Saves first, and stops when the save fails or is cancelled. The engine runs on the saved file
// while the window waits; afterwards every child window closes, and the summary opens for any run
// that was performed.
void TMainForm::CompRunClick() {
  if (!FileSaveClick()) return;
  TProgramData& p = *project_;
  // A save that ended without naming the project leaves nothing to run.
  if (QFileInfo(ToQ(p.FileName)).fileName() == QLatin1String(kNewProjectFileName)) return;
  // The project was just saved: earlier results are no longer its results,
  // whether this run is refused or refills them. The result windows draw
  // the plots that are cleared.
  CloseResultWindows();
  WithdrawResults();
  // Refused input leaves the results withdrawn and shows every problem at once.
  if (const std::vector<std::string> problems = PreRunProblems(p); !problems.empty()) {
    RefreshState();
    Prompts().Warning(this, ToQ(PreRunWarningText(problems)));
    return;
  }
  const QString projectFile = QFileInfo(ToQ(p.FileName)).absoluteFilePath();

  TRunRequest request;
  // encodeName gives the file system's byte form of each path.
  request.projectFile = QFile::encodeName(projectFile).toStdString();
  request.engineFolder = QFile::encodeName(engineFolder_).toStdString();
  const QString title = ToQ(p.Title).simplified();
  // The first heading is the project's title, or the program name and version when the title is
  // blank.
  request.headingText1 = (title.isEmpty() ? QStringLiteral("DORVIK ") + QString::fromLatin1(kProgramVersion) : title)
                             .toLocal8Bit()
                             .toStdString();
  // The second heading is the user and machine names, with a fixed name when USER is unset.
  QString user = qEnvironmentVariable("USER").simplified();
  if (user.isEmpty()) user = QStringLiteral("DORVIK user");
  request.headingText2 =
      (user + QStringLiteral(", ") + QSysInfo::machineHostName().simplified()).toLocal8Bit().toStdString();
  TRunResult result;
  {
    // RunProject returns only when the run has ended; the wait cursor shows that meanwhile.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    result = RunProject(request);
    QApplication::restoreOverrideCursor();
  }
  // Kept for every outcome, so the Results Summary can show failed runs too.
  lastRun_ = std::make_unique<TRunResult>(result);
  switch (result.status) {
    case TRunStatus::LoadFailed:
      Prompts().Information(this, QStringLiteral("Attempt to initialize DLL failed"));
      statusBar()->showMessage(QString::fromLocal8Bit(result.reason.c_str()), 30000);
      break;
    case TRunStatus::InterfaceMismatch:
      Prompts().Information(this,
                            QStringLiteral("Computations can not be performed. Executable files are not consistent.\r"
                                           "You may need to reinstall the program."));
      break;
    case TRunStatus::NotPerformed:
    case TRunStatus::Busy:
      Prompts().Warning(this, QStringLiteral("Computations could not be performed:\r") +
                                  QString::fromLocal8Bit(result.reason.c_str()));
      break;
    case TRunStatus::Performed: {
      const TRunOutcome& outcome = result.outcome;
      const QString plotFile = ProjectFileWithExtension(projectFile, QStringLiteral(".dv5p"));
      if (outcome.Clean()) {
        Prompts().Information(
            this,
            QStringLiteral("Computations are completed. Please, check output file for results or error messages."));
      } else if (outcome.Stopped()) {
        Prompts().Warning(this, QStringLiteral("The computations stopped with an error:\r") +
                                    WithCarriageReturns(OutcomeProblemsText(outcome)));
      } else {
        Prompts().Warning(this, QStringLiteral("The computations ended with warnings:\r") +
                                    WithCarriageReturns(OutcomeProblemsText(outcome)) +
                                    QStringLiteral("\rPlease, check the Results Summary and the output file."));
      }
      // After an error stop the plot data file holds no complete results;
      // the message above already says why.
      if (!outcome.Stopped()) {
        if (QFileInfo::exists(plotFile))
          ReadPlotData(true);
        else
          Prompts().Information(this, QString::fromLatin1(kPlotReadFailureMessage));
      }
      break;
    }
  }
  CloseAllChildren();
  RefreshState();
  if (result.status == TRunStatus::Performed) ShowResultsSummary();
}

// Takes a live analysis's result as the last run and reads its plot file into plots_. livePlots_
// lets the results count even without a .dv5p beside the project. An empty analysedText gives
// resultsAge_ no text.
void TMainForm::TakeLiveResults(const TRunResult& result, const std::string& analysedText) {
  lastRun_ = std::make_unique<TRunResult>(result);
  if (result.status == TRunStatus::Performed && !result.outcome.Stopped()) {
    const PlotReadResult read = ReadPlotDataFile(result.plotFile, PlotProjectInfoOf(*project_), plots_);
    if (read.available) {
      MarkUnclosedBlocks(plots_, result.reportFile, result.plotFile);
      project_->MaxPressurePoints = read.largestPressurePointCount;
    }
    plotsAvailable_ = read.available;
    livePlots_ = read.available;
    if (resultsAge_ && read.available)
      resultsAge_->Taken(analysedText.empty() ? std::nullopt : std::optional<std::string>(analysedText));
    else if (resultsAge_)
      resultsAge_->Withdrawn();
  } else if (plotsAvailable_) {
    // The latest edit has no results: those shown are of an earlier one,
    // and none are shown rather than those.
    WithdrawResults();
  }
  RefreshState();
}

// The summary is made once, parented to this window, and reused; it shows the last run, from Run
// Analysis or from the live analysis.
void TMainForm::ShowResultsSummary() {
  if (!lastRun_) {
    Prompts().Information(this, QStringLiteral("This project has not been analysed in this session."));
    return;
  }
  if (!summary_) summary_ = new TResultsSummary(this);
  summary_->ShowResult(*lastRun_);
  summary_->show();
  summary_->raise();
  summary_->activateWindow();
}

// ---------------------------------------------------------------- texts and help

void TMainForm::ShowText(const QString& extension) {
  const QString file = extension == QLatin1String(".dv5d")
                           ? QFileInfo(ToQ(project_->FileName)).absoluteFilePath()
                           : ProjectFileWithExtension(QFileInfo(ToQ(project_->FileName)).absoluteFilePath(), extension);
  if (!QFileInfo::exists(file)) {
    Prompts().Information(this, QStringLiteral("The file %1 does not exist.").arg(file));
    return;
  }
  // A report or run notes of an earlier project is opened only when asked for.
  if (extension != QLatin1String(".dv5d")) {
    // A report or notes that do not belong to the project need a Yes before they open.
    const std::string why =
        OutputNotOfProject(ToStd(QFileInfo(ToQ(project_->FileName)).absoluteFilePath()), ToStd(file));
    if (!why.empty() && !Prompts().Ask(this, ToQ(why) + QStringLiteral("\rDo you want to open it anyway?"))) return;
  }
  const QString editor = TextEditorPath().trimmed();
  // The input text is for editing: it goes to the editor only.
  if (extension == QLatin1String(".dv5d")) {
    if (!StartTextEditor(file)) Prompts().Information(this, QString::fromLatin1(kWordProcessorError));
    return;
  }
  // Other texts try the editor first when one is set; otherwise they open read-only in the viewer,
  // and the status bar says so when the editor failed.
  if (!editor.isEmpty() && StartTextEditor(file)) return;
  ShowReportViewer(file);
  if (!editor.isEmpty())
    statusBar()->showMessage(
        QStringLiteral("The text editor \"%1\" could not be started; the file is shown read-only.").arg(editor), 15000);
}

// A file the viewer cannot open deletes the viewer, shows why and gives null.
TReportViewer* TMainForm::ShowReportViewer(const QString& file) {
  auto* viewer = new TReportViewer(this);
  QString why;
  if (!viewer->OpenFile(file, &why)) {
    delete viewer;
    Prompts().Information(this, why);
    return nullptr;
  }
  viewer->show();
  viewer->raise();
  return viewer;
}

// One help window is made when help_ holds none and reused after that; manualFolder_, when set,
// takes the place of ManualFolder(). An empty page shows the window where it is.
void TMainForm::ShowHelp(const QString& page) {
  const QString folder = manualFolder_.isEmpty() ? ManualFolder() : manualFolder_;
  auto* window = qobject_cast<THelpWindow*>(help_.data());
  if (!window) {
    window = new THelpWindow(folder, this);
    help_ = window;
  }
  // A page the manual does not have leaves the window where it is.
  if (!page.isEmpty() && !folder.isEmpty() && QFileInfo::exists(QDir(folder).filePath(page))) window->ShowPage(page);
  window->show();
  window->raise();
  window->activateWindow();
}

}  // namespace dorvik

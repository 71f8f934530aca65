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
#include <QSettings>
#include <QStatusBar>
#include <QSysInfo>
#include <QFile>
#include <QToolBar>
#include <QUrl>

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
#include "gui/main/ResultsSummary.h"
#include "gui/main/TextEditor.h"
#include "gui/main/ToolIcons.h"
#include "gui/project/ProjectOpen.h"
#include "gui/project/SafeFile.h"
#include "gui/run/EngineRun.h"
#include "gui/run/OutcomeText.h"
#include "gui/tables/RegularFile.h"
#include "gui/tables/widgets/TableWindowFactory.h"
#include "gui/prompts/UserPrompts.h"

namespace dorvik {
namespace {

const char* const kSettingsGroup = kProgramVersion;
// The maker's update page is not known here; the reserved ".example" name
// keeps the query from reaching anybody until it is set.
const char* const kUpdatePage = "https://www.veltra.example/dorvik/update";

QString ToQ(const std::string& text) { return QString::fromStdString(text); }
std::string ToStd(const QString& text) { return text.toStdString(); }

TChildWindow* ChildOf(QMdiSubWindow* window) {
  return window ? dynamic_cast<TChildWindow*>(window->widget()) : nullptr;
}

bool HasDv5dExtension(const QString& fileName) {
  return QFileInfo(fileName).suffix().compare(QLatin1String("dv5d"), Qt::CaseInsensitive) == 0;
}

}  // namespace

// ---------------------------------------------------------------- set-up

TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent) {
  setObjectName(QStringLiteral("MainForm"));
  engineFolder_ = QCoreApplication::applicationDirPath();
  mdi_ = new QMdiArea(this);
  mdi_->setObjectName(QStringLiteral("MdiArea"));
  mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  mdi_->setOption(QMdiArea::DontMaximizeSubWindowOnActivation, true);
  setCentralWidget(mdi_);
  setAcceptDrops(true);
  connect(mdi_, &QMdiArea::subWindowActivated, this, &TMainForm::SubWindowActivated);

  tableWindows_ = std::make_unique<TTableWindowFactoryQt>(mdi_);
  tables_.Registry().SetWindowFactory(tableWindows_.get());
  tables_.ChartRegistry().SetWindowFactory(tableWindows_.get());

  status_ = new QLabel(this);
  status_->setObjectName(QStringLiteral("StatusText"));
  statusBar()->addWidget(status_, 1);

  BuildMenus();
  BuildToolBar();
  BindItems();
  project_ = std::make_unique<TProgramData>(tables_);
  InstallResultWindows(*this);
  live_ = new TLiveAnalysis(*this);
  ReadSettings();
  AfterProjectReplaced();
  resize(1024, 720);
}

TMainForm::~TMainForm() {
  // Child windows let go of the tables before the tables go.
  closing_ = true;
  for (QMdiSubWindow* window : mdi_->subWindowList())
    if (TChildWindow* child = ChildOf(window)) child->DiscardChild();
  for (QMdiSubWindow* window : mdi_->subWindowList()) delete window;
  tables_.Registry().SetWindowFactory(nullptr);
  tables_.ChartRegistry().SetWindowFactory(nullptr);
}

QAction* TMainForm::Action(const QString& name) const { return actions_.value(name, nullptr); }

void TMainForm::BindItems() {
  const std::pair<QAction * TMainItems::*, const char*> bindings[] = {
      {&TMainItems::CompGeometry, "CompGeometry"},
      {&TMainItems::CompInput, "CompInput"},
      {&TMainItems::CompNotes, "CompNotes"},
      {&TMainItems::CompOutput, "CompOutput"},
      {&TMainItems::DataConLoads, "DataConLoads"},
      {&TMainItems::DataCSD, "DataCSD"},
      {&TMainItems::DataDist, "DataDist"},
      {&TMainItems::DataDistSub, "DataDistSub"},
      {&TMainItems::DataExtPY, "DataExtPY"},
      {&TMainItems::DataMEI, "DataMEI"},
      {&TMainItems::DataPYMod, "DataPYMod"},
      {&TMainItems::DataRestraints, "DataRestraints"},
      {&TMainItems::DataSoil, "DataSoil"},
      {&TMainItems::DataSoilSub, "DataSoilSub"},
      {&TMainItems::DataSprings, "DataSprings"},
      {&TMainItems::DataSurcharge, "DataSurcharge"},
      {&TMainItems::DataTieback, "DataTieback"},
      {&TMainItems::FileReport, "FileReport"},
      {&TMainItems::GrCombined, "GrCombined"},
      {&TMainItems::GrDef, "GrDef"},
      {&TMainItems::GrDMS, "GrDMS"},
      {&TMainItems::GrExport, "GrExport"},
      {&TMainItems::GrMom, "GrMom"},
      {&TMainItems::GrPressure, "GrPressure"},
      {&TMainItems::GrPY, "GrPY"},
      {&TMainItems::GrReaction, "GrReaction"},
      {&TMainItems::GrShear, "GrShear"},
      {&TMainItems::OptConLoads, "OptConLoads"},
      {&TMainItems::OptExtPY, "OptExtPY"},
      {&TMainItems::OptGeneratePY, "OptGeneratePY"},
      {&TMainItems::OptLongTerm, "OptLongTerm"},
      {&TMainItems::OptMEI, "OptMEI"},
      {&TMainItems::OptPYMod, "OptPYMod"},
      {&TMainItems::OptRestraints, "OptRestraints"},
      {&TMainItems::OptSprings, "OptSprings"},
      {&TMainItems::OptStaged, "OptStaged"},
      {&TMainItems::OptSurcharge, "OptSurcharge"},
      {&TMainItems::OptTiebacks, "OptTiebacks"},
      {&TMainItems::StageCopy, "StageCopy"},
      {&TMainItems::tbDef, "tbDef"},
      {&TMainItems::tbDeformed, "tbDeformed"},
      {&TMainItems::tbDMS, "tbDMS"},
      {&TMainItems::tbMom, "tbMom"},
      {&TMainItems::tbPan, "tbPan"},
      {&TMainItems::tbPressure, "tbPressure"},
      {&TMainItems::tbPY, "tbPY"},
      {&TMainItems::tbReaction, "tbReaction"},
      {&TMainItems::tbRestart, "tbRestart"},
      {&TMainItems::tbRotating, "tbRotating"},
      {&TMainItems::tbShear, "tbShear"},
      {&TMainItems::tbSoil, "tbSoil"},
      {&TMainItems::tbStaged, "tbStaged"},
      {&TMainItems::tbViewOutput, "tbViewOutput"},
      {&TMainItems::tbZoomIn, "tbZoomIn"},
      {&TMainItems::tbZooming, "tbZooming"},
      {&TMainItems::tbZoomOut, "tbZoomOut"},
      {&TMainItems::tbZoomWindow, "tbZoomWindow"},
      {&TMainItems::View3dDeformed, "View3dDeformed"},
  };
  for (const auto& [member, name] : bindings) {
    items_.*member = Action(QString::fromLatin1(name));
    if (!(items_.*member)) throw std::logic_error(std::string("The main window has no item ") + name);
  }
}
QMenu* TMainForm::Menu(const QString& name) const { return menus_.value(name, nullptr); }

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

QAction* TMainForm::AddItem(QMenu* menu, const QString& name, const QString& text, std::function<void()> command,
                            const QKeySequence& shortcut) {
  auto* action = menu->addAction(text);
  action->setObjectName(name);
  if (!shortcut.isEmpty()) action->setShortcut(shortcut);
  if (command) connect(action, &QAction::triggered, this, Guarded(std::move(command)));
  actions_.insert(name, action);
  return action;
}

QAction* TMainForm::AddTool(const QString& name, const QString& hint, const QIcon& icon,
                            std::function<void()> command) {
  auto* action = toolBar_->addAction(icon, hint);
  action->setObjectName(name);
  action->setToolTip(hint);
  action->setStatusTip(hint);
  if (command) connect(action, &QAction::triggered, this, Guarded(std::move(command)));
  actions_.insert(name, action);
  return action;
}

void TMainForm::BuildMenus() {
  QMenuBar* bar = menuBar();
  auto addMenu = [&](const QString& name, const QString& title) {
    QMenu* menu = bar->addMenu(title);
    menu->setObjectName(name);
    menus_.insert(name, menu);
    // The active child commits its entries before a menu opens.
    connect(menu, &QMenu::aboutToShow, this, [this] {
      CommitActiveChild();
      RefreshState();
    });
    return menu;
  };

  QMenu* file = addMenu(QStringLiteral("FileMenu"), QStringLiteral("&File"));
  AddItem(
      file, QStringLiteral("FileNew"), QStringLiteral("&New"), [this] { FileNewClick(); },
      QKeySequence(Qt::CTRL | Qt::Key_N));
  AddItem(
      file, QStringLiteral("FileOpen"), QStringLiteral("&Open..."), [this] { FileOpenClick(); },
      QKeySequence(Qt::CTRL | Qt::Key_O));
  AddItem(
      file, QStringLiteral("FileSave"), QStringLiteral("&Save"), [this] { FileSaveClick(); },
      QKeySequence(Qt::CTRL | Qt::Key_S));
  AddItem(file, QStringLiteral("FileSaveAs"), QStringLiteral("Save &As..."), [this] { FileSaveAsClick(); });
  AddItem(file, QStringLiteral("FileReport"), QStringLiteral("Export Calculation &Report (PDF)..."),
          [this] { ShowChildWindow(DialogKind::CalculationReport); });
  file->addSeparator();
  for (int i = 0; i < TRecentFiles::kCapacity; ++i) {
    auto* item = file->addAction(QString());
    item->setObjectName(QStringLiteral("Recent%1").arg(i + 1));
    item->setVisible(false);
    connect(item, &QAction::triggered, this, Guarded([this, i] { OpenRecentFile(i); }));
    recentItems_ << item;
  }
  recentEnd_ = file->addSeparator();
  AddItem(
      file, QStringLiteral("FileExit"), QStringLiteral("E&xit"), [this] { FileExitClick(); },
      QKeySequence(Qt::CTRL | Qt::Key_Q));

  QMenu* data = addMenu(QStringLiteral("DataMenu"), QStringLiteral("Da&ta"));
  AddItem(data, QStringLiteral("DataTitle"), QStringLiteral("&Title"), [this] { ShowChildWindow(DialogKind::Title); });
  AddItem(data, QStringLiteral("DataProp"), QStringLiteral("Wall &Properties"),
          [this] { ShowChildWindow(DialogKind::WallProperties); });
  AddItem(data, QStringLiteral("DataCSD"), QStringLiteral("&Wall Configuration"),
          [this] { ShowChildWindow(DialogKind::WallConfiguration); });
  AddItem(data, QStringLiteral("DataSoil"), QStringLiteral("&Soil Layer Data"),
          [this] { OpenTable(tables_.NewSoil()); });
  QMenu* soilSub = data->addMenu(QStringLiteral("&Soil Layer Data"));
  soilSub->setObjectName(QStringLiteral("DataSoilMenu"));
  menus_.insert(soilSub->objectName(), soilSub);
  actions_.insert(QStringLiteral("DataSoilSub"), soilSub->menuAction());
  AddItem(soilSub, QStringLiteral("DataSoilShort"), QStringLiteral("Short-Term"),
          [this] { OpenTable(tables_.NewSoil()); });
  AddItem(soilSub, QStringLiteral("DataSoilLong"), QStringLiteral("Long-Term"),
          [this] { OpenTable(tables_.LongSoil()); });
  AddItem(data, QStringLiteral("DataDist"), QStringLiteral("&Distributed Active Earth Pressure"),
          [this] { OpenTable(tables_.DistLoad()); });
  QMenu* distSub = data->addMenu(QStringLiteral("&Distributed Active Earth Pressure"));
  distSub->setObjectName(QStringLiteral("DataDistMenu"));
  menus_.insert(distSub->objectName(), distSub);
  actions_.insert(QStringLiteral("DataDistSub"), distSub->menuAction());
  AddItem(distSub, QStringLiteral("DataDistShort"), QStringLiteral("Short-Term"),
          [this] { OpenTable(tables_.DistLoad()); });
  AddItem(distSub, QStringLiteral("DataDistLong"), QStringLiteral("Long-Term"),
          [this] { OpenTable(tables_.LongDist()); });
  AddItem(data, QStringLiteral("DataSurcharge"), QStringLiteral("&Additional Surcharge Loads"),
          [this] { ShowChildWindow(DialogKind::Surcharge); });
  AddItem(data, QStringLiteral("DataConLoads"), QStringLiteral("&Concentrated Loads on the Wall"),
          [this] { ShowChildWindow(DialogKind::ConcentratedLoads); });
  AddItem(data, QStringLiteral("DataTieback"), QStringLiteral("Tieback (Ground Anchor) Data"),
          [this] { ShowChildWindow(DialogKind::Tieback); });
  AddItem(data, QStringLiteral("DataRestraints"), QStringLiteral("&Boundary Condition on Deflection or Slope"),
          [this] { OpenTable(tables_.Soillayer()); });
  AddItem(data, QStringLiteral("DataPYMod"), QStringLiteral("Modification &Factors for p-y Curves"),
          [this] { OpenTable(tables_.PYMod()); });
  AddItem(data, QStringLiteral("DataExtPY"), QStringLiteral("Sets of &External p-y Curves"),
          [this] { OpenTable(tables_.PYCurves2()); });
  AddItem(data, QStringLiteral("DataSprings"), QStringLiteral("&Lateral Springs and Rotational Restraints"),
          [this] { ShowChildWindow(DialogKind::Springs); });
  AddItem(data, QStringLiteral("DataMEI"), QStringLiteral("Sets of Nonlinear Moment vs EI Curves"),
          [this] { OpenTable(tables_.MEICurves2()); });

  QMenu* options = addMenu(QStringLiteral("OptionsMenu"), QStringLiteral("&Options"));
  connect(options, &QMenu::aboutToShow, this,
          [this] { project_->UserEarthPressure = project_->EarthPressureChoice == 1; });
  QMenu* units = options->addMenu(QStringLiteral("&Units"));
  units->setObjectName(QStringLiteral("UnitsMenu"));
  menus_.insert(units->objectName(), units);
  unitsGroup_ = new QActionGroup(this);
  const QString unitNames[] = {QStringLiteral("UnitsEnglish"), QStringLiteral("UnitsSI"), QStringLiteral("UnitsOther")};
  const QString unitTexts[] = {QStringLiteral("&English Units (lbs, in)"), QStringLiteral("&SI Units (kN, m)"),
                               QStringLiteral("&Other Units (F, L)")};
  for (int i = 0; i < 3; ++i) {
    QAction* item = AddItem(units, unitNames[i], unitTexts[i], [this, i] { SetUnitsClick(i + 1); });
    item->setCheckable(true);
    unitsGroup_->addAction(item);
  }
  QMenu* pressure = options->addMenu(QStringLiteral("Earth-Pressure Options"));
  pressure->setObjectName(QStringLiteral("PressureMenu"));
  menus_.insert(pressure->objectName(), pressure);
  connect(pressure, &QMenu::aboutToShow, this, [this] {
    if (project_->EarthPressureChoice == 0) {
      project_->EarthPressureChoice = 1;
      RefreshState();
    }
  });
  pressureGroup_ = new QActionGroup(this);
  const QString pressureNames[] = {QStringLiteral("EPUser"), QStringLiteral("EPTriangular"),
                                   QStringLiteral("EPTrapezoidal")};
  const QString pressureTexts[] = {QStringLiteral("Earth-Pressure Specified by User"),
                                   QStringLiteral("Generate Triangular-Distribution Earth-Pressure"),
                                   QStringLiteral("Generate Trapezoidal-Distribution Pressure (Anchored Walls)")};
  for (int i = 0; i < 3; ++i) {
    QAction* item = AddItem(pressure, pressureNames[i], pressureTexts[i], [this, i] { SetEarthPressureClick(i + 1); });
    item->setCheckable(true);
    pressureGroup_->addAction(item);
  }
  struct Switch {
    const char* name;
    const char* text;
    bool TProgramData::*field;
    TableRole closes;
  };
  const Switch switches[] = {
      {"OptGeneratePY", "Generate &p-y Curves", &TProgramData::GeneratePY, TableRole::SoilLayers},
      {"OptConLoads", "Apply &Concentrated Loads", &TProgramData::ApplyConcentratedLoads, TableRole::ConcentratedLoads},
      {"OptTiebacks", "Apply Tieback (Ground  Anchor)", &TProgramData::ApplyTiebacks, TableRole::Tiebacks},
      {"OptRestraints", "Apply &Restraints on Deflection or Slope", &TProgramData::ApplyRestraints,
       TableRole::Restraints},
      {"OptExtPY", "Apply User Specified p-y Curves (&External)", &TProgramData::ApplyExternalPY,
       TableRole::PYCurveSets},
      {"OptSprings", "Apply &Lateral Springs and Rotation Restraints", &TProgramData::ApplySprings, TableRole::Springs},
      {"OptPYMod", "Apply External p-y &Modification Factors ", &TProgramData::ApplyPYModification,
       TableRole::PYModifiers},
      {"OptSurcharge", "Apply Additional Surcharge Loads", &TProgramData::ApplySurcharge, TableRole::Surcharges},
      {"OptMEI", "Apply Nonlinear Moment vs EI Curves", &TProgramData::ApplyMomentEI, TableRole::MomentEICurveSets},
  };
  for (const Switch& each : switches) {
    QAction* item = AddItem(options, QString::fromLatin1(each.name), QString::fromLatin1(each.text),
                            [this, each] { ToggleSwitch(each.field, each.closes); });
    item->setCheckable(true);
  }
  AddItem(options, QStringLiteral("OptLongTerm"), QStringLiteral("Conduct Short-Term and Long-Term &Analyses"), [this] {
    ToggleLongTerm();
  })->setCheckable(true);
  AddItem(options, QStringLiteral("OptStaged"), QStringLiteral("Conduct &Staged-Construction Analysis..."), [this] {
    ShowStagedDialog(true);
  })->setCheckable(true);
  options->addSeparator();
  AddItem(options, QStringLiteral("OptEditor"), QStringLiteral("&Option of Text Editor..."),
          [this] { ShowChildWindow(DialogKind::TextEditorOption); });

  QMenu* stages = addMenu(QStringLiteral("StageMenu"), QStringLiteral("&Stage Construction"));
  stageGroup_ = new QActionGroup(this);
  for (int k = 1; k <= 5; ++k) {
    QAction* item = AddItem(stages, QStringLiteral("Stage%1").arg(k), QStringLiteral("Stage &%1").arg(k),
                            [this, k] { SwitchStage(k); });
    item->setCheckable(true);
    stageGroup_->addAction(item);
  }
  stages->addSeparator();
  AddItem(stages, QStringLiteral("StageCopy"), QStringLiteral("Copy &Previous Stage"), [this] { CopyPreviousStage(); });

  QMenu* computation = addMenu(QStringLiteral("ComputationMenu"), QStringLiteral("&Computation"));
  AddItem(computation, QStringLiteral("CompRun"), QStringLiteral("&Run Analysis"), [this] { CompRunClick(); });
  AddItem(computation, QStringLiteral("CompSummary"), QStringLiteral("Results &Summary"),
          [this] { ShowResultsSummary(); });
  AddItem(computation, QStringLiteral("CompLive"), QStringLiteral("&Live Analysis"), [this] {
    live_->SetOn(!live_->IsOn());
  })->setCheckable(true);
  AddItem(computation, QStringLiteral("CompEmbed"), QStringLiteral("Find &Minimum Embedment..."),
          [this] { OpenEmbedmentDialog(*this); });
  computation->addSeparator();
  AddItem(computation, QStringLiteral("CompInput"), QStringLiteral("Edit I&nput Text"),
          [this] { ShowText(QStringLiteral(".dv5d")); });
  AddItem(computation, QStringLiteral("CompNotes"), QStringLiteral("Edit &Processor-Run Notes"),
          [this] { ShowText(QStringLiteral(".dv5r")); });
  AddItem(computation, QStringLiteral("CompOutput"), QStringLiteral("Edit &Output Text"),
          [this] { ShowText(QStringLiteral(".dv5o")); });
  computation->addSeparator();
  AddItem(computation, QStringLiteral("CompGeometry"), QStringLiteral("&View Wall Geometry"),
          [this] { ShowChildWindow(DialogKind::SideView); });
  AddItem(computation, QStringLiteral("Comp3D"), QStringLiteral("3D View"),
          [this] { ShowChildWindow(DialogKind::View3d); });

  QMenu* graphics = addMenu(QStringLiteral("GraphicsMenu"), QStringLiteral("&Graphics"));
  struct PlotItem {
    const char* name;
    const char* text;
    PlotId plot;
    bool three;
  };
  const PlotItem plotItems[] = {
      {"GrPY", "p-&y Curves", PlotId::PY, false},
      {"GrDef", "&Deflection vs Depth", PlotId::Def, false},
      {"GrMom", "&Moment vs Depth", PlotId::Mom, false},
      {"GrShear", "&Shear vs Depth", PlotId::Shear, false},
      {"GrReaction", "Net &Reaction vs Depth", PlotId::Soil, false},
      {"GrDMS", "&Deflection, Moment and Shear", PlotId::DMS, true},
      {"GrPressure", "Earth &Pressure Distribution", PlotId::LD, false},
      {"GrCombined", "Earth Pressure Combined", PlotId::Combine, false},
  };
  for (const PlotItem& each : plotItems)
    AddItem(graphics, QString::fromLatin1(each.name), QString::fromLatin1(each.text),
            [this, each] { emit plotRequested(each.plot, each.three); });
  graphics->addSeparator();
  AddItem(graphics, QStringLiteral("GrExport"), QStringLiteral("Export Plots To Excel"),
          [this] { ShowChildWindow(DialogKind::Export); });

  QMenu* window = addMenu(QStringLiteral("WindowMenu"), QStringLiteral("&Window"));
  AddItem(window, QStringLiteral("WinCascade"), QStringLiteral("&Cascade"), [this] { mdi_->cascadeSubWindows(); });
  AddItem(window, QStringLiteral("WinArrange"), QStringLiteral("&Arrange Icons"), [this] { mdi_->tileSubWindows(); });
  window->addSeparator();
  connect(window, &QMenu::aboutToShow, this, &TMainForm::RebuildWindowMenu);

  QMenu* view3d = addMenu(QStringLiteral("View3dMenu"), QStringLiteral("Show 3DView"));
  // The open 3D view connects the switches (ResultWindows).
  for (const TSceneSwitchItem& each : kSceneSwitchItems)
    AddItem(view3d, View3dItemName(each), QString::fromLatin1(each.caption), {})->setCheckable(true);
  AddItem(view3d, QStringLiteral("View3dDeformed"), QStringLiteral("Deformed Shape"),
          [this] { ShowChildWindow(DialogKind::DeformedShape); });
  view3d->menuAction()->setVisible(false);

  QMenu* help = addMenu(QStringLiteral("HelpMenu"), QStringLiteral("&Help"));
  // The user manual ships beside the program as HTML pages.
  AddItem(
      help, QStringLiteral("HelpContents"), QStringLiteral("&Contents"), [this] { ShowHelp(QString()); },
      QKeySequence(Qt::Key_F1));
  AddItem(help, QStringLiteral("HelpManual"), QStringLiteral("&User's Manual"),
          [this] { ShowHelp(QStringLiteral("getting-started.html")); });
  AddItem(help, QStringLiteral("HelpTechnical"), QStringLiteral("&Technical Manual"),
          [this] { ShowHelp(QStringLiteral("technical.html")); });
  help->addSeparator();
  AddItem(help, QStringLiteral("HelpAbout"), QStringLiteral("&About..."), [this] {
    Prompts().About(this, QStringLiteral("About DORVIK 2015"),
                    QStringLiteral("DORVIK 2015\nVersion %1\nRelease date %2\n\nAnalysis of flexible retaining walls")
                        .arg(QString::fromLatin1(kProgramVersion), QString::fromLatin1(kReleaseDate)));
  });
  AddItem(help, QStringLiteral("HelpUpdates"), QStringLiteral("Check for &Updates"), [this] {
    const QString query = QStringLiteral("DORVIK;%1;%2;%3")
                              .arg(QString::fromLatin1(kProgramVersion), QString::fromLatin1(kReleaseDate),
                                   QDate::currentDate().toString(QStringLiteral("MM/dd/yy")));
    QUrl url(QString::fromLatin1(kUpdatePage));
    url.setQuery(query);
    if (!QDesktopServices::openUrl(url))
      Prompts().Information(this, QStringLiteral("The web browser could not be started."));
  });
}

void TMainForm::BuildToolBar() {
  toolBar_ = addToolBar(QStringLiteral("Tools"));
  toolBar_->setObjectName(QStringLiteral("ToolBar"));
  toolBar_->setIconSize(QSize(24, 24));
  AddTool(QStringLiteral("tbNew"), QStringLiteral("New Data File"), ToolIcon(ToolPicture::New),
          [this] { FileNewClick(); });
  AddTool(QStringLiteral("tbOpen"), QStringLiteral("Open Data File"), ToolIcon(ToolPicture::Open),
          [this] { FileOpenClick(); });
  AddTool(QStringLiteral("tbSave"), QStringLiteral("Save Data File"), ToolIcon(ToolPicture::Save),
          [this] { FileSaveClick(); });
  toolBar_->addSeparator();
  AddTool(QStringLiteral("tbTitle"), QStringLiteral("Title"), ToolIcon(ToolPicture::Title),
          [this] { ShowChildWindow(DialogKind::Title); });
  AddTool(QStringLiteral("tbProp"), QStringLiteral("Wall Properties"), ToolIcon(ToolPicture::Wall),
          [this] { ShowChildWindow(DialogKind::WallProperties); });
  AddTool(QStringLiteral("tbCSD"), QStringLiteral("Wall Configuration"), ToolIcon(ToolPicture::Configuration),
          [this] { ShowChildWindow(DialogKind::WallConfiguration); });
  AddTool(QStringLiteral("tbSoil"), QStringLiteral("Soil Layers"), ToolIcon(ToolPicture::Soil),
          [this] { OpenTable(tables_.NewSoil()); });
  toolBar_->addSeparator();
  AddTool(QStringLiteral("tbRun"), QStringLiteral("Run Analysis"), ToolIcon(ToolPicture::Run),
          [this] { CompRunClick(); });
  AddTool(QStringLiteral("tbStaged"), QStringLiteral("Stage Construction Option"), ToolIcon(ToolPicture::Stages),
          [this] { ShowStagedDialog(false); });
  AddTool(QStringLiteral("tbViewOutput"), QStringLiteral("View Output File"), ToolIcon(ToolPicture::Output),
          [this] { ShowText(QStringLiteral(".dv5o")); });
  AddTool(QStringLiteral("tbSoilProfile"), QStringLiteral("View Soil Profile"), ToolIcon(ToolPicture::Profile),
          [this] { ShowChildWindow(DialogKind::SideView); });
  AddTool(QStringLiteral("tb3D"), QStringLiteral("3D View"), ToolIcon(ToolPicture::View3d),
          [this] { ShowChildWindow(DialogKind::View3d); });
  toolBar_->addSeparator();
  struct PlotTool {
    const char* name;
    const char* hint;
    ToolPicture picture;
    PlotId plot;
    bool three;
  };
  const PlotTool plotTools[] = {
      {"tbPY", "View p-y Curves", ToolPicture::PY, PlotId::PY, false},
      {"tbDef", "Deflection Diagram", ToolPicture::Deflection, PlotId::Def, false},
      {"tbMom", "Moment Diagram", ToolPicture::Moment, PlotId::Mom, false},
      {"tbShear", "Shear Diagram", ToolPicture::Shear, PlotId::Shear, false},
      {"tbReaction", "Net Reaction Diagram", ToolPicture::Reaction, PlotId::Soil, false},
      {"tbPressure", "Pressure Diagram", ToolPicture::Pressure, PlotId::LD, false},
      {"tbDMS", "DMV Diagrams", ToolPicture::Three, PlotId::DMS, true},
  };
  for (const PlotTool& each : plotTools)
    AddTool(QString::fromLatin1(each.name), QString::fromLatin1(each.hint), ToolIcon(each.picture),
            [this, each] { emit plotRequested(each.plot, each.three); });
  toolBar_->addSeparator();
  stageToolGroup_ = new QActionGroup(this);
  for (int k = 1; k <= 5; ++k) {
    QAction* button = AddTool(QStringLiteral("tbStage%1").arg(k), QStringLiteral("Stage Const. %1").arg(k),
                              StageIcon(k), [this, k] { SwitchStage(k); });
    button->setCheckable(true);
    stageToolGroup_->addAction(button);
  }
  const struct {
    const char* name;
    const char* hint;
    ToolPicture picture;
  } viewTools[] = {
      {"tbPan", "Panning", ToolPicture::Pan},
      {"tbZoomWindow", "Zoom Window", ToolPicture::ZoomWindow},
      {"tbZooming", "Zooming", ToolPicture::Zooming},
      {"tbRotating", "Rotating", ToolPicture::Rotating},
      {"tbZoomIn", "Zoom In", ToolPicture::ZoomIn},
      {"tbZoomOut", "Zoom Out", ToolPicture::ZoomOut},
      {"tbRestart", "Restart View", ToolPicture::Restart},
  };
  for (const auto& each : viewTools)
    AddTool(QString::fromLatin1(each.name), QString::fromLatin1(each.hint), ToolIcon(each.picture), {})
        ->setVisible(false);
  AddTool(QStringLiteral("tbDeformed"), QStringLiteral("Deformed Shape"), ToolIcon(ToolPicture::Deformed),
          [this] { ShowChildWindow(DialogKind::DeformedShape); });
}

// ---------------------------------------------------------------- state

QString TMainForm::CaptionFor(const QString& fileName) {
  QString name = QFileInfo(fileName).fileName();
  if (!name.isEmpty()) name[0] = name[0].toUpper();
  return QStringLiteral("DORVIK ") + QString::fromLatin1(kProgramVersion) + QStringLiteral(" - ") + name;
}

bool TMainForm::PlotItemEnabled(PlotId id) const {
  if (!plotsAvailable_ ||
      (!livePlots_ && !QFileInfo::exists(ProjectFileWithExtension(ToQ(project_->FileName), QStringLiteral(".dv5p")))))
    return false;
  const TGraphPlot& plot = plots_[id];
  for (const TLine& line : plot.Group(1))
    if (line.Points.size() > 1) return true;
  return false;
}

void TMainForm::RefreshState() {
  if (!project_) return;
  const TProgramData& p = *project_;
  setWindowTitle(CaptionFor(ToQ(p.FileName)));
  const bool staged = p.StageCount > 1;
  status_->setText(staged ? QStringLiteral("Construction Stage Number: %1").arg(p.CurrentStage) : QString());

  const bool generated = p.EarthPressureChoice == 2 || p.EarthPressureChoice == 3 || p.GeneratePY;
  items_.DataCSD->setEnabled(generated);
  items_.DataSoil->setVisible(!p.LongTermAnalysis);
  items_.DataSoil->setEnabled(generated);
  items_.DataSoilSub->setVisible(p.LongTermAnalysis);
  items_.DataSoilSub->setEnabled(generated);
  items_.DataDist->setVisible(!p.LongTermAnalysis);
  items_.DataDist->setEnabled(p.EarthPressureChoice == 1);
  items_.DataDistSub->setVisible(p.LongTermAnalysis);
  items_.DataDistSub->setEnabled(p.EarthPressureChoice == 1);
  items_.DataSurcharge->setEnabled(p.ApplySurcharge);
  items_.DataConLoads->setEnabled(p.ApplyConcentratedLoads);
  items_.DataTieback->setEnabled(p.ApplyTiebacks);
  items_.DataRestraints->setEnabled(p.ApplyRestraints);
  items_.DataPYMod->setEnabled(p.ApplyPYModification);
  items_.DataExtPY->setEnabled(p.ApplyExternalPY);
  items_.DataSprings->setEnabled(p.ApplySprings);
  items_.DataMEI->setEnabled(p.ApplyMomentEI);

  const int unitIndex = std::clamp(p.Units, 1, 3) - 1;
  unitsGroup_->actions().at(unitIndex)->setChecked(true);
  for (int i = 0; i < 3; ++i) pressureGroup_->actions().at(i)->setChecked(p.EarthPressureChoice == i + 1);
  items_.OptGeneratePY->setChecked(p.GeneratePY);
  items_.OptConLoads->setChecked(p.ApplyConcentratedLoads);
  items_.OptTiebacks->setChecked(p.ApplyTiebacks);
  items_.OptRestraints->setChecked(p.ApplyRestraints);
  items_.OptExtPY->setChecked(p.ApplyExternalPY);
  items_.OptSprings->setChecked(p.ApplySprings);
  items_.OptPYMod->setChecked(p.ApplyPYModification);
  items_.OptSurcharge->setChecked(p.ApplySurcharge);
  items_.OptMEI->setChecked(p.ApplyMomentEI);
  items_.OptLongTerm->setChecked(p.LongTermAnalysis);
  items_.OptLongTerm->setEnabled(!staged);
  items_.OptStaged->setChecked(staged);
  items_.OptStaged->setEnabled(!p.LongTermAnalysis);
  items_.tbStaged->setEnabled(!p.LongTermAnalysis);
  items_.tbSoil->setEnabled(!p.LongTermAnalysis && generated);

  Menu(QStringLiteral("StageMenu"))->menuAction()->setVisible(staged);
  for (int k = 1; k <= 5; ++k) {
    QAction* item = stageGroup_->actions().at(k - 1);
    item->setEnabled(k <= p.StageCount);
    item->setChecked(k == p.CurrentStage);
    QAction* button = stageToolGroup_->actions().at(k - 1);
    button->setVisible(staged);
    button->setEnabled(k <= p.StageCount);
    button->setChecked(k == p.CurrentStage);
  }
  items_.StageCopy->setEnabled(p.CurrentStage >= 2);

  const QString file = ToQ(p.FileName);
  items_.CompInput->setEnabled(QFileInfo::exists(file));
  items_.CompNotes->setEnabled(QFileInfo::exists(ProjectFileWithExtension(file, QStringLiteral(".dv5r"))));
  const bool output = QFileInfo::exists(ProjectFileWithExtension(file, QStringLiteral(".dv5o")));
  items_.CompOutput->setEnabled(output);
  items_.FileReport->setEnabled(output);
  items_.tbViewOutput->setEnabled(output);
  const bool results =
      plotsAvailable_ && (livePlots_ || QFileInfo::exists(ProjectFileWithExtension(file, QStringLiteral(".dv5p"))));
  items_.CompGeometry->setEnabled(results);
  const struct {
    QAction* item;
    QAction* tool;
    PlotId plot;
  } plots[] = {{items_.GrPY, items_.tbPY, PlotId::PY},
               {items_.GrDef, items_.tbDef, PlotId::Def},
               {items_.GrMom, items_.tbMom, PlotId::Mom},
               {items_.GrShear, items_.tbShear, PlotId::Shear},
               {items_.GrReaction, items_.tbReaction, PlotId::Soil},
               {items_.GrPressure, items_.tbPressure, PlotId::LD},
               {items_.GrCombined, nullptr, PlotId::Combine}};
  for (const auto& each : plots) {
    const bool enabled = results && PlotItemEnabled(each.plot);
    each.item->setEnabled(enabled);
    if (each.tool) each.tool->setEnabled(enabled);
  }
  const bool three = items_.GrDef->isEnabled() && items_.GrMom->isEnabled() && items_.GrShear->isEnabled();
  items_.GrDMS->setEnabled(three);
  items_.tbDMS->setEnabled(three);
  items_.GrExport->setEnabled(results);
  const bool deflection =
      results && PlotItemEnabled(PlotId::Def) && plots_[PlotId::Def].PointCount(1) == p.IncrementCount + 1;
  items_.tbDeformed->setEnabled(deflection);
  items_.View3dDeformed->setEnabled(deflection);
  RebuildRecentItems();
}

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

void TMainForm::RebuildWindowMenu() {
  QMenu* window = Menu(QStringLiteral("WindowMenu"));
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
    for (int i = 1; i <= TRecentFiles::kCapacity; ++i)
      names.push_back(ToStd(settings.value(QStringLiteral("File%1").arg(i)).toString()));
    settings.endGroup();
  }
  recent_.Assign(names);
  SetTextEditorPath(editor);
  RebuildRecentItems();
}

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

void TMainForm::AddRecentFile(const QString& fileName) {
  recent_.Add(ToStd(QFileInfo(fileName).absoluteFilePath()));
  WriteSettings();
  RebuildRecentItems();
}

// ---------------------------------------------------------------- children

QMdiSubWindow* TMainForm::AddChild(QWidget* child) {
  QMdiSubWindow* sub = mdi_->addSubWindow(child, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                                     Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  sub->setAttribute(Qt::WA_DeleteOnClose);
  child->show();
  // Windows without a natural size (the 3D view) ask for a share of the area.
  const QVariant share = child->property("areaShare");
  const QSize content = share.isValid() ? AreaShare(*mdi_, share.toSizeF().width(), share.toSizeF().height())
                                        : child->sizeHint().expandedTo(child->minimumSizeHint());
  PlaceSubWindow(*mdi_, *sub, content);
  return sub;
}

bool TMainForm::CommitActiveChild() {
  QMdiSubWindow* active = mdi_->currentSubWindow();
  if (!active) active = activeChild_;
  TChildWindow* child = ChildOf(active);
  if (!child) return true;
  if (child->CommitChild()) return true;
  mdi_->setActiveSubWindow(active);
  return false;
}

void TMainForm::SubWindowActivated(QMdiSubWindow* window) {
  if (closing_) return;
  if (window == activeChild_) return;
  QMdiSubWindow* previous = activeChild_;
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

void TMainForm::CloseResultWindows() {
  for (QMdiSubWindow* window : mdi_->subWindowList())
    if (!ChildOf(window)) delete window;
}

void TMainForm::OpenTable(TGridTable& table) { table.Show(); }

void TMainForm::Set3DViewOpen(bool open) {
  view3dOpen_ = open;
  Menu(QStringLiteral("View3dMenu"))->menuAction()->setVisible(open);
  for (QAction* tool : {items_.tbPan, items_.tbZoomWindow, items_.tbZooming, items_.tbRotating, items_.tbZoomIn,
                        items_.tbZoomOut, items_.tbRestart})
    tool->setVisible(open);
  RefreshState();
}

void TMainForm::ShowChildWindow(DialogKind kind) {
  if (QMdiSubWindow* open = dialogs_.value(kind)) {
    open->showNormal();
    mdi_->setActiveSubWindow(open);
    return;
  }
  QWidget* window = CreateProjectDialog(kind, *this);
  if (!window) window = CreateResultWindow(kind, *this);
  // The deformed-shape dialog and the calculation report add no window.
  if (window) dialogs_.insert(kind, AddChild(window));
}

// ---------------------------------------------------------------- files

bool TMainForm::AskToSave() {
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

void TMainForm::NewProject() {
  CloseAllChildren();
  project_.reset();
  project_ = std::make_unique<TProgramData>(tables_);
  AfterProjectReplaced();
}

void TMainForm::AfterProjectReplaced() {
  ClearResultPlots(plots_);
  ResetPlotChoices(plots_);
  plotsAvailable_ = false;
  livePlots_ = false;
  RefreshState();
  emit projectReplaced();
}

void TMainForm::FileNewClick() {
  if (!AskToSave()) return;
  NewProject();
}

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

void TMainForm::OpenRecentFile(int index) {
  if (index < 0 || index >= recent_.Count()) return;
  if (!AskToSave()) return;
  const QString name = ToQ(recent_.Names()[static_cast<std::size_t>(index)]);
  OpenFile(name, kindForExtension(ToStd(name)));
}

void TMainForm::OpenDroppedFile(const QString& fileName) {
  if (!CommitActiveChild() || !AskToSave()) return;
  OpenFile(fileName, kindForExtension(ToStd(fileName)));
  RefreshState();
}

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
  if (!LoadReadableProject(info, kind)) return false;
  AddRecentFile(info.absoluteFilePath());
  Prompts().Information(
      this, QStringLiteral("Data file: ") + info.absoluteFilePath() + QStringLiteral(", has been read by DORVIK 2015"));
  RefreshState();
  return true;
}

bool TMainForm::LoadReadableProject(const QFileInfo& info, int kind) {
  CloseAllChildren();
  project_.reset();
  QDir::setCurrent(info.absolutePath());
  if (!ReplaceProjectFromFile(info.absoluteFilePath(), kind)) return false;
  if (QFileInfo::exists(ProjectFileWithExtension(info.absoluteFilePath(), QStringLiteral(".dv5p"))))
    ReadPlotData(false);
  return true;
}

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

QString TMainForm::CommandLineFileName(const QString& argument) {
  if (QFileInfo(argument).fileName().contains(QLatin1Char('.'))) return argument;
  return argument + QStringLiteral(".dv5d");
}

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

bool TMainForm::FileSaveClick() {
  TProgramData& p = *project_;
  const QString name = ToQ(p.FileName);
  if (name == QLatin1String(kNewProjectFileName) || QFileInfo(name).fileName() == QLatin1String(kNewProjectFileName) ||
      !HasDv5dExtension(name) || p.IncompletelyRead)
    return FileSaveAsClick();
  try {
    p.SaveToFile();
  } catch (const std::exception& error) {
    Prompts().Information(this, ToQ(error.what()));
    return false;
  }
  RefreshState();
  return true;
}

bool TMainForm::FileSaveAsClick() {
  TProgramData& p = *project_;
  const QFileInfo current(ToQ(p.FileName));
  const QString proposed = QDir(current.path()).filePath(current.completeBaseName() + QStringLiteral(".dv5d"));
  const QString chosen =
      Prompts().SaveFileName(this, QStringLiteral("Save ") + current.fileName() + QStringLiteral(" As"),
                             {QStringLiteral("Dorvik 2015 (*.dv5d)"), QStringLiteral("All Files (*)")}, proposed);
  if (chosen.isEmpty()) return false;
  const QString absolute = QFileInfo(ProjectFileForSaving(chosen)).absoluteFilePath();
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
  p.IncompletelyRead = false;
  QDir::setCurrent(QFileInfo(absolute).absolutePath());
  AddRecentFile(absolute);
  CloseAllChildren();
  RefreshState();
  return true;
}

void TMainForm::FileExitClick() { close(); }

void TMainForm::closeEvent(QCloseEvent* event) {
  if (!CommitActiveChild() || !AskToSave()) {
    event->ignore();
    return;
  }
  WriteSettings();
  CloseAllChildren();
  event->accept();
}

void TMainForm::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void TMainForm::dropEvent(QDropEvent* event) {
  const auto urls = event->mimeData()->urls();
  if (urls.isEmpty() || !urls.first().isLocalFile()) return;
  event->acceptProposedAction();
  OpenDroppedFile(urls.first().toLocalFile());
}

// ---------------------------------------------------------------- options

void TMainForm::SetUnitsClick(int system) {
  if (project_->Units == system) return;
  project_->SetUnits(system);
  project_->Modified = true;
  for (QMdiSubWindow* window : mdi_->subWindowList())
    if (TChildWindow* child = ChildOf(window)) child->RefreshChild();
}

void TMainForm::SetEarthPressureClick(int choice) {
  if (project_->EarthPressureChoice == choice) return;
  project_->EarthPressureChoice = choice;
  project_->UserEarthPressure = choice == 1;
  project_->Modified = true;
}

void TMainForm::ToggleSwitch(bool TProgramData::*field, TableRole closes) {
  TProgramData& p = *project_;
  p.*field = !(p.*field);
  p.Modified = true;
  if (!(p.*field) && field != &TProgramData::GeneratePY) p.Table(closes).CloseForms();
}

void TMainForm::ToggleLongTerm() {
  if (project_->StageCount > 1) return;
  project_->LongTermAnalysis = !project_->LongTermAnalysis;
  project_->Modified = true;
}

void TMainForm::SwitchStage(int stage) {
  if (stage < 1 || stage > project_->StageCount || stage == project_->CurrentStage) return;
  CloseAllChildren();
  project_->SwitchStage(stage);
}

void TMainForm::CopyPreviousStage() {
  const int k = project_->CurrentStage;
  if (k < 2) return;
  if (!Prompts().Ask(this,
                     QStringLiteral("Do you want to copy all information from Stage %1 to Stage %2").arg(k - 1).arg(k)))
    return;
  CloseAllChildren();
  project_->CopyPreviousStage();
}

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
  if (!result.available && reportErrors) Prompts().Information(this, QString::fromLatin1(kPlotReadFailureMessage));
  return result.available;
}

namespace {

QString WithCarriageReturns(const std::string& text) {
  QString q = QString::fromLocal8Bit(text.c_str()).trimmed();
  q.replace(QLatin1Char('\n'), QLatin1Char('\r'));
  return q;
}

}  // namespace

void TMainForm::CompRunClick() {
  if (!FileSaveClick()) return;
  TProgramData& p = *project_;
  if (QFileInfo(ToQ(p.FileName)).fileName() == QLatin1String(kNewProjectFileName)) return;
  if (const std::vector<std::string> problems = PreRunProblems(p); !problems.empty()) {
    Prompts().Warning(this, ToQ(PreRunWarningText(problems)));
    return;
  }
  const QString projectFile = QFileInfo(ToQ(p.FileName)).absoluteFilePath();
  // The result windows draw the plots that are about to be refilled.
  CloseResultWindows();
  ClearResultPlots(plots_);
  plotsAvailable_ = false;
  livePlots_ = false;

  TRunRequest request;
  request.projectFile = QFile::encodeName(projectFile).toStdString();
  request.engineFolder = QFile::encodeName(engineFolder_).toStdString();
  const QString title = ToQ(p.Title).simplified();
  request.headingText1 = (title.isEmpty() ? QStringLiteral("DORVIK ") + QString::fromLatin1(kProgramVersion) : title)
                             .toLocal8Bit()
                             .toStdString();
  QString user = qEnvironmentVariable("USER").simplified();
  if (user.isEmpty()) user = QStringLiteral("DORVIK user");
  request.headingText2 =
      (user + QStringLiteral(", ") + QSysInfo::machineHostName().simplified()).toLocal8Bit().toStdString();
  TRunResult result;
  {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    result = RunProject(request);
    QApplication::restoreOverrideCursor();
  }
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

void TMainForm::TakeLiveResults(const TRunResult& result) {
  lastRun_ = std::make_unique<TRunResult>(result);
  if (result.status == TRunStatus::Performed && !result.outcome.Stopped()) {
    const PlotReadResult read = ReadPlotDataFile(result.plotFile, PlotProjectInfoOf(*project_), plots_);
    if (read.available) {
      MarkUnclosedBlocks(plots_, result.reportFile, result.plotFile);
      project_->MaxPressurePoints = read.largestPressurePointCount;
    }
    plotsAvailable_ = read.available;
    livePlots_ = read.available;
  }
  RefreshState();
}

void TMainForm::ShowResultsSummary() {
  if (!lastRun_) {
    Prompts().Information(this, QStringLiteral("No analysis has been run in this session."));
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
  const QString editor = TextEditorPath().trimmed();
  // The input text is for editing: it goes to the editor only.
  if (extension == QLatin1String(".dv5d")) {
    if (!StartTextEditor(file)) Prompts().Information(this, QString::fromLatin1(kWordProcessorError));
    return;
  }
  if (!editor.isEmpty() && StartTextEditor(file)) return;
  ShowReportViewer(file);
  if (!editor.isEmpty())
    statusBar()->showMessage(
        QStringLiteral("The text editor \"%1\" could not be started; the file is shown read-only.").arg(editor), 15000);
}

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

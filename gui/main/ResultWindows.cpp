#include "gui/main/ResultWindows.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QOpenGLWidget>

#include <cstddef>
#include <iterator>
#include <memory>
#include <utility>

#include "gui/export/ExportDlg.h"
#include "gui/graphics/widgets/PlotWindows.h"
#include "gui/main/CalculationReportExport.h"
#include "gui/main/MainForm.h"
#include "gui/main/ResultsAge.h"
#include "gui/prompts/UserPrompts.h"
#include "gui/views/PileSide.h"
#include "gui/views/View3dUnit1.h"
#include "gui/views/glWindow.h"

namespace dorvik {
namespace {

// Keeps the plot windows of one main window; a child object of the form, so
// it goes with the form (whose sub-windows are deleted before its plots).
class TPlotWindowsHost : public QObject {
 public:
  explicit TPlotWindowsHost(TMainForm& form) : QObject(&form), windows(*form.MdiArea()) {}
  TPlotWindows windows;
};

template <class Window>
Window* OpenWindow(const TMainForm& form) {
  for (QMdiSubWindow* sub : form.MdiArea()->subWindowList())
    if (auto* window = qobject_cast<Window*>(sub->widget())) return window;
  return nullptr;
}

// Messages of the result windows go through the program's prompts.
std::function<void(const QString&)> PromptsFor(TMainForm& form) {
  return [&form](const QString& message) { Prompts().Information(&form, message); };
}

QWidget* CreateSideView(TMainForm& form) {
  auto* view = new TDlgSideView(form.Project());
  view->ShowMessage = PromptsFor(form);
  // The drawing follows the project whenever its sub-window is activated
  // again (showing it draws it the first time).
  auto shown = std::make_shared<bool>(false);
  QObject::connect(form.MdiArea(), &QMdiArea::subWindowActivated, view, [view, shown](QMdiSubWindow* window) {
    if (!window || window->widget() != view) return;
    if (!*shown) {
      *shown = true;
      return;
    }
    view->FormActivate();
  });
  return view;
}

// The main window's "Show 3DView" items and 3D tool buttons act on the open
// 3D view; the connections end with it.
void ConnectViewCommands(TMainForm& form, TDlgBlock* block) {
  for (std::size_t i = 0; i < std::size(kSceneSwitchItems); ++i) {
    QAction& item = form.SceneSwitchItem(i);
    const auto field = kSceneSwitchItems[i].field;
    item.setChecked(block->State().switches.*field);
    QObject::connect(&item, &QAction::triggered, block, [block, field](bool on) {
      TSceneSwitches changed = block->State().switches;
      changed.*field = on;
      block->SetSwitches(changed);
    });
  }
  QObject::connect(&form.Menu(MainMenu::View3d), &QMenu::aboutToShow, block, [&form, block] {
    for (std::size_t i = 0; i < std::size(kSceneSwitchItems); ++i)
      form.SceneSwitchItem(i).setChecked(block->State().switches.*kSceneSwitchItems[i].field);
  });
  const std::pair<MainCommand, TMouseMode> modes[] = {{MainCommand::ToolPan, TMouseMode::Panning},
                                                      {MainCommand::ToolZoomWindow, TMouseMode::ZoomWindow},
                                                      {MainCommand::ToolZooming, TMouseMode::Zooming},
                                                      {MainCommand::ToolRotating, TMouseMode::Rotating}};
  for (const auto& [command, mode] : modes) {
    const TMouseMode chosen = mode;
    QObject::connect(&form.Command(command), &QAction::triggered, block,
                     [block, chosen] { block->SetMouseMode(chosen); });
  }
  QObject::connect(&form.Command(MainCommand::ToolZoomIn), &QAction::triggered, block, &TDlgBlock::ZoomInClick);
  QObject::connect(&form.Command(MainCommand::ToolZoomOut), &QAction::triggered, block, &TDlgBlock::ZoomOutClick);
  QObject::connect(&form.Command(MainCommand::ToolRestart), &QAction::triggered, block,
                   &TDlgBlock::RestartViewButtonClick);
}

QWidget* CreateView3d(TMainForm& form) {
  const TGraphPlot* deflection = form.PlotsAvailable() ? &form.Plots()[PlotId::Def] : nullptr;
  auto* block = new TDlgBlock(form.Project(), deflection);
  block->ShowMessage = PromptsFor(form);
  ConnectViewCommands(form, block);
  form.Set3DViewOpen(true);
  QObject::connect(block, &QObject::destroyed, &form, [&form] { form.Set3DViewOpen(false); });
  return block;
}

// The deformed-shape dialog belongs to the 3D view, which is opened first
// when needed; no window of its own is added.
QWidget* ShowDeformedShape(TMainForm& form) {
  TDlgBlock* block = OpenWindow<TDlgBlock>(form);
  if (!block) {
    form.ShowChildWindow(DialogKind::View3d);
    block = OpenWindow<TDlgBlock>(form);
  }
  if (block) block->DeformedShapeWindow();
  return nullptr;
}

QWidget* CreateExport(TMainForm& form) {
  auto* dialog = new TDlgExport(form.Plots(), TDlgExport::MenuStates(form.Plots(), form.PlotsAvailable()),
                                QString::fromStdString(form.Project().FileName));
  dialog->ShowMessage = PromptsFor(form);
  dialog->ChooseWorkbook = [&form](const QString& proposed) {
    return Prompts().SaveFileName(&form, QStringLiteral("Export to Excel"),
                                  {QStringLiteral("Excel workbook (*.xlsx)"), QStringLiteral("All Files (*)")},
                                  proposed);
  };
  dialog->ConfirmResults = [&form] {
    form.ResultsAge()->CheckNow();
    return !form.ResultsAge()->Stale() || Prompts().Ask(&form, QString::fromLatin1(kExportBeforeEditsQuestion));
  };
  // "Close Window" ends the dialog; its sub-window goes with it.
  QObject::connect(dialog, &QDialog::finished, dialog, [dialog] {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(dialog->parentWidget())) sub->close();
  });
  return dialog;
}

}  // namespace

void InstallResultWindows(TMainForm& form) {
  // A window that shows OpenGL drawing is made for it from the start: adding
  // the first OpenGL view later would make the window anew, and the window
  // manager would place it again.
  if (OpenGLAvailable()) {
    auto* surface = new QOpenGLWidget(&form);
    surface->setObjectName(QStringLiteral("OpenGLSurface"));
    surface->setGeometry(0, 0, 1, 1);
    surface->hide();
  }
  auto* host = new TPlotWindowsHost(form);
  QObject::connect(&form, &TMainForm::plotRequested, host, [&form, host](PlotId plot, bool) {
    if (form.PlotsAvailable()) host->windows.Show(form.Plots()[plot]);
  });
}

QString View3dItemName(const TSceneSwitchItem& item) {
  return QStringLiteral("View3d") + QString::fromLatin1(item.caption).remove(QLatin1Char(' '));
}

QWidget* CreateResultWindow(DialogKind kind, TMainForm& form) {
  switch (kind) {
    case DialogKind::SideView:
      return CreateSideView(form);
    case DialogKind::View3d:
      return CreateView3d(form);
    case DialogKind::DeformedShape:
      return ShowDeformedShape(form);
    case DialogKind::Export:
      return CreateExport(form);
    case DialogKind::CalculationReport:
      ExportCalculationReport(form);
      return nullptr;
    default:
      return nullptr;
  }
}

}  // namespace dorvik

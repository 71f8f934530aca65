/*
 * A modal dialog that lists the exportable result plots with tick boxes; only plots marked in the
 * given menu states can be ticked. Generate collects the ticked rows, runs the optional
 * ConfirmResults and ChooseWorkbook hooks, applies OwnFileRefusal, and writes the workbook while
 * showing progress in the status label. It then records the path and opens the file through
 * OpenWorkbook. The constructor sets OpenWorkbook and ShowMessage but not the two other hooks, so
 * unless they are assigned, Generate asks for no confirmation and writes to the proposed path.
 */
#include "gui/export/ExportDlg.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>
#include <exception>
#include <vector>

#include "gui/export/ExportLayout.h"
#include "gui/export/ExportSelection.h"
#include "gui/export/WorkbookWriter.h"
#include "gui/prompts/UserPrompts.h"
#include "gui/run/ProjectFiles.h"

namespace dorvik {

TDlgExport::TDlgExport(const TResultPlots& plots, const std::array<bool, 7>& menuEnabled,
                       const QString& projectFileName, QWidget* parent)
    : QDialog(parent), plots_(plots), projectFileName_(projectFileName) {
  const QFileInfo project(projectFileName);
  // Falls back to the current directory when there is no project name or the project's folder does
  // not exist; otherwise it uses the project's folder.
  WorkbookFolder =
      projectFileName.isEmpty() || !project.absoluteDir().exists() ? QDir::currentPath() : project.absolutePath();
  setWindowTitle(QString::fromLatin1(kExportCaption));
  setModal(true);
  OpenWorkbook = [](const QString& path) { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); };
  ShowMessage = [this](const QString& message) {
    Prompts().Notice(this, QString::fromLatin1(kExportCaption), message);
  };

  list_ = new QListWidget(this);
  const auto& exportable = ExportablePlots();
  // Row k stands for exportable[k], and menuEnabled is read at the same index, so the list order
  // must match ExportablePlots.
  for (std::size_t k = 0; k < exportable.size(); ++k) {
    auto* item = new QListWidgetItem(QString::fromStdString(plots[exportable[k].id].Caption), list_);
    const bool enabled = menuEnabled[k];
    // Rows without ItemIsEnabled keep the checkable flag but cannot be toggled, and they start
    // unticked.
    item->setFlags(enabled ? Qt::ItemIsEnabled | Qt::ItemIsUserCheckable : Qt::ItemIsUserCheckable);
    item->setCheckState(enabled ? Qt::Checked : Qt::Unchecked);
  }
  list_->setObjectName(QStringLiteral("PlotList"));
  list_->setToolTip(
      QStringLiteral("The result plots; the ticked ones are written to the workbook.\n"
                     "Plots without results of the last run cannot be ticked."));
  auto* selectAll = new QPushButton(QStringLiteral("Select All"), this);
  auto* unselectAll = new QPushButton(QStringLiteral("Unselect All"), this);
  generate_ = new QPushButton(QStringLiteral("Generate Excel File"), this);
  auto* closeWindow = new QPushButton(QStringLiteral("Close Window"), this);
  selectAll->setToolTip(QStringLiteral("Ticks every plot that has results"));
  unselectAll->setToolTip(QStringLiteral("Clears every tick"));
  generate_->setToolTip(
      QStringLiteral("Asks where to save the workbook (beside the project by default) and writes it"));
  status_ = new QLabel(this);
  connect(selectAll, &QPushButton::clicked, this, &TDlgExport::SelectAllClick);
  connect(unselectAll, &QPushButton::clicked, this, &TDlgExport::UnselectAllClick);
  connect(generate_, &QPushButton::clicked, this, &TDlgExport::GenerateClick);
  connect(closeWindow, &QPushButton::clicked, this, &QDialog::close);

  auto* buttons = new QVBoxLayout;
  for (QPushButton* button : {selectAll, unselectAll, generate_, closeWindow}) buttons->addWidget(button);
  buttons->addStretch();
  auto* top = new QHBoxLayout;
  top->addWidget(list_, 1);
  top->addLayout(buttons);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  for (const char* note :
       {"An Excel instance (if available) will open. ", "Please wait until all the data has been exported to Excel.",
        "Please note that you need to save the excel file afterwards."})
    layout->addWidget(new QLabel(QString::fromLatin1(note), this));
  layout->addWidget(status_);
  UpdateGenerate();
}

// All entries are false when no plots are available; otherwise an entry is true when its plot
// holds curves.
std::array<bool, 7> TDlgExport::MenuStates(const TResultPlots& plots, bool plotsAvailable) {
  std::array<bool, 7> states{};
  const auto& exportable = ExportablePlots();
  for (std::size_t k = 0; k < exportable.size(); ++k)
    states[k] = plotsAvailable && PlotHasCurves(plots[exportable[k].id]);
  return states;
}

QString TDlgExport::StatusText() const { return status_->text(); }

void TDlgExport::SetAllChecks(bool checked) {
  for (int row = 0; row < list_->count(); ++row) {
    QListWidgetItem* item = list_->item(row);
    // Only enabled rows change, so rows without results stay unticked.
    if (item->flags() & Qt::ItemIsEnabled) item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
  }
  UpdateGenerate();
}

void TDlgExport::SelectAllClick() { SetAllChecks(true); }
void TDlgExport::UnselectAllClick() { SetAllChecks(false); }

void TDlgExport::UpdateGenerate() {
  bool any = false;
  for (int row = 0; row < list_->count(); ++row) any = any || list_->item(row)->checkState() == Qt::Checked;
  generate_->setEnabled(any);
}

// completeBaseName drops only the last suffix: "wall.v1.dv5d" proposes "wall.v1.xlsx"; an unnamed
// project proposes "NewWall.xlsx".
QString TDlgExport::ProposedWorkbook() const {
  QString name = QFileInfo(projectFileName_).completeBaseName();
  if (name.isEmpty()) name = QStringLiteral("NewWall");
  return QDir(WorkbookFolder).filePath(name + QStringLiteral(".xlsx"));
}

void TDlgExport::GenerateClick() {
  std::vector<const TGraphPlot*> chosen;
  const auto& exportable = ExportablePlots();
  for (int row = 0; row < list_->count(); ++row) {
    const QListWidgetItem* item = list_->item(row);
    // Checks both the tick and the enabled flag, so a ticked row that cannot be edited is never
    // exported.
    if (item->checkState() == Qt::Checked && (item->flags() & Qt::ItemIsEnabled))
      chosen.push_back(&plots_[exportable[static_cast<std::size_t>(row)].id]);
  }
  if (ConfirmResults && !ConfirmResults()) return;
  QString path = ProposedWorkbook();
  if (ChooseWorkbook) {
    path = ChooseWorkbook(path);
    if (path.isEmpty()) return;
    // A suffix is added only when none was given: "out" becomes "out.xlsx", while "out.xls" is
    // kept as it is.
    if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".xlsx");
  }
  if (const std::string refusal = OwnFileRefusal(projectFileName_.toStdString(), path.toStdString());
      !refusal.empty()) {
    ShowMessage(QString::fromStdString(refusal));
    return;
  }
  try {
    // The write runs on the GUI thread, so the progress callback repaints the status label
    // directly to show "Plot j: status" at once.
    WriteExportWorkbook(QDir::toNativeSeparators(path).toStdString(), chosen, [this](int j, const std::string& status) {
      status_->setText(QStringLiteral("Plot %1: %2").arg(j).arg(QString::fromStdString(status)));
      status_->repaint();
    });
  } catch (const std::exception& failure) {
    // On failure the progress text is cleared and written_ keeps its earlier value.
    status_->setText(QString());
    ShowMessage(QString::fromStdString(failure.what()));
    return;
  }
  written_ = path;
  status_->setText(QStringLiteral("%1 written").arg(QDir::toNativeSeparators(path)));
  // A failed open still leaves the workbook written; the message gives its path.
  if (!OpenWorkbook(path))
    ShowMessage(QStringLiteral("The workbook was written to %1, but no spreadsheet application could open it.")
                    .arg(QDir::toNativeSeparators(path)));
}

}  // namespace dorvik

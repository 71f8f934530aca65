#pragma once
// TDlgExport ("Export to Excel"): the user checks result plots and the
// program writes them to a spreadsheet workbook (a data sheet and a chart
// sheet per plot), which the desktop's spreadsheet application then opens.
// The workbook is proposed beside the project under the project's name, and
// the user chooses where it goes.
#include <QDialog>
#include <QString>
#include <array>
#include <functional>

#include "gui/graphics/PlotDefinitions.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace dorvik {

class TDlgExport : public QDialog {
  Q_OBJECT

 public:
  // `menuEnabled`: the state of the Graphics menu item of each of the seven
  // exportable plots, in list order. `projectFileName` names the workbook.
  TDlgExport(const TResultPlots& plots, const std::array<bool, 7>& menuEnabled, const QString& projectFileName,
             QWidget* parent = nullptr);

  // The enabled states for plots read from the plot data file: a plot is
  // enabled when plots are available and it holds curves.
  static std::array<bool, 7> MenuStates(const TResultPlots& plots, bool plotsAvailable);

  QListWidget* PlotList() const { return list_; }
  QPushButton* GenerateButton() const { return generate_; }
  QString StatusText() const;

  // The file name proposed for the workbook: WorkbookFolder and the
  // project's base name with ".xlsx".
  QString ProposedWorkbook() const;

  // The workbook written by the last "Generate Excel File" ("" before).
  QString WrittenWorkbook() const { return written_; }

  // The folder proposed for the workbook (default: the project's folder, the
  // current folder for a project not saved yet).
  QString WorkbookFolder;
  // Asks where the workbook goes, proposing a full file name; returns the
  // chosen name or "" when the user cancels. Unset: the proposal is taken.
  std::function<QString(const QString& proposed)> ChooseWorkbook;
  // Opens the written workbook; default: the desktop's application for it.
  std::function<bool(const QString& path)> OpenWorkbook;
  // Shows a message to the user; default: an information box.
  std::function<void(const QString& message)> ShowMessage;
  // Whether the workbook is to be written from the plots as they are (the
  // program asks when they are of the project before later edits); unset:
  // always.
  std::function<bool()> ConfirmResults;

 public slots:
  void SelectAllClick();
  void UnselectAllClick();
  void GenerateClick();

 private:
  void SetAllChecks(bool checked);
  void UpdateGenerate();

  const TResultPlots& plots_;
  QString projectFileName_;
  QListWidget* list_ = nullptr;
  QPushButton* generate_ = nullptr;
  QLabel* status_ = nullptr;
  QString written_;
};

}  // namespace dorvik

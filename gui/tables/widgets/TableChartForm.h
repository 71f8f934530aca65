#pragma once
// TTableChartForm: the table window of a curve table, with the chart of two
// columns above the grid and, when the table takes its rows from text, the
// file and clipboard controls.
#include "gui/tables/widgets/TableForm.h"

class QLineEdit;
class QPrinter;

namespace dorvik {

class TGridTableChart;
class TChartView;

class TTableChartForm : public TTableForm {
  Q_OBJECT
 public:
  explicit TTableChartForm(TGridTableChart& table, bool modal = false, QWidget* parent = nullptr);

  TChartView* Chart() const { return chart_; }
  QLineEdit* FileNameEdit() const { return fileName_; }

  // Reads the rows from the named file / the clipboard text, all or nothing.
  void ReadValuesFromFile();
  void PasteValuesFromClipboard();
  void ViewEditFile();
  // Prints the chart on the printer's page; false when the printer cannot
  // be started or the table shows no chart.
  bool PrintChartTo(QPrinter& printer) const;
  void PrintChartClick();

 protected:
  void Rebuilt() override;

 private:
  void ReadValues(const std::string& text);
  TGridTableChart* chartTable_;
  TChartView* chart_ = nullptr;
  QLineEdit* fileName_ = nullptr;
};

}  // namespace dorvik

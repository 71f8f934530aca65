#pragma once
// "Active Curves": which curves of a graph are listed (in the legend and
// the Plot menu) and drawn.
#include <QDialog>

#include "gui/graphics/widgets/PlotDialogModels.h"

class QListWidget;

namespace dorvik {

class TfrmActiveLines : public QDialog {
  Q_OBJECT
 public:
  TfrmActiveLines(const TGraphPlot& plot, QWidget* parent = nullptr);

  const TActiveCurvesModel& Model() const { return model_; }
  QListWidget* List() const { return list_; }

  void ActivateAll();
  void DeactivateAll();
  // Toggles the selected lines, or the current line when none is selected.
  void ToggleSelected();

 private:
  void Refresh();
  TActiveCurvesModel model_;
  QListWidget* list_ = nullptr;
};

}  // namespace dorvik

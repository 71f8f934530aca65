#pragma once
// "Legend": renames the curves of a graph. The edit box shows the selected
// curve's name in that curve's colour; Enter or leaving the box stores it.
#include <QDialog>
#include <functional>

#include "gui/graphics/widgets/PlotDialogModels.h"

class QLineEdit;
class QListWidget;

namespace dorvik {

class TfrmLineNames : public QDialog {
  Q_OBJECT
 public:
  TfrmLineNames(const TGraphPlot& plot, QWidget* parent = nullptr);

  const TLineNamesModel& Model() const { return model_; }
  QListWidget* List() const { return list_; }
  QLineEdit* Edit() const { return edit_; }

  // Stores the edit box's text as the selected line's name; an empty text
  // is refused with a message and the old name comes back.
  void StoreEdit();

  // Shows a refusal; an information box unless replaced (tests).
  std::function<void(const QString&)> ShowMessage;

 private:
  void SelectLine(int row);
  TLineNamesModel model_;
  QListWidget* list_ = nullptr;
  QLineEdit* edit_ = nullptr;
  int row_ = -1;
};

}  // namespace dorvik

#pragma once
// TDlgStaged: "Staged Construction Options", the check box for a staged
// analysis and the number of stages.
#include <QDialog>

#include "gui/project/StagedDialogModel.h"

class QCheckBox;
class QSpinBox;

namespace dorvik {

class TMainForm;

class TDlgStaged : public QDialog {
 public:
  explicit TDlgStaged(TMainForm& main, QWidget* parent = nullptr);
  QCheckBox* CheckBox() const { return check_; }
  QSpinBox* CountEdit() const { return count_; }
  // OK: applies the count and refreshes the main window.
  void Ok();

 private:
  void Show();
  TMainForm& main_;
  TDlgStagedModel model_;
  QCheckBox* check_;
  QSpinBox* count_;
};

}  // namespace dorvik

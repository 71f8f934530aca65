#pragma once
// The dialogs that lead to the load and support tables: a picture, a button
// that opens the table and, for concentrated loads and springs, the check
// box that applies the input.
#include "gui/dialogs/ProjectDialog.h"

class QCheckBox;
class QPushButton;

namespace dorvik {

class TGridTable;

class TTableLeadDialog : public TProjectDialog {
 public:
  // `applies` is the project switch of the check box, nullptr for none.
  TTableLeadDialog(TMainForm& main, const QString& caption, const QString& picture, const QString& checkText,
                   bool TProgramData::*applies, const QString& buttonText, TGridTable& table);
  QCheckBox* CheckBox() const { return check_; }
  QPushButton* TableButton() const { return button_; }

 protected:
  void LoadOwn() override;
  void StoreOwn() override;

 private:
  bool TProgramData::*applies_;
  TGridTable& table_;
  QCheckBox* check_ = nullptr;
  QPushButton* button_ = nullptr;
};

}  // namespace dorvik

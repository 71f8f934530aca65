#pragma once
#include "gui/dialogs/ProjectDialog.h"

class QLineEdit;

namespace dorvik {

// "Project Title": one line of at most 80 characters.
class TdlgTitle : public TProjectDialog {
 public:
  explicit TdlgTitle(TMainForm& main);
  QLineEdit* Edit() const { return edit_; }

 protected:
  void LoadOwn() override;
  void StoreOwn() override;

 private:
  QLineEdit* edit_;
};

// "Wall Properties": increments, increment length, free height (feet in
// English units), iteration limits, and the stiffness table.
class TDlgProp : public TProjectDialog {
 public:
  explicit TDlgProp(TMainForm& main);

 private:
  TDataEdit* increments_;
};

// "Wall Configuration": free height, widths, water depths (feet in English
// units), top surcharge (lb/ft2 in English units), backfill slope and the
// active pressure factor.
class TdlgCSD : public TProjectDialog {
 public:
  explicit TdlgCSD(TMainForm& main);
};

// "Control Options": the text editor.
class TDlgOptions : public TProjectDialog {
 public:
  explicit TDlgOptions(TMainForm& main);

 protected:
  void LoadOwn() override;
  void StoreOwn() override;

 private:
  QLineEdit* editor_;
};

}  // namespace dorvik

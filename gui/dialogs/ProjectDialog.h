#pragma once
// The common behaviour of the data dialogs: activation loads the controls
// from the project, deactivation (and closing) stores them back after every
// numeric entry was accepted; an invalid entry keeps the dialog open.
#include <QWidget>

#include <functional>
#include <vector>

#include "gui/main/ChildWindow.h"

class QGridLayout;
class QLabel;

namespace dorvik {

class TDataEdit;
class TMainForm;
class TProgramData;

class TProjectDialog : public QWidget, public TChildWindow {
 public:
  TProjectDialog(TMainForm& main, const QString& caption);

  // TChildWindow
  bool CommitChild() override;
  void RefreshChild() override { Load(); }
  void DiscardChild() override;

  // A numeric edit bound to a project field. `englishFactor` is the
  // display factor in English units (value shown = stored x factor).
  struct Field {
    std::function<double(const TProgramData&)> get;
    std::function<void(TProgramData&, double)> set;
  };
  static Field Real(double TProgramData::*member);
  static Field Whole(int TProgramData::*member);
  TDataEdit* AddNumber(QGridLayout* grid, int row, const QString& caption, const QString& units, Field field,
                       long double minimum, long double maximum, double englishFactor = 1, bool integerOnly = false);

  void Load();
  bool Store();

 protected:
  TProgramData& Project() const;
  void closeEvent(QCloseEvent* event) override;
  // Extra loading and storing of a dialog's own controls.
  virtual void LoadOwn() {}
  virtual void StoreOwn() {}

  TMainForm& main_;

 private:
  struct NumberBinding {
    TDataEdit* edit;
    Field field;
    double englishFactor;
    QString shownText;  // as loaded or last stored: an unchanged edit stores nothing
  };
  std::vector<NumberBinding> numbers_;
  bool discarded_ = false;
};

}  // namespace dorvik

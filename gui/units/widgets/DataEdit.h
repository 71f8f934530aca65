#pragma once
// TDataEdit: the numeric edit box of the data dialogs. Every typed text is an
// expression; leaving the box (or Enter) evaluates it, shows it in its
// display form and refuses values out of range with a message, putting the
// cursor back into the box. The attached label shows the caption and the
// unit written out for the unit system.
#include <QLineEdit>

#include "gui/units/DataEditModel.h"

class QLabel;

namespace dorvik {

class TDataEdit : public QLineEdit {
  Q_OBJECT
 public:
  explicit TDataEdit(QWidget* parent = nullptr);

  TDataEditModel& Model() { return model_; }
  const TDataEditModel& Model() const { return model_; }

  void SetLabel(QLabel* label);
  void SetCaption(const QString& caption);
  void SetUnitsString(const QString& units);
  void SetUnits(int system);
  void SetRange(long double minimum, long double maximum);
  void SetIntegerOnly(bool integerOnly);

  // The value shown (evaluated text); SetValue shows a value in display form.
  long double Value() const;
  void SetValue(long double value);

  // The exit validation; a refused entry is shown (when `report`) and the
  // box keeps the focus. True when the entry stands.
  bool ValidateEntry(bool report = true);

 signals:
  // The user changed the text.
  void edited();

 protected:
  void focusOutEvent(QFocusEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void RefreshLabel();
  TDataEditModel model_;
  QLabel* label_ = nullptr;
  bool validating_ = false;
};

}  // namespace dorvik

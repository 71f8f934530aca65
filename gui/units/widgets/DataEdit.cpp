/*
 * Binds a QLineEdit to a TDataEditModel, which holds the text, caption, units and limits: user
 * edits flow into the model through textEdited, and the model's text flows back by setText after
 * SetValue or a validation. Losing the focus and pressing Enter both run ValidateEntry, and
 * validating_ keeps the message box it may open from starting a second validation when that box
 * takes the focus.
 */
#include "gui/units/widgets/DataEdit.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>

#include "gui/prompts/UserPrompts.h"

namespace dorvik {

TDataEdit::TDataEdit(QWidget* parent) : QLineEdit(parent) {
  setText(QString::fromStdString(model_.Text()));
  connect(this, &QLineEdit::textEdited, this, [this](const QString& text) {
    model_.SetText(text.toStdString());
    emit edited();
  });
}

void TDataEdit::SetLabel(QLabel* label) {
  label_ = label;
  if (label_) label_->setBuddy(this);
  RefreshLabel();
}

void TDataEdit::SetCaption(const QString& caption) {
  model_.SetCaption(caption.toStdString());
  RefreshLabel();
}

void TDataEdit::SetUnitsString(const QString& units) {
  model_.SetUnitsString(units.toStdString());
  RefreshLabel();
}

void TDataEdit::SetUnits(int system) {
  model_.SetUnits(system);
  RefreshLabel();
}

void TDataEdit::SetRange(long double minimum, long double maximum) {
  model_.SetMinVal(minimum);
  model_.SetMaxVal(maximum);
}

void TDataEdit::SetIntegerOnly(bool integerOnly) { model_.SetIntegerOnly(integerOnly); }

void TDataEdit::RefreshLabel() {
  if (label_) label_->setText(QString::fromStdString(model_.LabelText()));
}

long double TDataEdit::Value() const {
  try {
    // Text that does not evaluate reads as 0 here instead of throwing.
    return model_.Number();
  } catch (const std::exception&) {
    return 0;
  }
}

void TDataEdit::SetValue(long double value) {
  try {
    model_.SetNumber(value);
  } catch (const std::invalid_argument&) {
    model_.SetNumber(0);
  }
  setText(QString::fromStdString(model_.Text()));
}

bool TDataEdit::ValidateEntry(bool report) {
  // The whole text is pushed again before validating, and the display form is shown whether or not
  // the entry is accepted.
  model_.SetText(text().toStdString());
  const TDataEditModel::Validation result = model_.Validate();
  setText(QString::fromStdString(model_.Text()));
  if (result.accepted) return true;
  if (report && !validating_) {
    validating_ = true;
    Prompts().Information(this, QString::fromStdString(result.message));
    validating_ = false;
    setFocus();
    selectAll();
  }
  return false;
}

void TDataEdit::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  // Focus lost to a popup menu or to another window triggers no validation.
  if (validating_ || event->reason() == Qt::PopupFocusReason || event->reason() == Qt::ActiveWindowFocusReason) return;
  // The focus is taken back from the event loop, after the focus change now in progress has
  // finished.
  if (!ValidateEntry(true)) QTimer::singleShot(0, this, [this] { setFocus(); });
}

void TDataEdit::keyPressEvent(QKeyEvent* event) {
  // Enter is not passed on to QLineEdit, so its own Return handling does not run.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    ValidateEntry(true);
    return;
  }
  // Typing over a selection replaces it, as in every text field; an operator
  // extends the value into an expression only where the caret stands.
  QLineEdit::keyPressEvent(event);
}

}  // namespace dorvik

/*
 * The base of the data dialogs. AddNumber binds a TDataEdit to a project field through a get/set
 * pair, which Real and Whole build from member pointers. Load fills each edit in the project's
 * units and remembers the text it shows. Store checks every changed edit before any field is
 * written, then converts the changed values back and stores them. Closing and CommitChild go
 * through Store unless the dialog was discarded.
 */
#include "gui/dialogs/ProjectDialog.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>

#include <cmath>

#include "gui/dialogs/FieldTips.h"
#include "gui/main/MainForm.h"
#include "gui/units/widgets/DataEdit.h"

namespace dorvik {

TProjectDialog::TProjectDialog(TMainForm& main, const QString& caption) : main_(main) {
  // The widget deletes itself once a close is accepted; a close refused in closeEvent leaves it
  // alive.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(caption);
}

TProgramData& TProjectDialog::Project() const { return main_.Project(); }

TProjectDialog::Field TProjectDialog::Real(double TProgramData::*member) {
  return {[member](const TProgramData& p) { return p.*member; },
          [member](TProgramData& p, double value) { p.*member = value; }};
}

TProjectDialog::Field TProjectDialog::Whole(int TProgramData::*member) {
  // Values are rounded to the nearest whole number, halves away from zero: 2.5 becomes 3 and -2.5
  // becomes -3.
  return {[member](const TProgramData& p) { return static_cast<double>(p.*member); },
          [member](TProgramData& p, double value) { p.*member = static_cast<int>(std::lround(value)); }};
}

TDataEdit* TProjectDialog::AddNumber(QGridLayout* grid, int row, const QString& caption, const QString& units,
                                     Field field, long double minimum, long double maximum, double englishFactor,
                                     bool integerOnly) {
  auto* label = new QLabel(this);
  auto* edit = new TDataEdit(this);
  edit->setMinimumWidth(170);
  edit->SetCaption(caption);
  edit->SetUnitsString(units);
  edit->SetRange(minimum, maximum);
  edit->SetIntegerOnly(integerOnly);
  edit->SetLabel(label);
  label->setWordWrap(true);
  grid->addWidget(label, row, 0);
  grid->addWidget(edit, row, 1);
  // Bindings keep the order they were added in, so Store puts focus on the first invalid edit in
  // that order.
  numbers_.push_back({edit, std::move(field), englishFactor, QString()});
  return edit;
}

void TProjectDialog::Load() {
  TProgramData& project = Project();
  for (NumberBinding& each : numbers_) {
    each.edit->SetUnits(project.Units);
    // Units 1 shows stored × englishFactor; the other unit systems show the stored value. Example:
    // factor 12 and stored 2 show 24.
    const double factor = project.Units == 1 ? each.englishFactor : 1;
    each.edit->Model().SetLoading(true);
    each.edit->SetValue(each.field.get(project) * factor);
    each.edit->Model().SetLoading(false);
    // The text is recorded after the value was set, so Store can tell an edit the user typed in
    // from one left as loaded.
    each.shownText = each.edit->text();
  }
  LoadOwn();
  ApplyFieldTips(*this);
}

bool TProjectDialog::Store() {
  // Only entries the user changed are checked and stored; a value loaded
  // from the project stays as it is.
  for (const NumberBinding& each : numbers_)
    if (each.edit->text() != each.shownText && !each.edit->ValidateEntry(true)) {
      each.edit->setFocus();
      return false;
    }
  TProgramData& project = Project();
  for (NumberBinding& each : numbers_) {
    if (each.edit->text() == each.shownText) continue;
    each.shownText = each.edit->text();
    const double factor = project.Units == 1 ? each.englishFactor : 1;
    // Converts back to stored units: a shown 24 with factor 12 stores 2.
    const double value = static_cast<double>(each.edit->Value()) / factor;
    const double stored = each.field.get(project);
    // Shown values carry 18 digits; a value the user did not touch stays.
    if (std::isfinite(value) && std::fabs(value - stored) > 1e-15 * std::max(std::fabs(value), std::fabs(stored))) {
      each.field.set(project, value);
      project.Modified = true;
    }
  }
  StoreOwn();
  return true;
}

// Once discarded, a dialog commits without storing anything.
bool TProjectDialog::CommitChild() { return discarded_ || Store(); }

void TProjectDialog::DiscardChild() {
  discarded_ = true;
  close();
}

void TProjectDialog::closeEvent(QCloseEvent* event) {
  // A failed Store refuses the close and keeps the dialog open on the invalid entry.
  if (!discarded_ && !Store()) {
    event->ignore();
    return;
  }
  event->accept();
}

}  // namespace dorvik

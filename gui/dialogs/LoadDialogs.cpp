/*
 * Builds the dialog that leads to a load or support table: a picture, an optional check box and a
 * button that opens the table. The check box is bound to a bool of TProgramData through a member
 * pointer and applies the input. The button first runs Store for the dialog's numeric entries and
 * opens the table only if every entry was accepted.
 */
#include "gui/dialogs/LoadDialogs.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/dialogs/DialogPictures.h"
#include "gui/main/MainForm.h"

namespace dorvik {

TTableLeadDialog::TTableLeadDialog(TMainForm& main, const QString& caption, const QString& picture,
                                   const QString& checkText, bool TProgramData::*applies, const QString& buttonText,
                                   TGridTable& table)
    : TProjectDialog(main, caption), applies_(applies), table_(table) {
  auto* layout = new QVBoxLayout(this);
  auto* image = new QLabel(this);
  image->setPixmap(DialogPicture(picture));
  layout->addWidget(image);
  if (applies_) {
    check_ = new QCheckBox(checkText, this);
    // Both object names are derived from the picture name, so FieldTips finds keys such as
    // "ApplyConcentratedLoads" and "ConcentratedLoadsButton".
    check_->setObjectName(QStringLiteral("Apply") + picture);
    layout->addWidget(check_);
    // A click writes the switch at once and marks the project modified. Unchecking also disables
    // the button and closes the table's open forms.
    connect(check_, &QCheckBox::clicked, this, [this](bool checked) {
      Project().*applies_ = checked;
      Project().Modified = true;
      button_->setEnabled(checked);
      if (!checked) table_.CloseForms();
    });
  }
  button_ = new QPushButton(buttonText, this);
  button_->setObjectName(picture + QStringLiteral("Button"));
  layout->addWidget(button_);
  connect(button_, &QPushButton::clicked, this, [this] {
    if (Store()) table_.Show();
  });
  // Load runs last because LoadOwn enables button_, which must exist by then.
  Load();
}

void TTableLeadDialog::LoadOwn() {
  if (!check_) return;
  const bool on = Project().*applies_;
  check_->setChecked(on);
  button_->setEnabled(on);
}

// Nothing to store: a click on the check box stores it at once. Storing it
// again here would undo the same switch changed meanwhile from the menu.
void TTableLeadDialog::StoreOwn() {}

}  // namespace dorvik

/*
 * The staged-construction options dialog: a read-only explanation, a check box for a staged
 * analysis and a stage-count spin box, all mirroring a TDlgStagedModel built from the main
 * window's project. User edits go to the model first, and Show() then rewrites the widgets from
 * the model, so the model's own limits on the count and on when editing is allowed always win. OK
 * closes the input tables' windows, applies the model to the project, reports any exception as
 * information and refreshes the main window. RunStagedDialog shows the dialog either modally on
 * the stack or as a self-deleting MDI child.
 */
#include "gui/dialogs/StagedDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "gui/dialogs/FieldTips.h"
#include "gui/dialogs/ProjectDialogs.h"
#include "gui/main/MainForm.h"
#include "gui/prompts/UserPrompts.h"

namespace dorvik {
namespace {
// Plain ASCII text, read with QString::fromLatin1 into the read-only editor.
const char* const kStagedText =
    "DORVIK provides users with a convenient tool to study\n"
    "and to compare the predicted  deflection, bending moment, \n"
    "and shear at different stages of construction based on a\n"
    "simplified approach.\n"
    "\n"
    "The program will not trace the stress history of soil and\n"
    "structure at each stage.  Instead, the program will use the\n"
    "earth pressure, restrained boundary conditions, and soil\n"
    "resistance curves (p-y curves) at each stage as the initial\n"
    "condition to evaluate the behavior of the system without\n"
    "considering any effect due to the stress history.\n"
    "\n"
    "However, the p-y resistance curves will be generated based\n"
    "on the excavation depth, wall height, and water table at\n"
    "each new stage to reflect the change in soil resistance.\n"
    "\n"
    "This approach is not a rigorous procedure but it provides the\n"
    "user with general ideas about the possible pattern of\n"
    "deformation and stress in the system. It completely relies \n"
    "on the user's judgement to interpret the predicted results.";
}  // namespace

// model_ is constructed from the project as it stands when the dialog opens; the project is passed
// again to model_.Ok on OK.
TDlgStaged::TDlgStaged(TMainForm& main, QWidget* parent) : QDialog(parent), main_(main), model_(main.Project()) {
  setObjectName(QStringLiteral("DlgStaged"));
  setWindowTitle(QStringLiteral("Staged Construction Options"));
  auto* layout = new QVBoxLayout(this);
  auto* text = new QPlainTextEdit(QString::fromLatin1(kStagedText), this);
  text->setReadOnly(true);
  text->setMinimumSize(420, 300);
  layout->addWidget(text);
  auto* group = new QGroupBox(this);
  auto* groupLayout = new QVBoxLayout(group);
  check_ = new QCheckBox(QStringLiteral("Conduct Staged-Construction &Analysis"), group);
  check_->setObjectName(QStringLiteral("StagedCheck"));
  groupLayout->addWidget(check_);
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel(QStringLiteral("Enter the total number of stages (Max. = 5, Min =2)"), group));
  count_ = new QSpinBox(group);
  count_->setObjectName(QStringLiteral("StageCount"));
  // The spin box allows 1 although the handler below never takes the model under 2, so a choice of
  // 1 is pushed back to the model's count.
  count_->setRange(1, 5);
  row->addWidget(count_);
  groupLayout->addLayout(row);
  layout->addWidget(group);
  // Enter and Escape answer the dialog; its buttons take no letter of the
  // main window's menus.
  auto* buttons = new QDialogButtonBox(this);
  // As the default button, OK is what Enter triggers.
  buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
  buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
  layout->addWidget(buttons);
  // Ok() runs before accept(), so the model is applied while the dialog still exists.
  connect(buttons, &QDialogButtonBox::accepted, this, [this] {
    Ok();
    accept();
  });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // clicked fires only on user clicks, not on setChecked, so Show() can reset the box without
  // re-entering this handler; Show() also updates whether the count may be edited.
  connect(check_, &QCheckBox::clicked, this, [this](bool checked) {
    model_.SetChecked(checked);
    Show();
  });
  ApplyFieldTips(*this);
  // Steps the model one stage at a time toward the new value, within 2 to 5. From 3 to 5: Up
  // twice, the counts agree, and Show() is skipped. From 2 to 1: neither loop runs, 2 differs from
  // 1, so Show() puts the spin box back at 2.
  connect(count_, qOverload<int>(&QSpinBox::valueChanged), this, [this](int value) {
    while (model_.Count < value && model_.Count < 5) model_.Up();
    while (model_.Count > value && model_.Count > 2) model_.Down();
    if (model_.Count != value) Show();
  });
  Show();
}

void TDlgStaged::Show() {
  // Blocking both widgets keeps setValue from emitting valueChanged and feeding the model its own
  // value back.
  const QSignalBlocker blockCheck(check_);
  const QSignalBlocker blockCount(count_);
  check_->setChecked(model_.Checked);
  count_->setValue(model_.Count);
  count_->setEnabled(model_.EditEnabled());
}

void TDlgStaged::Ok() {
  // Stage files replace the tables' rows: their windows close first.
  main_.Tables().CloseForms();
  // A failure is shown to the user instead of escaping, and the main window is refreshed
  // afterwards in either case.
  try {
    model_.Ok(main_.Project());
  } catch (const std::exception& error) {
    Prompts().Information(this, QString::fromStdString(error.what()));
  }
  main_.RefreshState();
}

// Modal: the dialog lives on the stack with the main window as parent and is destroyed when exec
// returns. Otherwise it has no parent, deletes itself on close, and finishing it with OK or Cancel
// also closes its MDI frame.
void RunStagedDialog(TMainForm& main, bool modal) {
  if (modal) {
    TDlgStaged dialog(main, &main);
    dialog.exec();
    return;
  }
  auto* dialog = new TDlgStaged(main);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  QMdiSubWindow* sub = main.AddChild(dialog);
  QObject::connect(dialog, &QDialog::finished, sub, [sub] { sub->close(); });
}

}  // namespace dorvik

/*
 * Edits curve names in the dialog's own TLineNamesModel. row_ is the row the edit box belongs to,
 * so typed text is stored for that row before the list moves on. A non-empty text from Rename is a
 * refusal: the old name returns to the edit box and the text goes to ShowMessage.
 */
#include "gui/graphics/widgets/LineNamesDialog.h"
#include "gui/prompts/UserPrompts.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

namespace dorvik {

TfrmLineNames::TfrmLineNames(const TGraphPlot& plot, QWidget* parent) : QDialog(parent), model_(plot) {
  setWindowTitle(QStringLiteral("Legend"));
  setMinimumSize(195, 167);
  // This is the default refusal display; it is a public member, so it can be replaced.
  ShowMessage = [this](const QString& text) { Prompts().Notice(this, windowTitle(), text); };
  auto* layout = new QVBoxLayout(this);
  list_ = new QListWidget(this);
  edit_ = new QLineEdit(this);
  list_->setObjectName(QStringLiteral("CurveList"));
  list_->setToolTip(QStringLiteral("The curves of the plot: choose one to rename it"));
  edit_->setObjectName(QStringLiteral("CurveName"));
  edit_->setToolTip(
      QStringLiteral("The curve's name in the legend, drawn in the curve's colour.\n"
                     "Every curve needs a name of its own."));
  layout->addWidget(list_, 1);
  layout->addWidget(edit_);
  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
  buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
  layout->addWidget(buttons);
  for (int i = 0; i < model_.Count(); ++i) list_->addItem(QString::fromStdString(model_.Name(i)));
  // When this fires, the list has already moved, so StoreEdit still uses row_, the row being left.
  // On the first selection row_ is -1, so nothing is stored.
  connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
    if (row_ >= 0 && row_ != row) StoreEdit();
    SelectLine(row);
  });
  connect(edit_, &QLineEdit::editingFinished, this, &TfrmLineNames::StoreEdit);
  // OK stores any pending text before closing. A second store after editingFinished does nothing,
  // because the text then matches the stored name.
  connect(buttons, &QDialogButtonBox::accepted, this, [this] {
    StoreEdit();
    accept();
  });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // Selecting row 0 fires the handler above, which fills the edit box. An empty list leaves row_
  // at -1, so StoreEdit returns at once.
  if (model_.Count() > 0) list_->setCurrentRow(0);
}

void TfrmLineNames::SelectLine(int row) {
  row_ = row;
  if (row < 0 || row >= model_.Count()) return;
  edit_->setText(QString::fromStdString(model_.Name(row)));
  QPalette palette = edit_->palette();
  // The colour is chosen by list position, which matches model index.
  const PlotColour& colour = CurveColour(row);
  palette.setColor(QPalette::Text, QColor(colour.red, colour.green, colour.blue));
  edit_->setPalette(palette);
}

void TfrmLineNames::StoreEdit() {
  if (row_ < 0 || row_ >= model_.Count()) return;
  const std::string text = edit_->text().toStdString();
  // Unchanged text returns early, so repeated editingFinished signals neither store twice nor call
  // Rename.
  if (text == model_.Name(row_)) return;
  const std::string refusal = model_.Rename(row_, text);
  if (!refusal.empty()) {
    edit_->setText(QString::fromStdString(model_.Name(row_)));
    if (ShowMessage) ShowMessage(QString::fromStdString(refusal));
    return;
  }
  // The row shows the name the model holds after the rename.
  list_->item(row_)->setText(QString::fromStdString(model_.Name(row_)));
}

}  // namespace dorvik

/*
 * Builds the "Graph Caption" dialog from a title and its place. The line edit and the two radio
 * buttons hold the values, and Title and OnTop read them live. Reading them after Cancel therefore
 * also gives the edited values, and only the dialog's result tells the two cases apart.
 */
#include "gui/graphics/widgets/GraphCaptionDialog.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace dorvik {

TfrmGraphCaption::TfrmGraphCaption(const std::string& title, bool onTop, QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Graph Caption"));
  auto* layout = new QVBoxLayout(this);
  edit_ = new QLineEdit(QString::fromStdString(title), this);
  edit_->setMinimumWidth(300);
  edit_->setObjectName(QStringLiteral("GraphTitle"));
  edit_->setToolTip(
      QStringLiteral("Title of the graph, printed above or below it; empty for none.\n"
                     "It belongs to the project: New and Open clear it."));
  layout->addWidget(edit_);
  auto* place = new QGroupBox(QStringLiteral("Place"), this);
  auto* placeLayout = new QHBoxLayout(place);
  top_ = new QRadioButton(QStringLiteral("Top"), place);
  bottom_ = new QRadioButton(QStringLiteral("Bottom"), place);
  placeLayout->addWidget(top_);
  placeLayout->addWidget(bottom_);
  (onTop ? top_ : bottom_)->setChecked(true);
  top_->setToolTip(QStringLiteral("The title above the graph"));
  bottom_->setToolTip(QStringLiteral("The title below the graph"));
  layout->addWidget(place);
  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
  buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

std::string TfrmGraphCaption::Title() const { return edit_->text().toStdString(); }

// Only top_ is consulted; bottom_ is never read.
bool TfrmGraphCaption::OnTop() const { return top_->isChecked(); }

}  // namespace dorvik

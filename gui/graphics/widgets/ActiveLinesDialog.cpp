/*
 * Builds the "Active Curves" dialog around its own TActiveCurvesModel made from the plot. Each
 * button and each double-click changes the model first and then calls Refresh, which rewrites the
 * list rows from the model. List row i always stands for model line i, because the constructor
 * adds one item per model line in order. OK and Cancel only close the dialog; the chosen curves
 * stay in the model, which Model() exposes.
 */
#include "gui/graphics/widgets/ActiveLinesDialog.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace dorvik {

TfrmActiveLines::TfrmActiveLines(const TGraphPlot& plot, QWidget* parent) : QDialog(parent), model_(plot) {
  setWindowTitle(QStringLiteral("Active Curves"));
  setMinimumSize(190, 234);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("Curves (yes: listed and drawn)"), this));
  list_ = new QListWidget(this);
  list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  list_->setFont(QFont(QStringLiteral("Monospace")));
  list_->setObjectName(QStringLiteral("CurveList"));
  list_->setToolTip(
      QStringLiteral("The curves of the plot; \"yes\" curves are listed in the legend and drawn.\n"
                     "Double-click a curve to switch it; select several to switch them together."));
  layout->addWidget(list_, 1);
  auto* row = new QHBoxLayout;
  auto* all = new QPushButton(QStringLiteral("Activate All"), this);
  auto* none = new QPushButton(QStringLiteral("Deactivate All"), this);
  row->addWidget(all);
  row->addWidget(none);
  layout->addLayout(row);
  auto* toggle = new QPushButton(QStringLiteral("Activate/Deactivate Selected"), this);
  all->setToolTip(QStringLiteral("Lists and draws every curve"));
  none->setToolTip(QStringLiteral("Hides every curve"));
  toggle->setToolTip(QStringLiteral("Switches the selected curves between drawn and hidden"));
  layout->addWidget(toggle);
  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
  buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
  layout->addWidget(buttons);
  connect(all, &QPushButton::clicked, this, &TfrmActiveLines::ActivateAll);
  connect(none, &QPushButton::clicked, this, &TfrmActiveLines::DeactivateAll);
  connect(toggle, &QPushButton::clicked, this, &TfrmActiveLines::ToggleSelected);
  // A double-click toggles only the clicked row, whatever else is selected at the time.
  connect(list_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
    model_.Toggle({list_->row(item)});
    Refresh();
  });
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // The items are added last, one per model line, using the same LineText that Refresh later
  // writes back.
  for (int i = 0; i < model_.Count(); ++i) list_->addItem(QString::fromStdString(model_.LineText(i)));
}

void TfrmActiveLines::ActivateAll() {
  model_.ActivateAll();
  Refresh();
}

void TfrmActiveLines::DeactivateAll() {
  model_.DeactivateAll();
  Refresh();
}

void TfrmActiveLines::ToggleSelected() {
  std::vector<int> rows;
  for (int i = 0; i < list_->count(); ++i)
    if (list_->item(i)->isSelected()) rows.push_back(i);
  // With nothing selected, the current row stands in, so moving with the arrow keys and pressing
  // the button still switches one curve. currentRow() is -1 when the list has no current item, and
  // rows then stays empty.
  if (rows.empty() && list_->currentRow() >= 0) rows.push_back(list_->currentRow());
  model_.Toggle(rows);
  Refresh();
}

void TfrmActiveLines::Refresh() {
  // The loop is bounded by both counts, so a mismatch cannot index past the list. Only the item
  // texts change, so the selection and current row survive a refresh.
  for (int i = 0; i < model_.Count() && i < list_->count(); ++i)
    list_->item(i)->setText(QString::fromStdString(model_.LineText(i)));
}

}  // namespace dorvik

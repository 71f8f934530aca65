/*
 * Opens one editing window per table, either as a subwindow of the multiple-document area or
 * inside a modal dialog that runs its own event loop. The open window is found again through the
 * table's hooks, so Show raises an existing window instead of making a second one. CreateTableForm
 * picks the chart form for a chart table. Each frame connects the form's closeRequested signal so
 * that the form can close whatever holds it.
 */
#include "gui/tables/widgets/TableWindowFactory.h"

#include "gui/graphics/widgets/MdiPlacement.h"

#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QVBoxLayout>

#include "gui/tables/Table.h"
#include "gui/tables/TableChart.h"
#include "gui/tables/widgets/TableChartForm.h"

namespace dorvik {
namespace {

// The frame of a table window shown modally: closing waits until the
// window's pending entry is accepted.
class TModalTableDialog : public QDialog {
 public:
  using QDialog::QDialog;
  TTableForm* form = nullptr;
  void reject() override {
    // Escape and the close button both arrive here; while the form still has a table and its
    // pending cell entry is refused, the dialog stays open so the user can correct the cell.
    if (form && form->Table() && !form->CommitChild()) return;
    QDialog::reject();
  }
};

}  // namespace

TTableForm* CreateTableForm(TGridTable& table, bool modal, QWidget* parent) {
  if (auto* chart = dynamic_cast<TGridTableChart*>(&table)) return new TTableChartForm(*chart, modal, parent);
  return new TTableForm(table, modal, parent);
}

TTableForm* TTableWindowFactoryQt::WindowOf(const TGridTable& table) {
  // A table whose hooks are missing or of another kind gives nullptr through the dynamic_cast.
  return dynamic_cast<TTableForm*>(table.Hooks());
}

void TTableWindowFactoryQt::Show(TGridTable& table) {
  if (TTableForm* open = WindowOf(table)) {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(open->parentWidget())) {
      sub->showNormal();
      area_->setActiveSubWindow(sub);
    }
    open->show();
    return;
  }
  TTableForm* form = CreateTableForm(table, false, nullptr);
  QMdiSubWindow* sub = area_->addSubWindow(form, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                                     Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  // Closing the subwindow deletes it, and the form with it as its child.
  sub->setAttribute(Qt::WA_DeleteOnClose);
  QObject::connect(form, &TTableForm::closeRequested, sub, [sub] { sub->close(); });
  form->show();
  PlaceSubWindow(*area_, *sub, form->sizeHint().expandedTo(form->minimumSizeHint()));
}

void TTableWindowFactoryQt::ShowModal(TGridTable& table) {
  TModalTableDialog dialog(area_ ? area_->window() : nullptr);
  auto* layout = new QVBoxLayout(&dialog);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  TTableForm* form = CreateTableForm(table, true, &dialog);
  // The form belongs to the dialog on this stack frame and must outlive exec, because DiscardChild
  // is called on it afterwards.
  form->setAttribute(Qt::WA_DeleteOnClose, false);
  dialog.form = form;
  layout->addWidget(form);
  dialog.setWindowTitle(form->windowTitle());
  // done bypasses the reject override, so a window whose table went away closes without waiting
  // for a commit.
  QObject::connect(form, &TTableForm::closeRequested, &dialog, [&dialog] { dialog.done(QDialog::Rejected); });
  dialog.exec();
  form->DiscardChild();
}

void TTableWindowFactoryQt::Close(TGridTable& table) {
  if (TTableForm* open = WindowOf(table)) open->DiscardChild();
}

}  // namespace dorvik

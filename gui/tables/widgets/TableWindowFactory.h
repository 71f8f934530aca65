#pragma once
// Opens the editing windows of the input tables as child windows of the main
// window's multiple-document area (or as modal dialogs), one per table.
#include "gui/tables/TableHooks.h"

class QMdiArea;
class QWidget;

namespace dorvik {

class TTableForm;

class TTableWindowFactoryQt : public TTableWindowFactory {
 public:
  explicit TTableWindowFactoryQt(QMdiArea* area) : area_(area) {}

  void Show(TGridTable& table) override;
  void ShowModal(TGridTable& table) override;
  void Close(TGridTable& table) override;

  // The open window of a table, or nullptr.
  static TTableForm* WindowOf(const TGridTable& table);

 private:
  QMdiArea* area_;
};

// A new editing window for the table: the chart variant for a chart table.
TTableForm* CreateTableForm(TGridTable& table, bool modal, QWidget* parent);

}  // namespace dorvik

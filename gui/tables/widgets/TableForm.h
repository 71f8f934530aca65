#pragma once
// TTableForm: the window in which the user edits one input table. A grid
// with one column per visible table column (grid column 0 holds the row
// labels), the Add/Insert/Delete Row buttons, the comment line and the help
// picture. Typed text is committed through the columns when the cursor
// leaves a cell; a refused entry is shown and the cursor stays in the cell.
#include <QTableWidget>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

#include "gui/main/ChildWindow.h"
#include "gui/tables/TableHooks.h"

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace dorvik {

class TGridTable;

// The grid of a table window: reports cursor moves so that the window can
// commit or refuse them, and moves down on Enter.
class TTableGrid : public QTableWidget {
  Q_OBJECT
 public:
  using QTableWidget::QTableWidget;
  // Called after the cursor moved from `previous`; returning false puts it back.
  std::function<bool(int row, int column)> onLeaveCell;
  std::function<void()> onEnter;
  // Hands the text of an open cell editor to its cell and closes the editor.
  void FinishEditing();
  // The size the window lays the grid out for (whole rows and columns).
  void SetPreferredSize(const QSize& size) {
    preferred_ = size;
    updateGeometry();
  }
  QSize sizeHint() const override { return preferred_.isValid() ? preferred_ : QTableWidget::sizeHint(); }
  QSize minimumSizeHint() const override { return {60, 40}; }

 protected:
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool restoring_ = false;
  QSize preferred_;
};

class TTableForm : public QWidget, public TTableWindowHooks, public TChildWindow {
  Q_OBJECT
 public:
  static constexpr int kMaxShownRows = 10;

  // Links the window and the table (FormShow); `modal` for a window shown
  // with ShowModal.
  explicit TTableForm(TGridTable& table, bool modal = false, QWidget* parent = nullptr);
  ~TTableForm() override;

  TGridTable* Table() const { return table_; }
  TTableGrid* Grid() const { return grid_; }
  QPushButton* AddButton() const { return btnAdd_; }
  QPushButton* InsertButton() const { return btnIns_; }
  QPushButton* DeleteButton() const { return btnDel_; }
  QLabel* CommentsLabel() const { return lblComments_; }
  int ShownRowCount() const { return shownRows_; }
  int ShownColumnCount() const { return shownColumns_; }
  // Chooses the whole rows and columns that fit into a proposed window
  // size (the user dragging the border) and sizes the grid for them.
  void SnapToSize(const QSize& proposed);
  // Sizes the window (and its frame) to the grid's whole rows and columns.
  void AdjustWindowSize();
  // The widget of a control column's cell (combo box or button), or nullptr.
  QWidget* CellControl(int dataRow, int gridColumn) const;

  // Commit of the current cell; false after a refused entry.
  bool CommitCurrentCell();

  // TTableWindowHooks
  void TableChanged() override;
  void CellChanged(int column, int row) override;
  void FocusCell(int column, int row) override;
  void RowObjectChanged(int column, int row) override;
  void CaptionChanged() override;
  void TableDestroyed() override;
  bool IsModal() const override { return modal_; }

  // TChildWindow
  bool CommitChild() override { return CommitCurrentCell(); }
  void RefreshChild() override { Rebuild(); }
  void DiscardChild() override;

  void BtnAddClick();
  void BtnInsClick();
  void BtnDelClick();

 signals:
  // The window wants to be closed (its table went away or was discarded).
  void closeRequested();

 protected:
  // Called after every rebuild, for the chart variant.
  virtual void Rebuilt() {}
  // Area above the grid, for the chart variant's controls.
  QVBoxLayout* TopArea() const { return topArea_; }
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

  void Rebuild();
  void Layout();
  // Shows up to ten rows again (after the rows were replaced).
  void ResetShownRows();

 private:
  bool CommitCell(int gridRow, int gridColumn);
  void RefreshTextCells();
  void ShowCell(int visibleColumn, int row);
  void BuildControls(int gridColumn);
  void MoveOnEnter();
  void ShowEntryError(const QString& text);

  TGridTable* table_;
  bool modal_;
  bool discarded_ = false;
  int RowHeight() const;
  int GridWidthFor(int columns, bool verticalBar) const;
  int GridHeightFor(int rows, bool horizontalBar) const;
  int shownRows_ = 0;
  int shownColumns_ = 0;
  bool snapping_ = false;
  TTableGrid* grid_ = nullptr;
  QPushButton* btnAdd_ = nullptr;
  QPushButton* btnIns_ = nullptr;
  QPushButton* btnDel_ = nullptr;
  QLabel* lblComments_ = nullptr;
  QLabel* imgHelp_ = nullptr;
  QVBoxLayout* topArea_ = nullptr;
  QWidget* buttonRow_ = nullptr;
};

}  // namespace dorvik

#pragma once
// TGridTable: one tabular input of the program (its definition, its rows and
// its columns). Cells are read and written through TData handles:
//
//   TGridTable& soil = tables.NewSoil();
//   soil.SetRowCount(2);
//   soil.Data(0, 1).SetInteger(4);                 // row 2 becomes "Sand"
//   soil.Data(1, 1).SetFloat(120);                 // depth at bottom
//   TGridTable* parameters = soil.Data(2, 1).SubTable();
//   parameters->Data(0, 0).SetFloat(0.0636);
//
// Columns are addressed by their position among all columns (hidden ones
// included), rows from 0.
#include <memory>
#include <string>
#include <vector>

#include "gui/tables/Column.h"
#include "gui/tables/TableHooks.h"
#include "gui/tables/TableRegistry.h"

namespace dorvik {

// Unit systems of the project and of every table.
enum TUnitSystem : int { usEnglish = 1, usSI = 2, usGeneric = 3 };

class TGridTable {
 public:
  // A top-level table (owned by the main window) entering `registry`.
  explicit TGridTable(TTableRegistry& registry);
  TGridTable(const TGridTable&) = delete;
  TGridTable& operator=(const TGridTable&) = delete;
  virtual ~TGridTable();

  // A new table cloned from this one as template: the sub-table of row
  // `number` - 1 of `owner`.
  virtual std::unique_ptr<TGridTable> CreateFromTemplate(TGridTable& owner, int number) const;

  TTableRegistry& Registry() const { return *registry_; }
  // The parent table of a sub-table; nullptr for a top-level table.
  TGridTable* Owner() const { return owner_; }

  // --- definition ---
  int Identifier() const { return identifier_; }
  // Ignores negative values; a registered table holding `value` receives
  // this table's former identifier, so identifiers stay unique.
  void SetIdentifier(int value);
  std::string Caption;
  std::string Comments;
  std::string TopLeft;
  // Name of the picture shown below the comments; empty for none.
  std::string HelpPicture;
  bool HardwiredButton = false;
  // 0 sets no limit.
  int MaxRows() const { return maxRows_; }
  void SetMaxRows(int value) { maxRows_ = value; }
  int MinRows() const { return minRows_; }
  // Raises ETableError "Value must be greater than 0" for value <= 0
  // (the old value stays).
  void SetMinRows(int value);
  int RowGroup() const { return rowGroup_; }
  void SetRowGroup(int value) { rowGroup_ = value < 1 ? 1 : value; }

  // --- columns ---
  int ColumnCount() const { return static_cast<int>(columns_.size()); }
  // Raises EListError outside [0, ColumnCount).
  TColumn& Column(int i) const;
  int PositionOf(const TColumn& column) const;
  int VisibleColumnCount() const;
  // Raises EListError "Index out of bounds" outside [0, VisibleColumnCount).
  TColumn& VisibleColumn(int i) const;
  // Position among the visible columns; -1 when hidden or not in this table.
  int VisiblePositionOf(const TColumn& column) const;
  // The largest caption line count among the visible columns.
  int HeaderRowCount() const;
  // Attaches the column, fills it with rows and appends it.
  TColumn& AddColumn(std::unique_ptr<TColumn> column);
  template <class Kind>
  Kind& Add(std::unique_ptr<Kind> column) {
    Kind& added = *column;
    AddColumn(std::move(column));
    return added;
  }

  // --- rows ---
  int RowCount() const { return rowCount_; }
  // RowCount := max(0, n); new rows get the column defaults. No table-changed
  // notification; never limited by MinRows or MaxRows.
  void SetRowCount(int n);
  // Row groups: append at the end / insert before / delete the group holding
  // `row`. Each ends with the table-changed notification.
  void AddRows();
  void InsertRows(int row);
  void DeleteRows(int row);
  // Whether the editing window offers Add/Insert and Delete.
  bool CanAddRows() const { return rowCount_ != maxRows_; }
  bool CanDeleteRows() const { return rowCount_ > minRows_; }
  bool RowButtonsVisible() const { return minRows_ != maxRows_; }

  // The handle of a cell; EListError outside the table.
  TData& Data(int col, int row) const;

  // --- state ---
  int Units() const { return units_; }
  // Converts every float value from `Units` to `system` (clamped to 1..3);
  // nothing when equal.
  void SetUnits(int system);
  int Number() const { return number_; }
  void SetNumber(int number);
  // Owner's suffix, then a blank and `Number` when not 0.
  std::string CaptionSuffix() const;
  // Title of the editing window: `Caption`, a blank and the suffix.
  std::string WindowTitle() const;

  bool Changed() const;
  // SetChanged(false) is ResetChanged.
  void SetChanged(bool changed);
  void ResetChanged();

  // --- editing window ---
  void Show();
  void ShowModal();
  void CloseForms();
  void InstallHooks(TTableWindowHooks& hooks);
  void RemoveHooks();
  TTableWindowHooks* Hooks() const { return hooks_; }
  bool HasWindow() const { return hooks_ != nullptr; }

  // Called by the columns: a value changed (change chain) / a control took focus.
  void ColumnCellChanged(const TColumn& column, int row);
  void ColumnFocusCell(const TColumn& column, int row);
  // Called by a choice column in position 0 when its choice list changed.
  void SynchroniseTemplateLists();
  // Tells the editing window to rebuild (table-changed hook).
  void NotifyTableChanged();

 protected:
  // A table created from a template (owner's registry and units).
  TGridTable(TGridTable& owner, int number);
  // Copies the template's definition and columns into this new table.
  void CopyFromTemplate(const TGridTable& templ);

 private:
  void CheckCanInsertRows() const;
  TTableRegistry* registry_;
  TGridTable* owner_ = nullptr;
  int identifier_ = 0;
  int maxRows_ = 0;
  int minRows_ = 1;
  int rowGroup_ = 1;
  int rowCount_ = 0;
  int number_ = 0;
  int units_ = usEnglish;
  bool changedFlag_ = false;
  std::vector<std::unique_ptr<TColumn>> columns_;
  TTableWindowHooks* hooks_ = nullptr;
};

}  // namespace dorvik

#pragma once
// TColumn, the base of every column kind of a TGridTable, and TData, the
// handle of one cell. A column owns one handle per row, in row order; a
// handle knows its row, which the column renumbers when rows are inserted or
// deleted before it, so it stays valid through both.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace dorvik {

class TColumn;
class TGridTable;

// Kind codes of the column kind registry and of the definitions.
enum TColumnKind : int {
  ckChoice = 0,   // TEnumColumn
  ckInteger = 1,  // TIntColumn
  ckFloat = 2,    // TFloatColumn
  ckLink = 3,     // TTableColumn
  ckText = 4,     // TStringColumn
};

class TData {
 public:
  explicit TData(TColumn& column) : column_(&column) {}
  TData(const TData&) = delete;
  TData& operator=(const TData&) = delete;

  TColumn& Column() const { return *column_; }
  int Row() const;

  long double AsFloat() const;
  int AsInteger() const;
  std::string AsString() const;
  TGridTable* SubTable() const;
  void SetFloat(long double value);
  void SetInteger(int value);
  // The cell's text as if typed (evaluated and validated by the column).
  void SetText(const std::string& text);

 private:
  friend class TColumn;
  TColumn* column_;
  int row_ = 0;  // kept current by the column
};

// Screen measures for column widths: pixels per inch and the text width.
struct TCanvasMetrics {
  int pixelsPerInch = 96;
  std::function<int(const std::string&)> textWidth;
};

class TColumn {
 public:
  TColumn() = default;
  TColumn(const TColumn&) = delete;
  TColumn& operator=(const TColumn&) = delete;
  virtual ~TColumn() = default;

  // Header lines, shown in the editing window.
  std::vector<std::string> Captions;
  bool Visible = true;
  // A value entered into one row is stored in every row of its row group.
  bool GroupShared = false;

  virtual TColumnKind Kind() const = 0;

  int RowCount() const { return static_cast<int>(handles_.size()); }
  TData& Data(int row) const;
  // Position of a handle in this column; -1 when it is not one of its own.
  int RowOf(const TData& data) const;

  // Inserts `count` rows at `at` (0 <= at <= RowCount) with the new-row values.
  virtual void InsertRows(int at, int count);
  // Raises the exception InsertRows would raise, before any column changes.
  virtual void CheckCanInsertRows() const {}
  virtual void DeleteRow(int row);

  int CaptionCount() const { return static_cast<int>(Captions.size()); }
  virtual std::string CaptionLine(int i) const;

  // Accessors; the base raises EInvalidCast ("Data of wrong type").
  virtual TGridTable* GetTable(int row) const;
  virtual long double GetFloat(int row) const;
  virtual void SetFloat(int row, long double value);
  virtual int GetInteger(int row) const;
  virtual void SetInteger(int row, int value);
  // The cell's text; empty in the base.
  virtual std::string GetText(int row) const;
  // Typed text; ignored by the base.
  virtual void SetText(int row, const std::string& text);

  virtual bool Changed() const { return false; }
  virtual void CloseForms() {}
  virtual void ResetChanged() {}
  virtual void SetUnits(int /*system*/) {}
  // Whether the cells are edited through controls (combo boxes, buttons)
  // instead of typed text.
  virtual bool UsesControls() const { return false; }
  // Width of the grid column: the widest caption line followed by two blanks.
  virtual int Width(const TCanvasMetrics& canvas) const;

  // Controls in the cells of columns that use them (combo boxes, buttons):
  // the editing window binds `count` controls on `parent`, control i to row
  // topRow + i, and creates, reuses or drops its widgets to match. The base
  // binds nothing.
  virtual void AllocateControls(const void* /*parent*/, int /*topRow*/, int /*count*/) {}
  virtual void FreeControls() {}
  int ControlCount() const { return controlCount_; }
  int ControlRow(int i) const { return controlTopRow_ + i; }
  const void* ControlParent() const { return controlParent_; }

  // A new column of the same kind with the same settings and captions, no rows.
  virtual std::unique_ptr<TColumn> Clone() const = 0;

  // The table the column is attached to (nullptr before attaching).
  TGridTable* Table() const { return table_; }
  // The table's `RowGroup`; 1 without table.
  int RowGroup() const;
  // Position among all columns of the table; -1 without table.
  int Position() const;

 protected:
  // Runs the change chain of the table for a new value in `row`.
  void NotifyCellChanged(int row);
  // Raises EListError unless 0 <= row < RowCount.
  void CheckRow(int row) const;
  // First and one-past-last row of the group holding `row`.
  std::pair<int, int> GroupOf(int row) const;
  // Copies captions and `Visible` into a clone.
  void CopyBaseTo(TColumn& clone) const;
  // The column next to this one in the table; nullptr at the ends.
  TColumn* Neighbour(int offset) const;
  void BindControls(const void* parent, int topRow, int count);
  void UnbindControls();
  // Gives the handles from `first` on their current positions.
  void RenumberFrom(int first);

 private:
  friend class TGridTable;
  TGridTable* table_ = nullptr;
  std::vector<std::unique_ptr<TData>> handles_;
  const void* controlParent_ = nullptr;
  int controlTopRow_ = 0;
  int controlCount_ = 0;
};

}  // namespace dorvik

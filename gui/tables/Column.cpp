/*
 * Implements the cell handle and the base column. Each TData forwards reads and writes to its
 * column's virtual accessors with the row it finds through RowOf. Inserting or deleting shifts the
 * column's handle vector and then renumbers every handle from the change on. Row groups, the
 * column's position and its neighbours come from the attached table, with defaults when there is
 * none.
 */
#include "gui/tables/Column.h"

#include <algorithm>
#include <iterator>

#include "gui/tables/Table.h"
#include "gui/tables/TableErrors.h"

namespace dorvik {

// --- TData ---

int TData::Row() const { return column_->RowOf(*this); }
// The row is looked up afresh on each call, so a handle stays bound to its cell after rows are
// inserted or deleted before it.
long double TData::AsFloat() const { return column_->GetFloat(Row()); }
int TData::AsInteger() const { return column_->GetInteger(Row()); }
std::string TData::AsString() const { return column_->GetText(Row()); }
TGridTable* TData::SubTable() const { return column_->GetTable(Row()); }
void TData::SetFloat(long double value) { column_->SetFloat(Row(), value); }
void TData::SetInteger(int value) { column_->SetInteger(Row(), value); }
void TData::SetText(const std::string& text) { column_->SetText(Row(), text); }

// --- TColumn ---

TData& TColumn::Data(int row) const {
  CheckRow(row);
  return *handles_[static_cast<std::size_t>(row)];
}

int TColumn::RowOf(const TData& data) const {
  if (data.column_ != this) return -1;
  const int row = data.row_;
  // The stored row counts only if the handle at that position is this very object; e.g. a row_ of
  // 5 in a 3-row column gives -1.
  if (row < 0 || row >= RowCount() || handles_[static_cast<std::size_t>(row)].get() != &data) return -1;
  return row;
}

void TColumn::RenumberFrom(int first) {
  // A negative first starts at 0; handles before first keep their numbers, because the change did
  // not move them.
  for (std::size_t i = static_cast<std::size_t>(std::max(first, 0)); i < handles_.size(); ++i)
    handles_[i]->row_ = static_cast<int>(i);
}

void TColumn::InsertRows(int at, int count) {
  // An out-of-range position is pulled to the nearest end; e.g. at 7 in a 5-row column appends.
  at = std::clamp(at, 0, RowCount());
  if (count <= 0) return;
  if (count == 1) {  // the common case while a file is read: no batch
    handles_.insert(handles_.begin() + at, std::make_unique<TData>(*this));
    RenumberFrom(at);
    return;
  }
  // New handles are built first and inserted as one range, so the later rows shift once rather
  // than once per new row.
  std::vector<std::unique_ptr<TData>> added;
  added.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) added.push_back(std::make_unique<TData>(*this));
  handles_.insert(handles_.begin() + at, std::make_move_iterator(added.begin()), std::make_move_iterator(added.end()));
  RenumberFrom(at);
}

void TColumn::DeleteRow(int row) {
  CheckRow(row);
  handles_.erase(handles_.begin() + row);
  RenumberFrom(row);
}

std::string TColumn::CaptionLine(int i) const {
  if (i < 0 || i >= CaptionCount()) throw EListError();
  return Captions[static_cast<std::size_t>(i)];
}

// The base refuses every typed access, so a call of the wrong kind raises EInvalidCast instead of
// returning zero.
TGridTable* TColumn::GetTable(int) const { throw EInvalidCast(); }
long double TColumn::GetFloat(int) const { throw EInvalidCast(); }
void TColumn::SetFloat(int, long double) { throw EInvalidCast(); }
int TColumn::GetInteger(int) const { throw EInvalidCast(); }
void TColumn::SetInteger(int, int) { throw EInvalidCast(); }
std::string TColumn::GetText(int row) const {
  CheckRow(row);
  return {};
}
void TColumn::SetText(int row, const std::string&) { CheckRow(row); }

int TColumn::Width(const TCanvasMetrics& canvas) const {
  int width = 0;
  if (!canvas.textWidth) return width;
  for (int i = 0; i < CaptionCount(); ++i) width = std::max(width, canvas.textWidth(CaptionLine(i) + "  "));
  return width;
}

int TColumn::RowGroup() const { return table_ ? table_->RowGroup() : 1; }

int TColumn::Position() const { return table_ ? table_->PositionOf(*this) : -1; }

void TColumn::NotifyCellChanged(int row) {
  if (table_) table_->ColumnCellChanged(*this, row);
}

void TColumn::CheckRow(int row) const {
  if (row < 0 || row >= RowCount()) throw EListError();
}

std::pair<int, int> TColumn::GroupOf(int row) const {
  if (!GroupShared) return {row, row + 1};
  const int group = RowGroup();
  // Without GroupShared each row is a group of its own. With sharing, groups are consecutive
  // blocks of RowGroup rows, and the last block is cut at RowCount; e.g. with a group of 3 and 8
  // rows, row 7 gives {6, 8}.
  const int first = group * (row / group);
  return {first, std::min(first + group, RowCount())};
}

void TColumn::CopyBaseTo(TColumn& clone) const {
  clone.Captions = Captions;
  clone.Visible = Visible;
}

TColumn* TColumn::Neighbour(int offset) const {
  if (!table_) return nullptr;
  const int position = table_->PositionOf(*this) + offset;
  if (position < 0 || position >= table_->ColumnCount()) return nullptr;
  return &table_->Column(position);
}

void TColumn::BindControls(const void* parent, int topRow, int count) {
  controlParent_ = parent;
  controlTopRow_ = topRow;
  controlCount_ = std::max(0, count);
}

void TColumn::UnbindControls() {
  controlParent_ = nullptr;
  controlTopRow_ = 0;
  controlCount_ = 0;
}

}  // namespace dorvik

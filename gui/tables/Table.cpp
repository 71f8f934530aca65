/*
 * A table owns its columns, and each column holds its own rows. `rowCount_` is the table's row
 * count, and the row operations here resize every column to match it. A table enters its registry
 * on construction and leaves it on destruction; a sub-table shares its owner's registry and units.
 * The editing window is reached only through the installed hooks and the registry's window
 * factory.
 */
#include "gui/tables/Table.h"

#include <algorithm>

#include "gui/tables/ColumnTypes.h"
#include "gui/tables/TableErrors.h"
#include "gui/units/Units.h"

namespace dorvik {

TGridTable::TGridTable(TTableRegistry& registry) : registry_(&registry) { identifier_ = registry_->Enter(*this); }

// A sub-table starts with its owner's unit system; `number` feeds the caption suffix.
TGridTable::TGridTable(TGridTable& owner, int number)
    : registry_(owner.registry_), owner_(&owner), number_(number), units_(owner.units_) {
  identifier_ = registry_->Enter(*this);
}

TGridTable::~TGridTable() {
  // The pointer is cleared before TableDestroyed is called, so anything that hook calls on this
  // table finds no window attached.
  if (hooks_) {
    TTableWindowHooks* hooks = hooks_;
    hooks_ = nullptr;
    hooks->TableDestroyed();
  }
  // Columns go first: link columns free their sub-tables.
  columns_.clear();
  // Leaving the registry comes last, after the columns and their sub-tables are gone.
  registry_->Leave(*this);
}

std::unique_ptr<TGridTable> TGridTable::CreateFromTemplate(TGridTable& owner, int number) const {
  // Plain new is used because this constructor is protected.
  std::unique_ptr<TGridTable> table(new TGridTable(owner, number));
  table->CopyFromTemplate(*this);
  return table;
}

void TGridTable::CopyFromTemplate(const TGridTable& templ) {
  Caption = templ.Caption;
  Comments = templ.Comments;
  TopLeft = templ.TopLeft;
  HelpPicture = templ.HelpPicture;
  // With the count at 0, AddColumn trims each cloned column to no rows. SetRowCount then fills
  // every column to MinRows, e.g. minRows 3 with group 2 inserts 2 rows, then 1.
  rowCount_ = 0;
  minRows_ = templ.minRows_;
  maxRows_ = templ.maxRows_;
  for (const auto& column : templ.columns_) AddColumn(column->Clone());
  SetRowCount(minRows_);
  NotifyTableChanged();
}

void TGridTable::SetIdentifier(int value) {
  if (value < 0) return;
  // Swap example: this table holds 5 and another holds 7; SetIdentifier(7) gives the other 5 and
  // this one 7.
  for (TGridTable* table : registry_->Tables())
    if (table != this && table->identifier_ == value) table->identifier_ = identifier_;
  identifier_ = value;
}

void TGridTable::SetMinRows(int value) {
  if (value <= 0) throw ETableError("Value must be greater than 0");
  minRows_ = value;
}

// --- columns ---

TColumn& TGridTable::Column(int i) const {
  if (i < 0 || i >= ColumnCount()) throw EListError();
  return *columns_[static_cast<std::size_t>(i)];
}

int TGridTable::PositionOf(const TColumn& column) const {
  for (std::size_t i = 0; i < columns_.size(); ++i)
    if (columns_[i].get() == &column) return static_cast<int>(i);
  return -1;
}

int TGridTable::VisibleColumnCount() const {
  return static_cast<int>(
      std::count_if(columns_.begin(), columns_.end(), [](const auto& column) { return column->Visible; }));
}

TColumn& TGridTable::VisibleColumn(int i) const {
  // `i` counts down on each visible column; with visibility [yes, no, yes] and i = 1, the third
  // column is returned.
  if (i >= 0)
    for (const auto& column : columns_)
      if (column->Visible && i-- == 0) return *column;
  throw EListError();
}

int TGridTable::VisiblePositionOf(const TColumn& column) const {
  int position = 0;
  for (const auto& each : columns_) {
    // A column that is found but hidden gives -1.
    if (each.get() == &column) return each->Visible ? position : -1;
    if (each->Visible) ++position;
  }
  return -1;
}

int TGridTable::HeaderRowCount() const {
  int count = 0;
  for (const auto& column : columns_)
    if (column->Visible) count = std::max(count, column->CaptionCount());
  return count;
}

TColumn& TGridTable::AddColumn(std::unique_ptr<TColumn> column) {
  if (!column) throw ETableError("No column to add");
  TColumn& added = *column;
  added.table_ = this;
  columns_.push_back(std::move(column));
  // The column is appended before it is sized; if sizing throws, it is removed again and the
  // exception passes on, so the column list is as before.
  try {
    while (added.RowCount() < rowCount_) added.InsertRows(added.RowCount(), rowGroup_);
    while (added.RowCount() > rowCount_) added.DeleteRow(added.RowCount() - 1);
  } catch (...) {
    columns_.pop_back();
    throw;
  }
  // Rerun on each addition, since the first column may be a choice column that decides the
  // template count.
  SynchroniseTemplateLists();
  return added;
}

void TGridTable::SynchroniseTemplateLists() {
  // Every link column gets one template per choice of a choice column in position 0, otherwise
  // exactly one.
  int wanted = 1;
  if (!columns_.empty())
    if (const auto* choice = dynamic_cast<const TEnumColumn*>(columns_.front().get()))
      wanted = static_cast<int>(choice->Choices().size());
  for (const auto& column : columns_)
    if (auto* link = dynamic_cast<TTableColumn*>(column.get())) link->Templates.Resize(wanted);
}

// --- rows ---

void TGridTable::CheckCanInsertRows() const {
  for (const auto& column : columns_) column->CheckCanInsertRows();
}

void TGridTable::SetRowCount(int n) {
  // The insertion check runs only when rows are added; shrinking is never refused.
  if (std::max(0, n) > rowCount_) CheckCanInsertRows();
  rowCount_ = std::max(0, n);
  for (const auto& column : columns_) {
    while (column->RowCount() > rowCount_) column->DeleteRow(column->RowCount() - 1);
    while (column->RowCount() < rowCount_)
      column->InsertRows(column->RowCount(), std::min(rowGroup_, rowCount_ - column->RowCount()));
  }
}

void TGridTable::AddRows() {
  CheckCanInsertRows();
  rowCount_ += rowGroup_;
  for (const auto& column : columns_) column->InsertRows(column->RowCount(), rowGroup_);
  NotifyTableChanged();
}

void TGridTable::InsertRows(int row) {
  // Rounds down to the start of a group and clamps into the table: group 3, row 7 inserts at 6;
  // negative rows insert at 0.
  const int at = std::clamp(rowGroup_ * (std::max(0, row) / rowGroup_), 0, rowCount_);
  CheckCanInsertRows();
  rowCount_ += rowGroup_;
  for (const auto& column : columns_) column->InsertRows(at, rowGroup_);
  NotifyTableChanged();
}

void TGridTable::DeleteRows(int row) {
  if (row < 0 || row >= rowCount_) throw EListError();
  const int first = rowGroup_ * (row / rowGroup_);
  // The last group may be partial: 7 rows with group 3 and row 6 give first 6 and count 1.
  const int count = std::min(rowGroup_, rowCount_ - first);
  rowCount_ -= count;
  for (const auto& column : columns_)
    for (int i = 0; i < count; ++i) column->DeleteRow(first);
  NotifyTableChanged();
}

TData& TGridTable::Data(int col, int row) const { return Column(col).Data(row); }

// --- state ---

void TGridTable::SetUnits(int system) {
  system = ClampUnitSystem(system);
  if (system == units_) return;
  // Every column converts before `units_` takes the new value.
  for (const auto& column : columns_) column->SetUnits(system);
  units_ = system;
  NotifyTableChanged();
}

void TGridTable::SetNumber(int number) {
  number_ = number;
  // Only the caption hook fires, not a table-changed notification.
  if (hooks_) hooks_->CaptionChanged();
}

std::string TGridTable::CaptionSuffix() const {
  // Suffixes chain upward: an owner numbered 2 and this table numbered 3 give " 2 3"; number 0
  // adds nothing.
  std::string suffix = owner_ ? owner_->CaptionSuffix() : std::string();
  if (number_ != 0) suffix += " " + std::to_string(number_);
  return suffix;
}

std::string TGridTable::WindowTitle() const { return Caption + " " + CaptionSuffix(); }

bool TGridTable::Changed() const {
  if (changedFlag_) return true;
  return std::any_of(columns_.begin(), columns_.end(), [](const auto& column) { return column->Changed(); });
}

void TGridTable::SetChanged(bool changed) {
  if (changed)
    changedFlag_ = true;
  else
    ResetChanged();
}

void TGridTable::ResetChanged() {
  changedFlag_ = false;
  for (const auto& column : columns_) column->ResetChanged();
}

// --- editing window ---

void TGridTable::Show() {
  // A table without visible columns opens no window, and without a window factory nothing opens
  // either.
  if (VisibleColumnCount() == 0) return;
  if (TTableWindowFactory* factory = registry_->WindowFactory()) factory->Show(*this);
}

void TGridTable::ShowModal() {
  if (VisibleColumnCount() == 0) return;
  if (TTableWindowFactory* factory = registry_->WindowFactory()) factory->ShowModal(*this);
}

void TGridTable::CloseForms() {
  // The factory is asked to close only when hooks are installed; the sub-table windows are left to
  // the columns.
  if (hooks_)
    if (TTableWindowFactory* factory = registry_->WindowFactory()) factory->Close(*this);
  for (const auto& column : columns_) column->CloseForms();
}

void TGridTable::InstallHooks(TTableWindowHooks& hooks) { hooks_ = &hooks; }

void TGridTable::RemoveHooks() { hooks_ = nullptr; }

void TGridTable::ColumnCellChanged(const TColumn& column, int row) {
  const int position = PositionOf(column);
  // A change in a choice column at position 0 rebuilds that row's object in the first link column
  // only.
  if (position == 0 && column.Kind() == ckChoice) {
    for (const auto& each : columns_)
      if (auto* link = dynamic_cast<TTableColumn*>(each.get())) {
        link->RecreateRowObject(row);
        break;
      }
  }
  // The hook gets the position among all columns, not among the visible ones.
  if (hooks_) hooks_->CellChanged(position, row);
}

void TGridTable::ColumnFocusCell(const TColumn& column, int row) {
  if (hooks_) hooks_->FocusCell(PositionOf(column), row);
}

void TGridTable::NotifyTableChanged() {
  if (hooks_) hooks_->TableChanged();
}

}  // namespace dorvik

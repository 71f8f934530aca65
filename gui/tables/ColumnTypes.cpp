/*
 * Keeps the per-row values of a grid table's columns, one class per kind, each with its own vector
 * kept in step with the row count held by TColumn. An insert or delete first changes that vector
 * and then calls the TColumn base, and value writes report each stored row through
 * NotifyCellChanged. Typed text goes through EvaluateCellText and is checked before it is stored.
 * Two adjacent float columns can form a top/bottom depth pair, whose inserts, deletes and edits
 * keep neighbouring rows continuous. Link columns own one sub-table per row, cloned from the
 * template picked by the first column's choice.
 */
#include "gui/tables/ColumnTypes.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>

#include "gui/tables/CellEntry.h"
#include "gui/tables/Table.h"
#include "gui/tables/TableErrors.h"
#include "gui/units/NumberFormat.h"

namespace dorvik {
namespace {

template <class Value>
void InsertValues(std::vector<Value>& values, int at, int count, const Value& value) {
  values.insert(values.begin() + at, static_cast<std::size_t>(count), value);
}

std::string BetweenMessage(int minimum, int maximum) {
  return "Entry must be between " + std::to_string(minimum) + " and " + std::to_string(maximum) + ".";
}

// A long double can hold values beyond the range of a double, so finiteness alone is not enough;
// values must also fit a double because GetText narrows to one.
bool IsFiniteDouble(long double value) { return std::isfinite(value) && std::fabs(value) <= DBL_MAX; }

// Sub-tables of sub-tables are as deep as the program's tables go (two
// levels); deeper nesting can only come from templates that link in a cycle.
constexpr int kMaxSubTableDepth = 8;

// A column not yet placed in a table is treated as English units.
int UnitsOf(const TGridTable* table) { return table ? table->Units() : usEnglish; }

}  // namespace

// --- integer values (choice and integer columns) ---

void TIntegerValueColumn::InsertRows(int at, int count) {
  // An out-of-range position is clamped rather than rejected: -3 inserts at the top, and
  // RowCount() + 5 appends.
  at = std::clamp(at, 0, RowCount());
  InsertValues(values_, at, count, NewRowValue());
  TColumn::InsertRows(at, count);
}

void TIntegerValueColumn::DeleteRow(int row) {
  CheckRow(row);
  values_.erase(values_.begin() + row);
  TColumn::DeleteRow(row);
}

int TIntegerValueColumn::GetInteger(int row) const {
  CheckRow(row);
  return values_[static_cast<std::size_t>(row)];
}

void TIntegerValueColumn::SetInteger(int row, int value) {
  CheckRow(row);
  // Every row in the [first, last) range that GroupOf returns gets the value, but only rows whose
  // value actually changes are notified.
  const auto [first, last] = GroupOf(row);
  for (int r = first; r < last; ++r) {
    if (values_[static_cast<std::size_t>(r)] == value) continue;
    values_[static_cast<std::size_t>(r)] = value;
    NotifyCellChanged(r);
  }
}

std::string TIntegerValueColumn::GetText(int row) const { return std::to_string(GetInteger(row)); }

// --- choice ---

TEnumColumn::TEnumColumn(std::vector<std::string> captions, std::vector<std::string> choices)
    : choices_(std::move(choices)) {
  Captions = std::move(captions);
}

void TEnumColumn::SetChoices(std::vector<std::string> choices) {
  choices_ = std::move(choices);
  // Only the first column's choices matter here, because link columns pick their template entry by
  // the choice in column 0, so their template lists must follow its length.
  if (Table() && Position() == 0) Table()->SynchroniseTemplateLists();
}

void TEnumColumn::SetText(int row, const std::string& text) {
  CheckRow(row);
  const long double value = EvaluateCellText(text);
  // NaN fails the comparison with its own trunc and infinities fail the range test, so both are
  // rejected; "3" stores 3 and "2.5" raises the error. The value is not checked against the number
  // of choices.
  if (value != std::trunc(value) || value < INT_MIN || value > INT_MAX) RaiseEntryError("Value must be an integer.");
  SetInteger(row, static_cast<int>(value));
}

int TEnumColumn::Width(const TCanvasMetrics& canvas) const {
  // The column is at least one and a half inches wide, for example 144 pixels at 96 pixels per
  // inch.
  return std::max(TColumn::Width(canvas), 3 * canvas.pixelsPerInch / 2);
}

void TEnumColumn::AllocateControls(const void* parent, int topRow, int count) {
  // The parent-change test runs first, so a null parent given while controls are bound to another
  // parent reports the parent change, not "null parent".
  if (ControlCount() > 0 && ControlParent() && parent != ControlParent())
    throw ETableError("Error attempt to change parent with controls already allocated");
  if (!parent) throw ETableError("null parent");
  BindControls(parent, topRow, count);
}

int TEnumColumn::BoundRow(int i) const {
  const int row = ControlRow(i);
  // Both the control index and the row it is bound to are validated, because a combo box can
  // outlive rows that have since been deleted.
  if (i < 0 || i >= ControlCount() || row < 0 || row >= RowCount()) throw ETableError("Unexpected row for combobox");
  return row;
}

// Stored choices are 1-based and combo items 0-based, so choice 1 shows item 0.
int TEnumColumn::ComboItem(int i) const { return GetInteger(BoundRow(i)) - 1; }

void TEnumColumn::ComboChanged(int i, int itemIndex) {
  const int row = BoundRow(i);
  if (GetInteger(row) != itemIndex + 1) SetInteger(row, itemIndex + 1);
}

void TEnumColumn::ComboEntered(int i) {
  const int row = BoundRow(i);
  if (Table()) Table()->ColumnFocusCell(*this, row);
}

std::unique_ptr<TColumn> TEnumColumn::Clone() const {
  auto clone = std::make_unique<TEnumColumn>();
  CopyBaseTo(*clone);
  // The choices are assigned directly, not through SetChoices, so cloning never asks a table to
  // synchronise its template lists.
  clone->choices_ = choices_;
  return clone;
}

// --- integer ---

TIntColumn::TIntColumn(std::vector<std::string> captions, int defaultValue, int minimum, int maximum)
    : Default(defaultValue), Minimum(minimum), Maximum(maximum) {
  Captions = std::move(captions);
}

void TIntColumn::SetText(int row, const std::string& text) {
  CheckRow(row);
  const long double value = EvaluateCellText(text);
  if (Table() && Table()->HasWindow()) {
    // The range and fraction checks apply only while the table has a window. A fraction up to
    // 1e-10 counts as whole, so 3.00000000005 is accepted and stored as 3.
    if (std::fabs(value - std::trunc(value)) > 1e-10L) RaiseEntryError("Entry must be an integer.");
    if (value < Minimum || value > Maximum) RaiseEntryError(BetweenMessage(Minimum, Maximum));
  }
  // nearbyint uses the current rounding mode, so with the default mode 2.5 becomes 2 when no
  // window is open.
  const long double rounded = std::nearbyint(value);
  // Without the editing window the range is not checked, but a value must
  // still fit the cell.
  if (rounded < INT_MIN || rounded > INT_MAX) RaiseEntryError(BetweenMessage(INT_MIN, INT_MAX));
  SetInteger(row, static_cast<int>(rounded));
}

int TIntColumn::Width(const TCanvasMetrics& canvas) const {
  return std::max(TColumn::Width(canvas), canvas.pixelsPerInch / 2);
}

std::unique_ptr<TColumn> TIntColumn::Clone() const {
  auto clone = std::make_unique<TIntColumn>();
  CopyBaseTo(*clone);
  clone->Default = Default;
  clone->Minimum = Minimum;
  clone->Maximum = Maximum;
  return clone;
}

// --- float ---

TFloatColumn::TFloatColumn(std::vector<std::string> captions, std::string unitLabel, long double defaultValue)
    : UnitLabel(std::move(unitLabel)), Default(defaultValue) {
  Captions = std::move(captions);
}

void TFloatColumn::CheckCanInsertRows() const {
  if (TopDepth && !dynamic_cast<TFloatColumn*>(Neighbour(+1)))
    throw ETableError("If column if a topdepth then the next column must be a float column");
}

// The value of a new row at `row`. For the top column of a pair it is the next column's value at
// row - 1, the bottom of the row above, when 1 <= row <= that column's RowCount() - 1. For the
// bottom column it is the previous column's value at row + 1, the top of the row that follows once
// the top column already holds the inserted row. Otherwise it is Default.
long double TFloatColumn::NewRowValue(int row) const {
  if (TopDepth) {
    CheckCanInsertRows();
    auto* next = dynamic_cast<TFloatColumn*>(Neighbour(+1));
    if (row >= 1 && row <= next->RowCount() - 1) return next->values_[static_cast<std::size_t>(row - 1)];
  }
  if (auto* previous = dynamic_cast<TFloatColumn*>(Neighbour(-1)))
    if (previous->TopDepth && row + 1 < previous->RowCount())
      return previous->values_[static_cast<std::size_t>(row + 1)];
  return Default;
}

void TFloatColumn::InsertRows(int at, int count) {
  at = std::clamp(at, 0, RowCount());
  // Rows are added one at a time, so each NewRowValue call sees RowCount() and the vector already
  // grown by the rows before it. A count of zero or less inserts nothing.
  for (int d = at; d < at + count; ++d) {
    const long double value = NewRowValue(d);
    values_.insert(values_.begin() + d, value);
    TColumn::InsertRows(d, 1);
  }
}

void TFloatColumn::DeleteRow(int row) {
  CheckRow(row);
  // Before an inner row of a top column is removed, the following row's top takes the bottom of
  // the row above, keeping the depths continuous. With rows 0-10, 10-20, 20-30, deleting row 1
  // sets row 2's top to 10, so once the next column drops its row 1 the rows read 0-10, 10-30.
  if (TopDepth && row > 0 && row < RowCount() - 1)
    if (auto* next = dynamic_cast<TFloatColumn*>(Neighbour(+1)); next && row - 1 < next->RowCount())
      values_[static_cast<std::size_t>(row + 1)] = next->values_[static_cast<std::size_t>(row - 1)];
  values_.erase(values_.begin() + row);
  TColumn::DeleteRow(row);
}

std::string TFloatColumn::CaptionLine(int i) const {
  std::string line = TColumn::CaptionLine(i);
  // Only the last caption line carries the unit, in the units the table reports now.
  if (i == CaptionCount() - 1 && !UnitLabel.empty())
    line += " (" + ColumnUnitLabel(UnitLabel, UnitsOf(Table())) + ")  ";
  return line;
}

long double TFloatColumn::GetFloat(int row) const {
  CheckRow(row);
  return values_[static_cast<std::size_t>(row)];
}

// Writes without a row check or range check; callers have already validated both.
void TFloatColumn::Store(int row, long double value) {
  values_[static_cast<std::size_t>(row)] = value;
  NotifyCellChanged(row);
}

void TFloatColumn::SetFloat(int row, long double value) {
  CheckRow(row);
  if (!IsFiniteDouble(value)) throw ETableError("Value is not a finite number");
  // A grouped column writes the whole group and skips the depth-pair mirroring below.
  if (GroupShared) {
    const auto [first, last] = GroupOf(row);
    for (int r = first; r < last; ++r) Store(r, value);
    return;
  }
  Store(row, value);
  auto* next = dynamic_cast<TFloatColumn*>(Neighbour(+1));
  auto* previous = dynamic_cast<TFloatColumn*>(Neighbour(-1));
  // Mirrors an edit into the pair through Store, not SetFloat, so the neighbour does not mirror it
  // back. Setting row 3's top to 25 also sets row 2's bottom to 25, and setting row 3's bottom
  // sets row 4's top.
  if (TopDepth && next && row - 1 >= 0 && row - 1 < next->RowCount())
    next->Store(row - 1, value);
  else if (previous && previous->TopDepth && row + 1 < previous->RowCount())
    previous->Store(row + 1, value);
}

std::string TFloatColumn::GetText(int row) const { return formatShown(static_cast<double>(GetFloat(row))); }

void TFloatColumn::SetText(int row, const std::string& text) {
  CheckRow(row);
  const long double value = EvaluateCellText(text);
  // Checked here so that a typed value out of range becomes an entry error instead of the
  // ETableError SetFloat would raise.
  if (!IsFiniteDouble(value)) RaiseEntryError("Entry could not be evaluated:\rvalue out of range");
  SetFloat(row, value);
}

void TFloatColumn::SetUnits(int system) {
  // The factor converts from the units the table reports now into `system`, and it is applied to
  // every row.
  const long double factor = UnitFactor(UnitsOf(Table()), system, UnitLabel);
  for (int r = 0; r < RowCount(); ++r) {
    long double value = values_[static_cast<std::size_t>(r)] * factor;
    // A converted value beyond the range of a double keeps the largest one.
    if (!IsFiniteDouble(value)) value = std::copysign(static_cast<long double>(DBL_MAX), value);
    Store(r, value);
  }
}

int TFloatColumn::Width(const TCanvasMetrics& canvas) const {
  return std::max(TColumn::Width(canvas), canvas.pixelsPerInch / 2);
}

// Only the settings are copied; the clone holds none of the row values.
std::unique_ptr<TColumn> TFloatColumn::Clone() const {
  auto clone = std::make_unique<TFloatColumn>();
  CopyBaseTo(*clone);
  clone->TopDepth = TopDepth;
  clone->UnitLabel = UnitLabel;
  clone->Default = Default;
  return clone;
}

// --- template references ---

void TGridTableList::Resize(int count) {
  // A negative count empties the list, and new entries are identifiers of -1, which Resolve treats
  // as no table.
  entries_.resize(static_cast<std::size_t>(std::max(0, count)), TIntWrapper{TIntWrapper::Identifier, -1});
}

TGridTable* TGridTableList::Resolve(const TTableRegistry& registry, int i) const {
  if (i < 0 || i >= Count()) return nullptr;
  const TIntWrapper& entry = entries_[static_cast<std::size_t>(i)];
  // A position entry is passed to the registry as it stands, while a negative identifier resolves
  // to nullptr without a lookup.
  if (entry.kind == TIntWrapper::Position) return registry.At(entry.value);
  if (entry.value < 0) return nullptr;
  return registry.FindByIdentifier(entry.value);
}

// --- link ---

TTableColumn::TTableColumn(std::vector<std::string> captions, const std::vector<int>& templateIdentifiers) {
  Captions = std::move(captions);
  for (int identifier : templateIdentifiers) Templates.Add({TIntWrapper::Identifier, identifier});
}

std::unique_ptr<TGridTable> TTableColumn::CreateRowObject(int row) const {
  TGridTable* table = Table();
  if (!table) return nullptr;
  int choice = 1;
  // Without a choice column at position 0 (or when this column is column 0), every row uses
  // template entry 0. A row whose choice is 2 uses entry 1.
  if (table->ColumnCount() > 0 && table->Column(0).Kind() == ckChoice && &table->Column(0) != this)
    choice = table->Column(0).GetInteger(row);
  const TGridTable* templ = Templates.Resolve(table->Registry(), choice - 1);
  // A template that is this table or one of its owners would clone itself
  // without end, and so would templates that link to each other: such a row
  // holds no object.
  int depth = 0;
  // Walks from this table up through its owners. Reaching the template, or a depth of
  // kMaxSubTableDepth, leaves the row without a sub-table.
  for (const TGridTable* t = table; t && templ; t = t->Owner(), ++depth)
    if (t == templ || depth >= kMaxSubTableDepth) templ = nullptr;
  if (!templ) return nullptr;
  // The new sub-table gets the 1-based row number.
  return templ->CreateFromTemplate(*table, row + 1);
}

void TTableColumn::InsertRows(int at, int count) {
  at = std::clamp(at, 0, RowCount());
  // Empty slots are placed, and the base row count grown, before any sub-table is created, because
  // CreateRowObject reads the row's choice from column 0.
  for (int i = 0; i < count; ++i) rows_.insert(rows_.begin() + at, std::unique_ptr<TGridTable>());
  TColumn::InsertRows(at, count);
  for (int r = at; r < at + count; ++r) rows_[static_cast<std::size_t>(r)] = CreateRowObject(r);
  // Only the rows after the inserted ones change number; the new rows were numbered when they were
  // created.
  Renumber(at + count);
}

void TTableColumn::DeleteRow(int row) {
  CheckRow(row);
  // The sub-table is held aside until the slot and the base row are gone, so the column already
  // has its new shape while the sub-table is destroyed.
  std::unique_ptr<TGridTable> freed = std::move(rows_[static_cast<std::size_t>(row)]);
  rows_.erase(rows_.begin() + row);
  TColumn::DeleteRow(row);
  freed.reset();
  Renumber(row);
}

void TTableColumn::Renumber(int from) {
  // Each row from `from` on gets its 1-based number again, and the window hooks are told. Deleting
  // row 1 of 4 renumbers the rows now at 1 and 2 to 2 and 3.
  for (int r = std::max(0, from); r < RowCount(); ++r) {
    if (TGridTable* sub = rows_[static_cast<std::size_t>(r)].get()) sub->SetNumber(r + 1);
    if (Table() && Table()->Hooks()) Table()->Hooks()->RowObjectChanged(Position(), r);
  }
}

void TTableColumn::RecreateRowObject(int row) {
  CheckRow(row);
  // The new sub-table is built before the old one is replaced, so a throwing CreateRowObject
  // leaves the old one in place.
  std::unique_ptr<TGridTable> created = CreateRowObject(row);
  rows_[static_cast<std::size_t>(row)] = std::move(created);
  if (Table() && Table()->Hooks()) Table()->Hooks()->RowObjectChanged(Position(), row);
}

TGridTable* TTableColumn::GetTable(int row) const {
  CheckRow(row);
  return rows_[static_cast<std::size_t>(row)].get();
}

std::string TTableColumn::GetText(int row) const {
  CheckRow(row);
  // The row is still checked, so a bad row raises the same error as in the other columns.
  return {};
}

bool TTableColumn::Changed() const {
  // Reports a change when any row's sub-table has changed; rows without a sub-table are skipped.
  for (const auto& sub : rows_)
    if (sub && sub->Changed()) return true;
  return false;
}

void TTableColumn::CloseForms() {
  for (const auto& sub : rows_)
    if (sub) sub->CloseForms();
}

void TTableColumn::ResetChanged() {
  for (const auto& sub : rows_)
    if (sub) sub->ResetChanged();
}

void TTableColumn::SetUnits(int system) {
  for (const auto& sub : rows_)
    if (sub) sub->SetUnits(system);
}

int TTableColumn::Width(const TCanvasMetrics& canvas) const {
  return std::max(TColumn::Width(canvas), 2 * canvas.pixelsPerInch);
}

std::string TTableColumn::ButtonCaption(int row) const {
  const TGridTable* sub = GetTable(row);
  // Row 2 with a sub-table captioned "Layers" gives "3: Layers"; a row without a sub-table gives
  // "3: ".
  return std::to_string(row + 1) + ": " + (sub ? sub->Caption : std::string());
}

void TTableColumn::OpenRow(int row) {
  TGridTable* sub = GetTable(row);
  if (!sub) return;
  const TTableWindowHooks* own = Table() ? Table()->Hooks() : nullptr;
  // A sub-table opens modally only when this table's own window is modal, so it does not fall
  // behind that window.
  if (own && own->IsModal())
    sub->ShowModal();
  else
    sub->Show();
}

void TTableColumn::AllocateControls(const void* parent, int topRow, int count) {
  if (ControlCount() > 0 && ControlParent() && parent != ControlParent())
    throw ETableError("Attempt to change parent with controls already allocated");
  if (!parent) throw ETableError("null parent");
  // Unlike the choice column, the shown rows must lie within the table, and at least one must be
  // shown.
  if (topRow < 0 || topRow >= RowCount()) throw ETableError("ATopRow " + std::to_string(topRow));
  if (count <= 0 || topRow + count > RowCount()) throw ETableError("ACount " + std::to_string(count));
  BindControls(parent, topRow, count);
}

std::unique_ptr<TColumn> TTableColumn::Clone() const {
  auto clone = std::make_unique<TTableColumn>();
  CopyBaseTo(*clone);
  clone->Templates = Templates;
  return clone;
}

// --- text ---

TStringColumn::TStringColumn(std::vector<std::string> captions, std::string defaultText, long double widthInches)
    : DefaultText(std::move(defaultText)), WidthInches(widthInches) {
  Captions = std::move(captions);
}

void TStringColumn::InsertRows(int at, int count) {
  at = std::clamp(at, 0, RowCount());
  InsertValues(values_, at, count, DefaultText);
  TColumn::InsertRows(at, count);
}

void TStringColumn::DeleteRow(int row) {
  CheckRow(row);
  values_.erase(values_.begin() + row);
  TColumn::DeleteRow(row);
}

std::string TStringColumn::GetText(int row) const {
  CheckRow(row);
  return values_[static_cast<std::size_t>(row)];
}

void TStringColumn::SetText(int row, const std::string& text) {
  CheckRow(row);
  const auto [first, last] = GroupOf(row);
  for (int r = first; r < last; ++r) {
    values_[static_cast<std::size_t>(r)] = text;
    NotifyCellChanged(r);
  }
}

int TStringColumn::Width(const TCanvasMetrics& canvas) const {
  // A non-finite width counts as 0, and widths are capped at 100 inches; 1.5 inches at 96 pixels
  // per inch gives 144 pixels.
  const long double inches = std::isfinite(WidthInches) ? std::clamp(WidthInches, 0.0L, 100.0L) : 0.0L;
  return std::max(TColumn::Width(canvas), static_cast<int>(std::lround(canvas.pixelsPerInch * inches)));
}

std::unique_ptr<TColumn> TStringColumn::Clone() const {
  auto clone = std::make_unique<TStringColumn>();
  CopyBaseTo(*clone);
  clone->DefaultText = DefaultText;
  clone->WidthInches = WidthInches;
  return clone;
}

// --- kind registry ---

std::unique_ptr<TColumn> CreateColumnOfKind(int kindCode) {
  // The kind codes here are the ones WriteColumnDefinitions stores, so a stream can only name
  // these five kinds.
  switch (kindCode) {
    case ckChoice:
      return std::make_unique<TEnumColumn>();
    case ckInteger:
      return std::make_unique<TIntColumn>();
    case ckFloat:
      return std::make_unique<TFloatColumn>();
    case ckLink:
      return std::make_unique<TTableColumn>();
    case ckText:
      return std::make_unique<TStringColumn>();
    default:
      throw ETableError("Error Column Class not defined");
  }
}

}  // namespace dorvik

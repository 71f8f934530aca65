#pragma once
// The five column kinds of a TGridTable:
//   TEnumColumn   choice list, value is the 1-based choice
//   TIntColumn    32-bit integer with a range for typed entries
//   TFloatColumn  80-bit float with a unit label, converted on unit switches
//   TTableColumn  link column: one sub-table per row, cloned from a template
//   TStringColumn free text
#include <memory>
#include <string>
#include <vector>

#include "gui/tables/Column.h"

namespace dorvik {

class TTableRegistry;

// Storage shared by the columns that hold one integer per row (choice and
// integer columns).
class TIntegerValueColumn : public TColumn {
 public:
  void InsertRows(int at, int count) override;
  void DeleteRow(int row) override;
  int GetInteger(int row) const override;
  // Stores v (in every row of the group when GroupShared); rows already
  // holding v are left alone and not reported.
  void SetInteger(int row, int value) override;
  std::string GetText(int row) const override;

 protected:
  // The value of an inserted row.
  virtual int NewRowValue() const = 0;

 private:
  std::vector<int> values_;
};

class TEnumColumn : public TIntegerValueColumn {
 public:
  TEnumColumn() = default;
  TEnumColumn(std::vector<std::string> captions, std::vector<std::string> choices);

  TColumnKind Kind() const override { return ckChoice; }
  const std::vector<std::string>& Choices() const { return choices_; }
  // A change of the choice list is reported to the table.
  void SetChoices(std::vector<std::string> choices);

  // EAssignError "Value must be an integer." unless the evaluated text is a
  // whole number within the 32-bit range; not compared with the choices.
  void SetText(int row, const std::string& text) override;
  bool UsesControls() const override { return true; }
  int Width(const TCanvasMetrics& canvas) const override;
  std::unique_ptr<TColumn> Clone() const override;

  // One combo box per shown row. ETableError "null parent" without parent,
  // "Error attempt to change parent with controls already allocated" for
  // another parent while combo boxes exist.
  void AllocateControls(const void* parent, int topRow, int count) override;
  void FreeControls() override { UnbindControls(); }
  // The item combo box i shows (its row's value - 1).
  int ComboItem(int i) const;
  // Combo box i changed to `itemIndex`: stores itemIndex + 1 into its row
  // when it differs. ETableError "Unexpected row for combobox" for a combo
  // box bound to no row.
  void ComboChanged(int i, int itemIndex);
  // Combo box i took the focus: the window moves its cursor to the cell.
  void ComboEntered(int i);

 protected:
  int NewRowValue() const override { return 1; }

 private:
  int BoundRow(int i) const;
  std::vector<std::string> choices_;
};

class TIntColumn : public TIntegerValueColumn {
 public:
  TIntColumn() = default;
  TIntColumn(std::vector<std::string> captions, int defaultValue, int minimum, int maximum);

  TColumnKind Kind() const override { return ckInteger; }
  int Default = 0;
  int Minimum = -2147483647 - 1;
  int Maximum = 2147483647;

  // While the editing window is open: EAssignError "Entry must be an
  // integer." for a fraction beyond 1e-10, "Entry must be between %d and
  // %d." outside [Minimum, Maximum]. Stores the value rounded half to even.
  void SetText(int row, const std::string& text) override;
  int Width(const TCanvasMetrics& canvas) const override;
  std::unique_ptr<TColumn> Clone() const override;

 protected:
  int NewRowValue() const override { return Default; }
};

class TFloatColumn : public TColumn {
 public:
  TFloatColumn() = default;
  TFloatColumn(std::vector<std::string> captions, std::string unitLabel, long double defaultValue);

  TColumnKind Kind() const override { return ckFloat; }
  // With the next (float) column, a depth range pair: a row's top equals
  // the previous row's bottom.
  bool TopDepth = false;
  // Unit label codes ("F/L2^3"); empty for a dimensionless value.
  std::string UnitLabel;
  long double Default = 0;

  void InsertRows(int at, int count) override;
  // ETableError "If column if a topdepth then the next column must be a
  // float column" for a TopDepth column without a float column after it.
  void CheckCanInsertRows() const override;
  void DeleteRow(int row) override;
  // The last line gets "%s (%s)  " with the unit written out for the
  // table's units, when the unit label is not empty.
  std::string CaptionLine(int i) const override;
  long double GetFloat(int row) const override;
  // Raises ETableError for a value that is no finite double.
  void SetFloat(int row, long double value) override;
  // The shortest text of at most 10 significant digits that reads back to
  // the value, "." as separator.
  std::string GetText(int row) const override;
  void SetText(int row, const std::string& text) override;
  void SetUnits(int system) override;
  int Width(const TCanvasMetrics& canvas) const override;
  std::unique_ptr<TColumn> Clone() const override;

 private:
  long double NewRowValue(int row) const;
  void Store(int row, long double value);
  std::vector<long double> values_;
};

// A template reference of a link column: a registry position or an
// `Identifier`, resolved at each access.
struct TIntWrapper {
  enum TKind { Position, Identifier };
  TKind kind = Identifier;
  int value = -1;
};

// The template references of a link column; entry i serves rows whose
// first-column choice is i + 1.
class TGridTableList {
 public:
  int Count() const { return static_cast<int>(entries_.size()); }
  const TIntWrapper& Entry(int i) const { return entries_.at(static_cast<std::size_t>(i)); }
  void Add(TIntWrapper entry) { entries_.push_back(entry); }
  void Clear() { entries_.clear(); }
  // Cuts from the end or extends with entries that refer to no table.
  void Resize(int count);
  // The template table of entry i; nullptr when i is outside the list or the
  // entry refers to no registered table.
  TGridTable* Resolve(const TTableRegistry& registry, int i) const;

 private:
  std::vector<TIntWrapper> entries_;
};

class TTableColumn : public TColumn {
 public:
  TTableColumn() = default;
  // Template identifiers, one per choice of column 0 (or one when column 0 is
  // no choice column); -1 for no template.
  TTableColumn(std::vector<std::string> captions, const std::vector<int>& templateIdentifiers);

  TColumnKind Kind() const override { return ckLink; }
  TGridTableList Templates;

  void InsertRows(int at, int count) override;
  void DeleteRow(int row) override;
  TGridTable* GetTable(int row) const override;
  // Link cells have no text.
  std::string GetText(int row) const override;
  bool Changed() const override;
  void CloseForms() override;
  void ResetChanged() override;
  void SetUnits(int system) override;
  bool UsesControls() const override { return true; }
  int Width(const TCanvasMetrics& canvas) const override;
  std::unique_ptr<TColumn> Clone() const override;

  // Creates the row's sub-table anew from the template of its choice;
  // the previous one and its values are discarded.
  void RecreateRowObject(int row);
  // "%d: %s" with row + 1 and the sub-table's caption.
  std::string ButtonCaption(int row) const;
  // Opens the row's sub-table: modally when the window of this column's
  // table is modal.
  void OpenRow(int row);

  // One button per shown row. ETableError "null parent" without parent,
  // "Attempt to change parent with controls already allocated" for another
  // parent while buttons exist, "ATopRow %d" unless 0 <= topRow < RowCount,
  // "ACount %d" unless count > 0 and topRow + count <= RowCount.
  void AllocateControls(const void* parent, int topRow, int count) override;
  void FreeControls() override { UnbindControls(); }
  // Caption of button i and its press.
  std::string ButtonText(int i) const { return ButtonCaption(ControlRow(i)); }
  void ButtonClicked(int i) { OpenRow(ControlRow(i)); }

 private:
  std::unique_ptr<TGridTable> CreateRowObject(int row) const;
  void Renumber(int from);
  std::vector<std::unique_ptr<TGridTable>> rows_;
};

class TStringColumn : public TColumn {
 public:
  TStringColumn() = default;
  TStringColumn(std::vector<std::string> captions, std::string defaultText, long double widthInches);

  TColumnKind Kind() const override { return ckText; }
  std::string DefaultText;
  long double WidthInches = 0;

  void InsertRows(int at, int count) override;
  void DeleteRow(int row) override;
  std::string GetText(int row) const override;
  void SetText(int row, const std::string& text) override;
  int Width(const TCanvasMetrics& canvas) const override;
  std::unique_ptr<TColumn> Clone() const override;

 private:
  std::vector<std::string> values_;
};

// The column kind registry: kind code to a new empty column of that kind.
// Raises ETableError "Error Column Class not defined" for other codes.
std::unique_ptr<TColumn> CreateColumnOfKind(int kindCode);

}  // namespace dorvik

// libFuzzer target over what a user types: the input is evaluated as an
// expression, validated as the text of a numeric edit (plain, whole-number
// and hexadecimal) and entered into row 1 of every column of every input
// table. Evaluation returns a finite value or refuses the entry with its
// message; an accepted edit holds a finite number; a cell takes the text or refuses
// it with an entry or table error. Any other exception, a crash or a value
// that is no number is a fault.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "gui/tables/Column.h"
#include "gui/tables/Table.h"
#include "gui/tables/TableDefinitions.h"
#include "gui/tables/TableErrors.h"
#include "gui/units/DataEditModel.h"
#include "gui/units/MiscMath.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 4096) return 0;  // longer than anything typed into a cell
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    if (!std::isfinite(dorvik::Evaluate(text))) __builtin_trap();
  } catch (const dorvik::EEntryError&) {}
  for (int kind = 0; kind < 3; ++kind) {
    dorvik::TDataEditModel edit;
    edit.SetIntegerOnly(kind == 1);
    edit.SetHex(kind == 2);
    edit.SetMinVal(-1000);
    edit.SetMaxVal(1000);
    edit.SetText(text);
    try {
      edit.Validate();
    } catch (const dorvik::EEntryError&) {}
    // An accepted edit holds its number; the dialogs read it after that.
    if (edit.Valid() && !std::isfinite(edit.Number())) __builtin_trap();
  }
  static dorvik::TInputTables tables;  // one set, as the program keeps it
  for (const auto& [name, table] : tables.All()) {
    if (table->RowCount() < 1) table->SetRowCount(1);
    for (int c = 0; c < table->ColumnCount(); ++c) {
      try {
        table->Data(c, 0).SetText(text);
      } catch (const dorvik::EEntryError&) {
      } catch (const dorvik::ETableError&) {}
    }
  }
  return 0;
}

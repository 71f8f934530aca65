/*
 * Keeps raw pointers to the live tables of one family and a counter. Enter appends a table and
 * hands out the next counter value; Leave removes it. The counter never decreases, so its values
 * are not reused after a Leave.
 */
#include "gui/tables/TableRegistry.h"

#include <algorithm>

#include "gui/tables/Table.h"

namespace dorvik {

TGridTable* TTableRegistry::At(int position) const {
  if (position < 0 || position >= Count()) return nullptr;
  return tables_[static_cast<std::size_t>(position)];
}

TGridTable* TTableRegistry::FindByIdentifier(int identifier) const {
  for (TGridTable* table : tables_)
    if (table->Identifier() == identifier) return table;
  return nullptr;
}

int TTableRegistry::PositionOf(const TGridTable& table) const {
  const auto it = std::find(tables_.begin(), tables_.end(), &table);
  return it == tables_.end() ? -1 : static_cast<int>(it - tables_.begin());
}

// Post-increment: the first table entered gets 0, the next 1.
int TTableRegistry::Enter(TGridTable& table) {
  tables_.push_back(&table);
  return counter_++;
}

void TTableRegistry::Leave(const TGridTable& table) {
  const auto it = std::find(tables_.begin(), tables_.end(), &table);
  if (it != tables_.end()) tables_.erase(it);
}

}  // namespace dorvik

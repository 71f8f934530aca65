#pragma once
// The list of all live tables of one family in creation order, and the
// counter that gives every new table its first `Identifier`. Plain tables
// and chart tables keep separate registries, so their identifiers are
// separate. A registry must outlive its tables.
#include <vector>

namespace dorvik {

class TGridTable;
class TTableWindowFactory;

class TTableRegistry {
 public:
  TTableRegistry() = default;
  TTableRegistry(const TTableRegistry&) = delete;
  TTableRegistry& operator=(const TTableRegistry&) = delete;

  int Count() const { return static_cast<int>(tables_.size()); }
  // The table at a registry position; nullptr outside [0, Count).
  TGridTable* At(int position) const;
  // The first registered table with this `Identifier`; nullptr if none.
  TGridTable* FindByIdentifier(int identifier) const;
  int PositionOf(const TGridTable& table) const;
  const std::vector<TGridTable*>& Tables() const { return tables_; }

  // Window factory used by Show and ShowModal; nullptr: tables open nothing.
  TTableWindowFactory* WindowFactory() const { return windowFactory_; }
  void SetWindowFactory(TTableWindowFactory* factory) { windowFactory_ = factory; }

 private:
  friend class TGridTable;
  int Enter(TGridTable& table);  // returns the next counter value
  void Leave(const TGridTable& table);

  std::vector<TGridTable*> tables_;
  int counter_ = 0;
  TTableWindowFactory* windowFactory_ = nullptr;
};

}  // namespace dorvik

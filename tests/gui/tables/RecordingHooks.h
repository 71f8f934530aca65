/*
 * Implements the table window hooks for tests: it counts table-level calls and logs the (column,
 * row) pairs of cell and row-object calls in arrival order; IsModal reports the settable modal
 * flag.
 */
#pragma once
// An editing window stand-in that records what the table tells it.
#include <utility>
#include <vector>

#include "gui/tables/TableHooks.h"

namespace dorvik::testing {

class RecordingHooks : public TTableWindowHooks {
 public:
  void TableChanged() override { ++tableChanges; }
  void CellChanged(int column, int row) override { cells.emplace_back(column, row); }
  void RowObjectChanged(int column, int row) override { rowObjects.emplace_back(column, row); }
  void CaptionChanged() override { ++captionChanges; }
  void TableDestroyed() override { ++destroyed; }
  bool IsModal() const override { return modal; }

  int tableChanges = 0;
  int captionChanges = 0;
  int destroyed = 0;
  // Tests set this to make the table treat its window as modal.
  bool modal = false;
  std::vector<std::pair<int, int>> cells;
  std::vector<std::pair<int, int>> rowObjects;
};

}  // namespace dorvik::testing

#pragma once
// Helpers of the view model tests: small projects.
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>

#include "gui/project/ProgramData.h"
#include "gui/tables/TableDefinitions.h"

namespace dorvik::testing {

// A project with its tables: English, 40 increments of 12 in, free height
// 120 in, one sand layer down to 30 ft.
struct ProjectFixture {
  TInputTables tables;
  std::unique_ptr<TProgramData> project;

  ProjectFixture() {
    tables.ResetToNewProject();
    project = std::make_unique<TProgramData>(tables);
    TProgramData& p = *project;
    p.IncrementCount = 40;
    p.IncrementLength = 12;
    p.FreeHeight = 120;
    p.GeneratePY = true;
    TGridTable& soil = p.Table(TableRole::SoilLayers);
    soil.SetRowCount(1);
    SetLayer(0, 4, 30, {0.0694, 35});
  }

  // Layer `row` of `soilType` down to `bottom` ft, its bottom parameter row.
  void SetLayer(int row, int soilType, double bottom, std::initializer_list<double> parameters) {
    TGridTable& soil = project->Table(TableRole::SoilLayers);
    if (soil.RowCount() <= row) soil.SetRowCount(row + 1);
    soil.Data(0, row).SetInteger(soilType);
    soil.Data(1, row).SetFloat(bottom);
    TGridTable* sub = soil.Data(2, row).SubTable();
    int col = 0;
    for (double value : parameters) sub->Data(col++, sub->RowCount() - 1).SetFloat(value);
  }
};

}  // namespace dorvik::testing

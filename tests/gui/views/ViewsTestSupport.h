#pragma once
// Helpers of the view tests: a Qt application and small projects.
#include <QApplication>
#include <QImage>
#include <filesystem>
#include <memory>
#include <string>

#include "gui/project/ProgramData.h"
#include "gui/tables/TableDefinitions.h"

namespace dorvik::testing {

inline void EnsureApplication() {
  static int argc = 1;
  static char name[] = "views_tests";
  static char* argv[] = {name, nullptr};
  if (!QApplication::instance()) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
      qputenv("QT_QPA_PLATFORM", "offscreen");
    new QApplication(argc, argv);
  }
}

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
    TGridTable& soil = p.Table(TableRole::NewSoil);
    soil.SetRowCount(1);
    SetLayer(0, 4, 30, {0.0694, 35});
  }

  // Layer `row` of `soilType` down to `bottom` ft, its bottom parameter row.
  void SetLayer(int row, int soilType, double bottom, std::initializer_list<double> parameters) {
    TGridTable& soil = project->Table(TableRole::NewSoil);
    if (soil.RowCount() <= row) soil.SetRowCount(row + 1);
    soil.Data(0, row).SetInteger(soilType);
    soil.Data(1, row).SetFloat(bottom);
    TGridTable* sub = soil.Data(2, row).SubTable();
    int col = 0;
    for (double value : parameters) sub->Data(col++, sub->RowCount() - 1).SetFloat(value);
  }
};

inline std::filesystem::path ScreenshotFolder() {
  const std::filesystem::path folder = std::filesystem::path(DORVIK_BIN_DIR).parent_path() / "screenshots";
  std::filesystem::create_directories(folder);
  return folder;
}

inline bool IsDark(const QImage& image, int x, int y) { return qGray(image.pixel(x, y)) < 128; }

}  // namespace dorvik::testing

#pragma once
// Helpers of the view window tests: a Qt application, the small projects
// of the model tests and pictures.
#include <QApplication>
#include <QImage>
#include <filesystem>
#include <memory>
#include <string>

#include "tests/gui/views/ViewsModelSupport.h"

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

inline std::filesystem::path ScreenshotFolder() {
  const std::filesystem::path folder = std::filesystem::path(DORVIK_BIN_DIR).parent_path() / "screenshots";
  std::filesystem::create_directories(folder);
  return folder;
}

inline bool IsDark(const QImage& image, int x, int y) { return qGray(image.pixel(x, y)) < 128; }

}  // namespace dorvik::testing

// What the benchmarks of the program's windows share: one offscreen
// application for the process and prompts that answer without showing
// anything.
#pragma once

#include <QApplication>

#include "gui/prompts/UserPrompts.h"

namespace dorvik::bench {

class TSilentPrompts : public TUserPrompts {
 public:
  void Information(QWidget*, const QString&) override {}
  void Warning(QWidget*, const QString&) override {}
  Answer Confirm(QWidget*, const QString&) override { return Answer::No; }
};

// The process's application, made on the first call (offscreen unless the
// environment names a platform).
inline QApplication& Application(const char* programName) {
  static int argc = 1;
  static char* argv[] = {const_cast<char*>(programName), nullptr};
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

}  // namespace dorvik::bench

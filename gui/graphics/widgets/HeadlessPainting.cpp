/*
 * Creates an offscreen QGuiApplication only when the process has no application yet. In that case
 * Qt messages other than critical and fatal ones are muted until destruction.
 */
#include "gui/graphics/widgets/HeadlessPainting.h"

#include <iostream>

namespace dorvik {

THeadlessPainting::THeadlessPainting() {
  if (QCoreApplication::instance()) {
    ready_ = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
    return;
  }
  // The arguments are static because QGuiApplication keeps argc and argv for its lifetime. argc is
  // reset because Qt may remove the platform arguments it consumed.
  static int argc = 3;
  static char arg0[] = "dorvik", arg1[] = "-platform", arg2[] = "offscreen";
  static char* argv[] = {arg0, arg1, arg2, nullptr};
  argc = 3;
  previousHandler_ = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtCriticalMsg || type == QtFatalMsg) std::cerr << text.toStdString() << "\n";
  });
  application_ = std::make_unique<QGuiApplication>(argc, argv);
}

THeadlessPainting::~THeadlessPainting() {
  // Only the instance that created the application restores the earlier handler.
  if (application_) qInstallMessageHandler(previousHandler_);
}

}  // namespace dorvik

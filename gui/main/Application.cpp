#include "gui/main/Application.h"

#include <exception>
#include <iostream>
#include <new>

#include "gui/prompts/UserPrompts.h"

namespace dorvik {

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::bad_alloc&) {
    ShowFailure(QStringLiteral("There is not enough memory for this operation."));
  } catch (const std::exception& failure) {
    ShowFailure(QString::fromLocal8Bit(failure.what()));
  } catch (...) {
    ShowFailure(QStringLiteral("The operation failed for an unknown reason."));
  }
  return false;
}

void TApplication::ShowFailure(const QString& text) {
  // A failure while the message itself is shown goes to the error stream
  // rather than into a second box.
  if (showingFailure_) {
    std::cerr << text.toStdString() << "\n";
    return;
  }
  showingFailure_ = true;
  try {
    Prompts().Information(activeWindow(), text);
  } catch (...) {
    std::cerr << text.toStdString() << "\n";
  }
  showingFailure_ = false;
}

}  // namespace dorvik

// The application object is the last net under every event: a failure no
// handler caught is shown, and the program goes on.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <stdexcept>

#include "GuiTestSupport.h"

namespace dorvik {
namespace {

class FailingObject : public QObject {
 public:
  int handled = 0;
  bool event(QEvent* event) override {
    if (event->type() != QEvent::User) return QObject::event(event);
    if (++handled == 1) throw std::runtime_error("The file x.dv5d could not be read: Is a directory");
    return true;
  }
};

TEST(Application, FailureThatNoHandlerCaughtIsShownAndTheNextEventIsHandled) {
  testing::EnsureApplication();
  testing::TPromptScope scope;
  FailingObject object;
  QEvent first(QEvent::User);
  EXPECT_FALSE(QCoreApplication::sendEvent(&object, &first));
  EXPECT_EQ(scope.prompts.shown,
            QStringList{QStringLiteral("information: The file x.dv5d could not be read: Is a directory")});
  QEvent second(QEvent::User);
  EXPECT_TRUE(QCoreApplication::sendEvent(&object, &second));
  EXPECT_EQ(object.handled, 2);
}

}  // namespace
}  // namespace dorvik

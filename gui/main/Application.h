#pragma once
// The program's application object. Every event goes through notify, the
// last net under every event boundary of the windows: a failure that no
// handler caught is shown to the user and the program goes on, in place of
// ending the process with the user's work.
#include <QApplication>

namespace dorvik {

class TApplication : public QApplication {
 public:
  TApplication(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;

 private:
  void ShowFailure(const QString& text);
  bool showingFailure_ = false;
};

}  // namespace dorvik

#pragma once
// Painting text from the command line needs a GUI application. While a
// THeadlessPainting lives, the process has one: the caller's own, or else a
// headless one on the offscreen platform whose notes (runtime folder and the
// like) are kept from the user; errors still reach standard error.
//
//   const THeadlessPainting painting;
//   if (!painting.Ready()) { /* an application that cannot paint */ }
#include <QGuiApplication>
#include <memory>

namespace dorvik {

class THeadlessPainting {
 public:
  THeadlessPainting();
  ~THeadlessPainting();
  THeadlessPainting(const THeadlessPainting&) = delete;
  THeadlessPainting& operator=(const THeadlessPainting&) = delete;

  // False when the process already has an application without a GUI.
  bool Ready() const { return ready_; }

 private:
  std::unique_ptr<QGuiApplication> application_;
  QtMessageHandler previousHandler_ = nullptr;
  bool ready_ = true;
};

}  // namespace dorvik

#pragma once
// TDlgSideView ("Side View", heading "Wall Profile"): a schematic elevation
// of the wall in its soil, drawn from the current project whenever the
// window is activated, with the depth under the mouse in the caption and a
// landscape print titled "Soil-Pile Profile". It changes nothing in the
// project.
#include <QImage>
#include <functional>
#include <QWidget>

#include "gui/views/SideViewModel.h"

class QLabel;
class QPagedPaintDevice;
class QPrinter;

namespace dorvik {

class TSideViewCanvas;

inline constexpr const char* kSideViewCaption = "Side View";
inline constexpr const char* kSideViewPrintTitle = "Soil-Pile Profile";

class TDlgSideView : public QWidget {
  Q_OBJECT

 public:
  explicit TDlgSideView(const TProgramData& project, QWidget* parent = nullptr);

  // Rebuilds the drawing from the project (also on every activation).
  // Returns false when the project gives no drawable wall; the window then
  // shows the reason and closes.
  bool FormActivate();

  // Readable at once: about 620 x 660 (the area may make it smaller).
  QSize sizeHint() const override;

  const TSideViewScene& Scene() const { return scene_; }
  TWorldWindow View() const;
  QWidget* Canvas() const;
  QLabel* Heading() const { return heading_; }

  // The drawing as the window shows it at the given size.
  QImage RenderImage(const QSize& size) const;
  // Prints the drawing on the printer's page (landscape, titled).
  void PrintTo(QPrinter& printer) const;

  // Shows a failure; default: a message box.
  std::function<void(const QString& message)> ShowMessage;

 public slots:
  void PrintButtonClick();

 protected:
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  friend class TSideViewCanvas;
  void CanvasMouseMove(int y);

  const TProgramData& project_;
  TSideViewScene scene_;
  QLabel* heading_ = nullptr;
  TSideViewCanvas* canvas_ = nullptr;
};

}  // namespace dorvik

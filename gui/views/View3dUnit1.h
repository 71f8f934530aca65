#pragma once
// TDlgBlock ("3-D View"): the project as a three-dimensional model on a
// TglWindow: wall elements, soil layers, water level, surcharges, loads,
// tiebacks, restraints, springs and, after a run, the deformed wall. The
// mouse pans, zooms, rotates or zooms to a box; the scene can be saved as a
// bitmap and printed. Without OpenGL the window shows a message instead.
#include <QImage>
#include <QWidget>
#include <functional>
#include <memory>

#include "gui/views/DeformedShape.h"
#include "gui/views/Scene3d.h"
#include "gui/views/View3dState.h"

class QAction;
class QActionGroup;
class QLabel;
class QMenu;
class QPrinter;
class QToolBar;

namespace dorvik {

class TGraphPlot;
class TProgramData;
class TglWindow;

inline constexpr const char* k3dViewCaption = "3-D View";
inline constexpr const char* k3dPrintTitle = "OPenGL figure";
inline constexpr const char* kNoOpenGLMessage =
    "The 3-D view needs OpenGL, which this display does not offer. The other views and results are not affected.";
inline constexpr const char* kNotEnoughMemory = "There is not enough memory to complete this task.";

class TDlgBlock : public QWidget {
  Q_OBJECT

 public:
  // `deflection` is the deflection plot of the current results (may be
  // null); its first curve gives the deformed shape.
  TDlgBlock(const TProgramData& project, const TGraphPlot* deflection, QWidget* parent = nullptr);
  ~TDlgBlock() override;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

  bool HasOpenGL() const { return gl_ != nullptr; }
  TglWindow* GlWindow() const { return gl_; }
  QLabel* MessageLabel() const { return message_; }
  QToolBar* ToolBar() const { return toolBar_; }
  // The "Show 3DView" menu with its checkable items; the main window may put
  // it in its menu bar.
  QMenu* ShowMenu() const { return showMenu_; }

  const TView3dState& State() const { return state_; }
  TView3dState& MutableState() { return state_; }
  const TScene3d& Scene() const { return scene_; }
  // Whether the results hold a deformed shape of this wall.
  bool DeformedShapeAvailable() const { return !deflections_.empty(); }

  // Rebuilds the scene from the project and recompiles it.
  void RedrawComplete();
  // New results: the deformed shape follows the deflection plot's first
  // curve (null: no results) and the scene is rebuilt.
  void SetDeflection(const TGraphPlot* deflection);
  void RedrawFigure();

  // The scene drawn off-screen at the given size; a null image when the
  // framebuffer cannot be made (no OpenGL, too large).
  QImage RenderImage(const QSize& size);
  // Saves the scene as a bitmap; returns the failure's message or "".
  QString SaveBitmapTo(const QString& fileName);
  void PrintTo(QPrinter& printer);

  std::function<void(const QString& message)> ShowMessage;

 public slots:
  void ZoomInClick();
  void ZoomOutClick();
  void RestartViewButtonClick();
  void SetMouseMode(TMouseMode mode);
  void DeformedShapeWindow();
  void SaveBitmapButtonClick();
  void PrintButtonClick();
  void SetSwitches(const TSceneSwitches& switches);
  void SetDeformedOptions(const TDeformedOptions& options);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void BuildToolBar();
  void BuildShowMenu();
  void SyncShowMenu();
  void glSetupRC();
  void glRender();
  void DrawFigure(int width, int height);
  void CompileLists();
  void UpdateFit(int width, int height);

  const TProgramData& project_;
  std::vector<double> deflections_;
  TView3dState state_;
  TScene3d scene_;
  TglWindow* gl_ = nullptr;
  QLabel* message_ = nullptr;
  QToolBar* toolBar_ = nullptr;
  QMenu* showMenu_ = nullptr;
  std::vector<std::pair<QAction*, bool TSceneSwitches::*>> switchActions_;
  TDlgDeformedShape* deformedDialog_ = nullptr;
  unsigned listBase_ = 0;
  bool listsStale_ = true;
  // Mouse drag.
  bool dragging_ = false;
  QPointF pressAt_;
  QPointF dragAt_;
  TView3dState pressState_;
};

}  // namespace dorvik

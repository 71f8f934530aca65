/*
 * Shows the project as an OpenGL model in a widget that owns both the scene and its view state.
 * BuildScene3d turns the project, the switches, the deflections and the deform factor into a scene
 * with three draw lists. CompileLists turns those lists into OpenGL display lists, and it runs
 * lazily on the next paint whenever listsStale_ is set. DrawFigure applies the view
 * transformations and calls the display lists. eventFilter feeds the mouse and wheel of the GL
 * window into the gesture functions of TView3dState. RenderImage repeats the drawing off-screen so
 * the picture can be saved or printed.
 */
#include "gui/views/View3dUnit1.h"

#include <QAction>
#include <QBuffer>
#include <QActionGroup>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QOpenGLFramebufferObject>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QToolBar>
#include <QVBoxLayout>
#include <GL/gl.h>
#include <algorithm>
#include <cmath>
#include <tuple>

#include "gui/graphics/GraphPlot.h"
#include "gui/graphics/widgets/PrinterChoice.h"
#include "gui/project/ProgramData.h"
#include "gui/project/SafeFile.h"
#include "gui/views/glWindow.h"

namespace dorvik {
namespace {

// Largest framebuffer side RenderImage accepts; any larger request gives a null image before any
// OpenGL work.
constexpr int kLargestSide = 16384;

void colour(const TRgba& c) { glColor4f(c.r, c.g, c.b, c.a); }
void vertex(const TVec3& p) { glVertex3d(p.x, p.y, p.z); }

// All faces in as few primitives as possible: quads in one batch, other
// polygons one by one.
void drawSolids(const TDrawList& list, bool translucent) {
  // Only solids whose translucency matches the flag are drawn, so each call is either the opaque
  // pass or the translucent pass. Four-point faces share this single GL_QUADS batch, with the
  // colour set once per solid.
  glBegin(GL_QUADS);
  for (const TSolid& solid : list.solids) {
    if (solid.translucent() != translucent) continue;
    colour(solid.fill);
    for (const auto& face : solid.faces)
      if (face.size() == 4)
        for (const TVec3& p : face) vertex(p);
  }
  glEnd();
  // A second walk draws every face that is not a quad (triangles, or polygons of five or more
  // points) as its own GL_POLYGON, because these cannot share a batch.
  for (const TSolid& solid : list.solids) {
    if (solid.translucent() != translucent) continue;
    for (const auto& face : solid.faces) {
      if (face.size() == 4) continue;
      colour(solid.fill);
      glBegin(GL_POLYGON);
      for (const TVec3& p : face) vertex(p);
      glEnd();
    }
  }
}

void drawEdges(const TDrawList& list) {
  // All edges, of solids and of plain lines, go into one GL_LINES batch, two vertices per segment.
  glBegin(GL_LINES);
  for (const TSolid& solid : list.solids) {
    // A solid whose edge colour has zero or negative alpha gets no edges at all.
    if (solid.edge.a <= 0) continue;
    colour(solid.edge);
    // Only a solid of six four-point faces counts as a brick. Any other solid draws every edge of
    // every face, so an edge shared by two faces is drawn twice.
    if (solid.faces.size() == 6 &&
        std::all_of(solid.faces.begin(), solid.faces.end(), [](const auto& face) { return face.size() == 4; })) {
      // A brick: its twelve edges once each (bottom, top and the four sides).
      const auto& f = solid.faces;
      // Faces 0 and 1 give the bottom and top loops, which are the first eight of the twelve
      // edges.
      for (int k = 0; k < 4; ++k) {
        vertex(f[0][k]);
        vertex(f[0][(k + 1) % 4]);
        vertex(f[1][k]);
        vertex(f[1][(k + 1) % 4]);
      }
      // The four joining edges come from fixed corner pairs of faces 2 and 3. The point order of a
      // brick's side faces must match these index pairs, or wrong corners are joined.
      for (const auto& [face, from, to] : {std::tuple{2, 1, 2}, {2, 3, 0}, {3, 0, 1}, {3, 2, 3}}) {
        vertex(f[face][from]);
        vertex(f[face][to]);
      }
      continue;
    }
    for (const auto& face : solid.faces)
      for (std::size_t k = 0; k < face.size(); ++k) {
        vertex(face[k]);
        vertex(face[(k + 1) % face.size()]);
      }
  }
  // Lines are drawn whatever their alpha, each in its own colour.
  for (const TLine3& line : list.lines) {
    colour(line.colour);
    vertex(line.from);
    vertex(line.to);
  }
  glEnd();
}

// Opaque faces (pushed back a little so that their edges show), edges, then
// translucent faces without writing depth.
void drawList(const TDrawList& list) {
  // The offset pushes filled faces slightly back in depth. Edges lying exactly on a face then pass
  // the depth test instead of flickering through it.
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1, 1);
  drawSolids(list, false);
  glDisable(GL_POLYGON_OFFSET_FILL);
  drawEdges(list);
  // Translucent faces come last, blended, and with depth writes off. They are still hidden by
  // opaque geometry, but they do not hide each other or what is drawn after them.
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  drawSolids(list, true);
  // Depth writing is restored because these state calls are recorded into the display lists.
  // Without it, the axes and later frames would draw without depth.
  glDepthMask(GL_TRUE);
}

}  // namespace

TDlgBlock::TDlgBlock(const TProgramData& project, const TGraphPlot* deflection, QWidget* parent)
    : QWidget(parent), project_(project) {
  setWindowTitle(QString::fromLatin1(k3dViewCaption));
  setAttribute(Qt::WA_DeleteOnClose);
  ShowMessage = [this](const QString& message) {
    QMessageBox::information(this, QString::fromLatin1(k3dViewCaption), message);
  };
  // Deflections must be read before the factor and before BuildToolBar, since both depend on
  // whether there are any.
  if (deflection) deflections_ = StationDeflections(*deflection, project);
  // The factor is 0 when there are no deflections, so the deformed shape then has no amplitude.
  state_.deformFactor = InitialDeformFactor(GetWallDims(project).length, deflections_);
  // Two thirds of the main window's area: the scene needs room.
  setProperty("areaShare", QSizeF(2.0 / 3, 0.9));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  BuildToolBar();
  BuildShowMenu();
  layout->addWidget(toolBar_);
  // The scene is built after BuildShowMenu has read state_.switches, and before RestartView, which
  // needs its bounds.
  scene_ = BuildScene3d(project_, state_.switches, deflections_, static_cast<double>(state_.deformFactor));
  RestartView(state_, scene_.bounds);
  if (OpenGLAvailable()) {
    gl_ = new TglWindow(this);
    gl_->SetBackgroundColor(Qt::white);
    // The display lists are generated when the context is created, and the fit is recomputed from
    // the new size on every resize.
    gl_->OnCreate = [this] { glSetupRC(); };
    gl_->OnPaint = [this] { glRender(); };
    gl_->OnResize = [this](int width, int height) { UpdateFit(width, height); };
    // Mouse and wheel events of the GL window go to eventFilter. With tracking off, moves arrive
    // only while a button is held.
    gl_->installEventFilter(this);
    gl_->setMouseTracking(false);
    layout->addWidget(gl_, 1);
  } else {
    message_ = new QLabel(QString::fromLatin1(kNoOpenGLMessage), this);
    message_->setWordWrap(true);
    message_->setAlignment(Qt::AlignCenter);
    layout->addWidget(message_, 1);
    // Without OpenGL there is nothing to drive, so the toolbar and the Show menu are disabled.
    toolBar_->setEnabled(false);
    showMenu_->setEnabled(false);
  }
  resize(sizeHint());
}

QSize TDlgBlock::sizeHint() const { return {720, 560}; }

QSize TDlgBlock::minimumSizeHint() const { return {360, 300}; }

TDlgBlock::~TDlgBlock() {
  // Lists are deleted only if a context exists and they were generated. The context is made
  // current first because the GL calls act on the current context; the count 3 matches glGenLists.
  if (gl_ && gl_->HasContext() && listBase_ != 0) {
    gl_->makeCurrent();
    glDeleteLists(listBase_, 3);
    gl_->doneCurrent();
  }
}

void TDlgBlock::BuildToolBar() {
  toolBar_ = new QToolBar(this);
  // The action group makes the four mode buttons exclusive. The checked one starts from
  // state_.mouseMode.
  auto* modes = new QActionGroup(this);
  const std::pair<const char*, TMouseMode> modeButtons[] = {{"Panning", TMouseMode::Panning},
                                                            {"Zoom Window", TMouseMode::ZoomWindow},
                                                            {"Zooming", TMouseMode::Zooming},
                                                            {"Rotating", TMouseMode::Rotating}};
  for (const auto& [caption, mode] : modeButtons) {
    QAction* action = toolBar_->addAction(QString::fromLatin1(caption));
    action->setCheckable(true);
    action->setChecked(mode == state_.mouseMode);
    modes->addAction(action);
    const TMouseMode chosen = mode;
    connect(action, &QAction::triggered, this, [this, chosen] { SetMouseMode(chosen); });
  }
  toolBar_->addSeparator();
  connect(toolBar_->addAction(QStringLiteral("Zoom In")), &QAction::triggered, this, &TDlgBlock::ZoomInClick);
  connect(toolBar_->addAction(QStringLiteral("Zoom Out")), &QAction::triggered, this, &TDlgBlock::ZoomOutClick);
  connect(toolBar_->addAction(QStringLiteral("Restart View")), &QAction::triggered, this,
          &TDlgBlock::RestartViewButtonClick);
  toolBar_->addSeparator();
  QAction* deformed = toolBar_->addAction(QStringLiteral("Deformed Shape"));
  // This button's enabled state is set only here, from the deflections known at construction.
  deformed->setEnabled(DeformedShapeAvailable());
  connect(deformed, &QAction::triggered, this, &TDlgBlock::DeformedShapeWindow);
  connect(toolBar_->addAction(QStringLiteral("Save Bitmap")), &QAction::triggered, this,
          &TDlgBlock::SaveBitmapButtonClick);
  QAction* print = toolBar_->addAction(QStringLiteral("Print"));
  connect(print, &QAction::triggered, this, &TDlgBlock::PrintButtonClick);
}

void TDlgBlock::BuildShowMenu() {
  showMenu_ = new QMenu(QStringLiteral("Show 3DView"), this);
  // Member pointers let one lambda serve every switch item.
  const std::pair<const char*, bool TSceneSwitches::*> items[] = {
      {"Wall", &TSceneSwitches::retainingWall},
      {"Soil Layers", &TSceneSwitches::soilLayers},
      {"Water Level", &TSceneSwitches::waterLevel},
      {"Additional Surcharge", &TSceneSwitches::additionalSurcharge},
      {"Concentrated Loads", &TSceneSwitches::concentratedLoads},
      {"Tie Backs", &TSceneSwitches::tieBacks},
      {"Boundary Conditions", &TSceneSwitches::boundaryConditions},
      {"Lateral Springs", &TSceneSwitches::lateralSprings},
      {"Deformed Shape", &TSceneSwitches::deformedShape},
  };
  for (const auto& [caption, member] : items) {
    QAction* action = showMenu_->addAction(QString::fromLatin1(caption));
    action->setCheckable(true);
    const auto field = member;
    // The switch is changed on a copy that goes through SetSwitches. That way the deformed-shape
    // rule and the scene rebuild apply to menu clicks too.
    connect(action, &QAction::triggered, this, [this, field](bool on) {
      TSceneSwitches switches = state_.switches;
      switches.*field = on;
      SetSwitches(switches);
    });
    switchActions_.push_back({action, member});
  }
  SyncShowMenu();
}

void TDlgBlock::SyncShowMenu() {
  for (auto& [action, member] : switchActions_) {
    // The check marks mirror state_.switches. Only the Deformed Shape item also follows whether
    // deflections exist.
    action->setChecked(state_.switches.*member);
    if (member == &TSceneSwitches::deformedShape) action->setEnabled(DeformedShapeAvailable());
  }
}

void TDlgBlock::SetSwitches(const TSceneSwitches& switches) {
  state_.switches = switches;
  // Deformed shape is forced off while there are no deflections, whatever the caller asked. The
  // scene is then rebuilt on every change.
  if (!DeformedShapeAvailable()) state_.switches.deformedShape = false;
  SyncShowMenu();
  RedrawComplete();
}

void TDlgBlock::SetDeformedOptions(const TDeformedOptions& options) {
  // A zero or negative factor is stored as 0. The undeformed-model switch is set only here, since
  // the Show menu has no item for it.
  state_.deformFactor = options.factor > 0 ? options.factor : 0;
  TSceneSwitches switches = state_.switches;
  switches.deformedShape = options.showDeformed;
  switches.undeformedModel = options.showUndeformed;
  SetSwitches(switches);
}

void TDlgBlock::DeformedShapeWindow() {
  if (!DeformedShapeAvailable()) return;
  // The dialog is created once, as a child of this widget. Each opening refills it with the
  // current factor and switches.
  if (!deformedDialog_) {
    deformedDialog_ = new TDlgDeformedShape(this);
    deformedDialog_->OnChange = [this](const TDeformedOptions& options) { SetDeformedOptions(options); };
  }
  deformedDialog_->FormActivate({state_.deformFactor, state_.switches.deformedShape, state_.switches.undeformedModel});
  deformedDialog_->show();
  deformedDialog_->raise();
}

void TDlgBlock::SetDeflection(const TGraphPlot* deflection) {
  const bool had = !deflections_.empty();
  deflections_ = deflection ? StationDeflections(*deflection, project_) : std::vector<double>();
  // The factor is recomputed only when there were no deflections before. A factor already in use
  // survives new results, and clearing the results keeps it as well.
  if (!had) state_.deformFactor = InitialDeformFactor(GetWallDims(project_).length, deflections_);
  RedrawComplete();
}

void TDlgBlock::RedrawComplete() {
  // The scene is rebuilt first, then the fit is taken from its new bounds, then the lists are
  // marked stale. The next paint recompiles them, and zoom, pan and angles are kept.
  scene_ = BuildScene3d(project_, state_.switches, deflections_, static_cast<double>(state_.deformFactor));
  if (gl_) UpdateFit(gl_->width(), gl_->height());
  listsStale_ = true;
  RedrawFigure();
}

void TDlgBlock::RedrawFigure() {
  // Only schedules a repaint; no OpenGL call happens here.
  if (gl_) gl_->update();
}

void TDlgBlock::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Each showing rebuilds the scene, so it reflects the project as it is at that moment.
  RedrawComplete();
}

// The fit scale follows the scene bounds and the given size. RedrawComplete, resizes and
// RenderImage all call it.
void TDlgBlock::UpdateFit(int width, int height) { state_.fitScale = FitScale(width, height, scene_.bounds); }

void TDlgBlock::ZoomInClick() {
  ZoomIn(state_);
  RedrawFigure();
}

void TDlgBlock::ZoomOutClick() {
  ZoomOut(state_);
  RedrawFigure();
}

void TDlgBlock::RestartViewButtonClick() {
  // After RestartView, the fit is taken again from the current client size.
  RestartView(state_, scene_.bounds);
  if (gl_) UpdateFit(gl_->width(), gl_->height());
  RedrawFigure();
}

void TDlgBlock::SetMouseMode(TMouseMode mode) {
  state_.mouseMode = mode;
  // The zoomWindow flag is kept in step with the mode.
  state_.zoomWindow = mode == TMouseMode::ZoomWindow;
}

void TDlgBlock::glSetupRC() {
  // Three consecutive list names, one per draw list. Marking them stale makes the first paint
  // compile them.
  listBase_ = glGenLists(3);
  listsStale_ = true;
}

void TDlgBlock::CompileLists() {
  // Generation is retried if it failed earlier. If it still gives 0, the lists stay stale, every
  // paint tries again, and DrawFigure draws no scene.
  if (listBase_ == 0) listBase_ = glGenLists(3);
  if (listBase_ == 0) return;
  // The soil list is compiled third, and DrawFigure calls it last, because its faces are
  // translucent.
  const TDrawList* lists[3] = {&scene_.walls, &scene_.loading, &scene_.soil};
  for (unsigned k = 0; k < 3; ++k) {
    glNewList(listBase_ + k, GL_COMPILE);
    drawList(*lists[k]);
    glEndList();
  }
  listsStale_ = false;
}

void TDlgBlock::glRender() {
  if (listsStale_) CompileLists();
  const double ratio = gl_->devicePixelRatioF();
  // Drawing uses device pixels, so that glOrtho maps one unit to one physical pixel.
  DrawFigure(static_cast<int>(gl_->width() * ratio), static_cast<int>(gl_->height() * ratio));
  // The soil and axes labels are written as text after the figure, at their 3D positions.
  for (const TDrawList* list : {&scene_.soil, &scene_.axes})
    for (const TLabel3& label : list->labels)
      gl_->TextOut(label.at.x, label.at.y, label.at.z, QString::fromStdString(label.text));
}

void TDlgBlock::DrawFigure(int width, int height) {
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // The depth range covers twice the bounding diagonal plus 1, times the scale, plus 10, so no
  // rotation clips the scene. For example, a size of 3, 4, 12 has diagonal 13, giving 27, and with
  // scale 10 that is 270 + 10 = 280. A zero or non-finite scale counts as 1.
  const double scale = state_.fitScale * state_.zoom;
  const TVec3 size = scene_.bounds.Size();
  const double depth = (std::sqrt(size.x * size.x + size.y * size.y + size.z * size.z) * 2 + 1) *
                           (scale > 0 && std::isfinite(scale) ? scale : 1) +
                       10;
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  // Half a turn in the screen plane, so that the wall, turned by -90 degrees
  // about z, stands upright with its top up.
  glOrtho(width / 2.0, -width / 2.0, height / 2.0, -height / 2.0, -depth, depth);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glShadeModel(GL_SMOOTH);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glLineWidth(1);
  // These calls follow the order in View3dState.h. OpenGL applies the last-specified call to
  // vertices first, so the pan moves model coordinates before the scale and the rotations act.
  glRotated(-90, 0, 0, 1);
  glRotated(static_cast<double>(state_.angleZ), 0, 0, 1);
  glRotated(static_cast<double>(state_.angleY), 0, 1, 0);
  glRotated(static_cast<double>(state_.angleX), 1, 0, 0);
  glScaled(scale, scale, scale);
  glTranslated(state_.pan.x, state_.pan.y, state_.pan.z);
  // listBase_ 0 means the lists were never generated, and then only the axes can appear.
  if (listBase_ != 0) {
    glCallList(listBase_);      // wall, loads and supports
    glCallList(listBase_ + 1);  // loading
    glCallList(listBase_ + 2);  // soil layers, translucent, last
  }
  // The axes are drawn directly every frame, not from a compiled list, at line width 2.
  if (state_.switches.axes) {
    glLineWidth(2);
    drawList(scene_.axes);
    glLineWidth(1);
  }
  if (dragging_ && state_.mouseMode == TMouseMode::ZoomWindow) {
    // The selection box in client pixels.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, width, height, 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    const double ratio = gl_ ? gl_->devicePixelRatioF() : 1;
    glColor3f(0, 0, 0);
    glBegin(GL_LINE_LOOP);
    glVertex2d(pressAt_.x() * ratio, pressAt_.y() * ratio);
    glVertex2d(dragAt_.x() * ratio, pressAt_.y() * ratio);
    glVertex2d(dragAt_.x() * ratio, dragAt_.y() * ratio);
    glVertex2d(pressAt_.x() * ratio, dragAt_.y() * ratio);
    glEnd();
    glEnable(GL_DEPTH_TEST);
  }
}

bool TDlgBlock::eventFilter(QObject* watched, QEvent* event) {
  if (watched != gl_) return QWidget::eventFilter(watched, event);
  if (event->type() == QEvent::Wheel) {
    auto* wheel = static_cast<QWheelEvent*>(event);
    // One wheel notch is 120 units of angleDelta, and a zero vertical delta is swallowed. The
    // factor is kZoomStep to the power notches / 2, so one notch gives about 1.189 and two notches
    // give 1.4142.
    const double notches = wheel->angleDelta().y() / 120.0;
    if (notches == 0) return true;
    const QPointF at = wheel->position();
    state_ = WheelZoomed(state_, at.x(), at.y(), gl_->width(), gl_->height(), std::pow(kZoomStep, notches / 2));
    RedrawFigure();
    return true;
  }
  // Any other event that is not a mouse event passes on unchanged.
  auto* mouse = dynamic_cast<QMouseEvent*>(event);
  if (!mouse) return QWidget::eventFilter(watched, event);
  const QPointF at = mouse->position();
  switch (event->type()) {
    case QEvent::MouseButtonPress:
      if (mouse->button() != Qt::LeftButton) break;
      dragging_ = true;
      pressAt_ = dragAt_ = at;
      // The state at the press is kept. Each move recomputes the view from it and the total
      // offset, so small steps do not build up rounding.
      pressState_ = state_;
      return true;
    case QEvent::MouseMove: {
      // Moves without the left button, or without a drag started here, pass on.
      if (!dragging_ || !(mouse->buttons() & Qt::LeftButton)) break;
      dragAt_ = at;
      const double dx = at.x() - pressAt_.x();
      const double dy = at.y() - pressAt_.y();
      const bool shift = mouse->modifiers() & Qt::ShiftModifier;
      switch (state_.mouseMode) {
        case TMouseMode::Panning:
          state_ = Panned(pressState_, dx, dy, shift);
          break;
        case TMouseMode::Zooming:
          state_ = Zoomed(pressState_, dy, gl_->height());
          break;
        case TMouseMode::Rotating:
          state_ = Rotated(pressState_, dx, dy, gl_->width(), gl_->height(), shift);
          break;
        case TMouseMode::ZoomWindow:
          // In zoom-window mode only dragAt_ changes, so the repaint just redraws the selection
          // box.
          break;
      }
      RedrawFigure();
      return true;
    }
    case QEvent::MouseButtonRelease:
      if (mouse->button() != Qt::LeftButton || !dragging_) break;
      dragging_ = false;
      if (state_.mouseMode == TMouseMode::ZoomWindow)
        state_ = ZoomedToBox(state_, pressAt_.x(), pressAt_.y(), at.x(), at.y(), gl_->width(), gl_->height());
      RedrawFigure();
      return true;
    default:
      break;
  }
  return QWidget::eventFilter(watched, event);
}

QImage TDlgBlock::RenderImage(const QSize& size) {
  // Requests of zero, negative or oversized sides return a null image before the context is
  // touched.
  if (!gl_ || size.width() <= 0 || size.height() <= 0 || size.width() > kLargestSide || size.height() > kLargestSide)
    return {};
  gl_->makeCurrent();
  if (!gl_->HasContext() || !gl_->context()) {
    gl_->doneCurrent();
    return {};
  }
  QOpenGLFramebufferObjectFormat format;
  format.setAttachment(QOpenGLFramebufferObject::Depth);
  QImage image;
  {
    // The framebuffer lives in this block, so it is destroyed while the context is still current.
    QOpenGLFramebufferObject target(size, format);
    if (target.isValid() && target.bind()) {
      if (listsStale_) CompileLists();
      // UpdateFit changes fitScale to suit the image size. The view is copied before and restored
      // afterwards, so the window keeps its own fit.
      const TView3dState shown = state_;
      UpdateFit(size.width(), size.height());
      glViewport(0, 0, size.width(), size.height());
      glClearColor(1, 1, 1, 1);
      DrawFigure(size.width(), size.height());
      glFinish();
      image = target.toImage();
      target.release();
      state_ = shown;
    }
  }
  const double ratio = gl_->devicePixelRatioF();
  // The viewport is restored to the window's device-pixel size, which the off-screen draw changed.
  glViewport(0, 0, static_cast<int>(gl_->width() * ratio), static_cast<int>(gl_->height() * ratio));
  gl_->doneCurrent();
  return image;
}

QString TDlgBlock::SaveBitmapTo(const QString& fileName) {
  // The bitmap is as large as the window's logical size.
  const QImage image = RenderImage(gl_ ? gl_->size() : QSize());
  if (image.isNull()) return QString::fromLatin1(kNotEnoughMemory);
  const QString suffix = QFileInfo(fileName).suffix().toLower();
  // Only "png" and "jpg" pick their own formats. Any other suffix, "jpeg" included, gets BMP
  // bytes.
  const char* format = suffix == QLatin1String("png") ? "PNG" : (suffix == QLatin1String("jpg") ? "JPG" : "BMP");
  // Encoded in memory, then written through a temporary file that replaces
  // the earlier picture only when complete.
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, format)) return QStringLiteral("The bitmap could not be written to %1.").arg(fileName);
  try {
    writeFileReplacing(fileName.toStdString(), bytes.toStdString());
  } catch (const ProjectWriteError& failure) {
    return QString::fromStdString(failure.what());
  }
  return {};
}

void TDlgBlock::SaveBitmapButtonClick() {
  const QString fileName = QFileDialog::getSaveFileName(this, QStringLiteral("Save Bitmap"), QString(),
                                                        QStringLiteral("Bitmap (*.bmp);;PNG image (*.png)"));
  // An empty name means the dialog was cancelled.
  if (fileName.isEmpty()) return;
  const QString failure = SaveBitmapTo(fileName);
  if (!failure.isEmpty()) ShowMessage(failure);
}

void TDlgBlock::PrintTo(QPrinter& printer) {
  // Name and margins are set here too, so PrintTo also works with a printer prepared elsewhere.
  printer.setDocName(QString::fromLatin1(k3dPrintTitle));
  printer.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
  const QImage image = RenderImage(gl_ ? gl_->size() : QSize());
  if (image.isNull()) {
    ShowMessage(QString::fromLatin1(kNotEnoughMemory));
    return;
  }
  QPainter painter;
  if (!painter.begin(&printer)) {
    ShowMessage(QStringLiteral("The printer could not be started."));
    return;
  }
  const QRect page = painter.viewport();
  // The image keeps its aspect ratio, scaled to fill the page width or height, and is placed at
  // the top left of the printable area.
  const QSize fitted = image.size().scaled(page.size(), Qt::KeepAspectRatio);
  painter.drawImage(QRect(page.topLeft(), fitted), image);
  painter.end();
}

void TDlgBlock::PrintButtonClick() {
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(QString::fromLatin1(k3dPrintTitle));
  printer.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
  // The printer is fully set up before the dialog, so the dialog opens with these settings.
  OfferPdfWithoutPrinter(printer, ProposedPdfName(QString(), QStringLiteral("3-D View")));
  QPrintDialog dialog(&printer, this);
  if (dialog.exec() != QDialog::Accepted) return;
  PrintTo(printer);
}

}  // namespace dorvik

/*
 * Hosts a fixed-function OpenGL 2.1 compatibility context in a Qt widget and hands its create,
 * paint and resize callbacks to the owner's OnCreate, OnPaint and OnResize. TextOut, called during
 * OnPaint, projects a model point to widget coordinates and queues the string. paintGL clears the
 * queue first and draws the queued strings with QPainter after the flushed scene.
 */
#include "gui/views/glWindow.h"

#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QPainter>
#include <GL/gl.h>

namespace dorvik {

QSurfaceFormat GlSurfaceFormat() {
  QSurfaceFormat format;
  format.setRenderableType(QSurfaceFormat::OpenGL);
  format.setProfile(QSurfaceFormat::CompatibilityProfile);
  format.setVersion(2, 1);
  format.setRedBufferSize(8);
  format.setGreenBufferSize(8);
  format.setBlueBufferSize(8);
  format.setDepthBufferSize(24);
  format.setSwapBehavior(QSurfaceFormat::DoubleBuffer);
  return format;
}

bool OpenGLAvailable() {
  if (!QGuiApplication::instance()) return false;
  const QString platform = QGuiApplication::platformName();
  if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal")) {
    // These platforms give no OpenGL windows to draw in.
    return false;
  }
  QOpenGLContext context;
  context.setFormat(GlSurfaceFormat());
  if (!context.create()) return false;
  QOffscreenSurface surface;
  surface.setFormat(context.format());
  surface.create();
  if (!surface.isValid() || !context.makeCurrent(&surface)) return false;
  // A core-profile or OpenGL ES context lacks the fixed-function matrices TextOut reads, so either
  // counts as unavailable.
  const bool fixedFunction = context.format().profile() != QSurfaceFormat::CoreProfile && !context.isOpenGLES();
  context.doneCurrent();
  return fixedFunction;
}

TglWindow::TglWindow(QWidget* parent) : QOpenGLWidget(parent) { setFormat(GlSurfaceFormat()); }

void TglWindow::SetBackgroundColor(const QColor& colour) {
  background_ = colour;
  update();
}

void TglWindow::TextOut(double x, double y, double z, const QString& text) {
  GLdouble model[16], projection[16];
  GLint viewport[4];
  glGetDoublev(GL_MODELVIEW_MATRIX, model);
  glGetDoublev(GL_PROJECTION_MATRIX, projection);
  glGetIntegerv(GL_VIEWPORT, viewport);
  double eye[4], clip[4];
  const double in[4] = {x, y, z, 1};
  // The matrices are column-major, as OpenGL stores them: element (r, c) sits at index 4*c + r,
  // and the input point has w = 1.
  for (int r = 0; r < 4; ++r) eye[r] = model[r] * in[0] + model[4 + r] * in[1] + model[8 + r] * in[2] + model[12 + r];
  for (int r = 0; r < 4; ++r)
    clip[r] =
        projection[r] * eye[0] + projection[4 + r] * eye[1] + projection[8 + r] * eye[2] + projection[12 + r] * eye[3];
  // A point with w = 0 has no screen position, so nothing is queued.
  if (clip[3] == 0) return;
  const double nx = clip[0] / clip[3], ny = clip[1] / clip[3];
  // Window pixels (device) to widget coordinates (y down).
  const double ratio = devicePixelRatioF();
  // Normalised x in -1..1 becomes device pixels, then widget units: nx = 0 with viewport width 800
  // and ratio 2 gives wx = 200. The y line also flips GL's upward axis to Qt's downward one.
  const double wx = (viewport[0] + (nx + 1) / 2 * viewport[2]) / ratio;
  const double wy = height() - (viewport[1] + (ny + 1) / 2 * viewport[3]) / ratio;
  texts_.push_back({wx, wy, text});
}

void TglWindow::initializeGL() {
  created_ = true;
  if (OnCreate) OnCreate();
}

void TglWindow::paintGL() {
  texts_.clear();
  glClearColor(background_.redF(), background_.greenF(), background_.blueF(), 1);
  if (OnPaint) {
    OnPaint();
  } else {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  glFlush();
  if (!texts_.empty()) {
    QPainter painter(this);
    painter.setPen(Qt::black);
    for (const PendingText& text : texts_) painter.drawText(QPointF(text.x, text.y), text.text);
  }
}

void TglWindow::resizeGL(int width, int height) {
  const double ratio = devicePixelRatioF();
  // Qt passes widget units but the GL viewport is in device pixels, hence the scaling that TextOut
  // divides out again.
  glViewport(0, 0, static_cast<GLsizei>(width * ratio), static_cast<GLsizei>(height * ratio));
  if (OnResize) OnResize(width, height);
}

}  // namespace dorvik

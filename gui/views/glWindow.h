#pragma once
// TglWindow: a control that owns an OpenGL context (compatibility profile,
// fixed-function pipeline) and hands drawing to its owner through OnPaint;
// OnCreate runs once the context exists. Text is drawn through Qt after the
// scene, at positions projected from model coordinates.
#include <QColor>
#include <QOpenGLWidget>
#include <QString>
#include <functional>
#include <vector>

namespace dorvik {

// Whether an OpenGL context with the fixed-function pipeline can be created
// on this display.
bool OpenGLAvailable();

// The surface format the control asks for: RGBA, double buffered, depth.
QSurfaceFormat GlSurfaceFormat();

class TglWindow : public QOpenGLWidget {
  Q_OBJECT

 public:
  explicit TglWindow(QWidget* parent = nullptr);

  QColor BackgroundColor() const { return background_; }
  void SetBackgroundColor(const QColor& colour);

  std::function<void()> OnCreate;
  std::function<void()> OnPaint;
  std::function<void(int width, int height)> OnResize;

  // Text at a model point, drawn after the scene of the current paint.
  void TextOut(double x, double y, double z, const QString& text);

  // True once the context was created and OnCreate ran.
  bool HasContext() const { return created_; }

 protected:
  void initializeGL() override;
  void paintGL() override;
  void resizeGL(int width, int height) override;

 private:
  struct PendingText {
    double x, y;
    QString text;
  };
  QColor background_ = Qt::white;
  bool created_ = false;
  std::vector<PendingText> texts_;
};

}  // namespace dorvik

/*
 * Builds a side-view scene from the project and paints it with PaintSideView onto three targets:
 * the on-screen canvas, an offscreen image and a printer page, each with a TSideViewPaintSetup
 * sized to that target. The scene is rebuilt by FormActivate on every show and every activation. A
 * geometry failure is reported through ShowMessage, and the window closes on the next event-loop
 * turn. Mouse movement over the canvas becomes a depth reading in the window title.
 */
#include "gui/views/PileSide.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include "gui/graphics/widgets/PrinterChoice.h"
#include "gui/views/SideViewPainter.h"
#include "gui/prompts/UserPrompts.h"

namespace dorvik {

class TSideViewCanvas : public QWidget {
 public:
  explicit TSideViewCanvas(TDlgSideView& owner) : QWidget(&owner), owner_(owner) {
    setMouseTracking(true);
    setMinimumSize(200, 200);
    // Qt does not erase the canvas before paintEvent; the painter is handed the palette's Base
    // colour as its background instead.
    setAttribute(Qt::WA_OpaquePaintEvent);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    TSideViewPaintSetup setup;
    setup.width = width();
    setup.height = height();
    setup.font = font();
    setup.background = palette().color(QPalette::Base);
    setup.foreground = palette().color(QPalette::Text);
    PaintSideView(painter, owner_.Scene(), setup);
  }
  // Only the vertical position is forwarded; CanvasMouseMove turns it into a depth.
  void mouseMoveEvent(QMouseEvent* event) override { owner_.CanvasMouseMove(static_cast<int>(event->position().y())); }

 private:
  TDlgSideView& owner_;
};

TDlgSideView::TDlgSideView(const TProgramData& project, QWidget* parent) : QWidget(parent), project_(project) {
  setWindowTitle(QString::fromLatin1(kSideViewCaption));
  setAttribute(Qt::WA_DeleteOnClose);
  ShowMessage = [this](const QString& message) {
    Prompts().Notice(this, QString::fromLatin1(kSideViewCaption), message);
  };
  heading_ = new QLabel(QStringLiteral("Wall Profile"), this);
  QFont headingFont = heading_->font();
  headingFont.setBold(true);
  heading_->setFont(headingFont);
  canvas_ = new TSideViewCanvas(*this);
  auto* print = new QPushButton(QStringLiteral("Print"), this);
  connect(print, &QPushButton::clicked, this, &TDlgSideView::PrintButtonClick);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(heading_);
  layout->addWidget(canvas_, 1);
  layout->addWidget(print, 0, Qt::AlignRight);
  resize(sizeHint());
  // A failure here is swallowed and scene_ keeps its default. FormActivate rebuilds the scene on
  // show, meets the same failure, and reports it.
  try {
    scene_ = BuildSideViewScene(project_);
  } catch (const ESideViewGeometry&) {
    // Shown and closed on activation.
  }
}

QWidget* TDlgSideView::Canvas() const { return canvas_; }

QSize TDlgSideView::sizeHint() const { return {620, 660}; }

TWorldWindow TDlgSideView::View() const {
  TSideViewPaintSetup setup;
  setup.width = canvas_->width();
  setup.height = canvas_->height();
  setup.font = canvas_->font();
  return SideWindow(scene_, setup);
}

bool TDlgSideView::FormActivate() {
  try {
    scene_ = BuildSideViewScene(project_);
  } catch (const ESideViewGeometry& failure) {
    ShowMessage(QString::fromStdString(failure.message));
    // The close waits for a zero-delay timer so the widget is not closed, and with
    // WA_DeleteOnClose deleted, from inside its own show or change handler.
    QTimer::singleShot(0, this, &QWidget::close);
    return false;
  }
  canvas_->update();
  return true;
}

void TDlgSideView::changeEvent(QEvent* event) {
  // Rebuilding on each activation picks up project edits made in other windows when the user comes
  // back to this one.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) FormActivate();
  QWidget::changeEvent(event);
}

void TDlgSideView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  FormActivate();
}

void TDlgSideView::CanvasMouseMove(int y) {
  const auto caption = DepthCaption(scene_, View(), canvas_->height(), y);
  // When DepthCaption gives no caption, the title keeps whatever it showed last.
  if (caption) setWindowTitle(QString::fromStdString(*caption));
}

QImage TDlgSideView::RenderImage(const QSize& size) const {
  QImage image(size, QImage::Format_RGB32);
  QPainter painter(&image);
  TSideViewPaintSetup setup;
  setup.width = size.width();
  setup.height = size.height();
  setup.font = canvas_->font();
  PaintSideView(painter, scene_, setup);
  return image;
}

void TDlgSideView::PrintTo(QPrinter& printer) const {
  // The orientation and document name are set here too, so a caller that skips PrintButtonClick
  // still gets a titled landscape page.
  printer.setPageOrientation(QPageLayout::Landscape);
  printer.setDocName(QString::fromLatin1(kSideViewPrintTitle));
  QPainter painter;
  if (!painter.begin(&printer)) {
    ShowMessage(QStringLiteral("The printer could not be started."));
    return;
  }
  const QRect page = painter.viewport();
  TSideViewPaintSetup setup;
  setup.width = page.width();
  setup.height = page.height();
  setup.printing = true;
  // Binding the heading's bold font to the printer device scales its point size to the printer's
  // resolution rather than the screen's.
  setup.font = QFont(heading_->font(), &printer);
  PaintSideView(painter, scene_, setup);
  painter.end();
}

void TDlgSideView::PrintButtonClick() {
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageOrientation(QPageLayout::Landscape);
  printer.setDocName(QString::fromLatin1(kSideViewPrintTitle));
  // A PDF file name proposed from the print title is handed over before the print dialog opens.
  OfferPdfWithoutPrinter(printer, ProposedPdfName(QString(), QString::fromLatin1(kSideViewPrintTitle)));
  QPrintDialog dialog(&printer, this);
  // A cancelled dialog prints nothing.
  if (dialog.exec() != QDialog::Accepted) return;
  PrintTo(printer);
}

}  // namespace dorvik

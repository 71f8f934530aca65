/*
 * Builds the plot window. TPlotForm owns a menu bar, a TPlotCanvas that paints the plot and
 * handles zooming and the coordinate read-out, and a draggable TPlotLegend that is a child of the
 * canvas. The form holds the plot, an optional view state with the current and full extent of each
 * panel, and the layout of the last paint; canvas and legend read these through form_ and call
 * back into form methods. Each menu setter changes a plot field, calls UpdateMenuState to sync the
 * checks, and then calls Relayout when sizes or the legend change, or Repaint otherwise.
 */
#include "gui/graphics/widgets/PlotForm.h"

#include <QAction>
#include <QActionGroup>
#include <QClipboard>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QRubberBand>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "gui/graphics/widgets/ActiveLinesDialog.h"
#include "gui/graphics/widgets/GraphCaptionDialog.h"
#include "gui/graphics/widgets/LineNamesDialog.h"
#include "gui/graphics/widgets/PlotImage.h"
#include "gui/graphics/widgets/PrinterChoice.h"
#include "gui/graphics/widgets/SaveAttributesDialog.h"
#include "gui/prompts/UserPrompts.h"

namespace dorvik {

namespace {

QString q(const std::string& text) { return QString::fromStdString(text); }

// Both Qt and PlotRect treat right and bottom as inclusive, so the width is right - left + 1.
QRect toQRect(const PlotRect& r) { return QRect(QPoint(r.left, r.top), QPoint(r.right, r.bottom)); }

}  // namespace

// The drawing surface: paints the graph and turns mouse actions into zooms
// and the coordinate read-out.
class TPlotCanvas : public QWidget {
 public:
  explicit TPlotCanvas(TPlotForm& form) : QWidget(&form), form_(form) {
    // With mouse tracking, moving the mouse without a button pressed still updates the read-out.
    setMouseTracking(true);
    // Qt does not clear the background first, so paintEvent must cover the whole rectangle;
    // without a view it fills it white.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(120, 120);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    if (!form_.view_) {
      painter.fillRect(rect(), Qt::white);
      return;
    }
    // Painting also stores the layout, so PanelAt, the read-out and the zooms use the rectangles
    // of the last paint.
    form_.layout_ = PaintGraphPlot(&painter, rect(), form_.plot_, *form_.view_);
  }

  void resizeEvent(QResizeEvent*) override { form_.Relayout(); }

  void mousePressEvent(QMouseEvent* event) override {
    const QPoint at = event->position().toPoint();
    // A right click zooms out; ZoomOutAt itself ignores points outside panel 0.
    if (event->button() == Qt::RightButton) {
      form_.ZoomOutAt(at);
      return;
    }
    // A drag zoom starts only with the left button, inside panel 0, and only when ShowThree is
    // off.
    if (event->button() != Qt::LeftButton || form_.plot_.ShowThree || form_.PanelAt(at) != 0) return;
    dragStart_ = at;
    // The rubber band is created on the first drag and reused afterwards.
    if (!band_) band_ = new QRubberBand(QRubberBand::Rectangle, this);
    band_->setGeometry(QRect(at, QSize()));
    band_->show();
  }

  void mouseMoveEvent(QMouseEvent* event) override {
    const QPoint at = event->position().toPoint();
    form_.ShowReadout(at);
    // normalized keeps the size positive when the drag goes up or left.
    if (dragStart_ && band_) band_->setGeometry(QRect(*dragStart_, at).normalized());
  }

  void mouseReleaseEvent(QMouseEvent* event) override {
    // Zooms only when the drag began on this canvas.
    if (event->button() != Qt::LeftButton || !dragStart_) return;
    if (band_) band_->hide();
    const QPoint start = *dragStart_;
    dragStart_.reset();
    form_.ZoomByDrag(start, event->position().toPoint());
  }

  // Leaving the canvas removes the read-out from the title.
  void leaveEvent(QEvent*) override { form_.setWindowTitle(q(form_.plot_.Caption)); }

 private:
  TPlotForm& form_;
  std::optional<QPoint> dragStart_;
  QRubberBand* band_ = nullptr;
};

// The legend list: one line per listed curve in its colour, " *" while the
// curve is drawn; dragged with the mouse, a double-click toggles a curve.
class TPlotLegend : public QWidget {
 public:
  explicit TPlotLegend(TPlotForm& form, QWidget* parent) : QWidget(parent), form_(form) {
    setCursor(Qt::SizeAllCursor);
  }

  void Refresh() {
    // The size is recomputed on every refresh, because the entries and the font size can change.
    resize(LegendSize(form_.plot_, this));
    update();
  }

  // Moves the list, pulled back into its parent's area.
  void MoveWithin(QPoint topLeft) {
    const QWidget* area = parentWidget();
    // max(0, ...) keeps the range valid when the legend is larger than the canvas; it is then
    // pinned at 0. For example, a canvas 400 wide and a legend 150 wide allow x from 0 to 250.
    topLeft.setX(std::clamp(topLeft.x(), 0, std::max(0, area->width() - width())));
    topLeft.setY(std::clamp(topLeft.y(), 0, std::max(0, area->height() - height())));
    move(topLeft);
  }

  // The curve of group 1 on the line at `y` (-1: none).
  int CurveAt(int y) const {
    // Lines start at y = 1, each one item high: with a height of 14, y = 29 gives (29 - 1) / 14 =
    // 2, the third entry. max(1, ...) guards against a zero height.
    const int line = (y - 1) / std::max(1, LegendItemHeight(form_.plot_, const_cast<TPlotLegend*>(this)));
    const std::vector<LegendEntry> entries = LegendEntries(form_.plot_);
    if (y < 1 || line < 0 || line >= static_cast<int>(entries.size())) return -1;
    return entries[static_cast<std::size_t>(line)].curve;
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    PaintLegend(&painter, QPoint(0, 0), form_.plot_);
  }

  void mousePressEvent(QMouseEvent* event) override {
    // grab_ is the pressed point inside the legend, and moves keep that point under the cursor.
    if (event->button() == Qt::LeftButton) grab_ = event->position().toPoint();
  }

  void mouseMoveEvent(QMouseEvent* event) override {
    if (grab_ && (event->buttons() & Qt::LeftButton)) MoveWithin(mapToParent(event->position().toPoint()) - *grab_);
  }

  void mouseReleaseEvent(QMouseEvent*) override { grab_.reset(); }

  // A double-click toggles whether the curve is shown, not whether it is listed.
  void mouseDoubleClickEvent(QMouseEvent* event) override {
    const int curve = CurveAt(event->position().toPoint().y());
    if (curve >= 0) form_.ToggleCurve(curve);
  }

 private:
  TPlotForm& form_;
  std::optional<QPoint> grab_;
};

TPlotForm::TPlotForm(TGraphPlot& plot, QWidget* parent) : QWidget(parent), plot_(plot) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(q(plot_.Caption));
  // The view is opened before the canvas exists, so the first Relayout and paint already see it.
  view_ = OpenPlotView(plot_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  menuBar_ = new QMenuBar(this);
  // Keeps the menu inside this window rather than in the platform's global menu bar.
  menuBar_->setNativeMenuBar(false);
  layout->setMenuBar(menuBar_);
  canvas_ = new TPlotCanvas(*this);
  layout->addWidget(canvas_, 1);
  // A child of the canvas, so it floats over the plot and its position is in canvas coordinates.
  legend_ = new TPlotLegend(*this, canvas_);
  BuildMenu();
  resize(640, 480);
  if (!view_) {
    // Nothing to draw: the window goes away as soon as it can.
    QTimer::singleShot(0, this, [this] {
      if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->close();
      else
        close();
    });
  }
  // Places the legend before the first resize event arrives.
  Relayout();
}

TPlotForm::~TPlotForm() = default;

QWidget* TPlotForm::Canvas() const { return canvas_; }

QWidget* TPlotForm::LegendWidget() const { return legend_; }

// UpdateMenuState finds items by the object names given in BuildMenu, so the two lists of names
// must match.
QAction* TPlotForm::MenuAction(const QString& objectName) const { return findChild<QAction*>(objectName); }

void TPlotForm::BuildMenu() {
  plotMenu_ = menuBar_->addMenu(QStringLiteral("&Plot"));
  auto addToggle = [this](const char* name, const QString& text, void (TPlotForm::*setter)(bool)) {
    QAction* action = plotMenu_->addAction(text);
    action->setObjectName(QString::fromLatin1(name));
    action->setCheckable(true);
    // The setter receives the new checked state of the item.
    connect(action, &QAction::triggered, this, [this, setter](bool on) { (this->*setter)(on); });
    return action;
  };
  addToggle("actShowLegend", QStringLiteral("Show &Legend"), &TPlotForm::SetShowLegend);
  addToggle("actShowLayers", QStringLiteral("Show &Soil Layer"), &TPlotForm::SetShowLayers);
  addToggle("actShowWall", QStringLiteral("Show &Wall Geometry"), &TPlotForm::SetShowWall);

  auto addChoices = [this](const char* name, const QString& title, QActionGroup*& group,
                           const std::vector<std::pair<QString, int>>& choices, void (TPlotForm::*setter)(int)) {
    QMenu* menu = plotMenu_->addMenu(title);
    // The name is put on the submenu's own action, so UpdateMenuState can hide the whole submenu.
    menu->menuAction()->setObjectName(QString::fromLatin1(name));
    group = new QActionGroup(this);
    group->setExclusive(true);
    for (const auto& [text, value] : choices) {
      QAction* action = menu->addAction(text);
      action->setCheckable(true);
      // UpdateMenuState checks the item whose data equals the plot field; a value not in the list
      // leaves no item checked.
      action->setData(value);
      // Gives names such as "mnuMarkers5".
      action->setObjectName(QString::fromLatin1(name) + QString::number(value));
      group->addAction(action);
      connect(action, &QAction::triggered, this, [this, setter, value] { (this->*setter)(value); });
    }
  };
  addChoices("mnuMarkers", QStringLiteral("Show &Markers"), markerGroup_,
             {{QStringLiteral("&Never"), 0},
              {QStringLiteral("Every &Increment"), 1},
              {QStringLiteral("Every &2 Increments"), 2},
              {QStringLiteral("Every &3 Incrments"), 3},
              {QStringLiteral("Every &5 Increments"), 5},
              {QStringLiteral("Every &10 Incements"), 10}},
             &TPlotForm::SetMarkers);
  addChoices("mnuFontSize", QStringLiteral("&Font Size"), fontGroup_,
             {{QStringLiteral("&Default"), 10},
              {QStringLiteral("1.5 * Default"), 15},
              {QStringLiteral("2 * Default"), 20},
              {QStringLiteral("2.5 * Default"), 25},
              {QStringLiteral("3 * Default"), 30},
              {QStringLiteral("4 * Default"), 40}},
             &TPlotForm::SetSizeFont);
  addChoices("mnuLineWidth", QStringLiteral("&Line Width"), widthGroup_,
             {{QStringLiteral("&Default"), 1},
              {QStringLiteral("2 * Default"), 2},
              {QStringLiteral("4 * Default"), 4},
              {QStringLiteral("6 * Default"), 6},
              {QStringLiteral("10 * Default"), 10}},
             &TPlotForm::SetWidthLine);

  auto addCommand = [this](const char* name, const QString& text, void (TPlotForm::*command)()) {
    QAction* action = plotMenu_->addAction(text);
    action->setObjectName(QString::fromLatin1(name));
    connect(action, &QAction::triggered, this, [this, command] { (this->*command)(); });
    return action;
  };
  addCommand("actGraphTitle", QStringLiteral("&Graph Title"), &TPlotForm::GraphTitleClick);
  addCommand("actEditLegend", QStringLiteral("&Edit Legend"), &TPlotForm::EditLegendClick);
  addCommand("actActiveCurves", QStringLiteral("&Active Curves"), &TPlotForm::ActiveCurvesClick);
  addCommand("actPrint", QStringLiteral("&Print..."), &TPlotForm::PrintClick);
  addCommand("actPageSetup", QStringLiteral("P&age Setup"), &TPlotForm::PageSetupClick);
  addCommand("actSaveToDisk", QStringLiteral("&Save To Disk..."), &TPlotForm::SaveToDiskClick);
  addCommand("actCopy", QStringLiteral("&Copy"), &TPlotForm::CopyClick)->setShortcut(QKeySequence::Copy);
  // The curve items go below this separator, and RebuildCurveItems replaces them.
  curveSeparator_ = plotMenu_->addSeparator();
  RebuildCurveItems();
  UpdateMenuState();
}

void TPlotForm::RebuildCurveItems() {
  for (QAction* action : curveActions_) {
    // Each item leaves the menu at once and is deleted later by the event loop.
    plotMenu_->removeAction(action);
    action->deleteLater();
  }
  curveActions_.clear();
  const std::vector<LegendEntry> entries = LegendEntries(plot_);
  const std::vector<std::string> names = plot_.LegendItems();
  // Legend entries and legend names are paired by position, up to the shorter list; each item is
  // checked while its curve is shown.
  for (std::size_t k = 0; k < entries.size() && k < names.size(); ++k) {
    const int curve = entries[k].curve;
    QAction* action = plotMenu_->addAction(q(names[k]));
    action->setCheckable(true);
    action->setChecked(plot_.Curve(1, curve).Shown);
    connect(action, &QAction::triggered, this, [this, curve] { ToggleCurve(curve); });
    curveActions_.push_back(action);
  }
  curveSeparator_->setVisible(!curveActions_.empty());
}

void TPlotForm::UpdateMenuState() {
  MenuAction(QStringLiteral("actShowLegend"))->setChecked(plot_.ShowLegend);
  QAction* layers = MenuAction(QStringLiteral("actShowLayers"));
  // Show Soil Layer is offered only when group 2 has curves. Show Wall is offered only when there
  // are wall lines, and it is enabled only while the layers are shown.
  layers->setVisible(plot_.CurveCount(2) > 0);
  layers->setChecked(plot_.ShowLayers);
  QAction* wall = MenuAction(QStringLiteral("actShowWall"));
  wall->setVisible(plot_.WallLineCount > 0);
  wall->setEnabled(plot_.ShowLayers);
  wall->setChecked(plot_.ShowWall);
  auto check = [](QActionGroup* group, int value) {
    for (QAction* action : group->actions()) action->setChecked(action->data().toInt() == value);
  };
  check(markerGroup_, plot_.Markers);
  check(fontGroup_, plot_.SizeFont);
  check(widthGroup_, plot_.WidthLine);
  MenuAction(QStringLiteral("mnuFontSize"))->setVisible(plot_.ShowFontWidth);
  MenuAction(QStringLiteral("mnuLineWidth"))->setVisible(plot_.ShowFontWidth);
}

void TPlotForm::CurvesChanged() {
  const std::optional<PlotViewState> before = view_;
  view_ = OpenPlotView(plot_);
  // An engineer zoomed in on the tip keeps watching the tip while editing.
  if (before && view_ && before->panelCount == view_->panelCount)
    for (int panel = 0; panel < view_->panelCount; ++panel)
      view_->view[panel] = ViewAfterRefill(before->view[panel], before->full[panel], view_->full[panel]);
  ++curvesChanged_;
  RebuildCurveItems();
  UpdateMenuState();
  Relayout();
}

void TPlotForm::Repaint() {
  legend_->Refresh();
  canvas_->update();
}

void TPlotForm::Relayout() {
  // A canvas with no area keeps the previous layout.
  if (canvas_->width() > 0 && canvas_->height() > 0) layout_ = LayoutGraphPlot(plot_, canvas_, canvas_->size());
  legend_->Refresh();
  // An empty list (every curve deactivated) is not shown either.
  legend_->setVisible(view_ && plot_.CurveCount(1) > 0 && plot_.ShowLegend && !LegendEntries(plot_).empty());
  // Every Relayout puts the legend back at the bottom right of the plot rectangle and clamps it
  // there, so an earlier drag is lost.
  legend_->MoveWithin(QPoint(layout_.plot.right - legend_->width(), layout_.plot.bottom - legend_->height()));
  canvas_->update();
}

void TPlotForm::SetShowLegend(bool show) {
  plot_.ShowLegend = show;
  UpdateMenuState();
  Relayout();
}

void TPlotForm::SetShowLayers(bool show) {
  plot_.ShowLayers = show;
  UpdateMenuState();
  Relayout();
}

// The wall, markers and line width change no sizes, so these setters only repaint. The legend,
// layers, font size and title relayout.
void TPlotForm::SetShowWall(bool show) {
  plot_.ShowWall = show;
  UpdateMenuState();
  Repaint();
}

void TPlotForm::SetMarkers(int markers) {
  // Markers are kept at 0 or more; the font size and line width below are kept at 1 or more.
  plot_.Markers = std::max(0, markers);
  UpdateMenuState();
  Repaint();
}

void TPlotForm::SetSizeFont(int sizeFont) {
  plot_.SizeFont = std::max(1, sizeFont);
  UpdateMenuState();
  Relayout();
}

void TPlotForm::SetWidthLine(int widthLine) {
  plot_.WidthLine = std::max(1, widthLine);
  UpdateMenuState();
  Repaint();
}

void TPlotForm::SetGraphTitle(const std::string& title, bool onTop) {
  plot_.Title = title;
  plot_.TitleOnTop = onTop;
  Relayout();
}

void TPlotForm::ToggleCurve(int curve) {
  // Curves out of range are ignored. The menu item of the toggled curve is found through the
  // legend entries and kept in step.
  if (curve < 0 || curve >= plot_.CurveCount(1)) return;
  TLine& line = plot_.Curve(1, curve);
  line.Shown = !line.Shown;
  const std::vector<LegendEntry> entries = LegendEntries(plot_);
  for (std::size_t k = 0; k < curveActions_.size() && k < entries.size(); ++k)
    if (entries[k].curve == curve) curveActions_[k]->setChecked(line.Shown);
  Repaint();
}

void TPlotForm::ApplyActiveCurves(const TActiveCurvesModel& model) {
  model.Apply(plot_);
  // The curve items are rebuilt because the listed flags and names decide the legend entries.
  RebuildCurveItems();
  Relayout();
}

void TPlotForm::ApplyLineNames(const TLineNamesModel& model) {
  model.Apply(plot_);
  RebuildCurveItems();
  Relayout();
}

std::string TPlotForm::SaveToFile(const QString& fileName, const TSaveAttributes& attributes) {
  // Without a view this returns kNotEnoughMemoryMessage, the same text as a failed picture.
  if (!view_) return kNotEnoughMemoryMessage;
  return SavePlotImage(plot_, *view_, fileName.toStdString(), attributes.PixelSize(), attributes.pixelsPerInch);
}

int TPlotForm::PanelAt(QPoint at) const {
  // Returns the first panel that contains the point, or -1 when none does.
  for (std::size_t i = 0; i < layout_.panels.size(); ++i)
    if (toQRect(layout_.panels[i]).contains(at)) return static_cast<int>(i);
  return -1;
}

void TPlotForm::ShowReadout(QPoint at) {
  const int panel = PanelAt(at);
  // Outside every panel the title shows the bare caption.
  if (!view_ || panel < 0 || panel >= view_->panelCount) {
    setWindowTitle(q(plot_.Caption));
    return;
  }
  const WorldPoint world = ScreenToWorld({at.x(), at.y()}, layout_.panels[static_cast<std::size_t>(panel)],
                                         view_->view[static_cast<std::size_t>(panel)], plot_.XOnTop);
  setWindowTitle(q(CoordinateReadout(plot_.Caption, world)));
}

void TPlotForm::ZoomByDrag(QPoint from, QPoint to) {
  // Only panel 0 zooms. The ends of the drag are clamped into that panel, so a drag past its edge
  // zooms to the edge.
  if (!view_ || plot_.ShowThree || layout_.panels.empty()) return;
  const PlotRect& rect = layout_.panels.front();
  auto clip = [&rect](QPoint p) {
    return ScreenPoint{std::clamp(p.x(), rect.left, rect.right), std::clamp(p.y(), rect.top, rect.bottom)};
  };
  const WorldPoint a = ScreenToWorld(clip(from), rect, view_->view[0], plot_.XOnTop);
  const WorldPoint b = ScreenToWorld(clip(to), rect, view_->view[0], plot_.XOnTop);
  // A click without movement (from == to) leaves the zoom unchanged.
  if (from == to) return;
  view_->view[0] = ZoomToSelection(a, b, view_->view[0], view_->full[0]);
  canvas_->update();
}

void TPlotForm::ZoomOutAt(QPoint at) {
  // A right click outside panel 0 is ignored.
  if (!view_ || plot_.ShowThree || PanelAt(at) != 0) return;
  const WorldPoint world = ScreenToWorld({at.x(), at.y()}, layout_.panels.front(), view_->view[0], plot_.XOnTop);
  view_->view[0] = ZoomOut(world, view_->view[0], view_->full[0]);
  canvas_->update();
}

void TPlotForm::ResetZoom() {
  if (!view_) return;
  // Every panel goes back to its full extent.
  view_->view = view_->full;
  canvas_->update();
}

void TPlotForm::ActiveCurvesClick() {
  // Each dialog works on its own copy, and the plot changes only when the dialog is accepted.
  TfrmActiveLines dialog(plot_, this);
  if (dialog.exec() == QDialog::Accepted) ApplyActiveCurves(dialog.Model());
}

void TPlotForm::EditLegendClick() {
  TfrmLineNames dialog(plot_, this);
  if (dialog.exec() == QDialog::Accepted) ApplyLineNames(dialog.Model());
}

void TPlotForm::GraphTitleClick() {
  TfrmGraphCaption dialog(plot_.Title, plot_.TitleOnTop, this);
  if (dialog.exec() == QDialog::Accepted) SetGraphTitle(dialog.Title(), dialog.OnTop());
}

void TPlotForm::SaveToDiskClick() {
  QFileDialog files(this, QStringLiteral("Save To Disk"));
  files.setAcceptMode(QFileDialog::AcceptSave);
  files.setNameFilters({QStringLiteral("Bitmap (*.bmp)"), QStringLiteral("PNG picture (*.png)")});
  // A name typed without a suffix gets ".bmp".
  files.setDefaultSuffix(QStringLiteral("bmp"));
  if (files.exec() != QDialog::Accepted || files.selectedFiles().isEmpty()) return;
  const QString fileName = files.selectedFiles().front();
  // The size is asked only after a file has been chosen; cancelling this step writes nothing.
  TdlgFormat format(this);
  if (format.exec() != QDialog::Accepted) return;
  const std::string failure = SaveToFile(fileName, format.Attributes());
  if (!failure.empty()) Prompts().Notice(this, windowTitle(), q(failure));
}

void TPlotForm::PrintClick() {
  if (!view_) return;
  QPrinter printer(QPrinter::HighResolution);
  // The margins from Page Setup apply to every print.
  printer.setPageLayout(pageSetup_.PageLayout());
  printer.setDocName(q(plot_.Caption));
  OfferPdfWithoutPrinter(printer, ProposedPdfName(QString(), q(plot_.Caption)));
  QPrintDialog dialog(&printer, this);
  if (dialog.exec() != QDialog::Accepted) return;
  // A failed start is reported in a notice; nothing is printed.
  if (!PrintGraphPlot(printer, plot_, *view_))
    Prompts().Notice(this, windowTitle(), QStringLiteral("The printer could not be started."));
}

void TPlotForm::PageSetupClick() { pageSetup_.Execute(this); }

QImage TPlotForm::PictureForClipboard() const {
  if (!view_) return {};
  // The picture is rendered at the canvas size and resolution, at least 1 pixel per inch, so it
  // matches the window.
  const int ppi = std::max(1, canvas_->logicalDpiX());
  const QPoint legendAt = legend_->isVisible() ? legend_->pos() : QPoint();
  // The legend is drawn at its current, possibly dragged, position only while it is visible.
  return RenderPlotImage(plot_, *view_, canvas_->size(), ppi,
                         legend_->isVisible() ? std::optional<QPoint>(legendAt) : std::nullopt);
}

void TPlotForm::CopyClick() {
  const QImage picture = PictureForClipboard();
  // A null picture is reported with the out-of-memory message.
  if (picture.isNull()) {
    Prompts().Notice(this, windowTitle(), QString::fromLatin1(kNotEnoughMemoryMessage));
    return;
  }
  QGuiApplication::clipboard()->setImage(picture);
}

}  // namespace dorvik

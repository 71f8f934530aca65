#pragma once
// TPlotForm: the window of one result graph. It draws the graph with the
// shared painting (axes, ticks and grid, curves with markers, soil strip),
// keeps a draggable legend list, shows the world coordinates under the
// mouse in its title, zooms with a rubber band (left drag) and out (right
// click), and carries the Plot menu: legend, soil layer, wall, markers, font
// size, line width, graph title, legend names, active curves, print, page
// setup, save to disk and copy.
//
// The main window owns the TGraphPlot and wraps the form in a QMdiSubWindow:
//
//   auto* form = new TPlotForm(plots[PlotId::Def], nullptr);
//   if (!form->HasExtent()) { delete form; return; }   // nothing to draw
//   QMdiSubWindow* sub = mdiArea->addSubWindow(form);
//   sub->setAttribute(Qt::WA_DeleteOnClose);
//   PlaceSubWindow(*mdiArea, *sub, AreaShare(*mdiArea, 0.85, 0.9));
//
// A form built for a graph without extent closes itself (and its MDI
// sub-window) as soon as the event loop runs.
#include <QWidget>
#include <optional>
#include <string>
#include <vector>

#include "gui/graphics/GraphPlot.h"
#include "gui/graphics/PlotScale.h"
#include "gui/graphics/widgets/PageSetupDialog.h"
#include "gui/graphics/widgets/PlotDialogModels.h"
#include "gui/graphics/widgets/PlotPainter.h"

class QAction;
class QActionGroup;
class QMenu;
class QMenuBar;
class QRubberBand;

namespace dorvik {

class TPlotCanvas;
class TPlotLegend;

class TPlotForm : public QWidget {
  Q_OBJECT
 public:
  explicit TPlotForm(TGraphPlot& plot, QWidget* parent = nullptr);
  ~TPlotForm() override;

  // A graph reads well at about 640 x 480; below 320 x 240 the axes and
  // the legend crowd the curves out (tiled and cascaded windows keep that).
  QSize sizeHint() const override { return {640, 480}; }
  QSize minimumSizeHint() const override { return {320, 240}; }

  TGraphPlot& Plot() { return plot_; }
  const TGraphPlot& Plot() const { return plot_; }
  bool HasExtent() const { return view_.has_value(); }
  // The ranges (valid only with an extent).
  const PlotViewState& View() const { return *view_; }
  // The layout of the last painting, in canvas coordinates.
  const PlotLayout& Layout() const { return layout_; }

  QMenu* PlotMenu() const { return plotMenu_; }
  QWidget* Canvas() const;
  QWidget* LegendWidget() const;
  // The menu item with the given object name ("actShowLegend", ...).
  QAction* MenuAction(const QString& objectName) const;
  // The check items of the listed curves, in group order.
  const std::vector<QAction*>& CurveActions() const { return curveActions_; }

  // Menu commands.
  void SetShowLegend(bool show);
  void SetShowLayers(bool show);
  void SetShowWall(bool show);
  void SetMarkers(int markers);
  void SetSizeFont(int sizeFont);
  void SetWidthLine(int widthLine);
  void SetGraphTitle(const std::string& title, bool onTop);
  void ToggleCurve(int curve);
  void ApplyActiveCurves(const TActiveCurvesModel& model);
  void ApplyLineNames(const TLineNamesModel& model);
  // Writes the picture (Save To Disk after its dialogs); empty on success,
  // else the message shown.
  std::string SaveToFile(const QString& fileName, const TSaveAttributes& attributes);

  // Mouse actions in canvas coordinates.
  void ZoomByDrag(QPoint from, QPoint to);
  void ZoomOutAt(QPoint at);
  void ShowReadout(QPoint at);
  // Back to the full ranges.
  void ResetZoom();

  // Lays out again: the legend goes to the bottom-right corner of the plot.
  void Relayout();
  // The graph's curves were refilled (a new analysis): the ranges, the
  // curve items and the drawing follow them; a zoomed view stays where it
  // was as far as the new ranges hold it (ViewAfterRefill).
  void CurvesChanged();
  // Counts the refills, for callers that wait for one.
  int CurvesChangedCount() const { return curvesChanged_; }

  // Dialog commands of the Plot menu.
  void ActiveCurvesClick();
  void EditLegendClick();
  void GraphTitleClick();
  void SaveToDiskClick();
  void PrintClick();
  void PageSetupClick();
  void CopyClick();

 private:
  friend class TPlotCanvas;
  friend class TPlotLegend;

  void BuildMenu();
  void RebuildCurveItems();
  void UpdateMenuState();
  void Repaint();
  // The panel under a canvas point (-1: none).
  int PanelAt(QPoint at) const;
  QImage PictureForClipboard() const;

  TGraphPlot& plot_;
  std::optional<PlotViewState> view_;
  PlotLayout layout_;
  TPageSetupDialog pageSetup_;

  QMenuBar* menuBar_ = nullptr;
  QMenu* plotMenu_ = nullptr;
  TPlotCanvas* canvas_ = nullptr;
  TPlotLegend* legend_ = nullptr;
  QActionGroup* markerGroup_ = nullptr;
  QActionGroup* fontGroup_ = nullptr;
  QActionGroup* widthGroup_ = nullptr;
  QAction* curveSeparator_ = nullptr;
  std::vector<QAction*> curveActions_;
  int curvesChanged_ = 0;
};

}  // namespace dorvik

// One window per graph in the MDI area, printing through the shared
// painting, and the page margins of the page setup.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPrinter>
#include <QTemporaryDir>
#include <limits>

#include "PlotTestSupport.h"
#include "gui/graphics/widgets/PageSetupDialog.h"
#include "gui/graphics/widgets/PlotImage.h"
#include "gui/graphics/widgets/PlotWindows.h"

namespace dorvik {
namespace {

// Three rounds of events and deferred deletions, so windows closed or closed with deleteLater are
// destroyed before the checks.
void settle() {
  for (int i = 0; i < 3; ++i) {
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

// Show returns the existing form for the same graph and restores it if minimised; it opens framed,
// not maximised, inside the viewport and over 80 percent of its width.
TEST(PlotWindows, OneWindowPerGraphRebuiltAfterClosing) {
  QMdiArea area;
  area.resize(900, 700);
  area.show();
  TPlotWindows windows(area);
  TGraphPlot plot = test::DepthPlot(2);
  TPlotForm* first = windows.Show(plot);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(windows.Show(plot), first);
  ASSERT_EQ(area.subWindowList().size(), 1);
  // Over most of the area, framed, so that later windows open normally too.
  QMdiSubWindow* sub = area.subWindowList().front();
  EXPECT_FALSE(sub->isMaximized());
  EXPECT_TRUE(area.viewport()->rect().contains(sub->geometry()));
  EXPECT_GT(sub->width(), area.viewport()->width() * 0.8);
  EXPECT_EQ(area.subWindowList().front()->windowTitle(), "Deflection vs Depth");

  area.subWindowList().front()->showMinimized();
  EXPECT_EQ(windows.Show(plot), first);
  EXPECT_FALSE(area.subWindowList().front()->isMinimized());

  // Closing the window destroys the form and the collection forgets it; Show then builds a new
  // form from the current curves, whose full range reaches 7.
  QPointer<TPlotForm> closed = first;
  area.subWindowList().front()->close();
  settle();
  EXPECT_TRUE(closed.isNull());
  EXPECT_EQ(windows.WindowOf(plot), nullptr);
  plot.Curve(1, 1).Points.back().x = 7;  // refilled curves
  TPlotForm* second = windows.Show(plot);
  ASSERT_NE(second, nullptr);
  EXPECT_DOUBLE_EQ(second->View().full[0].xmax, 7);
  windows.CloseAll();
  settle();
  EXPECT_TRUE(area.subWindowList().isEmpty());
}

// An infinite depth leaves no extent, so Show returns null and adds no sub-window.
TEST(PlotWindows, AGraphWithoutExtentOpensNoWindow) {
  QMdiArea area;
  TPlotWindows windows(area);
  TGraphPlot plot = test::DepthPlot(1, 2);
  plot.Curve(1, 0).Points[1].y = std::numeric_limits<double>::infinity();
  EXPECT_EQ(windows.Show(plot), nullptr);
  EXPECT_TRUE(area.subWindowList().isEmpty());
}

// Prints to a PDF file with the page setup's layout; the file must start with the PDF signature
// and hold more than a header.
TEST(PlotPrinting, PrintsThePictureOnAPage) {
  QTemporaryDir dir;
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(dir.filePath("plot.pdf"));
  TPageSetupDialog setup;
  printer.setPageLayout(setup.PageLayout());
  const TGraphPlot plot = test::DepthPlot(3);
  ASSERT_TRUE(PrintGraphPlot(printer, plot, *OpenPlotView(plot)));
  QFile pdf(dir.filePath("plot.pdf"));
  ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
  EXPECT_TRUE(pdf.read(4) == "%PDF");
  EXPECT_GT(pdf.size(), 1000);
}

// Margins are stored as whole numbers: in thousandths of an inch 500 gives 0.5 inch, and with
// Units switched to hundredths of a millimetre the default margins read 10 mm.
TEST(PageSetup, MarginsAreThousandthsOfAnInchOrHundredthsOfAMillimetre) {
  TPageSetupDialog plotSetup;
  QMarginsF margins = plotSetup.PageLayout().margins(QPageLayout::Inch);
  EXPECT_DOUBLE_EQ(margins.left(), 1.0);
  EXPECT_DOUBLE_EQ(margins.bottom(), 1.0);
  plotSetup.MarginLeft = 500;
  EXPECT_DOUBLE_EQ(plotSetup.PageLayout().margins(QPageLayout::Inch).left(), 0.5);

  TPageSetupDialog viewSetup;  // the 3D view's: 10 mm
  viewSetup.Units = TPageSetupDialog::MarginUnits::HundredthsOfMillimetre;
  margins = viewSetup.PageLayout().margins(QPageLayout::Millimeter);
  EXPECT_DOUBLE_EQ(margins.top(), 10.0);
  EXPECT_DOUBLE_EQ(margins.right(), 10.0);
}

}  // namespace
}  // namespace dorvik

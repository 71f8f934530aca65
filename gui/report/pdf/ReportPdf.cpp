/*
 * Paints a laid-out calculation report into a PDF held in memory, and only then writes it over the
 * output file. WriteReportPdf sets up a 600 dpi QPdfWriter without margins and makes the report
 * fonts against it, so LayOutReport measures text in the same device units it is painted in. One
 * PageFrame is shared by every page, and the whole document is laid out first so "Page n of N"
 * knows N. Each page then gets the title block and footer, then its shades, rules, figures and
 * texts, in that order.
 */
#include "gui/report/pdf/ReportPdf.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QBuffer>
#include <array>
#include <stdexcept>

#include "gui/graphics/PlotDefinitions.h"
#include "gui/graphics/widgets/PlotPainter.h"
#include "gui/project/SafeFile.h"
#include "gui/report/ReportLayout.h"
#include "gui/views/SideViewModel.h"
#include "gui/views/SideViewPainter.h"

namespace dorvik::report {
namespace {

constexpr int kResolution = 600;  // device units per inch
// About 23.6 device units per millimetre, so the 18 mm side margin is about 425 units.
constexpr double kMillimetre = kResolution / 25.4;

// Converts by the string's length rather than up to a terminating NUL.
QString q(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<int>(text.size())); }

// Serves both as the TextMeasure given to the layout and as the painter's font source, so measured
// and painted widths come from the same metrics.
class ReportFonts : public TextMeasure {
 public:
  explicit ReportFonts(QPaintDevice* device) {
    const QFont base(QStringLiteral("DejaVu Sans"));
    auto make = [&](TextStyle style, double points, bool bold) {
      QFont font(base, device);
      font.setPointSizeF(points);
      font.setBold(bold);
      // No ligatures: "fi" stays two letters for search and copy.
      font.setStyleStrategy(QFont::PreferNoShaping);
      const auto i = static_cast<std::size_t>(style);
      fonts_[i] = font;
      metrics_[i].emplace_back(font, device);
    };
    make(TextStyle::Title, 20, true);
    make(TextStyle::Heading, 13, true);
    make(TextStyle::Subheading, 10.5, true);
    make(TextStyle::Body, 9, false);
    make(TextStyle::Strong, 9, true);
    make(TextStyle::Warning, 9, true);
    make(TextStyle::Small, 7.5, false);
    make(TextStyle::SmallBold, 7.5, true);
  }
  const QFont& Font(TextStyle style) const { return fonts_[static_cast<std::size_t>(style)]; }
  const QFontMetricsF& Metrics(TextStyle style) const { return metrics_[static_cast<std::size_t>(style)].front(); }
  double LineHeight(TextStyle style) const override { return Metrics(style).height(); }
  double Width(std::string_view text, TextStyle style) const override {
    return Metrics(style).horizontalAdvance(QString::fromUtf8(text.data(), static_cast<int>(text.size())));
  }

 private:
  std::array<QFont, 8> fonts_;
  // QFontMetricsF has no default constructor, so each slot is a vector holding its one metrics
  // object, which Metrics takes from the front.
  std::array<std::vector<QFontMetricsF>, 8> metrics_;
};

QColor colourOf(TextStyle style) { return style == TextStyle::Warning ? QColor(176, 0, 0) : QColor(Qt::black); }

void paintText(QPainter& painter, const ReportFonts& fonts, const PlacedText& t, QPointF origin) {
  painter.setFont(fonts.Font(t.style));
  painter.setPen(colourOf(t.style));
  const QFontMetricsF& m = fonts.Metrics(t.style);
  QString text = q(t.text);
  // A text is elided at the right only when it overshoots its box by more than half a device unit;
  // one wider by half a unit or less is drawn whole.
  if (m.horizontalAdvance(text) > t.width + 0.5) text = m.elidedText(text, Qt::ElideRight, t.width);
  // Right-aligned texts end at the box's right edge: a 300-unit text in a 500-unit box starts 200
  // units in.
  const double x = origin.x() + t.x + (t.align == Align::Right ? t.width - m.horizontalAdvance(text) : 0);
  // The placed y is the top of the line while drawText wants the baseline, hence the ascent.
  painter.drawText(QPointF(x, origin.y() + t.y + m.ascent()), text);
}

void paintPlot(QPainter& painter, const TGraphPlot& source, const QRect& rect) {
  // A copy, so the font size and display switches set here never change the shared plots.
  TGraphPlot plot = source;
  plot.SizeFont = 8;  // the page's scale: captions of the three panels fit their width
  // When CurveCount(2) is non-zero the layers are shown, and the wall only when there are wall
  // lines.
  if (plot.CurveCount(2) > 0) {
    plot.ShowLayers = true;
    plot.ShowWall = plot.WallLineCount > 0;
  }
  const auto view = OpenPlotView(plot);
  // No view leaves the framed figure empty.
  if (!view) return;
  PlotPaintOptions options;
  options.drawLegend = plot.ShowLegend;
  painter.save();
  PaintGraphPlot(&painter, rect, plot, *view, options);
  painter.restore();
}

void paintSideView(QPainter& painter, const TProgramData& project, const QRect& rect, const QFont& font) {
  TSideViewScene scene;
  // A scene whose geometry cannot be built leaves the figure empty rather than failing the report.
  try {
    scene = BuildSideViewScene(project);
  } catch (const ESideViewGeometry&) {
    return;
  }
  TSideViewPaintSetup setup;
  setup.width = rect.width();
  setup.height = rect.height();
  setup.printing = true;
  setup.font = font;
  painter.save();
  // The side view painter draws from (0, 0), so the painter is moved to the rectangle and clipped
  // to it; save and restore undo both for the next figure.
  painter.translate(rect.topLeft());
  painter.setClipRect(QRect(0, 0, rect.width(), rect.height()));
  PaintSideView(painter, scene, setup);
  painter.restore();
}

void paintFigure(QPainter& painter, const PlacedFigure& f, QPointF origin, const FigureSources& sources,
                 const ReportFonts& fonts) {
  const QRect rect(static_cast<int>(origin.x() + f.x), static_cast<int>(origin.y() + f.y), static_cast<int>(f.width),
                   static_cast<int>(f.height));
  painter.setPen(QPen(QColor(160, 160, 160), 2));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(rect);
  // Figures are drawn 6 units inside the grey frame so they do not cover it.
  const QRect inner = rect.adjusted(6, 6, -6, -6);
  // The side view needs the project and the diagrams need the plots; a missing source leaves only
  // the frame.
  if (f.kind == FigureKind::SideView) {
    if (sources.project) paintSideView(painter, *sources.project, inner, fonts.Font(TextStyle::Small));
    return;
  }
  if (!sources.plots) return;
  const TResultPlots& plots = *sources.plots;
  switch (f.kind) {
    case FigureKind::DeflectionMomentShear:
      paintPlot(painter, plots[PlotId::DMS], inner);
      break;
    case FigureKind::Reaction:
      paintPlot(painter, plots[PlotId::Soil], inner);
      break;
    case FigureKind::EarthPressure:
      paintPlot(painter, plots[PlotId::LD], inner);
      break;
    case FigureKind::PYCurves:
      paintPlot(painter, plots[PlotId::PY], inner);
      break;
    case FigureKind::SideView:
      break;
  }
}

struct PageFrame {
  QRectF page;     // whole page
  QRectF content;  // between header and footer
  QRectF header;
  QRectF footer;
};

// Three header rows, each with a left and a right text, a heavy rule under them, and a footer with
// the file name and page number under a thinner rule.
void paintTitleBlock(QPainter& painter, const ReportFonts& fonts, const TitleBlock& title, const PageFrame& frame,
                     int pageNumber, int pageCount) {
  const QRectF& h = frame.header;
  auto line = [&](TextStyle style, const std::string& text, double y, Qt::Alignment align) {
    painter.setFont(fonts.Font(style));
    painter.setPen(Qt::black);
    const QFontMetricsF& m = fonts.Metrics(style);
    // Left texts are cut in the middle to 62% of the header width and right texts to 36%, so the
    // two sides of a row never meet.
    const QString elided = m.elidedText(q(text), Qt::ElideMiddle, h.width() * (align == Qt::AlignLeft ? 0.62 : 0.36));
    const double width = m.horizontalAdvance(elided);
    const double x = align == Qt::AlignLeft ? h.left() : h.right() - width;
    painter.drawText(QPointF(x, y + m.ascent()), elided);
  };
  const double pitch = fonts.LineHeight(TextStyle::Small) * 1.2;
  double y = h.top();
  line(TextStyle::SmallBold, title.projectTitle, y, Qt::AlignLeft);
  line(TextStyle::SmallBold, title.programVersion, y, Qt::AlignRight);
  y += pitch;
  line(TextStyle::Small, "File: " + title.fileName, y, Qt::AlignLeft);
  line(TextStyle::Small, "Run: " + title.runDateTime, y, Qt::AlignRight);
  y += pitch;
  line(TextStyle::Small, "Calculation report", y, Qt::AlignLeft);
  line(TextStyle::Small, "Units: " + title.unitSystem, y, Qt::AlignRight);
  y += pitch + 8;
  painter.setPen(QPen(Qt::black, 3));
  painter.drawLine(QPointF(h.left(), y), QPointF(h.right(), y));

  const QRectF& f = frame.footer;
  painter.setPen(QPen(Qt::black, 2));
  painter.drawLine(QPointF(f.left(), f.top()), QPointF(f.right(), f.top()));
  const double footY = f.top() + 12;
  line(TextStyle::Small, title.fileName, footY, Qt::AlignLeft);
  line(TextStyle::Small, "Page " + std::to_string(pageNumber) + " of " + std::to_string(pageCount), footY,
       Qt::AlignRight);
}

PageFrame frameOf(const QPdfWriter& writer, const ReportFonts& fonts) {
  PageFrame frame;
  frame.page = QRectF(0, 0, writer.width(), writer.height());
  const double side = 18 * kMillimetre;
  const double top = 12 * kMillimetre;
  const double bottom = 12 * kMillimetre;
  // Three title rows at the 1.2 pitch paintTitleBlock uses, plus 12 units that hold the rule drawn
  // 8 units below the rows.
  const double headerHeight = fonts.LineHeight(TextStyle::Small) * 1.2 * 3 + 12;
  frame.header = QRectF(side, top, frame.page.width() - 2 * side, headerHeight);
  frame.footer = QRectF(side, frame.page.height() - bottom - fonts.LineHeight(TextStyle::Small) * 1.6,
                        frame.page.width() - 2 * side, fonts.LineHeight(TextStyle::Small) * 1.6);
  const double contentTop = frame.header.bottom() + 6 * kMillimetre;
  // The content runs from 6 mm below the header to 4 mm above the footer, across the header's
  // width.
  frame.content = QRectF(side, contentTop, frame.header.width(), frame.footer.top() - 4 * kMillimetre - contentTop);
  return frame;
}

}  // namespace

int WriteReportPdf(const ReportDocument& document, const FigureSources& figures, const std::string& outFile,
                   Paper paper) {
  // The PDF is built in memory so that a failure while painting leaves the output file untouched.
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  int pageCount = 0;
  {
    QPdfWriter writer(&buffer);
    writer.setResolution(kResolution);
    writer.setPageSize(QPageSize(paper == Paper::A4 ? QPageSize::A4 : QPageSize::Letter));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setTitle(q("Calculation report: " + document.titleBlock.projectTitle));
    writer.setCreator(q(document.titleBlock.programVersion));
    const ReportFonts fonts(&writer);
    const PageFrame frame = frameOf(writer, fonts);
    const std::vector<LaidOutPage> pages =
        LayOutReport(document.elements, fonts, ContentFrame{frame.content.width(), frame.content.height()});
    pageCount = static_cast<int>(pages.size());
    QPainter painter;
    if (!painter.begin(&writer)) throw std::runtime_error("cannot write " + outFile);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF origin = frame.content.topLeft();
    for (int n = 0; n < pageCount; ++n) {
      if (n > 0) writer.newPage();
      const LaidOutPage& page = pages[static_cast<std::size_t>(n)];
      paintTitleBlock(painter, fonts, document.titleBlock, frame, n + 1, pageCount);
      // Shades go first and texts last, so text is painted over shaded rows, rules and figures.
      painter.setPen(Qt::NoPen);
      painter.setBrush(QColor(238, 241, 245));
      for (const PlacedShade& s : page.shades)
        painter.drawRect(QRectF(origin.x() + s.x, origin.y() + s.y, s.width, s.height));
      painter.setBrush(Qt::NoBrush);
      for (const PlacedRule& r : page.rules) {
        painter.setPen(QPen(Qt::black, r.heavy ? 3 : 1.5));
        painter.drawLine(QPointF(origin.x() + r.x1, origin.y() + r.y1), QPointF(origin.x() + r.x2, origin.y() + r.y2));
      }
      for (const PlacedFigure& f : page.figures) paintFigure(painter, f, origin, figures, fonts);
      for (const PlacedText& t : page.texts) paintText(painter, fonts, t, origin);
    }
    if (!painter.end()) throw std::runtime_error("cannot write " + outFile);
  }
  buffer.close();
  // The file is replaced only once the whole report is written.
  try {
    // ProjectWriteError is turned into std::runtime_error with the same message, so a failed write
    // raises only std::runtime_error.
    writeFileReplacing(outFile, buffer.data().toStdString());
  } catch (const ProjectWriteError& e) {
    throw std::runtime_error(e.what());
  }
  return pageCount;
}

}  // namespace dorvik::report

/*
 * Turns a curve table into lists of points and draws them on a white widget, with four-step axis
 * labels, column captions and a legend. Refresh rebuilds the point lists, captions and legend from
 * the table and schedules a repaint. paintEvent only reads these cached lists, fitting all of them
 * into one shared range so that every line is drawn on the same scale. The widget keeps a pointer
 * to the table for both steps, so the table has to outlive it.
 */
#include "gui/tables/widgets/ChartView.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

#include "gui/tables/TableChart.h"
#include "gui/units/NumberFormat.h"

namespace dorvik {

std::vector<QPointF> ChartLine(const TGridTableChart& table, int xColumn, int yColumn) {
  std::vector<QPointF> points;
  // A column index past the table's columns gives no points, and paintEvent skips an empty line.
  if (xColumn >= table.ColumnCount() || yColumn >= table.ColumnCount()) return points;
  for (int row = 0; row < table.RowCount(); ++row) {
    const auto x = static_cast<double>(table.Data(xColumn, row).AsFloat());
    const auto y = static_cast<double>(table.Data(yColumn, row).AsFloat());
    points.emplace_back(x, y);
  }
  // With every Y equal the range would be zero, so the second point is nudged: Y values 5, 5, 5
  // become 5, 5.005, 5. A Y of 0 stays 0, and a single point is left as it is.
  const bool flat =
      std::all_of(points.begin(), points.end(), [&](const QPointF& p) { return p.y() == points.front().y(); });
  if (flat && points.size() > 1) points[1].setY(points[1].y() * 1.001);
  return points;
}

TChartView::TChartView(const TGridTableChart& table, QWidget* parent) : QWidget(parent), table_(&table) {
  setObjectName(QStringLiteral("Chart"));
  setMinimumSize(300, 180);
  Refresh();
}

void TChartView::Refresh() {
  lines_.clear();
  legend_.clear();
  const TGridTableChart& table = *table_;
  const int x = table.Chart.xColumn;
  // When Y equals X and the table has at least two columns, column 1 is used as Y.
  const int y = table.Chart.yColumn == table.Chart.xColumn && table.ColumnCount() > 1 ? 1 : table.Chart.yColumn;
  lines_.push_back(ChartLine(table, x, y));
  auto firstCaption = [&](int column) {
    const TColumn& c = table.Column(column);
    // Only the first caption line is used, trimmed.
    return c.CaptionCount() > 0 ? QString::fromStdString(c.CaptionLine(0)).trimmed() : QString();
  };
  if (x < table.ColumnCount()) xCaption_ = firstCaption(x);
  if (y < table.ColumnCount()) yCaption_ = firstCaption(y);
  // A third column adds a second line, column 2 against X; the legend names columns 1 and 2 by
  // their first captions.
  if (table.ColumnCount() > 2) {
    lines_.push_back(ChartLine(table, x, 2));
    legend_ << firstCaption(1) << firstCaption(2);
  }
  // Only schedules a repaint; the drawing happens in paintEvent.
  update();
}

void TChartView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  painter.setRenderHint(QPainter::Antialiasing);
  // The left margin leaves room for the Y labels and the rotated caption, and the bottom margin
  // for the X labels and caption.
  const QRectF plot = QRectF(rect()).adjusted(70, 12, -14, -40);
  painter.setPen(Qt::black);
  painter.drawRect(plot);

  double xMin = 0, xMax = 0, yMin = 0, yMax = 0;
  bool first = true;
  for (const auto& line : lines_)
    for (const QPointF& p : line) {
      if (first) {
        xMin = xMax = p.x();
        yMin = yMax = p.y();
        first = false;
      }
      xMin = std::min(xMin, p.x());
      xMax = std::max(xMax, p.x());
      yMin = std::min(yMin, p.y());
      yMax = std::max(yMax, p.y());
    }
  // An empty chart or a flat axis is widened to a span of 2 around its value: all X equal to 3
  // gives 2 to 4. This keeps map from dividing by zero.
  if (xMax == xMin) {
    xMin -= 1;
    xMax += 1;
  }
  if (yMax == yMin) {
    yMin -= 1;
    yMax += 1;
  }
  const bool invertX = table_->InvertedXAxis;
  const bool invertY = table_->InvertedYAxis;
  auto map = [&](const QPointF& p) {
    double fx = (p.x() - xMin) / (xMax - xMin);
    double fy = (p.y() - yMin) / (yMax - yMin);
    if (invertX) fx = 1 - fx;
    // Screen Y grows downward, so Y is flipped unless the table asks for an inverted Y axis; X is
    // flipped only when it is inverted.
    if (!invertY) fy = 1 - fy;
    return QPointF(plot.left() + fx * plot.width(), plot.top() + fy * plot.height());
  };

  painter.setPen(Qt::darkGray);
  // Five labels per axis, at 0, 1/4, 1/2, 3/4 and the whole of the range, are placed through map
  // so that they follow any inversion.
  for (int i = 0; i <= 4; ++i) {
    const double xv = xMin + (xMax - xMin) * i / 4;
    const double yv = yMin + (yMax - yMin) * i / 4;
    const QPointF px = map({xv, yMin});
    const QPointF py = map({xMin, yv});
    painter.drawText(QRectF(px.x() - 40, plot.bottom() + 2, 80, 14), Qt::AlignCenter,
                     QString::fromStdString(formatGeneral(xv, 4)));
    painter.drawText(QRectF(2, py.y() - 7, 64, 14), Qt::AlignRight | Qt::AlignVCenter,
                     QString::fromStdString(formatGeneral(yv, 4)));
  }
  painter.setPen(Qt::black);
  painter.drawText(QRectF(plot.left(), plot.bottom() + 18, plot.width(), 16), Qt::AlignCenter, xCaption_);
  // The rotation for the vertical caption is undone by restore, so the lines are drawn unrotated.
  painter.save();
  painter.translate(12, plot.center().y());
  painter.rotate(-90);
  painter.drawText(QRectF(-plot.height() / 2, -8, plot.height(), 16), Qt::AlignCenter, yCaption_);
  painter.restore();

  // Lines and legend entries take their colours in the same order, red and then blue, so legend
  // entry i matches line i.
  const QColor colours[] = {Qt::red, Qt::blue};
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const auto& line = lines_[i];
    if (line.empty()) continue;
    painter.setPen(QPen(colours[i % 2], 1.5));
    // The path joins the points in row order, and each point also gets a small circle.
    QPainterPath path(map(line.front()));
    for (std::size_t k = 1; k < line.size(); ++k) path.lineTo(map(line[k]));
    painter.drawPath(path);
    for (const QPointF& p : line) painter.drawEllipse(map(p), 2.5, 2.5);
  }
  for (int i = 0; i < legend_.size(); ++i) {
    painter.setPen(colours[i % 2]);
    painter.drawText(QPointF(plot.right() - 150, plot.top() + 14 + 14 * i), legend_[i]);
  }
}

}  // namespace dorvik

#pragma once
// The chart of a curve table: one line of the X column against the Y column
// over all rows (and a second line of column 2 when the table has three
// columns), axes inverted as the table says.
#include <QPointF>
#include <QWidget>

#include <vector>

namespace dorvik {

class TGridTableChart;

// The points of one line; when every Y value is equal, the second point's Y
// is multiplied by 1.001 so that the chart has a height.
std::vector<QPointF> ChartLine(const TGridTableChart& table, int xColumn, int yColumn);

class TChartView : public QWidget {
  Q_OBJECT
 public:
  explicit TChartView(const TGridTableChart& table, QWidget* parent = nullptr);
  QSize sizeHint() const override { return {360, 220}; }
  // The lines drawn, after the last refresh.
  const std::vector<std::vector<QPointF>>& Lines() const { return lines_; }
  void Refresh();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const TGridTableChart* table_;
  std::vector<std::vector<QPointF>> lines_;
  QString xCaption_, yCaption_;
  QStringList legend_;
};

}  // namespace dorvik

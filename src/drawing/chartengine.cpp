// The chart engine: a QChartView that draws one picture at a time and lays its
// horizontal ticks and labels out anew whenever its width changes.

#include "drawing/parts.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QGraphicsPathItem>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QtCharts/QCategoryAxis>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLegend>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>

#include <algorithm>
#include <limits>

namespace stw::drawing {
namespace {

const QString kTickAxis = QStringLiteral("ticks");
const QString kLabelAxis = QStringLiteral("labels");
const QString kValueAxis = QStringLiteral("values");

template <typename Axis>
Axis* AxisNamed(const QChart* chart, const QString& name) {
  for (QAbstractAxis* axis : chart->axes())
    if (axis->objectName() == name) return qobject_cast<Axis*>(axis);
  return nullptr;
}

class ChartEngine : public QChartView {
 public:
  // The view takes the chart at construction: setChart() would release (not
  // delete) the default chart the plain constructor makes.
  explicit ChartEngine(QWidget* parent) : QChartView(new QChart, parent) {
    QChart* chart = this->chart();
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->setMargins(QMargins(4, 4, 4, 4));
    setRenderHint(QPainter::Antialiasing);
    // The chart the program holds takes the focus and speaks for the drawing.
    setFocusPolicy(Qt::NoFocus);
    ticks_ = new QGraphicsPathItem(chart);
    ticks_->setPen(QPen(QColor(64, 64, 64), 1));
    ticks_->setZValue(10);
    connect(chart, &QChart::plotAreaChanged, this, [this] { DrawTicks(); });
  }

  void Draw(const ChartPicture& picture);
  std::vector<Line> DrawnLines() const;
  QString Drawn(DrawnText which) const;
  std::vector<int> TickPoints() const;
  std::vector<int> LabelPoints() const;
  void Render(QPainter& painter, const QRectF& target);

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QChartView::resizeEvent(event);
    LayOutLabels();
    DrawTicks();
  }

 private:
  int LabelStep() const;
  void LayOutLabels();
  void DrawTicks();

  int pointCount_ = 0;
  int tickSpacing_ = 1;
  int labelSpacing_ = 1;
  int labelStep_ = 0;
  QFont labelFont_;
  QGraphicsPathItem* ticks_ = nullptr;  // the tick marks: every tickSpacing points, or a multiple of it
};

namespace {

// The points: a value axis that gives the lines their horizontal scale. Its
// ticks are drawn as one path beneath it (a tick item per point is far too slow
// over tens of thousands of points), and its labels by the label axis.
QValueAxis* MakeTickAxis(double first, double last) {
  auto* ticks = new QValueAxis;
  ticks->setObjectName(kTickAxis);
  ticks->setRange(first, last);
  ticks->setTickType(QValueAxis::TicksFixed);
  ticks->setTickCount(2);
  ticks->setLabelsVisible(false);
  ticks->setGridLineVisible(false);
  ticks->setMinorGridLineVisible(false);
  return ticks;
}

// The labels: the point number every labelSpacing points from point 1, with a
// grid line at each, and the axis title beneath.
QCategoryAxis* MakeLabelAxis(const ChartPicture& picture, double first, double last) {
  auto* labels = new QCategoryAxis;
  labels->setObjectName(kLabelAxis);
  labels->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
  labels->setStartValue(first - 1);
  labels->setRange(first, last);
  labels->setLineVisible(false);
  labels->setTitleText(picture.bottomTitle);
  labels->setLabelsFont(picture.labelFont);
  labels->setTitleFont(picture.axisTitleFont);
  return labels;
}

// The value axis spans the values drawn, so that a weight between 170 and 180
// pounds does not run as a flat line at the top of the chart.
QValueAxis* MakeValueAxis(const ChartPicture& picture) {
  double low = std::numeric_limits<double>::infinity(), high = -low;
  for (const Line& line : picture.lines)
    for (double v : line.values) {
      low = std::min(low, v);
      high = std::max(high, v);
    }
  if (low > high) low = high = 0;
  if (high - low < 1e-9) {
    low = low > 0 ? 0 : low - 1;
    high += 1;
  }
  auto* values = new QValueAxis;
  values->setObjectName(kValueAxis);
  values->setRange(low, high);
  values->applyNiceNumbers();
  values->setTitleText(picture.leftTitle);
  values->setLabelsFont(picture.labelFont);
  values->setTitleFont(picture.axisTitleFont);
  return values;
}

void AddLines(QChart* c, const ChartPicture& picture, QAbstractAxis* ticks, QAbstractAxis* values) {
  for (const Line& set : picture.lines) {
    auto* line = new QLineSeries;
    line->setName(set.legend);
    QList<QPointF> xy;
    xy.reserve(static_cast<qsizetype>(set.values.size()));
    for (std::size_t i = 0; i < set.values.size(); ++i) xy.append(QPointF(static_cast<double>(i + 1), set.values[i]));
    line->replace(xy);
    c->addSeries(line);
    line->attachAxis(ticks);
    line->attachAxis(values);
  }
}

}  // namespace

void ChartEngine::Draw(const ChartPicture& picture) {
  QChart* c = chart();
  c->removeAllSeries();
  for (QAbstractAxis* axis : c->axes()) {
    c->removeAxis(axis);
    delete axis;
  }
  if (c->titleFont() != picture.titleFont) c->setTitleFont(picture.titleFont);
  if (c->legend()->font() != picture.legendFont) c->legend()->setFont(picture.legendFont);
  c->setTitle(picture.title);
  pointCount_ = picture.pointCount;
  tickSpacing_ = std::max(picture.tickSpacing, 1);
  labelSpacing_ = std::max(picture.labelSpacing, 1);
  labelFont_ = picture.labelFont;

  // One point needs some room either side to be seen.
  const double first = 1;
  const double last = std::max(pointCount_, 2);
  QValueAxis* ticks = MakeTickAxis(first, last);
  QValueAxis* values = MakeValueAxis(picture);
  c->addAxis(ticks, Qt::AlignBottom);
  c->addAxis(MakeLabelAxis(picture, first, last), Qt::AlignBottom);
  labelStep_ = 0;
  LayOutLabels();
  DrawTicks();
  c->addAxis(values, Qt::AlignLeft);
  AddLines(c, picture, ticks, values);
}

std::vector<int> ChartEngine::TickPoints() const {
  std::vector<int> points;
  if (!AxisNamed<QValueAxis>(chart(), kTickAxis)) return points;
  // Ticks closer than a few pixels would merge into a bar: then every second,
  // third ... tick is drawn.
  const double width = std::max(this->width() - 90, 100);
  const double pointsPerTick = 4.0 * std::max(pointCount_ - 1, 1) / width;
  int step = tickSpacing_;
  while (step < pointsPerTick) step += tickSpacing_;
  for (int p = 1; p <= pointCount_; p += step) points.push_back(p);
  return points;
}

void ChartEngine::DrawTicks() {
  QRectF plot = chart()->plotArea();
  QPainterPath path;
  const double first = 1, last = std::max(pointCount_, 2);
  if (plot.width() > 0) {
    for (int p : TickPoints()) {
      double x = plot.left() + (p - first) / (last - first) * plot.width();
      path.moveTo(x, plot.bottom());
      path.lineTo(x, plot.bottom() + 5);
    }
  }
  ticks_->setPath(path);
}

int ChartEngine::LabelStep() const {
  // Where a label every labelSpacing points would crowd the axis, every second,
  // third ... of them is drawn, so that each label stays readable.
  QFontMetrics metrics(labelFont_);
  const int labelWidth =
      metrics.horizontalAdvance(QString::number(std::max(pointCount_, 1))) + metrics.averageCharWidth() * 2;
  // The plot area is laid out later than the view is resized; leave room for
  // the value axis and the margins instead.
  const double width = std::max(this->width() - 90, 100);
  const double pointsPerLabel = std::max(1.0, labelWidth * std::max(pointCount_ - 1, 1) / width);
  int step = labelSpacing_;
  while (step < pointsPerLabel) step += labelSpacing_;
  return step;
}

void ChartEngine::LayOutLabels() {
  auto* labels = AxisNamed<QCategoryAxis>(chart(), kLabelAxis);
  if (!labels) return;
  const int step = LabelStep();
  if (step == labelStep_ && labels->count() > 0) return;
  labelStep_ = step;
  for (const QString& label : labels->categoriesLabels()) labels->remove(label);
  for (int p = 1; p <= pointCount_; p += step) labels->append(QString::number(p), p);
}

void ChartEngine::Render(QPainter& painter, const QRectF& target) {
  // The chart lays itself out from posted events; a print straight after a
  // drawing must not show the one before it.
  QCoreApplication::sendPostedEvents();
  QRectF source = chart()->geometry();
  if (source.isEmpty()) source = QRectF(QPointF(0, 0), QSizeF(size()));
  chart()->scene()->render(&painter, target, source, Qt::KeepAspectRatio);
}

std::vector<Line> ChartEngine::DrawnLines() const {
  std::vector<Line> lines;
  for (QAbstractSeries* series : chart()->series()) {
    auto* line = qobject_cast<QLineSeries*>(series);
    if (!line) continue;
    Line drawn{line->name(), {}};
    const QList<QPointF> points = line->points();
    drawn.values.reserve(static_cast<std::size_t>(points.size()));
    for (const QPointF& p : points) drawn.values.push_back(p.y());
    lines.push_back(std::move(drawn));
  }
  return lines;
}

QString ChartEngine::Drawn(DrawnText which) const {
  switch (which) {
    case DrawnText::Title: return chart()->title();
    case DrawnText::LeftTitle: {
      auto* axis = AxisNamed<QValueAxis>(chart(), kValueAxis);
      return axis ? axis->titleText() : QString();
    }
    case DrawnText::BottomTitle: {
      auto* axis = AxisNamed<QCategoryAxis>(chart(), kLabelAxis);
      return axis ? axis->titleText() : QString();
    }
  }
  return {};
}

std::vector<int> ChartEngine::LabelPoints() const {
  std::vector<int> points;
  auto* axis = AxisNamed<QCategoryAxis>(chart(), kLabelAxis);
  if (!axis) return points;
  for (const QString& label : axis->categoriesLabels()) points.push_back(static_cast<int>(axis->endValue(label)));
  return points;
}

ChartEngine* Engine(QWidget* chart) { return static_cast<ChartEngine*>(chart); }
const ChartEngine* Engine(const QWidget* chart) { return static_cast<const ChartEngine*>(chart); }

}  // namespace

void FillChartPart(Api& api) {
  api.createChart = [](QWidget* parent) -> QWidget* { return new ChartEngine(parent); };
  api.drawChart = [](QWidget* chart, const ChartPicture& picture) { Engine(chart)->Draw(picture); };
  api.drawnLines = [](const QWidget* chart) { return Engine(chart)->DrawnLines(); };
  api.drawnText = [](const QWidget* chart, DrawnText which) { return Engine(chart)->Drawn(which); };
  api.drawnPoints = [](const QWidget* chart, DrawnPoints which) {
    return which == DrawnPoints::Ticks ? Engine(chart)->TickPoints() : Engine(chart)->LabelPoints();
  };
  api.renderChart = [](QWidget* chart, QPainter& painter, const QRectF& target) {
    Engine(chart)->Render(painter, target);
  };
}

}  // namespace stw::drawing

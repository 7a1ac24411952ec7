#include "platform/chart.h"

#include "platform/accessibility.h"
#include "platform/fonts.h"
#include "platform/printer.h"

#include <QCoreApplication>
#include <QGraphicsPathItem>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPrinter>
#include <QtCharts/QCategoryAxis>
#include <QtCharts/QChart>
#include <QtCharts/QLegend>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>

#include <algorithm>
#include <limits>

namespace stw {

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
}  // namespace

// The view takes the chart at construction: setChart() would release (not
// delete) the default chart the plain constructor makes.
Chart::Chart(QWidget* parent) : QChartView(new QChart, parent) {
  QChart* chart = this->chart();
  chart->setTitleFont(ClassicFont("Arial", 12, true));
  chart->legend()->setAlignment(Qt::AlignBottom);
  chart->legend()->setFont(ClassicFont("Arial", 9));
  chart->setMargins(QMargins(4, 4, 4, 4));
  setRenderHint(QPainter::Antialiasing);
  InstallAccessibility();
  setAccessibleName(QStringLiteral("Graph"));
  ticks_ = new QGraphicsPathItem(chart);
  ticks_->setPen(QPen(QColor(64, 64, 64), 1));
  ticks_->setZValue(10);
  connect(chart, &QChart::plotAreaChanged, this, &Chart::drawTicks);
  values_.resize(1);
  legends_.resize(1);
}

void Chart::resetValues() {
  for (auto& set : values_) std::fill(set.begin(), set.end(), 0.0);
}

void Chart::setDataSetCount(int count) {
  setCount_ = std::max(count, 1);
  if (static_cast<int>(values_.size()) < setCount_) {
    values_.resize(static_cast<std::size_t>(setCount_), std::vector<double>(static_cast<std::size_t>(pointCount_)));
    legends_.resize(static_cast<std::size_t>(setCount_));
  }
}

void Chart::setPointCount(int count) {
  pointCount_ = std::max(count, 0);
  for (auto& set : values_) set.resize(static_cast<std::size_t>(pointCount_), 0.0);
  nextPoint_ = std::min(nextPoint_, pointCount_);
}

void Chart::setCurrentSet(int set) {
  currentSet_ = std::max(set, 1);
  nextPoint_ = 0;
}

std::vector<double>& Chart::valuesOf(int set) {
  if (static_cast<int>(values_.size()) < set) {
    values_.resize(static_cast<std::size_t>(set), std::vector<double>(static_cast<std::size_t>(pointCount_)));
    legends_.resize(static_cast<std::size_t>(set));
  }
  return values_[static_cast<std::size_t>(set - 1)];
}

void Chart::appendValue(double value) {
  std::vector<double>& set = valuesOf(currentSet_);
  if (nextPoint_ >= pointCount_) return;
  set[static_cast<std::size_t>(nextPoint_++)] = value;
}

void Chart::setSeriesLegend(const QString& text) {
  valuesOf(currentSet_);
  legends_[static_cast<std::size_t>(currentSet_ - 1)] = text;
}

QString Chart::seriesLegend(int set) const {
  if (set < 1 || set > static_cast<int>(legends_.size())) return {};
  return legends_[static_cast<std::size_t>(set - 1)];
}

std::vector<double> Chart::points(int set) const {
  if (set < 1 || set > static_cast<int>(values_.size())) return std::vector<double>(static_cast<std::size_t>(pointCount_));
  return values_[static_cast<std::size_t>(set - 1)];
}

void Chart::redrawChart() {
  QChart* c = chart();
  c->removeAllSeries();
  for (QAbstractAxis* axis : c->axes()) {
    c->removeAxis(axis);
    delete axis;
  }
  c->setTitle(title_);

  // One point needs some room either side to be seen.
  const double first = 1;
  const double last = std::max(pointCount_, 2);

  // The points: a value axis that gives the lines their horizontal scale. Its
  // ticks are drawn as one path beneath it (a tick item per point is far too
  // slow over tens of thousands of points), and its labels by the label axis.
  auto* ticks = new QValueAxis;
  ticks->setObjectName(kTickAxis);
  ticks->setRange(first, last);
  ticks->setTickType(QValueAxis::TicksFixed);
  ticks->setTickCount(2);
  ticks->setLabelsVisible(false);
  ticks->setGridLineVisible(false);
  ticks->setMinorGridLineVisible(false);

  // The labels: the point number every labelSpacing() points from point 1, with
  // a grid line at each, and the axis title beneath.
  auto* labels = new QCategoryAxis;
  labels->setObjectName(kLabelAxis);
  labels->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
  labels->setStartValue(first - 1);
  labels->setRange(first, last);
  labels->setLineVisible(false);
  labels->setTitleText(bottomTitle_);
  labels->setLabelsFont(ClassicFont("Arial", 8));
  labels->setTitleFont(ClassicFont("Arial", 9, true));

  // The value axis spans the values drawn, so that a weight between 170 and
  // 180 pounds does not run as a flat line at the top of the chart.
  double low = std::numeric_limits<double>::infinity(), high = -low;
  for (int k = 1; k <= setCount_; ++k)
    for (double v : points(k)) {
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
  values->setTitleText(leftTitle_);
  values->setLabelsFont(ClassicFont("Arial", 8));
  values->setTitleFont(ClassicFont("Arial", 9, true));

  c->addAxis(ticks, Qt::AlignBottom);
  c->addAxis(labels, Qt::AlignBottom);
  layOutLabels();
  drawTicks();
  c->addAxis(values, Qt::AlignLeft);

  for (int k = 1; k <= setCount_; ++k) {
    auto* line = new QLineSeries;
    line->setName(seriesLegend(k));
    const std::vector<double> set = points(k);
    QList<QPointF> xy;
    xy.reserve(static_cast<qsizetype>(set.size()));
    for (std::size_t i = 0; i < set.size(); ++i) xy.append(QPointF(static_cast<double>(i + 1), set[i]));
    line->replace(xy);
    c->addSeries(line);
    line->attachAxis(ticks);
    line->attachAxis(values);
  }
  ++redraws_;
  ChartRedrawn(this);
}

std::vector<int> Chart::drawnTickPoints() const {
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

void Chart::drawTicks() {
  QRectF plot = chart()->plotArea();
  QPainterPath path;
  const double first = 1, last = std::max(pointCount_, 2);
  if (plot.width() > 0 && AxisNamed<QValueAxis>(chart(), kTickAxis)) {
    for (int p : drawnTickPoints()) {
      double x = plot.left() + (p - first) / (last - first) * plot.width();
      path.moveTo(x, plot.bottom());
      path.lineTo(x, plot.bottom() + 5);
    }
  }
  ticks_->setPath(path);
}

int Chart::drawnLabelStep() const {
  // Where a label every labelSpacing() points would crowd the axis, every second,
  // third ... of them is drawn, so that each label stays readable.
  QFontMetrics metrics(ClassicFont("Arial", 8));
  const int labelWidth = metrics.horizontalAdvance(QString::number(std::max(pointCount_, 1))) + metrics.averageCharWidth() * 2;
  // The plot area is laid out later than the view is resized; leave room for
  // the value axis and the margins instead.
  const double width = std::max(this->width() - 90, 100);
  const double pointsPerLabel = std::max(1.0, labelWidth * std::max(pointCount_ - 1, 1) / width);
  int step = labelSpacing_;
  while (step < pointsPerLabel) step += labelSpacing_;
  return step;
}

void Chart::layOutLabels() {
  auto* labels = AxisNamed<QCategoryAxis>(chart(), kLabelAxis);
  if (!labels) return;
  const int step = drawnLabelStep();
  if (step == labelStep_ && labels->count() > 0) return;
  labelStep_ = step;
  for (const QString& label : labels->categoriesLabels()) labels->remove(label);
  for (int p = 1; p <= pointCount_; p += step) labels->append(QString::number(p), p);
}

void Chart::resizeEvent(QResizeEvent* event) {
  QChartView::resizeEvent(event);
  layOutLabels();
  drawTicks();
}

QString Chart::printChart() {
  PrintJob job(window(), QStringLiteral("Graph.pdf"));
  if (!job.printer()) return job.problem();
  QPrinter& printer = *job.printer();
  QPainter painter;
  if (!painter.begin(&printer))
    return QStringLiteral("The graph could not be sent to the printer \"%1\".").arg(printer.printerName());
  QRectF page = printer.pageLayout().paintRectPixels(printer.resolution()).translated(
      -printer.pageLayout().paintRectPixels(printer.resolution()).topLeft());
  // The chart lays itself out from posted events; a print straight after a
  // redraw must not show the graph before it.
  QCoreApplication::sendPostedEvents();
  QRectF source = chart()->geometry();
  if (source.isEmpty()) source = QRectF(QPointF(0, 0), QSizeF(size()));
  chart()->scene()->render(&painter, page, source, Qt::KeepAspectRatio);
  if (!painter.end()) return QStringLiteral("The graph could not be printed.");
  return {};
}

std::vector<Chart::DrawnLine> Chart::drawnLines() const {
  std::vector<DrawnLine> lines;
  for (QAbstractSeries* series : chart()->series()) {
    auto* line = qobject_cast<QLineSeries*>(series);
    if (!line) continue;
    DrawnLine drawn{line->name(), {}};
    for (const QPointF& p : line->points()) drawn.values.push_back(p.y());
    lines.push_back(std::move(drawn));
  }
  return lines;
}

QString Chart::drawnTitle() const { return chart()->title(); }

QString Chart::drawnLeftTitle() const {
  auto* axis = AxisNamed<QValueAxis>(chart(), kValueAxis);
  return axis ? axis->titleText() : QString();
}

QString Chart::drawnBottomTitle() const {
  auto* axis = AxisNamed<QCategoryAxis>(chart(), kLabelAxis);
  return axis ? axis->titleText() : QString();
}

std::vector<int> Chart::drawnLabelPoints() const {
  std::vector<int> points;
  auto* axis = AxisNamed<QCategoryAxis>(chart(), kLabelAxis);
  if (!axis) return points;
  for (const QString& label : axis->categoriesLabels()) points.push_back(static_cast<int>(axis->endValue(label)));
  return points;
}

}  // namespace stw

// The chart engine: a QChartView that draws one picture at a time and lays its
// horizontal ticks and labels out anew whenever its width changes. Its axes and
// series are made once and updated in place; each series holds only the points
// its pixel columns can show (drawing/pixelcolumns.h), reduced anew when the
// plot area changes and, while it prints, for the printer's pixels.

#include "drawing/parts.h"
#include "drawing/pixelcolumns.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QGraphicsLayout>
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

// The label of the one category of a graph without points.
const QString kNoLabel = QStringLiteral(" ");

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
    tickMarks_ = new QGraphicsPathItem(chart);
    tickMarks_->setPen(QPen(QColor(64, 64, 64), 1));
    tickMarks_->setZValue(10);
    // A new plot area has other pixel columns: the lines are reduced for them anew.
    connect(chart, &QChart::plotAreaChanged, this, [this] {
      drawTicks();
      if (!drawing_) plotOnScreen();
    });
  }

  void draw(const ChartPicture& picture);
  void reduceToPixels(bool on) {
    reduce_ = on;
    plotOnScreen();
  }
  std::vector<Line> drawnLines() const;
  QString drawn(DrawnText which) const;
  std::vector<int> tickPoints() const;
  std::vector<int> labelPoints() const;
  void renderTo(QPainter& painter, const QRectF& target);

 protected:
  // The chart, as every graphics widget, paints itself whole again when its
  // window becomes active or inactive, though nothing of it changes: closing
  // the options window over it would paint each new graph twice.
  bool viewportEvent(QEvent* event) override {
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate) return false;
    return QChartView::viewportEvent(event);
  }
  void resizeEvent(QResizeEvent* event) override {
    QChartView::resizeEvent(event);
    layOutLabels();
    drawTicks();
  }

 private:
  void makeAxes();
  void setValueRange();
  void matchSeries();
  // Puts each line into its series, reduced to the pixel columns that the
  // horizontal scene position x falls in on the device toDevice maps it to.
  template <typename ToDevice>
  void plot(const ToDevice& toDevice);
  void plotOnScreen();
  // The ends of the horizontal axis. One point needs some room either side to
  // be seen: it sits in the middle.
  double first() const { return pointCount_ == 1 ? 0 : 1; }
  double last() const { return pointCount_ == 1 ? 2 : std::max(pointCount_, 2); }
  int labelStep() const;
  void layOutLabels();
  void drawTicks();

  int pointCount_ = 0;
  int tickSpacing_ = 1;
  int labelSpacing_ = 1;
  int labelStep_ = 0;
  bool reduce_ = true;
  bool drawing_ = false;  // within Draw, which plots once the chart is laid out
  QFont labelFont_;
  std::vector<Line> lines_;  // every point, as handed in; the series hold what the pixels show of them
  // Made on the first drawing and kept: each drawing after it only updates them.
  QValueAxis* ticks_ = nullptr;    // the points: gives the lines their horizontal scale, draws nothing itself
  QCategoryAxis* labels_ = nullptr;  // the point number every so many points, with a grid line at each
  QValueAxis* values_ = nullptr;
  std::vector<QLineSeries*> series_;
  QGraphicsPathItem* tickMarks_ = nullptr;  // the tick marks: every tickSpacing points, or a multiple of it
};

void ChartEngine::makeAxes() {
  // Its ticks are drawn as one path beneath it (a tick item per point is far
  // too slow over tens of thousands of points), and its labels by the label axis.
  ticks_ = new QValueAxis;
  ticks_->setTickType(QValueAxis::TicksFixed);
  ticks_->setTickCount(2);
  ticks_->setLabelsVisible(false);
  ticks_->setGridLineVisible(false);
  ticks_->setMinorGridLineVisible(false);
  labels_ = new QCategoryAxis;
  labels_->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
  labels_->setStartValue(first() - 1);
  labels_->setLineVisible(false);
  values_ = new QValueAxis;
  chart()->addAxis(ticks_, Qt::AlignBottom);
  chart()->addAxis(labels_, Qt::AlignBottom);
  chart()->addAxis(values_, Qt::AlignLeft);
}

// The value axis spans the values drawn, so that a weight between 170 and 180
// pounds does not run as a flat line at the top of the chart.
void ChartEngine::setValueRange() {
  double low = std::numeric_limits<double>::infinity(), high = -low;
  for (const Line& line : lines_)
    for (double v : line.values) {
      low = std::min(low, v);
      high = std::max(high, v);
    }
  if (low > high) low = high = 0;
  if (high - low < 1e-9) {
    low = low > 0 ? 0 : low - 1;
    high += 1;
  }
  // Nice numbers start from the axis's own tick count, which they change.
  values_->setTickCount(5);
  values_->setRange(low, high);
  values_->applyNiceNumbers();
}

void ChartEngine::matchSeries() {
  while (series_.size() > lines_.size()) {
    QLineSeries* line = series_.back();
    series_.pop_back();
    chart()->removeSeries(line);
    delete line;
  }
  while (series_.size() < lines_.size()) {
    auto* line = new QLineSeries;
    chart()->addSeries(line);
    line->attachAxis(ticks_);
    line->attachAxis(values_);
    series_.push_back(line);
  }
  for (std::size_t k = 0; k < lines_.size(); ++k)
    if (series_[k]->name() != lines_[k].legend) series_[k]->setName(lines_[k].legend);
}

void ChartEngine::draw(const ChartPicture& picture) {
  QChart* c = chart();
  if (!values_) makeAxes();
  drawing_ = true;
  // The lines of the picture before are not fitted to the new axes on the way.
  for (QLineSeries* line : series_) line->clear();
  lines_ = picture.lines;
  if (pointCount_ != picture.pointCount || labelSpacing_ != std::max(picture.labelSpacing, 1) ||
      labelFont_ != picture.labelFont)
    labelStep_ = 0;
  pointCount_ = picture.pointCount;
  tickSpacing_ = std::max(picture.tickSpacing, 1);
  labelSpacing_ = std::max(picture.labelSpacing, 1);
  labelFont_ = picture.labelFont;
  // The label of the last point stands centred on the plot's right edge: the
  // margin holds its right half, which would otherwise be cut off.
  const int lastLabelHalf = QFontMetrics(labelFont_).horizontalAdvance(QString::number(std::max(pointCount_, 1))) / 2;
  c->setMargins(QMargins(4, 4, std::max(4, lastLabelHalf + 2), 4));

  if (c->titleFont() != picture.titleFont) c->setTitleFont(picture.titleFont);
  if (c->legend()->font() != picture.legendFont) c->legend()->setFont(picture.legendFont);
  c->setTitle(picture.title);
  for (QAbstractAxis* axis : {static_cast<QAbstractAxis*>(labels_), static_cast<QAbstractAxis*>(values_)}) {
    if (axis->labelsFont() != picture.labelFont) axis->setLabelsFont(picture.labelFont);
    if (axis->titleFont() != picture.axisTitleFont) axis->setTitleFont(picture.axisTitleFont);
  }
  labels_->setTitleText(picture.bottomTitle);
  values_->setTitleText(picture.leftTitle);

  ticks_->setRange(first(), last());
  labels_->setRange(first(), last());
  layOutLabels();
  drawTicks();
  setValueRange();
  matchSeries();
  // Laid out now rather than from its posted event, the chart has its plot area
  // for the new titles and legend before the lines are reduced for it, and the
  // picture is painted once.
  if (QGraphicsLayout* layout = c->layout()) layout->activate();
  drawing_ = false;
  plotOnScreen();
}

template <typename ToDevice>
void ChartEngine::plot(const ToDevice& toDevice) {
  const QRectF plot = chart()->plotArea();
  const double perPoint = plot.width() / (last() - first());
  const double pointOne = plot.left() + (1 - first()) * perPoint;
  const double firstX = toDevice(pointOne);
  const PixelColumns columns{firstX, toDevice(pointOne + perPoint) - firstX};
  // Before the chart's first layout there are no columns to reduce for; the
  // layout that follows plots again.
  const bool reduce = reduce_ && plot.width() > 0;
  for (std::size_t k = 0; k < series_.size() && k < lines_.size(); ++k) {
    const std::vector<double>& values = lines_[k].values;
    QList<QPointF> xy;
    if (reduce) {
      const std::vector<std::size_t> kept = PointsForColumns(values, columns);
      xy.reserve(static_cast<qsizetype>(kept.size()));
      for (std::size_t i : kept) xy.append(QPointF(static_cast<double>(i + 1), values[i]));
    } else {
      xy.reserve(static_cast<qsizetype>(values.size()));
      for (std::size_t i = 0; i < values.size(); ++i) xy.append(QPointF(static_cast<double>(i + 1), values[i]));
    }
    series_[k]->replace(xy);
    // A line through one point draws nothing: the point is marked instead.
    if (series_[k]->pointsVisible() != (xy.size() == 1)) series_[k]->setPointsVisible(xy.size() == 1);
  }
}

void ChartEngine::plotOnScreen() {
  const QTransform toViewport = viewportTransform();
  const double ratio = devicePixelRatioF();
  plot([&](double x) { return toViewport.map(QPointF(x, 0)).x() * ratio; });
}

std::vector<int> ChartEngine::tickPoints() const {
  std::vector<int> points;
  if (!ticks_) return points;
  // Ticks closer than a few pixels would merge into a bar: then every second,
  // third ... tick is drawn.
  const double width = std::max(this->width() - 90, 100);
  const double pointsPerTick = 4.0 * std::max(pointCount_ - 1, 1) / width;
  int step = tickSpacing_;
  while (step < pointsPerTick) step += tickSpacing_;
  for (int p = 1; p <= pointCount_; p += step) points.push_back(p);
  return points;
}

void ChartEngine::drawTicks() {
  QRectF plot = chart()->plotArea();
  QPainterPath path;
  if (plot.width() > 0) {
    for (int p : tickPoints()) {
      double x = plot.left() + (p - first()) / (last() - first()) * plot.width();
      path.moveTo(x, plot.bottom());
      path.lineTo(x, plot.bottom() + 5);
    }
  }
  tickMarks_->setPath(path);
}

int ChartEngine::labelStep() const {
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

void ChartEngine::layOutLabels() {
  if (!labels_) return;
  const int step = labelStep();
  if (step == labelStep_) return;
  labelStep_ = step;
  for (const QString& label : labels_->categoriesLabels()) labels_->remove(label);
  for (int p = 1; p <= pointCount_; p += step) labels_->append(QString::number(p), p);
  // A category axis without categories lays nothing out, its title included,
  // which would stay in the chart's corner: without points it has one that
  // shows nothing.
  if (pointCount_ == 0) labels_->append(kNoLabel, first());
}

void ChartEngine::renderTo(QPainter& painter, const QRectF& target) {
  // The chart lays itself out from posted events; a print straight after a
  // drawing must not show the one before it.
  QCoreApplication::sendPostedEvents();
  QRectF source = chart()->geometry();
  if (source.isEmpty()) source = QRectF(QPointF(0, 0), QSizeF(size()));
  // The printer has pixel columns of its own, far more than the screen's: the
  // lines are reduced for them while the chart is printed, as the scene's
  // render maps the source into the target.
  const double scale = std::min(target.width() / source.width(), target.height() / source.height());
  const QTransform toDevice = painter.deviceTransform();
  plot([&](double x) { return toDevice.map(QPointF(target.left() + (x - source.left()) * scale, 0)).x(); });
  chart()->scene()->render(&painter, target, source, Qt::KeepAspectRatio);
  plotOnScreen();
}

std::vector<Line> ChartEngine::drawnLines() const {
  std::vector<Line> lines;
  for (const QLineSeries* line : series_) {
    Line drawn{line->name(), {}};
    const QList<QPointF> points = line->points();
    drawn.values.reserve(static_cast<std::size_t>(points.size()));
    for (const QPointF& p : points) drawn.values.push_back(p.y());
    lines.push_back(std::move(drawn));
  }
  return lines;
}

QString ChartEngine::drawn(DrawnText which) const {
  switch (which) {
    case DrawnText::Title: return chart()->title();
    case DrawnText::LeftTitle: return values_ ? values_->titleText() : QString();
    case DrawnText::BottomTitle: return labels_ ? labels_->titleText() : QString();
  }
  return {};
}

std::vector<int> ChartEngine::labelPoints() const {
  std::vector<int> points;
  if (!labels_) return points;
  for (const QString& label : labels_->categoriesLabels())
    if (label != kNoLabel) points.push_back(static_cast<int>(labels_->endValue(label)));
  return points;
}

ChartEngine* Engine(QWidget* chart) { return static_cast<ChartEngine*>(chart); }
const ChartEngine* Engine(const QWidget* chart) { return static_cast<const ChartEngine*>(chart); }

}  // namespace

void FillChartPart(Api& api) {
  api.createChart = [](QWidget* parent) -> QWidget* { return new ChartEngine(parent); };
  api.drawChart = [](QWidget* chart, const ChartPicture& picture) { Engine(chart)->draw(picture); };
  api.drawnLines = [](const QWidget* chart) { return Engine(chart)->drawnLines(); };
  api.drawnText = [](const QWidget* chart, DrawnText which) { return Engine(chart)->drawn(which); };
  api.drawnPoints = [](const QWidget* chart, DrawnPoints which) {
    return which == DrawnPoints::Ticks ? Engine(chart)->tickPoints() : Engine(chart)->labelPoints();
  };
  api.renderChart = [](QWidget* chart, QPainter& painter, const QRectF& target) {
    Engine(chart)->renderTo(painter, target);
  };
  api.reduceChartToPixels = [](QWidget* chart, bool on) { Engine(chart)->reduceToPixels(on); };
}

}  // namespace stw::drawing

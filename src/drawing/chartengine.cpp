// The chart engine: a QChartView that draws one picture at a time and lays its
// horizontal ticks and labels out anew whenever its width changes. Its axes and
// series are made once and updated in place; each series holds only the points
// its pixel columns can show (drawing/pixelcolumns.h), reduced anew when the
// plot area changes and, while it prints, for the printer's pixels.
//
// A line series cannot break, so a line with breaks is drawn as a series for
// each piece: the first is the line's own, in the legend; the others take its
// pen and stay out of the legend.

#include "drawing/axisscale.h"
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
#include <QtCharts/QLegendMarker>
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
  std::vector<AxisLabel> labels() const;
  std::vector<double> ticks() const;
  std::vector<int> pieces() const;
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
  // Drops the series of the pieces after the first of each line.
  void dropPieceSeries();
  // Puts each line into its series, reduced to the pixel columns that the
  // horizontal scene position x falls in on the device toDevice maps it to.
  template <typename ToDevice>
  void plot(const ToDevice& toDevice);
  void plotOnScreen();
  // Whether the points sit on a scale of real units rather than at their numbers.
  bool scaled() const { return scaled_; }
  // The ends of the horizontal axis. One point needs some room either side to
  // be seen: it sits in the middle.
  double first() const {
    if (scaled()) return from_;
    return pointCount_ == 1 ? 0 : 1;
  }
  double last() const {
    if (scaled()) return to_;
    return pointCount_ == 1 ? 2 : std::max(pointCount_, 2);
  }
  // Where point i (from 0) sits on the horizontal axis.
  double xOf(std::size_t i) const { return scaled() ? scale_.at[i] : static_cast<double>(i + 1); }
  ScaleKind scaleKind() const { return scale_.format == AxisFormat::Clock ? ScaleKind::Clock : ScaleKind::Number; }
  int labelStep() const;
  // The step between the labels of a scaled axis, for the present width.
  double scaleStep() const;
  QString scaleLabel(double value, double step) const {
    return QString::fromStdString(StepLabel(scaleKind(), value, step));
  }
  void layOutLabels();
  void drawTicks();

  int pointCount_ = 0;
  bool scaled_ = false;
  HorizontalScale scale_;
  double from_ = 0;
  double to_ = 0;
  double scaleStep_ = 0;  // the label step of a scaled axis laid out, 0 for none yet
  // The points (from 0, the end left out) of each piece of every line, between the breaks.
  std::vector<std::pair<std::size_t, std::size_t>> pieces_;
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
  std::vector<QLineSeries*> series_;  // a line's own series, its first piece
  std::vector<QLineSeries*> pieceSeries_;  // every line's further pieces, line by line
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

void ChartEngine::dropPieceSeries() {
  for (QLineSeries* piece : pieceSeries_) {
    chart()->removeSeries(piece);
    delete piece;
  }
  pieceSeries_.clear();
}

void ChartEngine::matchSeries() {
  // A line's own series takes the theme's colour for its place among the
  // series: the pieces are made after them, so they count for none.
  if (series_.size() != lines_.size()) dropPieceSeries();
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
  const std::size_t further = pieces_.size() > 1 ? lines_.size() * (pieces_.size() - 1) : 0;
  while (pieceSeries_.size() > further) {
    chart()->removeSeries(pieceSeries_.back());
    delete pieceSeries_.back();
    pieceSeries_.pop_back();
  }
  while (pieceSeries_.size() < further) {
    auto* piece = new QLineSeries;
    chart()->addSeries(piece);
    piece->attachAxis(ticks_);
    piece->attachAxis(values_);
    for (QLegendMarker* marker : chart()->legend()->markers(piece)) marker->setVisible(false);
    pieceSeries_.push_back(piece);
  }
  for (std::size_t j = 0; j < pieceSeries_.size(); ++j) {
    const QLineSeries* own = series_[j / (pieces_.size() - 1)];
    if (pieceSeries_[j]->pen() != own->pen()) pieceSeries_[j]->setPen(own->pen());
    if (pieceSeries_[j]->name() != own->name()) pieceSeries_[j]->setName(own->name());
  }
}

void ChartEngine::draw(const ChartPicture& picture) {
  QChart* c = chart();
  if (!values_) makeAxes();
  drawing_ = true;
  // The lines of the picture before are not fitted to the new axes on the way.
  for (QLineSeries* line : series_) line->clear();
  for (QLineSeries* line : pieceSeries_) line->clear();
  lines_ = picture.lines;
  if (pointCount_ != picture.pointCount || labelSpacing_ != std::max(picture.labelSpacing, 1) ||
      labelFont_ != picture.labelFont)
    labelStep_ = 0;
  pointCount_ = picture.pointCount;
  scale_ = picture.scale;
  scaled_ = scale_.format != AxisFormat::PointNumber && pointCount_ > 0 &&
            scale_.at.size() == static_cast<std::size_t>(pointCount_);
  if (scaled_) {
    from_ = std::min(scale_.from, scale_.at.front());
    to_ = std::max(scale_.to, scale_.at.back());
    if (to_ - from_ < 1e-9) {
      from_ -= 1;
      to_ += 1;
    }
  }
  // The labels of a scale are laid out anew for its ends.
  scaleStep_ = 0;
  labelStep_ = scaled_ ? 0 : labelStep_;
  pieces_.clear();
  std::vector<int> breaks = picture.breaks;
  std::sort(breaks.begin(), breaks.end());
  std::size_t begin = 0;
  for (int b : breaks) {
    const auto at = static_cast<std::size_t>(b - 1);
    if (b < 2 || b > pointCount_ || at <= begin) continue;
    pieces_.emplace_back(begin, at);
    begin = at;
  }
  pieces_.emplace_back(begin, static_cast<std::size_t>(std::max(pointCount_, 0)));
  tickSpacing_ = std::max(picture.tickSpacing, 1);
  labelSpacing_ = std::max(picture.labelSpacing, 1);
  labelFont_ = picture.labelFont;
  // The label of the last point stands centred on the plot's right edge: the
  // margin holds its right half, which would otherwise be cut off.
  const QString lastLabel =
      scaled() ? scaleLabel(last(), scaleStep()) : QString::number(std::max(pointCount_, 1));
  const int lastLabelHalf = QFontMetrics(labelFont_).horizontalAdvance(lastLabel) / 2;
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
  auto deviceX = [&](std::size_t i) {
    if (!scaled()) return columns.firstX + static_cast<double>(i) * columns.step;
    return toDevice(plot.left() + (scale_.at[i] - first()) * perPoint);
  };
  // Before the chart's first layout there are no columns to reduce for; the
  // layout that follows plots again.
  const bool reduce = reduce_ && plot.width() > 0;
  std::vector<std::size_t> kept;
  for (std::size_t k = 0; k < series_.size() && k < lines_.size(); ++k) {
    const std::vector<double>& values = lines_[k].values;
    for (std::size_t piece = 0; piece < pieces_.size(); ++piece) {
      QLineSeries* series = piece == 0 ? series_[k] : pieceSeries_[k * (pieces_.size() - 1) + piece - 1];
      const std::size_t begin = std::min(pieces_[piece].first, values.size());
      const std::size_t end = std::min(pieces_[piece].second, values.size());
      QList<QPointF> xy;
      if (reduce) {
        kept.clear();
        KeepPointsForColumns(values, begin, end, deviceX, kept);
        xy.reserve(static_cast<qsizetype>(kept.size()));
        for (std::size_t i : kept) xy.append(QPointF(xOf(i), values[i]));
      } else {
        xy.reserve(static_cast<qsizetype>(end - begin));
        for (std::size_t i = begin; i < end; ++i) xy.append(QPointF(xOf(i), values[i]));
      }
      series->replace(xy);
      // A line through one point draws nothing: the point is marked instead.
      if (series->pointsVisible() != (xy.size() == 1)) series->setPointsVisible(xy.size() == 1);
    }
  }
}

void ChartEngine::plotOnScreen() {
  const QTransform toViewport = viewportTransform();
  const double ratio = devicePixelRatioF();
  plot([&](double x) { return toViewport.map(QPointF(x, 0)).x() * ratio; });
}

std::vector<int> ChartEngine::tickPoints() const {
  std::vector<int> points;
  if (!ticks_ || scaled()) return points;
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
    for (double p : ticks()) {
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

double ChartEngine::scaleStep() const {
  // As for the points' numbers, the room left for the value axis and the margins.
  const double width = std::max(this->width() - 90, 100);
  const QFontMetrics metrics(labelFont_);
  const double from = first(), to = last();
  return LabelStep(scaleKind(), to - from, width, [&](double step) {
    // The widest of the labels at that step is at one end or the other.
    const double widest = std::max(metrics.horizontalAdvance(scaleLabel(std::floor(to / step) * step, step)),
                                   metrics.horizontalAdvance(scaleLabel(std::ceil(from / step) * step, step)));
    return widest + metrics.averageCharWidth() * 2.0;
  });
}

std::vector<double> ChartEngine::ticks() const {
  std::vector<double> at;
  if (!ticks_) return at;
  if (!scaled()) {
    for (int p : tickPoints()) at.push_back(p);
    return at;
  }
  const double step = scaleStep_ > 0 ? scaleStep_ : scaleStep();
  const double width = std::max(this->width() - 90, 100);
  return StepsWithin(first(), last(), TickStep(scaleKind(), step, width / (last() - first()), 5));
}

void ChartEngine::layOutLabels() {
  if (!labels_) return;
  if (scaled()) {
    const double step = scaleStep();
    if (step == scaleStep_) return;
    scaleStep_ = step;
    labelStep_ = 0;
    for (const QString& label : labels_->categoriesLabels()) labels_->remove(label);
    // Below every label, and below the axis, so that it draws no grid line.
    labels_->setStartValue(first() - (last() - first()) - 1);
    for (double at : StepsWithin(first(), last(), step)) labels_->append(scaleLabel(at, step), at);
    if (labels_->count() == 0) labels_->append(kNoLabel, first());
    return;
  }
  const int step = labelStep();
  if (step == labelStep_) return;
  labelStep_ = step;
  scaleStep_ = 0;
  for (const QString& label : labels_->categoriesLabels()) labels_->remove(label);
  labels_->setStartValue(0);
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
  for (std::size_t k = 0; k < series_.size(); ++k) {
    Line drawn{series_[k]->name(), {}};
    for (std::size_t piece = 0; piece < pieces_.size(); ++piece) {
      if (piece > 0 && k * (pieces_.size() - 1) + piece - 1 >= pieceSeries_.size()) break;
      const QLineSeries* series = piece == 0 ? series_[k] : pieceSeries_[k * (pieces_.size() - 1) + piece - 1];
      for (const QPointF& p : series->points()) drawn.values.push_back(p.y());
    }
    lines.push_back(std::move(drawn));
  }
  return lines;
}

std::vector<int> ChartEngine::pieces() const {
  std::vector<int> counts;
  for (std::size_t k = 0; k < series_.size(); ++k) {
    int count = series_[k]->count() > 0 ? 1 : 0;
    for (std::size_t piece = 1; piece < pieces_.size(); ++piece) {
      const std::size_t j = k * (pieces_.size() - 1) + piece - 1;
      if (j < pieceSeries_.size() && pieceSeries_[j]->count() > 0) ++count;
    }
    counts.push_back(count);
  }
  return counts;
}

std::vector<AxisLabel> ChartEngine::labels() const {
  std::vector<AxisLabel> all;
  if (!labels_) return all;
  for (const QString& label : labels_->categoriesLabels())
    if (label != kNoLabel) all.push_back({labels_->endValue(label), label});
  return all;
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
  if (!labels_ || scaled()) return points;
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
  api.drawnLabels = [](const QWidget* chart) { return Engine(chart)->labels(); };
  api.drawnTicks = [](const QWidget* chart) { return Engine(chart)->ticks(); };
  api.drawnPieces = [](const QWidget* chart) { return Engine(chart)->pieces(); };
  api.plotArea = [](const QWidget* chart) {
    const ChartEngine* engine = Engine(chart);
    return QRectF(engine->mapFromScene(engine->chart()->plotArea()).boundingRect());
  };
  api.renderChart = [](QWidget* chart, QPainter& painter, const QRectF& target) {
    Engine(chart)->renderTo(painter, target);
  };
  api.reduceChartToPixels = [](QWidget* chart, bool on) { Engine(chart)->reduceToPixels(on); };
}

}  // namespace stw::drawing

/*
 * Collects a line chart's settings, values and legends, and on a redraw hands them as one picture
 * to an engine widget from the drawing library. Setters change only stored state; redrawChart()
 * passes it on, remembers the lines, scale and breaks drawn, and then notifies the accessible
 * table. Values enter through a cursor: set the point count, choose a set, then append point by
 * point. Titles, labels, ticks and plot area are read back from the engine, and come back empty
 * without the library.
 */
#include "platform/chart.h"

#include "platform/drawingloader.h"
#include "platform/fonts.h"
#include "platform/printer.h"

#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>

namespace stw {

Chart::Chart(QWidget* parent) : QWidget(parent) {
  InstallChartTable();
  setAccessibleName(QStringLiteral("Graph"));
  // Focus rests here, not on the engine, so that what has the focus reads as the chart.
  setFocusPolicy(Qt::StrongFocus);
  // One set exists from the start, matching setCount_, even when the early return below leaves
  // engine_ null.
  values_.resize(1);
  legends_.resize(1);
  drawing_ = DrawingLibrary();
  if (!drawing_) {
    problem_ = DrawingLibraryProblem();
    return;
  }
  engine_ = drawing_->createChart(this);
  engine_->setGeometry(rect());
}

QWidget* Chart::engine() const {
  if (engine_ && engine_->geometry() != rect()) engine_->setGeometry(rect());
  return engine_;
}

// Clears sets beyond the drawn count too, but leaves the append cursor where it is;
// setCurrentSet() rewinds it.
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

// Resizes every stored set, drawn or not, because appendValue() checks its index against
// pointCount_ alone. Going from 10 points to 4 and back loses values 5 to 10, which return as 0; a
// cursor at 7 drops to 4.
void Chart::setPointCount(int count) {
  pointCount_ = std::max(count, 0);
  for (auto& set : values_) set.resize(static_cast<std::size_t>(pointCount_), 0.0);
  nextPoint_ = std::min(nextPoint_, pointCount_);
}

void Chart::setHorizontalScale(std::vector<double> at, AxisFormat format, double from, double to) {
  scale_ = {format, std::move(at), from, to};
}

// Sorted and without duplicates, so {5, 3, 5} becomes {3, 5}: the accessible table finds breaks by
// binary search and counts them.
void Chart::setLineBreaks(std::vector<int> beforePoints) {
  std::sort(beforePoints.begin(), beforePoints.end());
  beforePoints.erase(std::unique(beforePoints.begin(), beforePoints.end()), beforePoints.end());
  breaks_ = std::move(beforePoints);
}

void Chart::setCurrentSet(int set) {
  currentSet_ = std::max(set, 1);
  nextPoint_ = 0;
}

// Grows values and legends together so both can be indexed by set - 1; set must be at least 1,
// which setCurrentSet() ensures. The drawn count stays as it is, and a later growth invalidates
// the returned reference.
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
  // Called only to make room, so that the legend's index below exists.
  valuesOf(currentSet_);
  legends_[static_cast<std::size_t>(currentSet_ - 1)] = text;
}

QString Chart::seriesLegend(int set) const {
  if (set < 1 || set > static_cast<int>(legends_.size())) return {};
  return legends_[static_cast<std::size_t>(set - 1)];
}

// An unknown set reads as pointCount_ zeros, so a caller still gets one value per point.
std::vector<double> Chart::points(int set) const {
  if (set < 1 || set > static_cast<int>(values_.size())) return std::vector<double>(static_cast<std::size_t>(pointCount_));
  return values_[static_cast<std::size_t>(set - 1)];
}

void Chart::redrawChart() {
  drawing::ChartPicture picture{.title = title_,
                                .leftTitle = leftTitle_,
                                .bottomTitle = bottomTitle_,
                                .titleFont = ClassicFont("Arial", 12, true),
                                .legendFont = ClassicFont("Arial", 9),
                                .labelFont = ClassicFont("Arial", 8),
                                .axisTitleFont = ClassicFont("Arial", 9, true),
                                .pointCount = pointCount_,
                                .tickSpacing = tickSpacing_,
                                .labelSpacing = labelSpacing_,
                                .lines = {},
                                .scale = {},
                                .breaks = breaks_};
  // With 100 points and 99 positions the picture keeps its empty scale; scale_ itself stays, and
  // applies at a later redraw once the sizes match.
  if (scale_.at.size() == static_cast<std::size_t>(pointCount_)) picture.scale = scale_;
  picture.lines.reserve(static_cast<std::size_t>(setCount_));
  for (int k = 1; k <= setCount_; ++k) picture.lines.push_back({seriesLegend(k), points(k)});
  if (QWidget* chart = engine()) {
    drawing_->drawChart(chart, picture);
    // Moved out only after the engine has drawn from the picture.
    drawn_ = std::move(picture.lines);
    drawnScale_ = std::move(picture.scale);
    drawnBreaks_ = std::move(picture.breaks);
  }
  // Must rise before the notification: the table compares this count with the one it was built
  // for, and would otherwise answer with old cells.
  ++redraws_;
  ChartTableRedrawn(this);
}

std::vector<int> Chart::drawnTickPoints() const {
  QWidget* chart = engine();
  return chart ? drawing_->drawnPoints(chart, drawing::DrawnPoints::Ticks) : std::vector<int>();
}

std::vector<int> Chart::drawnLabelPoints() const {
  QWidget* chart = engine();
  return chart ? drawing_->drawnPoints(chart, drawing::DrawnPoints::Labels) : std::vector<int>();
}

std::vector<drawing::AxisLabel> Chart::drawnLabels() const {
  return engine_ ? drawing_->drawnLabels(engine()) : std::vector<drawing::AxisLabel>();
}

std::vector<double> Chart::drawnTicks() const {
  return engine_ ? drawing_->drawnTicks(engine()) : std::vector<double>();
}

std::vector<int> Chart::drawnPieces() const {
  return engine_ ? drawing_->drawnPieces(engine_) : std::vector<int>();
}

QRectF Chart::drawnPlotArea() const { return engine_ ? drawing_->plotArea(engine()) : QRectF(); }

std::vector<Chart::DrawnLine> Chart::plottedLines() const {
  return engine_ ? drawing_->drawnLines(engine_) : std::vector<DrawnLine>();
}

void Chart::setReducedToPixels(bool on) {
  if (engine_) drawing_->reduceChartToPixels(engine(), on);
}

void Chart::renderChart(QPainter& painter, const QRectF& target) {
  if (engine_) drawing_->renderChart(engine(), painter, target);
}

QString Chart::drawnTitle() const {
  return engine_ ? drawing_->drawnText(engine_, drawing::DrawnText::Title) : QString();
}

QString Chart::drawnLeftTitle() const {
  return engine_ ? drawing_->drawnText(engine_, drawing::DrawnText::LeftTitle) : QString();
}

QString Chart::drawnBottomTitle() const {
  return engine_ ? drawing_->drawnText(engine_, drawing::DrawnText::BottomTitle) : QString();
}

void Chart::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Called for its side effect of fitting the engine to the new size.
  engine();
}

QString Chart::printChart() {
  if (!engine_) return problem_;
  PrintJob job(window(), QStringLiteral("Graph.pdf"));
  QPagedPaintDevice* printer = job.printer();
  if (!printer) return job.problem();
  QPainter painter;
  if (!painter.begin(printer))
    return QStringLiteral("The graph could not be sent to the printer \"%1\".").arg(job.printerName());
  renderChart(painter, QRectF(0, 0, printer->width(), printer->height()));
  // Ended explicitly, while the job still exists, so that a failure can be reported.
  if (!painter.end()) return QStringLiteral("The graph could not be printed.");
  return {};
}

}  // namespace stw

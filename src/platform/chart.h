#pragma once
// A line chart with several data sets, driven through classic chart-control
// settings: titles, data set and point counts, axis spacing, a current set that
// values are appended to, legends, and the redraw and print commands. Every
// setting keeps its value until it is written again; nothing shows until
// redrawChart(). The read-back accessors serve the tests as much as the program.
//
// The settings and values live here; the drawing is done by a chart engine from
// the drawing library, a child filling this widget, which is handed everything
// it draws on each redraw and tells what it drew. Without the library the chart
// stays blank and problem() says why.

#include "platform/drawingapi.h"

#include <QString>
#include <QWidget>

#include <vector>

class QPainter;

namespace stw {

class Chart : public QWidget {
  Q_OBJECT
 public:
  explicit Chart(QWidget* parent = nullptr);

  // Empty when the chart can draw, otherwise why it cannot, for the user.
  const QString& problem() const { return problem_; }

  // Every point of every set becomes 0; titles, legends and spacings stay.
  void resetValues();

  void setChartTitle(const QString& text) { title_ = text; }
  QString chartTitle() const { return title_; }
  void setLeftAxisTitle(const QString& text) { leftTitle_ = text; }
  void setBottomAxisTitle(const QString& text) { bottomTitle_ = text; }

  void setDataSetCount(int count);
  int dataSetCount() const { return setCount_; }
  void setPointCount(int count);
  int pointCount() const { return pointCount_; }
  // 6 is the line chart, the only kind drawn; other codes are kept but drawn as lines too.
  void setChartKind(int kind) { kind_ = kind; }
  int chartKind() const { return kind_; }
  // A tick on the horizontal axis every n points, and a label every n points
  // (every 2n, 3n ... points where ticks or labels every n would run together).
  void setTickSpacing(int points) { tickSpacing_ = points < 1 ? 1 : points; }
  int tickSpacing() const { return tickSpacing_; }
  void setLabelSpacing(int points) { labelSpacing_ = points < 1 ? 1 : points; }
  int labelSpacing() const { return labelSpacing_; }

  // Where each point sits along the horizontal axis, in real units, in place of
  // its number: a number (miles) or a clock (seconds, labelled h:mm), with
  // labels and ticks at round values of it; the axis spans from..to and every
  // point. It holds while it has a value for every point; then the spacings
  // above are not used.
  using AxisFormat = drawing::AxisFormat;
  void setHorizontalScale(std::vector<double> at, AxisFormat format, double from, double to);
  void clearHorizontalScale() { scale_ = {}; }
  const drawing::HorizontalScale& horizontalScale() const { return scale_; }
  // Every line breaks before each of these points (1-based): nothing joins the
  // point to the one before it, as where a recording was paused.
  void setLineBreaks(std::vector<int> beforePoints);
  const std::vector<int>& lineBreaks() const { return breaks_; }

  // 1-based; the next appendValue() goes to the set's point 1.
  void setCurrentSet(int set);
  // Stores the value at the next point of the current set; past pointCount() it is dropped.
  void appendValue(double value);
  // The current set's legend.
  void setSeriesLegend(const QString& text);
  QString seriesLegend(int set) const;

  // Draws the chart anew from the settings and values.
  void redrawChart();
  // How many times the chart has been drawn anew.
  int redrawCount() const { return redraws_; }
  // Prints the chart as drawn on the current printer (or, with none installed,
  // to a PDF file the user names). Empty on success or when the user cancelled,
  // otherwise a message for the user.
  QString printChart();

  // The pointCount() values of a set (1-based), as stored.
  std::vector<double> points(int set) const;

  // What is drawn: the lines (legend and every point, as the last redraw handed
  // them to the engine), the axis titles, the points that carry a tick and
  // those that carry a label on the horizontal axis.
  using DrawnLine = drawing::Line;
  const std::vector<DrawnLine>& drawnLines() const { return drawn_; }
  QString drawnTitle() const;
  QString drawnLeftTitle() const;
  QString drawnBottomTitle() const;
  std::vector<int> drawnTickPoints() const;
  std::vector<int> drawnLabelPoints() const;
  // The horizontal axis as drawn on either kind of axis: its labels, where
  // each stands and what it reads, and where its ticks are.
  std::vector<drawing::AxisLabel> drawnLabels() const;
  std::vector<double> drawnTicks() const;
  // The scale and the breaks of the last redraw, as the lines are.
  const drawing::HorizontalScale& drawnScale() const { return drawnScale_; }
  const std::vector<int>& drawnBreaks() const { return drawnBreaks_; }
  // How many pieces each line is drawn in: one more for each break in it.
  std::vector<int> drawnPieces() const;
  // Where the lines are plotted, in this widget's coordinates.
  QRectF drawnPlotArea() const;
  // The lines as the engine plots them: each reduced to the points its pixel
  // columns can show, or every point once setReducedToPixels(false).
  std::vector<DrawnLine> plottedLines() const;
  // Tests: the lines drawn through every point, to compare with the reduced ones.
  void setReducedToPixels(bool on);

  // Paints the chart as drawn into target on the painter's device (the
  // printer's, for printChart()), keeping its proportions.
  void renderChart(QPainter& painter, const QRectF& target);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  std::vector<double>& valuesOf(int set);
  // The engine, sized to this widget first (a hidden widget hears of its size only once shown).
  QWidget* engine() const;

  QString title_;
  QString leftTitle_;
  QString bottomTitle_;
  int setCount_ = 1;
  int pointCount_ = 0;
  int kind_ = 6;
  int tickSpacing_ = 1;
  int labelSpacing_ = 1;
  drawing::HorizontalScale scale_;
  std::vector<int> breaks_;
  int currentSet_ = 1;
  int nextPoint_ = 0;
  int redraws_ = 0;
  const drawing::Api* drawing_ = nullptr;
  QWidget* engine_ = nullptr;
  QString problem_;
  // Sets beyond dataSetCount() keep their values and legends; they are just not drawn.
  std::vector<std::vector<double>> values_;
  std::vector<QString> legends_;
  // The lines of the last redraw, for the accessible table: the values set
  // since then are not drawn yet.
  std::vector<DrawnLine> drawn_;
  drawing::HorizontalScale drawnScale_;
  std::vector<int> drawnBreaks_;
};

// The chart's table of points for assistive technology (charttable.cpp).
// Hands QAccessible the factory of the table, once; every chart calls it.
void InstallChartTable();
// Tells assistive technology that the chart was drawn anew; its table is
// rebuilt when it is next asked for.
void ChartTableRedrawn(Chart* chart);
// How many tables of points the charts have built so far.
long long ChartTableBuilds();

}  // namespace stw

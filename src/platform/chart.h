#pragma once
// A line chart with several data sets, driven through classic chart-control
// settings: titles, set and point counts, axis spacing, a current set that
// values are appended to, legends, and the redraw and print commands. Every
// setting keeps its value until it is written again; nothing shows until
// RedrawChart. The read-back accessors serve the tests as much as the program.

#include <QString>
#include <QtCharts/QChartView>

#include <vector>

class QGraphicsPathItem;

namespace stw {

class Chart : public QChartView {
  Q_OBJECT
 public:
  explicit Chart(QWidget* parent = nullptr);

  // Every point of every set becomes 0; titles, legends and spacings stay.
  void ResetValues();

  void ChartTitle(const QString& text) { title_ = text; }
  QString ChartTitle() const { return title_; }
  void LeftAxisTitle(const QString& text) { leftTitle_ = text; }
  QString LeftAxisTitle() const { return leftTitle_; }
  void BottomAxisTitle(const QString& text) { bottomTitle_ = text; }
  QString BottomAxisTitle() const { return bottomTitle_; }

  void SetCount(int count);
  int SetCount() const { return setCount_; }
  void PointCount(int count);
  int PointCount() const { return pointCount_; }
  // 6 is the line chart, the only kind drawn; other codes are kept but drawn as lines too.
  void ChartKind(int kind) { kind_ = kind; }
  int ChartKind() const { return kind_; }
  // A tick on the horizontal axis every n points, and a label every n points
  // (every 2n, 3n ... points where ticks or labels every n would run together).
  void TickSpacing(int points) { tickSpacing_ = points < 1 ? 1 : points; }
  int TickSpacing() const { return tickSpacing_; }
  void LabelSpacing(int points) { labelSpacing_ = points < 1 ? 1 : points; }
  int LabelSpacing() const { return labelSpacing_; }

  // 1-based; the next AppendValue goes to the set's point 1.
  void CurrentSet(int set);
  int CurrentSet() const { return currentSet_; }
  // Stores the value at the next point of the current set; past PointCount it is dropped.
  void AppendValue(double value);
  void SeriesLegend(const QString& text);
  QString SeriesLegend(int set) const;

  // Draws the chart anew from the settings and values.
  void RedrawChart();
  // How many times the chart has been drawn anew.
  int Redraws() const { return redraws_; }
  // Prints the chart as drawn on the current printer (or, with none installed,
  // to a PDF file the user names). Empty on success or when the user cancelled,
  // otherwise a message for the user.
  QString PrintChart();

  // The PointCount values of a set (1-based), as stored.
  std::vector<double> Points(int set) const;

  // What is drawn: the lines (legend and points), the axis titles, the points
  // that carry a tick and those that carry a label on the horizontal axis.
  struct DrawnLine {
    QString legend;
    std::vector<double> values;
  };
  std::vector<DrawnLine> DrawnLines() const;
  QString DrawnTitle() const;
  QString DrawnLeftTitle() const;
  QString DrawnBottomTitle() const;
  std::vector<int> DrawnTickPoints() const;
  std::vector<int> DrawnLabelPoints() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  int DrawnLabelStep() const;
  void LayOutLabels();
  void DrawTicks();
  std::vector<double>& SetValues(int set);

  QString title_;
  QString leftTitle_;
  QString bottomTitle_;
  int setCount_ = 1;
  int pointCount_ = 0;
  int kind_ = 6;
  int tickSpacing_ = 1;
  int labelSpacing_ = 1;
  int currentSet_ = 1;
  int nextPoint_ = 0;
  int labelStep_ = 0;
  int redraws_ = 0;
  QGraphicsPathItem* ticks_ = nullptr;  // the tick marks: every TickSpacing points, or a multiple of it
  // Sets beyond SetCount keep their values and legends; they are just not drawn.
  std::vector<std::vector<double>> values_;
  std::vector<QString> legends_;
};

}  // namespace stw

#pragma once
// What the drawing library (libstridewise-drawing.so) offers the program: a
// chart engine drawn with QtCharts and the printer of QtPrintSupport. The
// program links neither: loading them at start costs memory and time before the
// main window shows, for windows most sessions never open. The library is
// opened on the first graph window, print or print setup, and never closed.
//
// Only plain data and Qt Core, Gui and Widgets types cross, through one table
// of functions, so neither side depends on the other's classes. The library
// keeps no state of the program's: everything it draws or prints comes in here.

#include <QFont>
#include <QRectF>
#include <QString>

#include <vector>

class QPagedPaintDevice;
class QPainter;
class QWidget;

namespace stw::drawing {

// Raised whenever the table or anything it passes changes, so that a library
// left over from another build is refused instead of misread.
inline constexpr int kVersion = 3;

struct Line {
  QString legend;
  std::vector<double> values;
};

// How the horizontal axis reads: the points' numbers from 1, or where each
// point sits in real units, a number (miles, kilometres) or a clock (seconds,
// labelled h:mm).
enum class AxisFormat { PointNumber, Number, Clock };

struct HorizontalScale {
  AxisFormat format = AxisFormat::PointNumber;
  // Where each point sits, never decreasing; used when it holds a value for
  // every point, else the points are numbered.
  std::vector<double> at;
  // The axis spans at least from to to, and every point.
  double from = 0;
  double to = 0;
};

// One drawing of the chart: its titles and fonts, and lines over pointCount
// points, numbered from 1 with ticks and labels every so many points, or
// placed on a scale with ticks and labels at round values of it. The lines
// break before each point in breaks (1-based): nothing joins it to the point
// before.
struct ChartPicture {
  QString title;
  QString leftTitle;
  QString bottomTitle;
  QFont titleFont;
  QFont legendFont;
  QFont labelFont;
  QFont axisTitleFont;
  int pointCount = 0;
  int tickSpacing = 1;
  int labelSpacing = 1;
  std::vector<Line> lines;
  HorizontalScale scale;
  std::vector<int> breaks;
};

// A label of the horizontal axis: where it stands (a point's number, or a
// value of the scale) and what it reads.
struct AxisLabel {
  double at = 0;
  QString text;
};

enum class DrawnText { Title, LeftTitle, BottomTitle };
enum class DrawnPoints { Ticks, Labels };

struct PrinterFacts {
  QString name;
  QString pdfFile;  // the PDF file it writes to, empty when it prints on paper
  bool valid = false;
};

struct Api {
  int version;

  // A chart engine, a child of parent that the caller keeps the size of parent.
  QWidget* (*createChart)(QWidget* parent);
  void (*drawChart)(QWidget* chart, const ChartPicture& picture);
  // What the engine has drawn, as laid out for its present size; empty before the
  // first drawing. Its lines hold only the points their pixel columns show.
  std::vector<Line> (*drawnLines)(const QWidget* chart);
  QString (*drawnText)(const QWidget* chart, DrawnText which);
  std::vector<int> (*drawnPoints)(const QWidget* chart, DrawnPoints which);
  // The horizontal axis's labels and ticks as laid out for the present size,
  // on either kind of axis.
  std::vector<AxisLabel> (*drawnLabels)(const QWidget* chart);
  std::vector<double> (*drawnTicks)(const QWidget* chart);
  // How many pieces each line is drawn in: one, and one more for each break
  // that falls between two of its points.
  std::vector<int> (*drawnPieces)(const QWidget* chart);
  // Where the lines are plotted, in the chart's own coordinates.
  QRectF (*plotArea)(const QWidget* chart);
  // Paints the chart as drawn into target, keeping its proportions.
  // Its lines are reduced for the pixels of the painter's device meanwhile.
  void (*renderChart)(QWidget* chart, QPainter& painter, const QRectF& target);
  // Tests: whether the lines are reduced to what their pixels show (the
  // default) or drawn through every point.
  void (*reduceChartToPixels)(QWidget* chart, bool on);

  // The current printer: the system's default until print setup picks another.
  // It is made on first use and serves every print until dropPrinter().
  QPagedPaintDevice* (*printer)();
  PrinterFacts (*printerFacts)();
  // Whether the system has a printer at all (a question to the print system).
  bool (*anyPrinterInstalled)();
  // Sends the printer's output to a PDF file, or back to paper with an empty name.
  void (*printToPdf)(const QString& file);
  void (*setDocumentName)(const QString& name);
  // Whether the document printed since it began has failed or been aborted.
  bool (*printFailed)();
  // The standard print dialog as print setup; false when the user cancelled.
  bool (*showPrintSetup)(QWidget* parent);
  void (*dropPrinter)();
};

// The library's one exported symbol, an extern "C" function of this type.
using Entry = const Api* (*)();
inline constexpr char kEntryName[] = "stw_drawing_api";

}  // namespace stw::drawing

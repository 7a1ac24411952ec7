#pragma once
// RunDetailsWindow (object name RunDetails): what a run's recording holds.
// The summary, the splits per mile or kilometre, the watch's laps, pace, heart
// rate and elevation along the run (against distance or elapsed time, the
// lines broken at the pauses), and the route to scale. Non-modal; it keeps its own copy of the recording, so the
// caller may let its own go. Printing prints all of it.

#include "exchange/runtrack.h"

#include <QString>
#include <QWidget>

#include <vector>

class QLineEdit;
class QPagedPaintDevice;
class QPainter;
class QRadioButton;
class QTableWidget;
class QTabWidget;
class QPushButton;

namespace stw {

class Chart;

// The route drawn to scale (object name Route): north up, a green dot at the
// start, a red square at the finish, a break in the line for each pause, and a
// scale bar in miles and kilometres under it.
class RoutePanel : public QWidget {
 public:
  // The track is read on every paint: it must outlive the panel.
  RoutePanel(const RunTrack& track, QWidget* parent);

  // Where the route is fitted in a panel of this size: inside a margin, above the scale bar.
  static QRectF routeArea(const QSizeF& size);
  // Paints the panel's picture into target (the panel's own rectangle on
  // screen, a part of the page when printed).
  void paintRoute(QPainter& painter, const QRectF& target) const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void describe();

  const RunTrack& track_;
};

class RunDetailsWindow : public QWidget {
  Q_OBJECT
 public:
  // runDate and comment are the run log's, as the main list shows them.
  RunDetailsWindow(RunTrack track, const QString& runDate, const QString& comment, QWidget* parent = nullptr);

  // Prints everything the window shows on the current printer (or to a PDF
  // file). Empty on success or when the user cancelled, otherwise a message.
  QString printDetails();

  // The summary, each a read-only box named for what it holds.
  std::vector<QLineEdit*> summaryBoxes;
  QRadioButton* milesOption = nullptr;
  QRadioButton* kilometresOption = nullptr;
  QTableWidget* splitsTable = nullptr;
  QTableWidget* lapsTable = nullptr;
  RoutePanel* routePanel = nullptr;
  QRadioButton* distanceOption = nullptr;
  QRadioButton* timeOption = nullptr;
  QTabWidget* chartTabs = nullptr;
  Chart* paceChart = nullptr;
  Chart* heartRateChart = nullptr;
  Chart* elevationChart = nullptr;
  QPushButton* printButton = nullptr;
  QPushButton* printSetupButton = nullptr;
  QPushButton* closeButton = nullptr;

 private:
  void createControls(const QString& runDate, const QString& comment);
  void fillTables();
  void drawCharts();
  void paintPages(QPainter& painter, QPagedPaintDevice& printer);

  RunTrack track_;
  QString runDate_;
  QString comment_;
};

}  // namespace stw

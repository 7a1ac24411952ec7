#pragma once
// GraphWindow (object name Graph2), the graph window: one chart filling the client area under the Options
// menu. It opens on the distance of every run; the graph options window writes
// other graphs into its chart.

#include "runlog/runlog.h"

#include <QMainWindow>

class QAction;
class QMenu;

namespace stw {

class Chart;
struct GraphSeries;

class GraphWindow : public QMainWindow {
  Q_OBJECT
 public:
  explicit GraphWindow(const RunLog& runs);

  // Writes a graph's titles, settings, values and legends into the chart and redraws it.
  void drawGraph(const GraphSeries& series);

  // The chart control; its object name is the window's own, GraphWindow.
  Chart* chart = nullptr;

  QMenu* optionsMenu = nullptr;
  QAction* graphTypeAction = nullptr;
  QAction* printGraphAction = nullptr;
  QAction* printSetupAction = nullptr;
  QAction* exitAction = nullptr;

 Q_SIGNALS:
  // Options > Graph Type: the graph options window, shown modally.
  void graphTypeRequested();
  // Closed by its close box or by Exit; this window is done with.
  void returnedToMainWindow();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void load();
  void createMenus();
  void printGraph();

  const RunLog& runs_;
};

}  // namespace stw

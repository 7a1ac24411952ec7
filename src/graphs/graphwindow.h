#pragma once
// GraphWindow (object name Graph2), the graph window: one chart filling the client area under the Options
// menu. It opens on the distance of every run; the graph options window writes
// other graphs into its chart.

#include "runlog/runlog.h"

#include "graphs/series.h"

#include <QMainWindow>

#include <functional>
#include <vector>

class QAction;
class QMenu;

namespace stw {

class Chart;

class GraphWindow : public QMainWindow {
  Q_OBJECT
 public:
  // vdotRuns gives the runs of the VDOT graph, from the records' logic; without
  // it that graph says it cannot be drawn.
  using VdotRuns = std::function<std::vector<VdotRun>()>;
  explicit GraphWindow(const RunLog& runs, VdotRuns vdotRuns = {});
  // The shoes' miles by month, from the store; without it that graph says there are none.
  void useShoeMonths(std::function<ShoeMonths()> shoeMonths) { shoeMonths_ = std::move(shoeMonths); }

  // Writes a graph's titles, settings, values and legends into the chart and redraws it.
  void drawGraph(const GraphSeries& series);

  // The chart control; its object name is the window's own, GraphWindow.
  Chart* chart = nullptr;

  QMenu* optionsMenu = nullptr;
  QAction* graphTypeAction = nullptr;
  QAction* vdotGraphAction = nullptr;
  QAction* shoeGraphAction = nullptr;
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
  // Options > VDOT Over Time: drawn here, as the graph options window has no room for a tenth button.
  void drawVdotGraph();
  void drawShoeGraph();

  const RunLog& runs_;
  VdotRuns vdotRuns_;
  std::function<ShoeMonths()> shoeMonths_;
};

}  // namespace stw

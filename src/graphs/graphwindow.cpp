/*
 * Shows one graph at a time in a chart that fills the window, starting with the default graph of
 * the runs. The menu actions ask for another graph type, draw the VDOT or shoe graph, print, or
 * close. Whatever its source, a graph arrives as a GraphSeries and passes through drawGraph, which
 * clears the chart and fills it again. Closing tells the rest of the program through
 * returnedToMainWindow.
 */
#include "graphs/graphwindow.h"

#include "graphs/series.h"
#include "platform/chart.h"
#include "platform/dialogs.h"
#include "platform/look.h"
#include "platform/pictures.h"
#include "platform/printer.h"
#include "platform/twips.h"

#include <QCloseEvent>
#include <QMenuBar>
#include <QShortcut>
#include <QTimer>

namespace stw {

// The runs are held by reference and must outlive the window; vdotRuns may be empty, and
// drawVdotGraph then works from the runs.
GraphWindow::GraphWindow(const RunLog& runs, VdotRuns vdotRuns)
    : QMainWindow(nullptr), runs_(runs), vdotRuns_(std::move(vdotRuns)) {
  setObjectName(QStringLiteral("Graph2"));
  setWindowTitle(QStringLiteral("Stridewise - Graphs"));
  setWindowIcon(ProgramIcon());
  createMenus();
  // As the central widget the chart always covers the client area, also after a resize.
  chart = new Chart(this);
  // The chart shares the window's object name. A findChild for it on the window gives the chart,
  // since the search leaves out the window itself.
  chart->setObjectName(QStringLiteral("Graph2"));
  setCentralWidget(chart);
  SizeWindowTw(this, chart, 8610, 5430, true);
  // The window opens at its given size but may be made smaller than that.
  chart->setMinimumSize(Twips(2400), Twips(1500));
  SetGreyBackground(this);
  // Draws into the chart, so the chart must exist by now.
  load();
  // A chart that cannot draw leaves nothing to show: once the window is up,
  // say why and go back to the window that opened it.
  if (!chart->problem().isEmpty())
    QTimer::singleShot(0, this, [this] {
      MsgBox(this, chart->problem(), BoxStyle::Exclamation);
      // This passes through closeEvent, so returnedToMainWindow is emitted here too.
      close();
    });
}

void GraphWindow::createMenus() {
  optionsMenu = menuBar()->addMenu(QStringLiteral("&Options"));
  optionsMenu->setObjectName(QStringLiteral("OptionsMenu"));
  auto item = [this](const char* caption, const char* name) {
    QAction* action = optionsMenu->addAction(QLatin1String(caption));
    action->setObjectName(QLatin1String(name));
    return action;
  };
  graphTypeAction = item("&Graph Type", "GraphTypeMenu");
  vdotGraphAction = item("&VDOT Over Time", "VdotGraphMenu");
  shoeGraphAction = item("S&hoe Miles by Month", "ShoeGraphMenu");
  printGraphAction = item("&Print Graph", "PrintGraphMenu");
  printSetupAction = item("Print &Setup", "PrintSetupMenu");
  exitAction = item("E&xit", "ExitMenu");

  // A signal joined to a signal: the window only passes the request on, and whoever listens opens
  // the options.
  connect(graphTypeAction, &QAction::triggered, this, &GraphWindow::graphTypeRequested);
  connect(vdotGraphAction, &QAction::triggered, this, &GraphWindow::drawVdotGraph);
  connect(shoeGraphAction, &QAction::triggered, this, &GraphWindow::drawShoeGraph);
  connect(printGraphAction, &QAction::triggered, this, &GraphWindow::printGraph);
  connect(printSetupAction, &QAction::triggered, this, [this] { ShowPrintSetup(this); });
  connect(exitAction, &QAction::triggered, this, &GraphWindow::close);
  // Unlike QDialog, QMainWindow does not close on Escape by itself. Going through the action keeps
  // the key and the menu item alike.
  connect(new QShortcut(Qt::Key_Escape, this), &QShortcut::activated, exitAction, &QAction::trigger);
}

void GraphWindow::load() {
  if (windowState() == Qt::WindowNoState) CentreOnScreen(this);
  drawGraph(DefaultGraph(runs_));
}

void GraphWindow::drawGraph(const GraphSeries& s) {
  // Values are appended below, so those of the previous graph must go first.
  chart->resetValues();
  chart->setBottomAxisTitle(QString::fromStdString(s.bottomAxisTitle));
  chart->setLeftAxisTitle(QString::fromStdString(s.leftAxisTitle));
  chart->setDataSetCount(s.setCount);
  chart->setChartTitle(QString::fromStdString(s.chartTitle));
  chart->setChartKind(kLineChart);
  chart->setPointCount(s.pointCount);
  // Spacings are optional; when one is not given, the chart keeps what resetValues left.
  if (s.tickSpacing) chart->setTickSpacing(*s.tickSpacing);
  if (s.labelSpacing) chart->setLabelSpacing(*s.labelSpacing);
  // The chart counts its sets from 1, the vectors from 0: values[0] goes to set 1, values[1] to
  // set 2.
  for (std::size_t k = 0; k < s.values.size(); ++k) {
    chart->setCurrentSet(static_cast<int>(k) + 1);
    for (double v : s.values[k]) chart->appendValue(v);
  }
  // Legends have a loop of their own, so a series may have fewer legends than sets, or none.
  for (std::size_t k = 0; k < s.legends.size(); ++k) {
    chart->setCurrentSet(static_cast<int>(k) + 1);
    chart->setSeriesLegend(QString::fromStdString(s.legends[k]));
  }
  chart->redrawChart();
}

void GraphWindow::drawVdotGraph() {
  // The callback is asked at each use, so the graph follows the data as it stands then.
  const GraphResult result = vdotRuns_ ? VdotGraph(vdotRuns_()) : RunGraph(GraphKind::Vdot, runs_, PickLists{}, {});
  if (!result.series) {
    MsgBox(this, QString::fromStdString(result.message), BoxStyle::Exclamation, QStringLiteral("VDOT Over Time"));
    return;
  }
  drawGraph(*result.series);
}

void GraphWindow::drawShoeGraph() {
  // With no callback set, an empty ShoeMonths goes in, and the result decides between graph and
  // message.
  const GraphResult result = ShoeMilesGraph(shoeMonths_ ? shoeMonths_() : ShoeMonths{});
  if (!result.series) {
    MsgBox(this, QString::fromStdString(result.message), BoxStyle::Exclamation, QStringLiteral("Shoe Miles by Month"));
    return;
  }
  drawGraph(*result.series);
}

void GraphWindow::printGraph() {
  // An empty text means there is nothing to report.
  QString problem = chart->printChart();
  if (!problem.isEmpty()) MsgBox(this, problem, BoxStyle::Exclamation, QStringLiteral("Print Graph"));
}

void GraphWindow::closeEvent(QCloseEvent* event) {
  // Leaving by the close box or by Exit alike: the main window comes back, and
  // the next opening starts again from the default graph.
  Q_EMIT returnedToMainWindow();
  // Accepting lets Qt hide the window, after the signal's direct receivers have run.
  event->accept();
}

}  // namespace stw

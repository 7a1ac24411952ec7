// The graph window: the default graph, the chart following the client area,
// printing, print setup, and leaving.

#include "graphs/graphoptionswindow.h"
#include "graphs/graphwindow.h"
#include "main/mainwindow.h"
#include "platform/chart.h"
#include "platform/printer.h"
#include "stats/runlistpagewindow.h"
#include "support/fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QGraphicsTextItem>
#include <QGraphicsView>
#include <QImage>
#include <QMenuBar>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <map>
#include <set>
#include <string>

namespace stw::test {
namespace {

// Drives the graph window through clicks, keys and menu actions, and judges it by the chart's
// drawn state, its pixels or the text of printed PDF files. Run or health data is written before
// startProgram(), then open() brings up the window and choose() switches it to another graph.
// DrawnTextRect() gives the layout tests their positions, and PdfText() reads printouts back. The
// tests share the fixture's dialogs_ script: fileNames holds the answers to coming save dialogs,
// and shown gathers the dialogs that appeared, so its size tells whether a step asked anything.
std::string TenRuns() {
  // Run 3 is 5 miles and 3 tenths; runs 4 and 8 are races.
  std::string text;
  // Row 3 comes out as 3,"March ",3,1995,30,0,5,3,"","T" and row 4 as 4,"March
  // ",4,1995,30,0,4,0,"","R". Apart from run 3 the distance equals the run number, so a value
  // drawn at the wrong point shows up at once.
  for (int i = 1; i <= 10; ++i)
    text += std::to_string(i) + ",\"March \"," + std::to_string(i) + ",1995,30,0," + std::to_string(i == 3 ? 5 : i) +
            "," + (i == 3 ? "3" : "0") + ",\"\",\"" + (i % 4 == 0 ? "R" : "T") + "\"\r\n";
  return text;
}

// Returns the text of a PDF through the pdftotext tool, where "-" sends the result to standard
// output. A tool that can't be started or runs over 30 seconds gives an empty string, so callers
// see it as missing text and not as an error of its own.
QString PdfText(const QString& path) {
  QProcess process;
  process.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
  if (!process.waitForFinished(30000)) return {};
  return QString::fromUtf8(process.readAllStandardOutput());
}

// Adds the two steps shared by these tests. Both need startProgram() to have run, since they reach
// the windows through forms_.
class Graph2Test : public ProgramFixture {
 protected:
  // Goes in by the main window's button, as a user would, so the main window must be visible at
  // the time. The check is an EXPECT because ASSERT macros can't be used in a function that
  // returns a value.
  GraphWindow& open() {
    QTest::mouseClick(forms_->mainWindow().graphsButton, Qt::LeftButton);
    EXPECT_NE(forms_->graphWindow(), nullptr);
    return *forms_->graphWindow();
  }

  // Picks a graph in CTRL from the Options menu.
  void choose(GraphWindow& graph, const char* button) {
    GraphOptionsWindow& ctrl = forms_->graphOptionsWindow();
    // Queued before the action is triggered, because the click has to happen while trigger() is
    // still running the options window. The lambda holds references to this call's locals, so it
    // must fire before choose() returns.
    QTimer::singleShot(0, &ctrl, [&] { QTest::mouseClick(find<QPushButton>(&ctrl, button), Qt::LeftButton); });
    graph.graphTypeAction->trigger();
  }
};

TEST_F(Graph2Test, OpensOnTheDistanceOfEveryRunWhateverRacesOnlySays) {
  writeFile(QStringLiteral("Rezured.dat"), TenRuns());
  startProgram();
  // Set before the graph opens, so that the ten points expected below prove the default graph
  // ignores the box; with it obeyed only runs 4 and 8 would be left.
  forms_->graphOptionsWindow().racesOnlyCheck->setChecked(true);
  GraphWindow& graph = open();
  EXPECT_TRUE(graph.isVisible());
  EXPECT_FALSE(forms_->mainWindow().isVisible());
  Chart* chart = find<Chart>(&graph, "Graph2");
  ASSERT_EQ(chart, graph.chart);
  EXPECT_EQ(chart->drawnTitle(), QStringLiteral("Runs by Distance"));
  EXPECT_EQ(chart->drawnLeftTitle(), QStringLiteral("Miles"));
  EXPECT_EQ(chart->drawnBottomTitle(), QStringLiteral("Run Number"));
  EXPECT_EQ(chart->pointCount(), 10);
  auto lines = chart->drawnLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].legend, QStringLiteral("Distance"));
  // The third value is run 3's 5 miles and 3 tenths joined into 5.3. The size is asserted first so
  // that the loop can't index past the drawn values.
  const std::vector<double> expected = {1, 2, 5.3, 4, 5, 6, 7, 8, 9, 10};
  ASSERT_EQ(lines[0].values.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_DOUBLE_EQ(lines[0].values[i], expected[i]) << i;
  // Below 26 runs no spacing is set: a tick and a label at every point.
  EXPECT_EQ(chart->drawnTickPoints(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  EXPECT_EQ(chart->drawnLabelPoints(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  EXPECT_TRUE(dialogs_.shown.empty());
}

TEST_F(Graph2Test, OpensOnAnEmptyRunLogWithoutAMessage) {
  startProgram();
  GraphWindow& graph = open();
  EXPECT_EQ(graph.chart->drawnTitle(), QStringLiteral("Runs by Distance"));
  EXPECT_EQ(graph.chart->pointCount(), 0);
  EXPECT_TRUE(dialogs_.shown.empty());
}

// Where a text of the drawing lies in the chart widget, found among the
// scene's text items; empty when there is none.
QRect DrawnTextRect(Chart* chart, const QString& text) {
  // Layout changes may still be waiting as posted events; delivering them first keeps the
  // positions from being stale.
  QCoreApplication::sendPostedEvents();
  auto* view = chart->findChild<QGraphicsView*>();
  if (!view || !view->scene()) return {};
  for (QGraphicsItem* item : view->scene()->items()) {
    auto* textItem = dynamic_cast<QGraphicsTextItem*>(item);
    // The whole text must match, so "1" doesn't find "10". Hidden items are passed over, and the
    // first visible match wins.
    if (!textItem || !textItem->isVisible() || textItem->toPlainText() != text) continue;
    // The scene rectangle takes in the item's rotation, so a title turned on its side comes back
    // taller than wide. The last step moves the result from the view's coordinates to the chart's.
    const QRect inView = view->mapFromScene(textItem->sceneBoundingRect()).boundingRect();
    return inView.translated(view->mapTo(chart, QPoint(0, 0)));
  }
  return {};
}

// The bottom title lies under the middle of the chart, below the left title,
// which lies at the chart's left beside the middle of the value axis: as the
// titles sit beside their axes, not in a corner.
void ExpectTitlesBesideTheirAxes(Chart* chart) {
  const QRect bottom = DrawnTextRect(chart, QStringLiteral("Run Number"));
  const QRect left = DrawnTextRect(chart, QStringLiteral("Miles"));
  // A failed ASSERT leaves only this helper; the calling test carries on after it.
  ASSERT_FALSE(bottom.isEmpty());
  ASSERT_FALSE(left.isEmpty());
  const QRect all = chart->rect();
  EXPECT_TRUE(all.contains(bottom)) << bottom.x() << "," << bottom.y();
  EXPECT_TRUE(all.contains(left)) << left.x() << "," << left.y();
  // The tolerances scale with the chart: at a width of 800 the title's middle may be 100 pixels
  // off centre.
  EXPECT_NEAR(bottom.center().x(), all.center().x(), all.width() / 8);
  EXPECT_GT(bottom.top(), left.bottom());
  EXPECT_GT(bottom.center().y(), all.top() + all.height() * 2 / 3);
  EXPECT_LT(left.right(), all.left() + all.width() / 8);
  EXPECT_GT(left.height(), left.width());  // turned to run along its axis
  // The value axis is taken to run from the chart's top to the bottom title, so its middle is
  // halfway between them. In a chart 600 high with the bottom title starting at 570, the left
  // title's centre must lie within 100 pixels of 285.
  EXPECT_NEAR(left.center().y(), (all.top() + bottom.top()) / 2, all.height() / 6);
}

TEST_F(Graph2Test, TheAxisTitlesSitBesideTheirAxesWithoutRuns) {
  startProgram();
  GraphWindow& graph = open();
  ASSERT_EQ(graph.chart->pointCount(), 0);
  ExpectTitlesBesideTheirAxes(graph.chart);
  // The empty graph's axis carries no label.
  EXPECT_TRUE(graph.chart->drawnLabelPoints().empty());
}

TEST_F(Graph2Test, TheAxisTitlesSitBesideTheirAxesWithRuns) {
  writeFile(QStringLiteral("Rezured.dat"), TenRuns());
  startProgram();
  ExpectTitlesBesideTheirAxes(open().chart);
}

TEST_F(Graph2Test, AOneRunGraphShowsItsPointAboveItsLabel) {
  writeFile(QStringLiteral("Rezured.dat"), "1,\"March \",1,1995,30,0,5,0,\"\",\"T\"\r\n");
  startProgram();
  Chart* chart = open().chart;
  ASSERT_EQ(chart->pointCount(), 1);
  EXPECT_EQ(chart->drawnLabelPoints(), std::vector<int>{1});
  const QRect label = DrawnTextRect(chart, QStringLiteral("1"));
  const QRect bottom = DrawnTextRect(chart, QStringLiteral("Run Number"));
  const QRect left = DrawnTextRect(chart, QStringLiteral("Miles"));
  ASSERT_FALSE(label.isEmpty());
  ASSERT_FALSE(bottom.isEmpty());
  QCoreApplication::sendPostedEvents();
  const QImage image = chart->grab().toImage().convertToFormat(QImage::Format_ARGB32);
  // Between the titles and above the axis's labels the chart draws in greys
  // but for its lines: every coloured pixel there is the line's.
  int coloured = 0;
  long long sumX = 0;
  for (int y = 0; y < label.top(); ++y)
    for (int x = left.right() + 1; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      // The spread between the strongest and weakest channel measures colour: any grey gives 0,
      // pure blue 255. Pixels under 80 are skipped, which leaves out faint tints.
      if (std::max({c.red(), c.green(), c.blue()}) - std::min({c.red(), c.green(), c.blue()}) < 80) continue;
      ++coloured;
      sumX += x;
    }
  // This has to stop the test when nothing is found, since the average below divides by the count.
  ASSERT_GE(coloured, 10) << "the one point is not drawn";
  // The mean column of the coloured pixels is the point's middle, which must stand within 3 pixels
  // of its label's.
  EXPECT_NEAR(static_cast<double>(sumX) / coloured, label.center().x(), 3);
}

TEST_F(Graph2Test, MenuAndTheChartFollowingTheClientArea) {
  startProgram();
  GraphWindow& graph = open();
  EXPECT_EQ(graph.optionsMenu->title(), QStringLiteral("&Options"));
  EXPECT_EQ(graph.optionsMenu->objectName(), QStringLiteral("OptionsMenu"));
  QStringList items;
  // Name and text are joined so that one comparison fixes both, along with the order of the
  // entries and the absence of extra ones; a separator would show up as a bare "=".
  for (QAction* action : graph.optionsMenu->actions())
    items << action->objectName() + QLatin1Char('=') + action->text();
  EXPECT_EQ(items, QStringList({QStringLiteral("GraphTypeMenu=&Graph Type"), QStringLiteral("VdotGraphMenu=&VDOT Over Time"),
                                QStringLiteral("ShoeGraphMenu=S&hoe Miles by Month"),
                                QStringLiteral("PrintGraphMenu=&Print Graph"),
                                QStringLiteral("PrintSetupMenu=Print &Setup"), QStringLiteral("ExitMenu=E&xit")}));
  // The last size is read when the list is built, before any resize, so the loop ends by going
  // back to the size the window opened with.
  for (QSize size : {QSize(900, 640), QSize(420, 300), graph.size()}) {
    graph.resize(size);
    QApplication::processEvents();
    // The client area is the window less the menu bar: with a bar 25 high, a 900 by 640 window
    // leaves 900 by 615 starting at y 25.
    QRect client = graph.rect().adjusted(0, graph.menuBar()->height(), 0, 0);
    EXPECT_EQ(graph.chart->geometry(), client) << size.width() << "x" << size.height();
    // QRect::bottom() is the last row inside the rectangle, hence the 1 added to reach the first
    // row below the bar.
    EXPECT_GE(graph.chart->y(), graph.menuBar()->geometry().bottom() + 1);
  }
}

TEST_F(Graph2Test, ACrowdedAxisDrawsEveryKthLabelAndTick) {
  // 1000 days of weight: a tick every 10 days and a label every 50.
  writeFile(QStringLiteral("Health.dat"), "\"January \",1,1995,180,60\r\n\"June \",1,1995,178,61\r\n"
                                          "\"September \",27,1997,176,62\r\n");
  // The last entry lies 365 + 366 + 269 = 1000 days after the first, so three entries yield a
  // thousand points: the axis counts days, not entries.
  startProgram();
  GraphWindow& graph = open();
  choose(graph, "CmdWeight");
  Chart* chart = graph.chart;
  ASSERT_EQ(chart->pointCount(), 1000);
  EXPECT_EQ(chart->tickSpacing(), 10);
  EXPECT_EQ(chart->labelSpacing(), 50);
  // Collects the distinct distances between neighbours: 1, 51, 101 gives just 50. A single gap
  // therefore means even spacing, while fewer than two points give an empty set and fail the size
  // checks below.
  auto steps = [](const std::vector<int>& points) {
    std::set<int> gaps;
    for (std::size_t i = 1; i < points.size(); ++i) gaps.insert(points[i] - points[i - 1]);
    return gaps;
  };
  std::map<int, int> labelStepAtWidth;
  for (int width : {1400, 420}) {
    graph.resize(width, 500);
    QApplication::processEvents();
    std::vector<int> labels = chart->drawnLabelPoints();
    std::set<int> labelGaps = steps(labels), tickGaps = steps(chart->drawnTickPoints());
    ASSERT_EQ(labelGaps.size(), 1u) << width;
    ASSERT_EQ(tickGaps.size(), 1u) << width;
    EXPECT_EQ(labels.front(), 1);
    // A narrow chart may thin the labels further, but only in whole multiples of the set spacing,
    // so 100 or 150 would pass and 75 would not.
    EXPECT_EQ(*labelGaps.begin() % 50, 0) << width;
    EXPECT_EQ(*tickGaps.begin() % 10, 0) << width;
    // Each label has room for its text.
    double room = (chart->width() - 90.0) * *labelGaps.begin() / 999;
    // A thousand points have 999 gaps, and 90 pixels are taken off the width first. At 1400 wide,
    // labels 50 apart get 1310 * 50 / 999, about 65 pixels; at 420 they would get about 16, so the
    // gap has to grow there.
    EXPECT_GE(room, QFontMetrics(chart->font()).horizontalAdvance(QStringLiteral("1000"))) << width;
    labelStepAtWidth[width] = *labelGaps.begin();
  }
  EXPECT_GT(labelStepAtWidth[420], labelStepAtWidth[1400]);
}

TEST_F(Graph2Test, PrintGraphPrintsTheTitlesAndLegends) {
  writeFile(QStringLiteral("Rezured.dat"), TenRuns());
  startProgram();
  GraphWindow& graph = open();
  choose(graph, "TimePace");
  const QString pdf = dir_.filePath(QStringLiteral("graph.pdf"));
  // The target file is set before printing, which is why no dialog is expected afterwards.
  PrintToPdfFile(pdf);
  graph.printGraphAction->trigger();
  EXPECT_TRUE(dialogs_.shown.empty());
  QString text = PdfText(pdf);
  for (const char* expected : {"Time & Pace Per Run", "Minutes", "Run Number", "Pace Per Mile", "Time Per Run"})
    EXPECT_TRUE(text.contains(QString::fromLatin1(expected))) << expected << " in:\n" << text.toStdString();
}

// Print setup's "print to file" is a choice of where printouts go, not a file
// to write: each printout after it asks for its file, offered in setup's folder.
TEST_F(Graph2Test, PrintSetupChoiceOfAFileAsksEachPrintForItsFile) {
  writeFile(QStringLiteral("Rezured.dat"), TenRuns());
  startProgram();
  GraphWindow& graph = open();
  const QString chosen = dir_.filePath(QStringLiteral("chosen.pdf"));
  // The chosen file already exists with known content, so the end of the test can tell whether any
  // printout touched it.
  writeFile(QStringLiteral("chosen.pdf"), "a file of the user's");
  ScriptPrintSetup(true, chosen);
  graph.printSetupAction->trigger();

  const QString first = dir_.filePath(QStringLiteral("first.pdf"));
  // One answer serves one save dialog. It isn't renewed before the second print, which makes that
  // one a cancel.
  dialogs_.fileNames = {first};
  graph.printGraphAction->trigger();
  ASSERT_EQ(dialogs_.shown.size(), 1u);
  EXPECT_TRUE(dialogs_.shown[0].saveFile);
  EXPECT_EQ(dialogs_.shown[0].text, dir_.filePath(QStringLiteral("Graph.pdf")));
  QString text = PdfText(first);
  EXPECT_TRUE(text.contains(QStringLiteral("Runs by Distance"))) << text.toStdString();

  // The second print asks again; cancelled, it writes nothing.
  const QByteArray firstBytes = [&] {
    // The first printout's bytes are kept before the next print, to be compared at the end.
    QFile f(first);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }();
  graph.printGraphAction->trigger();
  ASSERT_EQ(dialogs_.shown.size(), 2u);
  EXPECT_TRUE(dialogs_.shown[1].saveFile);

  // The run list's Print asks too.
  const QString list = dir_.filePath(QStringLiteral("list.pdf"));
  dialogs_.fileNames = {list};
  forms_->runListPageWindow().showRunListPreview(&forms_->mainWindow(), 0, 10);
  QTest::mouseClick(forms_->runListPageWindow().printButton, Qt::LeftButton);
  // The list of shown dialogs isn't cleared in this test, so the counts 1, 2, 3 prove that each
  // print asked exactly once.
  ASSERT_EQ(dialogs_.shown.size(), 3u);
  EXPECT_EQ(dialogs_.shown[2].text, dir_.filePath(QStringLiteral("Run List.pdf")));
  text = PdfText(list);
  EXPECT_TRUE(text.contains(QStringLiteral("Comments"))) << text.toStdString();

  // Neither setup's file nor the first printout was written over.
  EXPECT_EQ(readFile(QStringLiteral("chosen.pdf")), "a file of the user's");
  QFile f(first);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), firstBytes);
  // Two unreadable or empty files would compare equal, so the kept bytes must also hold something.
  EXPECT_FALSE(firstBytes.isEmpty());
}

// Each print without a printer asks for a PDF file of its own; a cancel prints
// nothing and says nothing.
TEST_F(Graph2Test, WithoutAPrinterPrintGraphOffersAPdfFile) {
  // With a printer installed the print wouldn't need to ask for a file, so the expectations below
  // hold only without one.
  if (!QPrinterInfo::availablePrinters().isEmpty()) GTEST_SKIP() << "a real printer is installed";
  writeFile(QStringLiteral("Rezured.dat"), TenRuns());
  startProgram();
  GraphWindow& graph = open();
  struct Case {
    const char* name;
    const char* typed;    // the name typed into the save dialog; empty cancels
    const char* written;  // the file that must hold the graph, if any
  };
  const Case cases[] = {
      {"a name ending in .pdf", "graph.pdf", "graph.pdf"},
      {"the ending added", "chart", "chart.pdf"},
      {"cancelled", "", nullptr},
  };
  QStringList written;
  for (const Case& c : cases) {
    // Emptied for each case so that the count of 1 below refers to this print alone.
    dialogs_.shown.clear();
    if (*c.typed) dialogs_.fileNames = {dir_.filePath(QString::fromLatin1(c.typed))};
    // Goes through the keyboard mnemonics: Alt+O opens the Options menu and P picks Print Graph.
    QTest::keyClick(&graph, Qt::Key_O, Qt::AltModifier);
    QTest::keyClick(graph.optionsMenu, Qt::Key_P);
    ASSERT_EQ(dialogs_.shown.size(), 1u) << c.name << ": " << dialogs_.shown.back().text.toStdString();
    EXPECT_TRUE(dialogs_.shown[0].saveFile) << c.name;
    EXPECT_EQ(dialogs_.shown[0].text, QStringLiteral("Graph.pdf")) << c.name;
    if (c.written) {
      written << QString::fromLatin1(c.written);
      const QString text = PdfText(dir_.filePath(QString::fromLatin1(c.written)));
      EXPECT_TRUE(text.contains(QStringLiteral("Runs by Distance"))) << c.name << ": " << text.toStdString();
    }
    // The expected names pile up over the cases and are sorted to match the directory listing:
    // "graph.pdf", then "chart.pdf|graph.pdf", and the same again after the cancel, which must add
    // no file.
    written.sort();
    EXPECT_EQ(QDir(dir_.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name).join(QLatin1Char('|')),
              written.join(QLatin1Char('|')))
        << c.name;
  }
}

TEST_F(Graph2Test, PrintSetupConfirmsWithOkNotPrint) {
  startProgram();
  GraphWindow& graph = open();
  // This test needs a dialog it can inspect, so no scripted answer may stand in for it.
  EndPrintSetupScript();
  QString title;
  QStringList buttons;
  // Queued ahead of the keys because the menu choice doesn't return while the modal dialog is
  // open. The lambda reads what it needs and then presses Escape, without which the test would
  // hang there.
  QTimer::singleShot(0, &graph, [&] {
    QWidget* dialog = QApplication::activeModalWidget();
    ASSERT_NE(dialog, nullptr);
    title = dialog->windowTitle();
    for (auto* box : dialog->findChildren<QDialogButtonBox*>())
      for (QAbstractButton* button : box->buttons()) buttons << button->text();
    QTest::keyClick(dialog, Qt::Key_Escape);
  });
  QTest::keyClick(&graph, Qt::Key_O, Qt::AltModifier);
  QTest::keyClick(graph.optionsMenu, Qt::Key_S);
  EXPECT_EQ(title, QStringLiteral("Print Setup"));
  EXPECT_TRUE(buttons.contains(QStringLiteral("OK"))) << buttons.join(QLatin1Char('|')).toStdString();
  // Taken by value because remove() edits the string. Dropping the ampersand lets "P&rint" be
  // recognised as "Print" too.
  for (QString text : buttons)
    EXPECT_FALSE(text.remove(QLatin1Char('&')).contains(QStringLiteral("Print"))) << text.toStdString();
}

TEST_F(Graph2Test, ExitAndCloseBoxReturnToTheMainWindowAndReopenOnTheDefaultGraph) {
  writeFile(QStringLiteral("Rezured.dat"), TenRuns());
  startProgram();
  for (bool byMenu : {true, false}) {
    SCOPED_TRACE(byMenu ? "Exit" : "close box");
    GraphWindow& graph = open();
    // Moves off the default graph, so that finding Runs by Distance after reopening proves the
    // choice wasn't kept.
    choose(graph, "CmdTime");
    EXPECT_EQ(graph.chart->drawnTitle(), QStringLiteral("Runs by Time"));
    // A QPointer turns null when its object is destroyed, which lets the test see the deletion
    // without touching a dead window.
    QPointer<GraphWindow> old(&graph);
    if (byMenu)
      graph.exitAction->trigger();
    else
      graph.close();
    EXPECT_TRUE(forms_->mainWindow().isVisible());
    EXPECT_EQ(forms_->graphWindow(), nullptr);
    // Deferred deletions normally wait for the event loop, which doesn't run here, so they are
    // delivered by hand. The forms have already let go of the window before this point.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(old.isNull());
    GraphWindow& again = open();
    EXPECT_EQ(again.chart->drawnTitle(), QStringLiteral("Runs by Distance"));
    EXPECT_EQ(again.chart->drawnLines().at(0).legend, QStringLiteral("Distance"));
    EXPECT_FALSE(forms_->mainWindow().isVisible());
    // Closing brings the main window back, where the next round's open() needs to click.
    again.close();
  }
}

}  // namespace
}  // namespace stw::test

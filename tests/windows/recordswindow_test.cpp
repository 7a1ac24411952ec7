// The records and predictions window: opened from the main window by its key,
// both tables worked by hand and read through QAccessible, the weeks the
// predictions look back over, a record from a recording, printing to a PDF
// file read back with pdftotext, and the VDOT graph from the graph window.

#include "graphs/graphwindow.h"
#include "main/mainwindow.h"
#include "platform/chart.h"
#include "platform/clock.h"
#include "platform/printer.h"
#include "stats/recordswindow.h"
#include "support/fixture.h"

#include <QAccessible>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QLineEdit>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>

namespace stw::test {
namespace {

// Today is 10 March 1995. 3.1 miles = 4988.97 m, 6.2 miles = 9977.93 m; VDOT = VO2 / %max:
//   1  1 Oct 1994    5 K 19:00 race  52.74
//   2  7 Jan 1995    5 K 21:00       46.91
//   3  4 Feb 1995   10 K 42:00 race  48.93
//   4 25 Feb 1995   2 mi 11:00       under 3 K, no VDOT
//   5 30 Feb 1995    5 K 18:00       56.17, but no calendar date, so never recent
//   6  5 Mar 1995    5 K 20:30       48.26
// (tests/logic/predictiontable_test.cpp works each of them out.)
const char kLog[] =
    "1,\"October \",1,1994,19,0,3,1,\"\",\"R\"\r\n"
    "2,\"January \",7,1995,21,0,3,1,\"\",\"T\"\r\n"
    "3,\"February \",4,1995,42,0,6,2,\"\",\"R\"\r\n"
    "4,\"February \",25,1995,11,0,2,0,\"\",\"T\"\r\n"
    "5,\"February \",30,1995,18,0,3,1,\"\",\"T\"\r\n"
    "6,\"March \",5,1995,20,30,3,1,\"\",\"T\"\r\n";

// A table's cells as a screen reader reads them, a row a line, cells joined by "|".
QStringList AccessibleRows(QWidget* table) {
  QStringList rows;
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(table);
  EXPECT_NE(iface, nullptr);
  if (!iface) return rows;
  QAccessibleTableInterface* cells = iface->tableInterface();
  EXPECT_NE(cells, nullptr);
  if (!cells) return rows;
  for (int r = 0; r < cells->rowCount(); ++r) {
    QStringList row;
    for (int c = 0; c < cells->columnCount(); ++c) {
      QAccessibleInterface* cell = cells->cellAt(r, c);
      row << (cell ? cell->text(QAccessible::Name) : QStringLiteral("?"));
    }
    rows << row.join(QLatin1Char('|'));
  }
  return rows;
}

QStringList PdfLines(const QString& pdf) {
  QProcess pdftotext;
  pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  EXPECT_TRUE(pdftotext.waitForFinished(30000));
  QStringList lines;
  for (const QString& line : QString::fromUtf8(pdftotext.readAllStandardOutput()).split(QLatin1Char('\n')))
    if (!line.simplified().isEmpty()) lines << line.simplified();
  return lines;
}

class RecordsTest : public ProgramFixture {
 protected:
  RecordsWindow& openByKey() {
    startWithRunLog(kLog);
    pressCtrlR();
    return forms_->recordsWindow();
  }

  void pressCtrlR() {
    MainWindow& list = forms_->mainWindow();
    list.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&list));
    QTest::keyClick(&list, Qt::Key_R, Qt::ControlModifier);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&forms_->recordsWindow()));
  }

  // Types a number of weeks into the weeks box, reached by its caption's letter.
  void typeWeeks(RecordsWindow& w, const char* weeks) {
    QTest::keyClick(&w, Qt::Key_W, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), w.weeksBox);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(weeks));
  }
};

TEST_F(RecordsTest, OpensFromTheMainWindowByItsKeyAndGoesBack) {
  RecordsWindow& w = openByKey();
  EXPECT_TRUE(w.isVisible());
  EXPECT_FALSE(forms_->mainWindow().isVisible());
  EXPECT_EQ(w.objectName(), QStringLiteral("Records"));
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Stridewise - Records and Predictions"));
  EXPECT_EQ(forms_->mainWindow().recordsAction->text(), QStringLiteral("&Records and Predictions\u2026"));
  // Every control inside the window.
  for (QWidget* control : w.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    EXPECT_TRUE(w.rect().contains(control->geometry())) << control->objectName().toStdString();

  QTest::keyClick(&w, Qt::Key_C, Qt::AltModifier);
  EXPECT_FALSE(w.isVisible());
  EXPECT_TRUE(forms_->mainWindow().isVisible());
  // And again, by Escape this time.
  pressCtrlR();
  ASSERT_TRUE(w.isVisible());
  QTest::keyClick(&w, Qt::Key_Escape);
  EXPECT_TRUE(forms_->mainWindow().isVisible());
}

TEST_F(RecordsTest, BothTablesReadAsTablesWithTheFiguresWorkedByHand) {
  RecordsWindow& w = openByKey();
  QAccessibleInterface* records = QAccessible::queryAccessibleInterface(w.recordsTable);
  ASSERT_NE(records, nullptr);
  EXPECT_EQ(records->role(), QAccessible::Table);
  EXPECT_EQ(records->text(QAccessible::Name), QStringLiteral("Personal records"));
  // 5 K: 18:00, 19:00 and 20:30 of the four; 21:00 is fourth. The 2 miles are no race distance.
  EXPECT_EQ(AccessibleRows(w.recordsTable),
            QStringList({QStringLiteral("Mile||no record yet|||"),
                         QStringLiteral("5 K|1|18:00|February 30, 1995|5|log"),
                         QStringLiteral("5 K|2|19:00|October 1, 1994|1|log"),
                         QStringLiteral("5 K|3|20:30|March 5, 1995|6|log"),
                         QStringLiteral("10 K|1|42:00|February 4, 1995|3|log"),
                         QStringLiteral("Half marathon||no record yet|||"),
                         QStringLiteral("Marathon||no record yet|||")}));

  QAccessibleInterface* predictions = QAccessible::queryAccessibleInterface(w.predictionsTable);
  ASSERT_NE(predictions, nullptr);
  EXPECT_EQ(predictions->role(), QAccessible::Table);
  EXPECT_EQ(predictions->text(QAccessible::Name), QStringLiteral("Race predictions"));
  // The last 12 weeks (from 17 December) hold runs 2, 3 and 6: the 10 K of run 3 is the best.
  // To the marathon, 42195 / 9977.93 = 4.22883: Riegel 2520 s × 4.22883^1.06 (4.61098) = 3:13:40;
  // Cameron 2520 × 4.22883 × f(9977.93) 13.77037 / f(42195) 12.40005 = 3:17:14; VDOT 48.93 there 3:14:10.
  EXPECT_EQ(AccessibleRows(w.predictionsTable),
            QStringList({QStringLiteral("Mile|6:04|5:57|5:52"), QStringLiteral("5 K|20:12|20:18|20:13"),
                         QStringLiteral("10 K|42:06|42:06|42:06"), QStringLiteral("Half marathon|1:32:53|1:33:15|1:32:49"),
                         QStringLiteral("Marathon|3:13:40|3:14:10|3:17:14")}));
  EXPECT_EQ(w.basisLabel->text(),
            QStringLiteral("Every prediction stands on run 3 of February 4, 1995: 6.2 miles in 42:00, VDOT 48.9, a race."));
  EXPECT_TRUE(w.modelsLabel->text().contains(QStringLiteral("the marathon is usually slower than any of them")));
  EXPECT_EQ(QAccessible::queryAccessibleInterface(w.weeksBox)->text(QAccessible::Name),
            QStringLiteral("Weeks the predictions look back"));
}

TEST_F(RecordsTest, TheWeeksTypedChangeTheRunThePredictionsStandOn) {
  RecordsWindow& w = openByKey();
  EXPECT_EQ(w.weeksBox->value(), 12);
  struct Case {
    const char* weeks;
    const char* basis;     // the start of the sentence under the table
    const char* marathon;  // its row
  } cases[] = {
      // Back to 10 September: the 5 K of 1 October (52.74). 4988.97 m in 19:00, to the marathon
      // 42195 / 4988.97 = 8.45766: Riegel 1140 × 8.45766^1.06 = 3:02:39; Cameron 1140 × 8.45766 ×
      // f(4988.97) 14.34252 / 12.40005 = 3:05:52; VDOT 52.74 there 3:02:17.
      {"26", "Every prediction stands on run 1 of October 1, 1994: 3.1 miles in 19:00, VDOT 52.7, a race.",
       "Marathon|3:02:39|3:02:17|3:05:52"},
      // 4 to 10 March: run 6 alone.
      {"1", "Every prediction stands on run 6 of March 5, 1995: 3.1 miles in 20:30, VDOT 48.3.", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.weeks);
    typeWeeks(w, c.weeks);
    EXPECT_EQ(w.weeksBox->value(), QString::fromLatin1(c.weeks).toInt());
    EXPECT_EQ(w.basisLabel->text(), QString::fromLatin1(c.basis));
    if (c.marathon) {
      EXPECT_EQ(AccessibleRows(w.predictionsTable).value(4), QString::fromLatin1(c.marathon));
    }
  }
  // A week in which nothing counts: the table is empty and the sentence says why.
  FixToday(QDate(1995, 2, 27));
  typeWeeks(w, "1");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
  EXPECT_EQ(AccessibleRows(w.predictionsTable).value(4), QStringLiteral("Marathon|||"));
  EXPECT_EQ(w.basisLabel->text(), QStringLiteral("No run of at least 3 K and 12 minutes in the last 1 weeks, so there "
                                                 "is nothing to predict from."));
}

// The runner's own distance, typed by keyboard: 2 miles adds a row with run 4
// (11:00), kept in STW.INI for the next opening; a typing that is no distance
// is refused with a message and the distances stay.
TEST_F(RecordsTest, ADistanceTheRunnerAddsHasItsRecords) {
  RecordsWindow& w = openByKey();
  QTest::keyClick(&w, Qt::Key_D, Qt::AltModifier);
  ASSERT_EQ(QApplication::focusWidget(), w.otherDistancesBox);
  QTest::keyClicks(w.otherDistancesBox, QStringLiteral("2, 1,5"));
  QTest::keyClick(w.otherDistancesBox, Qt::Key_Return);
  EXPECT_EQ(w.otherDistancesBox->text(), QStringLiteral("2, 1.5"));
  const QStringList rows = AccessibleRows(w.recordsTable);
  ASSERT_GE(rows.size(), 2);
  EXPECT_EQ(rows[rows.size() - 2], QStringLiteral("2 mi|1|11:00|February 25, 1995|4|log"));
  EXPECT_EQ(rows.back(), QStringLiteral("1.5 mi||no record yet|||"));
  EXPECT_EQ(OtherRecordDistances(), (std::vector<double>{2, 1.5}));
  EXPECT_TRUE(dialogs_.shown.empty());

  w.otherDistancesBox->selectAll();
  QTest::keyClicks(w.otherDistancesBox, QStringLiteral("2, far"));
  dialogs_.answers.push_back(1);
  QTest::keyClick(w.otherDistancesBox, Qt::Key_Return);
  ASSERT_EQ(dialogs_.shown.size(), 1u);
  EXPECT_EQ(w.otherDistancesBox->text(), QStringLiteral("2, 1.5"));
  EXPECT_EQ(OtherRecordDistances(), (std::vector<double>{2, 1.5}));
}

TEST_F(RecordsTest, ARecordFromARecordingIsListedAndOpensItsRun) {
  startWithRunLog(kLog);
  // A 5 K stretch of 18:30 inside run 2's recording: second, between runs 5 and 1.
  RecordsWindow w(program_->runs, [](const StandardDistance& d) -> std::vector<PersonalRecord> {
    if (d.name == "5 K") return {{2, 18 * 60 + 30, RecordSource::Recording}};
    return {};
  });
  QSignalSpy details(&w, &RecordsWindow::runDetailsRequested);
  w.openFromMainWindow(&forms_->mainWindow());
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  const QStringList rows = AccessibleRows(w.recordsTable);
  ASSERT_EQ(rows.size(), 7);
  EXPECT_EQ(rows[2], QStringLiteral("5 K|2|18:30|January 7, 1995|2|recording"));
  EXPECT_EQ(rows[3], QStringLiteral("5 K|3|19:00|October 1, 1994|1|log"));
  // Alt+R reaches the table; Enter on a log record opens nothing, on the recording's its run.
  QTest::keyClick(&w, Qt::Key_R, Qt::AltModifier);
  ASSERT_EQ(QApplication::focusWidget(), w.recordsTable);
  QTest::keyClick(w.recordsTable, Qt::Key_Home);
  QTest::keyClick(w.recordsTable, Qt::Key_Down);
  QTest::keyClick(w.recordsTable, Qt::Key_Return);
  EXPECT_EQ(details.count(), 0);
  QTest::keyClick(w.recordsTable, Qt::Key_Down);
  QTest::keyClick(w.recordsTable, Qt::Key_Return);
  ASSERT_EQ(details.count(), 1);
  EXPECT_EQ(details[0][0].toInt(), 2);
}

TEST_F(RecordsTest, PrintSendsBothTablesAndTheSentences) {
  RecordsWindow& w = openByKey();
  const QString pdf = dir_.filePath(QStringLiteral("records.pdf"));
  PrintToPdfFile(pdf);
  QTest::keyClick(&w, Qt::Key_P, Qt::AltModifier);
  EXPECT_TRUE(dialogs_.shown.empty());
  const QString printed = PdfLines(pdf).join(QLatin1Char('\n'));
  // pdftotext may close up "5 K" to "5K": the lines are compared without their blanks.
  const QString squeezed = QString(printed).remove(QLatin1Char(' '));
  for (const char* line : {"Personal records", "Distance Place Time Date Run Source",
                           "5 K 1 18:00 February 30, 1995 5 log", "10 K 1 42:00 February 4, 1995 3 log",
                           "Mile no record yet", "Distance Riegel VDOT Cameron", "Marathon 3:13:40 3:14:10 3:17:14",
                           "Half marathon 1:32:53 1:33:15 1:32:49"})
    EXPECT_TRUE(squeezed.contains(QString::fromLatin1(line).remove(QLatin1Char(' ')))) << line << "\n" << printed.toStdString();
  EXPECT_TRUE(printed.simplified().contains(QStringLiteral("stands on run 3 of February 4, 1995")));
  EXPECT_TRUE(printed.simplified().contains(QStringLiteral("usually slower than any of them")));
}

TEST_F(RecordsTest, TheGraphWindowDrawsEachRunsVdotFromItsOptionsMenu) {
  startWithRunLog(kLog);
  QTest::mouseClick(forms_->mainWindow().graphsButton, Qt::LeftButton);
  GraphWindow* graph = forms_->graphWindow();
  ASSERT_NE(graph, nullptr);
  QTest::keyClick(graph, Qt::Key_O, Qt::AltModifier);
  QTest::keyClick(graph->optionsMenu, Qt::Key_V);
  EXPECT_TRUE(dialogs_.shown.empty());
  Chart* chart = graph->chart;
  EXPECT_EQ(chart->drawnTitle(), QStringLiteral("VDOT Over Time"));
  // Runs 1, 2, 3, 5 and 6 count; February's best is run 5's 56.17; the races are runs 1 and 3.
  ASSERT_EQ(chart->drawnLines().size(), 3u);
  const double vdot[] = {52.74, 46.91, 48.93, 56.17, 48.26};
  const double monthBest[] = {52.74, 46.91, 56.17, 56.17, 48.26};
  // The races' line: 52.74 at run 1, halfway to 48.93 at run 2, then level.
  const double races[] = {52.74, 50.835, 48.93, 48.93, 48.93};
  EXPECT_EQ(chart->drawnLines()[2].legend, QStringLiteral("Races"));
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    ASSERT_EQ(chart->drawnLines()[0].values.size(), 5u);
    EXPECT_NEAR(chart->drawnLines()[0].values[static_cast<std::size_t>(i)], vdot[i], 0.01);
    EXPECT_NEAR(chart->drawnLines()[1].values[static_cast<std::size_t>(i)], monthBest[i], 0.01);
    EXPECT_NEAR(chart->drawnLines()[2].values[static_cast<std::size_t>(i)], races[i], 0.01);
  }
}

}  // namespace
}  // namespace stw::test

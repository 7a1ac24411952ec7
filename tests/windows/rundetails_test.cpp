// The Run Details window on hand-made recordings: what a screen reader reads of
// the summary, the splits and the charts, the unit and axis switches by
// keyboard, the route panel's pixels for a square track, and the printout.

#include "details/rundetailswindow.h"
#include "platform/chart.h"
#include "platform/printer.h"
#include "support/fixture.h"

#include "../logic/details_tracks.h"

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <map>

namespace stw::test {
namespace {

QString PdfText(const QString& path) {
  QProcess process;
  process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
  if (!process.waitForFinished(30000)) return {};
  return QString::fromUtf8(process.readAllStandardOutput());
}

// The 1.37-mile run with two laps taken on the button: the first at the mile,
// with half a minute stopped inside it.
RunTrack RunWithLaps() {
  RunTrack t = MileAndThirtySeven();
  t.laps = {{0, 510, 480, kMetersPerMile}, {510000, 199.8, 199.8, 0.37 * kMetersPerMile}};
  return t;
}

TrackPoint At(double seconds, double latitude, double longitude, bool afterPause = false) {
  TrackPoint p;
  p.timeMs = static_cast<long long>(seconds * 1000);
  p.latitude = latitude;
  p.longitude = longitude;
  p.afterPause = afterPause;
  return p;
}

// About 1112 m a side at 60° north (0.02° of longitude is as long as 0.01° of
// latitude there): from the south-west corner north, east, south, and halfway
// back west.
RunTrack Square(bool pauseAtNorthEast) {
  RunTrack t;
  t.points = {At(0, 60.00, 10.00), At(300, 60.01, 10.00), At(600, 60.01, 10.02, pauseAtNorthEast),
              At(900, 60.00, 10.02), At(1050, 60.00, 10.01)};
  return t;
}

// Every accessible value under the window, by its accessible name.
void CollectValues(QAccessibleInterface* iface, std::map<QString, QString>& values) {
  if (!iface) return;
  if (iface->role() == QAccessible::EditableText)
    values[iface->text(QAccessible::Name)] = iface->text(QAccessible::Value);
  for (int k = 0; k < iface->childCount(); ++k) CollectValues(iface->child(k), values);
}

QAccessibleTableInterface* TableOf(QWidget* widget) {
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
  return iface ? iface->tableInterface() : nullptr;
}

QString Cell(QAccessibleTableInterface* table, int row, int column) {
  QAccessibleInterface* cell = table->cellAt(row, column);
  return cell ? cell->text(QAccessible::Name) : QString();
}

class RunDetailsTest : public ProgramFixture {
 protected:
  RunDetailsWindow& open(RunTrack track) {
    window_ = std::make_unique<RunDetailsWindow>(std::move(track), QStringLiteral("March 10, 1995"),
                                                 QStringLiteral("Easy loop"));
    window_->show();
    window_->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    return *window_;
  }
  void TearDown() override {
    window_.reset();
    PrintToPdfFile({});
    ProgramFixture::TearDown();
  }

  std::unique_ptr<RunDetailsWindow> window_;
};

TEST_F(RunDetailsTest, TheSummaryAndTheSplitsReadThroughTheScreenReader) {
  RunDetailsWindow& w = open(RunWithLaps());
  EXPECT_EQ(w.objectName(), QStringLiteral("RunDetails"));
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Stridewise - Run Details"));
  EXPECT_FALSE(w.isModal());

  std::map<QString, QString> values;
  CollectValues(QAccessible::queryAccessibleInterface(&w), values);
  const std::pair<const char*, const char*> expected[] = {
      {"Date", "March 10, 1995"},
      {"Sport", "Running"},
      {"Device", "Test Watch"},
      {"Elapsed time", "11:20"},
      {"Moving time", "11:20"},
      {"Distance", "1.37 mi"},
      {"Distance in kilometres", "2.20 km"},
      {"Average pace", "8:16 /mi"},                 // 679.8 s over 1.37 miles
      {"Average pace per kilometre", "5:08 /km"},   // 679.8 s over 2.2048 km
      {"Average heart rate", "153 bpm"},           // (480 × 150 + 199.8 × 160) / 679.8
      {"Highest heart rate", "160 bpm"},
      {"Elevation gained", "13 m (43 ft)"},
      {"Elevation lost", "5 m (16 ft)"},
      {"Comment", "Easy loop"},
  };
  for (const auto& [name, value] : expected) {
    ASSERT_TRUE(values.count(QLatin1String(name))) << name;
    EXPECT_EQ(values[QLatin1String(name)], QLatin1String(value)) << name;
  }

  QAccessibleInterface* splits = QAccessible::queryAccessibleInterface(w.splitsTable);
  ASSERT_NE(splits, nullptr);
  EXPECT_EQ(splits->role(), QAccessible::Table);
  EXPECT_EQ(splits->text(QAccessible::Name), QStringLiteral("Splits per mile"));
  QAccessibleTableInterface* table = splits->tableInterface();
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(table->rowCount(), 2);
  const char* rows[2][5] = {{"1", "8:00", "8:00 /mi", "150 bpm", "+5 m (+16 ft)"},
                            {"0.37 mi", "3:20", "9:00 /mi", "160 bpm", "+3 m (+10 ft)"}};
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 5; ++c) EXPECT_EQ(Cell(table, r, c), QLatin1String(rows[r][c])) << r << "," << c;
  EXPECT_EQ(table->columnDescription(2), QStringLiteral("Pace"));

  // The lap on the button: its timer time, not the half minute stopped in it.
  QAccessibleTableInterface* laps = TableOf(w.lapsTable);
  ASSERT_NE(laps, nullptr);
  ASSERT_EQ(laps->rowCount(), 2);
  EXPECT_EQ(Cell(laps, 0, 1), QStringLiteral("8:00"));
  EXPECT_EQ(Cell(laps, 0, 2), QStringLiteral("1.00 mi"));
  EXPECT_EQ(Cell(laps, 1, 3), QStringLiteral("9:00 /mi"));

  // The charts read as their tables of points: 274 samples of 1.37 miles.
  QAccessibleTableInterface* heart = TableOf(w.heartRateChart);
  ASSERT_NE(heart, nullptr);
  ASSERT_EQ(heart->rowCount(), 274);
  EXPECT_EQ(Cell(heart, 273, 1), QStringLiteral("160"));
  EXPECT_EQ(Cell(heart, 0, 1), QStringLiteral("150"));
}

TEST_F(RunDetailsTest, MilesKilometresAndTheChartsAxisByKeyboard) {
  RunDetailsWindow& w = open(RunWithLaps());
  QTest::keyClick(&w, Qt::Key_K, Qt::AltModifier);
  EXPECT_TRUE(w.kilometresOption->isChecked());
  QAccessibleTableInterface* table = TableOf(w.splitsTable);
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(QAccessible::queryAccessibleInterface(w.splitsTable)->text(QAccessible::Name),
            QStringLiteral("Splits per kilometre"));
  ASSERT_EQ(table->rowCount(), 3);
  EXPECT_EQ(Cell(table, 0, 1), QStringLiteral("4:58"));  // 1000 m at 3.3528 m/s
  EXPECT_EQ(Cell(table, 2, 0), QStringLiteral("0.20 km"));
  EXPECT_EQ(Cell(TableOf(w.lapsTable), 0, 2), QStringLiteral("1.61 km"));
  EXPECT_EQ(w.paceChart->drawnLeftTitle(), QStringLiteral("Minutes per km"));

  // From the splits table back to the switch, and over to miles by the arrow.
  QTest::keyClick(&w, Qt::Key_L, Qt::AltModifier);
  EXPECT_EQ(QApplication::focusWidget(), w.splitsTable);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(QApplication::focusWidget(), w.kilometresOption);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
  EXPECT_TRUE(w.milesOption->isChecked());
  EXPECT_EQ(TableOf(w.splitsTable)->rowCount(), 2);

  // Alt and a letter moves the focus too, and picks.
  QTest::keyClick(&w, Qt::Key_K, Qt::AltModifier);
  QTest::keyClick(&w, Qt::Key_M, Qt::AltModifier);
  EXPECT_TRUE(w.milesOption->isChecked());
  EXPECT_EQ(QApplication::focusWidget(), w.milesOption);

  // The charts against moving time: a second a point for 680 seconds.
  QTest::keyClick(&w, Qt::Key_T, Qt::AltModifier);
  EXPECT_TRUE(w.timeOption->isChecked());
  EXPECT_EQ(w.paceChart->pointCount(), 680);
  EXPECT_EQ(w.paceChart->drawnBottomTitle(), QStringLiteral("Moving time (60 points a minute)"));
  QTest::keyClick(&w, Qt::Key_D, Qt::AltModifier);
  EXPECT_EQ(w.paceChart->pointCount(), 274);
  QTest::keyClick(&w, Qt::Key_H, Qt::AltModifier);
  EXPECT_EQ(w.chartTabs->currentWidget(), w.heartRateChart);

  // Tab from the splits goes through the laps, the axis switch and the charts
  // to the buttons; Space on Close closes the window.
  QTest::keyClick(&w, Qt::Key_L, Qt::AltModifier);
  std::vector<QWidget*> visited;
  for (int k = 0; k < 30 && QApplication::focusWidget() != w.closeButton; ++k) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    visited.push_back(QApplication::focusWidget());
  }
  auto place = [&](QWidget* widget) { return std::find(visited.begin(), visited.end(), widget) - visited.begin(); };
  ASSERT_EQ(QApplication::focusWidget(), w.closeButton);
  EXPECT_LT(place(w.lapsTable), place(w.distanceOption));
  EXPECT_LT(place(w.distanceOption), place(w.printButton));
  EXPECT_LT(place(w.heartRateChart), place(w.printButton));
  EXPECT_LT(place(w.printButton), place(w.printSetupButton));
  QTest::keyClick(w.closeButton, Qt::Key_Space);
  EXPECT_FALSE(w.isVisible());
}

TEST_F(RunDetailsTest, TheRoutePanelDrawsASquareTrackWhereWorkedOut) {
  const struct {
    const char* name;
    bool pause;
  } cases[] = {{"Unbroken", false}, {"PausedAtTheNorthEastCorner", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RunDetailsWindow& w = open(Square(c.pause));
    const QImage image = w.routePanel->grab().toImage();
    ASSERT_FALSE(image.isNull());
    // The square fills the shorter side of the route's area, centred along the other.
    const QRectF area = RoutePanel::routeArea(QSizeF(w.routePanel->size()));
    const double side = std::min(area.width(), area.height());
    const double left = area.left() + (area.width() - side) / 2, top = area.top() + (area.height() - side) / 2;
    const double right = left + side, bottom = top + side;
    auto colour = [&](double x, double y) {
      return QColor(image.pixel(static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y))));
    };
    const QColor navy(0, 0, 128), green(0, 160, 0), red(192, 0, 0), white(255, 255, 255);
    EXPECT_EQ(colour(left, top), navy) << "north-west";
    EXPECT_EQ(colour(right, top), navy) << "north-east";
    EXPECT_EQ(colour(right, bottom), navy) << "south-east";
    EXPECT_EQ(colour(left, (top + bottom) / 2), navy) << "west side";
    EXPECT_EQ(colour(right, (top + bottom) / 2), navy) << "east side";
    // The stretch through the pause is not drawn.
    EXPECT_EQ(colour((left + right) / 2, top), c.pause ? white : navy) << "north side";
    EXPECT_EQ(colour(left, bottom), green) << "start";
    EXPECT_EQ(colour((left + right) / 2, bottom), red) << "finish";
    EXPECT_EQ(colour((left + right) / 2, (top + bottom) / 2), white) << "inside";
    // West of the start the south side is not run.
    EXPECT_EQ(colour(left + side / 4, bottom), white) << "south side, not run";
    // A screen reader hears what the marks mean, and of the break.
    QAccessibleInterface* route = QAccessible::queryAccessibleInterface(w.routePanel);
    ASSERT_NE(route, nullptr);
    QAccessibleTextInterface* lines = route->textInterface();
    ASSERT_NE(lines, nullptr);
    const QString said = lines->text(0, lines->characterCount());
    EXPECT_TRUE(said.contains(QStringLiteral("Start: green dot. Finish: red square."))) << said.toStdString();
    EXPECT_EQ(said.contains(QStringLiteral("One break in the line")), c.pause) << said.toStdString();
    window_.reset();
  }
}

TEST_F(RunDetailsTest, PrintsTheSummarySplitsLapsAndChartsToAPdf) {
  RunDetailsWindow& w = open(RunWithLaps());
  const QString pdf = dir_.filePath(QStringLiteral("details.pdf"));
  PrintToPdfFile(pdf);
  QTest::keyClick(&w, Qt::Key_P, Qt::AltModifier);
  EXPECT_TRUE(dialogs_.shown.empty());
  const QString text = PdfText(pdf);
  for (const char* expected : {"Run Details: March 10, 1995", "Average pace", "8:16 /mi", "Splits per mile",
                               "0.37 mi", "9:00 /mi", "Laps the watch took", "1.00 mi", "Heart Rate", "Elevation",
                               "Minutes per mile", "This recording has no positions."})
    EXPECT_TRUE(text.contains(QLatin1String(expected))) << expected << " in:\n" << text.toStdString();
}

}  // namespace
}  // namespace stw::test

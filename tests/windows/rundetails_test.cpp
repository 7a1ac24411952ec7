// The Run Details window on hand-made recordings: what a screen reader reads of
// the summary, the splits and the charts, the unit and axis switches by
// keyboard, the charts' axes in real units and their lines broken at the
// pauses, the route panel's pixels for a square track, and the printout.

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
  EXPECT_EQ(w.paceChart->drawnBottomTitle(), QStringLiteral("Elapsed time (h:mm)"));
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

// Where a label of the horizontal axis should stand and what it should read:
// round steps of a number, or of a clock read as h:mm.
bool RoundNumberStep(double step) {
  const double mantissa = step / std::pow(10.0, std::floor(std::log10(step) + 1e-9));
  return std::abs(mantissa - 1) < 1e-6 || std::abs(mantissa - 2) < 1e-6 || std::abs(mantissa - 5) < 1e-6;
}
bool RoundClockStep(double seconds) {
  for (double s : {60, 120, 300, 600, 900, 1800, 3600})
    if (std::abs(seconds - s) < 1e-6) return true;
  return false;
}
QString ClockLabel(double seconds) {
  const int minutes = static_cast<int>(std::lround(seconds / 60));
  return QStringLiteral("%1:%2").arg(minutes / 60).arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

TEST_F(RunDetailsTest, TheChartsAxesReadInMilesKilometresAndElapsedTime) {
  RunDetailsWindow& w = open(RunWithLaps());
  const struct Case {
    const char* name;
    Qt::Key unitKey;
    Qt::Key axisKey;
    const char* title;
    double total;        // the length of the axis: 1.37 miles, 2.2048 km, 679.8 s
    const char* firstAt;  // where the first point sits, as the accessible table reads it
    const char* lastAt;
  } cases[] = {
      {"miles", Qt::Key_M, Qt::Key_D, "Distance (miles)", 1.37, "0.005", "1.37"},
      {"kilometres", Qt::Key_K, Qt::Key_D, "Distance (kilometres)", 2.2048, "0.005", "2.205"},
      {"elapsed time", Qt::Key_M, Qt::Key_T, "Elapsed time (h:mm)", 679.8, "0:00:01", "0:11:20"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QTest::keyClick(&w, c.unitKey, Qt::AltModifier);
    QTest::keyClick(&w, c.axisKey, Qt::AltModifier);
    const bool clock = c.axisKey == Qt::Key_T;
    for (Chart* chart : {w.paceChart, w.heartRateChart, w.elevationChart}) {
      SCOPED_TRACE(chart->objectName().toStdString());
      EXPECT_EQ(chart->drawnBottomTitle(), QLatin1String(c.title));
      const std::vector<drawing::AxisLabel> labels = chart->drawnLabels();
      ASSERT_GE(labels.size(), 3u);
      // From the start, at even round steps, as far as the run goes.
      EXPECT_EQ(labels.front().at, 0);
      EXPECT_EQ(labels.front().text, clock ? QStringLiteral("0:00") : QStringLiteral("0"));
      const double step = labels[1].at - labels[0].at;
      EXPECT_TRUE(clock ? RoundClockStep(step) : RoundNumberStep(step)) << step;
      for (std::size_t k = 0; k < labels.size(); ++k) {
        EXPECT_NEAR(labels[k].at, k * step, 1e-9) << k;
        EXPECT_EQ(labels[k].text, clock ? ClockLabel(labels[k].at) : QString::number(labels[k].at, 'g', 6)) << k;
      }
      EXPECT_LE(labels.back().at, c.total + 1e-9);
      EXPECT_GT(labels.back().at + step, c.total);
      // A tick at every label, and maybe between.
      const std::vector<double> ticks = chart->drawnTicks();
      for (const drawing::AxisLabel& label : labels)
        EXPECT_TRUE(std::any_of(ticks.begin(), ticks.end(), [&](double t) { return std::abs(t - label.at) < 1e-9; }))
            << label.text.toStdString();
      EXPECT_TRUE(chart->drawnLabelPoints().empty()) << "no point numbers";
      // The table reads each point where it sits, in the axis's unit.
      QAccessibleTableInterface* table = TableOf(chart);
      ASSERT_NE(table, nullptr);
      EXPECT_EQ(table->columnDescription(0), QLatin1String(c.title));
      EXPECT_EQ(Cell(table, 0, 0), QLatin1String(c.firstAt));
      EXPECT_EQ(Cell(table, table->rowCount() - 1, 0), QLatin1String(c.lastAt));
    }
  }
}

// The pace chart over a run stopped in the middle: between the pause's ends
// on the axis no line is drawn, and either side the line is, in one colour.
// The same run not stopped (standing still, the slowest pace) draws across.
TEST_F(RunDetailsTest, TheChartsBreakTheirLinesAtThePauses) {
  RunTrack stood = TwoMilesWithAPause();
  stood.points[3].afterPause = false;
  stood.pauses.clear();
  // The next GPX segment starts 0.1 mile on from where the last ended.
  RunTrack segment = TwoMilesWithAPause();
  segment.points[3].meters = 1.6 * kMetersPerMile;
  segment.points[4].timeMs = 900000 + 192000;
  const struct Case {
    const char* name;
    RunTrack track;
    Qt::Key axisKey;
    double from, to, total;  // where the pause lies on the axis, and the axis's length
    bool broken;
  } cases[] = {
      {"stopped, against time", TwoMilesWithAPause(), Qt::Key_T, 780, 900, 1140, true},
      {"stood still, against time", stood, Qt::Key_T, 780, 900, 1140, false},
      {"a segment further on, against distance", segment, Qt::Key_D, 1.5, 1.6, 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunDetailsWindow& w = open(c.track);
    QTest::keyClick(&w, c.axisKey, Qt::AltModifier);
    Chart* chart = w.paceChart;
    ASSERT_EQ(w.chartTabs->currentWidget(), chart);
    QCoreApplication::sendPostedEvents();
    const QImage image = chart->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const QRectF plot = chart->drawnPlotArea();
    ASSERT_GT(plot.width(), 200);
    auto x = [&](double at) { return plot.left() + at / c.total * plot.width(); };
    // The line's pixels in a band of columns: the grid and the axes are grey,
    // the line is the only colour.
    auto lineIn = [&](double left, double right) {
      std::map<QRgb, int> colours;
      for (int px = static_cast<int>(std::ceil(left)); px <= static_cast<int>(std::floor(right)); ++px)
        for (int py = static_cast<int>(plot.top()); py <= static_cast<int>(plot.bottom()); ++py) {
          const QColor colour = QColor::fromRgb(image.pixel(px, py));
          if (colour.hsvSaturation() > 100 && colour.value() > 80) ++colours[colour.rgb()];
        }
      return colours;
    };
    // The pen is two pixels wide, and antialiased: a few pixels' room at each end.
    const auto across = lineIn(x(c.from) + 3, x(c.to) - 3);
    EXPECT_EQ(across.empty(), c.broken) << across.size() << " colours across the pause";
    const auto before = lineIn(x(c.from) - 20, x(c.from) - 4), after = lineIn(x(c.to) + 4, x(c.to) + 20);
    ASSERT_FALSE(before.empty());
    ASSERT_FALSE(after.empty());
    auto most = [](const std::map<QRgb, int>& colours) {
      return std::max_element(colours.begin(), colours.end(), [](auto& a, auto& b) { return a.second < b.second; })
          ->first;
    };
    EXPECT_EQ(QColor(most(before)), QColor(most(after))) << "one line, one colour";
    EXPECT_EQ(chart->drawnPieces(), std::vector<int>{c.broken ? 2 : 1});

    // A screen reader hears of the break, at the first point after it.
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(chart);
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(iface->text(QAccessible::Description).contains(QStringLiteral("The line breaks once")), c.broken)
        << iface->text(QAccessible::Description).toStdString();
    QAccessibleTableInterface* table = iface->tableInterface();
    ASSERT_NE(table, nullptr);
    int marked = 0;
    for (int row = 0; row < table->rowCount(); ++row) {
      const QString at = Cell(table, row, 0);
      if (!at.endsWith(QStringLiteral(", after a break"))) continue;
      ++marked;
      if (c.axisKey == Qt::Key_T) EXPECT_EQ(at, QStringLiteral("0:15:01, after a break"));
      else EXPECT_EQ(at, QStringLiteral("1.605, after a break"));
    }
    EXPECT_EQ(marked, c.broken ? 1 : 0);
    window_.reset();
  }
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

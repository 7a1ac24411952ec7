// The graph options window: every button's graph as the graph window's chart
// holds and draws it, the messages, and the check boxes' lasting states.

#include "graphs/graphoptionswindow.h"
#include "graphs/graphwindow.h"
#include "main/mainwindow.h"
#include "platform/chart.h"
#include "support/fixture.h"

#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <string>
#include <vector>

namespace stw::test {
namespace {

// Builds one log line in the form the run log file has, always in 1995. RunLine(1, "March ", 1,
// 30, 45, 3, 5, "R") gives 1,"March ",1,1995,30,45,3,5,"","R" and a CRLF. The month goes in as
// passed, so callers keep its trailing blank.
std::string RunLine(int n, const char* month, int day, int minutes, int seconds, int miles, int tenths,
                    const char* kind = "T") {
  return std::to_string(n) + ",\"" + month + "\"," + std::to_string(day) + ",1995," + std::to_string(minutes) + "," +
         std::to_string(seconds) + "," + std::to_string(miles) + "," + std::to_string(tenths) + ",\"\",\"" + kind +
         "\"\r\n";
}

// 30:45 over 3.5 miles on 1 March, 20:00 over 2.5 on 3 March, 40:00 over 5 on 10 March.
const std::string kThreeRuns = RunLine(1, "March ", 1, 30, 45, 3, 5, "R") + RunLine(2, "March ", 3, 20, 0, 2, 5) +
                               RunLine(3, "March ", 10, 40, 0, 5, 0);

// Run i gets values derived from i, so that expected points can be worked out by hand: run 5 is
// 6.5 miles and run 10 is 2.0. Days wrap after 28 and stay valid in January, and miles run from 1
// to 9, so a pace never divides by zero.
std::string ManyRuns(int count, int racesEvery = 0) {
  std::string text;
  // The test of racesEvery before the remainder keeps the default 0 from dividing by zero; all
  // runs are then of kind "T".
  for (int i = 1; i <= count; ++i)
    text += RunLine(i, "January ", 1 + (i - 1) % 28, 20 + i % 30, 0, 1 + i % 9, i % 10,
                    racesEvery && i % racesEvery == 0 ? "R" : "T");
  return text;
}

class CtrlTest : public ProgramFixture {
 protected:
  // The log has to be written before startProgram(), which is to find the runs in it. A failed
  // assertion here returns from open() only, not from the test that called it.
  void open(const std::string& runs) {
    writeFile(QStringLiteral("Rezured.dat"), runs);
    startProgram();
    QTest::mouseClick(forms_->mainWindow().graphsButton, Qt::LeftButton);
    graph_ = forms_->graphWindow();
    ASSERT_NE(graph_, nullptr);
    chart_ = graph_->chart;
  }

  // Opens CTRL from the Options menu, sets the check boxes, presses a button
  // inside the modal wait, and tells whether CTRL was still open after it (and
  // then cancels it).
  bool choose(const char* button, std::vector<std::pair<const char*, bool>> boxes = {}) {
    // The locals below are captured by reference in the timer's callback. That holds because the
    // callback runs inside trigger(), before this method returns.
    GraphOptionsWindow& ctrl = forms_->graphOptionsWindow();
    bool stayedOpen = false;
    bool wasModal = false;
    // Queued before the menu action, because trigger() does not come back while the modal window
    // is up. If the window never waited, the callback would not have run and wasModal would still
    // be false.
    QTimer::singleShot(0, &ctrl, [&] {
      wasModal = ctrl.isVisible() && ctrl.isModal();
      for (auto [name, checked] : boxes) {
        auto* box = find<QCheckBox>(&ctrl, name);
        // A click toggles, so only a box in the wrong state is clicked, near its left end where
        // the indicator is. Boxes not named in the call keep what earlier calls left them with.
        if (box && box->isChecked() != checked) QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
      }
      QTest::mouseClick(find<QPushButton>(&ctrl, button), Qt::LeftButton);
      stayedOpen = ctrl.isVisible();
      // A refused choice leaves the window open, and without this Cancel trigger() would go on
      // waiting and hang the test.
      if (stayedOpen) QTest::mouseClick(ctrl.cancelButton, Qt::LeftButton);
    });
    graph_->graphTypeAction->trigger();
    EXPECT_TRUE(wasModal) << button;
    EXPECT_FALSE(ctrl.isVisible()) << button;
    // True means that the button was refused; false means that the press itself closed the window.
    return stayedOpen;
  }

  // Taken from the lines as drawn, in their drawing order, not from the data sets the chart holds.
  std::vector<QString> legends() const {
    std::vector<QString> legends;
    for (const auto& line : chart_->drawnLines()) legends.push_back(line.legend);
    return legends;
  }

  // Neither pointer owns its object. Reopening the graph window makes a new one, so both must then
  // be fetched again together.
  GraphWindow* graph_ = nullptr;
  Chart* chart_ = nullptr;
};

// The sizes are asserted first so that the loop cannot index past the shorter vector. That
// assertion leaves only this helper, and the calling test carries on. Points are reported counting
// from 1.
void ExpectValues(const std::vector<double>& actual, const std::vector<double>& expected, const char* what) {
  ASSERT_EQ(actual.size(), expected.size()) << what;
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-9) << what << " point " << i + 1;
}

TEST_F(CtrlTest, EveryRunGraphButtonDrawsItsGraph) {
  open(kThreeRuns);
  // Minutes per mile: 30:45 is 30.75 minutes, over 3.5 miles about 8.79; 20 over 2.5 and 40 over 5
  // are both 8.
  const double pace1 = 30.75 / 3.5, pace2 = 8, pace3 = 8;
  struct Case {
    const char* button;
    const char* title;
    const char* left;
    std::vector<QString> legends;
    std::vector<std::vector<double>> sets;
  };
  // The projected sets are the pace times 1, 3.1, 6.2, 13.1 and 26.2 miles, so a pace of 8 gives
  // 24.8 for 5K. Days between runs count forward to the next run: 1 to 3 March is 2, 3 to 10 March
  // is 7, and the last run has none and gets 0.
  const Case cases[] = {
      {"CmdDist", "Runs by Distance", "Miles", {QStringLiteral("Distance")}, {{3.5, 2.5, 5}}},
      {"CmdTime", "Runs by Time", "Minutes", {QStringLiteral("Time Per Run")}, {{30.75, 20, 40}}},
      {"CmdPace", "Pace Per Run", "Minutes", {QStringLiteral("Pace Per Mile")}, {{pace1, pace2, pace3}}},
      {"TimePace",
       "Time & Pace Per Run",
       "Minutes",
       {QStringLiteral("Pace Per Mile"), QStringLiteral("Time Per Run")},
       {{pace1, pace2, pace3}, {30.75, 20, 40}}},
      {"CmdProj",
       "Projected Times Per Run",
       "Minutes",
       {QStringLiteral("Mile"), QStringLiteral("5K"), QStringLiteral("10K"), QStringLiteral("Half Marathon"),
        QStringLiteral("Marathon")},
       {{pace1, 8, 8},
        {27.235714285714286, 24.8, 24.8},
        {54.471428571428575, 49.6, 49.6},
        {115.09285714285714, 104.8, 104.8},
        {230.18571428571428, 209.6, 209.6}}},
      {"CmdFreq", "Days Between Runs", "Days", {QStringLiteral("Day Count")}, {{2, 7, 0}}},
  };
  // All cases share one chart, so each must replace what the last one left: the single set of
  // CmdFreq follows the five of CmdProj.
  for (const Case& c : cases) {
    EXPECT_FALSE(choose(c.button)) << c.button;
    EXPECT_EQ(chart_->chartTitle(), QString::fromLatin1(c.title)) << c.button;
    EXPECT_EQ(chart_->drawnTitle(), QString::fromLatin1(c.title)) << c.button;
    EXPECT_EQ(chart_->drawnLeftTitle(), QString::fromLatin1(c.left)) << c.button;
    EXPECT_EQ(chart_->drawnBottomTitle(), QStringLiteral("Run Number")) << c.button;
    EXPECT_EQ(chart_->dataSetCount(), static_cast<int>(c.sets.size())) << c.button;
    EXPECT_EQ(chart_->pointCount(), 3) << c.button;
    EXPECT_EQ(chart_->chartKind(), 6) << c.button;
    EXPECT_EQ(legends(), c.legends) << c.button;
    auto lines = chart_->drawnLines();
    ASSERT_EQ(lines.size(), c.sets.size()) << c.button;
    for (std::size_t k = 0; k < c.sets.size(); ++k) {
      // points() numbers its sets from 1 while drawnLines() counts from 0, hence the + 1. Both are
      // compared, so that a chart holding the right values but drawing others fails.
      ExpectValues(chart_->points(static_cast<int>(k) + 1), c.sets[k], c.button);
      ExpectValues(lines[k].values, c.sets[k], c.button);
    }
  }
}

TEST_F(CtrlTest, RacesOnlyFillsThePointsInRunOrderAndTheRestStayZero) {
  // Runs 5 and 10 of ten are races.
  open(ManyRuns(10, 5));
  EXPECT_FALSE(choose("CmdDist", {{"Check1", true}}));
  EXPECT_EQ(chart_->pointCount(), 10);
  // The races are packed to the front: run 5 with 6.5 miles is point 1 and run 10 with 2 miles is
  // point 2, not points 5 and 10.
  ExpectValues(chart_->drawnLines().at(0).values, {6.5, 2, 0, 0, 0, 0, 0, 0, 0, 0}, "distance");
  // No boxes are passed, so Check1 is still ticked from the call before, and each projected set
  // has just two points filled.
  EXPECT_FALSE(choose("CmdProj"));
  for (int k = 1; k <= 5; ++k) {
    std::vector<double> set = chart_->points(k);
    EXPECT_GT(set[0], 0) << k;
    EXPECT_GT(set[1], 0) << k;
    for (int i = 2; i < 10; ++i) EXPECT_EQ(set[i], 0) << k;
  }
  // It has no effect on the days between runs.
  EXPECT_FALSE(choose("CmdFreq"));
  // The ten runs fall on 1 to 10 January: nine gaps of one day, then 0 for the last run.
  ExpectValues(chart_->points(1), {1, 1, 1, 1, 1, 1, 1, 1, 1, 0}, "frequency");
}

TEST_F(CtrlTest, ProjectedTimesWithOnly5KTicked) {
  open(kThreeRuns);
  // First every distance, so that the unticked sets must be cleared again.
  EXPECT_FALSE(choose("CmdProj"));
  EXPECT_GT(chart_->points(5)[0], 0);
  // SSCheck4 is the one left ticked, and it governs set 2, the 5K.
  EXPECT_FALSE(choose("CmdProj", {{"SSCheck1", false}, {"SSCheck2", false}, {"SSCheck3", false}, {"SSCheck5", false}}));
  // Unticking a distance zeroes its set but does not remove it, so the numbers of the other sets
  // and all five legends stay the same.
  EXPECT_EQ(chart_->dataSetCount(), 5);
  for (int k : {1, 3, 4, 5}) ExpectValues(chart_->points(k), {0, 0, 0}, "unticked set");
  ExpectValues(chart_->points(2), {27.235714285714286, 24.8, 24.8}, "5K");
  EXPECT_EQ(legends(), (std::vector<QString>{QStringLiteral("Mile"), QStringLiteral("5K"), QStringLiteral("10K"),
                                             QStringLiteral("Half Marathon"), QStringLiteral("Marathon")}));
}

// The minimum of three applies to the buttons, not to opening the graph window: two runs still get
// the opening distance graph, with points 3 and 4, and it must survive every refusal.
TEST_F(CtrlTest, TooFewRunsLeavesCtrlOpenAndTheChartUnchanged) {
  open(RunLine(1, "March ", 1, 30, 0, 3, 0) + RunLine(2, "March ", 2, 30, 0, 4, 0));
  for (const char* button : {"CmdDist", "CmdTime", "CmdPace", "TimePace", "CmdProj", "CmdFreq"}) {
    dialogs_.shown.clear();
    EXPECT_TRUE(choose(button)) << button;
    ASSERT_EQ(dialogs_.shown.size(), 1u) << button;
    EXPECT_EQ(dialogs_.shown[0].text, QStringLiteral("You have only recorded 2 runs. A mininum of 3 recordings are "
                                                     "required. Please enter more and retry."));
    // In message box codes the low four bits select the buttons, and 0 there is OK alone; the
    // remainder drops the icon bits.
    EXPECT_EQ(dialogs_.shown[0].code % 16, 0) << "OK button only";
    EXPECT_EQ(chart_->drawnTitle(), QStringLiteral("Runs by Distance")) << button;
    ExpectValues(chart_->points(1), {3, 4}, button);
  }
}

// Ticks start at run 1 and go on by the spacing. For 26 runs at spacing 2 that is 1, 3, 5 and so
// on up to 25, which makes (26 - 1) / 2 + 1 = 13 labels.
TEST_F(CtrlTest, AxisSpacingFollowsTheRunCountAndOtherwiseCarriesOver) {
  struct Case {
    int runs;
    int spacing;
    std::vector<int> firstTicks;
  };
  const Case cases[] = {{26, 2, {1, 3, 5}}, {51, 5, {1, 6, 11}}, {101, 10, {1, 11, 21}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.runs);
    // The windows of the previous case go before the next log is opened; until open() sets them
    // again, graph_ and chart_ must not be used.
    forms_.reset();
    open(ManyRuns(c.runs));
    EXPECT_EQ(chart_->tickSpacing(), c.spacing);
    EXPECT_EQ(chart_->labelSpacing(), c.spacing);
    std::vector<int> ticks = chart_->drawnTickPoints();
    std::vector<int> labels = chart_->drawnLabelPoints();
    ASSERT_GE(ticks.size(), 3u);
    EXPECT_EQ(std::vector<int>(ticks.begin(), ticks.begin() + 3), c.firstTicks);
    EXPECT_EQ(labels.size(), static_cast<std::size_t>((c.runs - 1) / c.spacing + 1));
    EXPECT_EQ(labels.at(1), 1 + c.spacing);
  }
  // The health graph below passes no threshold, so the run graph's spacing stays.
  writeFile(QStringLiteral("Health.dat"), "\"March \",1,1995,180,60\r\n\"March \",4,1995,178,61\r\n"
                                          "\"March \",11,1995,176,62\r\n");
  EXPECT_FALSE(choose("CmdWeight"));
  EXPECT_EQ(chart_->tickSpacing(), 10);
  EXPECT_EQ(chart_->labelSpacing(), 10);
  // The readings span ten days, so with spacing 10 the tick after 1 would be at 11, past the last
  // point.
  EXPECT_EQ(chart_->drawnTickPoints(), (std::vector<int>{1}));
}

// Health.dat is written after the program has started, so the buttons must read it when pressed.
TEST_F(CtrlTest, WeightAndPulseFromHealthDat) {
  open(kThreeRuns);
  // Readings of 180 on day 0, 178 on day 3 and 176 on day 10; Plot Races Only has no say.
  writeFile(QStringLiteral("Health.dat"), "\"March \",1,1995,180,60\r\n\"March \",4,1995,178,0\r\n"
                                          "\"March \",11,1995,176,58\r\n");
  EXPECT_FALSE(choose("CmdWeight", {{"Check1", true}}));
  EXPECT_EQ(chart_->drawnTitle(), QStringLiteral("Weight Over Time"));
  EXPECT_EQ(chart_->drawnLeftTitle(), QStringLiteral("Lbs"));
  EXPECT_EQ(chart_->drawnBottomTitle(), QStringLiteral("Days of Weight Recording"));
  EXPECT_EQ(chart_->pointCount(), 10);
  EXPECT_EQ(legends(), std::vector<QString>{QStringLiteral("Weight")});
  // The ten points are days 1 to 10, so the 180 of day 0 has none. Days 1 and 2 already show the
  // 178 of day 3, which then holds until 176 on day 10.
  ExpectValues(chart_->drawnLines().at(0).values, {178, 178, 178, 178, 178, 178, 178, 178, 178, 176}, "weight");

  EXPECT_FALSE(choose("CmdPulse"));
  EXPECT_EQ(chart_->drawnTitle(), QStringLiteral("Pulse Rate"));
  EXPECT_EQ(chart_->drawnLeftTitle(), QStringLiteral("Beats"));
  EXPECT_EQ(chart_->drawnBottomTitle(), QStringLiteral("Days of Recording"));
  EXPECT_EQ(legends(), std::vector<QString>{QStringLiteral("Beats")});
  // The pulse of 0 on day 3 is not plotted, so the 58 of day 10 fills all ten points. Its line
  // does not bring the count below three either, as no message appears.
  ExpectValues(chart_->points(1), std::vector<double>(10, 58), "pulse");
  EXPECT_TRUE(dialogs_.shown.empty());
}

TEST_F(CtrlTest, HealthGraphMessagesLeaveTheChartUnchanged) {
  open(kThreeRuns);
  struct Case {
    const char* what;
    const char* file;  // nullptr: no Health.dat
    const char* button;
    const char* message;
  };
  // The last case has enough readings but too short a span: three of them on 1 and 2 March, with
  // two on the same day, cover one day.
  const Case cases[] = {
      {"two readings", "\"March \",1,1995,180,60\r\n\"March \",4,1995,178,61\r\n", "CmdWeight",
       "You have only recorded your weight 2 times. A mininum of 3 recordings are required. Please enter more and "
       "retry."},
      {"two readings, pulse", "\"March \",1,1995,180,60\r\n\"March \",4,1995,178,61\r\n", "CmdPulse",
       "You have only recorded your pulse 2 times. A mininum of 3 recordings are required. Please enter more and "
       "retry."},
      {"no file", nullptr, "CmdPulse",
       "You have only recorded your pulse 0 times. A mininum of 3 recordings are required. Please enter more and "
       "retry."},
      {"one day", "\"March \",1,1995,180,60\r\n\"March \",2,1995,178,61\r\n\"March \",2,1995,176,61\r\n", "CmdWeight",
       "Your weight recordings span only 1 day. Recordings at least 2 days apart are required. Please enter more and "
       "retry."},
  };
  for (const Case& c : cases) {
    // Removed for each case, or the one without a file would find the readings of the case before
    // it.
    QFile::remove(QStringLiteral("Health.dat"));
    if (c.file) writeFile(QStringLiteral("Health.dat"), c.file);
    dialogs_.shown.clear();
    EXPECT_TRUE(choose(c.button)) << c.what;
    ASSERT_EQ(dialogs_.shown.size(), 1u) << c.what;
    EXPECT_EQ(dialogs_.shown[0].text, QString::fromLatin1(c.message)) << c.what;
    EXPECT_EQ(chart_->drawnTitle(), QStringLiteral("Runs by Distance")) << c.what;
    EXPECT_EQ(chart_->pointCount(), 3) << c.what;
  }
}

// The three good lines around the bad one still meet the minimum and span ten days, so one message
// is shown and the graph follows. The bad line is compared with its line end included.
TEST_F(CtrlTest, UnreadableHealthLinesAreKeptAndTheGraphStillDrawn) {
  open(kThreeRuns);
  const std::string bad = "\"March \",x,1995,179,60\r\n";
  writeFile(QStringLiteral("Health.dat"), "\"March \",1,1995,180,60\r\n" + bad +
                                              "\"March \",4,1995,178,61\r\n\"March \",11,1995,176,62\r\n");
  EXPECT_FALSE(choose("CmdWeight"));
  ASSERT_EQ(dialogs_.shown.size(), 1u);
  EXPECT_TRUE(dialogs_.shown[0].text.contains(QStringLiteral("Health.bad")));
  EXPECT_EQ(readFile(QStringLiteral("Health.bad")), bad);
  EXPECT_EQ(chart_->drawnTitle(), QStringLiteral("Weight Over Time"));
  EXPECT_EQ(chart_->pointCount(), 10);
}

TEST_F(CtrlTest, CaloriesAndCancelCloseAndLeaveTheGraph) {
  open(kThreeRuns);
  // Moves the chart off its opening distance graph first, so that a button which wrongly went back
  // to that graph would be noticed.
  EXPECT_FALSE(choose("CmdTime"));
  for (const char* button : {"CmdCal", "Command1"}) {
    EXPECT_FALSE(choose(button)) << button;
    EXPECT_EQ(chart_->drawnTitle(), QStringLiteral("Runs by Time")) << button;
    ExpectValues(chart_->points(1), {30.75, 20, 40}, button);
  }
  EXPECT_TRUE(dialogs_.shown.empty());
}

TEST_F(CtrlTest, CheckBoxesStartAsGivenAndKeepTheirStatesAcrossOpenings) {
  open(kThreeRuns);
  GraphOptionsWindow& ctrl = forms_->graphOptionsWindow();
  EXPECT_FALSE(ctrl.racesOnlyCheck->isChecked());
  for (QCheckBox* box : {ctrl.marathonCheck, ctrl.halfMarathonCheck, ctrl.tenKCheck, ctrl.fiveKCheck, ctrl.mileCheck})
    EXPECT_TRUE(box->isChecked()) << box->objectName().toStdString();
  // Command1 is the Cancel button: the box states are kept even when the window is left without
  // choosing a graph.
  EXPECT_FALSE(choose("Command1", {{"Check1", true}, {"SSCheck3", false}}));
  // Leave the graph window and come back: a new graph window, the same CTRL.
  graph_->exitAction->trigger();
  QApplication::processEvents();
  QTest::mouseClick(forms_->mainWindow().graphsButton, Qt::LeftButton);
  // Both pointers still refer to the graph window that was left, so they are fetched anew before
  // choose() uses them.
  graph_ = forms_->graphWindow();
  chart_ = graph_->chart;
  EXPECT_EQ(&forms_->graphOptionsWindow(), &ctrl);
  EXPECT_TRUE(ctrl.racesOnlyCheck->isChecked());
  EXPECT_FALSE(ctrl.tenKCheck->isChecked());
  EXPECT_FALSE(choose("CmdProj"));
  // Run 1 is a race, so even with Plot Races Only ticked the first 10K point would be about 54.47.
  // Its being 0 comes from the unticked box.
  ExpectValues(chart_->points(3), {0, 0, 0}, "10K unticked");
}

TEST_F(CtrlTest, ControlsAreNamedPlacedAndInsideTheWindow) {
  open(kThreeRuns);
  GraphOptionsWindow& ctrl = forms_->graphOptionsWindow();
  EXPECT_EQ(ctrl.objectName(), QStringLiteral("CTRL"));
  struct Caption {
    const char* name;
    const char* text;
  };
  // In a Qt button text a doubled ampersand shows as one; a single one would mark a shortcut key.
  const Caption captions[] = {{"CmdDist", "Distance"},        {"CmdTime", "Time"},        {"CmdPace", "Pace"},
                              {"TimePace", "Time && Pace"},   {"CmdProj", "Projected Times"},
                              {"CmdCal", "Calories"},         {"CmdFreq", "Run Frequency"},
                              {"CmdWeight", "Weight"},        {"CmdPulse", "Pulse"},      {"Command1", "Cancel"}};
  for (const Caption& c : captions) {
    auto* button = find<QPushButton>(&ctrl, c.name);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), QString::fromLatin1(c.text));
  }
  EXPECT_EQ(ctrl.hintPanel->text(), QStringLiteral(" Change the options of your graph here"));
  EXPECT_EQ(ctrl.mileCheck->parentWidget(), static_cast<QWidget*>(ctrl.projectedFrame));
  for (QWidget* w : ctrl.findChildren<QWidget*>()) {
    // A widget's geometry is relative to its parent, so only direct children can be compared with
    // the window's own rectangle; the check boxes inside projectedFrame are left out.
    if (!w->isWindow() && w->parentWidget() == &ctrl) {
      EXPECT_TRUE(ctrl.rect().contains(w->geometry())) << w->objectName().toStdString();
    }
  }
}

}  // namespace
}  // namespace stw::test

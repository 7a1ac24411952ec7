/*
 * Checks the numbers, titles and messages behind each graph without drawing anything. Small tables
 * of rows become a RunLog or a HealthTable, the graph functions turn those into a GraphResult, and
 * Drawn unwraps the series when one is expected. A result carries either a series or a message
 * saying why there is none. Run graphs plot one point per run, health graphs one per day of the
 * span between readings, and the last tests cover VDOT and shoe miles, whose figures are worked
 * out before they reach the graph.
 */
#include "graphs/series.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace stw {
namespace {

struct RunRow {
  const char* month;
  int day, year, minutes;
  float seconds;
  int miles;
  float tenths;
  const char* kind;
};

// Uses load rather than add, so the runs keep the order of the rows and are not sorted by date.
RunLog Runs(const std::vector<RunRow>& runs) {
  std::vector<RunRecord> rows;
  for (const RunRow& r : runs) {
    RunRecord rec;
    rec.month = r.month;
    rec.day = static_cast<std::int16_t>(r.day);
    rec.year = static_cast<std::int16_t>(r.year);
    rec.minutes = static_cast<std::int16_t>(r.minutes);
    rec.seconds = r.seconds;
    rec.miles = static_cast<std::int16_t>(r.miles);
    rec.tenths = r.tenths;
    rec.kind = r.kind;
    rows.push_back(rec);
  }
  RunLog t;
  t.load(std::move(rows));
  return t;
}

PickLists Picks() {
  PickLists p;
  // The pick lists count months from 1, while kMonthNames counts from 0.
  for (int m = 1; m <= 12; ++m) p.monthNames[m] = kMonthNames[m - 1];
  return p;
}

struct Reading {
  const char* month;
  int day, year, weight, pulse;
};

// AppendHealthReading moves k on as it stores, so k ends as the number of readings. Each call
// starts again at slot 0 and overwrites what the table held; the count returned must therefore go
// with the table, as older readings may still lie beyond it.
int Fill(HealthTable& h, const std::vector<Reading>& readings) {
  int k = 0;
  for (const Reading& r : readings)
    AppendHealthReading(h, k,
                        HealthRecord{r.month, static_cast<std::int16_t>(r.day), static_cast<std::int16_t>(r.year),
                                     static_cast<std::int16_t>(r.weight), static_cast<std::int16_t>(r.pulse)});
  return k;
}

// A missing series is reported along with the message that came instead, and an empty series is
// returned so that unwrapping does not throw.
GraphSeries Drawn(const GraphResult& result) {
  EXPECT_TRUE(result.series.has_value()) << result.message;
  EXPECT_TRUE(result.message.empty());
  return result.series.value_or(GraphSeries{});
}

// Three runs: 30:45 over 3.5 miles (a race), 20:00 over 2.5 and 40:00 over 5.
const RunLog kThreeRuns = Runs({{"March ", 1, 1995, 30, 45, 3, 5, "R"},
                                  {"March ", 3, 1995, 20, 0, 2, 5, "T"},
                                  {"March ", 10, 1995, 40, 0, 5, 0, "T"}});

TEST(RunGraphs, TitlesSetsAndLegendsOfEveryButton) {
  struct Case {
    GraphKind kind;
    const char* title;
    const char* left;
    int sets;
    std::vector<std::string> legends;
  };
  const Case cases[] = {
      {GraphKind::Distance, "Runs by Distance", "Miles", 1, {"Distance"}},
      {GraphKind::Time, "Runs by Time", "Minutes", 1, {"Time Per Run"}},
      {GraphKind::Pace, "Pace Per Run", "Minutes", 1, {"Pace Per Mile"}},
      {GraphKind::TimePace, "Time & Pace Per Run", "Minutes", 2, {"Pace Per Mile", "Time Per Run"}},
      {GraphKind::Projected, "Projected Times Per Run", "Minutes", 5, {"Mile", "5K", "10K", "Half Marathon", "Marathon"}},
      {GraphKind::Frequency, "Days Between Runs", "Days", 1, {"Day Count"}},
  };
  for (const Case& c : cases) {
    GraphSeries s = Drawn(RunGraph(c.kind, kThreeRuns, Picks(), {}));
    EXPECT_EQ(s.chartTitle, c.title) << c.title;
    EXPECT_EQ(s.leftAxisTitle, c.left) << c.title;
    EXPECT_EQ(s.bottomAxisTitle, "Run Number") << c.title;
    EXPECT_EQ(s.setCount, c.sets) << c.title;
    EXPECT_EQ(s.pointCount, 3) << c.title;
    EXPECT_EQ(s.values.size(), static_cast<std::size_t>(c.sets)) << c.title;
    EXPECT_EQ(s.legends, c.legends) << c.title;
    // Three points are too few for a spacing to be set; the chart keeps its own.
    EXPECT_FALSE(s.tickSpacing.has_value()) << c.title;
    EXPECT_FALSE(s.labelSpacing.has_value()) << c.title;
  }
}

TEST(RunGraphs, ValuesOfThe3045Over35MilesRun) {
  const PickLists picks = Picks();
  // 30:45 is 1845 seconds, and 1845 / 3.5 miles is 527.142857 seconds a mile, or about 8.79
  // minutes.
  const double pace = 527.14285714285714 / 60;
  EXPECT_DOUBLE_EQ(Drawn(RunGraph(GraphKind::Distance, kThreeRuns, picks, {})).values[0][0], 3.5);
  EXPECT_DOUBLE_EQ(Drawn(RunGraph(GraphKind::Time, kThreeRuns, picks, {})).values[0][0], 30.75);
  EXPECT_NEAR(pace, 8.7857142857, 1e-9);
  EXPECT_DOUBLE_EQ(Drawn(RunGraph(GraphKind::Pace, kThreeRuns, picks, {})).values[0][0], pace);
  GraphSeries both = Drawn(RunGraph(GraphKind::TimePace, kThreeRuns, picks, {}));
  EXPECT_DOUBLE_EQ(both.values[0][0], pace);
  EXPECT_DOUBLE_EQ(both.values[1][0], 30.75);
  EXPECT_EQ(both.values[1], (std::vector<double>{30.75, 20, 40}));

  GraphSeries projected = Drawn(RunGraph(GraphKind::Projected, kThreeRuns, picks, {}));
  // Race distances in miles. A projection is the run's pace times the distance, with no allowance
  // for tiring: 8.785714 * 3.1 gives 27.2357 minutes for the 5K.
  const double race[] = {1, 3.1, 6.2, 13.1, 26.2};
  const double expected[] = {pace, 27.235714285714, 54.471428571428, 115.092857142857, 230.185714285714};
  for (int k = 0; k < 5; ++k) {
    ASSERT_EQ(projected.values[k].size(), 3u) << k;
    EXPECT_NEAR(projected.values[k][0], expected[k], 1e-9) << "set " << k + 1;
    // 20:00 over 2.5 miles is 8 minutes a mile.
    EXPECT_NEAR(projected.values[k][1], 8 * race[k], 1e-9);
  }
}

// Miles and tenths are stored apart and joined as 5 + 3 / 10. The sum has to be made in double:
// 5.3 rounded to float is off by about 2e-7, far more than EXPECT_DOUBLE_EQ allows. The default
// graph is used because one run is below the minimum of the others.
TEST(RunGraphs, FiveMilesThreeTenthsIsFivePointThree) {
  RunLog runs = Runs({{"March ", 1, 1995, 40, 0, 5, 3, "T"}});
  GraphSeries s = DefaultGraph(runs);
  ASSERT_EQ(s.values[0].size(), 1u);
  EXPECT_DOUBLE_EQ(s.values[0][0], 5.3);
}

// Pace divides by distance, so a run of 0 miles needs a value of its own: 0, not infinity. The run
// keeps its point, so later runs stay at their numbers, and its time is still plotted as 30.
TEST(RunGraphs, ARunOfNoDistanceHasPaceAndProjectionsOfZero) {
  RunLog runs = Runs({{"March ", 1, 1995, 30, 0, 0, 0, "T"},
                        {"March ", 2, 1995, 30, 0, 3, 0, "T"},
                        {"March ", 3, 1995, 30, 0, 3, 0, "T"}});
  EXPECT_EQ(Drawn(RunGraph(GraphKind::Pace, runs, Picks(), {})).values[0], (std::vector<double>{0, 10, 10}));
  GraphSeries projected = Drawn(RunGraph(GraphKind::Projected, runs, Picks(), {}));
  for (const auto& set : projected.values) EXPECT_EQ(set[0], 0);
  EXPECT_EQ(Drawn(RunGraph(GraphKind::TimePace, runs, Picks(), {})).values[1][0], 30);
}

TEST(RunGraphs, FewerThanThreeRunsGiveTheMessageForEveryRunGraph) {
  RunLog two = Runs({{"March ", 1, 1995, 30, 0, 3, 0, "T"}, {"March ", 2, 1995, 30, 0, 3, 0, "T"}});
  for (GraphKind kind : {GraphKind::Distance, GraphKind::Time, GraphKind::Pace, GraphKind::TimePace,
                         GraphKind::Projected, GraphKind::Frequency}) {
    GraphResult r = RunGraph(kind, two, Picks(), {});
    EXPECT_FALSE(r.series.has_value());
    EXPECT_EQ(r.message,
              "You have only recorded 2 runs. A mininum of 3 recordings are required. Please enter more and retry.");
  }
  EXPECT_EQ(RunGraph(GraphKind::Distance, RunLog{}, Picks(), {}).message,
            "You have only recorded 0 runs. A mininum of 3 recordings are required. Please enter more and retry.");
}

// Unlike the graphs chosen by kind, this one accepts two runs or even none, and so always returns
// a series and never a message.
TEST(RunGraphs, DefaultGraphHasNoMinimumAndPlotsEveryRun) {
  RunLog two = Runs({{"March ", 1, 1995, 30, 0, 3, 0, "T"}, {"March ", 2, 1995, 30, 0, 4, 2, "R"}});
  GraphSeries s = DefaultGraph(two);
  EXPECT_EQ(s.chartTitle, "Runs by Distance");
  EXPECT_EQ(s.pointCount, 2);
  EXPECT_EQ(s.values[0].size(), 2u);
  EXPECT_EQ(s.legends, std::vector<std::string>{"Distance"});
  EXPECT_EQ(DefaultGraph(RunLog{}).pointCount, 0);
}

TEST(RunGraphs, RacesOnlyFillsPointsFromOneWithoutGaps) {
  std::vector<RunRow> list;
  // Run i covers i miles in 20 + i minutes, so a value shows which run it came from: the races,
  // runs 4 and 9, give 4 and 9 miles and 24 and 29 minutes.
  for (int i = 1; i <= 10; ++i)
    list.push_back({"March ", i, 1995, 20 + i, 0, i, 0, (i == 4 || i == 9) ? "R" : "T"});
  RunLog runs = Runs(list);
  GraphOptions races;
  races.racesOnly = true;
  for (GraphKind kind : {GraphKind::Distance, GraphKind::Time, GraphKind::Pace, GraphKind::TimePace,
                         GraphKind::Projected}) {
    GraphSeries s = Drawn(RunGraph(kind, runs, Picks(), races));
    // The point count stays at all ten runs though each set holds only the two races. Code that
    // walks a set must go by the set's own size, not by pointCount.
    EXPECT_EQ(s.pointCount, 10);
    for (const auto& set : s.values) EXPECT_EQ(set.size(), 2u);
  }
  EXPECT_EQ(Drawn(RunGraph(GraphKind::Distance, runs, Picks(), races)).values[0], (std::vector<double>{4, 9}));
  EXPECT_EQ(Drawn(RunGraph(GraphKind::Time, runs, Picks(), races)).values[0], (std::vector<double>{24, 29}));
  // The days between runs count every run.
  EXPECT_EQ(Drawn(RunGraph(GraphKind::Frequency, runs, Picks(), races)).values[0], std::vector<double>(9, 1));
}

// A distance left unticked keeps its set, empty, and its legend. The 5K therefore stays at index
// 1, and sets and legends still match by position.
TEST(RunGraphs, ProjectedTimesOnlyForTickedDistances) {
  GraphOptions only5K;
  only5K.projected = {false, true, false, false, false};
  GraphSeries s = Drawn(RunGraph(GraphKind::Projected, kThreeRuns, Picks(), only5K));
  EXPECT_EQ(s.setCount, 5);
  for (int k : {0, 2, 3, 4}) EXPECT_TRUE(s.values[k].empty()) << "set " << k + 1;
  ASSERT_EQ(s.values[1].size(), 3u);
  EXPECT_NEAR(s.values[1][0], 27.235714285714, 1e-9);
  EXPECT_EQ(s.legends, (std::vector<std::string>{"Mile", "5K", "10K", "Half Marathon", "Marathon"}));
}

// Each value belongs to a pair of neighbouring runs, so three runs give two values: 1 to 3 March
// is 2 days, 3 to 10 March is 7.
TEST(RunGraphs, DaysBetweenRuns) {
  EXPECT_EQ(Drawn(RunGraph(GraphKind::Frequency, kThreeRuns, Picks(), {})).values[0], (std::vector<double>{2, 7}));
  // 30 February 1995 is 2 March; the year turns over between the last two.
  RunLog rolled = Runs({{"February ", 30, 1995, 30, 0, 3, 0, "T"},
                          {"March ", 5, 1995, 30, 0, 3, 0, "T"},
                          {"December ", 31, 1995, 30, 0, 3, 0, "T"},
                          {"January ", 2, 1996, 30, 0, 3, 0, "T"}});
  // From 2 to 5 March is 3 days. 5 March is day 64 of 1995 and 31 December day 365, which makes
  // 301, and 2 January is 2 days on.
  EXPECT_EQ(Drawn(RunGraph(GraphKind::Frequency, rolled, Picks(), {})).values[0], (std::vector<double>{3, 301, 2}));
}

TEST(AxisSpacing, ThresholdChains) {
  struct Case {
    long long n;
    std::optional<int> points, weightLabels, pulseLabels;
  };
  // An empty optional stands for leaving the chart's spacing as it is.
  const std::optional<int> keep;
  // Each pair of rows sits on either side of a limit, and a limit itself still belongs to the
  // lower step: 25 points set nothing, 26 set 2. Weight labels start to be spaced above 200
  // points, but pulse labels only above 500.
  const Case cases[] = {
      {3, keep, keep, keep},      {25, keep, keep, keep},   {26, 2, keep, keep},    {50, 2, keep, keep},
      {51, 5, keep, keep},        {100, 5, keep, keep},     {101, 10, keep, keep},  {200, 10, keep, keep},
      {201, 10, 25, keep},        {500, 10, 25, keep},      {501, 10, 50, 50},      {1000, 10, 50, 50},
      {1001, 10, 100, 100},       {36500, 10, 100, 100},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PointSpacing(c.n), c.points) << c.n;
    EXPECT_EQ(WeightLabelSpacing(c.n), c.weightLabels) << c.n;
    EXPECT_EQ(PulseLabelSpacing(c.n), c.pulseLabels) << c.n;
  }
  // 26 runs are the fewest that set a spacing. A run graph uses the same figure for ticks and
  // labels. The equal dates do not matter, since the time graph counts runs, not days.
  std::vector<RunRow> list(26, RunRow{"March ", 1, 1995, 30, 0, 3, 0, "T"});
  GraphSeries s = Drawn(RunGraph(GraphKind::Time, Runs(list), Picks(), {}));
  EXPECT_EQ(s.tickSpacing, 2);
  EXPECT_EQ(s.labelSpacing, 2);
}

TEST(HealthGraphs, WeightAndPulseOverTheDayTable) {
  HealthTable h;
  int n = Fill(h, {{"March ", 1, 1995, 180, 60}, {"March ", 4, 1995, 178, 0}, {"March ", 11, 1995, 176, 58}});
  GraphSeries w = Drawn(HealthGraph(GraphKind::Weight, h, n, Picks()));
  EXPECT_EQ(w.chartTitle, "Weight Over Time");
  EXPECT_EQ(w.leftAxisTitle, "Lbs");
  EXPECT_EQ(w.bottomAxisTitle, "Days of Weight Recording");
  EXPECT_EQ(w.setCount, 1);
  EXPECT_EQ(w.pointCount, 10);
  // The span from 1 to 11 March is 10 days, and the points are days 1 to 10 after the first
  // reading, whose own 180 is not plotted. Days 1 and 2 come before the next reading and take its
  // 178; that value then carries on until day 10 brings 176.
  EXPECT_EQ(w.values[0], (std::vector<double>{178, 178, 178, 178, 178, 178, 178, 178, 178, 176}));
  EXPECT_EQ(w.legends, std::vector<std::string>{"Weight"});
  EXPECT_FALSE(w.tickSpacing.has_value());
  EXPECT_FALSE(w.labelSpacing.has_value());

  // The pulse of the second reading is 0: the days up to the last carry the first positive value after day 0.
  GraphSeries p = Drawn(HealthGraph(GraphKind::Pulse, h, n, Picks()));
  EXPECT_EQ(p.chartTitle, "Pulse Rate");
  EXPECT_EQ(p.leftAxisTitle, "Beats");
  EXPECT_EQ(p.bottomAxisTitle, "Days of Recording");
  EXPECT_EQ(p.legends, std::vector<std::string>{"Beats"});
  EXPECT_EQ(p.values[0], std::vector<double>(10, 58));
}

TEST(HealthGraphs, LongSpansSetTheSpacingChains) {
  HealthTable h;
  int n = Fill(h, {{"January ", 1, 1990, 150, 70}, {"June ", 1, 1990, 152, 71}, {"December ", 31, 2089, 155, 72}});
  GraphSeries w = Drawn(HealthGraph(GraphKind::Weight, h, n, Picks()));
  // The years 1990 to 2089 hold 25 leap days, so they have 36525 days; from the first day to the
  // last is one fewer.
  EXPECT_EQ(w.pointCount, 36524);
  EXPECT_EQ(w.tickSpacing, 10);
  EXPECT_EQ(w.labelSpacing, 100);
  n = Fill(h, {{"January ", 1, 1990, 150, 70}, {"June ", 1, 1990, 152, 71}, {"August ", 1, 1990, 155, 72}});
  GraphSeries p = Drawn(HealthGraph(GraphKind::Pulse, h, n, Picks()));
  // 1 January to 1 August 1990 is 31 + 28 + 31 + 30 + 31 + 30 + 31 = 212 days. That is past the
  // 200 where weight labels get a spacing of 25 but short of the 500 where pulse labels get one.
  EXPECT_EQ(p.pointCount, 212);
  EXPECT_EQ(p.tickSpacing, 10);
  EXPECT_FALSE(p.labelSpacing.has_value());
  EXPECT_EQ(Drawn(HealthGraph(GraphKind::Weight, h, n, Picks())).labelSpacing, 25);
}

// The count passed in decides, not what the table holds: with 0 given, the message says 0 although
// two readings are stored.
TEST(HealthGraphs, Messages) {
  HealthTable h;
  int n = Fill(h, {{"March ", 1, 1995, 180, 60}, {"March ", 4, 1995, 178, 62}});
  struct Case {
    GraphKind kind;
    int count;
    const char* message;
  };
  const Case cases[] = {
      {GraphKind::Weight, n,
       "You have only recorded your weight 2 times. A mininum of 3 recordings are required. Please enter more and retry."},
      {GraphKind::Pulse, n,
       "You have only recorded your pulse 2 times. A mininum of 3 recordings are required. Please enter more and retry."},
      {GraphKind::Pulse, 0,
       "You have only recorded your pulse 0 times. A mininum of 3 recordings are required. Please enter more and retry."},
  };
  for (const Case& c : cases) {
    GraphResult r = HealthGraph(c.kind, h, c.count, Picks());
    EXPECT_FALSE(r.series.has_value());
    EXPECT_EQ(r.message, c.message);
  }
}

// Three readings meet the minimum count, so it is the span between dates that is refused here. One
// day is written in the singular.
TEST(HealthGraphs, ASpanBelowTwoDaysIsRefusedWithAMessage) {
  HealthTable h;
  struct Case {
    std::vector<Reading> readings;
    const char* message;
  };
  const Case cases[] = {
      {{{"March ", 1, 1995, 180, 60}, {"March ", 1, 1995, 178, 62}, {"March ", 1, 1995, 176, 61}},
       "Your weight recordings span only 0 days. Recordings at least 2 days apart are required. Please enter more and "
       "retry."},
      {{{"March ", 1, 1995, 180, 60}, {"March ", 2, 1995, 178, 62}, {"March ", 2, 1995, 176, 61}},
       "Your weight recordings span only 1 day. Recordings at least 2 days apart are required. Please enter more and "
       "retry."},
  };
  for (const Case& c : cases) {
    int n = Fill(h, c.readings);
    GraphResult r = HealthGraph(GraphKind::Weight, h, n, Picks());
    EXPECT_FALSE(r.series.has_value());
    EXPECT_EQ(r.message, c.message);
  }
}

// Each day of the span carries a value: the reading of that day (the last one
// when a day has several), else the one carried from the reading before.
TEST(HealthGraphs, DailyValuesFromTheReadings) {
  struct Case {
    const char* name;
    std::vector<Reading> readings;
    GraphKind kind;
    std::vector<double> values;
  };
  // Days 2 and 4 carry to the day after; day 4 has two readings.
  const std::vector<Reading> carried = {{"January ", 1, 1996, 150, 70},
                                        {"January ", 2, 1996, 152, 71},
                                        {"January ", 4, 1996, 155, 72},
                                        {"January ", 4, 1996, 156, 73},
                                        {"January ", 6, 1996, 154, 74}};
  // In the first case 1 January's 150 is not plotted, day 1 is 152, and day 3 takes 156, the later
  // of its two readings. In the last, the blank day and the unknown month are skipped, while march
  // without its capital and trailing blank still counts as a date and ends the span.
  const Case cases[] = {
      {"carry after a reading, same-day readings", carried, GraphKind::Weight, {152, 152, 156, 156, 154}},
      {"carry after a reading, same-day readings, pulse", carried, GraphKind::Pulse, {71, 71, 73, 73, 74}},
      {"out of date order: the span runs from the earliest to the latest",
       {{"March ", 5, 1995, 170, 60}, {"March ", 1, 1995, 180, 61}, {"March ", 9, 1995, 175, 62},
        {"March ", 3, 1995, 178, 63}},
       GraphKind::Weight,
       {178, 178, 178, 170, 170, 170, 170, 175}},
      // A save with a month but no day or year gives 0s; a hand-edited month may be no month at all.
      {"readings without a complete date are left out",
       {{"March ", 1, 1995, 180, 60},
        {"March ", 0, 0, 120, 60},
        {"Marzo ", 2, 1995, 121, 60},
        {"March ", 3, 1995, 178, 62},
        {"march", 4, 1995, 177, 62}},
       GraphKind::Weight,
       {178, 178, 177}},
  };
  for (const Case& c : cases) {
    HealthTable h;
    int n = Fill(h, c.readings);
    GraphSeries g = Drawn(HealthGraph(c.kind, h, n, Picks()));
    EXPECT_EQ(g.pointCount, static_cast<int>(c.values.size())) << c.name;
    EXPECT_EQ(g.values[0], c.values) << c.name;
  }
}

}  // namespace
}  // namespace stw

namespace stw {
namespace {

TEST(VdotGraph, EachRunItsMonthsBestAndALineThroughTheRaces) {
  // Six runs that count, races the second and fifth.
  const std::vector<VdotRun> runs = {{44.0, false, 46.0}, {46.0, true, 46.0}, {45.0, false, 47.5},
                                     {40.0, false, 47.5}, {47.5, true, 47.5}, {43.0, false, 47.5}};
  GraphSeries s = Drawn(VdotGraph(runs));
  EXPECT_EQ(s.chartTitle, "VDOT Over Time");
  EXPECT_EQ(s.leftAxisTitle, "VDOT");
  EXPECT_EQ(s.setCount, 3);
  EXPECT_EQ(s.pointCount, 6);
  EXPECT_EQ(s.legends, (std::vector<std::string>{"VDOT", "Best of Month", "Races"}));
  ASSERT_EQ(s.values.size(), 3u);
  EXPECT_EQ(s.values[0], (std::vector<double>{44, 46, 45, 40, 47.5, 43}));
  EXPECT_EQ(s.values[1], (std::vector<double>{46, 46, 47.5, 47.5, 47.5, 47.5}));
  // Level at the first race's 46 before it, a third and two thirds of the way to
  // 47.5 at the runs between, level at 47.5 after the last.
  EXPECT_EQ(s.values[2], (std::vector<double>{46, 46, 46.5, 47, 47.5, 47.5}));

  // Without races there is no third line to show.
  GraphSeries training = Drawn(VdotGraph({{40, false, 41}, {41, false, 41}, {39, false, 39}}));
  // The third set is dropped along with its legend, not left empty as an unticked projection is.
  EXPECT_EQ(training.setCount, 2);
  EXPECT_EQ(training.legends, (std::vector<std::string>{"VDOT", "Best of Month"}));
}

TEST(VdotGraph, FewerThanThreeRunsThatCountGiveAMessage) {
  const std::pair<std::size_t, const char*> cases[] = {
      {0, "Only 0 of your runs are"}, {1, "Only 1 of your runs is"}, {2, "Only 2 of your runs are"}};
  // The verb changes with the number, so 1 has a wording of its own while 0 takes the plural.
  for (auto [n, start] : cases) {
    GraphResult result = VdotGraph(std::vector<VdotRun>(n, VdotRun{45, false, 45}));
    EXPECT_FALSE(result.series) << n;
    EXPECT_EQ(result.message, std::string(start) + " at least 3 K and 12 minutes long. A VDOT graph needs 3 of them. "
                                                   "Please enter more and retry.");
  }
  // The run graphs' own entry draws nothing for it: its runs come from the records' logic.
  EXPECT_FALSE(RunGraph(GraphKind::Vdot, kThreeRuns, Picks(), {}).series);
}

// One set per shoe and one point per month. The month counts from 1, so 11 with year 2024 gives
// the axis title November 2024, and the three months run over into the next year.
TEST(ShoeMilesGraph, ALineAShoeOverItsMonthsOrAMessage) {
  ShoeMonths months;
  months.firstYear = 2024;
  months.firstMonth = 11;
  months.monthCount = 3;  // November to January
  // The shoes are numbered 1 and 3, but their sets and the rows of miles go by place in this list,
  // not by number.
  months.shoes = {Shoe{1, "Pegasus 40", "", "", 400, false, true, ""}, Shoe{3, "Trail", "", "", 400, false, false, ""}};
  months.miles = {{20.5, 0, 31}, {0, 12, 4.4}};
  GraphSeries s = Drawn(ShoeMilesGraph(months));
  EXPECT_EQ(s.chartTitle, "Shoe Miles by Month");
  EXPECT_EQ(s.leftAxisTitle, "Miles");
  EXPECT_EQ(s.bottomAxisTitle, "Months from November 2024");
  EXPECT_EQ(s.setCount, 2);
  EXPECT_EQ(s.pointCount, 3);
  EXPECT_EQ(s.legends, (std::vector<std::string>{"Pegasus 40", "Trail"}));
  // The miles are plotted as given, a month without use staying as 0, so every line has a value
  // for every month.
  EXPECT_EQ(s.values, months.miles);

  const GraphResult none = ShoeMilesGraph(ShoeMonths{});
  EXPECT_FALSE(none.series);
  EXPECT_EQ(none.message, "No dated run has a shoe yet. Give your runs their shoes in the edit window or as they are "
                          "imported, and retry.");
}

}  // namespace
}  // namespace stw

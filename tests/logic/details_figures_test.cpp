// Run Details' figures on hand-made recordings: the summary, the splits per
// mile and per kilometre, the watch's laps, and the chart samples.

#include "details/trackfigures.h"
#include "details_tracks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace stw::test {
namespace {

constexpr double kMile = kMetersPerMile;

TEST(TrackSummaryTest, MileAndThirtySeven) {
  const TrackSummary s = SummarizeTrack(MileAndThirtySeven());
  EXPECT_DOUBLE_EQ(s.elapsedSeconds, 679.8);
  EXPECT_DOUBLE_EQ(s.movingSeconds, 679.8);
  EXPECT_NEAR(s.meters, 1.37 * kMile, 1e-9);
  EXPECT_NEAR(*s.secondsPerMile, 679.8 / 1.37, 1e-9);
  EXPECT_NEAR(*s.secondsPerKm, 679.8 / (1.37 * kMile / 1000), 1e-9);
  // 480 s at 150 and 199.8 s at 160; the first point's 140 stands for no time.
  EXPECT_NEAR(*s.averageHeartRate, (480 * 150 + 199.8 * 160) / 679.8, 1e-9);
  EXPECT_EQ(s.highestHeartRate, 160);
  EXPECT_DOUBLE_EQ(*s.elevationGained, 10 + 3);
  EXPECT_DOUBLE_EQ(*s.elevationLost, 5);
  EXPECT_EQ(DurationText(s.movingSeconds), "11:20");
  EXPECT_EQ(PaceText(s.secondsPerMile, DistanceUnit::Mile), "8:16 /mi");
  EXPECT_EQ(DistanceText(s.meters, DistanceUnit::Kilometre), "2.20 km");
}

TEST(TrackSummaryTest, APauseIsLeftOutOfMovingTimeAndHeartRate) {
  const TrackSummary s = SummarizeTrack(TwoMilesWithAPause());
  EXPECT_DOUBLE_EQ(s.elapsedSeconds, 1140);
  EXPECT_DOUBLE_EQ(s.movingSeconds, 1140 - 120);
  EXPECT_NEAR(*s.secondsPerMile, 1020.0 / 2, 1e-9);
  EXPECT_NEAR(*s.averageHeartRate, (480 * 150 + 300 * 150 + 240 * 160) / 1020.0, 1e-9);
  EXPECT_FALSE(s.elevationGained.has_value());
}

TEST(TrackSummaryTest, AnEmptyOrStillTrackHasNoPace) {
  EXPECT_FALSE(SummarizeTrack(RunTrack{}).secondsPerMile.has_value());
  RunTrack still;
  still.points = {Point({0, 0, {}, {}}), Point({60, 0, {}, {}})};
  const TrackSummary s = SummarizeTrack(still);
  EXPECT_DOUBLE_EQ(s.movingSeconds, 60);
  EXPECT_FALSE(s.secondsPerMile.has_value());
  EXPECT_EQ(PaceText(s.secondsPerMile, DistanceUnit::Mile), "-");
  EXPECT_FALSE(s.averageHeartRate.has_value());
}

struct SplitRow {
  std::string name;
  double seconds;
  std::optional<double> pace;
  std::optional<double> heartRate;
  std::optional<double> elevation;
};

struct SplitCase {
  const char* name;
  RunTrack track;
  DistanceUnit unit;
  std::vector<SplitRow> expected;
};

// Speeds of the 1.37-mile run in metres a second: a mile in 480 s, then a mile in 540 s.
constexpr double kFast = kMile / 480, kSlow = kMile / 540;
// Where the kilometres fall: 1000 m is 195.328 m into the mile's second half
// (which climbs 5 m down over 804.672 m); 2000 m is 390.656 m into the last
// 0.37 mile (595.457 m, 3 m up).
constexpr double kKm1 = 1000 / kFast, kKm2 = 480 + (2000 - kMile) / kSlow;
const double kKm1Elevation = 110 - 5 * (1000 - kMile / 2) / (kMile / 2);
const double kKm2Elevation = 105 + 3 * (2000 - kMile) / (0.37 * kMile);

std::vector<SplitCase> SplitCases() {
  RunTrack jump = TwoMilesWithAPause();
  // A new GPX segment 0.1 mile on: the distance gained in the pause takes no time.
  jump.points[3].meters = 1.6 * kMile;
  jump.points[4].timeMs = 900000 + 192000;  // 0.4 mile at 8:00 a mile
  RunTrack exact = MileAndThirtySeven();
  exact.points.pop_back();
  return {
      {"MilesWithAPartMileAtTheEnd", MileAndThirtySeven(), DistanceUnit::Mile,
       {{"1", 480, 480, 150, 5}, {"0.37 mi", 199.8, 540, 160, 3}}},
      {"KilometresFoundBetweenPoints", MileAndThirtySeven(), DistanceUnit::Kilometre,
       {{"1", kKm1, kKm1, 150, kKm1Elevation - 100},
        {"2", kKm2 - kKm1, kKm2 - kKm1, (150 * (480 - kKm1) + 160 * (kKm2 - 480)) / (kKm2 - kKm1),
         kKm2Elevation - kKm1Elevation},
        {"0.20 km", 679.8 - kKm2, (679.8 - kKm2) / ((1.37 * kMile - 2000) / 1000), 160, 108 - kKm2Elevation}}},
      {"ARunOfWholeMilesHasNoPartSplit", exact, DistanceUnit::Mile, {{"1", 480, 480, 150, 5}}},
      {"APauseInsideASplitIsLeftOutOfItsTime", TwoMilesWithAPause(), DistanceUnit::Mile,
       {{"1", 480, 480, 150, {}}, {"2", 300 + 240, 540, (300 * 150 + 240 * 160) / 540.0, {}}}},
      // Mile 2: half a mile in 5:00, the jump of 0.1 mile, then 0.4 mile in 192 s.
      {"DistanceGainedInAPauseTakesNoTime", jump, DistanceUnit::Mile,
       {{"1", 480, 480, 150, {}}, {"2", 300 + 192, 492, (300 * 150 + 192 * 160) / 492.0, {}}}},
  };
}

TEST(SplitTrackTest, SplitsWorkedByHand) {
  for (const SplitCase& c : SplitCases()) {
    SCOPED_TRACE(c.name);
    const std::vector<Split> splits = SplitTrack(c.track, c.unit);
    ASSERT_EQ(splits.size(), c.expected.size());
    for (std::size_t k = 0; k < splits.size(); ++k) {
      SCOPED_TRACE(k);
      const SplitRow& e = c.expected[k];
      EXPECT_EQ(SplitName(splits[k], c.unit), e.name);
      EXPECT_NEAR(splits[k].seconds, e.seconds, 1e-6);
      ASSERT_EQ(splits[k].secondsPerUnit.has_value(), e.pace.has_value());
      if (e.pace) {
        EXPECT_NEAR(*splits[k].secondsPerUnit, *e.pace, 1e-6);
      }
      ASSERT_EQ(splits[k].averageHeartRate.has_value(), e.heartRate.has_value());
      if (e.heartRate) {
        EXPECT_NEAR(*splits[k].averageHeartRate, *e.heartRate, 1e-6);
      }
      ASSERT_EQ(splits[k].elevationChange.has_value(), e.elevation.has_value());
      if (e.elevation) {
        EXPECT_NEAR(*splits[k].elevationChange, *e.elevation, 1e-6);
      }
    }
  }
}

TEST(SplitTrackTest, TextsOfASplit) {
  const std::vector<Split> km = SplitTrack(MileAndThirtySeven(), DistanceUnit::Kilometre);
  ASSERT_EQ(km.size(), 3u);
  EXPECT_EQ(DurationText(km[0].seconds), "4:58");  // 8:00 a mile is 4:58.26 a kilometre
  EXPECT_EQ(PaceText(km[2].secondsPerUnit, DistanceUnit::Kilometre), "5:36 /km");  // 9:00 a mile
  EXPECT_EQ(ElevationText(km[1].elevationChange, true), "-2 m (-6 ft)");
  EXPECT_EQ(ElevationText(5, true), "+5 m (+16 ft)");
  EXPECT_EQ(DurationText(3725), "1:02:05");
  EXPECT_EQ(HeartRateText(152.6), "153 bpm");
}

struct LapCase {
  const char* name;
  TrackLap lap;
  double seconds;
  std::optional<double> perMile;
};

TEST(LapsTest, AsTheWatchRecordedThem) {
  const LapCase cases[] = {
      // The button pressed at the mile, with a minute stopped inside the lap.
      {"TimerTimeLeavesThePauseOut", {0, 540, 480, kMile}, 480, 480},
      {"NoTimerTimeTakesTheElapsed", {540000, 300, 0, kMile / 2}, 300, 600},
      {"AButtonPressedStandingHasNoPace", {840000, 20, 20, 0}, 20, std::nullopt},
  };
  RunTrack track;
  for (const LapCase& c : cases) track.laps.push_back(c.lap);
  const std::vector<LapFigures> laps = LapsOf(track);
  ASSERT_EQ(laps.size(), std::size(cases));
  for (std::size_t k = 0; k < laps.size(); ++k) {
    SCOPED_TRACE(cases[k].name);
    EXPECT_EQ(laps[k].number, static_cast<int>(k) + 1);
    EXPECT_DOUBLE_EQ(laps[k].seconds, cases[k].seconds);
    EXPECT_DOUBLE_EQ(laps[k].meters, cases[k].lap.meters);
    ASSERT_EQ(laps[k].secondsPerMile.has_value(), cases[k].perMile.has_value());
    if (cases[k].perMile) {
      EXPECT_NEAR(*laps[k].secondsPerMile, *cases[k].perMile, 1e-9);
      EXPECT_NEAR(*laps[k].secondsPerKm, *cases[k].perMile / (kMile / 1000), 1e-9);
    }
  }
}

// Three hours a point a second at 3 m/s: 32.4 km, 20.13 miles.
RunTrack ThreeHours() {
  RunTrack t;
  for (int s = 0; s <= 10800; ++s) {
    TrackPoint p;
    p.timeMs = s * 1000LL;
    p.meters = 3.0 * s;
    p.heartRate = 140 + s % 20;
    t.points.push_back(p);
  }
  return t;
}

TEST(SampleTrackTest, ALongRunIsSampledAtRoundStepsWithinTheLimit) {
  const RunTrack run = ThreeHours();
  const double minutesPerMile = kMile / 3 / 60;
  struct Case {
    const char* name;
    ChartAxis axis;
    DistanceUnit unit;
    std::size_t count;
    int perUnit;
  } cases[] = {
      // 20.13 miles at 100 a mile would be 2013: 50 a mile.
      {"Miles", ChartAxis::Distance, DistanceUnit::Mile, 1007, 50},
      {"Kilometres", ChartAxis::Distance, DistanceUnit::Kilometre, 1620, 50},
      // 10,800 s at 5 s would be 2160: 10 s, 6 a minute.
      {"Time", ChartAxis::Time, DistanceUnit::Mile, 1080, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ChartSamples s = SampleTrack(run, c.axis, c.unit);
    EXPECT_EQ(s.minutesPerUnit.size(), c.count);
    EXPECT_EQ(s.heartRate.size(), c.count);
    EXPECT_EQ(s.samplesPerUnit, c.perUnit);
    EXPECT_TRUE(s.elevation.empty());
    const double pace = c.unit == DistanceUnit::Mile ? minutesPerMile : minutesPerMile / (kMile / 1000);
    for (double v : s.minutesPerUnit) ASSERT_NEAR(v, pace, 1e-6);
  }
}

TEST(SampleTrackTest, NoSampleBridgesAPause) {
  const RunTrack run = TwoMilesWithAPause();
  // Against time, a second a sample over the 1140 s since the start: the pause
  // takes its two minutes of the axis and no sample ends within it (its end
  // included, where the beat stands for the pause), so 1020 samples; the one
  // ending at 901 s is the first after the pause.
  const ChartSamples t = SampleTrack(run, ChartAxis::Time, DistanceUnit::Mile);
  EXPECT_EQ(t.total, 1140);
  ASSERT_EQ(t.minutesPerUnit.size(), 1020u);
  ASSERT_EQ(t.at.size(), 1020u);
  std::vector<std::size_t> flagged;
  for (std::size_t j = 0; j < t.afterPause.size(); ++j)
    if (t.afterPause[j]) flagged.push_back(j);
  EXPECT_EQ(flagged, std::vector<std::size_t>{780});
  EXPECT_EQ(t.at[0], 1);
  EXPECT_EQ(t.at[779], 780);
  EXPECT_EQ(t.at[780], 901);
  EXPECT_EQ(t.at.back(), 1140);
  EXPECT_NEAR(t.minutesPerUnit[479], 8, 1e-9);
  EXPECT_NEAR(t.minutesPerUnit[480], 10, 1e-9);
  EXPECT_NEAR(t.minutesPerUnit[779], 10, 1e-9);
  EXPECT_NEAR(t.minutesPerUnit[780], 8, 1e-9);
  EXPECT_EQ(t.heartRate[700], 150);
  EXPECT_EQ(t.heartRate[780], 160);  // not the pause's 100

  // Against distance, 200 samples a mile, the stop taking no room; the two
  // minutes stopped show in no pace.
  const ChartSamples d = SampleTrack(run, ChartAxis::Distance, DistanceUnit::Mile);
  ASSERT_EQ(d.minutesPerUnit.size(), 400u);
  ASSERT_EQ(d.at.size(), 400u);
  for (std::size_t j = 0; j < d.at.size(); ++j) ASSERT_NEAR(d.at[j], (j + 1) * 0.005, 1e-9) << j;
  int pauses = 0;
  for (std::size_t j = 0; j < d.minutesPerUnit.size(); ++j) {
    const double expected = j >= 200 && j < 300 ? 10 : 8;
    ASSERT_NEAR(d.minutesPerUnit[j], expected, 1e-6) << j;
    pauses += d.afterPause[j];
  }
  EXPECT_EQ(pauses, 1);
}

TEST(SampleTrackTest, DistanceCoveredInAPauseMakesNoPace) {
  // A new GPX segment 0.1 mile on from where the last ended, then 0.4 mile at 8:00.
  RunTrack run = TwoMilesWithAPause();
  run.points[3].meters = 1.6 * kMile;
  run.points[4].timeMs = 900000 + 192000;
  for (ChartAxis axis : {ChartAxis::Distance, ChartAxis::Time}) {
    const ChartSamples s = SampleTrack(run, axis, DistanceUnit::Mile);
    ASSERT_FALSE(s.minutesPerUnit.empty());
    // The tenth of a mile between the segments takes its room, with no sample in it.
    if (axis == ChartAxis::Distance) {
      ASSERT_EQ(s.at.size(), 400u - 20u);
      const auto first = std::find(s.afterPause.begin(), s.afterPause.end(), true) - s.afterPause.begin();
      EXPECT_NEAR(s.at[static_cast<std::size_t>(first) - 1], 1.5, 1e-9);
      EXPECT_NEAR(s.at[static_cast<std::size_t>(first)], 1.605, 1e-9);
    }
    for (std::size_t j = 0; j < s.minutesPerUnit.size(); ++j) {
      const double v = s.minutesPerUnit[j];
      ASSERT_TRUE(std::abs(v - 8) < 1e-6 || std::abs(v - 10) < 1e-6) << static_cast<int>(axis) << " " << j << " " << v;
    }
  }
}

TEST(SampleTrackTest, ElevationIsTakenBetweenPointsAndStandingStillIsTheSlowestPace) {
  const ChartSamples d = SampleTrack(MileAndThirtySeven(), ChartAxis::Distance, DistanceUnit::Mile);
  ASSERT_EQ(d.elevation.size(), 274u);  // 1.37 miles at 200 a mile
  EXPECT_NEAR(d.elevation[49], 105, 1e-6);   // a quarter mile: halfway up to 110
  EXPECT_NEAR(d.elevation[199], 105, 1e-6);  // the mile
  EXPECT_NEAR(d.elevation.back(), 108, 1e-6);

  RunTrack still = MileAndThirtySeven();
  // Stood for a minute at the mile.
  for (std::size_t i = 3; i < still.points.size(); ++i) still.points[i].timeMs += 60000;
  still.points.insert(still.points.begin() + 3, still.points[2]);
  still.points[3].timeMs += 60000;
  const ChartSamples t = SampleTrack(still, ChartAxis::Time, DistanceUnit::Mile);
  EXPECT_NEAR(t.minutesPerUnit[500], kSlowestPace, 1e-9);
  EXPECT_NEAR(t.minutesPerUnit[460], 8, 1e-9);
}

}  // namespace
}  // namespace stw::test

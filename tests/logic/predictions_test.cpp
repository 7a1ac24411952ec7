// Race predictions and personal records against figures worked by hand.

#include "runlog/runlog.h"
#include "stats/predictions.h"
#include "stats/records.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

namespace stw {
namespace {

constexpr double kMarathon = 42195;

TEST(PredictionsTest, RiegelAndCameronFromA20Minute5K) {
  // Riegel: 1200 s × (42195 / 5000)^1.06; ln 8.439 = 2.1328635, × 1.06 = 2.2608353,
  // e^2.2608353 = 9.591031, × 1200 = 11509.2 s = 3:11:49.
  EXPECT_EQ(RaceTimeText(RiegelSeconds(5000, 1200, kMarathon)), "3:11:49");
  // Cameron: f(5000) = 13.49681 − 0.15182 + 835.7114 / 5000^0.7905 (839.54) = 14.34043;
  // f(42195) = 13.49681 − 1.28117 + 835.7114 / 42195^0.7905 (4531.9) = 12.40005;
  // 1200 × 8.439 × 14.34043 / 12.40005 = 11711.5 s = 3:15:11 (within 5 s).
  EXPECT_NEAR(CameronSeconds(5000, 1200, kMarathon), 3 * 3600 + 15 * 60 + 11, 5);
  // The other form of Cameron's formula in circulation gives 2:59:25, 16 minutes away.
  EXPECT_GT(CameronSeconds(5000, 1200, kMarathon), 3 * 3600);
  // Both are a run's own time at its own distance.
  EXPECT_DOUBLE_EQ(RiegelSeconds(5000, 1200, 5000), 1200);
  EXPECT_NEAR(CameronSeconds(5000, 1200, 5000), 1200, 1e-9);
}

TEST(PredictionsTest, VdotOfA5KAndTheRacesItPredicts) {
  // 5000 m in 19:56 (19.9333 min): v = 250.84 m/min; VO2 = −4.60 + 45.718 + 6.5438 = 47.662;
  // %max = 0.8 + 0.1894393 × 0.77515 + 0.2989558 × 0.021231 = 0.953191; VDOT = 50.00.
  const auto vdot = Vdot(5000, 19 * 60 + 56);
  ASSERT_TRUE(vdot);
  EXPECT_NEAR(*vdot, 50.0, 0.1);

  // The published table for VDOT 50.
  struct Case {
    const char* name;
    double meters;
    double seconds;
  } cases[] = {
      {"5 K", 5000, 19 * 60 + 56},
      {"10 K", 10000, 41 * 60 + 20},
      {"half marathon", 21097.5, 3600 + 31 * 60 + 31},
      {"marathon", kMarathon, 3 * 3600 + 10 * 60 + 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto seconds = VdotSeconds(50, c.meters);
    ASSERT_TRUE(seconds);
    EXPECT_NEAR(*seconds, c.seconds, 2);
    // And back: the predicted time shows the same VDOT.
    EXPECT_NEAR(*Vdot(c.meters, *seconds), 50, 1e-6);
  }
}

TEST(PredictionsTest, EffortsWithoutAVdot) {
  EXPECT_FALSE(Vdot(5000, 0));
  EXPECT_FALSE(Vdot(0, 1200));
  EXPECT_FALSE(Vdot(100, 24 * 3600));  // too slow to cost any oxygen by the formula
  EXPECT_FALSE(VdotSeconds(0, 5000));
  EXPECT_FALSE(VdotSeconds(500, 5000));  // faster than a minute a kilometre
  EXPECT_TRUE(CountsForVdot(3000, 12 * 60));
  EXPECT_FALSE(CountsForVdot(2999, 20 * 60));
  EXPECT_FALSE(CountsForVdot(5000, 11 * 60 + 59));
}

TEST(PredictionsTest, TheRunnersOwnDistances) {
  struct Case {
    const char* typed;
    std::optional<std::vector<double>> miles;
  } cases[] = {
      {"", std::vector<double>{}},
      {"  ", std::vector<double>{}},
      {"1.5, 15", std::vector<double>{1.5, 15}},
      {"1,5; 15", std::vector<double>{1.5, 15}},  // a decimal comma between figures
      {"2,3", std::vector<double>{2.3}},
      {"2, 3", std::vector<double>{2, 3}},
      {"200", std::vector<double>{200}},
      {"0", std::nullopt},
      {"201", std::nullopt},
      {"-3", std::nullopt},
      {"3 miles", std::nullopt},
      {"3,,4", std::nullopt},
      {"nan", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(ParseOtherDistances(c.typed), c.miles);
  }
  EXPECT_EQ(OtherDistancesText({1.5, 15}), "1.5, 15");
  // The standard ones first, then the runner's, a distance already there once.
  const std::vector<StandardDistance> all = RecordDistances({1.5, 1, 26.21875});
  ASSERT_EQ(all.size(), StandardRaceDistances().size() + 1);
  EXPECT_EQ(all.back().name, "1.5 mi");
  EXPECT_NEAR(all.back().meters, 2414.016, 1e-9);
}

TEST(PredictionsTest, RaceTimeText) {
  EXPECT_EQ(RaceTimeText(1196), "19:56");
  EXPECT_EQ(RaceTimeText(1195.6), "19:56");
  EXPECT_EQ(RaceTimeText(3599.6), "1:00:00");
  EXPECT_EQ(RaceTimeText(11509.2), "3:11:49");
  EXPECT_EQ(RaceTimeText(59), "0:59");
}

// A recording of 6 km by its moving time: the first and last 2 km at 5:00 a
// kilometre, the middle 2 km at 3:30. Any 5 K of it holds the whole fast
// middle (420 s) and 3 km at 5:00 (900 s): 1320 s = 22:00, wherever in the
// first kilometre it begins; the first found, from the start, is kept.
std::vector<EffortPoint> MiddleFastRun() {
  std::vector<EffortPoint> path;
  double seconds = 0;
  for (int m = 0; m <= 6000; m += 100) {
    path.push_back({static_cast<double>(m), seconds});
    const bool fast = m >= 2000 && m < 4000;
    seconds += fast ? 21 : 30;  // 3:30 and 5:00 a kilometre, 100 m at a time
  }
  return path;
}

TEST(RecordsTest, BestEffortInsideARecordingWorkedByHand) {
  const auto best = FastestStretch(MiddleFastRun(), 5000);
  ASSERT_TRUE(best);
  EXPECT_NEAR(best->seconds, 1320, 1e-9);
  EXPECT_NEAR(best->startMeters, 0, 1e-9);

  // A stretch ending between two points: 250 m at 21 s a 100 m in the middle.
  const auto short_ = FastestStretch(MiddleFastRun(), 250);
  ASSERT_TRUE(short_);
  EXPECT_NEAR(short_->seconds, 52.5, 1e-9);

  // One that starts at a point and ends between two: 100 m in 10 s, then 50 m of a 30 s 100 m.
  const auto fromAPoint = FastestStretch({{0, 0}, {100, 10}, {200, 40}}, 150);
  ASSERT_TRUE(fromAPoint);
  EXPECT_NEAR(fromAPoint->seconds, 25, 1e-9);

  EXPECT_FALSE(FastestStretch(MiddleFastRun(), 6001));
  EXPECT_FALSE(FastestStretch({{0, 0}}, 1));
  // Points that stand still (a pause the distance shows) are stepped over.
  const auto stood = FastestStretch({{0, 0}, {100, 30}, {100, 30}, {200, 60}}, 150);
  ASSERT_TRUE(stood);
  EXPECT_NEAR(stood->seconds, 45, 1e-9);
}

TEST(RecordsTest, LogRunsOfARaceDistanceToTheTenth) {
  const auto run = [](std::int16_t miles, float tenths, std::int16_t minutes, float seconds) {
    RunRecord r;
    r.month = "May ";
    r.day = 1;
    r.year = 2024;
    r.miles = miles;
    r.tenths = tenths;
    r.minutes = minutes;
    r.seconds = seconds;
    return r;
  };
  RunLog log;
  log.load(std::vector<RunRecord>{run(3, 1, 21, 0), run(3, 1, 19, 30), run(3, 2, 18, 0), run(6, 2, 40, 0),
                                  run(3, 1, 20, 15), run(3, 1, 22, 0), run(1, 0, 6, 5)});
  EXPECT_TRUE(LogRunIsDistance(log.run(1), 5000));   // 5 K is 3.107 miles: 3.1
  EXPECT_FALSE(LogRunIsDistance(log.run(3), 5000));  // 3.2
  EXPECT_TRUE(LogRunIsDistance(log.run(4), 10000));  // 6.214: 6.2
  EXPECT_TRUE(LogRunIsDistance(log.run(7), 1609.344));

  const std::vector<PersonalRecord> fives = LogRecords(log, 5000);
  ASSERT_EQ(fives.size(), 4u);
  EXPECT_EQ(fives[0].slot, 2);
  EXPECT_EQ(fives[1].slot, 5);
  EXPECT_EQ(fives[2].slot, 1);

  // A recording's best effort beats the log's time of its own run: listed once, the faster.
  std::vector<PersonalRecord> both = fives;
  both.push_back({1, 19 * 60, RecordSource::Recording});
  const std::vector<PersonalRecord> top = FastestRecords(both);
  ASSERT_EQ(top.size(), 3u);
  EXPECT_EQ(top[0].slot, 1);
  EXPECT_EQ(top[0].source, RecordSource::Recording);
  EXPECT_EQ(top[1].slot, 2);
  EXPECT_EQ(top[2].slot, 5);
}

}  // namespace
}  // namespace stw

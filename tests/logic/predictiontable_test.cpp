// The best recent effort, the predictions table on it, the records of each
// distance with another source joined, and the VDOT of every run with the best
// of its month, on a hand-made log worked by hand.

#include "platform/calendar.h"
#include "run_records.h"
#include "stats/predictiontable.h"

#include <gtest/gtest.h>

namespace stw {
namespace {

using test::MakeRun;
using test::TableOf;

// 3.1 miles = 4988.97 m and 6.2 miles = 9977.93 m. VDOT = VO2 / %max, v in m/min, t in min:
//   1 Oct 1994    5 K 19:00 R  v 262.58, VO2 50.427, %max 0.8 + 0.18944·0.78444 + 0.29896·0.02543 = 0.95621 → 52.74
//   7 Jan 1995    5 K 21:00    v 237.57, VO2 44.569, %max 0.95002 → 46.91
//   4 Feb 1995   10 K 42:00 R  v 237.57, VO2 44.569, %max 0.8 + 0.18944·0.58469 + 0.29896·0.00030 = 0.91085 → 48.93
//  25 Feb 1995  2 mi 11:00     under 3 K: no VDOT (57.6 if it counted)
//  30 Feb 1995    5 K 18:00    no calendar date; v 277.16, VO2 53.905, %max 0.95974 → 56.17
//   5 Mar 1995    5 K 20:30    v 243.36, VO2 45.915, %max 0.95147 → 48.26
//  12 "Mrach" 95  5 K 25:00    no month; v 199.56, VO2 35.913, %max 0.94002 → 38.20
RunLog HandMadeLog() {
  return TableOf({
      MakeRun("October ", 1, 1994, 19, 0, 3, 1, "", "R"),
      MakeRun("January ", 7, 1995, 21, 0, 3, 1),
      MakeRun("February ", 4, 1995, 42, 0, 6, 2, "", "R"),
      MakeRun("February ", 25, 1995, 11, 0, 2, 0),
      MakeRun("February ", 30, 1995, 18, 0, 3, 1),
      MakeRun("March ", 5, 1995, 20, 30, 3, 1),
      MakeRun("Mrach", 12, 1995, 25, 0, 3, 1),
  });
}

TEST(PredictionTableTest, TheBestRecentEffortIsTheHighestVdotOfTheWeeks) {
  const RunLog runs = HandMadeLog();
  struct Case {
    const char* name;
    int year, month, day, weeks;
    int slot;  // 0: none
  } cases[] = {
      // 10 Mar less 83 days is 17 Dec: 7 Jan, 4 Feb and 5 Mar; 30 Feb has no date, the 2 miles are too short.
      {"twelve weeks", 1995, 3, 10, 12, 3},
      // Back to 10 Sep: 1 October's 52.74 is the best.
      {"26 weeks", 1995, 3, 10, 26, 1},
      // 4 to 10 March.
      {"one week", 1995, 3, 10, 1, 6},
      // 21 to 27 February holds only the 2 miles.
      {"only a short run", 1995, 2, 27, 1, 0},
      // The day before 1 October: every run is still to come.
      {"runs after today", 1994, 9, 30, 12, 0},
      // 7 January to 3 February: today's own run counts, the 4 February one not yet.
      {"today is the last day", 1995, 2, 3, 4, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto best = BestRecentEffort(runs, DayNumber(c.year, c.month, c.day), c.weeks);
    EXPECT_EQ(best ? best->slot : 0, c.slot);
  }
}

TEST(PredictionTableTest, PredictionsStandOnTheBestRecentEffort) {
  const RunLog runs = HandMadeLog();
  const PredictionTable table = RacePredictions(runs, DayNumber(1995, 3, 10), kDefaultPredictionWeeks);
  ASSERT_TRUE(table.basis);
  EXPECT_EQ(table.basis->slot, 3);
  EXPECT_TRUE(table.basis->race);
  EXPECT_NEAR(table.basis->vdot, 48.93, 0.01);
  ASSERT_EQ(table.rows.size(), 5u);
  // From 10 K (9977.93 m) in 42:00, to the marathon: 42195 / 9977.93 = 4.22883.
  //   Riegel: ln 4.22883 = 1.44193, × 1.06 = 1.52844, e^ = 4.61098, × 2520 s = 11619.7 s = 3:13:40.
  //   Cameron: f(9977.93) = 13.49681 − 0.30296 + 835.7114 / 1449.58 (0.57652) = 13.77037, f(42195) = 12.40005;
  //            2520 × 4.22883 × 13.77037 / 12.40005 = 11834.3 s = 3:17:14.
  //   VDOT 48.93 solved at 42195 m: 3:14:10; at 5 K 20:18, at 10 K its own 42:06 (9977.93 m short of 10 K).
  struct Case {
    const char* name;
    const char* riegel;
    const char* vdot;
    const char* cameron;
  } cases[] = {
      {"Mile", "6:04", "5:57", "5:52"},
      {"5 K", "20:12", "20:18", "20:13"},
      {"10 K", "42:06", "42:06", "42:06"},
      {"Half marathon", "1:32:53", "1:33:15", "1:32:49"},
      {"Marathon", "3:13:40", "3:14:10", "3:17:14"},
  };
  for (std::size_t i = 0; i < table.rows.size(); ++i) {
    const PredictionRow& row = table.rows[i];
    SCOPED_TRACE(cases[i].name);
    EXPECT_EQ(row.distance.name, cases[i].name);
    EXPECT_EQ(row.slot, 3);
    EXPECT_EQ(RaceTimeText(row.riegel), cases[i].riegel);
    ASSERT_TRUE(row.vdot);
    EXPECT_EQ(RaceTimeText(*row.vdot), cases[i].vdot);
    EXPECT_EQ(RaceTimeText(row.cameron), cases[i].cameron);
  }

  const PredictionTable none = RacePredictions(runs, DayNumber(1994, 9, 30), kDefaultPredictionWeeks);
  EXPECT_FALSE(none.basis);
  EXPECT_TRUE(none.rows.empty());
}

TEST(PredictionTableTest, RecordsOfEachDistanceJoinTheOtherSource) {
  const RunLog runs = HandMadeLog();
  // A best effort of 5 K inside run 2's recording, faster than its whole 21:00, and
  // a half marathon, which no log run is.
  const ExtraRecords fromRecordings = [](const StandardDistance& d) -> std::vector<PersonalRecord> {
    if (d.name == "5 K") return {{2, 18 * 60 + 30, RecordSource::Recording}};
    if (d.name == "Half marathon") return {{3, 95 * 60, RecordSource::Recording}};
    return {};
  };
  const std::vector<DistanceRecords> table = RecordsByDistance(runs, fromRecordings);
  ASSERT_EQ(table.size(), 5u);
  const auto slots = [](const DistanceRecords& d) {
    std::vector<int> s;
    for (const PersonalRecord& r : d.fastest) s.push_back(r.slot);
    return s;
  };
  EXPECT_TRUE(table[0].fastest.empty());  // no mile
  // 5 K: 30 Feb 18:00, run 2's stretch 18:30, 1 Oct 19:00; 5 Mar 20:30 is fourth.
  EXPECT_EQ(slots(table[1]), (std::vector<int>{5, 2, 1}));
  EXPECT_EQ(table[1].fastest[1].source, RecordSource::Recording);
  EXPECT_EQ(slots(table[2]), std::vector<int>{3});
  ASSERT_EQ(slots(table[3]), std::vector<int>{3});
  EXPECT_EQ(table[3].fastest[0].source, RecordSource::Recording);
  EXPECT_TRUE(table[4].fastest.empty());

  // Without the other source, the log's own three.
  EXPECT_EQ(slots(RecordsByDistance(runs, {})[1]), (std::vector<int>{5, 1, 6}));
}

TEST(PredictionTableTest, VdotOfEveryRunThatCountsAndTheBestOfItsMonth) {
  const VdotHistory history = VdotOverTime(HandMadeLog());
  struct Point {
    int slot;
    double vdot;
    bool race;
    double monthBest;
  } expected[] = {
      {1, 52.74, true, 52.74},
      {2, 46.91, false, 46.91},
      // February's best is the 5 K of the 30th, which has a month if not a calendar date.
      {3, 48.93, true, 56.17},
      {5, 56.17, false, 56.17},
      {6, 48.26, false, 48.26},
      {7, 38.20, false, 38.20},  // "Mrach" names no month: it stands alone
  };
  ASSERT_EQ(history.runs.size(), std::size(expected));
  for (std::size_t i = 0; i < history.runs.size(); ++i) {
    SCOPED_TRACE(expected[i].slot);
    EXPECT_EQ(history.runs[i].slot, expected[i].slot);
    EXPECT_NEAR(history.runs[i].vdot, expected[i].vdot, 0.01);
    EXPECT_EQ(history.runs[i].race, expected[i].race);
    EXPECT_NEAR(history.runs[i].monthBest, expected[i].monthBest, 0.01);
  }
  ASSERT_EQ(history.months.size(), 4u);
  const int months[][3] = {{1994, 10, 1}, {1995, 1, 2}, {1995, 2, 5}, {1995, 3, 6}};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(history.months[i].year, months[i][0]);
    EXPECT_EQ(history.months[i].month, months[i][1]);
    EXPECT_EQ(history.months[i].slot, months[i][2]);
  }
}

}  // namespace
}  // namespace stw

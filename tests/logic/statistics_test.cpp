/*
 * Compares the texts FillRunStatistics makes for one run of a log with values worked out by hand.
 * Rows of plain numbers become a RunLog through TableOf, StatisticsWindow asks for the figures of
 * run n, counted from 1, and the tests read the resulting strings. Month, year and total figures
 * take in the runs up to run n. The later tests move from ordinary logs to rounding, zero
 * distance, a record standing in for a slot, a full log and extreme values, and end with the
 * requests that give no result.
 */
#include "stats/statistics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace stw {
namespace {

struct LoggedRun {
  const char* month;
  int day, year, minutes;
  float seconds;
  int miles;
  float tenths;
};

// The casts are needed because braces do not accept an int variable where a 16-bit field stands.
// Values have to fit -32768 to 32767, or the row would hold another number than the test wrote.
RunLog TableOf(const std::vector<LoggedRun>& runs) {
  std::vector<RunRecord> rows;
  for (const LoggedRun& r : runs)
    rows.push_back(RunRecord{r.month, static_cast<std::int16_t>(r.day), static_cast<std::int16_t>(r.year),
                               static_cast<std::int16_t>(r.minutes), r.seconds, static_cast<std::int16_t>(r.miles),
                               r.tenths, "", "T"});
  RunLog table;
  table.load(std::move(rows));
  return table;
}

// Uses EXPECT because ASSERT only works in a function that returns void. When there is no result
// the test is marked failed and goes on with empty texts instead of reading an empty optional.
RunStatistics StatisticsWindow(const RunLog& table, int n, TotalTimeForm form = TotalTimeForm::WithHours,
                    const RunRecord* standIn = nullptr) {
  auto s = FillRunStatistics(table, n, n, standIn, form);
  EXPECT_TRUE(s.has_value());
  return s.value_or(RunStatistics{});
}

// A previous year's March, a January, two Marches and a later April.
const std::vector<LoggedRun> kLog = {
    {"March ", 5, 1994, 30, 0, 3, 0},   {"January ", 10, 1995, 40, 0, 5, 0}, {"March ", 1, 1995, 25, 30, 3, 5},
    {"March ", 5, 1995, 25, 5, 3, 0},   {"April ", 2, 1995, 50, 0, 6, 2},
};

TEST(FillRunStatistics, AllTwentyFourTextsForTheFourthRun) {
  RunLog table = TableOf(kLog);
  RunStatistics s = StatisticsWindow(table, 4);
  // The run is 1505 seconds over 3 miles, 501.67 a mile, cut to 8:21; times 3.1 miles that is 1555
  // seconds, the 25:55 for 5K. March 1995 has 3035 seconds over 6.5 miles, the year 5435 over
  // 11.5, and all four runs 7235 over 14.5. Calories are seconds / 3.85, cut: 1505 gives 390. The
  // April run comes later and is in none of them.
  const std::pair<std::string, const char*> fields[] = {
      {s.rundate, "March  5, 1995"}, {s.runtime, " 25min:5sec"},   {s.rundistance, " 3.0 miles"},
      {s.runnum, " 4"},              {s.runpace, " 8:21"},         {s.monthpace, " 7:46"},
      {s.yearpace, " 7:52"},         {s.totalpace, " 8:18"},       {s.monthdist, " 6.5 mi."},
      {s.yeardist, " 11.5 mi."},     {s.totaldist, " 14.5 mi."},   {s.avedist, " 3.625 mi."},
      {s.monthtime, " 50:35"},       {s.yeartime, " 90:35"},       {s.totaltime, " 2:00:35"},
      {s.avetime, " 30:08"},         {s.proj5k, "25:55"},          {s.proj10k, "51:50"},
      {s.projhalf, " 1:49:36"},      {s.projfull, " 3:39:13"},     {s.runcalor, " 390"},
      {s.monthcalor, " 788"},        {s.yearcalor, " 1411"},       {s.avecalor, " 469"},
  };
  for (const auto& [actual, expected] : fields) EXPECT_EQ(actual, expected);
  EXPECT_EQ(StatisticsWindow(table, 4, TotalTimeForm::MinutesAndSeconds).totaltime, " 120:35");
}

TEST(FillRunStatistics, RunsAfterTheReferenceAndOtherYearsAreLeftOut) {
  RunLog table = TableOf(kLog);
  // The third run: the second March run and the April one do not count yet.
  RunStatistics third = StatisticsWindow(table, 3);
  EXPECT_EQ(third.monthdist, " 3.5 mi.");
  EXPECT_EQ(third.monthtime, " 25:30");
  EXPECT_EQ(third.yeardist, " 8.5 mi.");
  EXPECT_EQ(third.totaldist, " 11.5 mi.");
  EXPECT_EQ(third.totaltime, " 1:35:30");
  EXPECT_EQ(third.runcalor, " 397");  // int(1530 / 3.85)
  // The first run: March 1994 only, though three Marches are in the table.
  RunStatistics first = StatisticsWindow(table, 1);
  EXPECT_EQ(first.monthdist, " 3 mi.");
  EXPECT_EQ(first.yeardist, " 3 mi.");
  EXPECT_EQ(first.runcalor, " 467");  // 30 minutes
  EXPECT_EQ(first.avecalor, " 467");
  // The month is matched by its text: a "March" typed without the blank is another month.
  RunLog typed = TableOf({{"March", 1, 1995, 20, 0, 2, 0}, {"March ", 5, 1995, 20, 0, 3, 0}});
  EXPECT_EQ(StatisticsWindow(typed, 2).monthdist, " 3 mi.");
  // The year's sum does not look at the month text, so both runs count here: 2 + 3 miles.
  EXPECT_EQ(StatisticsWindow(typed, 2).yeardist, " 5 mi.");
}

TEST(FillRunStatistics, MinutesAndSecondsTexts) {
  // Below a minute nothing stands before the colon, not even a 0; from a minute on the text opens
  // with a blank. Minutes run on past 60: 7507 is 125 * 60 + 7.
  struct Case {
    const char* name;
    double seconds;
    const char* expected;
  } cases[] = {
      {"pace of 485", 485, " 8:05"}, {"ten seconds", 10, ":10"},    {"zero", 0, ":00"},
      {"no hours", 7507, " 125:07"}, {"fraction cut", 59.99, ":59"}, {"one minute", 60, " 1:00"},
  };
  for (const auto& c : cases) EXPECT_EQ(MinutesSeconds(c.seconds), c.expected) << c.name;
}

TEST(FillRunStatistics, TimesPacesAndProjectionsAtTheirBoundaries) {
  // Paces and totals differ in form. A pace of ten seconds is ":10", while a total or projection
  // below an hour pads its minutes, as in "05:07", and has no leading blank. From 3600 seconds on
  // the hours form takes over with a blank in front. The hour projected over 3.1 miles divides and
  // multiplies by the same distance, and must not slip to 59:59.
  struct Case {
    const char* name;
    LoggedRun run;
    std::string RunStatistics::*field;
    TotalTimeForm form;
    const char* expected;
  } cases[] = {
      {"total of an hour, main window", {"May ", 1, 1995, 60, 0, 6, 0}, &RunStatistics::totaltime,
       TotalTimeForm::WithHours, " 1:00:00"},
      {"total of an hour, run window", {"May ", 1, 1995, 60, 0, 6, 0}, &RunStatistics::totaltime,
       TotalTimeForm::MinutesAndSeconds, " 60:00"},
      {"total just under an hour", {"May ", 1, 1995, 59, 59, 6, 0}, &RunStatistics::totaltime,
       TotalTimeForm::WithHours, "59:59"},
      {"total of minutes and seconds", {"May ", 1, 1995, 5, 7, 1, 0}, &RunStatistics::totaltime,
       TotalTimeForm::WithHours, "05:07"},
      {"total with hours", {"May ", 1, 1995, 125, 7, 15, 0}, &RunStatistics::totaltime, TotalTimeForm::WithHours,
       " 2:05:07"},
      {"total in minutes", {"May ", 1, 1995, 125, 7, 15, 0}, &RunStatistics::totaltime,
       TotalTimeForm::MinutesAndSeconds, " 125:07"},
      {"pace 485", {"May ", 1, 1995, 8, 5, 1, 0}, &RunStatistics::runpace, TotalTimeForm::WithHours, " 8:05"},
      {"pace 10", {"May ", 1, 1995, 0, 10, 1, 0}, &RunStatistics::runpace, TotalTimeForm::WithHours, ":10"},
      {"pace 0", {"May ", 1, 1995, 0, 0, 1, 0}, &RunStatistics::runpace, TotalTimeForm::WithHours, ":00"},
      {"5K at 8:00", {"May ", 1, 1995, 8, 0, 1, 0}, &RunStatistics::proj5k, TotalTimeForm::WithHours, "24:48"},
      {"marathon at 8:00", {"May ", 1, 1995, 8, 0, 1, 0}, &RunStatistics::projfull, TotalTimeForm::WithHours,
       " 3:29:45"},
      {"5K at 3:04", {"May ", 1, 1995, 3, 4, 1, 0}, &RunStatistics::proj5k, TotalTimeForm::WithHours, "09:30"},
      {"projection of an hour", {"May ", 1, 1995, 60, 0, 3, 1}, &RunStatistics::proj5k, TotalTimeForm::WithHours,
       " 1:00:00"},
      {"projection just under an hour", {"May ", 1, 1995, 59, 59, 3, 1}, &RunStatistics::proj5k,
       TotalTimeForm::WithHours, "59:59"},
      {"no tenths", {"May ", 1, 1995, 20, 0, 3, 0}, &RunStatistics::rundistance, TotalTimeForm::WithHours,
       " 3.0 miles"},
      {"five tenths", {"May ", 1, 1995, 20, 0, 3, 5}, &RunStatistics::rundistance, TotalTimeForm::WithHours,
       " 3.5 miles"},
      {"seconds not padded", {"May ", 1, 1995, 25, 30, 3, 0}, &RunStatistics::runtime, TotalTimeForm::WithHours,
       " 25min:30sec"},
      {"calories of 25:30", {"May ", 1, 1995, 25, 30, 3, 0}, &RunStatistics::runcalor, TotalTimeForm::WithHours,
       " 397"},
      // Minutes times 60 would not fit 16 bits.
      {"very long run", {"May ", 1, 1995, 1000, 0, 100, 0}, &RunStatistics::monthtime, TotalTimeForm::WithHours,
       " 1000:00"},
  };
  for (const auto& c : cases) {
    RunLog table = TableOf({c.run});
    auto s = FillRunStatistics(table, 1, 1, nullptr, c.form);
    ASSERT_TRUE(s) << c.name;
    EXPECT_EQ((*s).*c.field, c.expected) << c.name;
  }
}

TEST(FillRunStatistics, AverageDistanceIsNotRounded) {
  // 22 miles over 7 runs.
  std::vector<LoggedRun> runs(6, LoggedRun{"June ", 1, 1995, 30, 0, 3, 0});
  runs.push_back({"June ", 2, 1995, 30, 0, 4, 0});
  // 22 / 7 is written with 15 significant digits, and the trailing digits are not shortened to
  // tenths.
  EXPECT_EQ(StatisticsWindow(TableOf(runs), 7).avedist, " 3.14285714285714 mi.");
}

TEST(FillRunStatistics, WholeSecondsTotalRoundsEachAdditionHalfToEven) {
  // 30.5 rounds to 30, then 60.5 to 60; the month time keeps the fractions.
  RunLog table = TableOf({{"May ", 1, 1995, 0, 30.5f, 1, 0}, {"May ", 2, 1995, 0, 30.5f, 1, 0}});
  RunStatistics s = StatisticsWindow(table, 2);
  // The running total is rounded after each run, so it is 60 and not the plain sum of 61 that
  // monthtime shows. Rounding halves up would give 31, then 62.
  EXPECT_EQ(s.totaltime, "01:00");
  EXPECT_EQ(s.avetime, ":30");
  EXPECT_EQ(s.monthtime, " 1:01");
  EXPECT_EQ(s.runtime, " 0min:30.5sec");
  RunLog odd = TableOf({{"May ", 1, 1995, 0, 1.5f, 1, 0}, {"May ", 2, 1995, 0, 1.5f, 1, 0}});
  // The plain sum would be 3, so 4 shows that each addition is rounded.
  EXPECT_EQ(StatisticsWindow(odd, 2).totaltime, "00:04");  // 1.5 -> 2, 3.5 -> 4
}

TEST(FillRunStatistics, ZeroDistanceLeavesOnlyTheDividedFiguresEmpty) {
  RunLog table = TableOf({{"April ", 2, 1995, 20, 0, 3, 0}, {"May ", 1, 1995, 30, 0, 0, 0}});
  RunStatistics s = StatisticsWindow(table, 2);
  for (const std::string* empty : {&s.runpace, &s.monthpace, &s.proj5k, &s.proj10k, &s.projhalf, &s.projfull})
    EXPECT_EQ(*empty, "");
  // The year and the total still have a distance to divide by: 3000 seconds / 3 miles is 1000, or
  // 16:40. Only figures whose own distance is 0 are left empty.
  EXPECT_EQ(s.yearpace, " 16:40");  // 50 minutes over the April run's 3 miles
  EXPECT_EQ(s.totalpace, " 16:40");
  EXPECT_EQ(s.rundistance, " 0.0 miles");
  EXPECT_EQ(s.monthdist, " 0 mi.");
  EXPECT_EQ(s.runcalor, " 467");
  EXPECT_EQ(s.totaltime, "50:00");
  RunStatistics alone = StatisticsWindow(TableOf({{"May ", 1, 1995, 30, 0, 0, 0}}), 1);
  EXPECT_EQ(alone.yearpace, "");
  EXPECT_EQ(alone.totalpace, "");
}

TEST(FillRunStatistics, StandInReplacesSlotNAndTheTableIsOnlyRead) {
  RunLog table = TableOf(kLog);
  // Takes the place of the fourth run's 25:05 and 3 miles. The month becomes 3.5 + 4 = 7.5 miles,
  // and the total 1800 + 2400 + 1530 + 1440 = 7170 seconds, or 119:30.
  RunRecord shown{"March ", 7, 1995, 24, 0, 4, 0, "", "T"};
  RunStatistics s = StatisticsWindow(table, 4, TotalTimeForm::MinutesAndSeconds, &shown);
  EXPECT_EQ(s.rundate, "March  7, 1995");
  EXPECT_EQ(s.monthdist, " 7.5 mi.");
  EXPECT_EQ(s.totaltime, " 119:30");
  // A new run after a full table stands in the slot past its end.
  RunLog full;
  // Ends when add refuses a run, which it has to do at kMaxRuns; the body is empty because the
  // condition does the work.
  while (full.add(RunRecord{"May ", 1, 1995, 10, 0, 1, 0, "", "T"})) {
  }
  ASSERT_EQ(full.runCount(), kMaxRuns);
  // The slot past the end is accepted only because a record is given for it; the last test asks
  // for the same number without one and gets nothing. The distance is 5000 runs of 1 mile plus the
  // record's 4.
  auto past = FillRunStatistics(full, kMaxRuns + 1, kMaxRuns + 1, &shown, TotalTimeForm::MinutesAndSeconds);
  ASSERT_TRUE(past);
  EXPECT_EQ(past->runnum, " 5001");
  EXPECT_EQ(past->totaldist, " 5004 mi.");
}

// The largest time and distance a run may be given, 5000 times over: every
// total still counts to the second and the tenth of a mile.
TEST(FillRunStatistics, FiveThousandOfTheLargestRunsAddUpExactly) {
  // A float holds whole numbers exactly up to 16777216, so 9999999 goes in without loss.
  RunLog table = TableOf(std::vector<LoggedRun>(kMaxRuns, LoggedRun{"May ", 1, 2000, 32767, 9999999, 32767, 9999999}));
  RunStatistics s = StatisticsWindow(table, kMaxRuns);
  // 32767 minutes and 9999999 seconds are 11966019 seconds a run.
  EXPECT_EQ(s.runtime, " 32767min:9999999sec");
  // 5000 times 11966019 is 59830095000 seconds, far more than 32 bits hold. That is 997168250
  // whole minutes, or 16619470 hours and 50 minutes.
  EXPECT_EQ(s.totaltime, " 16619470:50:00");
  EXPECT_EQ(StatisticsWindow(table, kMaxRuns, TotalTimeForm::MinutesAndSeconds).totaltime, " 997168250:00");
  EXPECT_EQ(s.yeartime, " 997168250:00");
  EXPECT_EQ(s.monthtime, " 997168250:00");
  EXPECT_EQ(s.avetime, " 199433:39");
  EXPECT_EQ(s.runcalor, " 3108056");
  EXPECT_EQ(s.yearcalor, " 15540284415");
  EXPECT_EQ(s.avecalor, " 3108056");
  // 1032766.9 miles a run.
  EXPECT_EQ(s.rundistance, " 32767.9999999 miles");
  // stod skips the leading blank and stops at " mi.". The margin of 0.05 is half a tenth of a
  // mile, so a total off by one tenth fails.
  EXPECT_NEAR(std::stod(s.totaldist), 5163834500.0, 0.05) << s.totaldist;
  EXPECT_NEAR(std::stod(s.avedist), 1032766.9, 1e-6) << s.avedist;
}

// A clock's minutes and seconds as two digits 0..59 after a colon, with the
// hours (or the minutes) before them a plain number.
bool IsClock(const std::string& text, int parts) {
  // Works back from the end, with at marking where the unchecked text stops. For " 2:05:07" and
  // two parts it takes ":07", then ":05", and leaves " 2".
  std::size_t at = text.size();
  for (int p = 0; p < parts; ++p) {
    if (at < 3 || text[at - 3] != ':' || text[at - 2] < '0' || text[at - 2] > '5' || text[at - 1] < '0' ||
        text[at - 1] > '9')
      return false;
    at -= 3;
  }
  // What is left may be empty, as in ":10", or a number with a sign or an exponent, since huge
  // values can be written that way. A colon is not allowed, so a clock with hours fails when asked
  // for one part.
  return at == 0 || text.substr(0, at).find_first_not_of(" -0123456789.E+") == std::string::npos;
}

// A run log written by hand may hold any value its fields can: the figures
// take such a run as it is, and no text holds a clock part outside 0..59 or a
// total that wrapped to a negative number.
TEST(FillRunStatistics, ValuesNoRunMayHaveStillGiveSoundTexts) {
  // 3.4028235e38 is the largest float. 1e-44 is tiny but not 0, so a test for zero distance does
  // not catch it and the division by it gives a huge pace.
  struct Case {
    const char* name;
    LoggedRun run;
    bool negative;  // the log holds a negative time, and the total shows it
  } cases[] = {
      {"the largest single-precision seconds", {"May ", 1, 2000, 32767, 3.4028235e38f, 3, 0}, false},
      {"a distance too small to divide by", {"May ", 1, 2000, 30, 0, 0, 1e-44f}, false},
      {"both", {"May ", 1, 2000, 32767, 3.4028235e38f, 0, 1e-44f}, false},
      {"the most negative time", {"May ", 1, 2000, -32768, -3.4028235e38f, 3, 0}, true},
      {"a negative distance", {"May ", 1, 2000, 30, 0, -3, -5}, false},
  };
  for (const Case& c : cases) {
    // One run tests the value itself, a full log its sum: 5000 of the largest floats no longer fit
    // a float.
    for (int runs : {1, kMaxRuns}) {
      RunLog table = TableOf(std::vector<LoggedRun>(static_cast<std::size_t>(runs), c.run));
      for (TotalTimeForm form : {TotalTimeForm::WithHours, TotalTimeForm::MinutesAndSeconds}) {
        RunStatistics s = StatisticsWindow(table, runs, form);
        for (const std::string* clock : {&s.monthtime, &s.yeartime, &s.avetime, &s.runpace, &s.monthpace,
                                         &s.yearpace, &s.totalpace})
          EXPECT_TRUE(IsClock(*clock, 1)) << c.name << ": " << *clock;
        for (const std::string* clock : {&s.proj5k, &s.proj10k, &s.projhalf, &s.projfull})
          EXPECT_TRUE(IsClock(*clock, 1) || IsClock(*clock, 2)) << c.name << ": " << *clock;
        // Even with hours asked for, a total below an hour has a single colon, so one part is
        // accepted too.
        EXPECT_TRUE(IsClock(s.totaltime, form == TotalTimeForm::WithHours ? 2 : 1) || IsClock(s.totaltime, 1))
            << c.name << ": " << s.totaltime;
        // A negative total has to open with its minus sign, and a positive one may not, which is
        // how a wrapped sum would show.
        EXPECT_EQ(s.totaltime.front() == '-', c.negative) << c.name << ": " << s.totaltime;
        EXPECT_EQ(s.avetime.front() == '-', c.negative) << c.name << ": " << s.avetime;
      }
    }
  }
}

TEST(FillRunStatistics, NothingWithoutARunToConsider) {
  RunLog table = TableOf(kLog);
  EXPECT_FALSE(FillRunStatistics(table, 0, 0, nullptr, TotalTimeForm::WithHours));
  // Slots 3 and 4 both hold runs, yet this pair of numbers gives no result, while the other tests
  // pass the same number twice.
  EXPECT_FALSE(FillRunStatistics(table, 3, 4, nullptr, TotalTimeForm::WithHours));
  EXPECT_FALSE(FillRunStatistics(table, kMaxRuns + 1, kMaxRuns + 1, nullptr, TotalTimeForm::WithHours));
}

}  // namespace
}  // namespace stw

/*
 * Checks the figures worked out from the run log up to a chosen run N, and the reading of the
 * dates they rest on. TableOf turns short lists of dates into a RunLog, and ComputeRunFrequency
 * gives back four formatted texts or, when a date does not read, its slot and text. Other tests go
 * straight to MonthOfName and ParseDateText and compare dates as day counts from DayNumber. Runs
 * are numbered from 1 in log order.
 */
#include "stats/frequency.h"

#include "platform/calendar.h"
#include "runlog/rundates.h"

#include <gtest/gtest.h>

#include <vector>

namespace stw {
namespace {

struct Day {
  const char* month;
  int day, year;
};

// Only the date varies between runs. The casts are needed because brace initialization refuses to
// narrow an int to 16 bits.
RunLog TableOf(const std::vector<Day>& days) {
  std::vector<RunRecord> rows;
  for (const Day& d : days)
    rows.push_back(RunRecord{d.month, static_cast<std::int16_t>(d.day), static_cast<std::int16_t>(d.year), 30, 0, 3,
                               0, "", "T"});
  RunLog table;
  table.load(std::move(rows));
  return table;
}

// Among the first N runs, the texts count those dated no more than seven days before run N, those
// in its month and those in its year, then give the days from the first run to N divided by N: 1,
// 4 and 8 March give 7 / 3. The month count goes by the month as written: 30 February acts as 2
// March in the average (7 / 2 = 3.5), yet is not counted in March.
TEST(ComputeRunFrequency, FiguresForTheRunsUpToN) {
  struct Case {
    const char* name;
    std::vector<Day> runs;
    int n;
    RunFrequency expected;
  };
  const Case cases[] = {
      {"a single run", {{"March ", 10, 1995}}, 1, {" 1", " 1", " 1", " 0"}},
      {"1, 3 and 10 March", {{"March ", 1, 1995}, {"March ", 3, 1995}, {"March ", 10, 1995}}, 3,
       {" 2", " 3", " 3", " 3"}},
      {"average with a fraction", {{"March ", 1, 1995}, {"March ", 4, 1995}, {"March ", 8, 1995}}, 3,
       {" 3", " 3", " 3", " 2.33333333333333"}},
      {"last March is another month, January the same year",
       {{"March ", 20, 1994}, {"January ", 5, 1995}, {"March ", 10, 1995}}, 3, {" 1", " 1", " 2", " 118.333333333333"}},
      {"other years and months",
       {{"March ", 20, 1994}, {"January ", 5, 1995}, {"March ", 4, 1995}, {"March ", 8, 1995}}, 4,
       {" 2", " 2", " 3", " 88.25"}},
      {"seven days back counts, eight do not", {{"March ", 2, 1995}, {"March ", 3, 1995}, {"March ", 10, 1995}}, 3,
       {" 2", " 3", " 3", " 2.66666666666667"}},
      {"two runs on one day count twice", {{"March ", 10, 1995}, {"March ", 10, 1995}}, 2, {" 2", " 2", " 2", " 0"}},
      {"the week reaches into last year", {{"December ", 30, 1994}, {"January ", 3, 1995}}, 2,
       {" 2", " 1", " 1", " 2"}},
      {"an earlier N leaves later runs out",
       {{"March ", 1, 1995}, {"March ", 3, 1995}, {"March ", 10, 1995}, {"April ", 1, 1995}}, 2,
       {" 2", " 2", " 2", " 1"}},
      {"30 February is 2 March", {{"February ", 30, 1995}, {"March ", 9, 1995}}, 2, {" 2", " 1", " 2", " 3.5"}},
      {"a run dated after N's date counts in the week", {{"March ", 20, 1995}, {"March ", 10, 1995}}, 2,
       {" 2", " 2", " 2", "-5"}},
  };
  for (const auto& c : cases) {
    RunLog table = TableOf(c.runs);
    FrequencyOutcome outcome = ComputeRunFrequency(table, c.n);
    // Ends the test on failure, since the lines below dereference figures.
    ASSERT_TRUE(outcome.figures) << c.name;
    EXPECT_EQ(outcome.figures->text1, c.expected.text1) << c.name;
    EXPECT_EQ(outcome.figures->text2, c.expected.text2) << c.name;
    EXPECT_EQ(outcome.figures->text3, c.expected.text3) << c.name;
    EXPECT_EQ(outcome.figures->text4, c.expected.text4) << c.name;
  }
}

TEST(ComputeRunFrequency, EveryMonthReadsInFullAndByItsFirstThreeLetters) {
  for (int m = 1; m <= 12; ++m) {
    const std::string name = kMonthNames[static_cast<std::size_t>(m - 1)];
    SCOPED_TRACE(name);
    EXPECT_EQ(MonthOfName(name), m);
    EXPECT_EQ(ParseDateText(name + " 1, 1995"), DayNumber(1995, m, 1));
    EXPECT_EQ(ParseDateText(name.substr(0, 3) + " 1, 1995"), DayNumber(1995, m, 1));
    // Two letters are no month; three or more of the name are.
    EXPECT_EQ(ParseDateText(name.substr(0, 2) + " 1, 1995"), std::nullopt);
    EXPECT_EQ(ParseDateText(name.substr(0, 4) + " 1, 1995"), DayNumber(1995, m, 1));
  }
}

// A day past the end of its month runs on into the next: 31 February 1995 is 31 - 28 = 3 March.
// The comma, a purely numeric day and a year are required; case and extra blanks do not matter.
TEST(ComputeRunFrequency, ReadsTheDateText) {
  struct Case {
    const char* text;
    std::optional<long long> expected;
  };
  const Case cases[] = {
      {"March  5, 1995", DayNumber(1995, 3, 5)},
      {"march 5, 1995", DayNumber(1995, 3, 5)},
      {"Jan 5, 1996", DayNumber(1996, 1, 5)},
      {"SEPT 1, 1995", DayNumber(1995, 9, 1)},
      {"February  29, 1996", DayNumber(1996, 2, 29)},
      {"February  31, 1995", DayNumber(1995, 3, 3)},
      {"Foo  5, 1995", std::nullopt},
      {"Ja  5, 1995", std::nullopt},
      {"  5, 1995", std::nullopt},
      {"March  , 1995", std::nullopt},
      {"March  5 1995", std::nullopt},
      {"March  5x, 1995", std::nullopt},
      {"March  5,", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseDateText(c.text), c.expected) << c.text;
  RunLog table = TableOf({{"March ", 5, 1995}});
  // Two blanks, as the stored month ends in one and the day's text begins with another.
  EXPECT_EQ(DateText(table, 1), "March  5, 1995");
}

// Slots 2 and 3 are both unreadable, and the lower one is reported. With N = 0 there are no
// figures either, but the slot stays 0, which tells this apart from a bad date.
TEST(ComputeRunFrequency, NamesTheFirstRunWhoseDateCannotBeRead) {
  RunLog table = TableOf({{"March ", 1, 1995}, {"Marhc ", 3, 1995}, {"Foo ", 4, 1995}});
  FrequencyOutcome outcome = ComputeRunFrequency(table, 3);
  EXPECT_FALSE(outcome.figures);
  EXPECT_EQ(outcome.unreadableSlot, 2);
  EXPECT_EQ(outcome.unreadableDate, "Marhc  3, 1995");
  // Only runs up to N are read.
  EXPECT_TRUE(ComputeRunFrequency(table, 1).figures);
  FrequencyOutcome none = ComputeRunFrequency(table, 0);
  EXPECT_FALSE(none.figures);
  EXPECT_EQ(none.unreadableSlot, 0);
}

}  // namespace
}  // namespace stw

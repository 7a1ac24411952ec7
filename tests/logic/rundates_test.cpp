// How each window reads the date of one run: the sort and the export want a
// calendar date, run frequency and the graphs let the day roll over, the
// statistics compare the month text as it stands.

#include "runlog/rundates.h"

#include "platform/calendar.h"
#include "runlog/runlog.h"
#include "stats/frequency.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>

namespace stw {
namespace {

// Gives an expected day the same optional type as the results, so a row can hold either a day or
// nothing.
std::optional<long long> Day(int year, int month, int day) { return DayNumber(year, month, day); }

// One run per row goes through the strict and the lenient readers. April 31, 2026 shows the split:
// the sort key and the ISO text have nothing for it, while run frequency and the graphs count one
// day past April 30 and land on May 1. Year 0 splits the strict pair: it has a sort key but no ISO
// text.
TEST(RunDates, EachWindowReadsTheSameRun) {
  const std::optional<long long> none;
  struct Case {
    const char* name;
    const char* month;
    int day, year;
    std::optional<long long> sort;  // the sort's key, nothing for kNoDate
    const char* iso;
    std::optional<long long> rolled;  // run frequency's and the graphs' day
  } cases[] = {
      {"the pick list's name", "March ", 5, 1995, Day(1995, 3, 5), "1995-03-05", Day(1995, 3, 5)},
      {"any case, no blank", "march", 5, 1995, Day(1995, 3, 5), "1995-03-05", Day(1995, 3, 5)},
      {"blanks around", "  MARCH  ", 5, 1995, Day(1995, 3, 5), "1995-03-05", Day(1995, 3, 5)},
      {"three letters", "Apr", 9, 2026, Day(2026, 4, 9), "2026-04-09", Day(2026, 4, 9)},
      {"Sept", "Sept", 30, 2026, Day(2026, 9, 30), "2026-09-30", Day(2026, 9, 30)},
      {"four letters in small letters", "febr", 3, 1995, Day(1995, 2, 3), "1995-02-03", Day(1995, 2, 3)},
      {"the full name in capitals", "APRIL", 1, 2026, Day(2026, 4, 1), "2026-04-01", Day(2026, 4, 1)},
      {"two letters are no month", "Ap", 1, 2026, none, "", none},
      {"a misspelt month", "Mrach", 5, 2026, none, "", none},
      {"more than the name", "Mayo", 5, 2026, none, "", none},
      {"a letter outside A to Z", "\xC1pril", 5, 2026, none, "", none},
      {"April 31 rolls over, but is no calendar date", "April ", 31, 2026, none, "", Day(2026, 5, 1)},
      {"30 February is 2 March", "February ", 30, 1995, none, "", Day(1995, 3, 2)},
      {"29 February in a leap year", "February ", 29, 1996, Day(1996, 2, 29), "1996-02-29", Day(1996, 2, 29)},
      {"day 0 is the last of the month before", "May ", 0, 1995, none, "", Day(1995, 4, 30)},
      {"the ISO form has no year 0", "May ", 4, 0, Day(0, 5, 4), "", Day(0, 5, 4)},
      {"a five-digit year", "June ", 7, 12345, Day(12345, 6, 7), "12345-06-07", Day(12345, 6, 7)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const long long key = SortDateKey(c.month, c.day, c.year);
    // The sort marks a missing date with the value kNoDate, not with an empty optional, so the key
    // is translated before it is compared with the column.
    EXPECT_EQ(key == kNoDate ? none : std::optional<long long>(key), c.sort);
    EXPECT_EQ(IsoDateOfRun(c.month, c.day, c.year), c.iso);
    EXPECT_EQ(FrequencyDay(c.month, c.day, c.year), c.rolled);
    // Shares its column with run frequency: the two must roll a date over alike, or one run would
    // fall on different days in the two windows.
    EXPECT_EQ(GraphDay(c.month, c.day, c.year), c.rolled);
  }
}

// The limits apply to the day and year as entered, before any rolling over. April 31, 2000 passes
// because 31 is a day the list offers, and becomes May 1; May 32 is refused although it could roll
// to June 1. Both end years, 1990 and 2090, are inside.
TEST(RunDates, TheHealthGraphTakesOnlyDatesItsPickListsGive) {
  struct Case {
    const char* name;
    const char* month;
    int day, year;
    std::optional<long long> expected;
  } cases[] = {
      {"a picked date", "April ", 2, 1995, Day(1995, 4, 2)},
      {"a typed month", "apr", 2, 1995, Day(1995, 4, 2)},
      {"day 31 of April rolls over", "April ", 31, 2000, Day(2000, 5, 1)},
      {"the first and the last year", "January ", 1, 1990, Day(1990, 1, 1)},
      {"the last day of the last year", "December ", 31, 2090, Day(2090, 12, 31)},
      {"a year before the list", "May ", 1, 1989, std::nullopt},
      {"a year after it", "May ", 1, 2091, std::nullopt},
      {"no day", "May ", 0, 1995, std::nullopt},
      {"day 32", "May ", 32, 1995, std::nullopt},
      {"no month", "Marzo ", 1, 1995, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(HealthGraphDay(c.month, c.day, c.year), c.expected) << c.name << c.year;
}

// The month is compared letter by letter, the trailing blank included, so "March" and "March " are
// two months here though the sort reads them as one. A misspelt month still equals itself.
TEST(RunDates, TheStatisticsMonthIsTheTextAsStored) {
  struct Case {
    const char* a;
    int yearA;
    const char* b;
    int yearB;
    bool same;
  } cases[] = {
      {"March ", 1995, "March ", 1995, true},   {"March", 1995, "March ", 1995, false},
      {"march ", 1995, "March ", 1995, false},  {"Mar", 1995, "March ", 1995, false},
      {"March ", 1994, "March ", 1995, false},  {"Mrach", 2026, "Mrach", 2026, true},
  };
  // The quotes in the message make a missing or extra trailing blank visible.
  for (const Case& c : cases)
    EXPECT_EQ(SameStatisticsMonth(c.a, c.yearA, c.b, c.yearB), c.same) << '"' << c.a << "\" " << c.yearA;
}

// Run frequency reads a run's date as the date text the statistics show: the
// plain reading must give what reading that text back gives, whatever the month.
TEST(RunDates, FrequencyDayIsTheDateTextReadBack) {
  // Commas, blanks and digits inside a month could be taken for the other parts of the date text,
  // so they stand here beside good and misspelt names.
  const char* const months[] = {"March ", "march", "Apr", " Sept ", "Mrach", "Mar, ", "Ma rch", "Sep 5", "", " ",
                                "1", "Dec,", "MAY  "};
  // The fixed seed repeats the same engine sequence, so a failing round can be run again.
  std::mt19937 random(7);
  RunLog table;
  for (int round = 0; round < 2000; ++round) {
    RunRecord run;
    run.month = months[std::uniform_int_distribution<std::size_t>(0, std::size(months) - 1)(random)];
    // Reaches well past both ends of a month, and past a whole year, so that days roll over in
    // both directions.
    run.day = static_cast<std::int16_t>(std::uniform_int_distribution<int>(-40, 400)(random));
    run.year = static_cast<std::int16_t>(std::uniform_int_distribution<int>(-20, 3000)(random));
    // Loading replaces the round before, which keeps the run under test in slot 1.
    table.load(std::vector<RunRecord>{run});
    // Both sides are optional: where one reading finds no date, the other must find none either.
    ASSERT_EQ(FrequencyDay(run.month, run.day, run.year), ParseDateText(DateText(table, 1))) << DateText(table, 1);
  }
}

}  // namespace
}  // namespace stw

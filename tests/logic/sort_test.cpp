/*
 * Checks SortRunsByDate two ways: against orders written out as literals, and against a slow
 * bubble sort on random tables. Tables are built from short date triples by Fill, which labels a
 * run with its starting slot in the comment, and Order reads those labels back, so a failure shows
 * which run went where. Both sorts work in place on a count of leading slots, so the random test
 * fills two equal tables and compares them afterwards.
 */
#include "runlog/sort.h"

#include "platform/calendar.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace stw {
namespace {

// The bubble sort word for word: repeated passes over slots 1..m that exchange
// a pair when the earlier slot has the later date, ending at once when the
// later slot of a pair holds no calendar date. A pair whose earlier slot holds
// no calendar date (only ever slot 1) is left as it is.
using Runs = std::vector<RunRecord>;

// Slots are counted from 1, so slot j is element j - 1, and m must not exceed the table's size.
// With m of 0 or 1 the inner loop has no pair to look at and the table stays as it is.
void ReferenceBubbleSort(Runs& t, int m) {
  auto date = [&t](int slot, long long& key) {
    const RunRecord& run = t[static_cast<std::size_t>(slot - 1)];
    auto month = MonthOfName(run.month);
    if (!month || !IsCalendarDate(run.year, *month, run.day)) return false;
    key = DayNumber(run.year, *month, run.day);
    return true;
  };
  bool swapped = true;
  while (swapped) {
    swapped = false;
    for (int j = 1; j <= m - 1; ++j) {
      long long a = 0, b = 0;
      // The later slot is tested first, and returning here ends the further passes too, while
      // exchanges already made stay. May 9, April 1, March 1, February 30 becomes April, March,
      // May, February 30: May has moved up twice, but April and March are not yet in order.
      if (!date(j + 1, b)) return;
      // The strict comparison leaves equal dates in their order, and it lets the outer loop end,
      // since a tie would otherwise be exchanged again on the next pass.
      if (date(j, a) && a > b) {
        std::swap(t[static_cast<std::size_t>(j - 1)], t[static_cast<std::size_t>(j)]);
        swapped = true;
      }
    }
  }
}

struct Dated {
  const char* month;
  int day;
  int year;
};

void Fill(Runs& t, const std::vector<Dated>& runs) {
  t.clear();
  for (std::size_t i = 0; i < runs.size(); ++i) {
    RunRecord r;
    r.month = runs[i].month;
    r.day = static_cast<std::int16_t>(runs[i].day);
    r.year = static_cast<std::int16_t>(runs[i].year);
    r.comment = "run " + std::to_string(i + 1);  // tells the runs apart
    r.minutes = static_cast<std::int16_t>(i + 1);
    t.push_back(r);
  }
}

Runs TableOf(const std::vector<Dated>& runs) {
  Runs t;
  Fill(t, runs);
  return t;
}

// The runs by their comment, in slot order.
std::vector<std::string> Order(const Runs& t) {
  std::vector<std::string> order;
  for (const RunRecord& run : t) order.push_back(run.comment);
  return order;
}

struct SortCase {
  const char* name;
  std::vector<Dated> runs;
  std::vector<std::string> expected;
};

TEST(SortRunsByDate, NamedCases) {
  const SortCase cases[] = {
      {"new run dated earliest goes first",
       {{"March ", 5, 1995}, {"March ", 9, 1995}, {"January ", 2, 1995}},
       {"run 3", "run 1", "run 2"}},
      {"equal dates keep their order",
       {{"May ", 3, 1995}, {"April ", 1, 1995}, {"May ", 3, 1995}, {"may", 3, 1995}},
       {"run 2", "run 1", "run 3", "run 4"}},
      {"by calendar, not by text",
       {{"December ", 1, 1994}, {"April ", 1, 1995}, {"February ", 28, 1995}},
       {"run 1", "run 3", "run 2"}},
      {"month names without regard to case and blanks",
       {{"  MARCH", 2, 1995}, {"march ", 1, 1995}, {" February", 1, 1995}},
       {"run 3", "run 2", "run 1"}},
      {"stops when 30 February is the later date: one pass over the runs before it",
       {{"May ", 9, 1995}, {"April ", 1, 1995}, {"March ", 1, 1995}, {"February ", 30, 1995}, {"January ", 1, 1995}},
       {"run 2", "run 3", "run 1", "run 4", "run 5"}},
      {"an unknown month name stops the sort too",
       {{"May ", 9, 1995}, {"Jna", 1, 1995}, {"January ", 1, 1995}},
       {"run 1", "run 2", "run 3"}},
      {"so does April 31",
       {{"May ", 9, 1995}, {"April ", 1, 1995}, {"April ", 31, 1995}, {"January ", 1, 1995}},
       {"run 2", "run 1", "run 3", "run 4"}},
      {"months written by their first three letters or more",
       {{"May ", 9, 1995}, {"Apr", 1, 1995}, {" SEPT", 1, 1994}, {"febr", 3, 1995}},
       {"run 3", "run 4", "run 2", "run 1"}},
      {"29 February in a leap year is a date",
       {{"March ", 1, 1996}, {"February ", 29, 1996}},
       {"run 2", "run 1"}},
      {"an undated run in slot 1 stays, the rest is sorted",
       {{"Jna", 1, 1995}, {"May ", 2, 1995}, {"March ", 1, 1995}},
       {"run 1", "run 3", "run 2"}},
      {"a single run", {{"May ", 9, 1995}}, {"run 1"}},
  };
  for (const auto& c : cases) {
    Runs t = TableOf(c.runs);
    SortRunsByDate(t, static_cast<int>(t.size()));
    EXPECT_EQ(Order(t), c.expected) << c.name;
  }
}

TEST(SortRunsByDate, MovesEveryColumnWithItsRun) {
  Runs t = TableOf({{"May ", 9, 1995}, {"April ", 1, 1995}});
  t[0].seconds = 20.5f;
  t[0].miles = 6;
  t[0].tenths = 2;
  t[0].kind = "R";
  const RunRecord may = t[0];
  SortRunsByDate(t, 2);
  EXPECT_EQ(t[1], may);
}

TEST(SortRunsByDate, OnlyTheFirstMSlotsTakePart) {
  // The January 1990 run is the earliest of the three, so it would come first if slot 3 were
  // counted.
  Runs t = TableOf({{"May ", 9, 1995}, {"April ", 1, 1995}, {"January ", 1, 1990}});
  SortRunsByDate(t, 2);
  EXPECT_EQ(Order(t), (std::vector<std::string>{"run 2", "run 1", "run 3"}));
}

// Random tables over few dates, so ties are common, with dates that are not
// calendar dates mixed in at random places (slot 1 included).
TEST(SortRunsByDate, EqualsTheBubbleSortOnRandomTables) {
  const char* months[] = {"January ", "February ", "march", " APRIL ", "Dec", "Jna", "", "Febuary "};
  // The fixed seed makes a failing round come back on the next start with the same library.
  std::mt19937 random(20240601);
  Runs fast, reference;
  for (int round = 0; round < 1000; ++round) {
    int m = std::uniform_int_distribution<int>(0, 40)(random);
    int invalidShare = std::uniform_int_distribution<int>(0, 3)(random);  // 0: none at all
    std::vector<Dated> runs;
    for (int i = 0; i < m; ++i) {
      // 0 to 30 are 31 values, so a share of 3 marks about one run in ten. A marked run merely
      // draws from wider ranges and may still get a calendar date, such as march 12.
      bool invalid = invalidShare > 0 && std::uniform_int_distribution<int>(0, 30)(random) < invalidShare;
      const char* month = months[std::uniform_int_distribution<int>(0, invalid ? 7 : 4)(random)];
      // Unmarked runs stop at day 28, which exists in every month, leap year or not.
      int day = std::uniform_int_distribution<int>(invalid ? 0 : 1, invalid ? 31 : 28)(random);
      int year = std::uniform_int_distribution<int>(1995, 1997)(random);
      runs.push_back({month, day, year});
    }
    Fill(fast, runs);
    Fill(reference, runs);
    SortRunsByDate(fast, m);
    ReferenceBubbleSort(reference, m);
    // The labels give a readable difference; comparing the whole records then catches a column
    // that did not move with its run.
    ASSERT_EQ(Order(fast), Order(reference)) << "round " << round;
    ASSERT_EQ(fast, reference) << "round " << round;
  }
}

}  // namespace
}  // namespace stw

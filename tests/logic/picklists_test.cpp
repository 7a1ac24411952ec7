/*
 * Checks the entries PickListEntries builds for each range, first against literal counts and
 * texts, then against the tables FillPickLists fills. The two must agree on text, blanks included,
 * and on row, since a picked entry is looked up again by one or the other.
 */
#include "runlog/picklists.h"

#include "platform/classic_text.h"

#include <gtest/gtest.h>

namespace stw {
namespace {

TEST(PickListEntries, HoldEachRangeWithTheClassicBlank) {
  struct Case {
    const char* name;
    PickRange range;
    std::size_t count;
    const char* first;
    const char* middle;  // entry 5
    const char* last;
  };
  const Case cases[] = {
      {"month", PickRange::Month, 12, "January ", "June ", "December "},
      {"day", PickRange::Day, 31, " 1", " 6", " 31"},
      {"year", PickRange::Year, 101, " 1990", " 1995", " 2090"},
      {"minutes", PickRange::Minutes, 361, " 0", " 5", " 360"},
      {"seconds", PickRange::Seconds, 60, " 0", " 5", " 59"},
      {"miles", PickRange::Miles, 31, " 0", " 5", " 30"},
      {"tenths", PickRange::Tenths, 10, " 0", " 5", " 9"},
      {"weight", PickRange::Weight, 221, " 80", " 85", " 300"},
      {"pulse", PickRange::Pulse, 61, " 40", " 45", " 100"},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> entries = PickListEntries(c.range);
    // Stops the test on a wrong count, because the reads of front, entry 5 and back could fall
    // outside a shorter list. The shortest list here, tenths, has 10 entries.
    ASSERT_EQ(entries.size(), c.count) << c.name;
    EXPECT_EQ(entries.front(), c.first) << c.name;
    EXPECT_EQ(entries[5], c.middle) << c.name;
    EXPECT_EQ(entries.back(), c.last) << c.name;
    // Entries count up by one, none missing or repeated.
    if (c.range != PickRange::Month) {
      for (std::size_t i = 1; i < entries.size(); ++i)
        EXPECT_EQ(LeadingNumber(entries[i]), LeadingNumber(entries[i - 1]) + 1) << c.name << " " << i;
    }
  }
}

// The windows find a picked entry in the shared tables by its text or its row.
TEST(PickListEntries, AgreeWithTheSharedTables) {
  PickLists picks;
  FillPickLists(picks);
  const std::vector<std::string> months = PickListEntries(PickRange::Month);
  for (std::size_t i = 0; i < months.size(); ++i) EXPECT_EQ(MonthNumberOf(picks, months[i]), static_cast<int>(i) + 1);
  // Row 5 is May, so the month names sit at their calendar number.
  EXPECT_EQ(picks.monthNames[5], "May ");
  // The trailing blank is part of the match: "May " gives 5, while "May" gives 0, the answer for
  // no month.
  EXPECT_EQ(MonthNumberOf(picks, "May"), 0);
  const std::vector<std::string> years = PickListEntries(PickRange::Year);
  for (std::size_t i = 0; i < years.size(); ++i) EXPECT_EQ(LeadingNumber(years[i]), picks.YearValues[i]) << i;
  const std::vector<std::string> days = PickListEntries(PickRange::Day);
  // Days sit one row further on than in the list, entry 0 (" 1") at row 1, while years start at
  // row 0 in both.
  for (std::size_t i = 0; i < days.size(); ++i) EXPECT_EQ(LeadingNumber(days[i]), picks.DayValues[i + 1]) << i;
}

}  // namespace
}  // namespace stw

/*
 * Turns the constant spans and month names into what the windows use: shared tables and text
 * entries for display. FillPickLists must run before MonthNumberOf, which searches the filled
 * table. PickListEntries needs no table and works from the constants alone.
 */
#include "runlog/picklists.h"

#include "platform/classic_text.h"

namespace stw {

namespace {

PickSpan NumbersOf(PickRange range) {
  switch (range) {
    case PickRange::Day: return kDayPicks;
    case PickRange::Year: return kYearPicks;
    case PickRange::Minutes: return kMinutePicks;
    case PickRange::Seconds: return kSecondPicks;
    case PickRange::Miles: return kMilePicks;
    case PickRange::Tenths: return kTenthPicks;
    case PickRange::Weight: return kWeightPicks;
    case PickRange::Pulse: return kPulsePicks;
    case PickRange::Month: break;
  }
  // An empty span: count() is 0 and holds() is false for every number.
  return {1, 0};
}

}  // namespace

void FillPickLists(PickLists& picks) {
  for (int i = 1; i <= 12; ++i) picks.monthNames[static_cast<std::size_t>(i)] = kMonthNames[static_cast<std::size_t>(i - 1)];
  for (int i = 0; i < kYearPicks.count(); ++i)
    picks.YearValues[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(kYearPicks.first + i);
  // Indexed by the day itself, so element 0 is left untouched.
  for (int i = kDayPicks.first; i <= kDayPicks.last; ++i)
    picks.DayValues[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(i);
}

int MonthNumberOf(const PickLists& picks, const std::string& month) {
  // The trailing blank counts: "March " gives 3, "March" gives 0.
  for (int i = 1; i <= 12; ++i)
    if (picks.monthNames[i] == month) return i;
  return 0;
}

std::vector<std::string> PickListEntries(PickRange range) {
  if (range == PickRange::Month) return {kMonthNames.begin(), kMonthNames.end()};
  const PickSpan n = NumbersOf(range);
  std::vector<std::string> entries;
  entries.reserve(static_cast<std::size_t>(n.count()));
  for (int i = n.first; i <= n.last; ++i) entries.push_back(NumToText(std::int32_t{i}));
  return entries;
}

}  // namespace stw

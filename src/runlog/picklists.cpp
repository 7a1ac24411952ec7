#include "runlog/picklists.h"

#include "platform/classic_text.h"

namespace stw {

namespace {

constexpr int kFirstYear = 1990;

struct Numbers {
  int first;
  int last;
};

Numbers NumbersOf(PickRange range) {
  switch (range) {
    case PickRange::Day: return {1, 31};
    case PickRange::Year: return {kFirstYear, kFirstYear + 100};
    case PickRange::Minutes: return {0, 360};
    case PickRange::Seconds: return {0, 59};
    case PickRange::Miles: return {0, 30};
    case PickRange::Tenths: return {0, 9};
    case PickRange::Weight: return {80, 300};
    case PickRange::Pulse: return {40, 100};
    case PickRange::Month: break;
  }
  return {1, 0};
}

}  // namespace

void FillPickLists(PickLists& picks) {
  for (int i = 1; i <= 12; ++i) picks.MonthNames[static_cast<std::size_t>(i)] = kMonthNames[static_cast<std::size_t>(i - 1)];
  for (int i = 0; i <= 100; ++i) picks.YearValues[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(kFirstYear + i);
  for (int i = 1; i <= 31; ++i) picks.DayValues[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(i);
}

int MonthNumberOf(const PickLists& picks, const std::string& month) {
  for (int i = 1; i <= 12; ++i)
    if (picks.MonthNames[i] == month) return i;
  return 0;
}

std::vector<std::string> PickListEntries(PickRange range) {
  if (range == PickRange::Month) return {kMonthNames.begin(), kMonthNames.end()};
  const Numbers n = NumbersOf(range);
  std::vector<std::string> entries;
  entries.reserve(static_cast<std::size_t>(n.last - n.first + 1));
  for (int i = n.first; i <= n.last; ++i) entries.push_back(NumToText(std::int32_t{i}));
  return entries;
}

}  // namespace stw

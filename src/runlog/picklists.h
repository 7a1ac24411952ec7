#pragma once
// The shared pick-list tables that start-up fills and the run and health windows
// read, and the entries of every pick list, made here once for each window that
// shows them.

#include "platform/calendar.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace stw {

// The numbers a pick list offers, first to last.
struct PickSpan {
  int first;
  int last;
  constexpr int count() const { return last - first + 1; }
  constexpr bool holds(int n) const { return n >= first && n <= last; }
};

// The numbered lists of the run and health windows: a run's date, time and
// distance, a reading's weight in pounds and resting pulse.
inline constexpr PickSpan kDayPicks{1, 31};
inline constexpr PickSpan kYearPicks{1990, 2090};
inline constexpr PickSpan kMinutePicks{0, 360};
inline constexpr PickSpan kSecondPicks{0, 59};
inline constexpr PickSpan kMilePicks{0, 30};
inline constexpr PickSpan kTenthPicks{0, 9};
inline constexpr PickSpan kWeightPicks{80, 300};
inline constexpr PickSpan kPulsePicks{40, 100};

struct PickLists {
  std::array<std::string, 13> monthNames{};  // 1..12, each name followed by one blank
  // The year list's entries from the top, 0 -> its first year.
  std::array<std::int16_t, static_cast<std::size_t>(kYearPicks.count())> YearValues{};
  std::array<std::int16_t, static_cast<std::size_t>(kDayPicks.last) + 1> DayValues{};  // by day, 1..31
};

// Fills the month names, the year values and the day values.
void FillPickLists(PickLists& picks);

// The month number (1..12) whose name equals the text exactly, or 0.
int MonthNumberOf(const PickLists& picks, const std::string& month);

// The pick lists of the entry, edit and health windows, by what they hold.
enum class PickRange { Month, Day, Year, Minutes, Seconds, Miles, Tenths, Weight, Pulse };

// A list's entries top to bottom: the month names as in MonthNames, each
// number with its leading blank (" 7", " 1995").
std::vector<std::string> PickListEntries(PickRange range);

}  // namespace stw

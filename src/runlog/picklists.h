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

struct PickLists {
  std::array<std::string, 13> MonthNames{};   // 1..12, each name followed by one blank
  std::array<std::int16_t, 101> YearValues{};  // 0..100 -> 1990..2090
  std::array<std::int16_t, 32> DayValues{};    // 1..31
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

#pragma once
// The shared pick-list tables that start-up fills and the run and health windows read.

#include "platform/calendar.h"

#include <array>
#include <cstdint>
#include <string>

namespace stw {

struct PickLists {
  std::array<std::string, 13> MonthNames{};   // 1..12, each name followed by one blank
  std::array<std::int16_t, 101> YearValues{};  // 0..100 -> 1990..2090
  std::array<std::int16_t, 32> DayValues{};    // 1..31
};

// The month number (1..12) whose name equals the text exactly, or 0.
int MonthNumberOf(const PickLists& picks, const std::string& month);

}  // namespace stw

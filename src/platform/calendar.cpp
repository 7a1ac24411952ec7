#include "platform/calendar.h"

#include "platform/classic_text.h"

#include <array>

namespace stw {

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  static constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month == 2 && IsLeapYear(year)) return 29;
  return kDays[static_cast<std::size_t>(month - 1)];
}

bool IsCalendarDate(int year, int month, int day) {
  return month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(year, month);
}

long long DayNumber(int year, int month, int day) {
  // Days from civil (H. Hinnant's algorithm), with the day added as an offset so
  // that days outside the month roll over.
  long long y = year - (month <= 2 ? 1 : 0);
  long long era = (y >= 0 ? y : y - 399) / 400;
  long long yoe = y - era * 400;
  long long mp = (month + 9) % 12;
  long long doy = (153 * mp + 2) / 5;
  long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe + (day - 1);
}

namespace {

// The names without their blank, measured once: the date sort reads a month
// name at every comparison.
constexpr std::array<std::string_view, 12> MonthWords() {
  std::array<std::string_view, 12> words{};
  for (std::size_t m = 0; m < words.size(); ++m) {
    const std::string_view name = kMonthNames[m];
    words[m] = name.substr(0, name.size() - 1);
  }
  return words;
}
constexpr std::array<std::string_view, 12> kMonthWords = MonthWords();

}  // namespace

std::string_view MonthWord(int month) { return kMonthWords[static_cast<std::size_t>(month - 1)]; }

bool SameLettersIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  return true;
}

std::string DateWords(std::string_view monthName, int day, int year) {
  while (!monthName.empty() && monthName.front() == ' ') monthName.remove_prefix(1);
  while (!monthName.empty() && monthName.back() == ' ') monthName.remove_suffix(1);
  return std::string(monthName) + " " + std::to_string(day) + ", " + std::to_string(year);
}

}  // namespace stw

#include "runlog/rundates.h"

#include "platform/calendar.h"
#include "platform/classic_text.h"
#include "runlog/picklists.h"

#include <array>
#include <charconv>

namespace stw {

namespace {

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

void AppendPadded(std::string& out, int value, std::size_t width) {
  char digits[8];
  const char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  const auto length = static_cast<std::size_t>(end - digits);
  if (length < width) out.append(width - length, '0');
  out.append(digits, length);
}

// The first three letters of each month, in small letters: three letters tell
// every month apart ("Mar" and "May", "Jun" and "Jul"), and the sort, the
// export and run frequency read a month name for every run.
constexpr std::array<std::array<char, 3>, 12> MonthKeys() {
  std::array<std::array<char, 3>, 12> keys{};
  for (std::size_t m = 0; m < keys.size(); ++m)
    for (std::size_t k = 0; k < 3; ++k) keys[m][k] = AsciiLower(kMonthNames[m][k]);
  return keys;
}
constexpr std::array<std::array<char, 3>, 12> kMonthKeys = MonthKeys();

}  // namespace

std::optional<int> MonthOfName(std::string_view name) {
  name = TrimBlanks(name);
  if (name.size() < 3) return std::nullopt;
  const std::array<char, 3> key = {AsciiLower(name[0]), AsciiLower(name[1]), AsciiLower(name[2])};
  for (std::size_t m = 0; m < kMonthKeys.size(); ++m) {
    if (kMonthKeys[m] != key) continue;
    const int month = static_cast<int>(m) + 1;
    const std::string_view word = MonthWord(month);
    if (name.size() <= word.size() && SameLettersIgnoringCase(name, word.substr(0, name.size()))) return month;
    return std::nullopt;
  }
  return std::nullopt;
}

long long SortDateKey(std::string_view month, int day, int year) {
  std::optional<int> m = MonthOfName(month);
  if (!m || !IsCalendarDate(year, *m, day)) return kNoDate;
  return DayNumber(year, *m, day);
}

std::string IsoDateOfRun(std::string_view month, int day, int year) {
  std::string iso;
  // The same test as SortDateKey's, without the day count the text does not need.
  std::optional<int> m = MonthOfName(month);
  if (year < 1 || !m || !IsCalendarDate(year, *m, day)) return iso;
  AppendPadded(iso, year, 4);
  iso += '-';
  AppendPadded(iso, *m, 2);
  iso += '-';
  AppendPadded(iso, day, 2);
  return iso;
}

bool SameStatisticsMonth(std::string_view monthA, int yearA, std::string_view monthB, int yearB) {
  return yearA == yearB && monthA == monthB;
}

std::optional<long long> FrequencyDay(std::string_view month, int day, int year) {
  // Reading the date text back gives exactly this: the text puts the month,
  // the day and the year in fields no month name can run into.
  std::optional<int> m = MonthOfName(month);
  if (!m) return std::nullopt;
  return DayNumber(year, *m, day);
}

std::optional<long long> GraphDay(std::string_view month, int day, int year) {
  int number = 0;
  for (int m = 1; m <= 12 && number == 0; ++m)
    if (month == kMonthNames[static_cast<std::size_t>(m - 1)]) number = m;
  if (number == 0) number = MonthOfName(month).value_or(0);
  if (number == 0) return std::nullopt;
  return DayNumber(year, number, day);
}

std::optional<long long> HealthGraphDay(std::string_view month, int day, int year) {
  if (!kDayPicks.holds(day) || !kYearPicks.holds(year)) return std::nullopt;
  return GraphDay(month, day, year);
}

}  // namespace stw

#include "runlog/rundates.h"

#include "platform/calendar.h"

namespace stw {

namespace {

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

void AppendPadded(std::string& out, int value, std::size_t width) {
  std::string digits = std::to_string(value);
  if (digits.size() < width) out.append(width - digits.size(), '0');
  out += digits;
}

}  // namespace

std::optional<int> MonthOfName(std::string_view name) {
  name = TrimBlanks(name);
  // Three letters tell every month apart ("Mar" and "May", "Jun" and "Jul").
  if (name.size() < 3) return std::nullopt;
  for (int m = 1; m <= 12; ++m) {
    const std::string_view word = MonthWord(m);
    if (name.size() <= word.size() && SameLettersIgnoringCase(name, word.substr(0, name.size()))) return m;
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
  if (year < 1 || SortDateKey(month, day, year) == kNoDate) return iso;
  AppendPadded(iso, year, 4);
  iso += '-';
  AppendPadded(iso, *MonthOfName(month), 2);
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
  if (day < 1 || day > 31 || year < 1990 || year > 2090) return std::nullopt;
  return GraphDay(month, day, year);
}

}  // namespace stw

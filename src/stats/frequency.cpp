#include "stats/frequency.h"

#include "platform/calendar.h"
#include "platform/classic_text.h"

#include <charconv>
#include <vector>

namespace stw {
namespace {

std::string_view Trim(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// A whole number with an optional minus sign and nothing else.
std::optional<int> WholeNumber(std::string_view text) {
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

std::optional<int> MonthOfText(std::string_view text) {
  if (auto month = MonthOfName(text)) return month;
  // The entry window keeps a typed month as it was typed, and people type "Jan".
  for (int m = 1; m <= 12; ++m)
    if (SameLettersIgnoringCase(text, MonthWord(m).substr(0, 3))) return m;
  if (SameLettersIgnoringCase(text, "sept")) return 9;
  return std::nullopt;
}

// Written into a buffer the caller keeps, as the frequency reads every run's date.
void WriteDateText(const RunLog& table, int slot, std::string& out) {
  const RunRecord& run = table.Run(slot);
  char digits[8];
  out.assign(run.month);
  out += ' ';
  out.append(digits, std::to_chars(digits, digits + sizeof digits, run.day).ptr);
  out += ',';
  if (run.year >= 0) out += ' ';
  out.append(digits, std::to_chars(digits, digits + sizeof digits, run.year).ptr);
}

}  // namespace

std::string DateText(const RunLog& table, int slot) {
  std::string text;
  WriteDateText(table, slot, text);
  return text;
}

namespace {

// Runs in date order mostly share their month's name, so the last name read is
// kept rather than looked up again.
struct MonthMemo {
  std::string name;
  std::optional<int> month;
};

std::optional<long long> ParseDate(std::string_view text, MonthMemo& memo) {
  const std::size_t comma = text.find(',');
  if (comma == std::string_view::npos) return std::nullopt;
  std::string_view monthAndDay = Trim(text.substr(0, comma));
  auto year = WholeNumber(Trim(text.substr(comma + 1)));
  const std::size_t blank = monthAndDay.rfind(' ');
  if (!year || blank == std::string_view::npos) return std::nullopt;
  auto day = WholeNumber(monthAndDay.substr(blank + 1));
  if (!day) return std::nullopt;
  const std::string_view name = Trim(monthAndDay.substr(0, blank));
  if (name != memo.name) {
    memo.name.assign(name);
    memo.month = MonthOfText(name);
  }
  if (!memo.month) return std::nullopt;
  return DayNumber(*year, *memo.month, *day);
}

}  // namespace

std::optional<long long> ParseDateText(std::string_view text) {
  MonthMemo memo;
  return ParseDate(text, memo);
}

FrequencyOutcome ComputeRunFrequency(const RunLog& table, int n) {
  FrequencyOutcome outcome;
  if (n < 1 || n > kMaxRuns) return outcome;
  std::vector<long long> dates(static_cast<std::size_t>(n) + 1);
  std::string text;
  MonthMemo memo;
  for (int i = 1; i <= n; ++i) {
    WriteDateText(table, i, text);
    auto date = ParseDate(text, memo);
    if (!date) {
      outcome.unreadableSlot = i;
      outcome.unreadableDate = text;
      return outcome;
    }
    dates[static_cast<std::size_t>(i)] = *date;
  }
  const long long first = dates[1];
  const long long last = dates[static_cast<std::size_t>(n)];
  const auto& lastMonth = table.RunMonth(n);
  const std::int16_t lastYear = table.RunYear(n);
  std::int32_t week = 0, month = 0, year = 0;
  for (int i = 1; i <= n; ++i) {
    if (table.RunYear(i) == lastYear) {
      ++year;
      if (table.RunMonth(i) == lastMonth) ++month;
    }
    // Seven days back and the reference day itself: eight calendar days.
    if (last - dates[static_cast<std::size_t>(i)] < 8) ++week;
  }
  outcome.figures = RunFrequency{NumToText(week), NumToText(month), NumToText(year),
                                 NumToText(static_cast<double>(last - first) / n)};
  return outcome;
}

}  // namespace stw

/*
 * Turns the dates of runs 1 to n into day numbers and measures them against run n. A first pass
 * converts the dates and stops at one that cannot be read, so the second pass counts only when it
 * has them all. ParseDateText takes a typed date apart and gives it to the same FrequencyDay, so
 * both ways in follow one set of date rules.
 */
#include "stats/frequency.h"

#include "platform/classic_text.h"
#include "runlog/rundates.h"

#include <charconv>
#include <vector>

namespace stw {
namespace {

// Strips blanks only, not tabs. The result is a view into the caller's text and must not outlive
// it.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// A whole number with an optional minus sign and nothing else.
std::optional<int> WholeNumber(std::string_view text) {
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The number must use up the whole text: "-5" passes, while "12a", "+5" and an empty text do
  // not.
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

// The date text of a slot, written into the caller's buffer.
void WriteDateText(const RunLog& table, int slot, std::string& out) {
  const RunRecord& run = table.run(slot);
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

std::optional<long long> ParseDateText(std::string_view text) {
  const std::size_t comma = text.find(',');
  if (comma == std::string_view::npos) return std::nullopt;
  std::string_view monthAndDay = Trim(text.substr(0, comma));
  auto year = WholeNumber(Trim(text.substr(comma + 1)));
  // Splits at the last blank, so extra blanks do no harm: "March  5" gives the day "5" and the
  // month "March " which is then trimmed.
  const std::size_t blank = monthAndDay.rfind(' ');
  if (!year || blank == std::string_view::npos) return std::nullopt;
  auto day = WholeNumber(monthAndDay.substr(blank + 1));
  if (!day) return std::nullopt;
  return FrequencyDay(Trim(monthAndDay.substr(0, blank)), *day, *year);
}

FrequencyOutcome ComputeRunFrequency(const RunLog& table, int n) {
  FrequencyOutcome outcome;
  // No figures and a slot of 0 tell the caller that n itself was out of range, not that a date was
  // bad.
  if (n < 1 || n > kMaxRuns) return outcome;
  // One element more than n, so that slots index it directly from 1; element 0 is unused.
  std::vector<long long> dates(static_cast<std::size_t>(n) + 1);
  for (int i = 1; i <= n; ++i) {
    const auto slot = static_cast<std::size_t>(i);
    auto date = FrequencyDay(table.runMonth(i), table.runDay(i), table.runYear(i));
    if (!date) {
      outcome.unreadableSlot = i;
      outcome.unreadableDate = DateText(table, i);
      return outcome;
    }
    dates[slot] = *date;
  }
  const long long first = dates[1];
  const long long last = dates[static_cast<std::size_t>(n)];
  const auto& lastMonth = table.runMonth(n);
  const std::int16_t lastYear = table.runYear(n);
  std::int32_t week = 0, month = 0, year = 0;
  for (int i = 1; i <= n; ++i) {
    if (table.runYear(i) == lastYear) ++year;
    if (SameStatisticsMonth(table.runMonth(i), table.runYear(i), lastMonth, lastYear)) ++month;
    // Seven days back and the reference day itself: eight calendar days.
    if (last - dates[static_cast<std::size_t>(i)] < 8) ++week;
  }
  // The cast keeps the fraction: 10 days from the first run to the last over 4 runs give 2.5. A
  // single run gives 0.
  outcome.figures = RunFrequency{NumToText(week), NumToText(month), NumToText(year),
                                 NumToText(static_cast<double>(last - first) / n)};
  return outcome;
}

}  // namespace stw

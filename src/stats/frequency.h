#pragma once
// How often the user runs, for runs 1..N: runs in the eight calendar days up to
// run N's date, in its month and in its year, and the average number of days
// between runs. Qt-free.

#include "runlog/runlog.h"

#include <optional>
#include <string>

namespace stw {

// The date text of a slot, as the statistics show it: "March  5, 1995".
std::string DateText(const RunLog& table, int slot);

// The day number (see DayNumber) of a date text "Month D, YYYY", read as
// FrequencyDay reads a run: the month in full or by its first three letters or
// more, in any case ("Jan", "sept"); a day beyond the month rolls over into the
// next. Nothing when the text is not a date of that form.
std::optional<long long> ParseDateText(std::string_view text);

struct RunFrequency {
  std::string text1;  // runs of the past 7 days
  std::string text2;  // runs this month
  std::string text3;  // runs this year
  std::string text4;  // average days between runs
};

struct FrequencyOutcome {
  std::optional<RunFrequency> figures;
  // When there are no figures: the first slot whose date could not be read
  // (0 when there was no run to consider), and its date text.
  int unreadableSlot = 0;
  std::string unreadableDate;
};

FrequencyOutcome ComputeRunFrequency(const RunLog& table, int n);

}  // namespace stw

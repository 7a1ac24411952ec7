#pragma once
// Every way the program reads the date of a run. A run keeps its date as the
// three fields it was entered with: the month as text (as picked, "March ", or
// as typed, "Apr", "Mrach"), the day and the year. The windows read that date
// by different rules, on purpose: the date sort and the export want a real
// calendar date, the statistics want the month as it was written, the graphs
// count days with a day beyond the month rolling over. Each rule is one
// function here over those three plain values, so two windows never read the
// same run two ways by accident. Qt-free.

#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace stw {

// The month a month text names: its English name or the first three letters
// of it or more ("Apr", "Sept", "april", "APRIL"), compared without regard to
// case and to the blanks before and after it; nothing for any other text
// ("Mrach", "Ap", "Marzo"). The one reading of a month name: the date sort, run
// frequency, the export and the graphs (for text not from the pick list) all
// go through it, so a typed "Apr" is April everywhere.
std::optional<int> MonthOfName(std::string_view name);

// The date sort's key, also used by the import to order the runs it found and
// to spot runs already logged: the day number (see DayNumber) when the month
// text names a month and the day exists in that month of that year, otherwise
// kNoDate. A run without such a date (30 February, April 31, "Mrach") is where
// the sort stops, so it must not be given a date here by rolling over.
constexpr long long kNoDate = std::numeric_limits<long long>::min();
long long SortDateKey(std::string_view month, int day, int year);

// The export's date column: YYYY-MM-DD for a run that has a calendar date as
// the sort reads it, in a year from 1 on (the ISO form writes no year 0 or
// before); empty otherwise, so that no export ever holds "2026-04-31". The
// stored fields are exported beside it, so an empty date loses nothing.
std::string IsoDateOfRun(std::string_view month, int day, int year);

// The statistics' month, also counted by run frequency's "days this month":
// two runs are in the same month when their month texts are the same text,
// blanks and case included, and their years are equal. "March" and "March "
// are two months there; no calendar is consulted.
bool SameStatisticsMonth(std::string_view monthA, int yearA, std::string_view monthB, int yearB);

// Run frequency's date of a run: the date text "March  5, 1995" that the
// statistics show, read back as a day number. The month is read as
// MonthOfName reads it; the day is not checked against the month, so
// 30 February is 2 March. Nothing when the month names no month.
std::optional<long long> FrequencyDay(std::string_view month, int day, int year);

// The graphs' date of a run, for the days between runs: the month is the
// pick-list entry that equals the text exactly ("March "), or, for text the
// program did not write itself, the month MonthOfName reads; a day beyond the
// month's length rolls over (30 February 1995 is 2 March 1995). Nothing when
// the month names no month.
std::optional<long long> GraphDay(std::string_view month, int day, int year);

// The health graph's date of a reading: as GraphDay, but only for a date the
// health window's pick lists could have given (a day 1 to 31, a year 1990 to
// 2090); other readings have no place on the graph's time axis.
std::optional<long long> HealthGraphDay(std::string_view month, int day, int year);

}  // namespace stw

#pragma once
// Gregorian calendar arithmetic on plain numbers. Qt-free.

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace stw {

bool IsLeapYear(int year);
int DaysInMonth(int year, int month);  // month 1..12

// True when the day exists in that month of that year.
bool IsCalendarDate(int year, int month, int day);

// A day count that grows by one each day (day 0 is 1 March of year 0 of the
// proleptic Gregorian calendar, so 1 January 1970 is day 719468). A day beyond the month's length rolls over into the
// following months, and a day below 1 back into the previous ones, so
// 30 February 1995 is 2 March 1995. month must be 1..12.
long long DayNumber(int year, int month, int day);

// The month names as the files and the pick lists hold them, each followed by
// one blank ("March "): every reader and writer of a month name works from these.
inline constexpr std::array<const char*, 12> kMonthNames = {
    "January ", "February ", "March ", "April ", "May ", "June ", "July ", "August ", "September ", "October ",
    "November ", "December "};

// The name of a month 1..12 without its blank ("March").
std::string_view MonthWord(int month);

// True when the texts differ at most in the case of A to Z.
bool SameLettersIgnoringCase(std::string_view a, std::string_view b);

// A date as a message names it: "March 3, 1995", the month's blanks dropped.
std::string DateWords(std::string_view monthName, int day, int year);

}  // namespace stw

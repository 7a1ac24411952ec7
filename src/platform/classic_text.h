#pragma once
// The classic text conventions the program's files and windows follow:
// number-to-text with a sign blank, the leading-number reading of typed boxes,
// and rounding to the nearest whole number with halves to even.
// Qt-free: used by the file formats, the statistics texts and the windows alike.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace stw {

// " 15", "-2", " .5", " 3.14285714285714": a blank before a non-negative number,
// no trailing zeros, no zero before the decimal point, exponent form for very
// large or very small magnitudes (" 1E-05", " 1E+15").
std::string NumToText(std::int32_t value);
std::string NumToText(float value);   // 7 significant digits
std::string NumToText(double value);  // 15 significant digits

// The same texts without the sign blank, as the data files write numbers. A single
// that seven digits cannot carry exactly is written with nine.
std::string PlainNumber(std::int32_t value);
std::string PlainNumber(float value);

// Number-to-text without the sign blank ("5", "20.5") for texts that join figures.
std::string TrimmedNumber(double value);

// The leading number of a text: blanks ignored wherever they occur, an optional
// sign, digits, an optional decimal point and an optional exponent; reading stops
// at the first other character. A text without a number reads as 0.
double LeadingNumber(std::string_view text);

// A number text of the classic shape (optional sign, digits, optional decimal
// point and digits, optional exponent) read the same on every desktop: the period
// is the decimal point whatever language the C library was told to follow. A
// magnitude beyond the type reads as infinity and one below its smallest as zero,
// as the C library reads them. Nothing when the text is not of that shape.
std::optional<double> ReadClassicDouble(std::string_view text);
// Straight to single precision: through a double, a few texts round twice and land
// on the neighbour of the value that was written.
std::optional<float> ReadClassicSingle(std::string_view text);

// Nearest whole number, a half going to the even neighbour (12.5 -> 12, 13.5 -> 14).
double RoundHalfEven(double value);

// The 16-bit field a rounded value fits in, or nothing when it does not fit.
std::optional<std::int16_t> ToInt16(double value);

// A to z folded to lower case and every other byte kept. Unlike tolower it does not
// follow the desktop's language, under which a Turkish I is not the capital of i.
constexpr char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Two digits with a leading zero below 10 ("05", "59"); larger values as they are.
std::string TwoDigits(long long value);

// A length of time as a clock reads it, to the second: "15:07" below an hour,
// "25:28:08" and "336:00:00" from an hour up.
std::string ClockText(double seconds);

}  // namespace stw

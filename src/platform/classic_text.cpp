#include "platform/classic_text.h"

#include <algorithm>
#include <cfenv>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace stw {
namespace {

// Formats with %.*G and then drops the zero before the decimal point, as the
// classic conversion does ("0.5" -> ".5", "-0.25" -> "-.25").
std::string GeneralFormat(double value, int digits) {
  if (value == 0.0) return "0";  // also folds -0
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Inf" : "-Inf";
  // The same text as printf's %.*G, without printf's cost.
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, digits);
  std::string text(buffer, result.ptr);
  for (char& c : text)
    if (c == 'e') c = 'E';
  if (text.rfind("0.", 0) == 0) text.erase(0, 1);
  else if (text.rfind("-0.", 0) == 0) text.erase(1, 1);
  return text;
}

std::string SignBlank(std::string text) {
  if (!text.empty() && text[0] == '-') return text;
  return " " + text;
}

// Seven digits is the classic width. In a data file, the rare value it cannot
// carry exactly gets nine, so that writing and reading never changes a value.
std::string SingleFileText(float value) {
  // Whole values are most of what the files hold; they need no general formatting.
  if (value == std::trunc(value) && std::fabs(value) < 1e7f) return std::to_string(static_cast<long>(value));
  std::string text = GeneralFormat(value, 7);
  if (std::isfinite(value) && ReadClassicSingle(text) != value) text = GeneralFormat(value, 9);
  return text;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// from_chars reports a result it cannot represent instead of giving one; the C
// library gives infinity for a huge magnitude and zero for a tiny one. Which of
// the two is meant follows from the text's order of magnitude.
template <typename T>
T BeyondRange(std::string_view body) {
  std::size_t i = 0;
  long long wholeDigits = 0, zerosAfterPoint = 0;
  bool nonZero = false;
  for (; i < body.size() && IsDigit(body[i]); ++i) {
    nonZero = nonZero || body[i] != '0';
    if (nonZero) ++wholeDigits;
  }
  if (i < body.size() && body[i] == '.') {
    for (++i; i < body.size() && IsDigit(body[i]); ++i) {
      nonZero = nonZero || body[i] != '0';
      if (!nonZero) ++zerosAfterPoint;
    }
  }
  long long order = wholeDigits > 0 ? wholeDigits - 1 : -zerosAfterPoint - 1;
  if (i < body.size() && (body[i] == 'e' || body[i] == 'E')) {
    ++i;
    bool negative = i < body.size() && body[i] == '-';
    if (i < body.size() && (body[i] == '+' || body[i] == '-')) ++i;
    long long exponent = 0;
    for (; i < body.size() && IsDigit(body[i]); ++i) exponent = std::min(exponent * 10 + (body[i] - '0'), 1'000'000'000LL);
    order += negative ? -exponent : exponent;
  }
  return order > 0 ? std::numeric_limits<T>::infinity() : T(0);
}

// Splits off the sign; the rest must start as a number does, so that from_chars
// takes neither a second sign nor "inf" or "nan".
bool SplitSign(std::string_view& text, bool& negative) {
  negative = !text.empty() && text[0] == '-';
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) text.remove_prefix(1);
  return !text.empty() && (IsDigit(text[0]) || text[0] == '.');
}

template <typename T>
std::optional<T> FromCharsWhole(std::string_view body, bool& outOfRange) {
  T value{};
  auto [end, error] = std::from_chars(body.data(), body.data() + body.size(), value, std::chars_format::general);
  outOfRange = error == std::errc::result_out_of_range;
  if (end != body.data() + body.size() || (error != std::errc() && !outOfRange)) return std::nullopt;
  return value;
}

template <typename T>
std::optional<T> ReadClassic(std::string_view text) {
  bool negative = false, outOfRange = false;
  if (!SplitSign(text, negative)) return std::nullopt;
  std::optional<T> value = FromCharsWhole<T>(text, outOfRange);
  if (!value) return std::nullopt;
  if (outOfRange) value = BeyondRange<T>(text);
  return negative ? -*value : *value;
}

}  // namespace

std::string NumToText(std::int32_t value) { return SignBlank(std::to_string(value)); }
std::string NumToText(float value) { return SignBlank(GeneralFormat(value, 7)); }
std::string NumToText(double value) { return SignBlank(GeneralFormat(value, 15)); }

std::string PlainNumber(std::int32_t value) { return std::to_string(value); }
std::string PlainNumber(float value) { return SingleFileText(value); }

std::string TrimmedNumber(double value) { return GeneralFormat(value, 15); }

double LeadingNumber(std::string_view text) {
  // Collect the characters of the number, skipping blanks, tabs and line feeds.
  std::string number;
  std::size_t i = 0;
  auto skipBlanks = [&] {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r')) ++i;
  };
  auto isDigit = [&](std::size_t k) { return k < text.size() && text[k] >= '0' && text[k] <= '9'; };
  skipBlanks();
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) number += text[i++];
  bool anyDigit = false;
  for (skipBlanks(); isDigit(i); skipBlanks()) { number += text[i++]; anyDigit = true; }
  if (i < text.size() && text[i] == '.') {
    number += text[i++];
    for (skipBlanks(); isDigit(i); skipBlanks()) { number += text[i++]; anyDigit = true; }
  }
  if (!anyDigit) return 0.0;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E' || text[i] == 'd' || text[i] == 'D')) {
    std::size_t save = i;
    std::string exponent = "e";
    ++i;
    skipBlanks();
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) exponent += text[i++];
    bool expDigit = false;
    for (skipBlanks(); isDigit(i); skipBlanks()) {
      // Leading zeros carry nothing, and past six digits any exponent overflows or underflows.
      bool leadingZero = text[i] == '0' && exponent.find_first_of("123456789") == std::string::npos;
      if (!leadingZero && exponent.size() < 8) exponent += text[i];
      ++i;
      expDigit = true;
    }
    if (expDigit) number += exponent;
    else i = save;
  }
  return ReadClassicDouble(number).value_or(0.0);
}

std::optional<double> ReadClassicDouble(std::string_view text) { return ReadClassic<double>(text); }
std::optional<float> ReadClassicSingle(std::string_view text) { return ReadClassic<float>(text); }

double RoundHalfEven(double value) {
  // nearbyint follows the current rounding mode, which is to-nearest-even by default.
  return std::nearbyint(value);
}

std::optional<std::int16_t> ToInt16(double value) {
  if (!std::isfinite(value)) return std::nullopt;
  double rounded = RoundHalfEven(value);
  if (rounded < std::numeric_limits<std::int16_t>::min() || rounded > std::numeric_limits<std::int16_t>::max())
    return std::nullopt;
  return static_cast<std::int16_t>(rounded);
}

std::string TwoDigits(long long value) {
  std::string text = std::to_string(value);
  if (value >= 0 && value < 10) text = "0" + text;
  return text;
}

std::string ClockText(double seconds) {
  // Past a hundred million years a figure means nothing more, and stays within what a long long counts.
  constexpr double kMost = 3.2e15;
  const long long whole = std::isnan(seconds) ? 0 : std::llround(std::clamp(seconds, -kMost, kMost));
  const long long left = std::llabs(whole);
  std::string text = whole < 0 ? "-" : "";
  if (left < 3600) return text + std::to_string(left / 60) + ":" + TwoDigits(left % 60);
  return text + std::to_string(left / 3600) + ":" + TwoDigits(left / 60 % 60) + ":" + TwoDigits(left % 60);
}

}  // namespace stw

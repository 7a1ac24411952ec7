/*
 * Checks conversions between numbers and text in both directions, and with them rounding,
 * narrowing to 16 bits, Windows-1252 characters and clock texts. Number texts keep a blank where a
 * minus would stand, unless the plain or trimmed form is asked for, and reading takes the number a
 * text starts with, or 0 if there is none. Two tests go out and back and demand the same value. No
 * test leaves state for another.
 */
#include "platform/classic_text.h"
#include "platform/cp1252.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace stw {
namespace {

struct TextCase {
  const char* name;
  // Filled while the table is built, as rows call different functions. The argument's type
  // matters: 1.0f / 3.0f shows seven digits, 7.0 / 3.0 fifteen.
  std::string actual;
  const char* expected;
};

TEST(NumToText, ClassicForms) {
  const TextCase cases[] = {
      {"int positive", NumToText(15), " 15"},
      {"int year", NumToText(1995), " 1995"},
      {"int zero", NumToText(0), " 0"},
      {"int negative", NumToText(-2), "-2"},
      {"int32 large", NumToText(std::int32_t{123456789}), " 123456789"},
      {"single 20.5", NumToText(20.5f), " 20.5"},
      {"single 0.1 to 7 digits", NumToText(0.1f), " .1"},
      {"single whole", NumToText(20.0f), " 20"},
      {"single 1/3", NumToText(1.0f / 3.0f), " .3333333"},
      {"single negative fraction", NumToText(-0.25f), "-.25"},
      {"single tiny", NumToText(0.00001f), " 1E-05"},
      {"double 22/7", NumToText(22.0 / 7.0), " 3.14285714285714"},
      {"double half", NumToText(0.5), " .5"},
      {"double negative whole", NumToText(-2.0), "-2"},
      {"double 7/3", NumToText(7.0 / 3.0), " 2.33333333333333"},
      {"double 43.8", NumToText(7.3 * 6), " 43.8"},
      {"double large", NumToText(1e15), " 1E+15"},
      {"double just below exponent form", NumToText(123456789012345.0), " 123456789012345"},
      {"double small fixed", NumToText(0.0001), " .0001"},
      {"negative zero", NumToText(-0.0), " 0"},
      {"plain single", PlainNumber(20.5f), "20.5"},
      {"plain single whole", PlainNumber(20.0f), "20"},
      {"plain int negative", PlainNumber(-7), "-7"},
      {"trimmed", TrimmedNumber(5.0), "5"},
      {"two digits", TwoDigits(5), "05"},
      {"two digits wide", TwoDigits(125), "125"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected) << c.name;
}

TEST(NumToText, SingleTextReadsBackAsTheSameValue) {
  // Values that seven digits cannot carry get more, so a save never changes them.
  for (float value : {8.589935e9f, 16777217.0f, 0.1f, 59.99f, 3.4e38f, 1.17549435e-38f}) {
    // 16777217.0f is stored as 16777216; seven digits would give 16777220, which is another float,
    // so the text needs eight.
    std::string text = PlainNumber(value);
    EXPECT_EQ(std::strtof(text.c_str(), nullptr), value) << text;
  }
}

struct NumberCase {
  const char* text;
  double expected;
};

// Blanks are passed over even inside a number, so "1 2 3" is 123, while a comma ends it. D marks
// an exponent as E does, and an exponent without digits is dropped: "1e+" is 1.
TEST(LeadingNumber, ReadsTheNumberAtTheStart) {
  const NumberCase cases[] = {
      {" 35 min.", 35},   {" 3.", 3},         {" 1 mi.", 1},     {"abc", 0},     {"", 0},
      {"1e3", 1000},      {"-2.5x", -2.5},    {"1 2 3", 123},    {"- 4", -4},    {".5", 0.5},
      {" 20 sec.", 20},   {"12.5", 12.5},     {"1e", 1},         {"1e+", 1},     {"+7", 7},
      {"3,5", 3},         {"  \t 42", 42},    {"2D2", 200},      {"1e-2", 0.01}, {"--1", 0},
      {"1e0000003", 1000}, {".", 0},          {"-", 0},          {"0x10", 0},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(LeadingNumber(c.text), c.expected) << '"' << c.text << '"';
  // Overflow gives infinity, which ToInt16 refuses below.
  EXPECT_TRUE(std::isinf(LeadingNumber("1e999999")));
}

TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour) {
  const NumberCase cases[] = {{"12.5", 12}, {"13.5", 14}, {"-2.5", -2}, {"0.5", 0}, {"2.51", 3}, {"-3.5", -4}};
  for (const auto& c : cases) EXPECT_EQ(RoundHalfEven(std::strtod(c.text, nullptr)), c.expected) << c.text;
}

TEST(ToInt16, RefusesWhatDoesNotFit) {
  EXPECT_EQ(ToInt16(32767.0), std::int16_t{32767});
  // Rounding comes before the range check: this becomes -32768 and fits, while -32768.6 becomes
  // -32769 and does not.
  EXPECT_EQ(ToInt16(-32768.4), std::int16_t{-32768});
  EXPECT_EQ(ToInt16(32767.5), std::nullopt);  // rounds to 32768
  EXPECT_EQ(ToInt16(-32768.6), std::nullopt);
  EXPECT_EQ(ToInt16(std::numeric_limits<double>::infinity()), std::nullopt);
  // NaN compares false with both limits, so a check only for too low or too high would let it
  // through.
  EXPECT_EQ(ToInt16(std::nan("")), std::nullopt);
}

TEST(Cp1252, EveryByteSurvivesTheRoundTrip) {
  // The counter is an int because an unsigned char would wrap at 255 and the loop would not end.
  for (int b = 0; b < 256; ++b) {
    char16_t ch = Cp1252ToUnicode(static_cast<unsigned char>(b));
    auto back = UnicodeToCp1252(ch);
    ASSERT_TRUE(back.has_value()) << b;
    EXPECT_EQ(*back, b);
  }
  EXPECT_EQ(Cp1252ToUnicode(0xE9), u'é');
  EXPECT_EQ(Cp1252ToUnicode(0x96), u'–');
  EXPECT_EQ(Cp1252ToUnicode(0x80), u'€');
  EXPECT_EQ(Cp1252ToUnicode(0x81), char16_t{0x81});
  EXPECT_EQ(UnicodeToCp1252(u'Ω'), std::nullopt);
}

// A length of time as a clock shows it, however long or short: never in exponent form.
TEST(ClockTextTest, TimesReadAsAClockShowsThem) {
  // Seconds are rounded before they are split, so 3599.6 becomes 1:00:00 and not 59:60. The text
  // for 1e300 equals 3.2e15 seconds, a ceiling that keeps huge values in clock form.
  struct Clock {
    double seconds;
    const char* text;
  } clocks[] = {
      {0, "0:00"},          {907, "15:07"},         {3599.4, "59:59"},          {3599.6, "1:00:00"},
      {91688, "25:28:08"},  {1209600, "336:00:00"}, {1e12, "277777777:46:40"}, {-65, "-1:05"},
      {1e300, "888888888888:53:20"},
  };
  for (const Clock& c : clocks) EXPECT_EQ(ClockText(c.seconds), c.text) << c.seconds;
}

}  // namespace
}  // namespace stw

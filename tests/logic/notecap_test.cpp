// The cap on a reader's notes: the first 20 of each kind kept in their order,
// and after the last kept of a kind one line counting the rest.

#include "exchange/notecap.h"

#include <gtest/gtest.h>

namespace stw {
namespace {

TEST(NoteCapTest, EachKindKeepsItsFirstTwentyAndCountsTheRest) {
  NoteCap cap;
  std::vector<std::string> kept;
  auto note = [&](const char* kind, std::string text) {
    if (cap.keep(kind, kept.size())) kept.push_back(std::move(text));
  };
  note("once", "alone");
  for (int i = 1; i <= 30; ++i) {
    note("a", "a" + std::to_string(i));
    if (i <= 21) note("b", "b" + std::to_string(i));
  }
  note("once", "alone again");
  std::vector<std::string> expected{"alone"};
  for (int i = 1; i <= 20; ++i) expected.insert(expected.end(), {"a" + std::to_string(i), "b" + std::to_string(i)});
  expected.insert(expected.end() - 1, "And 10 more like the one above.");
  expected.insert(expected.end(), {"And 1 more like the one above.", "alone again"});
  EXPECT_EQ(cap.told(kept, [](std::string text) { return text; }), expected);
}

TEST(NoteCapTest, TheCountIsGroupedByThousands) {
  struct Case {
    long long count;
    const char* text;
  } cases[] = {
      {1, "And 1 more like the one above."},           {999, "And 999 more like the one above."},
      {1000, "And 1,000 more like the one above."},    {11980, "And 11,980 more like the one above."},
      {1234567, "And 1,234,567 more like the one above."},
  };
  for (const Case& c : cases) EXPECT_EQ(MoreLikeTheOneAbove(c.count), c.text);
}

// However large, a figure in a note reads as people write it, never as 1.11867e+06.
TEST(NoteFiguresTest, SecondsReadAsPeopleWriteThem) {
  struct Seconds {
    long long ms;
    const char* text;
  } seconds[] = {
      {0, "0 s"},           {250, "0.25 s"},         {1000, "1 s"},
      {1500, "1.5 s"},      {59999, "59.999 s"},     {1118670000, "1,118,670 s"},
      {1118670001, "1,118,670.001 s"}, {-500, "-0.5 s"}, {9223372036854775807LL, "9,223,372,036,854,775.807 s"},
  };
  for (const Seconds& c : seconds) EXPECT_EQ(SecondsText(c.ms), c.text) << c.ms;
}

}  // namespace
}  // namespace stw

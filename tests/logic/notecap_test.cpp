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

}  // namespace
}  // namespace stw

// The points a line keeps for its pixel columns.

#include "drawing/pixelcolumns.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace stw::drawing {
namespace {

struct Case {
  const char* name;
  std::vector<double> values;
  // The x of the first point and the step between points. A point's column is the whole part of
  // firstX + index * step.
  PixelColumns columns;
  std::vector<std::size_t> kept;
};

// A column keeps at most four points, fewer when one point plays several parts. In the
// dropped-points case the values 5, 9, 7, 6, 1, 6 keep index 0 as first, 1 as highest, 4 as lowest
// and 5 as last. The small firstX there puts point 6 at 1.01, clear of the column edge.
const Case kCases[] = {
    {"no points", {}, {0, 1}, {}},
    {"a point alone", {7}, {0, 1}, {0}},
    {"a point a column keeps every point", {3, 1, 4, 1, 5}, {0.5, 1}, {0, 1, 2, 3, 4}},
    // Columns of four points: 0-3 and 4-7.
    {"lowest and highest in the order they come", {5, 1, 9, 6, 6, 8, 2, 4}, {0, 0.25}, {0, 1, 2, 3, 4, 5, 6, 7}},
    // Columns of six points: 0-5 and 6-11.
    {"inner points dropped", {5, 9, 7, 6, 1, 6, 2, 8, 3, 4, 0.5, 4}, {0.01, 1.0 / 6}, {0, 1, 4, 5, 6, 7, 10, 11}},
    {"first and last are the extremes", {0, 4, 3, 5, 9}, {0, 0.2}, {0, 4}},
    {"a flat column keeps its ends", {2, 2, 2, 2}, {0, 0.1}, {0, 3}},
    {"ties keep the first lowest and highest", {5, 1, 9, 1, 9, 5}, {0, 0.1}, {0, 1, 2, 5}},
    {"the highest as the last", {1, 9, 5, 3, 0, 8, 2}, {0.2, 0.35}, {0, 1, 2, 3, 4, 5, 6}},
    {"one point alone after a crowded column", {4, 0, 8, 3, 6, 1, 7}, {0.1, 0.17}, {0, 1, 2, 5, 6}},
};

TEST(PixelColumns, KeepsTheFirstLastLowestAndHighestOfEachColumnInOrder) {
  for (const Case& c : kCases) EXPECT_EQ(PointsForColumns(c.values, c.columns), c.kept) << c.name;
}

// Whatever is kept, each column still reaches as low and as high, and starts
// and ends where it did.
TEST(PixelColumns, EachColumnKeepsItsReachAndItsEnds) {
  std::vector<double> values;
  unsigned seed = 7;
  for (int i = 0; i < 5000; ++i) {
    // Unsigned arithmetic wraps, so the same values come up on each run. The upper bits are used
    // because the low bits of such a generator repeat quickly.
    seed = seed * 1103515245u + 12345u;
    values.push_back(static_cast<double>((seed >> 16) % 1000));
  }
  const PixelColumns columns{3.4, 480.0 / 4999};
  const std::vector<std::size_t> kept = PointsForColumns(values, columns);
  // The x values run from 3.4 to 483.4, which touches columns 3 to 483: 481 columns with up to
  // four points each.
  ASSERT_LE(kept.size(), 4u * 481);
  auto column = [&](std::size_t i) { return static_cast<long>(std::floor(columns.firstX + i * columns.step)); };
  struct Reach {
    // The starting values lie outside the data's 0 to 999, so the first point of a column replaces
    // them. Columns without points keep them in both results and compare equal.
    double low = 1e9, high = -1e9;
    std::size_t first = SIZE_MAX, last = 0;
  };
  auto reach = [&](const std::vector<std::size_t>& indices) {
    // One entry per column number; 500 leaves room above the highest one, 483.
    std::vector<Reach> r(500);
    for (std::size_t i : indices) {
      Reach& at = r[static_cast<std::size_t>(column(i))];
      at.low = std::min(at.low, values[i]);
      at.high = std::max(at.high, values[i]);
      at.first = std::min(at.first, i);
      at.last = std::max(at.last, i);
    }
    return r;
  };
  std::vector<std::size_t> every(values.size());
  for (std::size_t i = 0; i < every.size(); ++i) every[i] = i;
  const std::vector<Reach> want = reach(every), got = reach(kept);
  for (std::size_t c = 0; c < want.size(); ++c) {
    EXPECT_EQ(got[c].low, want[c].low) << c;
    EXPECT_EQ(got[c].high, want[c].high) << c;
    EXPECT_EQ(got[c].first, want[c].first) << c;
    EXPECT_EQ(got[c].last, want[c].last) << c;
  }
  EXPECT_TRUE(std::is_sorted(kept.begin(), kept.end()));
  // Looks at neighbours only, which finds every repeat just because the indices are in order.
  EXPECT_EQ(std::adjacent_find(kept.begin(), kept.end()), kept.end()) << "a point kept twice";
}

// Points placed unevenly (a line on a scale of real units), and one piece of
// a line between its breaks: the columns are where the points fall, and only
// the piece's points are looked at.
TEST(PixelColumns, UnevenPointsAndAPieceOfTheLine) {
  const std::vector<double> values = {5, 1, 9, 6, 6, 4, 7, 2};
  const std::vector<double> x = {0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 3.2, 3.9};
  const struct {
    const char* name;
    std::size_t begin, end;
    std::vector<std::size_t> kept;
  } cases[] = {
      // Six points in column 0, then two in column 3, the second the lower.
      {"the whole line", 0, 8, {0, 1, 2, 5, 6, 7}},
      {"a piece in the middle of the crowded column", 2, 5, {2, 3, 4}},
      {"a piece of one point", 6, 7, {6}},
      {"an empty piece", 4, 4, {}},
  };
  for (const auto& c : cases) {
    std::vector<std::size_t> kept = {99};
    KeepPointsForColumns(values, c.begin, c.end, [&](std::size_t i) { return x[i]; }, kept);
    std::vector<std::size_t> want = {99};
    want.insert(want.end(), c.kept.begin(), c.kept.end());
    EXPECT_EQ(kept, want) << c.name << ": appended to what was kept before";
  }
}

}  // namespace
}  // namespace stw::drawing

#pragma once
// Which points of a line its pixels can show. Thousands of points stroked into
// a few hundred pixel columns cost the painter every segment and join, yet a
// column shows no more than where the line enters it, where it leaves, and how
// low and high it reaches between: so per column the first, last, lowest and
// highest point are kept, in the order they come, and the line drawn through
// them covers the same pixels.
//
// Standard C++ only and header-only: the chart engine includes it, and the
// logic tests check it without Qt.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace stw::drawing {

// The pixel columns a line's points fall in: point i (from 0) lies at device x
// firstX + i * step, in the column that holds that x.
struct PixelColumns {
  double firstX = 0;
  double step = 1;
};

// Appends to kept the indices of the points from begin to end (not included)
// to draw, ascending, where point i lies at device x deviceX(i), which never
// decreases. A point alone in its column is kept; so is every point when no
// two share a column.
template <typename DeviceX>
void KeepPointsForColumns(const std::vector<double>& values, std::size_t begin, std::size_t end,
                          const DeviceX& deviceX, std::vector<std::size_t>& kept) {
  auto column = [&](std::size_t i) { return std::floor(deviceX(i)); };
  std::size_t start = begin;
  while (start < end) {
    const double here = column(start);
    std::size_t next = start + 1, low = start, high = start;
    for (; next < end && column(next) == here; ++next) {
      if (values[next] < values[low]) low = next;
      if (values[next] > values[high]) high = next;
    }
    const std::size_t last = next - 1;
    kept.push_back(start);
    // The lowest and highest in the order they come, each once.
    const std::size_t inner[2] = {std::min(low, high), std::max(low, high)};
    for (std::size_t i : inner)
      if (i != kept.back() && i != last) kept.push_back(i);
    if (last != start) kept.push_back(last);
    start = next;
  }
}

// The indices of the points to draw of a line of evenly spaced points, ascending.
inline std::vector<std::size_t> PointsForColumns(const std::vector<double>& values, PixelColumns columns) {
  std::vector<std::size_t> kept;
  kept.reserve(std::min<std::size_t>(values.size(), 1024));
  KeepPointsForColumns(
      values, 0, values.size(),
      [&](std::size_t i) { return columns.firstX + static_cast<double>(i) * columns.step; }, kept);
  return kept;
}

}  // namespace stw::drawing

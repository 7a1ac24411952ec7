#include "runlog/sort.h"

#include <algorithm>
#include <numeric>

namespace stw {

long long RunDateKey(const RunRecord& run) { return SortDateKey(run.month, run.day, run.year); }

std::vector<std::size_t> DateOrder(const std::vector<RunRecord>& runs, int m) {
  std::vector<std::size_t> order(runs.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  m = std::min({m, kMaxRuns, static_cast<int>(runs.size())});
  if (m < 2) return order;
  // key[k] is the date of the run now at position k.
  const auto count = static_cast<std::size_t>(m);
  std::vector<long long> key(count);
  for (std::size_t k = 0; k < count; ++k) key[k] = RunDateKey(runs[k]);

  // The bubble sort's first pass stops at the first slot from 2 on whose date is
  // not a calendar date, and ends the whole sort there: what remains of that case
  // is one pass over the slots before it. Such a run is never moved, because a
  // pass reaching it stops before it could be exchanged.
  for (std::size_t k = 1; k < count; ++k) {
    if (key[k] != kNoDate) continue;
    for (std::size_t j = 0; j + 2 <= k; ++j) {
      if (key[j] != kNoDate && key[j] > key[j + 1]) {
        std::swap(order[j], order[j + 1]);
        std::swap(key[j], key[j + 1]);
      }
    }
    return order;
  }

  // Every later date is valid: the passes run until nothing moves, which is a
  // stable sort; an undated run in slot 1 stays where it is. Nothing has moved
  // yet, so a run's index is its position in key.
  const auto first = static_cast<std::ptrdiff_t>(key[0] != kNoDate ? 0 : 1);
  const auto end = static_cast<std::ptrdiff_t>(count);
  auto earlier = [&key](std::size_t a, std::size_t b) { return key[a] < key[b]; };
  if (!std::is_sorted(order.begin() + first, order.begin() + end, earlier))
    std::stable_sort(order.begin() + first, order.begin() + end, earlier);
  return order;
}

void PutInOrder(std::vector<RunRecord>& runs, const std::vector<std::size_t>& order) {
  // Only the runs between the first and the last that move are moved.
  std::size_t first = 0;
  while (first < order.size() && order[first] == first) ++first;
  if (first == order.size()) return;
  std::size_t end = order.size();
  while (order[end - 1] == end - 1) --end;
  std::vector<RunRecord> moved;
  moved.reserve(end - first);
  for (std::size_t k = first; k < end; ++k) moved.push_back(std::move(runs[order[k]]));
  std::move(moved.begin(), moved.end(), runs.begin() + static_cast<std::ptrdiff_t>(first));
}

void SortRunsByDate(std::vector<RunRecord>& runs, int m) { PutInOrder(runs, DateOrder(runs, m)); }

}  // namespace stw

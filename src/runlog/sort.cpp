#include "runlog/sort.h"

#include <algorithm>
#include <numeric>

namespace stw {

long long RunDateKey(const RunRecord& run) { return SortDateKey(run.month, run.day, run.year); }

void SortRunsByDate(std::vector<RunRecord>& runs, int m) {
  m = std::min({m, kMaxRuns, static_cast<int>(runs.size())});
  if (m < 2) return;
  // key[k] is the date of slot k + 1.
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
        std::swap(runs[j], runs[j + 1]);
        std::swap(key[j], key[j + 1]);
      }
    }
    return;
  }

  // Every later date is valid: the passes run until nothing moves, which is a
  // stable sort; an undated run in slot 1 stays where it is.
  const std::size_t first = key[0] != kNoDate ? 0 : 1;
  std::vector<std::size_t> order(count - first);
  std::iota(order.begin(), order.end(), first);
  auto earlier = [&](std::size_t a, std::size_t b) { return key[a] < key[b]; };
  if (std::is_sorted(order.begin(), order.end(), earlier)) return;
  std::stable_sort(order.begin(), order.end(), earlier);
  std::vector<RunRecord> moved;
  moved.reserve(order.size());
  for (std::size_t from : order) moved.push_back(std::move(runs[from]));
  std::move(moved.begin(), moved.end(), runs.begin() + static_cast<std::ptrdiff_t>(first));
}

}  // namespace stw

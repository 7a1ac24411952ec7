#include "entry/sort.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace stw {

long long RunDateKey(const RunTable& table, int slot) {
  return SortDateKey(table.RunMonth[slot], table.RunDay[slot], table.RunYear[slot]);
}

namespace {

// Puts the runs of slots first..last into the order given by from[]: slot
// first + k receives the run that was in slot from[k].
void Rearrange(RunTable& t, int first, const std::vector<int>& from) {
  const std::size_t n = from.size();
  auto permute = [&](auto& column) {
    using Column = std::decay_t<decltype(column)>;
    Column moved(n);
    for (std::size_t k = 0; k < n; ++k) moved[k] = std::move(column[static_cast<std::size_t>(from[k])]);
    std::move(moved.begin(), moved.end(), column.begin() + first);
  };
  permute(t.RunMonth);
  permute(t.RunDay);
  permute(t.RunYear);
  permute(t.RunMinutes);
  permute(t.RunSeconds);
  permute(t.RunMiles);
  permute(t.RunTenths);
  permute(t.RunComment);
  permute(t.RunKind);
}

}  // namespace

void SortRunsByDate(RunTable& table, int m) {
  m = std::min(m, kMaxRuns);
  if (m < 2) return;
  std::vector<long long> key(static_cast<std::size_t>(m) + 1);
  for (int i = 1; i <= m; ++i) key[static_cast<std::size_t>(i)] = RunDateKey(table, i);

  // The bubble sort's first pass stops at the first slot from 2 on whose date is
  // not a calendar date, and ends the whole sort there: what remains of that case
  // is one pass over the slots before it. Such a run is never moved, because a
  // pass reaching it stops before it could be exchanged.
  for (int k = 2; k <= m; ++k) {
    if (key[static_cast<std::size_t>(k)] != kNoDate) continue;
    for (int j = 1; j <= k - 2; ++j) {
      long long a = key[static_cast<std::size_t>(j)], b = key[static_cast<std::size_t>(j) + 1];
      if (a != kNoDate && a > b) {
        table.SwapSlots(j, j + 1);
        std::swap(key[static_cast<std::size_t>(j)], key[static_cast<std::size_t>(j) + 1]);
      }
    }
    return;
  }

  // Every later date is valid: the passes run until nothing moves, which is a
  // stable sort; an undated run in slot 1 stays where it is.
  int first = key[1] != kNoDate ? 1 : 2;
  auto less = [&](int a, int b) { return key[static_cast<std::size_t>(a)] < key[static_cast<std::size_t>(b)]; };
  std::vector<int> order(static_cast<std::size_t>(m - first + 1));
  std::iota(order.begin(), order.end(), first);
  if (std::is_sorted(order.begin(), order.end(), less)) return;
  std::stable_sort(order.begin(), order.end(), less);
  Rearrange(table, first, order);
}

}  // namespace stw

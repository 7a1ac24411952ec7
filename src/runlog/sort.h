#pragma once
// The date order of the run log. Qt-free.

#include "runlog/rundates.h"
#include "runlog/runrecord.h"

#include <cstddef>
#include <vector>

namespace stw {

// Orders slots 1..m (runs[0..m-1]) by calendar date, oldest first, with the
// result of the classic bubble sort: equal dates keep their order, and the sort
// ends at once when it meets a run whose date is not a calendar date (30
// February, an unknown month name) as the later date of a compared pair. A run
// in slot 1 whose date is not a calendar date is never exchanged. The result is
// computed in O(m log m) rather than by repeated passes.
void SortRunsByDate(std::vector<RunRecord>& runs, int m);

// Where SortRunsByDate would put each run, without moving any: order[k] is the
// index of the run that ends in runs[k]. The run log tells its watchers from it
// which rows a change moved.
std::vector<std::size_t> DateOrder(const std::vector<RunRecord>& runs, int m);
// Puts the runs in an order DateOrder gave.
void PutInOrder(std::vector<RunRecord>& runs, const std::vector<std::size_t>& order);

// The day number of a run's date, or kNoDate when the month text names no month
// or the day does not exist in that month of that year (SortDateKey).
long long RunDateKey(const RunRecord& run);

}  // namespace stw

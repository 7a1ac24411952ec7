#pragma once
// The program-wide state every window works on. main creates one Program; a
// test creates a fresh one in a temporary working directory. Qt-free.

#include "graphs/healthlog.h"
#include "runlog/picklists.h"
#include "runlog/runtable.h"

#include <optional>

namespace stw {

// Paging of the run list preview, kept between the View File command and the
// preview's buttons (single-precision, as the page arithmetic was written for).
struct PagingState {
  float ListLimit = 0;
  float LinesPerPage = 0;
  float NextPageStart = 0;
};

struct Program {
  RunTable runs;
  PickLists picks;
  HealthTable health;
  // Written by the delete confirmation only; empty until it is first answered.
  std::optional<int> DeleteConfirmed;
  PagingState paging;
};

}  // namespace stw

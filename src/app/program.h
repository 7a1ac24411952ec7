#pragma once
// The program-wide state. main creates one Program and Forms hands each window
// the parts it works on; a test creates a fresh one in a temporary working
// directory. Qt-free.

#include "health/healthlog.h"
#include "runlog/picklists.h"
#include "runlog/runlog.h"
#include "stats/printpage.h"

#include <optional>

namespace stw {

struct Program {
  RunLog runs;
  PickLists picks;
  HealthTable health;
  // Written by the delete confirmation only; empty until it is first answered.
  std::optional<int> deleteConfirmed;
  PagingState paging;
};

}  // namespace stw

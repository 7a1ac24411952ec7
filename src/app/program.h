#pragma once
// The program-wide state. main creates one Program and Forms hands each window
// the parts it works on; a test creates a fresh one in a temporary working
// directory. Qt-free.

#include "health/healthlog.h"
#include "runlog/picklists.h"
#include "runlog/runlog.h"
#include "stats/printpage.h"
#include "store/runlinks.h"
#include "store/store.h"

#include <memory>
#include <optional>

namespace stw {

struct Program {
  RunLog runs;
  PickLists picks;
  HealthTable health;
  // Written by the delete confirmation only; empty until it is first answered.
  std::optional<int> deleteConfirmed;
  PagingState paging;
  // The store beside the legacy files, open from the start-up on; what belongs
  // to each run follows the log through links, made once the log is loaded.
  Store store;
  std::unique_ptr<RunLinks> links;
};

}  // namespace stw

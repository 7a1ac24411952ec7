#pragma once
// Keeps the store's links with their runs through every change of the run log,
// in the same step as the change: a run edited takes its link along, a run
// deleted loses it (its recording stays kept), a cleared log loses them all.
// Runs are linked by what their lines hold, so sorting moves nothing. Qt-free.

#include "runlog/runlog.h"
#include "store/store.h"

#include <string>
#include <vector>

namespace stw {

class RunLinks {
 public:
  // Follows runs from now on; the log must hold what it will start from (call
  // after the start-up's load, or resync()).
  RunLinks(RunLog& runs, Store& store);
  ~RunLinks();
  RunLinks(const RunLinks&) = delete;
  RunLinks& operator=(const RunLinks&) = delete;

  // Takes the log as it now stands as the one to follow from, after a load.
  void resync();

 private:
  void follow();

  RunLog& runs_;
  Store& store_;
  int watch_ = 0;
  std::vector<std::string> keys_;  // sorted, as of the last change
};

std::vector<std::string> SortedRunKeys(const RunLog& runs);

}  // namespace stw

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
  // Follows runs from now on. The keys of the runs it starts from are worked
  // out when the first change comes, from the log as it stands just before it,
  // so a start with thousands of runs does not wait for them.
  RunLinks(RunLog& runs, Store& store);
  ~RunLinks();
  RunLinks(const RunLinks&) = delete;
  RunLinks& operator=(const RunLinks&) = delete;

  // Takes the log as it will stand before the next change as the one to follow
  // from: after a load, which tells no watcher.
  void resync();

 private:
  void takeKeys();
  void follow();

  RunLog& runs_;
  Store& store_;
  int before_ = 0;
  int watch_ = 0;
  bool known_ = false;             // keys_ holds the log's keys
  std::vector<std::string> keys_;  // sorted, as of the last change
};

std::vector<std::string> SortedRunKeys(const RunLog& runs);

}  // namespace stw

#include "store/runlinks.h"

#include <algorithm>
#include <iterator>

namespace stw {

std::vector<std::string> SortedRunKeys(const RunLog& runs) {
  std::vector<std::string> keys;
  keys.reserve(runs.runs().size());
  for (const RunRecord& run : runs.runs()) keys.push_back(RunKeyOf(run));
  std::sort(keys.begin(), keys.end());
  return keys;
}

RunLinks::RunLinks(RunLog& runs, Store& store) : runs_(runs), store_(store) {
  before_ = runs_.watchBeforeChange([this] { takeKeys(); });
  watch_ = runs_.watch([this](const auto&) { follow(); });
}

RunLinks::~RunLinks() {
  runs_.unwatch(before_);
  runs_.unwatch(watch_);
}

void RunLinks::resync() {
  known_ = false;
  keys_.clear();
}

void RunLinks::takeKeys() {
  if (known_) return;
  keys_ = SortedRunKeys(runs_);
  known_ = true;
}

void RunLinks::follow() {
  // Every change is heard of before it is made, so the keys are known here.
  std::vector<std::string> now = SortedRunKeys(runs_);
  if (now.empty()) {
    keys_.clear();
    store_.removeAllLinks();
    return;
  }
  // What went and what came, counting runs that read alike once each.
  std::vector<std::string> gone, came;
  std::set_difference(keys_.begin(), keys_.end(), now.begin(), now.end(), std::back_inserter(gone));
  std::set_difference(now.begin(), now.end(), keys_.begin(), keys_.end(), std::back_inserter(came));
  keys_ = std::move(now);
  if (gone.size() == 1 && came.size() == 1) {
    // One run changed into another: an edit.
    store_.moveLink(gone.front(), came.front());
    return;
  }
  for (const std::string& key : gone) {
    // A twin of a deleted run still reads the same and keeps the link.
    if (!std::binary_search(keys_.begin(), keys_.end(), key)) store_.removeLink(key);
  }
}

}  // namespace stw

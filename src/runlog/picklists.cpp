#include "runlog/picklists.h"

namespace stw {

int MonthNumberOf(const PickLists& picks, const std::string& month) {
  for (int i = 1; i <= 12; ++i)
    if (picks.MonthNames[i] == month) return i;
  return 0;
}

}  // namespace stw

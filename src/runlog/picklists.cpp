#include "runlog/picklists.h"

namespace stw {

const std::array<const char*, 12> kMonthNames = {"January ", "February ", "March ",     "April ",
                                                 "May ",     "June ",     "July ",      "August ",
                                                 "September ", "October ", "November ", "December "};

int MonthNumberOf(const PickLists& picks, const std::string& month) {
  for (int i = 1; i <= 12; ++i)
    if (picks.MonthNames[i] == month) return i;
  return 0;
}

}  // namespace stw

#pragma once
// The 24 texts of the statistics window for runs 1..N with a reference run R:
// the run itself, its month, its year, the grand total, paces, calories and
// projected race times. Qt-free; the window only writes these texts.

#include "runlog/runlog.h"

#include <optional>
#include <string>

namespace stw {

// The main window shows the total time with hours ("2:05:07"); the entry and
// edit windows show it in minutes and seconds only (" 125:07").
enum class TotalTimeForm { WithHours, MinutesAndSeconds };

struct RunStatistics {
  std::string rundate, runtime, rundistance, runnum;
  std::string runpace, monthpace, yearpace, totalpace;
  std::string monthdist, yeardist, totaldist, avedist;
  std::string monthtime, yeartime, totaltime, avetime;
  std::string proj5k, proj10k, projhalf, projfull;
  std::string runcalor, monthcalor, yearcalor, avecalor;
};

// Statistics over slots 1..n of the table, with slot r (1 <= r <= n) as the
// reference run. When standIn is given it is read in place of slot n, which
// may then be the slot after a full table; the table itself is never changed.
// Nothing when there is no run to consider (n < 1) or r or n lies outside.
// A figure that would divide by a zero distance is left empty.
std::optional<RunStatistics> FillRunStatistics(const RunLog& table, int n, int r, const RunRecord* standIn,
                                               TotalTimeForm form);

// Minutes and seconds of a number of seconds: " 8:05", " 125:07"; below one
// minute the minutes are left out (":10", ":00").
std::string MinutesSeconds(double seconds);

}  // namespace stw

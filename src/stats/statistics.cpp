#include "stats/statistics.h"

#include "platform/classic_text.h"
#include "runlog/rundates.h"
#include "runlog/runfigures.h"

#include <cmath>
#include <cstdint>

namespace stw {
namespace {

// The run of a slot, or the run standing in for it.
const RunRecord& FiguresAt(const RunLog& table, int slot, int standInSlot, const RunRecord* standIn) {
  return standIn && slot == standInSlot ? *standIn : table.run(slot);
}

// Whole minutes times sixty plus the single-precision seconds, as the run's
// seconds were always added up. The product is taken in 32 bits so that long
// runs cannot overflow it.
float RunSecondsOf(const RunRecord& run) {
  return static_cast<float>(std::int32_t{run.minutes} * 60) + run.seconds;
}

double RunDistanceOf(const RunRecord& run) { return run.miles + static_cast<double>(run.tenths) * 0.1; }

std::string Trimmed(std::string text) {
  if (!text.empty() && text[0] == ' ') text.erase(0, 1);
  return text;
}

std::string Calories(double seconds) { return NumToText(std::floor(seconds / kSecondsPerCalorie)); }

// The two digits of a clock's minutes or seconds. Worked out of a total they
// lie in 0..59, but a run log written by hand may hold a time so long that the
// double holding the total has no units left (or, over a distance near zero, a
// pace that is infinite): the value is then held to 0..59 in double before it
// becomes a whole number, so no conversion ever leaves its range.
std::string ClockDigits(double value) {
  if (!(value >= 0)) value = 0;  // NaN too
  if (value > 59) value = 59;
  return TwoDigits(static_cast<long long>(value));
}

// Hours only when there are any: "24:48", "09:30", " 3:29:45".
std::string ClockText(double hours, double minutes, double seconds) {
  std::string tail = ClockDigits(minutes) + ":" + ClockDigits(seconds);
  if (hours == 0) return tail;
  return NumToText(hours) + ":" + tail;
}

std::string ProjectedTime(double secondsPerMile, double miles) {
  double m = secondsPerMile * miles / 60;
  double seconds = std::floor((m - std::floor(m)) * 60);
  double hours = std::floor(m / 60);
  return ClockText(hours, std::floor(m) - 60 * hours, seconds);
}

std::string Pace(double seconds, double miles) { return miles == 0 ? std::string() : MinutesSeconds(seconds / miles); }

}  // namespace

std::string MinutesSeconds(double seconds) {
  double minutes = std::floor(seconds / 60);
  double rest = std::floor(seconds - 60 * minutes);
  return (minutes == 0 ? std::string() : NumToText(minutes)) + ":" + ClockDigits(rest);
}

std::optional<RunStatistics> FillRunStatistics(const RunLog& table, int n, int r, const RunRecord* standIn,
                                               TotalTimeForm form) {
  const int lastSlot = standIn ? kMaxRuns + 1 : kMaxRuns;
  if (n < 1 || n > lastSlot || r < 1 || r > n) return std::nullopt;

  const RunRecord& ref = FiguresAt(table, r, n, standIn);
  // T is a whole number of seconds: each run's seconds are added and the sum
  // rounded to the nearest whole, a half going to the even one. It is held in
  // a double, never converted: that is exact to the second up to 2^53 seconds,
  // some 10^5 times what 5000 runs of the longest time a run may be given add
  // up to, and a log written by hand with times past that still gives a total
  // (rounded as doubles round) rather than an integer out of its range.
  double t = 0;
  double d = 0, tm = 0, dm = 0, ty = 0, dy = 0;
  for (int i = 1; i <= n; ++i) {
    const RunRecord& run = FiguresAt(table, i, n, standIn);
    const float seconds = RunSecondsOf(run);
    const double miles = RunDistanceOf(run);
    t = RoundHalfEven(t + seconds);
    d += miles;
    if (run.year == ref.year) {
      ty += seconds;
      dy += miles;
      if (SameStatisticsMonth(run.month, run.year, ref.month, ref.year)) {
        tm += seconds;
        dm += miles;
      }
    }
  }
  const double total = t;
  const float refSeconds = RunSecondsOf(ref);
  const double refMiles = RunDistanceOf(ref);

  RunStatistics s;
  s.runnum = NumToText(std::int32_t{r});
  s.rundate = ref.month + " " + Trimmed(NumToText(std::int32_t{ref.day})) + "," + NumToText(std::int32_t{ref.year});
  s.runtime = NumToText(std::int32_t{ref.minutes}) + "min:" + Trimmed(NumToText(ref.seconds)) + "sec";
  s.rundistance = NumToText(std::int32_t{ref.miles}) + "." + Trimmed(NumToText(ref.tenths)) + " miles";

  s.runcalor = Calories(refSeconds);
  s.monthcalor = Calories(tm);
  s.yearcalor = Calories(ty);
  s.avecalor = NumToText(std::floor(total / kSecondsPerCalorie / n));

  s.monthdist = NumToText(dm) + " mi.";
  s.yeardist = NumToText(dy) + " mi.";
  s.totaldist = NumToText(d) + " mi.";
  s.avedist = NumToText(d / n) + " mi.";

  s.monthtime = MinutesSeconds(tm);
  s.yeartime = MinutesSeconds(ty);
  s.avetime = MinutesSeconds(total / n);
  if (form == TotalTimeForm::WithHours) {
    double hours = std::floor(total / 3600);
    double wholeMinutes = std::floor(total / 60);
    s.totaltime = ClockText(hours, wholeMinutes - 60 * hours, total - 60 * wholeMinutes);
  } else {
    s.totaltime = MinutesSeconds(total);
  }

  s.runpace = Pace(refSeconds, refMiles);
  s.monthpace = Pace(tm, dm);
  s.yearpace = Pace(ty, dy);
  s.totalpace = Pace(total, d);

  if (refMiles != 0) {
    const double pace = refSeconds / refMiles;
    s.proj5k = ProjectedTime(pace, kFiveK.inMiles());
    s.proj10k = ProjectedTime(pace, kTenK.inMiles());
    s.projhalf = ProjectedTime(pace, kHalfMarathonMilesExact);
    s.projfull = ProjectedTime(pace, kMarathonMilesExact);
  }
  return s;
}

}  // namespace stw

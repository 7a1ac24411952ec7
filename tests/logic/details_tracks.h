#pragma once
// Small recordings made by hand, whose splits, laps and route are worked out
// by hand in the tests that use them. Times are from a start at 0.

#include "details/trackfigures.h"
#include "exchange/runtrack.h"

#include <optional>

namespace stw::test {

struct Mark {
  double seconds;
  double miles;
  std::optional<int> heartRate;
  std::optional<double> elevation;
  bool afterPause = false;
};

inline TrackPoint Point(const Mark& m) {
  TrackPoint p;
  p.timeMs = static_cast<long long>(m.seconds * 1000 + 0.5);
  p.meters = m.miles * kMetersPerMile;
  p.heartRate = m.heartRate;
  p.elevation = m.elevation;
  p.afterPause = m.afterPause;
  return p;
}

// 1.37 miles: the first mile at 8:00 a mile, the last 0.37 at 9:00 a mile
// (199.8 s); heart rate 150 over the first mile and 160 after it; elevation
// 100 m, up to 110 at half a mile, down to 105 at the mile, up to 108 at the end.
inline RunTrack MileAndThirtySeven() {
  RunTrack t;
  for (const Mark& m : {Mark{0, 0, 140, 100}, Mark{240, 0.5, 150, 110}, Mark{480, 1, 150, 105},
                        Mark{679.8, 1.37, 160, 108}})
    t.points.push_back(Point(m));
  t.sport = "Running";
  t.device = "Test Watch";
  return t;
}

// Two miles with the watch stopped for two minutes in the middle of the
// second: mile 1 in 8:00, the next half mile in 5:00 (10:00 a mile), stopped
// from 780 s to 900 s, and the last half mile in 4:00 (8:00 a mile). The beat
// of 100 at the point after the pause stands for the pause and counts nowhere.
inline RunTrack TwoMilesWithAPause() {
  RunTrack t;
  for (const Mark& m : {Mark{0, 0, 140, {}}, Mark{480, 1, 150, {}}, Mark{780, 1.5, 150, {}},
                        Mark{900, 1.5, 100, {}, true}, Mark{1140, 2, 160, {}}})
    t.points.push_back(Point(m));
  t.pauses.push_back({780000, 900000});
  return t;
}

}  // namespace stw::test

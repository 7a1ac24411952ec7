#pragma once
// The whole recording of one run, as a watch or an app kept it: the points
// second by second, the laps the watch took, and the pauses. The import asks
// the readers for the totals only; Run Details and the best efforts ask for
// this, reading the kept original again. Qt-free.

#include <optional>
#include <string>
#include <vector>

namespace stw {

struct TrackPoint {
  long long timeMs = 0;                // the instant, UTC milliseconds since 1970
  std::optional<double> latitude;      // degrees, north positive
  std::optional<double> longitude;     // degrees, east positive
  std::optional<double> meters;        // distance from the start: as recorded, or summed point to point
  std::optional<double> elevation;     // metres above sea level
  std::optional<int> heartRate;        // beats a minute
  std::optional<int> cadence;          // as the file gives it (FIT and TCX: strides a minute)
  // The first point after a pause (a timer stop, a new GPX segment, a new TCX
  // track): the stretch that leads to it is not part of the run's moving time.
  bool afterPause = false;
};

// A lap as the watch recorded it, by the button or by its auto lap.
struct TrackLap {
  long long startMs = 0;
  double elapsedSeconds = 0;  // pauses included
  double timerSeconds = 0;    // pauses left out
  double meters = 0;
};

// The watch's timer stopped at fromMs and started again at toMs.
struct TrackPause {
  long long fromMs = 0;
  long long toMs = 0;
};

struct RunTrack {
  std::vector<TrackPoint> points;  // in time order
  std::vector<TrackLap> laps;
  std::vector<TrackPause> pauses;
  std::string sport;   // as the preview's Sport column says it; empty when the file does not say
  std::string device;  // the watch or app, where the file names it
};

}  // namespace stw

#pragma once
// What Run Details shows of a recording, worked out from its points: the
// summary, the splits per mile or kilometre, the watch's laps, and samples at
// even steps for the charts along the run. Qt-free; the route drawn to scale
// is in details/route.h.
//
// A stretch is the span between two points in a row. The stretch that leads to
// a point marked afterPause is the pause itself: its time is not moving time,
// and no heart rate or pace is taken from it. A point's heart rate stands for
// the stretch that ends at it, as a watch records the beat over the second
// before its timestamp.

#include "exchange/runtrack.h"

#include <optional>
#include <string>
#include <vector>

namespace stw {

inline constexpr double kMetersPerMile = 1609.344;
inline constexpr double kMetersPerFoot = 0.3048;

enum class DistanceUnit { Mile, Kilometre };
double MetersPer(DistanceUnit unit);

struct TrackSummary {
  long long startMs = 0;
  double elapsedSeconds = 0;  // first point to last
  double movingSeconds = 0;   // pauses left out
  double meters = 0;
  std::optional<double> secondsPerMile;
  std::optional<double> secondsPerKm;
  std::optional<double> averageHeartRate;  // weighted by the time each beat stood for
  std::optional<int> highestHeartRate;
  std::optional<double> elevationGained;  // metres
  std::optional<double> elevationLost;    // metres, as a positive number
};

struct Split {
  int number = 0;       // 1-based
  double units = 0;     // miles or kilometres: 1 but for the last part split
  double seconds = 0;   // moving time
  std::optional<double> secondsPerUnit;
  std::optional<double> averageHeartRate;
  std::optional<double> elevationChange;  // metres, end minus start
};

struct LapFigures {
  int number = 0;
  double seconds = 0;  // the watch's timer time, or its elapsed time where it kept no timer
  double meters = 0;
  std::optional<double> secondsPerMile;
  std::optional<double> secondsPerKm;
};

TrackSummary SummarizeTrack(const RunTrack& track);
// A last part split shorter than a hundredth of a unit is left out: it would
// read "0.00 mi".
std::vector<Split> SplitTrack(const RunTrack& track, DistanceUnit unit);
std::vector<LapFigures> LapsOf(const RunTrack& track);

// Pace, heart rate and elevation at even steps along the run, for a chart
// that places each sample where its step ends. Against distance a step is a
// round fraction of the unit (a two-hundredth of a mile up to a tenth), against
// time a round number of seconds of the time since the start, chosen so that a
// run gives no more than kMaxSamples. Sample k covers the step that ends at
// k + 1 steps. A pause takes its room on the axis (its time, or the distance
// between its ends, as of a GPX file's next segment), and no sample ends within
// it: the first after it is marked afterPause, where the chart breaks its line.
// A value that cannot be had for a step (no heart rate recorded there, no
// distance covered) holds the one before it.
inline constexpr int kMaxSamples = 2000;
enum class ChartAxis { Distance, Time };

struct ChartSamples {
  ChartAxis axis = ChartAxis::Distance;
  DistanceUnit unit = DistanceUnit::Mile;
  int samplesPerUnit = 0;  // per mile or kilometre, or per minute against time
  double step = 0;         // units, or seconds against time
  double total = 0;        // the length of the axis: units, or seconds since the start
  std::vector<double> at;  // where each sample's step ends: units, or seconds since the start
  std::vector<double> minutesPerUnit;  // pace, capped at kSlowestPace
  std::vector<double> heartRate;       // empty when the recording has none
  std::vector<double> elevation;       // metres; empty when the recording has none
  std::vector<bool> afterPause;
};
// Standing still gives a pace without end; the chart stops at a walk.
inline constexpr double kSlowestPace = 30;
ChartSamples SampleTrack(const RunTrack& track, ChartAxis axis, DistanceUnit unit);

// Texts as the window and the printout show them.
std::string DurationText(double seconds);                         // "1:02:05", "8:00"
std::string PaceText(std::optional<double> secondsPerUnit, DistanceUnit unit);  // "8:00 /mi", "-"
std::string DistanceText(double meters, DistanceUnit unit);        // "1.37 mi", "2.20 km"
std::string SplitName(const Split& split, DistanceUnit unit);      // "1", "0.37 mi"
std::string HeartRateText(std::optional<double> beats);            // "150 bpm", "-"
std::string ElevationText(std::optional<double> meters, bool signedChange);  // "12 m (39 ft)", "+3 m (10 ft)"

}  // namespace stw

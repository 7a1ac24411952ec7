#include "details/trackfigures.h"

#include "platform/classic_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace stw {
namespace {

constexpr double kEarthRadius = 6371000;  // metres, the mean radius
constexpr double kNoValue = std::numeric_limits<double>::quiet_NaN();

double Haversine(double lat0, double lon0, double lat1, double lon1) {
  const double toRad = std::acos(-1.0) / 180;
  const double dLat = (lat1 - lat0) * toRad, dLon = (lon1 - lon0) * toRad;
  const double a = std::sin(dLat / 2) * std::sin(dLat / 2) +
                   std::cos(lat0 * toRad) * std::cos(lat1 * toRad) * std::sin(dLon / 2) * std::sin(dLon / 2);
  return 2 * kEarthRadius * std::asin(std::min(1.0, std::sqrt(a)));
}

// The track as running sums over its points: distance, moving time, and the
// elevation carried over points that have none.
struct Sums {
  std::vector<double> meters;
  std::vector<double> moving;  // seconds
  std::vector<double> movingMeters;  // distance gained between a pause's ends left out
  std::vector<std::optional<double>> elevation;

  explicit Sums(const RunTrack& track) {
    const auto& p = track.points;
    const std::size_t n = p.size();
    meters.resize(n);
    moving.resize(n);
    movingMeters.resize(n);
    elevation.resize(n);
    std::optional<double> lastElevation;
    for (std::size_t i = 0; i < n; ++i) {
      if (p[i].elevation) lastElevation = p[i].elevation;
      elevation[i] = lastElevation;
      if (i == 0) {
        meters[0] = p[0].meters.value_or(0);
        continue;
      }
      // Distance never runs backwards; where a file gives none it is summed
      // from the positions, though not across a pause.
      double d = meters[i - 1];
      if (p[i].meters)
        d = std::max(d, *p[i].meters);
      else if (!p[i].afterPause && p[i].latitude && p[i].longitude && p[i - 1].latitude && p[i - 1].longitude)
        d += Haversine(*p[i - 1].latitude, *p[i - 1].longitude, *p[i].latitude, *p[i].longitude);
      meters[i] = d;
      movingMeters[i] = movingMeters[i - 1] + (p[i].afterPause ? 0 : d - meters[i - 1]);
      moving[i] = moving[i - 1] + (p[i].afterPause ? 0 : static_cast<double>(p[i].timeMs - p[i - 1].timeMs) / 1000);
    }
    // Points before the first elevation take it.
    std::optional<double> first;
    for (const auto& e : elevation)
      if (e) {
        first = e;
        break;
      }
    for (auto& e : elevation) {
      if (e) break;
      e = first;
    }
  }

  std::optional<double> elevationBetween(std::size_t i, double f) const {
    const auto& a = elevation[i - 1];
    const auto& b = elevation[i];
    if (!a || !b) return b ? b : a;
    return *a + f * (*b - *a);
  }
};

std::optional<double> PerUnit(double seconds, double meters, double metersPerUnit) {
  if (meters <= 0) return std::nullopt;
  return seconds / (meters / metersPerUnit);
}

// Weighted sum of heart rate over seconds, for an average.
struct HeartRateSum {
  double beatsBySeconds = 0;
  double seconds = 0;
  void add(const TrackPoint& end, double s) {
    if (!end.heartRate || s <= 0) return;
    beatsBySeconds += *end.heartRate * s;
    seconds += s;
  }
  std::optional<double> average() const {
    if (seconds <= 0) return std::nullopt;
    return beatsBySeconds / seconds;
  }
};

// A value for every sample: a gap holds the value before it, the samples
// before the first value take that one. Empty when there is no value at all.
void HoldOverGaps(std::vector<double>& values) {
  const auto first = std::find_if(values.begin(), values.end(), [](double v) { return !std::isnan(v); });
  if (first == values.end()) {
    values.clear();
    return;
  }
  double held = *first;
  for (double& v : values) {
    if (std::isnan(v))
      v = held;
    else
      held = v;
  }
}

}  // namespace

double MetersPer(DistanceUnit unit) { return unit == DistanceUnit::Mile ? kMetersPerMile : 1000.0; }

TrackSummary SummarizeTrack(const RunTrack& track) {
  TrackSummary s;
  const auto& p = track.points;
  if (p.empty()) return s;
  const Sums sums(track);
  s.startMs = p.front().timeMs;
  s.elapsedSeconds = static_cast<double>(p.back().timeMs - p.front().timeMs) / 1000;
  s.movingSeconds = sums.moving.back();
  s.meters = sums.meters.back() - sums.meters.front();
  s.secondsPerMile = PerUnit(s.movingSeconds, s.meters, kMetersPerMile);
  s.secondsPerKm = PerUnit(s.movingSeconds, s.meters, 1000);
  HeartRateSum heart;
  std::optional<double> lastElevation;
  for (std::size_t i = 0; i < p.size(); ++i) {
    if (p[i].heartRate) s.highestHeartRate = std::max(s.highestHeartRate.value_or(0), *p[i].heartRate);
    if (i > 0) heart.add(p[i], sums.moving[i] - sums.moving[i - 1]);
    if (!p[i].elevation) continue;
    if (lastElevation) {
      const double change = *p[i].elevation - *lastElevation;
      s.elevationGained = s.elevationGained.value_or(0) + std::max(change, 0.0);
      s.elevationLost = s.elevationLost.value_or(0) + std::max(-change, 0.0);
    }
    lastElevation = p[i].elevation;
  }
  s.averageHeartRate = heart.average();
  return s;
}

std::vector<Split> SplitTrack(const RunTrack& track, DistanceUnit unit) {
  std::vector<Split> splits;
  const auto& p = track.points;
  if (p.size() < 2) return splits;
  const Sums sums(track);
  const double perUnit = MetersPer(unit);
  const double origin = sums.meters.front();
  double startMoving = 0;
  std::optional<double> startElevation = sums.elevation.front();
  HeartRateSum heart;
  auto finish = [&](double units, double moving, std::optional<double> elevation) {
    Split s;
    s.number = static_cast<int>(splits.size()) + 1;
    s.units = units;
    s.seconds = moving - startMoving;
    s.secondsPerUnit = PerUnit(s.seconds, units * perUnit, perUnit);
    s.averageHeartRate = heart.average();
    if (elevation && startElevation) s.elevationChange = *elevation - *startElevation;
    splits.push_back(s);
    startMoving = moving;
    startElevation = elevation;
    heart = {};
  };
  int next = 1;
  for (std::size_t i = 1; i < p.size(); ++i) {
    const double d0 = sums.meters[i - 1] - origin, d1 = sums.meters[i] - origin;
    const double m0 = sums.moving[i - 1], seconds = sums.moving[i] - m0;
    double used = 0;  // the part of this stretch already in splits before
    // A split ends inside the stretch where its distance is reached: time and
    // elevation there are taken in proportion.
    while (d1 > d0 && d1 >= next * perUnit) {
      const double f = (next * perUnit - d0) / (d1 - d0);
      heart.add(p[i], (f - used) * seconds);
      finish(1, m0 + f * seconds, sums.elevationBetween(i, f));
      used = f;
      ++next;
    }
    heart.add(p[i], (1 - used) * seconds);
  }
  const double rest = (sums.meters.back() - origin) / perUnit - (next - 1);
  if (rest >= 0.01) finish(rest, sums.moving.back(), sums.elevation.back());
  return splits;
}

std::vector<LapFigures> LapsOf(const RunTrack& track) {
  std::vector<LapFigures> laps;
  for (const TrackLap& lap : track.laps) {
    LapFigures f;
    f.number = static_cast<int>(laps.size()) + 1;
    f.seconds = lap.timerSeconds > 0 ? lap.timerSeconds : lap.elapsedSeconds;
    f.meters = lap.meters;
    f.secondsPerMile = PerUnit(f.seconds, f.meters, kMetersPerMile);
    f.secondsPerKm = PerUnit(f.seconds, f.meters, 1000);
    laps.push_back(f);
  }
  return laps;
}

ChartSamples SampleTrack(const RunTrack& track, ChartAxis axis, DistanceUnit unit) {
  ChartSamples c;
  c.axis = axis;
  c.unit = unit;
  const auto& p = track.points;
  if (p.size() < 2) return c;
  const Sums sums(track);
  const double perUnit = MetersPer(unit);
  // Along distance the key of each point is its distance, along time the
  // seconds since the start.
  std::vector<double> key(p.size());
  for (std::size_t i = 0; i < p.size(); ++i)
    key[i] = axis == ChartAxis::Distance ? sums.meters[i] - sums.meters.front()
                                         : static_cast<double>(p[i].timeMs - p.front().timeMs) / 1000;
  const double total = key.back();
  if (total <= 0) return c;
  double stepKey = 0;  // metres or seconds
  if (axis == ChartAxis::Distance) {
    for (int k : {200, 100, 50, 20, 10, 5, 2, 1}) {
      c.samplesPerUnit = k;
      if (std::ceil(total / perUnit * k - 1e-9) <= kMaxSamples) break;
    }
    c.step = 1.0 / c.samplesPerUnit;
    stepKey = c.step * perUnit;
    c.total = total / perUnit;
  } else {
    for (int s : {1, 2, 5, 10, 15, 30, 60, 120, 300, 600, 1800, 3600}) {
      c.step = s;
      if (std::ceil(total / s - 1e-9) <= kMaxSamples) break;
    }
    c.samplesPerUnit = c.step <= 60 ? static_cast<int>(60 / c.step) : 0;
    stepKey = c.step;
    c.total = total;
  }
  const auto count = static_cast<std::size_t>(std::max(1.0, std::ceil(total / stepKey - 1e-9)));
  for (auto* values : {&c.at, &c.minutesPerUnit, &c.heartRate, &c.elevation}) values->reserve(count);
  c.afterPause.reserve(count);

  // The point that ends the stretch where the key reaches x (the first with a
  // key at or past it), searched onwards from the last one found.
  std::size_t at = 0;
  auto reach = [&](double x) {
    while (at + 1 < p.size() && key[at] < x) ++at;
    return at;
  };
  // Distance run and moving time where the key is x, in proportion within its stretch.
  auto where = [&](double x, std::size_t i, double& meters, double& moving, std::optional<double>& elevation) {
    if (i == 0 || key[i] <= key[i - 1]) {
      meters = sums.movingMeters[i];
      moving = sums.moving[i];
      elevation = sums.elevation[i];
      return;
    }
    const double f = std::clamp((x - key[i - 1]) / (key[i] - key[i - 1]), 0.0, 1.0);
    meters = sums.movingMeters[i - 1] + f * (sums.movingMeters[i] - sums.movingMeters[i - 1]);
    moving = sums.moving[i - 1] + f * (sums.moving[i] - sums.moving[i - 1]);
    elevation = sums.elevationBetween(i, f);
  };

  // Pace is the moving time over the distance run since the sample before:
  // what a pause covers (a new GPX segment further on) is neither.
  double lastMeters = 0, lastMoving = 0;
  std::size_t lastPoint = 0;
  for (std::size_t j = 0; j < count; ++j) {
    const double x = std::min(static_cast<double>(j + 1) * stepKey, total);
    const std::size_t i = reach(x);
    // Within a pause, its end included (the point after it stands for the
    // pause), there is nothing to show.
    if (p[i].afterPause && i > 0 && key[i - 1] < x) continue;
    double meters = 0, moving = 0;
    std::optional<double> elevation;
    where(x, i, meters, moving, elevation);
    const double dm = meters - lastMeters, ds = moving - lastMoving;
    double pace = kNoValue;
    if (dm > 0 && ds > 0)
      pace = std::min(ds / 60 / (dm / perUnit), kSlowestPace);
    else if (dm <= 0 && ds > 0)
      pace = kSlowestPace;
    bool paused = false;
    for (std::size_t k = lastPoint + 1; k <= i; ++k)
      if (p[k].afterPause) paused = true;
    c.at.push_back(x / (axis == ChartAxis::Distance ? perUnit : 1));
    c.minutesPerUnit.push_back(pace);
    c.heartRate.push_back(p[i].heartRate ? *p[i].heartRate : kNoValue);
    c.elevation.push_back(elevation ? *elevation : kNoValue);
    c.afterPause.push_back(paused);
    lastMeters = meters;
    lastMoving = moving;
    lastPoint = i;
  }
  HoldOverGaps(c.minutesPerUnit);
  HoldOverGaps(c.heartRate);
  HoldOverGaps(c.elevation);
  return c;
}

std::string DurationText(double seconds) { return ClockText(std::max(seconds, 0.0)); }

std::string PaceText(std::optional<double> secondsPerUnit, DistanceUnit unit) {
  if (!secondsPerUnit) return "-";
  return DurationText(*secondsPerUnit) + (unit == DistanceUnit::Mile ? " /mi" : " /km");
}

std::string DistanceText(double meters, DistanceUnit unit) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f %s", meters / MetersPer(unit), unit == DistanceUnit::Mile ? "mi" : "km");
  return text;
}

std::string SplitName(const Split& split, DistanceUnit unit) {
  if (split.units > 1 - 1e-9) return std::to_string(split.number);
  return DistanceText(split.units * MetersPer(unit), unit);
}

std::string HeartRateText(std::optional<double> beats) {
  if (!beats) return "-";
  return std::to_string(std::llround(*beats)) + " bpm";
}

std::string ElevationText(std::optional<double> meters, bool signedChange) {
  if (!meters) return "-";
  const long long m = std::llround(*meters), ft = std::llround(*meters / kMetersPerFoot);
  const char* sign = signedChange && m > 0 ? "+" : "";
  return sign + std::to_string(m) + " m (" + sign + std::to_string(ft) + " ft)";
}

}  // namespace stw

#include "graphs/series.h"

#include "runlog/rundates.h"
#include "runlog/runfigures.h"

#include <algorithm>

namespace stw {

namespace {

constexpr int kMinimumRecordings = 3;


std::string TooFewRuns(int count) {
  return "You have only recorded " + std::to_string(count) +
         " runs. A mininum of 3 recordings are required. Please enter more and retry.";
}

std::string TooFewReadings(const char* what, int count) {
  return std::string("You have only recorded your ") + what + " " + std::to_string(count) +
         " times. A mininum of 3 recordings are required. Please enter more and retry.";
}

GraphSeries RunSeriesFrame(const char* title, const char* leftTitle, int setCount, int runCount) {
  GraphSeries s;
  s.ChartTitle = title;
  s.LeftAxisTitle = leftTitle;
  s.BottomAxisTitle = "Run Number";
  s.SetCount = setCount;
  s.PointCount = runCount;
  s.TickSpacing = s.LabelSpacing = PointSpacing(runCount);
  s.values.assign(static_cast<std::size_t>(setCount), {});
  return s;
}

template <typename Value>
std::vector<double> EveryRun(const RunLog& runs, bool racesOnly, Value value) {
  std::vector<double> values;
  values.reserve(static_cast<std::size_t>(std::max<int>(runs.RunCount(), 0)));
  for (int i = 1; i <= runs.RunCount(); ++i) {
    if (racesOnly && runs.RunKind(i) != "R") continue;
    values.push_back(value(i));
  }
  return values;
}

}  // namespace

std::optional<int> PointSpacing(long long points) {
  if (points > 100) return 10;
  if (points > 50) return 5;
  if (points > 25) return 2;
  return std::nullopt;
}

std::optional<int> WeightLabelSpacing(long long span) {
  if (span > 1000) return 100;
  if (span > 500) return 50;
  if (span > 200) return 25;
  return std::nullopt;
}

std::optional<int> PulseLabelSpacing(long long span) {
  if (span > 1000) return 100;
  if (span > 500) return 50;
  return std::nullopt;
}

double RunMilesOf(const RunLog& runs, int i) {
  return runs.RunMiles(i) + static_cast<double>(runs.RunTenths(i)) * 0.1;
}

double RunMinutesOf(const RunLog& runs, int i) {
  return (runs.RunMinutes(i) * 60.0 + static_cast<double>(runs.RunSeconds(i))) / 60.0;
}

double PaceMinutesPerMile(const RunLog& runs, int i) {
  double miles = RunMilesOf(runs, i);
  if (miles == 0) return 0;
  return (runs.RunMinutes(i) * 60.0 + static_cast<double>(runs.RunSeconds(i))) / miles / 60.0;
}

double ProjectedMinutes(const RunLog& runs, int i, double raceMiles) {
  double miles = RunMilesOf(runs, i);
  if (miles == 0) return 0;
  double secondsPerMile = (runs.RunMinutes(i) * 60.0 + static_cast<double>(runs.RunSeconds(i))) / miles;
  return secondsPerMile * raceMiles / 60.0;
}

GraphSeries DefaultGraph(const RunLog& runs) {
  GraphSeries s = RunSeriesFrame("Runs by Distance", "Miles", 1, runs.RunCount());
  s.values[0] = EveryRun(runs, false, [&](int i) { return RunMilesOf(runs, i); });
  s.legends = {"Distance"};
  return s;
}

// The pick lists hold the program's month names, which GraphDay matches itself.
GraphResult RunGraph(GraphKind kind, const RunLog& runs, const PickLists& /*picks*/, const GraphOptions& options) {
  GraphResult result;
  if (runs.RunCount() < kMinimumRecordings) {
    result.message = TooFewRuns(runs.RunCount());
    return result;
  }
  const int n = runs.RunCount();
  const bool races = options.racesOnly;
  auto miles = [&](int i) { return RunMilesOf(runs, i); };
  auto minutes = [&](int i) { return RunMinutesOf(runs, i); };
  auto pace = [&](int i) { return PaceMinutesPerMile(runs, i); };
  GraphSeries s;
  switch (kind) {
    case GraphKind::Distance:
      s = RunSeriesFrame("Runs by Distance", "Miles", 1, n);
      s.values[0] = EveryRun(runs, races, miles);
      s.legends = {"Distance"};
      break;
    case GraphKind::Time:
      s = RunSeriesFrame("Runs by Time", "Minutes", 1, n);
      s.values[0] = EveryRun(runs, races, minutes);
      s.legends = {"Time Per Run"};
      break;
    case GraphKind::Pace:
      s = RunSeriesFrame("Pace Per Run", "Minutes", 1, n);
      s.values[0] = EveryRun(runs, races, pace);
      s.legends = {"Pace Per Mile"};
      break;
    case GraphKind::TimePace:
      s = RunSeriesFrame("Time & Pace Per Run", "Minutes", 2, n);
      s.values[0] = EveryRun(runs, races, pace);
      s.values[1] = EveryRun(runs, races, minutes);
      s.legends = {"Pace Per Mile", "Time Per Run"};
      break;
    case GraphKind::Projected:
      s = RunSeriesFrame("Projected Times Per Run", "Minutes", 5, n);
      for (std::size_t k = 0; k < kRaces.size(); ++k)
        if (options.projected[k])
          s.values[k] = EveryRun(runs, races, [&](int i) { return ProjectedMinutes(runs, i, kRaces[k].inMiles()); });
      s.legends = {"Mile", "5K", "10K", "Half Marathon", "Marathon"};
      break;
    case GraphKind::Frequency: {
      s = RunSeriesFrame("Days Between Runs", "Days", 1, n);
      auto dayOf = [&](int i) { return GraphDay(runs.RunMonth(i), runs.RunDay(i), runs.RunYear(i)); };
      std::optional<long long> day = dayOf(1);
      for (int i = 1; i < n; ++i) {
        std::optional<long long> next = dayOf(i + 1);
        // A run whose month is no month name has no date to count from.
        s.values[0].push_back(day && next ? static_cast<double>(*next - *day) : 0.0);
        day = next;
      }
      s.legends = {"Day Count"};
      break;
    }
    case GraphKind::Weight:
    case GraphKind::Pulse:
      result.message = "This graph is drawn from the health log.";
      return result;
  }
  result.series = std::move(s);
  return result;
}

GraphResult HealthGraph(GraphKind kind, const HealthTable& health, int count, const PickLists& /*picks*/) {
  GraphResult result;
  const bool weight = kind == GraphKind::Weight;
  if (!weight && kind != GraphKind::Pulse) {
    result.message = "This graph is drawn from the run log.";
    return result;
  }
  if (count < kMinimumRecordings) {
    result.message = TooFewReadings(weight ? "weight" : "pulse", count);
    return result;
  }

  // Readings whose date the health window could not have given (no month name,
  // no day, a year outside its list) have no place on the time axis.
  struct Dated {
    long long day;
    double value;
  };
  std::vector<Dated> readings;
  readings.reserve(static_cast<std::size_t>(count));
  for (int k = 1; k <= count; ++k) {
    std::optional<long long> day = HealthGraphDay(health.HealthMonth[k], health.HealthDay[k], health.HealthYear[k]);
    if (!day) continue;
    readings.push_back({*day, static_cast<double>(weight ? health.HealthWeight[k] : health.HealthPulse[k])});
  }
  // The earliest and the latest reading bound the span even when the file is
  // not in date order, so every reading falls inside it.
  long long first = 0, last = 0;
  if (!readings.empty()) {
    auto [lo, hi] = std::minmax_element(readings.begin(), readings.end(),
                                        [](const Dated& a, const Dated& b) { return a.day < b.day; });
    first = lo->day;
    last = hi->day;
  }
  const long long span = last - first;
  if (span < 2) {
    result.message = std::string("Your ") + (weight ? "weight" : "pulse") + " recordings span only " +
                     std::to_string(span) + (span == 1 ? " day" : " days") +
                     ". Recordings at least 2 days apart are required. Please enter more and retry.";
    return result;
  }

  GraphSeries s;
  s.ChartTitle = weight ? "Weight Over Time" : "Pulse Rate";
  s.LeftAxisTitle = weight ? "Lbs" : "Beats";
  s.BottomAxisTitle = weight ? "Days of Weight Recording" : "Days of Recording";
  s.SetCount = 1;
  s.PointCount = static_cast<int>(span);
  s.TickSpacing = PointSpacing(span);
  s.LabelSpacing = weight ? WeightLabelSpacing(span) : PulseLabelSpacing(span);

  std::vector<double> days(static_cast<std::size_t>(span) + 1, 0.0);
  for (const Dated& r : readings) days[static_cast<std::size_t>(r.day - first)] = r.value;

  double carry = days[1];
  if (carry == 0) {
    auto found = std::find_if(days.begin() + 1, days.end(), [](double v) { return v > 0; });
    if (found != days.end()) carry = *found;
  }
  std::vector<double> points;
  points.reserve(static_cast<std::size_t>(span));
  for (std::size_t d = 1; d < days.size(); ++d) {
    if (days[d] != 0) carry = days[d];
    points.push_back(carry);
  }
  s.values = {std::move(points)};
  s.legends = {weight ? "Weight" : "Beats"};
  result.series = std::move(s);
  return result;
}

}  // namespace stw

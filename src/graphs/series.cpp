/*
 * Computes the values, titles, legends and spacing of the graphs from the run log, the health
 * table, the VDOT runs or the shoe months. RunGraph picks among the run graphs: a table serves
 * those with one value function per line, and two functions serve the projected times and the days
 * between runs. HealthGraph turns readings into dated values and then into one point per day. The
 * builders that can refuse return a message in place of a series, so a caller must look for the
 * series before drawing. Runs and readings are numbered from 1, and nothing is kept between calls.
 */
#include "graphs/series.h"

#include "platform/calendar.h"
#include "runlog/rundates.h"
#include "runlog/runfigures.h"

#include <algorithm>

namespace stw {

namespace {

// The messages in this code spell the 3 out, so a change here must be made in their texts too.
constexpr int kMinimumRecordings = 3;


std::string TooFewRuns(int count) {
  return "You have only recorded " + std::to_string(count) +
         " runs. A mininum of 3 recordings are required. Please enter more and retry.";
}

std::string TooFewReadings(const char* what, int count) {
  return std::string("You have only recorded your ") + what + " " + std::to_string(count) +
         " times. A mininum of 3 recordings are required. Please enter more and retry.";
}

// The lines start as empty lists that the caller fills by index, so setCount must cover all the
// lines it writes. The spacing follows from the number of runs.
GraphSeries RunSeriesFrame(const char* title, const char* leftTitle, int setCount, int runCount) {
  GraphSeries s;
  s.chartTitle = title;
  s.leftAxisTitle = leftTitle;
  s.bottomAxisTitle = "Run Number";
  s.setCount = setCount;
  s.pointCount = runCount;
  s.tickSpacing = s.labelSpacing = PointSpacing(runCount);
  s.values.assign(static_cast<std::size_t>(setCount), {});
  return s;
}

// Calls value with run numbers from 1 to runCount and keeps the log's order. With racesOnly the
// other runs are left out, not set to 0, so a position in the result no longer tells the run
// number.
template <typename Value>
std::vector<double> EveryRun(const RunLog& runs, bool racesOnly, Value value) {
  std::vector<double> values;
  values.reserve(static_cast<std::size_t>(std::max<int>(runs.runCount(), 0)));
  for (int i = 1; i <= runs.runCount(); ++i) {
    if (racesOnly && runs.runKind(i) != "R") continue;
    values.push_back(value(i));
  }
  return values;
}

}  // namespace

// A limit itself belongs to the lower step: 101 points give 10, 100 give 5, 50 give 2, and 25 give
// no value, which leaves the spacing unset.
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
  return runs.runMiles(i) + static_cast<double>(runs.runTenths(i)) * 0.1;
}

double RunMinutesOf(const RunLog& runs, int i) {
  return (runs.runMinutes(i) * 60.0 + static_cast<double>(runs.runSeconds(i))) / 60.0;
}

// 5 miles 2 tenths in 41 minutes 36 seconds is 2496 / 5.2 = 480 seconds a mile, so 8 minutes. A
// run without a distance gives 0 instead of a division by zero.
double PaceMinutesPerMile(const RunLog& runs, int i) {
  double miles = RunMilesOf(runs, i);
  if (miles == 0) return 0;
  return (runs.runMinutes(i) * 60.0 + static_cast<double>(runs.runSeconds(i))) / miles / 60.0;
}

// Holds the run's own pace over the whole race: at 480 seconds a mile, 10 miles come out at 80
// minutes.
double ProjectedMinutes(const RunLog& runs, int i, double raceMiles) {
  double miles = RunMilesOf(runs, i);
  if (miles == 0) return 0;
  double secondsPerMile = (runs.runMinutes(i) * 60.0 + static_cast<double>(runs.runSeconds(i))) / miles;
  return secondsPerMile * raceMiles / 60.0;
}

namespace {

// The graphs of one or two values a run, each line its legend and its value.
struct RunLine {
  const char* legend;
  double (*value)(const RunLog&, int);
};
struct PerRunGraph {
  GraphKind kind;
  const char* title;
  const char* axisTitle;
  std::vector<RunLine> lines;
};
// Another graph of this sort needs only its GraphKind and a row here, as RunGraph searches the
// table by kind. DefaultGraph takes row 0, so Distance must stay first.
const PerRunGraph kPerRunGraphs[] = {
    {GraphKind::Distance, "Runs by Distance", "Miles", {{"Distance", RunMilesOf}}},
    {GraphKind::Time, "Runs by Time", "Minutes", {{"Time Per Run", RunMinutesOf}}},
    {GraphKind::Pace, "Pace Per Run", "Minutes", {{"Pace Per Mile", PaceMinutesPerMile}}},
    {GraphKind::TimePace, "Time & Pace Per Run", "Minutes",
     {{"Pace Per Mile", PaceMinutesPerMile}, {"Time Per Run", RunMinutesOf}}},
};

GraphSeries PerRunSeries(const PerRunGraph& graph, const RunLog& runs, bool racesOnly) {
  GraphSeries s = RunSeriesFrame(graph.title, graph.axisTitle, static_cast<int>(graph.lines.size()), runs.runCount());
  for (std::size_t k = 0; k < graph.lines.size(); ++k) {
    s.values[k] = EveryRun(runs, racesOnly, [&](int i) { return graph.lines[k].value(runs, i); });
    s.legends.emplace_back(graph.lines[k].legend);
  }
  return s;
}

GraphSeries ProjectedSeries(const RunLog& runs, const GraphOptions& options) {
  GraphSeries s = RunSeriesFrame("Projected Times Per Run", "Minutes", static_cast<int>(kRaces.size()), runs.runCount());
  // A race that is not chosen keeps its legend and an empty list, so index k means the same race
  // in values, legends and kRaces.
  for (std::size_t k = 0; k < kRaces.size(); ++k) {
    if (options.projected[k])
      s.values[k] = EveryRun(runs, options.racesOnly,
                             [&](int i) { return ProjectedMinutes(runs, i, kRaces[k].inMiles()); });
    s.legends.emplace_back(kRaces[k].legend);
  }
  return s;
}

GraphSeries FrequencySeries(const RunLog& runs) {
  const int n = runs.runCount();
  GraphSeries s = RunSeriesFrame("Days Between Runs", "Days", 1, n);
  auto dayOf = [&](int i) { return GraphDay(runs.runMonth(i), runs.runDay(i), runs.runYear(i)); };
  std::optional<long long> day = dayOf(1);
  // n runs give n - 1 gaps: runs on the 3rd, 5th and 9th of a month give 2 and 4. One run without
  // a date makes the gaps on both sides of it 0.
  for (int i = 1; i < n; ++i) {
    std::optional<long long> next = dayOf(i + 1);
    // A run whose month is no month name has no date to count from.
    s.values[0].push_back(day && next ? static_cast<double>(*next - *day) : 0.0);
    day = next;
  }
  s.legends = {"Day Count"};
  return s;
}

}  // namespace

// Does not apply RunGraph's minimum of runs, so a short log still gives a graph.
GraphSeries DefaultGraph(const RunLog& runs) { return PerRunSeries(kPerRunGraphs[0], runs, false); }

// The pick lists hold the program's month names, which GraphDay matches itself.
GraphResult RunGraph(GraphKind kind, const RunLog& runs, const PickLists& /*picks*/, const GraphOptions& options) {
  GraphResult result;
  if (runs.runCount() < kMinimumRecordings) {
    result.message = TooFewRuns(runs.runCount());
    return result;
  }
  for (const PerRunGraph& graph : kPerRunGraphs)
    if (graph.kind == kind) result.series = PerRunSeries(graph, runs, options.racesOnly);
  if (kind == GraphKind::Projected) result.series = ProjectedSeries(runs, options);
  if (kind == GraphKind::Frequency) result.series = FrequencySeries(runs);
  // No run graph matched, so the kind belongs to VdotGraph, ShoeMilesGraph or HealthGraph, and the
  // message names the data it needs.
  if (!result.series)
    result.message = kind == GraphKind::Vdot        ? "This graph is drawn from each run's VDOT."
                     : kind == GraphKind::ShoeMiles ? "This graph is drawn from each run's shoe."
                                                    : "This graph is drawn from the health log.";
  return result;
}

GraphResult VdotGraph(const std::vector<VdotRun>& runs) {
  GraphResult result;
  const int n = static_cast<int>(runs.size());
  if (n < kMinimumRecordings) {
    result.message = "Only " + std::to_string(n) + (n == 1 ? " of your runs is" : " of your runs are") +
                     " at least 3 K and 12 minutes long. A VDOT graph needs 3 of them. Please enter more and retry.";
    return result;
  }
  const bool races = std::any_of(runs.begin(), runs.end(), [](const VdotRun& r) { return r.race; });
  GraphSeries s;
  s.chartTitle = "VDOT Over Time";
  s.leftAxisTitle = "VDOT";
  s.bottomAxisTitle = "Runs of 3 K and 12 Minutes or More";
  // The third line exists only when there is a race, so raceAt has an entry wherever the loop
  // below gets past its continue.
  s.setCount = races ? 3 : 2;
  s.pointCount = n;
  s.tickSpacing = s.labelSpacing = PointSpacing(n);
  s.values.assign(static_cast<std::size_t>(s.setCount), {});
  // The races' line passes through each race's VDOT, straight from one race to
  // the next and level before the first and after the last: the chart draws
  // lines only, and a line with a 0 at every other run would drag the axis to 0.
  std::vector<std::size_t> raceAt;
  for (std::size_t i = 0; i < runs.size(); ++i)
    if (runs[i].race) raceAt.push_back(i);
  std::size_t next = 0;  // the first race at or after run i
  for (std::size_t i = 0; i < runs.size(); ++i) {
    s.values[0].push_back(runs[i].vdot);
    s.values[1].push_back(runs[i].monthBest);
    if (!races) continue;
    while (next < raceAt.size() && raceAt[next] < i) ++next;
    double v = 0;
    if (next == raceAt.size()) {
      v = runs[raceAt.back()].vdot;
    } else if (raceAt[next] == i || next == 0) {
      v = runs[raceAt[next]].vdot;
    } else {
      // Run i lies strictly between races a and b here, so b - a is at least 2. The value is
      // weighted by position, not by date: with 50 at index 2 and 54 at index 6, run 3 gets 50 + 4
      // * 1 / 4 = 51.
      const std::size_t a = raceAt[next - 1], b = raceAt[next];
      v = runs[a].vdot + (runs[b].vdot - runs[a].vdot) * static_cast<double>(i - a) / static_cast<double>(b - a);
    }
    s.values[2].push_back(v);
  }
  s.legends = {"VDOT", "Best of Month"};
  if (races) s.legends.emplace_back("Races");
  result.series = std::move(s);
  return result;
}

GraphResult ShoeMilesGraph(const ShoeMonths& months) {
  GraphResult result;
  if (months.shoes.empty()) {
    result.message = "No dated run has a shoe yet. Give your runs their shoes in the edit window or as they are "
                     "imported, and retry.";
    return result;
  }
  GraphSeries s;
  s.chartTitle = "Shoe Miles by Month";
  s.leftAxisTitle = "Miles";
  s.bottomAxisTitle = "Months from " + std::string(MonthWord(months.firstMonth)) + " " +
                      std::to_string(months.firstYear);
  s.setCount = static_cast<int>(months.shoes.size());
  s.pointCount = months.monthCount;
  s.tickSpacing = s.labelSpacing = PointSpacing(months.monthCount);
  // Line k takes the legend of shoe k, so miles must hold its lists in the order of shoes.
  s.values = months.miles;
  for (const Shoe& shoe : months.shoes) s.legends.push_back(shoe.name);
  result.series = std::move(s);
  return result;
}

namespace {

struct DatedReading {
  long long day;
  double value;
};

// Readings whose date the health window could not have given (no month name,
// no day, a year outside its list) have no place on the time axis.
std::vector<DatedReading> DatedReadings(const HealthTable& health, int count, bool weight) {
  std::vector<DatedReading> readings;
  readings.reserve(static_cast<std::size_t>(count));
  for (int k = 1; k <= count; ++k) {
    std::optional<long long> day = HealthGraphDay(health.healthMonth[k], health.healthDay[k], health.healthYear[k]);
    if (!day) continue;
    readings.push_back({*day, static_cast<double>(weight ? health.healthWeight[k] : health.healthPulse[k])});
  }
  return readings;
}

// One point a day after the first reading's: each reading's value on its day,
// carried on until the next; before any, the first value there is.
std::vector<double> DailyPoints(const std::vector<DatedReading>& readings, long long first, long long span) {
  // Index 0 is the day of the first reading, and a 0 marks a day without one. The caller's span of
  // at least 2 makes sure days[1] exists. Of two readings on one day, the later in the file wins.
  std::vector<double> days(static_cast<std::size_t>(span) + 1, 0.0);
  for (const DatedReading& r : readings) days[static_cast<std::size_t>(r.day - first)] = r.value;
  double carry = days[1];
  if (carry == 0) {
    auto found = std::find_if(days.begin() + 1, days.end(), [](double v) { return v > 0; });
    if (found != days.end()) carry = *found;
  }
  std::vector<double> points;
  points.reserve(static_cast<std::size_t>(span));
  // Readings of 150, 151 and 149 on days 0, 1 and 4 give the points 151, 151, 151, 149: as many as
  // the span, since day 0 gets none.
  for (std::size_t d = 1; d < days.size(); ++d) {
    if (days[d] != 0) carry = days[d];
    points.push_back(carry);
  }
  return points;
}

}  // namespace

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
  const std::vector<DatedReading> readings = DatedReadings(health, count, weight);
  // The earliest and the latest reading bound the span even when the file is
  // not in date order, so every reading falls inside it.
  long long first = 0, last = 0;
  if (!readings.empty()) {
    auto [lo, hi] = std::minmax_element(readings.begin(), readings.end(),
                                        [](const DatedReading& a, const DatedReading& b) { return a.day < b.day; });
    first = lo->day;
    last = hi->day;
  }
  const long long span = last - first;
  // No dated reading, or all of them on one day, gives a span of 0. DailyPoints needs at least 1,
  // and a line needs two points.
  if (span < 2) {
    result.message = std::string("Your ") + (weight ? "weight" : "pulse") + " recordings span only " +
                     std::to_string(span) + (span == 1 ? " day" : " days") +
                     ". Recordings at least 2 days apart are required. Please enter more and retry.";
    return result;
  }

  GraphSeries s;
  s.chartTitle = weight ? "Weight Over Time" : "Pulse Rate";
  s.leftAxisTitle = weight ? "Lbs" : "Beats";
  s.bottomAxisTitle = weight ? "Days of Weight Recording" : "Days of Recording";
  s.setCount = 1;
  // Points are days, not readings: 3 readings spread over 60 days give 60 points and a tick
  // spacing of 5.
  s.pointCount = static_cast<int>(span);
  s.tickSpacing = PointSpacing(span);
  s.labelSpacing = weight ? WeightLabelSpacing(span) : PulseLabelSpacing(span);
  s.values = {DailyPoints(readings, first, span)};
  s.legends = {weight ? "Weight" : "Beats"};
  result.series = std::move(s);
  return result;
}

}  // namespace stw

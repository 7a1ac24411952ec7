#pragma once
// The series of every graph: what each graph writes into the chart (titles, set
// and point counts, axis spacing, the values appended to each set in order, the
// legends), or the message that stops it. The windows only copy the result into
// the chart. Qt-free.

#include "health/healthlog.h"
#include "runlog/picklists.h"
#include "runlog/runfigures.h"
#include "runlog/runlog.h"
#include "store/shoetotals.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace stw {

// The chart kind every graph asks for: the line chart.
constexpr int kLineChart = 6;

enum class GraphKind { Distance, Time, Pace, TimePace, Projected, Frequency, Weight, Pulse, Vdot, ShoeMiles };

struct GraphSeries {
  std::string chartTitle;
  std::string leftAxisTitle;
  std::string bottomAxisTitle;
  int setCount = 1;
  int pointCount = 0;
  // Nothing: the chart keeps the spacing it had.
  std::optional<int> tickSpacing;
  std::optional<int> labelSpacing;
  // Per set, the values appended from point 1 on; the points after them stay 0.
  std::vector<std::vector<double>> values;
  std::vector<std::string> legends;
};

struct GraphOptions {
  bool racesOnly = false;  // "Plot Races Only"
  // The projected distances by set, as kRaces orders them.
  std::array<bool, kRaces.size()> projected{true, true, true, true, true};
};

// The series to draw, or the message to show instead (and nothing drawn).
struct GraphResult {
  std::optional<GraphSeries> series;
  std::string message;
};

// The graph window's opening graph: the distance of every run, however few,
// whatever "Plot Races Only" says.
GraphSeries DefaultGraph(const RunLog& runs);

// Distance, time, pace, time and pace, projected times and run frequency.
GraphResult RunGraph(GraphKind kind, const RunLog& runs, const PickLists& picks, const GraphOptions& options);

// One run of the VDOT graph: a run of at least 3 K and 12 minutes, its VDOT,
// whether it was a race, and the best VDOT of its month. The models are the
// records' logic; the graph only draws what it is handed.
struct VdotRun {
  double vdot = 0;
  bool race = false;
  double monthBest = 0;
};
// Each run's VDOT and its month's best and, when there are races, a line
// through the races' VDOTs, joined straight between them and level before the
// first and after the last.
GraphResult VdotGraph(const std::vector<VdotRun>& runs);

// Each shoe's miles by calendar month, a line a shoe, from the first month a
// shoe was run in to the last.
GraphResult ShoeMilesGraph(const ShoeMonths& months);

// Weight and pulse over the readings in slots 1..count.
GraphResult HealthGraph(GraphKind kind, const HealthTable& health, int count, const PickLists& picks);

// The axis spacing chains; nothing when no threshold is passed. Graphs of runs
// and graphs of days thin their horizontal axis by the same chain, over the
// number of points (runs, or days spanned).
std::optional<int> PointSpacing(long long points);
std::optional<int> WeightLabelSpacing(long long span);
std::optional<int> PulseLabelSpacing(long long span);

// Per-run quantities. A run of no distance has no pace: its pace and
// projections are 0.
double RunMilesOf(const RunLog& runs, int i);
double RunMinutesOf(const RunLog& runs, int i);
double PaceMinutesPerMile(const RunLog& runs, int i);
double ProjectedMinutes(const RunLog& runs, int i, double raceMiles);

}  // namespace stw

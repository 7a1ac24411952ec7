// The distance graph over a full run log and the weight graph over a century
// of days: series computed, written into the chart, laid out and painted.

#include "app/forms.h"
#include "graphs/graphwindow.h"
#include "graphs/series.h"
#include "platform/chart.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPixmap>

namespace stw {
namespace {

// Posted events, such as pending layout requests, are delivered before the grab; grab() then
// renders the chart at once, so the painting falls inside the timed round instead of waiting for
// an event loop.
void Paint(GraphWindow& graph) {
  QCoreApplication::sendPostedEvents();
  QPixmap picture = graph.chart->grab();
  benchmark::DoNotOptimize(picture);
}

void FillPicks(Program& program) {
  // The pick list counts months from 1, kMonthNames from 0.
  for (int m = 1; m <= 12; ++m) program.picks.monthNames[m] = kMonthNames[m - 1];
}

void BM_DistanceGraph5000Runs(benchmark::State& state) {
  Program program;
  FillPicks(program);
  std::vector<RunRecord> runs;
  for (int i = 1; i <= kMaxRuns; ++i) {
    RunRecord run;
    // Twelve months of 28 days make a year of 336 runs, so each run gets a date of its own, in
    // rising order and valid in every month: i = 335 is day 28 of the twelfth month of 1990, i =
    // 336 day 1 of the first month of 1991.
    run.month = kMonthNames[(i / 28) % 12];
    run.day = static_cast<std::int16_t>(1 + i % 28);
    run.year = static_cast<std::int16_t>(1990 + i / 336);
    run.minutes = static_cast<std::int16_t>(20 + i % 40);
    run.miles = static_cast<std::int16_t>(1 + i % 12);
    run.tenths = static_cast<float>(i % 10);
    runs.push_back(run);
  }
  program.runs.load(std::move(runs));
  Forms forms(program);
  // Opened and shown before the loop, so the rounds time redraws of one window and not its
  // creation.
  GraphWindow& graph = forms.openGraphWindow();
  graph.show();
  for (auto _ : state) {
    GraphResult result = RunGraph(GraphKind::Distance, program.runs, program.picks, {});
    graph.drawGraph(*result.series);
    Paint(graph);
  }
}
BENCHMARK(BM_DistanceGraph5000Runs)->Unit(benchmark::kMillisecond);

void BM_WeightGraph36500Days(benchmark::State& state) {
  Program program;
  FillPicks(program);
  // A reading every 10th day from 1 January 1990 to the end of 2089.
  int n = 0;
  for (int year = 1990; year <= 2089; ++year)
    for (int month = 1; month <= 12; ++month)
      for (int day : {1, 11, 21}) {
        // Taken before the call that is handed n, so the values follow the reading's number: k = 1
        // gives 157 and 51, k = 2 gives 164 and 52.
        const int k = n + 1;
        AppendHealthReading(program.health, n,
                            HealthRecord{kMonthNames[month - 1], static_cast<std::int16_t>(day),
                                         static_cast<std::int16_t>(year), static_cast<std::int16_t>(150 + (k * 7) % 40),
                                         static_cast<std::int16_t>(50 + k % 30)});
      }
  // Carries the series from 21 December to the century's last day.
  AppendHealthReading(program.health, n, HealthRecord{"December ", 31, 2089, 160, 0});
  Forms forms(program);
  GraphWindow& graph = forms.openGraphWindow();
  graph.show();
  for (auto _ : state) {
    GraphResult result = HealthGraph(GraphKind::Weight, program.health, n, program.picks);
    graph.drawGraph(*result.series);
    Paint(graph);
  }
  state.counters["points"] = graph.chart->pointCount();
}
BENCHMARK(BM_WeightGraph36500Days)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace stw

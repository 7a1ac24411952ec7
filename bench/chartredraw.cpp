// Each graph redrawn in the graph window (written into the chart, laid out and
// painted), against a bare QtCharts view of the same points at the same size:
// one QChartView whose line series get the points by replace() and are painted.
// The series are computed once, outside the timing.
//
// A program of its own: it links QtCharts for the bare view, which would leave
// nothing for stridewise_bench's first-graph and library-opening benchmarks to
// load. Compare the two of a graph: BM_ChartRedraw/graph:k against
// BM_BareChartRedraw/graph:k, and the weight over a century (36,500 days) in
// BM_ChartRedraw36500Points against BM_BareChartRedraw36500Points.

#include "app/forms.h"
#include "graphs/graphwindow.h"
#include "graphs/series.h"
#include "platform/calendar.h"
#include "platform/chart.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDate>
#include <QPixmap>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLineSeries>

#include <algorithm>
#include <limits>
#include <memory>

namespace stw {
namespace {

struct Drawn {
  const char* name;
  GraphSeries series;
};

// 5000 runs that vary from run to run, and a weight and pulse reading every
// other day for 27 years; the last case a reading every tenth day for a century.
const std::vector<Drawn>& Graphs() {
  static const std::vector<Drawn> graphs = [] {
    Program program;
    for (int m = 1; m <= 12; ++m) program.picks.monthNames[m] = kMonthNames[static_cast<std::size_t>(m - 1)];
    std::vector<RunRecord> runs;
    QDate date(1990, 1, 1);
    for (int i = 1; i <= kMaxRuns; ++i, date = date.addDays(1 + i % 3)) {
      RunRecord run;
      run.month = kMonthNames[static_cast<std::size_t>(date.month() - 1)];
      run.day = static_cast<std::int16_t>(date.day());
      run.year = static_cast<std::int16_t>(date.year());
      run.minutes = static_cast<std::int16_t>(20 + (i * 17) % 40);
      run.miles = static_cast<std::int16_t>(1 + (i * 7) % 12);
      run.tenths = static_cast<float>(i % 10);
      run.kind = i % 5 == 0 ? "R" : "T";
      runs.push_back(run);
    }
    program.runs.load(std::move(runs));
    auto health = [&](int every, int years) {
      HealthTable table;
      int n = 0;
      for (QDate day(1990, 1, 1); day.year() < 1990 + years; day = day.addDays(every)) {
        const int k = n + 1;
        AppendHealthReading(table, n,
                            HealthRecord{kMonthNames[static_cast<std::size_t>(day.month() - 1)],
                                         static_cast<std::int16_t>(day.day()), static_cast<std::int16_t>(day.year()),
                                         static_cast<std::int16_t>(150 + (k * 7) % 40),
                                         static_cast<std::int16_t>(50 + k % 30)});
      }
      return std::pair(std::move(table), n);
    };
    auto [table, count] = health(2, 27);
    auto [century, days] = health(10, 100);
    std::vector<Drawn> made;
    for (auto [name, kind] : {std::pair("distance", GraphKind::Distance), {"time", GraphKind::Time},
                              {"pace", GraphKind::Pace}, {"time & pace", GraphKind::TimePace},
                              {"projected", GraphKind::Projected}, {"frequency", GraphKind::Frequency}})
      made.push_back({name, *RunGraph(kind, program.runs, program.picks, {}).series});
    made.push_back({"weight", *HealthGraph(GraphKind::Weight, table, count, program.picks).series});
    made.push_back({"pulse", *HealthGraph(GraphKind::Pulse, table, count, program.picks).series});
    made.push_back({"weight, a century", *HealthGraph(GraphKind::Weight, century, days, program.picks).series});
    return made;
  }();
  return graphs;
}

void SetCounters(benchmark::State& state, const Drawn& drawn) {
  state.SetLabel(drawn.name);
  state.counters["points"] = drawn.series.pointCount;
  state.counters["lines"] = drawn.series.setCount;
}

void ChartRedraw(benchmark::State& state, std::size_t which) {
  const Drawn& drawn = Graphs()[which];
  Program program;
  Forms forms(program);
  GraphWindow& graph = forms.openGraphWindow();
  graph.show();
  QCoreApplication::sendPostedEvents();
  for (auto _ : state) {
    graph.drawGraph(drawn.series);
    QCoreApplication::sendPostedEvents();
    benchmark::DoNotOptimize(graph.chart->grab());
  }
  SetCounters(state, drawn);
}

// The same points in a plain chart of the chart's size, antialiased as the graph window's.
void BareChartRedraw(benchmark::State& state, std::size_t which) {
  const Drawn& drawn = Graphs()[which];
  QSize size;
  {
    Program program;
    Forms forms(program);
    GraphWindow& graph = forms.openGraphWindow();
    graph.show();
    QCoreApplication::sendPostedEvents();
    size = graph.chart->size();
  }
  QChartView view;
  view.setRenderHint(QPainter::Antialiasing);
  view.resize(size);
  QChart* chart = view.chart();
  std::vector<QLineSeries*> lines;
  for (int k = 0; k < drawn.series.setCount; ++k) {
    lines.push_back(new QLineSeries);
    chart->addSeries(lines.back());
  }
  chart->createDefaultAxes();
  // The axes span the points, as the graph window's do, so that both draw lines of the same height.
  double low = std::numeric_limits<double>::infinity(), high = -low;
  for (const auto& values : drawn.series.values) {
    for (double v : values) {
      low = std::min(low, v);
      high = std::max(high, v);
    }
    // Points past a set's values are drawn as 0.
    if (static_cast<int>(values.size()) < drawn.series.pointCount) low = std::min(low, 0.0);
  }
  chart->axes(Qt::Horizontal).front()->setRange(1, std::max(drawn.series.pointCount, 2));
  chart->axes(Qt::Vertical).front()->setRange(low, high);
  view.show();
  QCoreApplication::sendPostedEvents();
  for (auto _ : state) {
    for (std::size_t k = 0; k < lines.size(); ++k) {
      QList<QPointF> points;
      const std::vector<double>& values = drawn.series.values[k];
      points.reserve(drawn.series.pointCount);
      for (int i = 0; i < drawn.series.pointCount; ++i)
        points.append(QPointF(i + 1, i < static_cast<int>(values.size()) ? values[static_cast<std::size_t>(i)] : 0));
      lines[k]->replace(points);
    }
    QCoreApplication::sendPostedEvents();
    benchmark::DoNotOptimize(view.grab());
  }
  SetCounters(state, drawn);
}

constexpr std::size_t kCentury = 8;

void BM_ChartRedraw(benchmark::State& state) { ChartRedraw(state, static_cast<std::size_t>(state.range(0))); }
void BM_BareChartRedraw(benchmark::State& state) { BareChartRedraw(state, static_cast<std::size_t>(state.range(0))); }
void BM_ChartRedraw36500Points(benchmark::State& state) { ChartRedraw(state, kCentury); }
void BM_BareChartRedraw36500Points(benchmark::State& state) { BareChartRedraw(state, kCentury); }

void EveryGraph(benchmark::internal::Benchmark* b) {
  b->ArgName("graph")->DenseRange(0, static_cast<int>(kCentury) - 1)->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_ChartRedraw)->Apply(EveryGraph);
BENCHMARK(BM_BareChartRedraw)->Apply(EveryGraph);
BENCHMARK(BM_ChartRedraw36500Points)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareChartRedraw36500Points)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace stw

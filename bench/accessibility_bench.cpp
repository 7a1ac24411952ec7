// A chart of 36500 points redrawn and painted, without a screen reader and with
// one that reads the chart's table after every redraw: without one, the table
// must cost nothing (the builds counter stays 0).

#include "platform/accessibility.h"
#include "platform/chart.h"

#include <benchmark/benchmark.h>

#include <QAccessible>
#include <QApplication>
#include <QPixmap>

namespace stw {
namespace {

void BM_ChartRedraw36500Points(benchmark::State& state) {
  const bool reader = state.range(0) != 0;
  Chart chart;
  chart.resize(574, 320);
  chart.show();
  chart.setChartTitle(QStringLiteral("Weight Over Time"));
  chart.setPointCount(36500);
  chart.setCurrentSet(1);
  for (int p = 0; p < 36500; ++p) chart.appendValue(150 + (p * 7) % 40);
  chart.setSeriesLegend(QStringLiteral("Weight"));
  QAccessible::setActive(reader);
  const long long before = ChartTableBuilds();
  for (auto _ : state) {
    chart.redrawChart();
    QCoreApplication::sendPostedEvents();
    QPixmap picture = chart.grab();
    benchmark::DoNotOptimize(picture);
    if (reader) {
      QAccessibleTableInterface* table = QAccessible::queryAccessibleInterface(&chart)->tableInterface();
      benchmark::DoNotOptimize(table->cellAt(table->rowCount() - 1, 1)->text(QAccessible::Name));
    }
  }
  QAccessible::setActive(false);
  state.counters["table builds"] = static_cast<double>(ChartTableBuilds() - before);
}
BENCHMARK(BM_ChartRedraw36500Points)->ArgName("reader")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace stw

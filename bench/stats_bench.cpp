// The statistics and the run frequency over a full log of 5000 runs.

#include "platform/calendar.h"
#include "stats/frequency.h"
#include "stats/statistics.h"

#include <benchmark/benchmark.h>

namespace {

// Fills a log to its limit in memory and times the statistics and the run frequency on it. Each
// benchmark makes its own log before its loop and keeps it const, so every pass works on the same
// runs and the filling is not timed.
stw::RunLog FullLog() {
  std::vector<stw::RunRecord> runs;
  for (int i = 1; i <= stw::kMaxRuns; ++i) {
    const int day = i - 1;  // one run a day from 1 January 1990
    // Days stop at 28, so the date exists in any month. i = 337 gives day 336: month index 0, the
    // 1st, 1991.
    runs.push_back(stw::RunRecord{stw::kMonthNames[(day / 28) % 12], static_cast<std::int16_t>(day % 28 + 1),
                                  static_cast<std::int16_t>(1990 + day / 336), static_cast<std::int16_t>(20 + i % 40),
                                  static_cast<float>(i % 60), static_cast<std::int16_t>(2 + i % 8),
                                  static_cast<float>(i % 10), "", "T"});
  }
  stw::RunLog table;
  table.load(std::move(runs));
  return table;
}

void BM_FillRunStatistics(benchmark::State& state) {
  const stw::RunLog table = FullLog();
  for (auto _ : state) {
    auto figures = stw::FillRunStatistics(table, stw::kMaxRuns, stw::kMaxRuns, nullptr, stw::TotalTimeForm::WithHours);
    benchmark::DoNotOptimize(figures);
  }
}
BENCHMARK(BM_FillRunStatistics)->Unit(benchmark::kMicrosecond);

void BM_ComputeRunFrequency(benchmark::State& state) {
  const stw::RunLog table = FullLog();
  for (auto _ : state) {
    // The outcome is destroyed at the end of each pass, so that counts in the time too.
    auto outcome = stw::ComputeRunFrequency(table, stw::kMaxRuns);
    benchmark::DoNotOptimize(outcome);
  }
}
BENCHMARK(BM_ComputeRunFrequency)->Unit(benchmark::kMicrosecond);

}  // namespace

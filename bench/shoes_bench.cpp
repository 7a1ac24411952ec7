// The Shoes window's figures over a full log of 5000 runs on 20 shoes: the
// store's rows read, and the totals worked out from them.

#include "platform/calendar.h"
#include "store/shoetotals.h"
#include "store/store.h"

#include <benchmark/benchmark.h>

namespace {

// Times two steps apart: reading the shoes and the run-to-shoe links from the store, and totalling
// them against the runs. Each benchmark builds its own fixture before its loop, so the filling is
// not timed. The runs stay in a plain vector; only the shoes and links go through the store.
struct ShoeLog {
  std::vector<stw::RunRecord> runs;
  stw::Store store;

  ShoeLog() {
    for (int i = 1; i <= stw::kMaxRuns; ++i) {
      const int day = i - 1;
      // Twelve months of 28 days make a year of 336, so no date repeats: i = 5000 gives day 4999,
      // the 16th of a month in 2004.
      runs.push_back(stw::RunRecord{stw::kMonthNames[(day / 28) % 12], static_cast<std::int16_t>(day % 28 + 1),
                                    static_cast<std::int16_t>(1990 + day / 336), static_cast<std::int16_t>(20 + i % 40),
                                    static_cast<float>(i % 60), static_cast<std::int16_t>(2 + i % 8),
                                    static_cast<float>(i % 10), "Easy run", "T"});
    }
    store.open(":memory:");
    std::vector<std::int64_t> ids;
    for (int k = 0; k < 20; ++k) ids.push_back(*store.addShoe({0, "Shoe " + std::to_string(k), "", "", 400, false, k == 0, ""}));
    std::vector<stw::RunShoe> links;
    // The runs go round the 20 shoes in turn, 250 to each.
    for (std::size_t i = 0; i < runs.size(); ++i) links.push_back({stw::RunKeyOf(runs[i]), ids[i % ids.size()]});
    store.setShoes(links);
  }
};

void BM_ShoeRowsRead(benchmark::State& state) {
  ShoeLog log;
  for (auto _ : state) {
    auto shoes = log.store.shoes();
    auto links = log.store.runShoes();
    benchmark::DoNotOptimize(shoes);
    benchmark::DoNotOptimize(links);
  }
}
BENCHMARK(BM_ShoeRowsRead)->Unit(benchmark::kMicrosecond);

void BM_TotalShoes(benchmark::State& state) {
  ShoeLog log;
  // Read once before the loop, so that only the totalling is timed.
  const auto shoes = log.store.shoes();
  const auto links = log.store.runShoes();
  for (auto _ : state) {
    auto totals = stw::TotalShoes(log.runs, shoes, links, stw::DayNumber(2004, 12, 31));
    benchmark::DoNotOptimize(totals);
  }
}
BENCHMARK(BM_TotalShoes)->Unit(benchmark::kMicrosecond);

}  // namespace

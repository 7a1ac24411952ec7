// Best efforts inside kept recordings: a thousand half-hour GPX recordings
// (a point a second) kept and linked to a thousand runs, worked out the first
// time, and read from the store after, as the records window opens.

#include "details/besteffort.h"
#include "runlog/runlog.h"
#include "store/keeper.h"
#include "store/store.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>

#include <cstdio>

namespace stw {
namespace {

constexpr int kRecordings = 1000;
constexpr int kPoints = 1800;

std::string HalfHour(int n) {
  std::string gpx = "<?xml version=\"1.0\"?><gpx version=\"1.1\" creator=\"bench " + std::to_string(n) +
                    "\" xmlns=\"http://www.topografix.com/GPX/1/1\"><trk><trkseg>";
  // About 3.4 m a second, a little faster in the middle, differently for each run.
  double lon = 0;
  for (int i = 0; i < kPoints; ++i) {
    const double metres = 3.2 + 0.4 * ((i + n) % 600 > 300);
    lon += metres / 6371008.8 * 180 / 3.14159265358979323846;
    char point[128];
    std::snprintf(point, sizeof point, "<trkpt lat=\"0.001\" lon=\"%.8f\"><time>2024-05-01T06:%02d:%02dZ</time></trkpt>",
                  lon, i / 60, i % 60);
    gpx += point;
  }
  return gpx + "</trkseg></trk></gpx>";
}

// A data folder of its own with the log, the store and the recordings.
class KeptFolder {
 public:
  KeptFolder() : previous_(QDir::currentPath()) {
    QDir::setCurrent(dir_.path());
    std::vector<RunRecord> runs;
    for (int n = 0; n < kRecordings; ++n) {
      RunRecord run;
      run.month = "May ";
      run.day = static_cast<std::int16_t>(1 + n % 28);
      run.year = static_cast<std::int16_t>(1990 + n / 28);
      run.minutes = 30;
      run.miles = 3;
      run.tenths = static_cast<float>(n % 10);
      run.comment = "run " + std::to_string(n);
      runs.push_back(run);
    }
    log.load(runs);
    store.open("Stridewise.db");
    for (int n = 0; n < kRecordings; ++n) {
      const KeepOutcome kept = KeepRecordingFile(store, HalfHour(n), QStringLiteral("run %1.gpx").arg(n), "GPX",
                                                 "2024-05-01");
      store.keep(kept.recording, {{RunKeyOf(log.run(n + 1)), 0}});
    }
  }
  ~KeptFolder() { QDir::setCurrent(previous_); }

  QTemporaryDir dir_;
  QString previous_;
  RunLog log;
  Store store;
};

KeptFolder& Folder() {
  static KeptFolder folder;
  return folder;
}

void BM_BestEffortsFirstTime(benchmark::State& state) {
  KeptFolder& folder = Folder();
  for (auto _ : state) {
    state.PauseTiming();
    folder.store.removeAllBestEfforts();
    state.ResumeTiming();
    if (FillBestEfforts(folder.store) != kRecordings) state.SkipWithError("not every recording was worked out");
  }
}
BENCHMARK(BM_BestEffortsFirstTime)->Unit(benchmark::kMillisecond)->Iterations(3);

// What the records window asks of the recordings as it opens: five distances.
void BM_BestEffortsFromTheStore(benchmark::State& state) {
  KeptFolder& folder = Folder();
  FillBestEfforts(folder.store);
  for (auto _ : state) {
    std::size_t records = 0;
    for (const StandardDistance& distance : StandardRaceDistances()) {
      FillBestEfforts(folder.store);
      records += RecordingRecords(folder.store, folder.log, distance.meters).size();
    }
    if (records == 0) state.SkipWithError("no record from the recordings");
    benchmark::DoNotOptimize(records);
  }
}
BENCHMARK(BM_BestEffortsFromTheStore)->Unit(benchmark::kMillisecond);

// The same with a distance of the runner's own beside the standard ones.
void BM_BestEffortsFromTheStoreWithOwnDistance(benchmark::State& state) {
  KeptFolder& folder = Folder();
  const std::vector<StandardDistance> distances = RecordDistances({1.5});
  FillBestEfforts(folder.store, distances);
  for (auto _ : state) {
    std::size_t records = 0;
    for (const StandardDistance& distance : distances) {
      FillBestEfforts(folder.store, distances);
      records += RecordingRecords(folder.store, folder.log, distance.meters).size();
    }
    if (records == 0) state.SkipWithError("no record from the recordings");
    benchmark::DoNotOptimize(records);
  }
}
BENCHMARK(BM_BestEffortsFromTheStoreWithOwnDistance)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace stw

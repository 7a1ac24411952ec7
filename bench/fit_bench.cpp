// A FIT recording as a watch writes it, a record a second for nearly 14 hours
// (50,000 records of 16 fields and a developer field, about 2 MB), read by the
// import's FIT reader as the file arrives in pieces; hostile files of two
// runs and 200,000 or 20 million sessions with a start time alone (about 1 MB
// and 100 MB, the most the import reads); and a 3-hour one read whole, every
// record a point.

#include "../tests/logic/fit_writer.h"
#include "exchange/fitruns.h"
#include "exchange/runtracks.h"

#include <benchmark/benchmark.h>

namespace stw {
namespace {

std::string WatchRecording(int records) {
  using namespace test;
  using namespace test::fitbase;
  FitWriter w;
  w.define(0, 0, {{0, 1, kEnum}, {1, 2, kUint16}, {4, 4, kUint32}}).data(0, {4, 1, FitTime(1714543200)});
  // timestamp, position, distance, altitude, heart rate, cadence, speed, power,
  // temperature, enhanced speed and altitude, running dynamics.
  w.define(1, 20,
           {{253, 4, kUint32}, {0, 4, kSint32}, {1, 4, kSint32}, {5, 4, kUint32}, {2, 2, kUint16}, {3, 1, kUint8},
            {4, 1, kUint8}, {6, 2, kUint16}, {7, 2, kUint16}, {13, 1, kSint8}, {73, 4, kUint32}, {78, 4, kUint32},
            {39, 2, kUint16}, {41, 2, kUint16}, {53, 1, kUint8}, {83, 2, kUint16}},
           false, {{0, 2, 0}});
  const std::uint32_t start = FitTime(1714543200);
  for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(records); ++s)
    w.data(1, {start + s, 536870912u + s * 40, 83886080u + s * 25, s * 280, 2500 + s % 300, 140 + s % 40, 85 + s % 5,
               2800 + s % 200, 250 + s % 90, 20, 2800 + s % 200, 2500 + s % 300, 950, 2400, 0, 1100},
           "\x10\x20");
  DefineSession(w, 2);
  w.data(2, {start + records, start, 1, 0, static_cast<std::uint32_t>(records) * 1000,
             static_cast<std::uint32_t>(records) * 1000 - 60000, static_cast<std::uint32_t>(records) * 280});
  return w.file();
}

void BM_ImportReadFit50000Records(benchmark::State& state) {
  const QByteArray fit = QByteArray::fromStdString(WatchRecording(50000));
  constexpr qsizetype kPiece = 256 * 1024;  // as files are read
  for (auto _ : state) {
    FitRunReader reader;
    for (qsizetype at = 0; at < fit.size(); at += kPiece) reader.feed(fit.mid(at, kPiece));
    reader.finish();
    if (reader.failed() || reader.runs().size() != 1 || !reader.notes().isEmpty())
      state.SkipWithError("the recording was not read");
    benchmark::DoNotOptimize(reader.runs());
  }
  state.SetBytesProcessed(state.iterations() * fit.size());
  state.counters["bytes"] = static_cast<double>(fit.size());
}
BENCHMARK(BM_ImportReadFit50000Records)->Unit(benchmark::kMillisecond);

void BM_ImportReadFitTimelessSessions(benchmark::State& state) {
  const QByteArray fit =
      QByteArray::fromStdString(test::ManyTimelessSessions(1714543200, static_cast<std::size_t>(state.range(0))));
  constexpr qsizetype kPiece = 256 * 1024;
  for (auto _ : state) {
    FitRunReader reader;
    for (qsizetype at = 0; at < fit.size(); at += kPiece) reader.feed(fit.mid(at, kPiece));
    reader.finish();
    if (reader.failed() || reader.runs().size() != 2) state.SkipWithError("the two runs were not read");
    benchmark::DoNotOptimize(reader.runs());
  }
  state.counters["bytes"] = static_cast<double>(fit.size());
}
BENCHMARK(BM_ImportReadFitTimelessSessions)->Arg(200000)->Arg(20000000)->Unit(benchmark::kMillisecond);

// A 3-hour run's whole recording, as Run Details reads it from the kept original.
void BM_TrackReadFit10800Records(benchmark::State& state) {
  const std::string fit = WatchRecording(3 * 3600);
  for (auto _ : state) {
    std::optional<RunTrack> track = ReadRunTrack(RecordedIn::Fit, fit, 0);
    if (!track || track->points.size() != 3 * 3600) state.SkipWithError("the recording was not read");
    benchmark::DoNotOptimize(track);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<long long>(fit.size()));
}
BENCHMARK(BM_TrackReadFit10800Records)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace stw

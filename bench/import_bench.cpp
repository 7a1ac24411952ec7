// Import and export: one GPX file of a 3-hour run recorded every second parsed
// (for the import's totals, and whole as Run Details reads it), a track beside
// a long comment against a track of as many bytes, 500 such
// files imported (read, preview, merge and sort, save), a zip of recordings
// (gzipped or not) previewed against the same files loose, and the export of
// 5000 runs. The import runs the event
// loop as the program does, so the preview comes when the importer itself
// shows it; it reports the CPU time of every thread beside the wall time, and
// each benchmark's own peak memory: compare the figure after 100 files with
// the one after 500.

#include "../tests/logic/fit_writer.h"
#include "../tests/support/archive_writer.h"
#include "exchange/exporter.h"
#include "exchange/importer.h"
#include "exchange/importpreview.h"
#include "exchange/recordingkeeper.h"
#include "exchange/runtracks.h"
#include "exchange/xmlruns.h"
#include "platform/dialogs.h"
#include "app/program.h"
#include "runlog/datafiles.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <malloc.h>
#include <time.h>

#include <chrono>
#include <cstdio>
#include <cstring>

namespace stw {
namespace {

constexpr int kPoints = 3 * 3600;

// A recording as watches write it: position, elevation, time and heart rate each second.
// Each file number gets a day of its own.
std::string ThreeHourGpx(int number) {
  std::string gpx =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<gpx version=\"1.1\" creator=\"bench\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n"
      " <metadata><time>2024-01-01T06:00:00Z</time></metadata>\n <trk>\n  <name>Long run</name>\n  <trkseg>\n";
  gpx.reserve(static_cast<std::size_t>(kPoints) * 150);
  int year = 2000 + number / 336, month = 1 + number / 28 % 12, day = 1 + number % 28;
  char line[256];
  for (int i = 0; i < kPoints; ++i) {
    std::snprintf(line, sizeof line,
                  "   <trkpt lat=\"%.7f\" lon=\"%.7f\"><ele>%.1f</ele><time>%04d-%02d-%02dT%02d:%02d:%02dZ</time>"
                  "<extensions><hr>%d</hr></extensions></trkpt>\n",
                  45.0 + i * 0.00003, 7.0 + (i % 600) * 0.00002, 300.0 + i % 50, year, month, day, 6 + i / 3600,
                  i / 60 % 60, i % 60, 120 + i % 40);
    gpx += line;
  }
  gpx += "  </trkseg>\n </trk>\n</gpx>\n";
  return gpx;
}

// A benchmark's own peak memory, in MB, in a process that has run others
// before it: the heap they freed is handed back to the system first
// (malloc_trim), then the peak is set to what the process holds now (5 to
// /proc/self/clear_refs resets VmHWM), so that no earlier benchmark's peak is
// read as this one's. What the process holds at the reset (Qt, the fonts, a
// benchmark's own fixtures) is reported beside it as start_MB.
double ResidentMegabytes(const char* field) {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith(field))
      return line.mid(static_cast<qsizetype>(std::strlen(field))).trimmed().split(' ').value(0).toDouble() / 1024;
  return -1;
}
double ResetPeakMemory() {
  malloc_trim(0);
  QFile clear(QStringLiteral("/proc/self/clear_refs"));
  if (clear.open(QIODevice::WriteOnly)) clear.write("5");
  return ResidentMegabytes("VmRSS:");
}
double PeakMemoryMegabytes() { return ResidentMegabytes("VmHWM:"); }

// Even so, a heap that earlier benchmarks left in pieces is not all handed
// back, and this one's allocations reuse it unseen. So a benchmark that reports
// a peak runs once more alone, in a process of its own (this program, its
// filter matching that benchmark only), and reports that process's figures;
// the timings stay this process's. In that process, the figures are its own.
struct OwnPeak {
  double peak = -1;
  double start = -1;
};
OwnPeak PeakInOwnProcess(const QString& benchmark, OwnPeak here) {
  if (qEnvironmentVariableIsSet("STW_BENCH_OWN_PROCESS")) return here;
  QProcess child;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("STW_BENCH_OWN_PROCESS"), QStringLiteral("1"));
  child.setProcessEnvironment(env);
  child.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("--benchmark_filter=^") + benchmark + QStringLiteral("(/|$)"),
               QStringLiteral("--benchmark_format=json")});
  if (!child.waitForFinished(10 * 60 * 1000) || child.exitCode() != 0) return {};
  const QJsonArray runs = QJsonDocument::fromJson(child.readAllStandardOutput()).object().value(u"benchmarks").toArray();
  if (runs.size() != 1) return {};
  const QJsonObject run = runs.first().toObject();
  return {run.value(u"peak_MB").toDouble(-1), run.value(u"start_MB").toDouble(-1)};
}

void BM_ImportParseGpx10800Points(benchmark::State& state) {
  QByteArray gpx = QByteArray::fromStdString(ThreeHourGpx(0));
  constexpr qsizetype kPiece = 256 * 1024;  // as files are read
  for (auto _ : state) {
    XmlRunReader reader;
    for (qsizetype at = 0; at < gpx.size(); at += kPiece) reader.feed(gpx.mid(at, kPiece));
    reader.finish();
    if (reader.failed() || reader.runs().size() != 1) state.SkipWithError("the recording was not read");
    benchmark::DoNotOptimize(reader.runs());
  }
  state.SetBytesProcessed(state.iterations() * gpx.size());
}
BENCHMARK(BM_ImportParseGpx10800Points)->Unit(benchmark::kMillisecond);

// The same recording read whole, as Run Details reads it from the kept original.
void BM_TrackReadGpx10800Points(benchmark::State& state) {
  const std::string gpx = ThreeHourGpx(0);
  for (auto _ : state) {
    std::optional<RunTrack> track = ReadRunTrack(RecordedIn::Gpx, gpx, 0);
    if (!track || track->points.size() != kPoints || !track->points.back().heartRate)
      state.SkipWithError("the recording was not read");
    benchmark::DoNotOptimize(track);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<long long>(gpx.size()));
}
BENCHMARK(BM_TrackReadGpx10800Points)->Unit(benchmark::kMillisecond);

// Seconds to read the bytes as files are read, in pieces; fails the benchmark
// unless one run is found.
double SecondsToRead(benchmark::State& state, const QByteArray& gpx) {
  constexpr qsizetype kPiece = 256 * 1024;
  auto start = std::chrono::steady_clock::now();
  XmlRunReader reader;
  for (qsizetype at = 0; at < gpx.size(); at += kPiece) reader.feed(gpx.mid(at, kPiece));
  reader.finish();
  if (reader.failed() || reader.runs().size() != 1) state.SkipWithError("the recording was not read");
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A short track beside a comment of the given megabytes, against a track whose
// points fill as many bytes: "ratio" is the comment file's time over the
// track's, which a reader linear in comments keeps near 1 or below.
void BM_ImportLongCommentAgainstTrack(benchmark::State& state) {
  const qsizetype bytes = state.range(0) * 1024 * 1024;
  const std::string head =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<gpx version=\"1.1\" creator=\"bench\">\n <trk><trkseg>\n";
  const std::string tail = " </trkseg></trk>\n</gpx>\n";
  char line[256];
  auto point = [&line](int i) {
    std::snprintf(line, sizeof line,
                  "  <trkpt lat=\"%.7f\" lon=\"7.0\"><ele>300.0</ele><time>2024-01-%02dT%02d:%02d:%02dZ</time></trkpt>\n",
                  45.0 + i % 1000 * 0.00003, 1 + i / 86400, i / 3600 % 24, i / 60 % 60, i % 60);
    return std::string(line);
  };
  QByteArray track = QByteArray::fromStdString(head);
  for (int i = 0; track.size() < bytes; ++i) track += QByteArray::fromStdString(point(i));
  track += QByteArray::fromStdString(tail);

  QByteArray commented = QByteArray::fromStdString(head + point(0) + point(1) + tail.substr(0, tail.size() - 8));
  commented += "<!-- ";
  const QByteArray filler = "A note kept by the watch, - nothing a run needs -, line after line.\n";
  while (commented.size() + filler.size() + 16 < track.size()) commented += filler;
  commented += " -->\n</gpx>\n";

  double commentSeconds = 0, trackSeconds = 0;
  for (auto _ : state) {
    commentSeconds += SecondsToRead(state, commented);
    trackSeconds += SecondsToRead(state, track);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["comment_ms"] = commentSeconds / n * 1000;
  state.counters["track_ms"] = trackSeconds / n * 1000;
  state.counters["ratio"] = commentSeconds / trackSeconds;
  state.counters["file_MB"] = static_cast<double>(track.size()) / (1024 * 1024);
  state.SetBytesProcessed(state.iterations() * (track.size() + commented.size()));
}
BENCHMARK(BM_ImportLongCommentAgainstTrack)->Arg(25)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(3);

// Files written once for every run of the benchmark program.
const QStringList& RecordingFiles(const QTemporaryDir& dir, int count) {
  static QStringList paths;
  while (paths.size() < count) {
    QString path = dir.filePath(QStringLiteral("run%1.gpx").arg(paths.size()));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    std::string gpx = ThreeHourGpx(static_cast<int>(paths.size()));
    file.write(gpx.data(), static_cast<qint64>(gpx.size()));
    paths << path;
  }
  return paths;
}

// The process's CPU time, every thread's: the workers read the files, the
// window thread only merges and saves.
double ProcessCpuMilliseconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Runs the event loop, as the program does while the workers read, until the
// importer shows its preview; nullptr if none came within two minutes.
ImportPreview* WaitForPreview(Importer& importer) {
  QEventLoop loop;
  struct ShownWatch : QObject {
    QEventLoop* loop;
    explicit ShownWatch(QEventLoop* l) : loop(l) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
      if (event->type() == QEvent::Show && qobject_cast<ImportPreview*>(watched)) loop->quit();
      return false;
    }
  } watch(&loop);
  QCoreApplication::instance()->installEventFilter(&watch);
  QTimer::singleShot(std::chrono::minutes(2), &loop, &QEventLoop::quit);
  if (!importer.preview()) loop.exec();
  QCoreApplication::instance()->removeEventFilter(&watch);
  return importer.preview();
}

void ImportFiles(benchmark::State& state, bool keepOriginals, const char* name) {
  static QTemporaryDir files;
  const int count = static_cast<int>(state.range(0));
  QStringList paths = RecordingFiles(files, count).mid(0, count);
  QTemporaryDir work;
  QString previous = QDir::currentPath();
  QDir::setCurrent(work.path());
  DialogScript quiet;
  SetDialogScript(&quiet);
  double cpu = 0;
  double keptMs = 0;
  const double start = ResetPeakMemory();
  for (auto _ : state) {
    const double cpuBefore = ProcessCpuMilliseconds();
    Program program;
    // As the program's windows do: every change of the log is written to its file.
    StoreRunLogInFile(program.runs, [] { return static_cast<QWidget*>(nullptr); });
    RecordingKeeper keeper(program.store);
    Importer importer(program.runs, nullptr, keepOriginals ? &keeper : nullptr);
    importer.read(paths);
    ImportPreview* preview = WaitForPreview(importer);
    if (!preview) {
      state.SkipWithError("no preview");
      break;
    }
    preview->importButton->click();
    if (program.runs.runCount() != count || !QFile::exists(QStringLiteral("Rezured.dat"))) {
      state.SkipWithError("the runs were not imported");
      break;
    }
    cpu += ProcessCpuMilliseconds() - cpuBefore;
    state.PauseTiming();
    // The originals are kept behind the import's back: how long until they are.
    if (keepOriginals) {
      QElapsedTimer keeping;
      keeping.start();
      while (keeper.busy() || !program.store.pending().empty()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
      keptMs += static_cast<double>(keeping.elapsed());
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The next round keeps its originals anew.
    QDir(QStringLiteral("Recordings")).removeRecursively();
    QFile::remove(QStringLiteral("Stridewise.db"));
    QFile::remove(QStringLiteral("Stridewise.db-wal"));
    QFile::remove(QStringLiteral("Stridewise.db-shm"));
    state.ResumeTiming();
  }
  state.counters["process_cpu_ms"] = benchmark::Counter(cpu, benchmark::Counter::kAvgIterations);
  if (keepOriginals) state.counters["kept_after_ms"] = benchmark::Counter(keptMs, benchmark::Counter::kAvgIterations);
  const OwnPeak own = PeakInOwnProcess(QStringLiteral("%1/%2").arg(QLatin1String(name)).arg(count), {PeakMemoryMegabytes(), start});
  state.counters["peak_MB"] = own.peak;
  state.counters["start_MB"] = own.start;
  SetDialogScript(nullptr);
  QDir::setCurrent(previous);
}
void BM_ImportFiles(benchmark::State& state) { ImportFiles(state, false, "BM_ImportFiles"); }
BENCHMARK(BM_ImportFiles)->Arg(100)->Arg(500)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same, the originals of the recordings kept in Recordings/ and linked in the store.
void BM_ImportFilesKeepingOriginals(benchmark::State& state) {
  ImportFiles(state, true, "BM_ImportFilesKeepingOriginals");
}
BENCHMARK(BM_ImportFilesKeepingOriginals)->Arg(100)->Arg(500)->Unit(benchmark::kMillisecond)->Iterations(1);


// The process's resident memory now, in MB.
double ResidentMegabytes() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
  return -1;
}

// A hostile FIT file of the given MB: a run, then 16-byte empty files chained
// after it, each with a wrong header CRC and a wrong CRC, previewed. Its peak
// above the memory held before it began is the figure to watch.
void BM_ImportPreviewChainedFitStorm(benchmark::State& state) {
  static QTemporaryDir files;
  const long long megabytes = state.range(0);
  const QString path = files.filePath(QStringLiteral("storm%1.fit").arg(megabytes));
  if (!QFile::exists(path)) {
    test::FitWriter w;
    test::DefineSession(w, 1);
    w.data(1, {test::FitTime(1714543200) + 3600, test::FitTime(1714543200), 1, 0, 1800000, 1800000, 500000});
    const std::string storm = test::ChainedFitStorm(w.file(), static_cast<std::size_t>(megabytes) << 16);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(storm.data(), static_cast<qint64>(storm.size()));
  }
  QTemporaryDir work;
  QString previous = QDir::currentPath();
  QDir::setCurrent(work.path());
  DialogScript quiet;
  SetDialogScript(&quiet);
  ResetPeakMemory();
  const double before = ResidentMegabytes();
  for (auto _ : state) {
    Program program;
    Importer importer(program.runs, nullptr);
    importer.read({path});
    ImportPreview* preview = WaitForPreview(importer);
    if (!preview || preview->runsFound->rowCount() != 1) {
      state.SkipWithError("the storm's run was not listed");
      break;
    }
    state.counters["notes"] = preview->fileNotes->rowCount();
    state.PauseTiming();
    preview->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state.ResumeTiming();
  }
  state.counters["file_MB"] = static_cast<double>(QFileInfo(path).size()) / (1024 * 1024);
  state.counters["peak_MB_above_before"] = PeakMemoryMegabytes() - before;
  SetDialogScript(nullptr);
  QDir::setCurrent(previous);
}
BENCHMARK(BM_ImportPreviewChainedFitStorm)->Arg(4)->Arg(32)->Arg(99)->Unit(benchmark::kMillisecond)->Iterations(1);

// A service's export: a zip of three-hour recordings, gzipped or not, written
// once for each size; and the same files loose.
QString ExportZip(const QTemporaryDir& dir, int count, bool gzipped) {
  const QString path = dir.filePath(QStringLiteral("export%1%2.zip").arg(count).arg(gzipped ? QLatin1String("gz") : QLatin1String()));
  if (QFile::exists(path)) return path;
  std::vector<test::ArchiveEntry> entries;
  for (int i = 0; i < count; ++i)
    entries.push_back({"activities/" + std::to_string(1000 + i) + (gzipped ? ".gpx.gz" : ".gpx"),
                       gzipped ? test::Gzip(ThreeHourGpx(i), true) : ThreeHourGpx(i)});
  std::string zip = test::WriteArchive(test::ArchiveKind::Zip, entries);
  QFile file(path);
  file.open(QIODevice::WriteOnly);
  file.write(zip.data(), static_cast<qint64>(zip.size()));
  return path;
}
QStringList LooseGzippedRecordings(const QTemporaryDir& dir, int count) {
  QStringList paths;
  for (int i = 0; i < count; ++i) {
    const QString path = dir.filePath(QStringLiteral("%1.gpx.gz").arg(1000 + i));
    paths << path;
    if (QFile::exists(path)) continue;
    const std::string gz = test::Gzip(ThreeHourGpx(i), true);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(gz.data(), static_cast<qint64>(gz.size()));
  }
  return paths;
}

// The preview of the files given: every recording in them read and listed.
void Preview(benchmark::State& state, const QStringList& paths, const QString& benchmark) {
  const int count = static_cast<int>(state.range(0));
  QTemporaryDir work;
  QString previous = QDir::currentPath();
  QDir::setCurrent(work.path());
  DialogScript quiet;
  SetDialogScript(&quiet);
  const double start = ResetPeakMemory();
  for (auto _ : state) {
    Program program;
    Importer importer(program.runs, nullptr);
    importer.read(paths);
    ImportPreview* preview = WaitForPreview(importer);
    if (!preview || preview->runsFound->rowCount() != count) {
      state.SkipWithError("the runs were not all listed");
      break;
    }
    state.PauseTiming();
    preview->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state.ResumeTiming();
  }
  qint64 bytes = 0;
  for (const QString& path : paths) bytes += QFileInfo(path).size();
  state.counters["files_MB"] = static_cast<double>(bytes) / (1024 * 1024);
  const OwnPeak own = PeakInOwnProcess(QStringLiteral("%1/%2").arg(benchmark).arg(count), {PeakMemoryMegabytes(), start});
  state.counters["peak_MB"] = own.peak;
  state.counters["start_MB"] = own.start;
  SetDialogScript(nullptr);
  QDir::setCurrent(previous);
}

// One export archive of gzipped recordings, against the same files loose: the
// archive's recordings are parsed by all the workers as it is read, so the two
// should take about as long.
void BM_ImportPreviewZipOfGzippedRecordings(benchmark::State& state) {
  static QTemporaryDir files;
  Preview(state, {ExportZip(files, static_cast<int>(state.range(0)), true)},
          QStringLiteral("BM_ImportPreviewZipOfGzippedRecordings"));
}
BENCHMARK(BM_ImportPreviewZipOfGzippedRecordings)->Arg(100)->Arg(500)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ImportPreviewLooseGzippedRecordings(benchmark::State& state) {
  static QTemporaryDir files;
  Preview(state, LooseGzippedRecordings(files, static_cast<int>(state.range(0))),
          QStringLiteral("BM_ImportPreviewLooseGzippedRecordings"));
}
BENCHMARK(BM_ImportPreviewLooseGzippedRecordings)->Arg(100)->Arg(500)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same with the recordings as they are, the zip's own compression alone:
// the archive's reading unpacks them all on one thread.
void BM_ImportPreviewZipOfRecordings(benchmark::State& state) {
  static QTemporaryDir files;
  Preview(state, {ExportZip(files, static_cast<int>(state.range(0)), false)},
          QStringLiteral("BM_ImportPreviewZipOfRecordings"));
}
BENCHMARK(BM_ImportPreviewZipOfRecordings)->Arg(500)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ImportPreviewLooseRecordings(benchmark::State& state) {
  static QTemporaryDir files;
  const int count = static_cast<int>(state.range(0));
  Preview(state, RecordingFiles(files, count).mid(0, count), QStringLiteral("BM_ImportPreviewLooseRecordings"));
}
BENCHMARK(BM_ImportPreviewLooseRecordings)->Arg(500)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ExportRuns5000(benchmark::State& state) {
  QTemporaryDir work;
  QString previous = QDir::currentPath();
  QDir::setCurrent(work.path());
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(work.filePath(QStringLiteral("config"))));
  Program program;
  std::vector<RunRecord> runs;
  for (int i = 1; i <= kMaxRuns; ++i)
    runs.push_back({kMonthNames[static_cast<std::size_t>(i % 12)], static_cast<std::int16_t>(1 + i % 28),
                    static_cast<std::int16_t>(1990 + i / 200), static_cast<std::int16_t>(20 + i % 90), 12.5f,
                    static_cast<std::int16_t>(i % 14), 3, "Easy run, " + std::to_string(i), i % 7 ? "T" : "R"});
  program.runs.load(std::move(runs));
  DialogScript quiet;
  SetDialogScript(&quiet);
  const QString path = work.filePath(QStringLiteral("runs.csv"));
  for (auto _ : state) {
    quiet.saveFiles.push_back(path);
    if (!ExportRuns(nullptr, program.runs)) state.SkipWithError("export failed");
    quiet.shown.clear();
    quiet.fileDialogs.clear();
  }
  SetDialogScript(nullptr);
  QDir::setCurrent(previous);
}
BENCHMARK(BM_ExportRuns5000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace stw

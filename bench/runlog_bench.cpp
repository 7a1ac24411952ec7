// Loading and saving the run log, and the title window's Load offscreen, with 5000 runs.

#include "app/forms.h"
#include "platform/files.h"
#include "platform/seams.h"
#include "runlog/datafiles.h"
#include "main/mainwindow.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace stw {
namespace {

std::string ManyRuns(int count) {
  std::string bytes;
  for (int i = 1; i <= count; ++i) {
    static const char* const kMonths[] = {"January ", "April ", "July ", "October "};
    bytes += std::to_string(i) + ",\"" + kMonths[i % 4] + "\"," + std::to_string(1 + i % 28) + "," +
             std::to_string(1990 + i / 60) + "," + std::to_string(20 + i % 90) + ",12.5," + std::to_string(i % 14) +
             ",3,\"Easy run, " + std::to_string(i) + "\",\"T\"\r\n";
  }
  return bytes;
}

// A working directory holding a run log of the given size for the length of a benchmark.
class WorkingDir {
 public:
  explicit WorkingDir(int runs) : previous_(QDir::currentPath()) {
    QDir::setCurrent(dir_.path());
    QFile file(QStringLiteral("Rezured.dat"));
    file.open(QIODevice::WriteOnly);
    std::string bytes = ManyRuns(runs);
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
  }
  ~WorkingDir() { QDir::setCurrent(previous_); }

 private:
  QTemporaryDir dir_;
  QString previous_;
};

void BM_LoadRunLog5000(benchmark::State& state) {
  WorkingDir dir(5000);
  Program program;
  for (auto _ : state) {
    LoadSummary summary = LoadRunLogFile(program.runs);
    benchmark::DoNotOptimize(summary.setAside);
  }
  if (program.runs.runCount() != 5000) state.SkipWithError("not all runs loaded");
}
BENCHMARK(BM_LoadRunLog5000)->Unit(benchmark::kMillisecond);

void BM_SaveRunLog5000(benchmark::State& state) {
  WorkingDir dir(5000);
  Program program;
  LoadRunLogFile(program.runs);
  for (auto _ : state)
    if (!SaveRunLog(nullptr, program.runs)) state.SkipWithError("save failed");
}
BENCHMARK(BM_SaveRunLog5000)->Unit(benchmark::kMillisecond);

// The start-up from the title window's Load to the main window shown; compare
// the 5000-run figure with the empty one of the same run.
void BM_StartUp(benchmark::State& state) {
  WorkingDir dir(static_cast<int>(state.range(0)));
  ScriptedSeams quiet;
  for (auto _ : state) {
    Program program;
    Forms forms(program);
    forms.start();
    benchmark::DoNotOptimize(forms.mainWindow().isVisible());
    state.PauseTiming();
    forms.unloadAll();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartUp)->Arg(0)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace stw

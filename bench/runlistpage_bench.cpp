// The run list page with a full log: drawing the first page, and printing every
// run to a PDF file.

#include "app/forms.h"
#include "main/mainwindow.h"
#include "platform/printer.h"
#include "platform/seams.h"
#include "runlog/runlistmodel.h"
#include "stats/runlistpagewindow.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QPixmap>
#include <QPushButton>
#include <QTemporaryDir>

#include <string>

namespace stw {
namespace {

// Member order matters: previousDir is read before the constructor body changes directory, and
// forms is destroyed before the program it was built on.
struct FullLog {
  QTemporaryDir dir;
  QString previousDir = QDir::currentPath();
  Program program;
  Forms forms{program};

  FullLog() {
    QDir::setCurrent(dir.path());
    std::vector<RunRecord> runs;
    for (int i = 1; i <= kMaxRuns; ++i) {
      // The day stays within 1 to 28: run 27 gets 28, run 28 gets 1.
      runs.push_back({"September ", static_cast<std::int16_t>(i % 28 + 1), 1995, 45, static_cast<float>(i % 60), 6,
                      static_cast<float>(i % 10), "Long run by the river " + std::to_string(i), "T"});
    }
    program.runs.load(std::move(runs));
    forms.mainWindow().showStartupRuns();
  }
  ~FullLog() {
    forms.unloadAll();
    // This runs before dir is destroyed, so the temporary folder is no longer the working
    // directory when it is removed.
    QDir::setCurrent(previousDir);
  }
};

void BM_FirstPageOfFiveThousandRuns(benchmark::State& state) {
  FullLog log;
  RunListPageWindow& prt = log.forms.runListPageWindow();
  MainWindow& list = log.forms.mainWindow();
  for (auto _ : state) {
    // Each iteration times both this call and the painting below.
    prt.showRunListPreview(&list, list.selectedSlot(), list.runLines->rowCount());
    // Rendering into a pixmap runs the surface's painting whatever the screen does.
    QPixmap drawn = prt.pageSurface->grab();
    benchmark::DoNotOptimize(drawn.cacheKey());
  }
}
BENCHMARK(BM_FirstPageOfFiveThousandRuns)->Unit(benchmark::kMillisecond);

void BM_PrintFiveThousandRunsToPdf(benchmark::State& state) {
  FullLog log;
  ScriptedSeams seams;
  // The PDF goes into the log's temporary folder and is removed with it.
  PrintToPdfFile(log.dir.filePath(QStringLiteral("runs.pdf")));
  RunListPageWindow& prt = log.forms.runListPageWindow();
  MainWindow& list = log.forms.mainWindow();
  // Called once, outside the loop, so that only the clicks are timed.
  prt.showRunListPreview(&list, list.selectedSlot(), list.runLines->rowCount());
  for (auto _ : state) prt.printButton->click();
}
// The count is fixed at five instead of being chosen by the library from the time taken.
BENCHMARK(BM_PrintFiveThousandRunsToPdf)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace stw

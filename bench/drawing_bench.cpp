// What the first graph window costs now that the drawing library is opened for
// it: opening the library alone, and the first graph window with the library.
// Each happens once in a process, so each runs once and alone:
//   stridewise_bench --benchmark_filter=OpenDrawingLibrary
//   stridewise_bench --benchmark_filter=FirstGraphWindow
// Each graph's redraw, against a bare QtCharts view, is timed by a program of
// its own, stridewise_chart_bench (bench/chartredraw.cpp).

#include "app/forms.h"
#include "graphs/graphwindow.h"
#include "platform/drawingloader.h"

#include <benchmark/benchmark.h>

#include <QApplication>

namespace stw {
namespace {

bool Fresh(benchmark::State& state) {
  if (!DrawingLibraryOpened()) return true;
  state.SkipWithError("the library is open already: run this benchmark alone");
  return false;
}

void BM_OpenDrawingLibrary(benchmark::State& state) {
  if (!Fresh(state)) return;
  for (auto _ : state) benchmark::DoNotOptimize(DrawingLibrary());
}
BENCHMARK(BM_OpenDrawingLibrary)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_FirstGraphWindow(benchmark::State& state) {
  if (!Fresh(state)) return;
  Program program;
  Forms forms(program);
  for (auto _ : state) {
    GraphWindow& graph = forms.openGraphWindow();
    graph.show();
    QCoreApplication::sendPostedEvents();
    benchmark::DoNotOptimize(graph.grab());
  }
}
BENCHMARK(BM_FirstGraphWindow)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace stw

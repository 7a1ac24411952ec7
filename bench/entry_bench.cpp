// Save Entry of the run entry window on a full-size log: the sort, the main
// list rebuild and the file rewrite, for a run dated before every other (the
// sort's hardest case) and for one dated after every other.

#include "app/forms.h"
#include "entry/add.h"
#include "platform/seams.h"
#include "runlog/list.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <string>

namespace {

void SaveEntry(benchmark::State& state, const char* year) {
  QTemporaryDir dir;
  QString previous = QDir::currentPath();
  QDir::setCurrent(dir.path());
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.path()));
  stw::ScriptedSeams seams;
  {
    std::string log;
    for (int i = 1; i <= 4999; ++i)
      log += std::to_string(i) + ",\"May \"," + std::to_string(i % 28 + 1) + "," + std::to_string(1995 + i / 400) +
             ",30,0,4,0,\"easy\",\"T\"\r\n";
    QFile file(QStringLiteral("Rezured.dat"));
    file.open(QIODevice::WriteOnly);
    file.write(log.data(), static_cast<qint64>(log.size()));
  }
  stw::Program program;
  stw::Forms forms(program);
  forms.Start();
  const std::vector<stw::RunRecord> loaded = program.runs.runs();
  stw::Add& add = forms.add();
  for (auto _ : state) {
    state.PauseTiming();
    program.runs.Load(std::vector<stw::RunRecord>(loaded));
    add.OpenForNewRun(&forms.list());
    add.monthBox->setText(QStringLiteral("January "));
    add.dayBox->setText(QStringLiteral(" 1"));
    add.yearBox->setText(QString::fromLatin1(year));
    state.ResumeTiming();
    add.saveEntryButton->click();
  }
  if (program.runs.RunCount() != 5000 || !seams.dialogs.shown.empty()) state.SkipWithError("the run was not saved");
  QDir::setCurrent(previous);
}

void BM_SaveEntryDatedFirst(benchmark::State& state) { SaveEntry(state, " 1990"); }
void BM_SaveEntryDatedLast(benchmark::State& state) { SaveEntry(state, " 2030"); }

}  // namespace

BENCHMARK(BM_SaveEntryDatedFirst)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveEntryDatedLast)->Unit(benchmark::kMillisecond);

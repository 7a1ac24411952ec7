// Save Entry of the run entry window on a full-size log: the sort, the main
// list rebuild and the file rewrite, for a run dated before every other (the
// sort's hardest case) and for one dated after every other. The log is in date
// order, as the program keeps it, so the sort has one run to place.

#include "app/forms.h"
#include "entry/add.h"
#include "platform/calendar.h"
#include "platform/seams.h"
#include "runlog/list.h"
#include "runlog/rundates.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <string>

namespace {

// Every run with a calendar date, none before the run in the slot above it.
bool InDateOrder(const std::vector<stw::RunRecord>& runs) {
  long long last = stw::kNoDate;
  for (const stw::RunRecord& run : runs) {
    long long key = stw::SortDateKey(run.month, run.day, run.year);
    if (key == stw::kNoDate || key < last) return false;
    last = key;
  }
  return runs.size() == 4999;
}

void SaveEntry(benchmark::State& state, const char* year) {
  QTemporaryDir dir;
  QString previous = QDir::currentPath();
  QDir::setCurrent(dir.path());
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.path()));
  stw::ScriptedSeams seams;
  {
    // A run a day from 1 January 1995, as the pick lists write the month.
    std::string log;
    int day = 1, month = 0, year = 1995;
    for (int i = 1; i <= 4999; ++i) {
      log += std::to_string(i) + ",\"" + stw::kMonthNames[static_cast<std::size_t>(month)] + "\"," +
             std::to_string(day) + "," + std::to_string(year) + ",30,0,4,0,\"easy\",\"T\"\r\n";
      if (++day > stw::DaysInMonth(year, month + 1)) {
        day = 1;
        if (++month == 12) month = 0, ++year;
      }
    }
    QFile file(QStringLiteral("Rezured.dat"));
    file.open(QIODevice::WriteOnly);
    file.write(log.data(), static_cast<qint64>(log.size()));
  }
  stw::Program program;
  stw::Forms forms(program);
  forms.Start();
  const std::vector<stw::RunRecord> loaded = program.runs.runs();
  if (!InDateOrder(loaded)) {
    state.SkipWithError("the generated log is not in date order");
    QDir::setCurrent(previous);
    return;
  }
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

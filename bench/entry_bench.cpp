// Save Entry of the run entry window on a full-size log: the sort, the main
// list rebuild and the file rewrite, for a run dated before every other (the
// sort's hardest case) and for one dated after every other. The log is in date
// order, as the program keeps it, so the sort has one run to place. And the
// main list's part alone, after a save and after a delete, against a bare list
// of as many lines rewritten in place.

#include "app/forms.h"
#include "entry/addrunwindow.h"
#include "platform/calendar.h"
#include "platform/seams.h"
#include "main/mainwindow.h"
#include "runlog/rundates.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

#include <string>

namespace {

// A run a day from 1 January 1995, as the pick lists write the month.
std::string FullLogFile(int runs) {
  std::string log;
  int day = 1, month = 0, year = 1995;
  for (int i = 1; i <= runs; ++i) {
    log += std::to_string(i) + ",\"" + stw::kMonthNames[static_cast<std::size_t>(month)] + "\"," +
           std::to_string(day) + "," + std::to_string(year) + ",30,0,4,0,\"easy\",\"T\"\r\n";
    if (++day > stw::DaysInMonth(year, month + 1)) {
      day = 1;
      if (++month == 12) month = 0, ++year;
    }
  }
  return log;
}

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
    const std::string log = FullLogFile(4999);
    QFile file(QStringLiteral("Rezured.dat"));
    file.open(QIODevice::WriteOnly);
    file.write(log.data(), static_cast<qint64>(log.size()));
  }
  stw::Program program;
  stw::Forms forms(program);
  forms.start();
  const std::vector<stw::RunRecord> loaded = program.runs.runs();
  if (!InDateOrder(loaded)) {
    state.SkipWithError("the generated log is not in date order");
    QDir::setCurrent(previous);
    return;
  }
  stw::AddRunWindow& add = forms.addRunWindow();
  for (auto _ : state) {
    state.PauseTiming();
    program.runs.load(std::vector<stw::RunRecord>(loaded));
    // A load tells nobody: the list shows it as the start-up does, so that the
    // save's rows are those of a list that shows the log.
    forms.mainWindow().showStartupRuns();
    add.openForNewRun(&forms.mainWindow());
    add.monthBox->setText(QStringLiteral("January "));
    add.dayBox->setText(QStringLiteral(" 1"));
    add.yearBox->setText(QString::fromLatin1(year));
    state.ResumeTiming();
    add.saveEntryButton->click();
  }
  if (program.runs.runCount() != 5000 || !seams.dialogs.shown.empty()) state.SkipWithError("the run was not saved");
  QDir::setCurrent(previous);
}

void BM_SaveEntryDatedFirst(benchmark::State& state) { SaveEntry(state, " 1990"); }
void BM_SaveEntryDatedLast(benchmark::State& state) { SaveEntry(state, " 2030"); }

// The main list following one change of a full log, the file's rewrite left
// out: a run saved dated before every other, or the first run deleted. Either
// renumbers every line after it; the one taken back out, or put back, between
// rounds is not timed.
void ListUpdate(benchmark::State& state, bool deleting) {
  QTemporaryDir dir;
  QString previous = QDir::currentPath();
  QDir::setCurrent(dir.path());
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.path()));
  stw::ScriptedSeams seams;
  {
    const std::string log = FullLogFile(deleting ? 5000 : 4999);
    QFile file(QStringLiteral("Rezured.dat"));
    file.open(QIODevice::WriteOnly);
    file.write(log.data(), static_cast<qint64>(log.size()));
  }
  stw::Program program;
  stw::Forms forms(program);
  forms.start();
  stw::RunLog& runs = program.runs;
  runs.setStore([](stw::RunLog&) { return true; });
  stw::RunRecord first = runs.run(1);
  if (!deleting) first.year = 1990;
  for (auto _ : state) {
    if (deleting) {
      runs.remove(1);
      state.PauseTiming();
      runs.add(first);
    } else {
      runs.add(first);
      state.PauseTiming();
      runs.remove(1);
    }
    state.ResumeTiming();
  }
  if (runs.runCount() != (deleting ? 5000 : 4999)) state.SkipWithError("the log lost runs");
  QDir::setCurrent(previous);
}

void BM_ListUpdateSaveDatedFirst(benchmark::State& state) { ListUpdate(state, false); }
void BM_ListUpdateDelete(benchmark::State& state) { ListUpdate(state, true); }

// The yardstick: a shown list of 5000 items, every line rewritten in place, as
// a list of items follows a change that renumbers them all.
void BM_BareListRebuiltInPlace(benchmark::State& state) {
  QListWidget list;
  list.setUniformItemSizes(true);
  QStringList lines[2];
  for (int i = 1; i <= 5000; ++i) {
    lines[0].append(QStringLiteral(" %1,May , 15, 1995,T").arg(i));
    lines[1].append(QStringLiteral(" %1,May , 15, 1995").arg(i));
  }
  list.addItems(lines[0]);
  list.show();
  int round = 0;
  for (auto _ : state) {
    const QStringList& next = lines[++round % 2];
    list.setUpdatesEnabled(false);
    for (int row = 0; row < list.count(); ++row) list.item(row)->setText(next[row]);
    list.setUpdatesEnabled(true);
  }
}

}  // namespace

BENCHMARK(BM_SaveEntryDatedFirst)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveEntryDatedLast)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListUpdateSaveDatedFirst)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListUpdateDelete)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareListRebuiltInPlace)->Unit(benchmark::kMillisecond);

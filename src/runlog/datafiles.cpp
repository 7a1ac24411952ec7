#include "runlog/datafiles.h"

#include "platform/files.h"
#include "platform/ini.h"

namespace stw {

namespace {
const QString kRunLogName = QStringLiteral("Rezured.dat");
const QString kRunBadName = QStringLiteral("Rezured.bad");

// A save killed part-way leaves its temporary copy beside the file; nothing else
// would ever remove it. Every file the program replaces whole is swept.
void RemoveLeftoversOfKilledSaves() {
  for (const char* name : {"Rezured.dat", "Health.dat", "Rezured.bak", "Health.bak"})
    RemoveSaveLeftovers(DataFilePath(QString::fromLatin1(name)));
  const QString settings = PrivateProfilePath(QStringLiteral("STW.INI"));
  if (!settings.isEmpty()) RemoveSaveLeftovers(settings);
}
}  // namespace

RunLogRead ReadRunLog() {
  RunLogRead read;
  read.dataFile = DataFilePath(kRunLogName);
  ReadResult file = ReadWholeFile(read.dataFile);
  if (!file.error.isEmpty()) {
    read.error = file.error;
    return read;
  }
  read.parsed = ParseRunLogBytes(file.bytes);
  return read;
}

LoadSummary KeepRunLog(RunLog& runs, RunLogRead&& read) {
  RemoveLeftoversOfKilledSaves();
  LoadSummary summary;
  summary.dataFile = read.dataFile;
  runs.FileHoldsUnloadedRuns = false;
  if (!read.error.isEmpty()) {
    runs.Load(std::vector<RunRecord>{});
    summary.error = read.error + QStringLiteral("\n\nThe program starts with an empty run log and will not save over %1.")
                                     .arg(summary.dataFile);
    runs.FileHoldsUnloadedRuns = true;
    return summary;
  }
  const LoadOutcome outcome = std::move(read.parsed.outcome);
  runs.Load(std::move(read.parsed));
  SetAsideLines(DataFilePath(kRunBadName), outcome.setAside, summary);
  NoteBeyondCapacity(summary, QStringLiteral("runs"), kMaxRuns, outcome.beyondCapacity, outcome.firstBeyond,
                     outcome.lastBeyond);
  if (!summary.error.isEmpty()) {
    summary.error += QStringLiteral("\n\nUntil they are kept, the program will not save over %1.").arg(summary.dataFile);
    runs.FileHoldsUnloadedRuns = true;
  }
  return summary;
}

LoadSummary LoadRunLogFile(RunLog& runs) { return KeepRunLog(runs, ReadRunLog()); }

bool SaveRunLog(QWidget* parent, RunLog& runs) {
  const QString path = DataFilePath(kRunLogName);
  if (!SaveDataFile(parent, path, runs.FileHoldsUnloadedRuns, FormatRunLog(runs),
                    QStringLiteral("%1 was not saved: it holds runs that could not be loaded when the program "
                                   "started, and saving would replace them.\n\nYour change is kept while the "
                                   "program runs.")
                        .arg(path),
                    QStringLiteral("\n\nYour change is kept while the program runs; the file on disk is unchanged.")))
    return false;
  // The file is now the log's own copy.
  runs.FileHoldsUnloadedRuns = false;
  return true;
}

void StoreRunLogInFile(RunLog& runs, std::function<QWidget*()> parent) {
  runs.SetStore([parent = std::move(parent)](RunLog& log) { return SaveRunLog(parent(), log); });
}

}  // namespace stw

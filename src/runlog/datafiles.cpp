/*
 * Loads the run log from its data file at start-up and writes it back after changes. ReadRunLog
 * turns the file into a RunLogRead, with a failure carried as text; KeepRunLog uses that result
 * up, fills the log and returns a summary of what went wrong. KeepRunLog and SaveRunLog share the
 * log's fileHoldsUnloadedRuns flag: a load that lost something sets it, SaveDataFile is given it,
 * and a successful save clears it.
 */
#include "runlog/datafiles.h"

#include "platform/files.h"
#include "platform/ini.h"

#include <QFileInfo>

#include <new>

namespace stw {

namespace {
const QString kRunLogName = QStringLiteral("Rezured.dat");
const QString kRunBadName = QStringLiteral("Rezured.bad");

QString FullRunLog() { return QStringLiteral("a run log of %1 runs").arg(kMaxRuns); }

// The other files the program reads, checked at start-up so that one that is
// not a regular file is told of now rather than when it is first needed. None
// of them is read or written while it is so.
QString NotesOnOtherFiles() {
  QString notes;
  const auto note = [&](const QString& path, const QString& text) {
    const QFileInfo info(path);
    // A missing file gets no note, only something else standing at the path, such as a folder.
    if (!info.exists() || info.isFile()) return;
    if (!notes.isEmpty()) notes += QStringLiteral("\n\n");
    notes += NotARegularFileReason(path) + text;
  };
  note(DataFilePath(QStringLiteral("Health.dat")),
       QStringLiteral(" The program will not read the health log from it, and will not save over it."));
  const QString settings = PrivateProfilePath(QStringLiteral("STW.INI"));
  if (!settings.isEmpty())
    note(settings, QStringLiteral(" The program has not read its settings from it, and will not write them to it."));
  return notes;
}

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
  DataFileRead file = ReadDataFile(read.dataFile, FullRunLog());
  // The parsed runs stay empty here; KeepRunLog looks at the error first and does not use them.
  if (!file.error.isEmpty()) {
    read.error = file.error;
    read.refused = file.refused;
    return read;
  }
  // Running out of memory becomes an ordinary read error, so KeepRunLog treats it like a file that
  // could not be read.
  try {
    read.parsed = ParseRunLogBytes(file.bytes);
  } catch (const std::bad_alloc&) {
    read.parsed = {};
    read.error = OutOfMemoryReason(read.dataFile, FullRunLog());
    read.refused = true;
  }
  return read;
}

LoadSummary KeepRunLog(RunLog& runs, RunLogRead&& read) {
  RemoveLeftoversOfKilledSaves();
  LoadSummary summary;
  summary.dataFile = read.dataFile;
  runs.fileHoldsUnloadedRuns = false;
  // Used before anything is loaded and also after a load that broke off, so it empties the log and
  // starts the summary afresh, dropping any text already gathered. When refused is set, the error
  // already says that the file will not be saved over, and only the first sentence is added. The
  // flag is set either way.
  const auto startEmpty = [&](const QString& error, bool refused) {
    runs.load(std::vector<RunRecord>{});
    summary = LoadSummary{};
    summary.dataFile = read.dataFile;
    summary.error = error + (refused ? QStringLiteral("\n\nThe program starts with an empty run log.")
                                     : QStringLiteral("\n\nThe program starts with an empty run log and will not "
                                                      "save over %1.")
                                           .arg(summary.dataFile));
    runs.fileHoldsUnloadedRuns = true;
  };
  if (!read.error.isEmpty()) {
    startEmpty(read.error, read.refused);
  } else {
    try {
      // Taken out before the load, which is handed the rest of the parsed result.
      const LoadOutcome outcome = std::move(read.parsed.outcome);
      runs.load(std::move(read.parsed));
      SetAsideLines(DataFilePath(kRunBadName), outcome.setAside, summary);
      NoteBeyondCapacity(summary, QStringLiteral("runs"), kMaxRuns, outcome.beyondCapacity, outcome.firstBeyond,
                         outcome.lastBeyond);
      // The runs that were read stay loaded; only saving over the file is held back.
      if (!summary.error.isEmpty()) {
        summary.error +=
            QStringLiteral("\n\nUntil they are kept, the program will not save over %1.").arg(summary.dataFile);
        runs.fileHoldsUnloadedRuns = true;
      }
    } catch (const std::bad_alloc&) {
      startEmpty(OutOfMemoryReason(read.dataFile, FullRunLog()), true);
    }
  }
  // Comes last because startEmpty replaces the whole summary and would lose these notes.
  if (const QString notes = NotesOnOtherFiles(); !notes.isEmpty())
    summary.error += (summary.error.isEmpty() ? QString() : QStringLiteral("\n\n")) + notes;
  return summary;
}

LoadSummary LoadRunLogFile(RunLog& runs) { return KeepRunLog(runs, ReadRunLog()); }

bool SaveRunLog(QWidget* parent, RunLog& runs) {
  const QString path = DataFilePath(kRunLogName);
  // When this fails the flag keeps its value, so a file that was protected stays protected for the
  // next attempt.
  if (!SaveDataFile(parent, path, runs.fileHoldsUnloadedRuns, FormatRunLog(runs),
                    QStringLiteral("%1 was not saved: it holds runs that could not be loaded when the program "
                                   "started, and saving would replace them.\n\nYour change is kept while the "
                                   "program runs.")
                        .arg(path),
                    QStringLiteral("\n\nYour change is kept while the program runs; the file on disk is unchanged.")))
    return false;
  // The file is now the log's own copy.
  runs.fileHoldsUnloadedRuns = false;
  return true;
}

void StoreRunLogInFile(RunLog& runs, std::function<QWidget*()> parent) {
  // The parent is asked for at each save, not once here, because the window to show a failure over
  // can change.
  runs.setStore([parent = std::move(parent)](RunLog& log) { return SaveRunLog(parent(), log); });
}

}  // namespace stw

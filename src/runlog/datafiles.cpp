#include "runlog/datafiles.h"

#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/ini.h"
#include "platform/record_line.h"
#include "platform/text.h"

#include <QFileInfo>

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

void SetAsideLines(const QString& badFile, const std::vector<std::string>& lines, LoadSummary& summary) {
  summary.badFile = badFile;
  summary.setAside = static_cast<int>(lines.size());
  if (lines.empty()) return;
  ReadResult existing = ReadWholeFile(badFile);
  if (!existing.error.isEmpty()) {
    summary.error = existing.error;
    summary.setAsideKept = false;
    return;
  }
  const std::string toAdd = LinesNotYetHeld(existing.bytes, lines);
  if (toAdd.empty()) return;
  QString error = AppendToFile(badFile, toAdd);
  if (!error.isEmpty()) {
    summary.error = error;
    summary.setAsideKept = false;
  }
}

RunLogRead ReadRunLog(RunTable& runs) {
  RunLogRead read;
  read.dataFile = DataFilePath(kRunLogName);
  ReadResult file = ReadWholeFile(read.dataFile);
  if (!file.error.isEmpty()) {
    read.error = file.error;
    return read;
  }
  read.outcome = ParseRunLogColumns(file.bytes, runs, read.count);
  return read;
}

LoadSummary KeepRunLog(RunTable& runs, const RunLogRead& read) {
  RemoveLeftoversOfKilledSaves();
  LoadSummary summary;
  summary.dataFile = read.dataFile;
  runs.FileHoldsUnloadedRuns = false;
  if (!read.error.isEmpty()) {
    runs.Clear();
    summary.error = read.error + QStringLiteral("\n\nThe program starts with an empty run log and will not save over %1.")
                                     .arg(summary.dataFile);
    runs.FileHoldsUnloadedRuns = true;
    return summary;
  }
  runs.RunCount = read.count;
  const LoadOutcome& outcome = read.outcome;
  SetAsideLines(DataFilePath(kRunBadName), outcome.setAside, summary);
  NoteBeyondCapacity(summary, QStringLiteral("runs"), kMaxRuns, outcome.beyondCapacity, outcome.firstBeyond,
                     outcome.lastBeyond);
  if (!summary.error.isEmpty()) {
    summary.error += QStringLiteral("\n\nUntil they are kept, the program will not save over %1.").arg(summary.dataFile);
    runs.FileHoldsUnloadedRuns = true;
  }
  return summary;
}

LoadSummary LoadRunLogFile(RunTable& runs) { return KeepRunLog(runs, ReadRunLog(runs)); }

void NoteBeyondCapacity(LoadSummary& summary, const QString& records, int capacity, int count,
                        const std::string& first, const std::string& last) {
  summary.records = records;
  summary.capacity = capacity;
  summary.beyondCapacity = count;
  summary.firstBeyond = FromCp1252(first);
  summary.lastBeyond = FromCp1252(last);
}

void ReportLoadProblems(QWidget* parent, const LoadSummary& summary) {
  QString text;
  if (summary.setAside > 0) {
    const int unreadable = summary.setAside - summary.beyondCapacity;
    if (unreadable > 0)
      text = unreadable == 1 ? QStringLiteral("1 line of %1 could not be read.").arg(summary.dataFile)
                             : QStringLiteral("%1 lines of %2 could not be read.").arg(unreadable).arg(summary.dataFile);
    if (summary.beyondCapacity > 0) {
      // A log in date order has its newest records last: these are the ones set aside.
      QString which = summary.beyondCapacity == 1
                          ? QStringLiteral("The 1 %1 after the %2th, dated %3, has been set aside")
                                .arg(summary.records.chopped(1))
                                .arg(summary.capacity)
                                .arg(summary.firstBeyond)
                          : QStringLiteral("The %1 %2 after the %3th, dated %4 to %5, have been set aside")
                                .arg(summary.beyondCapacity)
                                .arg(summary.records)
                                .arg(summary.capacity)
                                .arg(summary.firstBeyond, summary.lastBeyond);
      if (!text.isEmpty()) text += QLatin1Char(' ');
      text += QStringLiteral("%1 holds more %2 than the program can keep (%3). %4, and from the next save on %1 "
                             "holds only the first %3.")
                  .arg(summary.dataFile, summary.records)
                  .arg(summary.capacity)
                  .arg(which);
    }
    QString where = QFileInfo(summary.badFile).absoluteFilePath();
    QString kept = !summary.setAsideKept ? QStringLiteral(" They are still in %1 but could not be kept in %2.")
                                               .arg(summary.dataFile, where)
                   : summary.setAside == 1 ? QStringLiteral(" It has been kept unchanged in %1.").arg(where)
                                           : QStringLiteral(" They have been kept unchanged in %1.").arg(where);
    text += kept;
  }
  if (!summary.error.isEmpty()) text += (text.isEmpty() ? QString() : QStringLiteral("\n\n")) + summary.error;
  if (!text.isEmpty()) MsgBox(parent, text, BoxStyle::Exclamation);
}

bool SaveDataFile(QWidget* parent, const QString& path, bool fileHoldsUnloadedRecords, const std::string& bytes,
                  const QString& refusal, const QString& afterFailure) {
  if (fileHoldsUnloadedRecords && QFileInfo::exists(path)) {
    MsgBox(parent, refusal, BoxStyle::Critical);
    return false;
  }
  QString error = WriteFileAtomically(path, bytes);
  if (error.isEmpty()) return true;
  MsgBox(parent, error + afterFailure, BoxStyle::Critical);
  return false;
}

bool SaveRunLog(QWidget* parent, RunTable& runs) {
  const QString path = DataFilePath(kRunLogName);
  if (!SaveDataFile(parent, path, runs.FileHoldsUnloadedRuns, FormatRunLog(runs),
                    QStringLiteral("%1 was not saved: it holds runs that could not be loaded when the program "
                                   "started, and saving would replace them.\n\nYour change is kept while the "
                                   "program runs.")
                        .arg(path),
                    QStringLiteral("\n\nYour change is kept while the program runs; the file on disk is unchanged.")))
    return false;
  // The file is now the table's own copy.
  runs.FileHoldsUnloadedRuns = false;
  return true;
}

}  // namespace stw

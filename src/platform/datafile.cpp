/*
 * Stands between a log's data file and the disk: it loads the bytes or says why not, copies
 * rejected lines to a .bad file, tells the user, and saves. A load starts with ReadDataFile; lines
 * rejected afterwards go to SetAsideLines and a full table's surplus to NoteBeyondCapacity. Both
 * fill one LoadSummary, which ReportLoadProblems turns into a single message. Nothing is
 * remembered here between calls, so the caller of SaveDataFile must carry the outcome of the load
 * over as a flag.
 */
#include "platform/datafile.h"

#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/record_line.h"
#include "platform/text.h"

#include <QFileInfo>
#include <QLocale>

#include <new>

namespace stw {

namespace {

// Begins with a space because it is joined to a finished sentence. ReadDataFile sets refused
// wherever its error ends this way, so the promise and the flag go together.
const QString kNotSaved = QStringLiteral(" The program has not read it, and will not save over it.");

// Whole megabytes, rounded up so that a file just past the limit does not read as at it.
QString Megabytes(qint64 bytes) {
  // One byte past 64 MB is 67108865; adding 1048575 gives 68157440, which divides to 65, while
  // exactly 64 MB stays 64.
  const qint64 mb = (bytes + 1024 * 1024 - 1) / (1024 * 1024);
  return QLocale(QLocale::English, QLocale::UnitedStates).toString(mb);
}

}  // namespace

DataFileRead ReadDataFile(const QString& path, const QString& fullLog) {
  DataFileRead read;
  try {
    ReadResult file = ReadWholeFile(path, kMaxDataFileBytes);
    read.exists = file.exists;
    // A missing file is no error: the caller gets exists as false and the rest empty.
    if (!file.exists) return read;
    // The refusals are tested before the plain error: a file that is not regular brings its reason
    // in file.error too, and would otherwise pass as an ordinary read error without refused set.
    if (file.notRegular) {
      read.error = file.error + kNotSaved;
      read.refused = true;
    } else if (file.tooLarge) {
      read.error = QStringLiteral("%1 is %2 MB; %3 is under 1 MB.").arg(path, Megabytes(file.size), fullLog) + kNotSaved;
      read.refused = true;
    } else if (file.outOfMemory) {
      read.error = OutOfMemoryReason(path, fullLog);
      read.refused = true;
    } else if (!file.error.isEmpty()) {
      // bytes stays empty here, so a caller must look at error before it takes the file for an
      // empty log.
      read.error = file.error;
    } else if (LooksLikeUtf16(file.bytes)) {
      read.error = QStringLiteral("%1 is written in UTF-16; the program reads it as Windows text only.").arg(path) +
                   kNotSaved;
      read.refused = true;
    } else {
      read.bytes = std::move(file.bytes);
    }
  } catch (const std::bad_alloc&) {
    // A throw while the file is read or examined ends in the same refusal as the outOfMemory flag,
    // with no partial bytes left.
    read.bytes.clear();
    read.error = OutOfMemoryReason(path, fullLog);
    read.refused = true;
  }
  return read;
}

QString OutOfMemoryReason(const QString& path, const QString& fullLog) {
  // Asked of the file system, since the bytes may never have come into memory; it is 0 if the file
  // has gone by then.
  const qint64 size = QFileInfo(path).size();
  return QStringLiteral("%1 is %2 MB, more than the memory the program could get to read it; %3 is under 1 MB.")
             .arg(path, Megabytes(size), fullLog) +
         kNotSaved;
}

void SetAsideLines(const QString& badFile, const std::vector<std::string>& lines, LoadSummary& summary) {
  summary.badFile = badFile;
  // Counts every line passed in, also those the .bad file already holds, so the user is told how
  // many this load left out.
  summary.setAside = static_cast<int>(lines.size());
  if (lines.empty()) return;
  ReadResult existing = ReadWholeFile(badFile);
  // Without the present contents there is no telling which lines are new, so nothing is appended
  // and the lines count as not kept.
  if (!existing.error.isEmpty()) {
    summary.error = existing.error;
    summary.setAsideKept = false;
    return;
  }
  const std::string toAdd = LinesNotYetHeld(existing.bytes, lines);
  // Nothing new to write: setAsideKept keeps its default of true.
  if (toAdd.empty()) return;
  QString error = AppendToFile(badFile, toAdd);
  if (!error.isEmpty()) {
    summary.error = error;
    summary.setAsideKept = false;
  }
}

// count is a part of setAside, not an addition to it: ReportLoadProblems subtracts one from the
// other.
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
    // With setAside 5 and beyondCapacity 3, 2 lines are reported as unreadable and 3 as past the
    // limit.
    const int unreadable = summary.setAside - summary.beyondCapacity;
    if (unreadable > 0)
      text = unreadable == 1 ? QStringLiteral("1 line of %1 could not be read.").arg(summary.dataFile)
                             : QStringLiteral("%1 lines of %2 could not be read.").arg(unreadable).arg(summary.dataFile);
    // The singular is made by dropping the last letter, "runs" to "run", so records must be a
    // plural in s.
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
      // The first arg() fills %1 and %2 wherever they stand, the next both places of %3; the
      // sentence in which goes in last.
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
  // The error stands alone when no lines were set aside, and otherwise follows their account after
  // a blank line.
  if (!summary.error.isEmpty()) text += (text.isEmpty() ? QString() : QStringLiteral("\n\n")) + summary.error;
  if (!text.isEmpty()) MsgBox(parent, text, BoxStyle::Exclamation);
}

bool SaveDataFile(QWidget* parent, const QString& path, bool fileHoldsUnloadedRecords, const std::string& bytes,
                  const QString& refusal, const QString& afterFailure) {
  // The flag counts only while the file is there: once it has been moved or deleted there are no
  // records in it to lose, and the save goes ahead.
  if (fileHoldsUnloadedRecords && QFileInfo::exists(path)) {
    MsgBox(parent, refusal, BoxStyle::Critical);
    return false;
  }
  QString error = WriteFileAtomically(path, bytes);
  if (error.isEmpty()) return true;
  MsgBox(parent, error + afterFailure, BoxStyle::Critical);
  return false;
}

}  // namespace stw

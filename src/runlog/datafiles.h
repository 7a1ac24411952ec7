#pragma once
// The run log on disk: loading it into the run table at start-up and rewriting it
// after every change. Lines that cannot be read are never lost: they are kept in
// Rezured.bad and the user is told once.

#include "runlog/runtable.h"

#include <QString>

#include <string>
#include <vector>

class QWidget;

namespace stw {

struct LoadSummary {
  QString dataFile;              // the file read
  QString badFile;               // where the lines set aside went
  int setAside = 0;              // how many
  bool setAsideKept = true;      // false when the .bad file could not take them
  QString error;                 // a file that could not be read at all, or the .bad file not written

  // Readable records among those set aside because the table was full: how many,
  // the dates of the first and last, and what the file holds ("runs", "readings").
  int beyondCapacity = 0;
  int capacity = 0;
  QString records;
  QString firstBeyond, lastBeyond;
};

// Fills the run table from Rezured.dat; a missing file is an empty log. Also
// removes what saves killed part-way left beside the program's files.
LoadSummary LoadRunLogFile(RunTable& runs);

// LoadRunLogFile in two steps, so that the file can be read while the title
// window is drawn. ReadRunLog may run on another thread: it reads the file and
// fills the table's slots, but leaves RunCount, so the table still reads as it
// was. KeepRunLog, on the main thread once the read is over, puts the runs in
// and does what else the load does (leftovers, lines set aside).
struct RunLogRead {
  QString dataFile;
  QString error;  // the file could not be read
  LoadOutcome outcome;
  std::int16_t count = 0;
};
RunLogRead ReadRunLog(RunTable& runs);
LoadSummary KeepRunLog(RunTable& runs, const RunLogRead& read);

// Keeps lines set aside in a .bad file beside the data file, adding only the
// lines it does not hold yet. Fills the summary's badFile, setAside and error.
void SetAsideLines(const QString& badFile, const std::vector<std::string>& lines, LoadSummary& summary);

// Fills the summary's account of the records a full table left out.
void NoteBeyondCapacity(LoadSummary& summary, const QString& records, int capacity, int count,
                        const std::string& first, const std::string& last);

// Tells the user what a load set aside or could not read; silent when all was well.
void ReportLoadProblems(QWidget* parent, const LoadSummary& summary);

// The rule that keeps both logs' data safe: a file that still holds records the
// last read could not take in is never written over; otherwise the bytes replace
// the file whole, atomically. On refusal the user reads refusal; on a failed
// write, the reason and then afterFailure. The old file stays as it was then,
// and false comes back.
bool SaveDataFile(QWidget* parent, const QString& path, bool fileHoldsUnloadedRecords, const std::string& bytes,
                  const QString& refusal, const QString& afterFailure);

// Rewrites Rezured.dat from the run table. On failure the old file stays as it
// was, the table keeps the change, and the user is told; returns false then.
// A file that holds runs the start-up could not load is never written over.
bool SaveRunLog(QWidget* parent, RunTable& runs);

}  // namespace stw

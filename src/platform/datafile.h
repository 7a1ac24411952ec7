#pragma once
// The rule that keeps both logs' data safe, and what a load of either log tells
// the user. Lines a load could not read are never lost: they are kept in a .bad
// file beside the data file and the user is told once. A file that still holds
// records the last read could not take in is never written over.

#include <QString>
#include <QtGlobal>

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

  // Readable records among those set aside because the log was full: how many,
  // the dates of the first and last, and what the file holds ("runs", "readings").
  int beyondCapacity = 0;
  int capacity = 0;
  QString records;
  QString firstBeyond, lastBeyond;
};

// No log the program keeps comes near this: 5000 runs or readings are under 1 MB.
constexpr qint64 kMaxDataFileBytes = 64LL * 1024 * 1024;

// A data file's bytes for a load, or why the load must not read it at all: it
// is not a regular file, it is beyond kMaxDataFileBytes, it is written in UTF-16,
// or there is not memory enough for it. fullLog says what the largest log comes
// to ("a run log of 5000 runs"). Each such error names the file and says that it
// will not be saved over; a file that could not be read for another reason (a
// permission, a disk error) gives the reason only.
struct DataFileRead {
  bool exists = false;
  std::string bytes;
  QString error;
  bool refused = false;  // error is one of the refusals above
};
DataFileRead ReadDataFile(const QString& path, const QString& fullLog);

// The refusal for a data file whose load ran out of memory.
QString OutOfMemoryReason(const QString& path, const QString& fullLog);

// Keeps lines set aside in a .bad file beside the data file, adding only the
// lines it does not hold yet. Fills the summary's badFile, setAside and error.
void SetAsideLines(const QString& badFile, const std::vector<std::string>& lines, LoadSummary& summary);

// Fills the summary's account of the records a full table left out.
void NoteBeyondCapacity(LoadSummary& summary, const QString& records, int capacity, int count,
                        const std::string& first, const std::string& last);

// Tells the user what a load set aside or could not read; silent when all was well.
void ReportLoadProblems(QWidget* parent, const LoadSummary& summary);

// A file that still holds records the
// last read could not take in is never written over; otherwise the bytes replace
// the file whole, atomically. On refusal the user reads refusal; on a failed
// write, the reason and then afterFailure. The old file stays as it was then,
// and false comes back.
bool SaveDataFile(QWidget* parent, const QString& path, bool fileHoldsUnloadedRecords, const std::string& bytes,
                  const QString& refusal, const QString& afterFailure);

}  // namespace stw

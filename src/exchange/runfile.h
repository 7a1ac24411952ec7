#pragma once
// One file chosen for import, read a piece at a time so that the window stays
// responsive and memory stays bounded whatever the file's size. Its name's
// suffix picks its format from the table of formats; a name that says nothing
// leaves it to the first bytes, and a file that no format claims is refused.
// Links Qt Core only.

#include "exchange/formats.h"
#include "exchange/runreader.h"

#include <QFile>
#include <QString>

#include <memory>
#include <vector>

namespace stw {

// No recording comes near this; a larger file is refused unread.
constexpr qint64 kMaxImportBytes = 100LL * 1024 * 1024;

struct FileOutcome {
  QString path;
  std::vector<FoundRun> runs;
  QStringList notes;  // on what its reader passed over or changed
  QString error;  // why nothing was taken from the file; empty when it was read
};

class RunFileReading {
 public:
  explicit RunFileReading(const QString& path, qint64 byteLimit = kMaxImportBytes);
  ~RunFileReading();
  RunFileReading(const RunFileReading&) = delete;
  RunFileReading& operator=(const RunFileReading&) = delete;

  // Reads and parses the next piece; false once the file is done.
  bool Step();
  bool done() const { return done_; }
  // What it found; call once it is done.
  FileOutcome Take();

  qint64 bytesRead() const { return read_; }
  qint64 size() const { return size_; }

 private:
  void Open();
  void Feed(const QByteArray& chunk);
  void FinishReading();
  void Fail(const QString& reason);

  FileOutcome outcome_;
  qint64 limit_;
  QFile file_;
  bool opened_ = false;
  bool done_ = false;
  qint64 size_ = 0;
  qint64 read_ = 0;
  std::unique_ptr<RunReader> reader_;  // once the format is known
};

}  // namespace stw

#pragma once
// One file chosen for import, read a piece at a time so that the window stays
// responsive and memory stays bounded whatever the file's size: .gpx and .tcx
// go to the XML reader, .csv to the reader of the program's own export, and
// any other name by its first byte. Links Qt Core only.

#include "exchange/csv.h"
#include "exchange/xmlruns.h"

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
  enum class Kind { Unknown, Xml, Csv };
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
  Kind kind_ = Kind::Unknown;
  XmlRunReader xml_;
  CsvRunReader csv_;
};

}  // namespace stw

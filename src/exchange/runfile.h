#pragma once
// One file chosen for import, read a piece at a time so that the window stays
// responsive and memory stays bounded whatever the file's size. Its name's
// suffix picks its format from the table of formats; a name that says nothing
// leaves it to the first bytes, and a file that no format claims is refused.
// An archive (a zip, a gzipped recording, a tar.gz) is read as a stream by
// ArchiveReading, each recording inside an outcome of its own. Links Qt Core;
// opens libarchive on the first archive.

#include "exchange/fileoutcome.h"
#include "exchange/formats.h"
#include "exchange/runreader.h"

#include <QFile>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace stw {

class ArchiveEntryPool;
class ArchiveReading;

class RunFileReading {
 public:
  explicit RunFileReading(const QString& path, qint64 byteLimit = kMaxImportBytes);
  ~RunFileReading();
  RunFileReading(const RunFileReading&) = delete;
  RunFileReading& operator=(const RunFileReading&) = delete;

  // Asked before each piece, and by the readers between the pieces of work
  // they do at once: once it says true, the reading stops there, refused as
  // cancelled, so that a cancelled import holds no core for longer than a piece.
  void stopWhen(std::function<bool()> cancelled);

  // The recordings inside an archive are offered to pool to be parsed
  // elsewhere while the archive is read on (archive.h).
  void handEntriesTo(ArchiveEntryPool* pool) { pool_ = pool; }

  // Reads and parses the next piece; false once the file is done.
  bool step();
  bool done() const { return done_; }
  bool cancelled() const { return cancelled_; }
  // What it found; call once it is done. An archive gives an outcome for each
  // recording inside and one of its own where it has a note or a refusal.
  std::vector<FileOutcome> takeAll();
  // Once it is done, with a pool: gives what takeAll gives to deliver, now or
  // on the thread that parses the last recording handed off.
  void whenAllRead(std::function<void(std::vector<FileOutcome>)> deliver);
  // The outcome of a file that is not an archive.
  FileOutcome take();

  qint64 bytesRead() const { return read_; }
  qint64 size() const { return size_; }

 private:
  void open();
  void feed(const QByteArray& chunk);
  void finishReading();
  void fail(const QString& reason);

  FileOutcome outcome_;
  qint64 limit_;
  QFile file_;
  bool opened_ = false;
  bool done_ = false;
  qint64 size_ = 0;
  qint64 read_ = 0;
  std::optional<long long> changed_;  // the file's modification time, seconds since 1970
  std::unique_ptr<RunReader> reader_;  // once the format is known
  bool isArchive_ = false;              // by its name, or else by its first bytes
  std::unique_ptr<ArchiveReading> archive_;
  ArchiveEntryPool* pool_ = nullptr;
  std::function<bool()> stop_;
  bool cancelled_ = false;
};

}  // namespace stw

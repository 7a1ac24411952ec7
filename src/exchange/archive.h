#pragma once
// Archives and compressed files: a zip (a whole export of a training service,
// folders inside), a gzipped recording ("1234.fit.gz") and a tar.gz, read
// through libarchive as a stream, a file inside at a time and a piece at a
// time, never unpacked to disk; a recording is read out whole (it is held to
// the limit on a recording, gzipped as it is stored), then parsed a piece at a
// time. A recording inside goes to the reader the table of formats gives it: the format its name names (a ".gz" stripped, the file
// unpacked on the way) when that format also claims its first bytes, else the
// one that does. Only recordings are read from an archive; anything else in it
// (a service's own CSV, pictures, JSON) is passed over and counted in one note.
// Each file inside is held to the import's limit on a recording, and the
// archive as a whole to 100 times its size and 2 GB: beyond either it is
// refused as an archive bomb, and nothing is taken from it, nor from a damaged
// archive. What it keeps is bounded too: the first 20 files refused, the notes
// of the first 20 files with notes, and the files up to kMostArchiveRuns runs,
// each with a note counting the rest. An archive inside (a zip, a tar.gz) is
// read as part of the one holding it, its files named after it
// ("inner.zip/run.fit"), one level deep, every level counted against the same
// limits; an archive inside that one is passed over and named in a note, and a
// damaged one gives nothing while the others are read. The recordings may be
// parsed on other threads (ArchiveEntryPool) while the archive is read on: the
// outcomes still come in the archive's order, bounded as above. Links Qt Core;
// libarchive is opened on the first archive read (platform/archiveloader.h).

#include "exchange/fileoutcome.h"
#include "exchange/runreader.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace stw {

// An archive expands to at most this many times its own size, and never beyond kMaxExpandedBytes.
constexpr qint64 kMaxExpansion = 100;
constexpr qint64 kMaxExpandedBytes = 2LL * 1024 * 1024 * 1024;
// Nor is a larger archive read.
constexpr qint64 kMaxArchiveBytes = kMaxExpandedBytes;
// Twice the runs the log holds: past these, the rest of an archive is not read.
constexpr std::size_t kMostArchiveRuns = 2 * static_cast<std::size_t>(kMaxRuns);
// Enough of a file's head to tell an archive.
constexpr qint64 kArchiveMarkBytes = 4;

bool BeginsLikeZip(std::string_view head);
bool BeginsLikeGzip(std::string_view head);
bool IsArchiveHead(std::string_view head);

// What an archive asks the table of formats about a file inside it.
struct ArchiveTable {
  // Whether a name (the ".gz" stripped) names a kind of recording.
  bool (*namesRecording)(const QString& name);
  // The reader of a file inside, by its name and first bytes; null when it is
  // no recording. nameDecides for a bare .gz, whose name decides as a file's does.
  std::unique_ptr<RunReader> (*readerFor)(const QString& name, std::string_view head, bool nameDecides);
  // The kinds of recording, as a sentence lists them.
  QString (*kinds)();
};

// A file inside an archive, read out of it (still gzipped, when it was), to be
// parsed on whichever thread takes it; its outcome goes to its archive's.
class ArchiveEntryParse {
 public:
  struct Data;
  explicit ArchiveEntryParse(std::unique_ptr<Data> data);
  ~ArchiveEntryParse();
  ArchiveEntryParse(const ArchiveEntryParse&) = delete;
  ArchiveEntryParse& operator=(const ArchiveEntryParse&) = delete;

  // Parses the next piece; false once done, or at once when the import was
  // cancelled or the archive refused.
  bool step();
  // The bytes it holds until it is done.
  qint64 bytes() const;

 private:
  std::unique_ptr<Data> d_;
};

// Where an archive's reading hands the files inside to be parsed elsewhere.
class ArchiveEntryPool {
 public:
  virtual ~ArchiveEntryPool() = default;
  // Takes the file (moving from entry) or leaves it to the reading (false),
  // which then parses it itself before it reads on.
  virtual bool offer(std::unique_ptr<ArchiveEntryParse>& entry) = 0;
};

class ArchiveReading {
 public:
  // Reads the archive at path, open (seekable, at its start) in file, which outlives it.
  ArchiveReading(QFile& file, const QString& path, const ArchiveTable& table, qint64 entryLimit = kMaxImportBytes);
  // Reads an archive held in memory; name, when known, is its file's name.
  ArchiveReading(QByteArray bytes, const QString& name, const ArchiveTable& table,
                 qint64 entryLimit = kMaxImportBytes);
  ~ArchiveReading();
  ArchiveReading(const ArchiveReading&) = delete;
  ArchiveReading& operator=(const ArchiveReading&) = delete;

  // Passed on to the reader of each file inside (RunReader::stopWhen).
  void stopWhen(std::function<bool()> cancelled);
  // The archive's modification time (RunReader::fileChangedAt), for the files
  // inside that give none of their own.
  void fileChangedAt(std::optional<long long> unixSeconds);

  // Offers each recording inside to pool once it is read out of the archive;
  // pool outlives the files it takes.
  void handOff(ArchiveEntryPool* pool);

  // Reads the next piece of the archive; false once it is done.
  bool step();
  // Once it is done: an outcome for each recording inside (named by its entry;
  // a bare .gz's recording is the file's own, one in an archive inside is named
  // "inner.zip/run.fit"), and one for the archive itself when something was
  // passed over or it could not be read. A refused archive gives that one alone.
  // Without a pool.
  std::vector<FileOutcome> take();
  // Once it is done, with a pool: gives the outcomes (as take) to deliver, now
  // or on the thread that parses the last of the files handed off.
  void whenAllRead(std::function<void(std::vector<FileOutcome>)> deliver);

  struct State;

 private:
  std::unique_ptr<State> state_;
};

// The table's reader for archives, for bytes that arrive without a file to
// read as a stream: they are held and read at Finish. The runs of every
// recording inside are its runs; what its readers noted or refused becomes a
// note naming the file inside.
class ArchiveRunReader : public RunReader {
 public:
  explicit ArchiveRunReader(const ArchiveTable& table) : table_(table) {}
  void feed(const QByteArray& chunk) override;
  void finish() override;

 private:
  const ArchiveTable& table_;
  QByteArray bytes_;
};

}  // namespace stw

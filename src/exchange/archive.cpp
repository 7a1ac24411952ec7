#include "exchange/archive.h"

#include "exchange/notecap.h"
#include "platform/archiveloader.h"

#include <QFileInfo>

#include <archive.h>
#include <archive_entry.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <deque>
#include <mutex>

namespace stw {

namespace {

// A file inside is read this much a step, as files of their own are.
constexpr qint64 kPieceBytes = 256 * 1024;
// The archive is read from its file this much at a time.
constexpr qint64 kBlockBytes = 64 * 1024;
// The note on what was passed over names this many.
constexpr qsizetype kNamesInNote = 3;

QString Megabytes(qint64 bytes) { return QString::number(bytes / (1024 * 1024)); }

QString SizeText(qint64 bytes) {
  if (bytes >= kMaxExpandedBytes) return QStringLiteral("%1 GB").arg(bytes / (1024 * 1024 * 1024));
  if (bytes >= 1024 * 1024) return QStringLiteral("%1 MB").arg(Megabytes(bytes));
  return QStringLiteral("%1 KB").arg(bytes / 1024);
}

std::string_view View(const QByteArray& bytes) {
  return std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

QString ErrorOf(archive* a) {
  const char* text = LibArchive().error_string(a);
  return text ? QString::fromLocal8Bit(text) : QStringLiteral("unknown error");
}

QString PathOf(archive_entry* entry) {
  QString path;
  if (const char* utf8 = LibArchive().entry_pathname_utf8(entry))
    path = QString::fromUtf8(utf8);
  else if (const char* bytes = LibArchive().entry_pathname(entry))
    path = QString::fromLatin1(bytes);
  if (path.startsWith(QStringLiteral("./"))) path.remove(0, 2);
  return path;
}

bool NamesTarGz(const QString& name) {
  return name.endsWith(QStringLiteral(".tar.gz"), Qt::CaseInsensitive) ||
         name.endsWith(QStringLiteral(".tgz"), Qt::CaseInsensitive);
}

// An archive inside may be larger than any recording.
bool NamesArchive(const QString& name) {
  return name.endsWith(QStringLiteral(".zip"), Qt::CaseInsensitive) || NamesTarGz(name);
}

QString BombReason(qint64 limit) {
  return limit == kMaxExpandedBytes
             ? QStringLiteral("It expands to more than %1: refused as an archive bomb, and nothing is taken from it.")
                   .arg(SizeText(limit))
             : QStringLiteral("It expands to more than 100 times its size (%1): refused as an archive bomb, and "
                              "nothing is taken from it.")
                   .arg(SizeText(limit));
}

// The first names, and how many more there were.
QString Named(const QStringList& names, qsizetype count) {
  QString text = names.join(QStringLiteral(", "));
  if (count > kNamesInNote) text += QStringLiteral(" and %1 more").arg(count - kNamesInNote);
  return text;
}

QString WithoutGz(QString name) {
  if (name.endsWith(QStringLiteral(".gz"), Qt::CaseInsensitive)) name.chop(3);
  return name;
}

// Where libarchive reads the archive: its file, or bytes in memory.
struct Source {
  QFile* file = nullptr;
  QByteArray memory;
  qint64 at = 0;
  QByteArray block;

  qint64 size() const { return file ? file->size() : memory.size(); }
  qint64 pos() const { return file ? file->pos() : at; }
};

la_ssize_t ReadSource(archive* a, void* data, const void** out) {
  auto* source = static_cast<Source*>(data);
  if (source->file) {
    source->block.resize(kBlockBytes);
    const qint64 n = source->file->read(source->block.data(), kBlockBytes);
    if (n < 0) {
      LibArchive().set_error(a, EIO, "%s", source->file->errorString().toLocal8Bit().constData());
      return ARCHIVE_FATAL;
    }
    *out = source->block.constData();
    return static_cast<la_ssize_t>(n);
  }
  const qint64 n = std::min<qint64>(kBlockBytes, source->memory.size() - source->at);
  *out = source->memory.constData() + source->at;
  source->at += n;
  return static_cast<la_ssize_t>(n);
}

la_int64_t SeekSource(archive*, void* data, la_int64_t offset, int whence) {
  auto* source = static_cast<Source*>(data);
  const qint64 target = whence == SEEK_SET ? offset : whence == SEEK_CUR ? source->pos() + offset : source->size() + offset;
  if (target < 0 || target > source->size()) return ARCHIVE_FATAL;
  if (source->file) {
    if (!source->file->seek(target)) return ARCHIVE_FATAL;
  } else {
    source->at = target;
  }
  return target;
}

la_int64_t SkipSource(archive* a, void* data, la_int64_t request) {
  auto* source = static_cast<Source*>(data);
  const qint64 n = std::min<qint64>(request, source->size() - source->pos());
  if (n <= 0) return 0;
  return SeekSource(a, data, n, SEEK_CUR) < 0 ? ARCHIVE_FATAL : n;
}

// A gzipped file inside an archive, unpacked as it is read out of the archive,
// beginning with the piece that showed it was gzipped.
struct Inner {
  archive* outer = nullptr;
  QByteArray first;
  bool firstGiven = false;
  la_ssize_t outerResult = 0;  // the archive's answer to the last read
  QByteArray block;
};

la_ssize_t ReadInner(archive* a, void* data, const void** out) {
  auto* inner = static_cast<Inner*>(data);
  if (!inner->firstGiven) {
    inner->firstGiven = true;
    *out = inner->first.constData();
    return static_cast<la_ssize_t>(inner->first.size());
  }
  inner->block.resize(kBlockBytes);
  inner->outerResult = LibArchive().read_data(inner->outer, inner->block.data(), static_cast<std::size_t>(kBlockBytes));
  if (inner->outerResult < 0) {
    LibArchive().set_error(a, EIO, "%s", ErrorOf(inner->outer).toLocal8Bit().constData());
    return ARCHIVE_FATAL;
  }
  *out = inner->block.constData();
  return inner->outerResult;
}

}  // namespace

// One file inside, in the archive's order.
struct ArchiveSlot {
  enum class Kind { Read, PassedOver, TooDeep };
  Kind kind = Kind::Read;
  FileOutcome outcome;
  QString name;          // of a file passed over
  bool dropped = false;  // in an archive inside found damaged further on
};

// What the files inside one archive come to, from whichever thread parsed each.
struct ArchiveTally {
  explicit ArchiveTally(const ArchiveTable& formats) : table(formats) {}

  const ArchiveTable& table;
  QString path;
  qint64 entryLimit = kMaxImportBytes;
  qint64 expandLimit = kMaxExpandedBytes;
  std::function<bool()> cancelled;
  std::optional<long long> changed;  // the archive file's modification time
  // By every file inside at every level, counted as it is read.
  std::atomic<qint64> expanded{0};
  std::atomic<bool> refused{false};
  std::atomic<long long> runsRead{0};

  std::mutex lock;
  std::deque<ArchiveSlot> slots;
  QString refusal;
  std::size_t refusalAt = SIZE_MAX;
  int out = 0;  // files handed off and not yet parsed
  bool readingDone = false;
  bool stoppedAtRuns = false;
  std::function<void(std::vector<FileOutcome>)> deliver;

  bool stopped() const { return refused.load() || (cancelled && cancelled()); }

  std::size_t count() {
    const std::lock_guard<std::mutex> hold(lock);
    return slots.size();
  }
  std::size_t add(ArchiveSlot&& slot) {
    const std::lock_guard<std::mutex> hold(lock);
    runsRead += static_cast<long long>(slot.outcome.runs.size());
    slots.push_back(std::move(slot));
    return slots.size() - 1;
  }
  void settle(std::size_t at, FileOutcome&& outcome) {
    const std::lock_guard<std::mutex> hold(lock);
    runsRead += static_cast<long long>(outcome.runs.size());
    slots[at].outcome = std::move(outcome);
  }
  void passOver(std::size_t at, const QString& name) {
    const std::lock_guard<std::mutex> hold(lock);
    slots[at].kind = ArchiveSlot::Kind::PassedOver;
    slots[at].name = name;
  }
  void dropFrom(std::size_t first) {
    const std::lock_guard<std::mutex> hold(lock);
    for (std::size_t i = first; i < slots.size(); ++i) slots[i].dropped = true;
  }
  // The refusal of the file first in the archive's order stands.
  void refuse(const QString& reason, std::size_t at) {
    const std::lock_guard<std::mutex> hold(lock);
    if (at < refusalAt || refusal.isEmpty()) {
      refusalAt = at;
      refusal = reason;
    }
    refused = true;
  }
  // Counts what the file at slot at expanded to; false, the archive refused, past the limit.
  bool charge(qint64 bytes, std::size_t at) {
    if (bytes <= 0) return !refused;
    if (expanded.fetch_add(bytes) + bytes <= expandLimit) return !refused;
    refuse(BombReason(expandLimit), at);
    return false;
  }
  void lend() {
    const std::lock_guard<std::mutex> hold(lock);
    ++out;
  }
  void unlend() {
    const std::lock_guard<std::mutex> hold(lock);
    --out;
  }
  void handedBack() {
    std::function<void(std::vector<FileOutcome>)> give;
    {
      const std::lock_guard<std::mutex> hold(lock);
      if (--out == 0 && readingDone) give = std::move(deliver);
    }
    if (give) give(collect());
  }
  void readingEnds(std::function<void(std::vector<FileOutcome>)> give) {
    {
      const std::lock_guard<std::mutex> hold(lock);
      readingDone = true;
      if (out > 0) {
        deliver = std::move(give);
        return;
      }
    }
    give(collect());
  }

  // The outcomes in the archive's order, kept as the archive keeps them: an
  // archive of a million broken files lists the first few and counts the rest;
  // of a million files with notes, it keeps the notes of the first few.
  std::vector<FileOutcome> collect() {
    const std::lock_guard<std::mutex> hold(lock);
    std::vector<FileOutcome> outcomes;
    FileOutcome own;
    own.path = path;
    if (refused) {
      own.error = refusal;
      outcomes.push_back(std::move(own));
      return outcomes;
    }
    QStringList passedOver, tooDeep;
    qsizetype passedOverCount = 0, tooDeepCount = 0;
    long long refusedLeftOut = 0, notedLeftOut = 0;
    int refusedListed = 0, notedListed = 0;
    std::size_t runsKept = 0;
    bool runsFull = stoppedAtRuns;
    for (ArchiveSlot& slot : slots) {
      if (slot.dropped) continue;
      if (runsKept >= kMostArchiveRuns) {
        runsFull = true;
        break;
      }
      if (slot.kind == ArchiveSlot::Kind::PassedOver) {
        if (passedOverCount++ < kNamesInNote) passedOver << slot.name;
        continue;
      }
      if (slot.kind == ArchiveSlot::Kind::TooDeep) {
        if (tooDeepCount++ < kNamesInNote) tooDeep << slot.name;
        continue;
      }
      FileOutcome& outcome = slot.outcome;
      if (!outcome.error.isEmpty()) {
        if (refusedListed == kNotesOfAKind) {
          ++refusedLeftOut;
          continue;
        }
        ++refusedListed;
      } else if (!outcome.notes.isEmpty()) {
        if (notedListed == kNotesOfAKind) {
          ++notedLeftOut;
          outcome.notes.clear();
        } else {
          ++notedListed;
        }
      }
      runsKept += outcome.runs.size();
      outcomes.push_back(std::move(outcome));
    }
    if (passedOverCount > 0)
      own.notes << (passedOverCount == 1
                        ? QStringLiteral("1 file in it is not a recording and was passed over: %1.")
                              .arg(Named(passedOver, passedOverCount))
                        : QStringLiteral("%1 files in it are not recordings and were passed over: %2.")
                              .arg(passedOverCount)
                              .arg(Named(passedOver, passedOverCount)));
    if (tooDeepCount > 0)
      own.notes << (tooDeepCount == 1
                        ? QStringLiteral("1 archive inside an archive in it was passed over (archives inside "
                                         "archives are read one level deep): %1.")
                              .arg(Named(tooDeep, tooDeepCount))
                        : QStringLiteral("%1 archives inside archives in it were passed over (archives inside "
                                         "archives are read one level deep): %2.")
                              .arg(tooDeepCount)
                              .arg(Named(tooDeep, tooDeepCount)));
    if (notedLeftOut > 0)
      own.notes << QStringLiteral("Notes on %1 more files in it were left out: those on the first %2 are listed.")
                       .arg(QString::fromStdString(GroupedCount(notedLeftOut)))
                       .arg(kNotesOfAKind);
    if (runsFull)
      own.notes << QStringLiteral("After %1 runs, more than twice the %2 the run log holds, the rest of the files "
                                  "in it were not read.")
                       .arg(QString::fromStdString(GroupedCount(static_cast<long long>(runsKept))))
                       .arg(kMaxRuns);
    if (outcomes.empty()) {
      own.error = QStringLiteral("It holds no recording of a kind the program reads (%1).").arg(table.kinds());
      // A refusal's notes are not shown beside it: the archive left unread is the likely reason.
      if (tooDeepCount > 0) own.error += QLatin1Char(' ') + own.notes[passedOverCount > 0 ? 1 : 0];
    }
    if (refusedLeftOut > 0) {
      // Listed among the files not read, after the last of them.
      FileOutcome more;
      more.path = path;
      more.error = QString::fromStdString(MoreLikeTheOneAbove(refusedLeftOut));
      outcomes.push_back(std::move(more));
    }
    if (!own.notes.isEmpty() || !own.error.isEmpty()) outcomes.insert(outcomes.begin(), std::move(own));
    return outcomes;
  }
};

struct ArchiveEntryParse::Data {
  std::shared_ptr<ArchiveTally> tally;
  std::size_t slot = 0;
  QString storedName;  // as the archive names it
  QString name;        // as the table of formats sees it
  QByteArray bytes;
  qint64 at = 0;
  qint64 declared = 0;
  qint64 counted = 0;  // charged beyond declared
  qint64 produced = 0;
  bool gzipped = false;
  std::optional<long long> changed;  // its own modification time, else the archive's
  bool handedOut = false;
  bool done = false;
  archive* inflater = nullptr;
  QByteArray piece;
  FileOutcome outcome;
  std::unique_ptr<RunReader> reader;  // made on the first bytes; after bytes, as it may share them

  ~Data() {
    reader.reset();
    if (inflater) LibArchive().read_free(inflater);
  }

  bool end() {
    done = true;
    reader.reset();
    bytes = QByteArray();
    piece = QByteArray();
    if (inflater) LibArchive().read_free(inflater);
    inflater = nullptr;
    if (handedOut) tally->handedBack();
    return false;
  }
  bool fails(const QString& reason) {
    outcome.error = reason;
    outcome.runs.clear();
    tally->settle(slot, std::move(outcome));
    return end();
  }

  // The next piece of a gzipped file, unpacked; false once it has failed.
  bool inflatePiece(bool* last) {
    if (!inflater) {
      inflater = LibArchive().read_new();
      LibArchive().read_support_filter_gzip(inflater);
      LibArchive().read_support_format_raw(inflater);
      archive_entry* entry = nullptr;
      if (LibArchive().read_open_memory(inflater, bytes.constData(), static_cast<std::size_t>(bytes.size())) !=
              ARCHIVE_OK ||
          LibArchive().read_next_header(inflater, &entry) != ARCHIVE_OK)
        return fails(QStringLiteral("It is damaged (%1).").arg(ErrorOf(inflater)));
    }
    piece.resize(kPieceBytes);
    qint64 have = 0;
    while (have < kPieceBytes) {
      const la_ssize_t n =
          LibArchive().read_data(inflater, piece.data() + have, static_cast<std::size_t>(kPieceBytes - have));
      if (n == 0) {
        *last = true;
        break;
      }
      if (n < 0) return fails(QStringLiteral("It is damaged (%1).").arg(ErrorOf(inflater)));
      have += n;
    }
    piece.resize(have);
    produced += have;
    // What it unpacks to beyond its gzipped size counts toward the archive's limit.
    const qint64 beyond = std::max<qint64>(0, produced - declared) - counted;
    counted += beyond;
    if (!tally->charge(beyond, slot)) return end();
    if (produced > tally->entryLimit)
      return fails(QStringLiteral("It is larger than any recording of a run (at most %1 MB are read).")
                       .arg(Megabytes(tally->entryLimit)));
    return true;
  }

  bool step() {
    if (done) return false;
    if (tally->stopped()) return end();
    bool last = false;
    if (gzipped) {
      if (!inflatePiece(&last)) return false;
    } else {
      piece = bytes.mid(at, kPieceBytes);
      at += piece.size();
      last = at >= bytes.size();
    }
    if (!reader) {
      reader = tally->table.readerFor(name, View(piece), false);
      if (!reader) {
        tally->passOver(slot, storedName);
        return end();
      }
      if (tally->cancelled) reader->stopWhen(tally->cancelled);
      reader->fileChangedAt(changed);
    }
    if (!piece.isEmpty()) reader->feed(piece);
    if (reader->failed()) return fails(reader->error());
    if (!last) return true;
    reader->finish();
    if (reader->failed()) return fails(reader->error());
    outcome.runs = std::move(reader->runs());
    outcome.notes = reader->notes();
    tally->settle(slot, std::move(outcome));
    return end();
  }
};

ArchiveEntryParse::ArchiveEntryParse(std::unique_ptr<Data> data) : d_(std::move(data)) {}
ArchiveEntryParse::~ArchiveEntryParse() = default;
bool ArchiveEntryParse::step() { return d_->step(); }
qint64 ArchiveEntryParse::bytes() const { return d_->bytes.size(); }

bool BeginsLikeZip(std::string_view head) {
  // A local file header, or the end record of an empty archive.
  return head.starts_with(std::string_view("PK\x03\x04", 4)) || head.starts_with(std::string_view("PK\x05\x06", 4));
}

bool BeginsLikeGzip(std::string_view head) { return head.starts_with("\x1F\x8B"); }

bool IsArchiveHead(std::string_view head) { return BeginsLikeZip(head) || BeginsLikeGzip(head); }

struct ArchiveReading::State {
  enum class At { Header, Entry, Parsing, Skipping };

  // An archive being read: the one chosen, or an archive inside it, read as
  // the one holding it gives its bytes.
  struct Level {
    archive* handle = nullptr;
    std::unique_ptr<Inner> feed;
    QString prefix;  // the archive inside's own name and a slash, before its files' names
    std::size_t firstSlot = 0;
    // Its file being read.
    At at = At::Header;
    FileOutcome current;
    QString storedName;  // as the archive names it, after the prefix
    QString name;        // as the table of formats sees it
    qint64 declared = 0;
    qint64 read = 0;
    qint64 counted = 0;  // charged beyond declared
    bool sized = false;  // declared by the archive
    bool decided = false;
    bool gzipped = false;
    std::optional<long long> changed;  // its own modification time, else the archive's
    std::unique_ptr<RunReader> reader;
    QByteArray held;  // what is read of it so far
  };

  explicit State(const ArchiveTable& formats) : tally(std::make_shared<ArchiveTally>(formats)) {}

  std::shared_ptr<ArchiveTally> tally;
  Source source;
  bool opened = false;
  bool done = false;
  bool bare = false;  // a gzipped file of its own, not an archive of files
  bool zip = false;
  std::vector<std::unique_ptr<Level>> levels;
  ArchiveEntryPool* pool = nullptr;
  std::unique_ptr<ArchiveEntryParse> parsing;  // parsed here: no pool, or the pool full
  QByteArray piece;

  ~State() {
    parsing.reset();
    closeLevels();
  }

  const ArchiveTable& table() const { return tally->table; }
  qint64 entryLimit() const { return tally->entryLimit; }

  // An archive inside reads from the one holding it: it goes first.
  void popLevel() {
    Level& level = *levels.back();
    level.reader.reset();
    if (level.handle) LibArchive().read_free(level.handle);
    levels.pop_back();
  }
  void closeLevels() {
    while (!levels.empty()) popLevel();
  }

  void open() {
    if (!ArchiveLibrary()) return refuse(ArchiveLibraryProblem());
    opened = true;
    const qint64 size = source.size();
    tally->expandLimit = std::min(kMaxExpandedBytes, std::max<qint64>(size, 1) * kMaxExpansion);
    const QByteArray head = source.file ? source.file->peek(kArchiveMarkBytes) : source.memory.left(kArchiveMarkBytes);
    levels.push_back(std::make_unique<Level>());
    archive* outer = levels.back()->handle = LibArchive().read_new();
    // Only gzip among the filters: some of the others would start outside programs.
    LibArchive().read_support_filter_gzip(outer);
    LibArchive().read_support_format_zip(outer);
    LibArchive().read_support_format_tar(outer);
    // Raw takes any bytes at all, so it is offered only for a gzip stream.
    if (BeginsLikeGzip(View(head))) LibArchive().read_support_format_raw(outer);
    LibArchive().read_set_read_callback(outer, ReadSource);
    LibArchive().read_set_seek_callback(outer, SeekSource);
    LibArchive().read_set_skip_callback(outer, SkipSource);
    LibArchive().read_set_callback_data(outer, &source);
    if (LibArchive().read_open1(outer) != ARCHIVE_OK) {
      // A name that says archive is not enough; the first bytes must say so too.
      if (IsArchiveHead(View(head))) return damaged(outer);
      refuse(QStringLiteral("It is not an archive the program reads (%1).").arg(ErrorOf(outer)));
    }
  }

  void refuse(const QString& reason) {
    tally->refuse(reason, tally->count());
    finish();
  }

  void damaged(archive* a) {
    refuse(QStringLiteral("The archive is damaged (%1): nothing is taken from it.").arg(ErrorOf(a)));
  }

  // Counts bytes expanded by the file being read; false once the archive is refused.
  bool charge(qint64 bytes) {
    if (tally->charge(bytes, tally->count())) return true;
    finish();
    return false;
  }

  void nextHeader() {
    Level& level = *levels.back();
    archive_entry* entry = nullptr;
    const int result = LibArchive().read_next_header(level.handle, &entry);
    if (result == ARCHIVE_EOF) return levels.size() > 1 ? leaveInside() : finish();
    if (result < ARCHIVE_WARN) return levels.size() > 1 ? insideFails() : damaged(level.handle);
    if (levels.size() == 1) {
      bare = LibArchive().format(level.handle) == ARCHIVE_FORMAT_RAW;
      zip = (LibArchive().format(level.handle) & ARCHIVE_FORMAT_BASE_MASK) == ARCHIVE_FORMAT_ZIP;
    }
    // Folders and links hold nothing of their own.
    if (LibArchive().entry_filetype(entry) != AE_IFREG) return;
    if (tally->runsRead >= static_cast<long long>(kMostArchiveRuns)) {
      tally->stoppedAtRuns = true;
      return finish();
    }
    level.storedName = bare ? QFileInfo(tally->path).fileName() : level.prefix + PathOf(entry);
    level.name = WithoutGz(level.storedName);
    level.current = FileOutcome{};
    level.current.path = tally->path;
    if (!bare) level.current.entry = level.name;
    level.sized = LibArchive().entry_size_is_set(entry);
    level.declared = level.sized ? std::max<la_int64_t>(0, LibArchive().entry_size(entry)) : 0;
    level.changed =
        LibArchive().entry_mtime_is_set(entry) ? std::optional<long long>(LibArchive().entry_mtime(entry)) : tally->changed;
    level.read = 0;
    level.counted = 0;
    level.decided = false;
    level.gzipped = false;
    level.reader.reset();
    level.held = QByteArray();
    if (!charge(level.declared)) return;
    if (level.declared > entryLimit() && !NamesArchive(level.storedName)) {
      if (bare || table().namesRecording(level.name))
        entryFails(QStringLiteral("It is %1 MB, larger than any recording of a run (at most %2 MB are read).")
                       .arg(Megabytes(level.declared), Megabytes(entryLimit())));
      else
        passOver();
      return skip();
    }
    level.at = At::Entry;
  }

  // Reads up to a piece of the file inside; false, with the file or the archive
  // refused, when that fails.
  bool readPiece(bool* end) {
    Level& level = *levels.back();
    piece.resize(kPieceBytes);
    qint64 have = 0;
    *end = false;
    while (have < kPieceBytes) {
      const la_ssize_t n =
          LibArchive().read_data(level.handle, piece.data() + have, static_cast<std::size_t>(kPieceBytes - have));
      if (n == 0) {
        *end = true;
        break;
      }
      if (n < 0) {
        if (levels.size() > 1 && level.feed->outerResult == ARCHIVE_FATAL) {
          damaged(levels.front()->handle);
        } else if (n == ARCHIVE_FATAL) {
          if (levels.size() > 1) insideFails();
          else damaged(level.handle);
        } else {
          entryFails(QStringLiteral("It is damaged (%1).").arg(ErrorOf(level.handle)));
          // The archive is left where it can go on to the next file.
          endEntry();
        }
        return false;
      }
      have += n;
    }
    piece.resize(have);
    level.read += have;
    const qint64 beyond = std::max<qint64>(0, level.read - level.declared) - level.counted;
    level.counted += beyond;
    return charge(beyond);
  }

  void readEntry() {
    Level& level = *levels.back();
    bool end = false;
    if (!readPiece(&end)) return;
    if (!level.decided) {
      level.decided = true;
      const std::string_view head = View(piece);
      if (BeginsLikeZip(head) || (BeginsLikeGzip(head) && NamesTarGz(level.storedName))) {
        if (levels.size() == 1) return enterInside();
        addSlot(ArchiveSlot::Kind::TooDeep);
        return end ? endEntry() : skip();
      }
      if (level.declared > entryLimit()) {
        passOver();
        return end ? endEntry() : skip();
      }
      if (!bare && BeginsLikeGzip(head)) {
        level.gzipped = true;  // unpacked where it is parsed
      } else {
        level.reader = table().readerFor(level.name, head, bare);
        if (!level.reader) {
          if (bare)
            entryFails(piece.isEmpty() ? QStringLiteral("The file is empty.")
                                       : QStringLiteral("It holds no recording of a kind the program reads (%1).")
                                             .arg(table().kinds()));
          else
            passOver();
          return end ? endEntry() : skip();
        }
        if (tally->cancelled) level.reader->stopWhen(tally->cancelled);
        level.reader->fileChangedAt(level.changed);
      }
    }
    // Copied, not shared: the piece is read into again while another thread parses what is held.
    level.held.append(piece.constData(), piece.size());
    if (level.read > entryLimit()) {
      entryFails(QStringLiteral("It is larger than any recording of a run (at most %1 MB are read).")
                     .arg(Megabytes(entryLimit())));
      return skip();
    }
    if (end) handOn();
  }

  // The file is read out of the archive: parsed elsewhere when the pool takes it, else here.
  void handOn() {
    Level& level = *levels.back();
    auto data = std::make_unique<ArchiveEntryParse::Data>();
    data->tally = tally;
    data->slot = addSlot(ArchiveSlot::Kind::Read);
    data->storedName = level.storedName;
    data->name = level.name;
    data->bytes = std::move(level.held);
    data->declared = level.declared;
    data->counted = level.counted;
    data->gzipped = level.gzipped;
    data->changed = level.changed;
    data->reader = std::move(level.reader);
    data->outcome = std::move(level.current);
    ArchiveEntryParse::Data* raw = data.get();
    auto entry = std::make_unique<ArchiveEntryParse>(std::move(data));
    if (pool && !bare) {
      raw->handedOut = true;
      tally->lend();
      if (pool->offer(entry)) return endEntry();
      raw->handedOut = false;
      tally->unlend();
    }
    parsing = std::move(entry);
    level.at = At::Parsing;
  }

  void parsePiece() {
    if (parsing->step()) return;
    parsing.reset();
    endEntry();
  }

  // Reads an archive inside as part of this one, its first piece read already.
  void enterInside() {
    Level& holder = *levels.back();
    auto inside = std::make_unique<Level>();
    inside->feed = std::make_unique<Inner>();
    inside->feed->outer = holder.handle;
    inside->feed->first = std::move(piece);
    // A gzipped zip of its own holds the files: they are named as the zip's would be.
    if (!bare) inside->prefix = holder.storedName + QLatin1Char('/');
    inside->firstSlot = tally->count();
    archive* handle = inside->handle = LibArchive().read_new();
    LibArchive().read_support_filter_gzip(handle);
    LibArchive().read_support_format_zip(handle);
    LibArchive().read_support_format_tar(handle);
    Inner* feed = inside->feed.get();
    levels.push_back(std::move(inside));
    if (LibArchive().read_open(handle, feed, nullptr, ReadInner, nullptr) != ARCHIVE_OK) {
      if (feed->outerResult == ARCHIVE_FATAL) return damaged(levels.front()->handle);
      insideFails();
    }
  }

  void leaveInside() {
    popLevel();
    skip();
  }

  // A damaged archive inside gives nothing, and the one holding it reads on.
  void insideFails() {
    const QString why = ErrorOf(levels.back()->handle);
    tally->dropFrom(levels.back()->firstSlot);
    popLevel();
    Level& holder = *levels.back();
    holder.current.entry = holder.storedName;
    entryFails(QStringLiteral("It is a damaged archive (%1): nothing is taken from it.").arg(why));
    skip();
  }

  std::size_t addSlot(ArchiveSlot::Kind kind) {
    ArchiveSlot slot;
    slot.kind = kind;
    slot.name = levels.back()->storedName;
    return tally->add(std::move(slot));
  }

  void passOver() { addSlot(ArchiveSlot::Kind::PassedOver); }

  void entryFails(const QString& reason) {
    Level& level = *levels.back();
    ArchiveSlot slot;
    slot.outcome = std::move(level.current);
    slot.outcome.error = reason;
    slot.outcome.runs.clear();
    tally->add(std::move(slot));
  }

  void endEntry() {
    Level& level = *levels.back();
    level.reader.reset();
    level.held = QByteArray();
    level.at = At::Header;
    // A gzip stream holds one file, and reading on to its end would only expand the rest.
    if (bare && levels.size() == 1) finish();
  }

  // Passes over the rest of the file inside: a zip seeks past it, an archive
  // inside reads past what the file was declared to hold; a stream, or a file
  // of no declared size, is read through, a piece a step, so that a cancel is
  // not kept waiting, and what it expands to is counted.
  void skip() {
    Level& level = *levels.back();
    level.reader.reset();
    level.held = QByteArray();
    if (bare) return endEntry();
    if (levels.size() == 1 ? zip : level.sized) {
      if (LibArchive().read_data_skip(level.handle) == ARCHIVE_FATAL) {
        if (levels.size() > 1 && level.feed->outerResult != ARCHIVE_FATAL) return insideFails();
        return damaged(levels.front()->handle);
      }
      return endEntry();
    }
    level.at = At::Skipping;
  }

  void skipPiece() {
    bool end = false;
    if (!readPiece(&end)) return;
    if (end) endEntry();
  }

  void finish() {
    if (done) return;
    done = true;
    parsing.reset();
    closeLevels();
  }
};

ArchiveReading::ArchiveReading(QFile& file, const QString& path, const ArchiveTable& table, qint64 entryLimit)
    : state_(std::make_unique<State>(table)) {
  state_->source.file = &file;
  state_->tally->path = path;
  state_->tally->entryLimit = entryLimit;
}

ArchiveReading::ArchiveReading(QByteArray bytes, const QString& name, const ArchiveTable& table, qint64 entryLimit)
    : state_(std::make_unique<State>(table)) {
  state_->source.memory = std::move(bytes);
  state_->tally->path = name;
  state_->tally->entryLimit = entryLimit;
}

ArchiveReading::~ArchiveReading() = default;

void ArchiveReading::stopWhen(std::function<bool()> cancelled) { state_->tally->cancelled = std::move(cancelled); }

void ArchiveReading::fileChangedAt(std::optional<long long> unixSeconds) { state_->tally->changed = unixSeconds; }

void ArchiveReading::handOff(ArchiveEntryPool* pool) { state_->pool = pool; }

bool ArchiveReading::step() {
  State& s = *state_;
  if (s.done) return false;
  if (!s.opened) {
    s.open();
    return !s.done;
  }
  // A file parsed elsewhere may have found the archive a bomb.
  if (s.tally->refused) {
    s.finish();
    return false;
  }
  switch (s.levels.back()->at) {
    case State::At::Header: s.nextHeader(); break;
    case State::At::Entry: s.readEntry(); break;
    case State::At::Parsing: s.parsePiece(); break;
    case State::At::Skipping: s.skipPiece(); break;
  }
  return !s.done;
}

std::vector<FileOutcome> ArchiveReading::take() { return state_->tally->collect(); }

void ArchiveReading::whenAllRead(std::function<void(std::vector<FileOutcome>)> deliver) {
  state_->tally->readingEnds(std::move(deliver));
}

void ArchiveRunReader::feed(const QByteArray& chunk) { bytes_ += chunk; }

void ArchiveRunReader::finish() {
  ArchiveReading reading(std::move(bytes_), QString(), table_);
  bytes_ = QByteArray();
  reading.stopWhen(cancelCheck());
  reading.fileChangedAt(fileChanged());
  while (reading.step()) {
    if (cancelled()) return failCancelled();
  }
  QString firstError;
  for (FileOutcome& outcome : reading.take()) {
    const QString who = outcome.entry.isEmpty() ? QString() : outcome.entry + QStringLiteral(": ");
    if (!outcome.error.isEmpty()) {
      if (firstError.isEmpty()) firstError = who + outcome.error;
      // The archive lists only the first few it refused, and counts the rest.
      notes_ << who + outcome.error;
      continue;
    }
    for (const QString& text : outcome.notes) note("noted", who + text);
    for (FoundRun& run : outcome.runs) runs_.push_back(std::move(run));
  }
  if (runs_.empty()) fail(firstError.isEmpty() ? QStringLiteral("It holds no runs.") : firstError);
}

}  // namespace stw

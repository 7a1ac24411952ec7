#include "exchange/archive.h"

#include "exchange/notecap.h"
#include "platform/archiveloader.h"

#include <QFileInfo>

#include <archive.h>
#include <archive_entry.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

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

bool BeginsLikeZip(std::string_view head) {
  // A local file header, or the end record of an empty archive.
  return head.starts_with(std::string_view("PK\x03\x04", 4)) || head.starts_with(std::string_view("PK\x05\x06", 4));
}

bool BeginsLikeGzip(std::string_view head) { return head.starts_with("\x1F\x8B"); }

bool IsArchiveHead(std::string_view head) { return BeginsLikeZip(head) || BeginsLikeGzip(head); }

struct ArchiveReading::State {
  enum class At { Header, Entry, Skipping };

  explicit State(const ArchiveTable& formats) : table(formats) {}

  const ArchiveTable& table;
  Source source;
  QString path;
  qint64 entryLimit = kMaxImportBytes;
  qint64 expandLimit = 0;
  archive* outer = nullptr;
  bool opened = false;
  bool done = false;
  bool bare = false;  // a gzipped file of its own, not an archive of files
  bool zip = false;
  std::vector<FileOutcome> outcomes;
  QString refusal;
  // The first names of the files passed over, and how many there were.
  QStringList passedOver;
  qsizetype passedOverCount = 0;
  // Files inside refused past the first kNotesOfAKind, which alone are listed.
  long long refusedLeftOut = 0;
  int refusedListed = 0;
  // Files inside with notes past the first kNotesOfAKind, whose notes are left out.
  long long notedLeftOut = 0;
  int notedListed = 0;
  std::size_t runsKept = 0;
  bool runsFull = false;  // the files after kMostArchiveRuns runs were not read
  qint64 expanded = 0;  // by the files inside before the one being read

  // The file inside being read.
  At at = At::Header;
  FileOutcome current;
  QString storedName;  // as the archive names it
  QString name;        // as the table of formats sees it
  qint64 declared = 0;
  qint64 read = 0;
  bool decided = false;
  std::unique_ptr<Inner> innerSource;
  archive* inner = nullptr;
  std::unique_ptr<RunReader> reader;
  QByteArray piece;
  std::function<bool()> cancelled;

  ~State() {
    closeInner();
    if (outer) LibArchive().read_free(outer);
  }

  void closeInner() {
    if (inner) LibArchive().read_free(inner);
    inner = nullptr;
    innerSource.reset();
  }

  void open() {
    if (!ArchiveLibrary()) return refuse(ArchiveLibraryProblem());
    opened = true;
    const qint64 size = source.size();
    expandLimit = std::min(kMaxExpandedBytes, std::max<qint64>(size, 1) * kMaxExpansion);
    const QByteArray head = source.file ? source.file->peek(kArchiveMarkBytes) : source.memory.left(kArchiveMarkBytes);
    outer = LibArchive().read_new();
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
    if (refusal.isEmpty()) refusal = reason;
    finish();
  }

  void damaged(archive* a) {
    refuse(QStringLiteral("The archive is damaged (%1): nothing is taken from it.").arg(ErrorOf(a)));
  }

  // Whether the archive, the file being read counted as entryBytes, is within its limit.
  bool withinLimit(qint64 entryBytes) {
    if (expanded + entryBytes <= expandLimit) return true;
    refuse(expandLimit == kMaxExpandedBytes
               ? QStringLiteral("It expands to more than %1: refused as an archive bomb, and nothing is taken "
                                "from it.")
                     .arg(SizeText(expandLimit))
               : QStringLiteral("It expands to more than 100 times its size (%1): refused as an archive bomb, "
                                "and nothing is taken from it.")
                     .arg(SizeText(expandLimit)));
    return false;
  }

  void nextHeader() {
    archive_entry* entry = nullptr;
    const int result = LibArchive().read_next_header(outer, &entry);
    if (result == ARCHIVE_EOF) return finish();
    if (result < ARCHIVE_WARN) return damaged(outer);
    bare = LibArchive().format(outer) == ARCHIVE_FORMAT_RAW;
    zip = (LibArchive().format(outer) & ARCHIVE_FORMAT_BASE_MASK) == ARCHIVE_FORMAT_ZIP;
    // Folders and links hold nothing of their own.
    if (LibArchive().entry_filetype(entry) != AE_IFREG) return;
    if (runsKept >= kMostArchiveRuns) {
      runsFull = true;
      return finish();
    }
    storedName = bare ? QFileInfo(path).fileName() : PathOf(entry);
    name = WithoutGz(storedName);
    current = FileOutcome{};
    current.path = path;
    if (!bare) current.entry = name;
    declared = LibArchive().entry_size_is_set(entry) ? std::max<la_int64_t>(0, LibArchive().entry_size(entry)) : 0;
    read = 0;
    decided = false;
    reader.reset();
    closeInner();
    if (!withinLimit(declared)) return;
    if (declared > entryLimit) {
      if (bare || table.namesRecording(name))
        entryFails(QStringLiteral("It is %1 MB, larger than any recording of a run (at most %2 MB are read).")
                       .arg(Megabytes(declared), Megabytes(entryLimit)));
      else
        passOver();
      return skip();
    }
    at = At::Entry;
  }

  // Reads up to a piece of the file inside, from the archive or from its gzip
  // stream; false, with the file or the archive refused, when that fails.
  bool readPiece(bool* end) {
    archive* from = inner ? inner : outer;
    piece.resize(kPieceBytes);
    qint64 have = 0;
    *end = false;
    while (have < kPieceBytes) {
      const la_ssize_t n =
          LibArchive().read_data(from, piece.data() + have, static_cast<std::size_t>(kPieceBytes - have));
      if (n == 0) {
        *end = true;
        break;
      }
      if (n < 0) {
        const bool archiveLost = inner ? innerSource->outerResult == ARCHIVE_FATAL : n == ARCHIVE_FATAL;
        if (archiveLost) {
          damaged(from);
        } else {
          entryFails(QStringLiteral("It is damaged (%1).").arg(ErrorOf(from)));
          // The archive is left where it can go on to the next file.
          if (inner && innerSource->outerResult >= 0) skip();
          else endEntry();
        }
        return false;
      }
      have += n;
    }
    piece.resize(have);
    read += have;
    return withinLimit(std::max(declared, read));
  }

  void readEntry() {
    bool end = false;
    if (!readPiece(&end)) return;
    if (read > entryLimit) {
      entryFails(QStringLiteral("It is larger than any recording of a run (at most %1 MB are read).")
                     .arg(Megabytes(entryLimit)));
      return skip();
    }
    if (!decided) {
      if (!inner && !bare && BeginsLikeGzip(View(piece))) return startInner();
      reader = table.readerFor(name, View(piece), bare);
      if (reader && cancelled) reader->stopWhen(cancelled);
      if (!reader) {
        if (bare)
          entryFails(piece.isEmpty() ? QStringLiteral("The file is empty.")
                                     : QStringLiteral("It holds no recording of a kind the program reads (%1).")
                                           .arg(table.kinds()));
        else
          passOver();
        return end ? endEntry() : skip();
      }
      decided = true;
    }
    if (!piece.isEmpty()) reader->feed(piece);
    if (reader->failed()) {
      entryFails(reader->error());
      return end ? endEntry() : skip();
    }
    if (end) finishEntry();
  }

  void startInner() {
    innerSource = std::make_unique<Inner>();
    innerSource->outer = outer;
    innerSource->first = std::move(piece);
    inner = LibArchive().read_new();
    LibArchive().read_support_filter_gzip(inner);
    LibArchive().read_support_format_raw(inner);
    archive_entry* entry = nullptr;
    if (LibArchive().read_open(inner, innerSource.get(), nullptr, ReadInner, nullptr) != ARCHIVE_OK ||
        LibArchive().read_next_header(inner, &entry) != ARCHIVE_OK) {
      if (innerSource->outerResult == ARCHIVE_FATAL) return damaged(outer);
      entryFails(QStringLiteral("It is damaged (%1).").arg(ErrorOf(inner)));
      return skip();
    }
    // The gzipped bytes are the archive's declared size; what they expand to counts from here.
    read = 0;
  }

  void passOver() {
    if (passedOverCount++ < kNamesInNote) passedOver << storedName;
  }

  void finishEntry() {
    reader->finish();
    if (reader->failed()) {
      current.error = reader->error();
    } else {
      current.runs = std::move(reader->runs());
      current.notes = reader->notes();
    }
    keep(std::move(current));
    endEntry();
  }

  void entryFails(const QString& reason) {
    current.error = reason;
    current.runs.clear();
    keep(std::move(current));
  }

  // An archive of a million broken files lists the first few and counts the
  // rest; of a million files with notes, it keeps the notes of the first few.
  void keep(FileOutcome&& outcome) {
    if (!outcome.error.isEmpty()) {
      if (refusedListed == kNotesOfAKind) {
        ++refusedLeftOut;
        return;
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

  void endEntry() {
    expanded += std::max(declared, read);
    reader.reset();
    closeInner();
    at = At::Header;
    // A gzip stream holds one file, and reading on to its end would only expand the rest.
    if (bare) finish();
  }

  // Passes over the rest of the file inside: a zip seeks past it; a stream
  // is read through, a piece a step, so that a cancel is not kept waiting.
  void skip() {
    reader.reset();
    closeInner();
    if (bare) return endEntry();
    if (zip) {
      if (LibArchive().read_data_skip(outer) == ARCHIVE_FATAL) return damaged(outer);
      return endEntry();
    }
    at = At::Skipping;
  }

  void skipPiece() {
    bool end = false;
    if (!readPiece(&end)) return;
    if (end) endEntry();
  }

  QString passedOverNote() const {
    QString names = passedOver.join(QStringLiteral(", "));
    if (passedOverCount > kNamesInNote) names += QStringLiteral(" and %1 more").arg(passedOverCount - kNamesInNote);
    return passedOverCount == 1
               ? QStringLiteral("1 file in it is not a recording and was passed over: %1.").arg(names)
               : QStringLiteral("%1 files in it are not recordings and were passed over: %2.")
                     .arg(passedOverCount)
                     .arg(names);
  }

  void finish() {
    if (done) return;
    done = true;
    reader.reset();
    closeInner();
    if (outer) LibArchive().read_free(outer);
    outer = nullptr;
    FileOutcome own;
    own.path = path;
    if (!refusal.isEmpty()) {
      outcomes.clear();
      own.error = refusal;
      outcomes.push_back(std::move(own));
      return;
    }
    if (passedOverCount > 0) own.notes << passedOverNote();
    if (notedLeftOut > 0)
      own.notes << QStringLiteral("Notes on %1 more files in it were left out: those on the first %2 are listed.")
                       .arg(QString::fromStdString(GroupedCount(notedLeftOut)))
                       .arg(kNotesOfAKind);
    if (runsFull)
      own.notes << QStringLiteral("After %1 runs, more than twice the %2 the run log holds, the rest of the files "
                                  "in it were not read.")
                       .arg(QString::fromStdString(GroupedCount(static_cast<long long>(runsKept))))
                       .arg(kMaxRuns);
    if (outcomes.empty())
      own.error = QStringLiteral("It holds no recording of a kind the program reads (%1).").arg(table.kinds());
    if (refusedLeftOut > 0) {
      // Listed among the files not read, after the last of them.
      FileOutcome more;
      more.path = path;
      more.error = QString::fromStdString(MoreLikeTheOneAbove(refusedLeftOut));
      outcomes.push_back(std::move(more));
    }
    if (!own.notes.isEmpty() || !own.error.isEmpty()) outcomes.insert(outcomes.begin(), std::move(own));
  }
};

ArchiveReading::ArchiveReading(QFile& file, const QString& path, const ArchiveTable& table, qint64 entryLimit)
    : state_(std::make_unique<State>(table)) {
  state_->source.file = &file;
  state_->path = path;
  state_->entryLimit = entryLimit;
}

ArchiveReading::ArchiveReading(QByteArray bytes, const QString& name, const ArchiveTable& table, qint64 entryLimit)
    : state_(std::make_unique<State>(table)) {
  state_->source.memory = std::move(bytes);
  state_->path = name;
  state_->entryLimit = entryLimit;
}

ArchiveReading::~ArchiveReading() = default;

void ArchiveReading::stopWhen(std::function<bool()> cancelled) { state_->cancelled = std::move(cancelled); }

bool ArchiveReading::step() {
  State& s = *state_;
  if (s.done) return false;
  if (!s.opened) {
    s.open();
    return !s.done;
  }
  switch (s.at) {
    case State::At::Header: s.nextHeader(); break;
    case State::At::Entry: s.readEntry(); break;
    case State::At::Skipping: s.skipPiece(); break;
  }
  return !s.done;
}

std::vector<FileOutcome> ArchiveReading::take() { return std::move(state_->outcomes); }

void ArchiveRunReader::feed(const QByteArray& chunk) { bytes_ += chunk; }

void ArchiveRunReader::finish() {
  ArchiveReading reading(std::move(bytes_), QString(), table_);
  bytes_ = QByteArray();
  reading.stopWhen(cancelCheck());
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

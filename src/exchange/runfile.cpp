/*
 * Reads one file piece by piece, driven by repeated calls of step until it returns false. The
 * first step opens the file, which is then either an archive, left to an ArchiveReading, or a
 * single recording, whose chunks go to a format reader. The suffix decides between them, or else
 * the first bytes. The outcome is moved out at the end, so it can be taken once.
 */
#include "exchange/runfile.h"

#include "exchange/archive.h"

#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace stw {

namespace {
constexpr qint64 kChunkBytes = 256 * 1024;

// Whole megabytes, rounded down: 3,670,016 bytes (3.5 MB) give 3.
QString Megabytes(qint64 bytes) { return QString::number(bytes / (1024 * 1024)); }
}  // namespace

RunFileReading::RunFileReading(const QString& path, qint64 byteLimit) : limit_(byteLimit), file_(path) {
  outcome_.path = path;
  if (const RunFormat* format = FormatOfSuffix(QFileInfo(path).suffix())) {
    if (format->kind == FormatKind::Archive)
      isArchive_ = true;
    else
      reader_ = format->makeReader();
  }
}

RunFileReading::~RunFileReading() = default;

// Ends the reading with reason as its result. The file is closed here, so callers return at once.
void RunFileReading::fail(const QString& reason) {
  outcome_.error = reason;
  outcome_.runs.clear();
  file_.close();
  done_ = true;
}

void RunFileReading::open() {
  opened_ = true;
  QFileInfo info(file_.fileName());
  // Asked first because a folder can be opened read-only too, and would then get the vaguer
  // message about regular files.
  if (info.isDir()) return fail(QStringLiteral("It is a folder, not a file."));
  // Opened without waiting, and read only when it is a regular file: the open
  // of a FIFO would wait for a writer, and a device or a socket never ends.
  const int fd = ::open(QFile::encodeName(file_.fileName()).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0)
    return fail(QStringLiteral("It could not be opened: %1.").arg(QString::fromLocal8Bit(std::strerror(errno))));
  struct stat status {};
  // Asks the open descriptor, not the path, so what is checked is what gets read even if the name
  // is replaced meanwhile.
  if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    ::close(fd);
    return fail(QStringLiteral("It is not a regular file."));
  }
  // From here file_ owns fd and closes it; up to this point each failing path has to close it
  // itself.
  if (!file_.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    return fail(QStringLiteral("It could not be opened: %1.").arg(file_.errorString()));
  }
  size_ = file_.size();
  changed_ = static_cast<long long>(status.st_mtime);
  if (!reader_ && !isArchive_) {
    // peek leaves the position at the start, so the bytes looked at here are still there for the
    // reading proper.
    const QByteArray head = file_.peek(kArchiveMarkBytes);
    isArchive_ = IsArchiveHead(std::string_view(head.constData(), static_cast<std::size_t>(head.size())));
  }
  if (isArchive_) {
    if (size_ > kMaxArchiveBytes)
      return fail(QStringLiteral("It is %1 MB, larger than any archive the program reads (at most %2 MB).")
                      .arg(Megabytes(size_), Megabytes(kMaxArchiveBytes)));
    archive_ = std::make_unique<ArchiveReading>(file_, outcome_.path, TableForArchives(), limit_);
    if (stop_) archive_->stopWhen(stop_);
    archive_->fileChangedAt(changed_);
    if (pool_) archive_->handOff(pool_);
    return;
  }
  if (size_ > limit_)
    fail(QStringLiteral("It is %1 MB, larger than any recording of a run (at most %2 MB are read).")
             .arg(Megabytes(size_), Megabytes(limit_)));
}

void RunFileReading::stopWhen(std::function<bool()> cancelled) {
  // Kept as well as passed on: the archive, and a reader chosen by content, are made later and get
  // it then.
  stop_ = std::move(cancelled);
  if (reader_) reader_->stopWhen(stop_);
  if (archive_) archive_->stopWhen(stop_);
}

bool RunFileReading::step() {
  if (done_) return false;
  // Asked before anything else, so a reading cancelled before its first step never opens the file.
  if (stop_ && stop_()) {
    cancelled_ = true;
    fail(CancelledReason());
    return false;
  }
  if (!opened_) {
    open();
    // open reports a failure only through done_; no chunk is read in this step.
    return !done_;
  }
  if (archive_) {
    if (!archive_->step()) done_ = true;
    return !done_;
  }
  QByteArray chunk = file_.read(kChunkBytes);
  // An empty chunk means either the end of the file or a failed read; only error() tells them
  // apart.
  if (chunk.isEmpty()) {
    if (file_.error() != QFileDevice::NoError)
      fail(QStringLiteral("It could not be read: %1.").arg(file_.errorString()));
    else
      finishReading();
    return false;
  }
  read_ += chunk.size();
  // A file can grow while it is read, or report no size at all.
  if (read_ > limit_) {
    fail(QStringLiteral("It is larger than any recording of a run (at most %1 MB are read).").arg(Megabytes(limit_)));
    return false;
  }
  feed(chunk);
  return !done_;
}

void RunFileReading::feed(const QByteArray& chunk) {
  if (!reader_) {
    // The first piece is large enough to hold any format's telling bytes.
    const RunFormat* format = FormatClaiming(std::string_view(chunk.constData(), static_cast<std::size_t>(chunk.size())));
    if (!format) return fail(NotAKindReadReason());
    reader_ = format->makeReader();
    if (stop_) reader_->stopWhen(stop_);
  }
  // True for the first chunk alone, as read_ already includes it: after 262,144 bytes both are
  // equal, after a second such chunk read_ is 524,288. The reader learns size and time before its
  // first bytes.
  if (read_ == chunk.size()) {
    reader_->expectBytes(size_);
    reader_->fileChangedAt(changed_);
  }
  reader_->feed(chunk);
  if (reader_->failed()) {
    // The reader stops itself with the cancel text; it counts as cancelled only if stop_ is set
    // and still says so.
    cancelled_ = reader_->error() == CancelledReason() && stop_ && stop_();
    fail(reader_->error());
  }
}

void RunFileReading::finishReading() {
  file_.close();
  // No piece came, so no format could be told.
  if (!reader_) return fail(QStringLiteral("The file is empty."));
  reader_->finish();
  if (reader_->failed()) {
    cancelled_ = reader_->error() == CancelledReason() && stop_ && stop_();
    return fail(reader_->error());
  }
  outcome_.runs = std::move(reader_->runs());
  outcome_.notes = reader_->notes();
  done_ = true;
}

void RunFileReading::whenAllRead(std::function<void(std::vector<FileOutcome>)> deliver) {
  // A cancelled archive still has archive_ set, but the reason stands in outcome_, so the file's
  // own outcome is delivered instead of the archive's.
  if (archive_ && !cancelled_) return archive_->whenAllRead(std::move(deliver));
  deliver(takeAll());
}

FileOutcome RunFileReading::take() { return std::move(outcome_); }

std::vector<FileOutcome> RunFileReading::takeAll() {
  if (archive_ && !cancelled_) return archive_->take();
  std::vector<FileOutcome> outcomes;
  outcomes.push_back(take());
  return outcomes;
}

}  // namespace stw

#include "platform/files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <climits>
#include <cstring>
#include <mutex>
#include <new>

namespace stw {

namespace {

// The data files are named relative to the working directory. When that folder
// is removed and made again (restored from a backup, by a sync tool), the
// process still stands in the removed one, where nothing can be created; it goes
// back to the folder of the name it last had.
void ReturnToDataFolder() {
  static std::mutex mutex;
  static std::string folder;
  char here[PATH_MAX];
  const std::lock_guard<std::mutex> lock(mutex);
  if (getcwd(here, sizeof here)) {
    folder = here;
    return;
  }
  if (errno == ENOENT && !folder.empty() && chdir(folder.c_str()) != 0) {
    // Not made again yet: the save that follows says it could not be made.
  }
}

QString SystemReason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

}  // namespace

QString DataFilePath(const QString& name) {
  ReturnToDataFolder();
  if (QFileInfo::exists(name)) return name;
  const QStringList entries = QDir::current().entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::Dirs);
  for (const QString& entry : entries)
    if (entry.compare(name, Qt::CaseInsensitive) == 0) return entry;
  return name;
}

QString NotARegularFileReason(const QString& path) { return QStringLiteral("%1 is not a regular file.").arg(path); }

namespace {

// Reads a regular file opened as fd to its end, within limit (none when
// negative); a file that grows while it is read is read to its end.
void ReadOpenFile(int fd, const QString& path, qint64 limit, ReadResult& result) {
  try {
    result.bytes.resize(static_cast<std::size_t>(result.size));
    std::size_t got = 0;
    for (;;) {
      if (got == result.bytes.size()) result.bytes.resize(got + 64 * 1024);
      const ssize_t n = ::read(fd, result.bytes.data() + got, result.bytes.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        result.error = QStringLiteral("Could not read %1: %2").arg(path, SystemReason(errno));
        break;
      }
      if (n == 0) break;
      got += static_cast<std::size_t>(n);
      if (limit >= 0 && static_cast<qint64>(got) > limit) {
        result.tooLarge = true;
        result.size = static_cast<qint64>(got);
        break;
      }
    }
    result.bytes.resize(got);
  } catch (const std::bad_alloc&) {
    result.outOfMemory = true;
    result.error =
        QStringLiteral("Could not read %1: there is not enough memory for its %2 bytes.").arg(path).arg(result.size);
  }
}

}  // namespace

ReadResult ReadWholeFile(const QString& path, qint64 limit) {
  ReadResult result;
  QFileInfo info(path);
  if (!info.exists()) return result;
  result.exists = true;
  if (info.isDir()) {
    result.error = QStringLiteral("%1 is a folder, not a file.").arg(path);
    return result;
  }
  const auto couldNotRead = [&](int error) {
    result.error = QStringLiteral("Could not read %1: %2").arg(path, SystemReason(error));
  };
  // Opened without waiting: a FIFO would otherwise hold the open until a writer came.
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    if (errno == ENOENT) result.exists = false;  // gone since
    else couldNotRead(errno);
    return result;
  }
  struct stat status {};
  if (fstat(fd, &status) != 0) {
    couldNotRead(errno);
  } else if (!S_ISREG(status.st_mode)) {
    result.error = NotARegularFileReason(path);
    result.notRegular = true;
  } else {
    result.size = static_cast<qint64>(status.st_size);
    if (limit >= 0 && result.size > limit) {
      result.tooLarge = true;
    } else {
      ReadOpenFile(fd, path, limit, result);
    }
  }
  ::close(fd);
  if (!result.error.isEmpty() || result.tooLarge) std::string().swap(result.bytes);
  return result;
}

namespace {

// Unbuffered, a write that falls short (a full disk, a file-size limit) returns
// the short count; buffered, Qt reports such a flush as done.
QString ShortWriteReason(const QFileDevice& file, qint64 written, qint64 size) {
  if (written < 0) return file.errorString();
  return QStringLiteral("only %1 of %2 bytes could be written; the disk may be full.").arg(written).arg(size);
}

}  // namespace

QString WriteFileAtomically(const QString& path, const std::string& bytes) {
  ReturnToDataFolder();
  if (QFileInfo(path).isDir()) return QStringLiteral("Could not save %1: it is a folder, not a file.").arg(path);
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
    return QStringLiteral("Could not save %1: %2").arg(path, file.errorString());
  qint64 size = static_cast<qint64>(bytes.size());
  qint64 written = size == 0 ? 0 : file.write(bytes.data(), size);
  if (written != size) {
    QString reason = ShortWriteReason(file, written, size);
    file.cancelWriting();
    return QStringLiteral("Could not save %1: %2").arg(path, reason);
  }
  if (!file.commit()) return QStringLiteral("Could not save %1: %2").arg(path, file.errorString());
  // The rename is only on disk once the folder is; until then a power cut can
  // bring back the old file, or no file at all. A folder that cannot be synced
  // (some file systems refuse) leaves the save as sound as the system makes it.
  const int folder = ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(),
                            O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    ::fsync(folder);
    ::close(folder);
  }
  return {};
}

QString WriteNewFileUnsynced(const QString& path, const std::string& bytes) {
  const QString partial = path + QStringLiteral(".partial");
  QFile file(partial);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
    return QStringLiteral("Could not save %1: %2").arg(path, file.errorString());
  const qint64 size = static_cast<qint64>(bytes.size());
  const qint64 written = size == 0 ? 0 : file.write(bytes.data(), size);
  if (written != size) {
    const QString reason = ShortWriteReason(file, written, size);
    file.close();
    QFile::remove(partial);
    return QStringLiteral("Could not save %1: %2").arg(path, reason);
  }
  file.close();
  if (::rename(QFile::encodeName(partial).constData(), QFile::encodeName(path).constData()) != 0) {
    const QString reason = QString::fromLocal8Bit(std::strerror(errno));
    QFile::remove(partial);
    return QStringLiteral("Could not save %1: %2").arg(path, reason);
  }
  return {};
}

bool SyncFileSystemOf(const QString& path) {
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool synced = ::syncfs(fd) == 0;
  ::close(fd);
  return synced;
}

namespace {

// The writer's temporary copy is the file's name, a dot and six letters, each
// drawn from A-Z and a-z alike: one such name in 32 is all of one case, and a
// word is as likely a draw as any other. What is spared is the few words people
// name their own copies with: a draw falls on one of them about once in twenty
// million.
bool IsLeftoverSuffix(QStringView suffix) {
  if (suffix.size() != 6) return false;
  for (QChar c : suffix)
    if (!(c >= QLatin1Char('a') && c <= QLatin1Char('z')) && !(c >= QLatin1Char('A') && c <= QLatin1Char('Z')))
      return false;
  static const char* const kOwnNames[] = {"backup", "before", "broken", "copied", "golden", "latest", "manual",
                                          "master", "newest", "oldest", "origin", "repair", "safety", "second",
                                          "stored", "mycopy"};
  for (const char* own : kOwnNames)
    if (suffix.compare(QLatin1String(own), Qt::CaseInsensitive) == 0) return false;
  return true;
}

}  // namespace

bool IsSaveLeftoverOf(const QString& name, const QString& fileName) {
  const QString prefix = fileName + QLatin1Char('.');
  return name.startsWith(prefix, Qt::CaseInsensitive) && IsLeftoverSuffix(QStringView(name).mid(prefix.size()));
}

int RemoveSaveLeftovers(const QString& path) {
  const QFileInfo target(path);
  QDir folder = target.absoluteDir();
  int removed = 0;
  const QFileInfoList entries = folder.entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
  for (const QFileInfo& entry : entries) {
    const QString name = entry.fileName();
    if (entry.isSymLink() || !IsSaveLeftoverOf(name, target.fileName())) continue;
    if (folder.remove(name)) ++removed;
  }
  return removed;
}

QString AppendToFile(const QString& path, const std::string& bytes) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
    return QStringLiteral("Could not write %1: %2").arg(path, file.errorString());
  qint64 size = static_cast<qint64>(bytes.size());
  qint64 written = size == 0 ? 0 : file.write(bytes.data(), size);
  if (written != size) return QStringLiteral("Could not write %1: %2").arg(path, ShortWriteReason(file, written, size));
  return {};
}

QString CopyFileReplacing(const QString& source, const QString& destination) {
  ReadResult read = ReadWholeFile(source);
  if (!read.error.isEmpty()) return read.error;
  if (!read.exists) return QStringLiteral("%1 does not exist.").arg(source);
  if (!QFileInfo(destination).absoluteDir().exists())
    return QStringLiteral("The folder of %1 does not exist.").arg(destination);
  return WriteFileAtomically(destination, read.bytes);
}

}  // namespace stw

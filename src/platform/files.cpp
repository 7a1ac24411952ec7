#include "platform/files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace stw {

QString DataFilePath(const QString& name) {
  if (QFileInfo::exists(name)) return name;
  const QStringList entries = QDir::current().entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::Dirs);
  for (const QString& entry : entries)
    if (entry.compare(name, Qt::CaseInsensitive) == 0) return entry;
  return name;
}

ReadResult ReadWholeFile(const QString& path) {
  ReadResult result;
  QFileInfo info(path);
  if (!info.exists()) return result;
  result.exists = true;
  if (info.isDir()) {
    result.error = QStringLiteral("%1 is a folder, not a file.").arg(path);
    return result;
  }
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    result.error = QStringLiteral("Could not read %1: %2").arg(path, file.errorString());
    return result;
  }
  QByteArray data = file.readAll();
  if (file.error() != QFileDevice::NoError) {
    result.error = QStringLiteral("Could not read %1: %2").arg(path, file.errorString());
    return result;
  }
  result.bytes.assign(data.constData(), static_cast<std::size_t>(data.size()));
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
  return {};
}

namespace {

bool IsLeftoverSuffix(QStringView suffix) {
  if (suffix.size() != 6) return false;
  bool lower = false, upper = false;
  for (QChar c : suffix) {
    if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) lower = true;
    else if (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) upper = true;
    else return false;
  }
  return lower && upper;
}

}  // namespace

int RemoveSaveLeftovers(const QString& path) {
  const QFileInfo target(path);
  const QString prefix = target.fileName() + QLatin1Char('.');
  QDir folder = target.absoluteDir();
  int removed = 0;
  const QFileInfoList entries = folder.entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
  for (const QFileInfo& entry : entries) {
    const QString name = entry.fileName();
    if (entry.isSymLink() || !name.startsWith(prefix, Qt::CaseInsensitive)) continue;
    if (!IsLeftoverSuffix(QStringView(name).mid(prefix.size()))) continue;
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

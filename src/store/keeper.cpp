#include "store/keeper.h"

#include "platform/files.h"
#include "store/gzip.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>

namespace stw {

namespace {
// A kept recording unpacks to at most what the import would read.
constexpr std::size_t kLargestRecording = 100u << 20;
}  // namespace

QString RecordingsFolder() { return QStringLiteral("Recordings"); }

QString KeptFileName(const std::string& date, const QString& originalName) {
  QString name = originalName.section(QLatin1Char('/'), -1).section(QLatin1Char('\\'), -1);
  for (QChar& c : name) {
    if (c.unicode() < 0x20 || c == QChar(0x7F) || c == QLatin1Char(':') || c.category() == QChar::Other_Format)
      c = QLatin1Char('_');
  }
  if (name.isEmpty() || name == QStringLiteral(".") || name == QStringLiteral("..")) name = QStringLiteral("recording");
  return QString::fromStdString(date) + QLatin1Char(' ') + name + QStringLiteral(".gz");
}

KeepOutcome KeepRecordingFile(const Store& store, const std::string& bytes, const QString& originalName,
                              const std::string& format, const std::string& date) {
  KeepOutcome outcome;
  const QByteArray digest = QCryptographicHash::hash(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())),
                                                     QCryptographicHash::Sha256)
                                .toHex();
  if (auto kept = store.recordingWithDigest(digest.toStdString())) {
    outcome.recording = *kept;
    outcome.keptBefore = true;
    return outcome;
  }
  const std::optional<std::string> packed = GzipBytes(bytes);
  if (!packed) {
    outcome.error = QStringLiteral("There was not memory enough to compress %1.").arg(originalName);
    return outcome;
  }
  QDir folder(RecordingsFolder());
  if (!folder.exists() && !QDir().mkpath(RecordingsFolder())) {
    outcome.error = QStringLiteral("The folder %1 could not be made.").arg(QDir::toNativeSeparators(folder.absolutePath()));
    return outcome;
  }
  const QString name = KeptFileName(date, originalName);
  QString file = name;
  bool there = false;
  for (int n = 2; QFileInfo::exists(folder.filePath(file)); ++n) {
    // A file of these very bytes that the store does not know of is the
    // write of an import cut short before its link: it is taken as it is.
    const ReadResult read = ReadWholeFile(folder.filePath(file), static_cast<qint64>(packed->size()) * 4 + 4096);
    if (read.error.isEmpty() && GunzipBytes(read.bytes, bytes.size()) == bytes) {
      there = true;
      break;
    }
    file = name.left(name.size() - 3) + QStringLiteral(" (%1).gz").arg(n);
  }
  if (!there) outcome.error = WriteFileAtomically(folder.filePath(file), *packed);
  outcome.recording = {0, digest.toStdString(), file.toStdString(), originalName.toStdString(), format,
                       static_cast<std::int64_t>(bytes.size())};
  return outcome;
}

std::optional<std::string> ReadKeptRecording(const KeptRecording& recording, QString* error) {
  const QString path = QDir(RecordingsFolder()).filePath(QString::fromStdString(recording.file));
  ReadResult read = ReadWholeFile(path, static_cast<qint64>(kLargestRecording));
  if (!read.exists || !read.error.isEmpty()) {
    if (error) *error = read.exists ? read.error : QStringLiteral("The kept recording %1 is missing.").arg(path);
    return std::nullopt;
  }
  std::optional<std::string> bytes = GunzipBytes(read.bytes, kLargestRecording);
  if (!bytes || static_cast<std::int64_t>(bytes->size()) != recording.bytes) {
    if (error) *error = QStringLiteral("The kept recording %1 is damaged.").arg(path);
    return std::nullopt;
  }
  return bytes;
}

}  // namespace stw

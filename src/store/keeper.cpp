/*
 * Files the originals of recordings as gzip files and reads them back. A recording is packed into
 * a digest and compressed bytes, looked up in the store by that digest, and written under a free
 * name only if it is unknown. The outcome carries the record the store needs, but adding it there
 * is left to the caller.
 */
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

// For the date "2024-05-01", the original "C:\runs\a:b.fit" loses its folders, has its colon
// replaced and becomes "2024-05-01 a_b.fit.gz". Invisible format characters are replaced too,
// since they can make a name read differently from what it is.
QString KeptFileName(const std::string& date, const QString& originalName) {
  QString name = originalName.section(QLatin1Char('/'), -1).section(QLatin1Char('\\'), -1);
  for (QChar& c : name) {
    if (c.unicode() < 0x20 || c == QChar(0x7F) || c == QLatin1Char(':') || c.category() == QChar::Other_Format)
      c = QLatin1Char('_');
  }
  // A path that ends in a separator has an empty last part.
  if (name.isEmpty() || name == QStringLiteral(".") || name == QStringLiteral("..")) name = QStringLiteral("recording");
  return QString::fromStdString(date) + QLatin1Char(' ') + name + QStringLiteral(".gz");
}

// The digest is taken from the original bytes, not the gzip, so equal content matches however it
// was compressed. An empty packed can stand for failure because even empty input gives a gzip with
// a header.
PackedRecording PackRecording(const std::string& bytes) {
  PackedRecording recording;
  recording.digest = QCryptographicHash::hash(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())),
                                              QCryptographicHash::Sha256)
                         .toHex()
                         .toStdString();
  recording.packed = GzipBytes(bytes).value_or(std::string());
  recording.bytes = static_cast<std::int64_t>(bytes.size());
  return recording;
}

namespace {

// Whether the file in the folder is a gzip of the bytes with this digest.
bool HoldsRecording(const QString& path, const PackedRecording& recording) {
  // Leaves room for the same content packed less tightly: 1000 packed bytes give a bound of 8096.
  const ReadResult read = ReadWholeFile(path, static_cast<qint64>(recording.packed.size()) * 4 + 4096);
  if (!read.error.isEmpty()) return false;
  // With the expected size as the limit, longer content is refused before anything is hashed.
  const std::optional<std::string> bytes = GunzipBytes(read.bytes, static_cast<std::size_t>(recording.bytes));
  if (!bytes || static_cast<std::int64_t>(bytes->size()) != recording.bytes) return false;
  return QCryptographicHash::hash(QByteArrayView(bytes->data(), static_cast<qsizetype>(bytes->size())),
                                  QCryptographicHash::Sha256)
             .toHex()
             .toStdString() == recording.digest;
}

}  // namespace

KeepOutcome KeepPackedRecording(const Store& store, const PackedRecording& recording, const QString& originalName,
                                const std::string& format, const std::string& date, bool sync) {
  if (auto kept = store.recordingWithDigest(recording.digest)) {
    KeepOutcome outcome;
    outcome.recording = *kept;
    outcome.keptBefore = true;
    return outcome;
  }
  // A single recording has no batch before it, so only names in the folder count.
  std::set<QString> taken;
  return WritePackedRecording(recording, originalName, format, date, taken, sync);
}

KeepOutcome WritePackedRecording(const PackedRecording& recording, const QString& originalName, const std::string& format,
                                 const std::string& date, std::set<QString>& taken, bool sync) {
  KeepOutcome outcome;
  if (recording.packed.empty()) {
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
  for (int n = 2; taken.count(file) || QFileInfo::exists(folder.filePath(file)); ++n) {
    // A file of these very bytes that the store does not know of is the
    // write of an import cut short before its link: it is taken as it is.
    if (!taken.count(file) && HoldsRecording(folder.filePath(file), recording)) {
      there = true;
      break;
    }
    // Built from name, not file, so numbers do not pile up: after "Run.fit.gz" come "Run.fit
    // (2).gz" and "Run.fit (3).gz".
    file = name.left(name.size() - 3) + QStringLiteral(" (%1).gz").arg(n);
  }
  // The name stays reserved even if the write fails, so later recordings of the batch pass it
  // over.
  taken.insert(file);
  if (!there)
    outcome.error = sync ? WriteFileAtomically(folder.filePath(file), recording.packed)
                         : WriteNewFileUnsynced(folder.filePath(file), recording.packed);
  // Filled in even when the write failed, so callers must look at error before using it.
  outcome.recording = {0, recording.digest, file.toStdString(), originalName.toStdString(), format, recording.bytes};
  return outcome;
}

// Packing comes first because the store is searched by the digest it yields.
KeepOutcome KeepRecordingFile(const Store& store, const std::string& bytes, const QString& originalName,
                              const std::string& format, const std::string& date) {
  return KeepPackedRecording(store, PackRecording(bytes), originalName, format, date, true);
}

std::optional<std::string> ReadKeptRecording(const KeptRecording& recording, QString* error) {
  const QString path = QDir(RecordingsFolder()).filePath(QString::fromStdString(recording.file));
  ReadResult read = ReadWholeFile(path, static_cast<qint64>(kLargestRecording));
  if (!read.exists || !read.error.isEmpty()) {
    if (error) *error = read.exists ? read.error : QStringLiteral("The kept recording %1 is missing.").arg(path);
    return std::nullopt;
  }
  std::optional<std::string> bytes = GunzipBytes(read.bytes, kLargestRecording);
  // The digest is not worked out again here: zlib checks the gzip's own checksum while unpacking,
  // and the length must match the store's record.
  if (!bytes || static_cast<std::int64_t>(bytes->size()) != recording.bytes) {
    if (error) *error = QStringLiteral("The kept recording %1 is damaged.").arg(path);
    return std::nullopt;
  }
  return bytes;
}

}  // namespace stw

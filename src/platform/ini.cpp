#include "platform/ini.h"

#include "platform/files.h"
#include "platform/profile.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <optional>
#include <string>

namespace stw {

QString PrivateProfilePath(const QString& file) {
  if (file.contains(QLatin1Char('/'))) return file;
  QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  if (folder.isEmpty()) return {};
  return QDir(folder).filePath(file);
}

int GetPrivateProfileString(const QString& section, const QString& key, const QString& def, QString& buffer,
                            int size, const QString& file) {
  QString value = def;
  QString path = PrivateProfilePath(file);
  if (!path.isEmpty()) {
    ReadResult read = ReadWholeFile(path);
    if (read.exists && read.error.isEmpty())
      if (std::optional<QString> found = ProfileValue(read.bytes, section, key)) value = *found;
  }
  // A size of 5 gives at most 4 characters; 0 or less gives an empty buffer.
  buffer = value.left(std::max(size - 1, 0));
  return static_cast<int>(buffer.size());
}

int WritePrivateProfileString(const QString& section, const QString& key, const QString& value, const QString& file) {
  // A line break is refused before the file is touched.
  if (!WithProfileValue({}, section, key, value)) return 0;
  QString path = PrivateProfilePath(file);
  if (path.isEmpty()) return 0;
  QFileInfo info(path);
  if (info.isDir() || !QDir().mkpath(info.absolutePath())) return 0;
  ReadResult read = ReadWholeFile(path);
  if (!read.error.isEmpty()) return 0;

  std::optional<std::string> bytes = WithProfileValue(read.bytes, section, key, value);
  if (!bytes) return 0;
  // A durable rewrite costs two syncs; the export writes its folder every time,
  // and it is nearly always the one already kept.
  if (read.exists && *bytes == read.bytes) return 1;
  return WriteFileAtomically(path, *bytes).isEmpty() ? 1 : 0;
}

}  // namespace stw

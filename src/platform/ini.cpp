#include "platform/ini.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace stw {

namespace {
QString SettingsKey(const QString& section, const QString& key) { return section + QLatin1Char('/') + key; }
}  // namespace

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
  if (!path.isEmpty() && QFileInfo(path).isFile()) {
    QSettings settings(path, QSettings::IniFormat);
    QVariant stored = settings.value(SettingsKey(section, key));
    // QSettings reads a value with commas as a list; the file held one text.
    if (stored.typeId() == QMetaType::QStringList)
      value = stored.toStringList().join(QStringLiteral(", "));
    else if (stored.isValid())
      value = stored.toString();
  }
  buffer = value.left(std::max(size - 1, 0));
  return static_cast<int>(buffer.size());
}

int WritePrivateProfileString(const QString& section, const QString& key, const QString& value, const QString& file) {
  QString path = PrivateProfilePath(file);
  if (path.isEmpty()) return 0;
  QFileInfo info(path);
  if (info.isDir() || !QDir().mkpath(info.absolutePath())) return 0;
  QSettings settings(path, QSettings::IniFormat);
  settings.setValue(SettingsKey(section, key), value);
  settings.sync();
  return settings.status() == QSettings::NoError ? 1 : 0;
}

}  // namespace stw

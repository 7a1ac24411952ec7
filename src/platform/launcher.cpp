/*
 * Tries the named program, then xdg-open, then Qt's own opener; the first one found decides the
 * result, even when its start fails.
 */
#include "platform/launcher.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace stw {

bool OpenDocument(const QString& program, const QString& document) {
  QFileInfo info(document);
  if (!info.isFile()) return false;
  QString found = QStandardPaths::findExecutable(program);
  if (!found.isEmpty()) return QProcess::startDetached(found, {document});
  // The desktop's opener decides which program shows the document.
  QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
  // An absolute path starts with a slash, so it cannot pass for an option.
  if (!opener.isEmpty()) return QProcess::startDetached(opener, {info.absoluteFilePath()});
  return QDesktopServices::openUrl(QUrl::fromLocalFile(info.absoluteFilePath()));
}

}  // namespace stw

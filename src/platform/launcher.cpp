/*
 * Hands a document to another program in one of two ways: by the program's name, with the
 * desktop's opener to fall back on, or by a MIME type. The second way is a chain: xdg-mime names a
 * desktop entry id, the id leads to an entry file, the file to its Exec value, and that value is
 * split into arguments. From the id on, a miss travels down the chain as an empty value, so one
 * check of the arguments catches them all.
 */
#include "platform/launcher.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace stw {

bool OpenDocument(const QString& program, const QString& document) {
  QFileInfo info(document);
  if (!info.isFile()) return false;
  QString found = QStandardPaths::findExecutable(program);
  // A program that is found but does not start ends the attempt here; the opener is tried only
  // when the name is not found.
  if (!found.isEmpty()) return QProcess::startDetached(found, {document});
  // The desktop's opener decides which program shows the document.
  QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
  if (!opener.isEmpty()) return QProcess::startDetached(opener, {info.absoluteFilePath()});
  return QDesktopServices::openUrl(QUrl::fromLocalFile(info.absoluteFilePath()));
}

// Splits character by character and puts the file in as it goes, so spaces in its path split
// nothing: view "a b" %f with /d/x y.wri gives view, a b and /d/x y.wri. Inside quotes a percent
// sign is an ordinary character.
std::vector<std::string> DesktopExecArguments(const std::string& exec, const std::string& file) {
  std::vector<std::string> arguments;
  std::string word;
  // inWord is kept apart from word being empty, so that "" still yields an empty argument, while a
  // lone %i yields none.
  bool inWord = false, quoted = false;
  for (std::size_t i = 0; i < exec.size(); ++i) {
    const char c = exec[i];
    if (quoted) {
      if (c == '"') {
        quoted = false;
      } else if (c == '\\' && i + 1 < exec.size()) {
        word += exec[++i];
      } else {
        word += c;
      }
    } else if (c == '"') {
      quoted = inWord = true;
    } else if (c == ' ' || c == '\t') {
      if (inWord) arguments.push_back(word);
      word.clear();
      inWord = false;
    } else if (c == '%' && i + 1 < exec.size()) {
      const char code = exec[++i];
      if (code == 'f' || code == 'F' || code == 'u' || code == 'U') {
        word += file;
        inWord = true;
      } else if (code == '%') {
        word += '%';
        inWord = true;
      }
      // %i, %c, %k and the deprecated codes stand for nothing here.
    } else {
      word += c;
      inWord = true;
    }
  }
  if (quoted) return {};
  if (inWord) arguments.push_back(word);
  return arguments;
}

namespace {

// The desktop entry of that id, found as the desktop finds it: in each
// applications folder, a dash of the id standing for a subfolder as well.
QString DesktopEntryFile(const QString& id) {
  const QStringList folders = QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation);
  for (const QString& folder : folders) {
    QString name = id;
    // Each pass turns the first dash left into a slash: a-b-c.desktop, then a/b-c.desktop, then
    // a/b/c.desktop. The loop ends when no dash remains.
    for (;;) {
      const QString path = QDir(folder).filePath(name);
      if (QFileInfo(path).isFile()) return path;
      const qsizetype dash = name.indexOf(QLatin1Char('-'));
      if (dash < 0) break;
      name[dash] = QLatin1Char('/');
    }
  }
  return {};
}

// The Exec value of a desktop entry's main group, read as text: QSettings
// would take its commas and semicolons for lists.
QString ExecOf(const QString& entryFile) {
  QFile file(entryFile);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
  bool inMain = false;
  while (!file.atEnd()) {
    const QString line = QString::fromUtf8(file.readLine()).trimmed();
    if (line.startsWith(QLatin1Char('['))) {
      // Any other group header switches this off, so the Exec of an additional action is not taken
      // for the main one.
      inMain = line == u"[Desktop Entry]";
    } else if (inMain && line.startsWith(u"Exec=")) {
      return line.mid(5);
    }
  }
  return {};
}

}  // namespace

HandOver OpenDocumentAs(const QString& document, const QString& mimeType) {
  using Result = HandOver::Result;
  const QFileInfo info(document);
  if (!info.isFile()) return {Result::NoDocument, QStringLiteral("%1 is missing.").arg(document)};
  const QString query = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
  if (query.isEmpty())
    return {Result::NoProgram,
            QStringLiteral("The desktop cannot be asked which program opens %1 documents (xdg-mime, of "
                           "xdg-utils, is not installed).")
                .arg(mimeType)};
  QProcess ask;
  ask.start(query, {QStringLiteral("query"), QStringLiteral("default"), mimeType});
  // The caller is held here for up to ten seconds. False also covers an xdg-mime that failed to
  // start.
  if (!ask.waitForFinished(10000)) {
    ask.kill();
    ask.waitForFinished(1000);
    return {Result::NoProgram, QStringLiteral("The desktop did not say which program opens %1 documents.").arg(mimeType)};
  }
  const QString id = QString::fromUtf8(ask.readAllStandardOutput()).trimmed();
  if (id.isEmpty())
    return {Result::NoProgram, QStringLiteral("No program on this desktop opens %1 documents.").arg(mimeType)};
  const QString entry = DesktopEntryFile(id);
  const std::vector<std::string> arguments =
      entry.isEmpty() ? std::vector<std::string>{}
                      : DesktopExecArguments(ExecOf(entry).toStdString(), QFile::encodeName(info.absoluteFilePath()).toStdString());
  if (arguments.empty())
    return {Result::NotStarted, QStringLiteral("The desktop's program for %1 documents (%2) has no command to start.")
                                    .arg(mimeType, id)};
  QStringList rest;
  for (std::size_t i = 1; i < arguments.size(); ++i) rest << QFile::decodeName(arguments[i].c_str());
  const QString program = QFile::decodeName(arguments[0].c_str());
  // The program starts in the document's own folder, not in this process's working directory.
  if (!QProcess::startDetached(program, rest, info.absolutePath()))
    return {Result::NotStarted,
            QStringLiteral("The desktop's program for %1 documents (%2) could not be started.").arg(mimeType, id)};
  return {Result::Started, {}};
}

}  // namespace stw

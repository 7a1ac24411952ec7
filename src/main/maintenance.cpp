#include "main/maintenance.h"

#include "main/manualwindow.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/ini.h"
#include "platform/launcher.h"
#include "runlog/runlog.h"
#include "store/keeper.h"
#include "store/store.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace stw {

namespace {

const QString kClearTitle = QStringLiteral("Clear Sample Data");

QString CouldNotCreate(const QString& file) {
  return QStringLiteral("Could Not create file %1. Please retry").arg(file);
}

// The store, whole and consistent, as Stridewise.bak beside the other copies:
// copied to a file of its own first, which then takes the old copy's place.
bool BackUpStore(Store& store, const QString& destination) {
  const QString partial = destination + QStringLiteral(".partial");
  QFile::remove(partial);
  if (!store.backUpTo(partial.toStdString())) {
    QFile::remove(partial);
    return false;
  }
  QFile::remove(destination);
  return QFile::rename(partial, destination);
}

// Every kept recording into the folder, those already there with the same size left as they are.
bool BackUpRecordings(const QDir& into) {
  const QDir kept(RecordingsFolder());
  if (!kept.exists()) return true;
  if (!into.exists() && !QDir().mkpath(into.path())) return false;
  for (const QFileInfo& file : kept.entryInfoList(QDir::Files)) {
    const QFileInfo copy(into.filePath(file.fileName()));
    if (copy.exists() && copy.size() == file.size()) continue;
    if (!CopyFileReplacing(file.filePath(), copy.filePath()).isEmpty()) return false;
  }
  return true;
}

}  // namespace

void BackUpDataFiles(QWidget* parent, Store* store) {
  QString folder = InputBox(parent, QStringLiteral("Please enter a valid Drive:\\Directory for back up or press "
                                                  "cancel for current directory."));
  // The answer is only ever a folder to put the two copies in; "~" begins it at
  // the home folder, as it does in a shell.
  if (folder == QStringLiteral("~") || folder.startsWith(QStringLiteral("~/")))
    folder = QDir::homePath() + folder.mid(1);
  const QDir target = folder.isEmpty() ? QDir(QStringLiteral(".")) : QDir(folder);
  const struct {
    const char* source;
    const char* backup;
  } copies[] = {{"Rezured.dat", "Rezured.bak"}, {"Health.dat", "Health.bak"}};
  // A missing data file is the cause to name, before any copy is made.
  for (const auto& copy : copies) {
    const QString source = DataFilePath(QString::fromLatin1(copy.source));
    if (!QFileInfo::exists(source)) {
      MsgBox(parent, QStringLiteral("There is no file %1 to back up, so nothing was backed up.")
                         .arg(QDir::toNativeSeparators(QFileInfo(source).absoluteFilePath())));
      return;
    }
  }
  for (const auto& copy : copies) {
    const QString backup = QString::fromLatin1(copy.backup);
    const QString destination = folder.isEmpty() ? backup : target.filePath(backup);
    if (!CopyFileReplacing(DataFilePath(QString::fromLatin1(copy.source)), destination).isEmpty()) {
      MsgBox(parent, CouldNotCreate(QDir::toNativeSeparators(destination)));
      return;
    }
  }
  if (store && store->isOpen()) {
    const QString destination = target.filePath(QStringLiteral("Stridewise.bak"));
    if (!BackUpStore(*store, destination)) {
      MsgBox(parent, CouldNotCreate(QDir::toNativeSeparators(destination)));
      return;
    }
    const QString recordings = target.filePath(QStringLiteral("Recordings.bak"));
    if (!BackUpRecordings(QDir(recordings))) {
      MsgBox(parent, CouldNotCreate(QDir::toNativeSeparators(recordings)));
      return;
    }
  }
  MsgBox(parent, QStringLiteral("Files have been succesffully backed up. New back up files have the extension .BAK. "
                               "To restore, you need to rename them with .DAT extensions, then copy them back to "
                               "the program's directory."));
}

void ClearSampleData(QWidget* parent, RunLog& runs, QAction* clearMenu) {
  if (MsgBox(parent, QStringLiteral("This will erase ALL current data. Are you sure you wish to continue?"),
             BoxStyle::OkCancel | BoxStyle::Critical, kClearTitle) != kOk)
    return;
  if (MsgBox(parent,
             QStringLiteral("This is your last chance. Continuing will erase ALL current data. Are you sure you "
                            "wish to continue?"),
             BoxStyle::OkCancel | BoxStyle::Critical, kClearTitle) != kOk)
    return;

  // A file that could not be emptied must not be reported as re-initialized:
  // say so and leave the flag alone, so the user can clear again.
  if (QString error = WriteFileAtomically(DataFilePath(QStringLiteral("Rezured.dat")), {}); !error.isEmpty()) {
    MsgBox(parent, error, BoxStyle::Critical, QStringLiteral("ERROR!"));
    return;
  }
  // The main list follows the log at once, whatever happens to the health log.
  runs.clear();
  if (QString error = WriteFileAtomically(DataFilePath(QStringLiteral("Health.dat")), {}); !error.isEmpty()) {
    MsgBox(parent, error, BoxStyle::Critical, QStringLiteral("ERROR!"));
    return;
  }

  MsgBox(parent,
         QStringLiteral("The files Rezured.dat and Health.dat have been re-initialized. You may now start recording "
                        "your own run information and should record atleast three runs before attempting to use "
                        "the graph or reporting functions. "),
         BoxStyle::Information, kClearTitle);
  if (WritePrivateProfileString(QStringLiteral("Settings"), QStringLiteral("Sample"), QStringLiteral("Clear"),
                                QStringLiteral("STW.INI")) == 0)
    MsgBox(parent, QStringLiteral("Error updating INI file!"), BoxStyle::Critical, QStringLiteral("ERROR!"));
  clearMenu->setEnabled(false);
}

void OpenManual(QWidget* parent) {
  const QString manual = DataFilePath(QStringLiteral("STW.WRI"));
  const QString problem = QStringLiteral("There was a problem opening Stridewise's Manual");
  // Write.Exe, where someone keeps one on PATH, takes the manual as it always has.
  if (!QStandardPaths::findExecutable(QStringLiteral("Write.Exe")).isEmpty()) {
    if (!OpenDocument(QStringLiteral("Write.Exe"), manual)) MsgBox(parent, problem);
    return;
  }
  // The manual is RTF, whatever its old name says to the desktop.
  const HandOver handed = OpenDocumentAs(manual, QStringLiteral("text/rtf"));
  if (handed.result == HandOver::Result::Started) return;
  if (handed.result == HandOver::Result::NoDocument) {
    MsgBox(parent, problem);
    return;
  }
  const ReadResult read = ReadWholeFile(manual, 16 * 1024 * 1024);
  const ManualText text = read.error.isEmpty() && !read.tooLarge ? ReadManualRtf(read.bytes) : ManualText{};
  if (!read.error.isEmpty() || read.tooLarge || !text.error.empty()) {
    MsgBox(parent, problem + QStringLiteral(": ") + handed.reason);
    return;
  }
  // One window, brought to the front again by the next Help › Manual.
  auto* window = parent ? parent->findChild<ManualWindow*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
  if (!window) window = new ManualWindow(text, parent);
  window->setReason(handed.reason);
  window->show();
  window->raise();
  window->activateWindow();
}

bool SampleDataCleared() {
  QString value;
  GetPrivateProfileString(QStringLiteral("Settings"), QStringLiteral("Sample"), QStringLiteral("A"), value, 255,
                          QStringLiteral("STW.INI"));
  return value == QStringLiteral("Clear");
}

}  // namespace stw

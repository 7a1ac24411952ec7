/*
 * Opens the store under a fixed name relative to the current directory, so the data folder must be
 * current before the call. A store already open is returned as it is. Otherwise one open is tried,
 * and its problem decides between leaving the file in place and renaming it aside, after which a
 * second open makes a new store.
 */
#include "store/storefile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

namespace stw {

QString StoreFileName() { return QStringLiteral("Stridewise.db"); }

namespace {

QString SetAsideName() {
  const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
  QString name = StoreFileName() + QStringLiteral(".set-aside-") + stamp;
  // QFile::rename does not overwrite, so a taken name must be passed over: a second file set aside
  // in the same second ends in -2, the next in -3.
  for (int n = 2; QFile::exists(name); ++n) name = StoreFileName() + QStringLiteral(".set-aside-%1-%2").arg(stamp).arg(n);
  return name;
}

}  // namespace

StoreOpening OpenProgramStore(Store& store, StoreUse use) {
  StoreOpening opening;
  if (store.isOpen()) {
    opening.open = true;
    return opening;
  }
  // A missing file is no problem here: open stays false and the report empty.
  if (use == StoreUse::IfThere && !QFile::exists(StoreFileName())) return opening;
  const Store::Opened first = store.open(StoreFileName().toStdString());
  if (first.problem == StoreProblem::None) {
    opening.open = true;
    return opening;
  }
  const QString file = QDir::toNativeSeparators(QDir::current().absoluteFilePath(StoreFileName()));
  const QString why = QString::fromStdString(first.message);
  // These two leave the file where it is; NotAStore, Damaged and Newer go on to the renaming.
  if (first.problem == StoreProblem::Locked || first.problem == StoreProblem::CannotOpen) {
    opening.report = QStringLiteral("The store %1 could not be opened (%2). Recordings imported now are not kept; "
                                    "the run log and the health log are not affected.")
                         .arg(file, why);
    return opening;
  }
  opening.setAsideAs = SetAsideName();
  bool moved = QFile::rename(StoreFileName(), opening.setAsideAs);
  // The WAL holds the last transactions: it goes along, under the same new name.
  for (const char* part : {"-wal", "-shm"}) {
    const QString from = StoreFileName() + QLatin1String(part);
    // The rename stands before && so that it is tried even when an earlier one failed.
    if (QFile::exists(from)) moved = QFile::rename(from, opening.setAsideAs + QLatin1String(part)) && moved;
  }
  if (!moved) {
    opening.report = QStringLiteral("The store %1 cannot be used: %2. It could not be renamed aside either, so "
                                    "recordings imported now are not kept; the run log and the health log are not "
                                    "affected.")
                         .arg(file, why);
    opening.setAsideAs.clear();
    return opening;
  }
  const Store::Opened fresh = store.open(StoreFileName().toStdString());
  opening.open = fresh.problem == StoreProblem::None;
  opening.report = QStringLiteral("The store %1 could not be used: %2. It was renamed %3, and a new one was made; "
                                  "the run log and the health log are not affected.")
                       .arg(file, why, opening.setAsideAs);
  return opening;
}

}  // namespace stw

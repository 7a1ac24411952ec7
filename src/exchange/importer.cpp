#include "exchange/importer.h"

#include "exchange/importpreview.h"
#include "platform/dialogs.h"
#include "platform/ini.h"

#include <QDir>
#include <QFileInfo>
#include <QProgressDialog>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <functional>
#include <iterator>
#include <thread>
#include <utility>

namespace stw {

namespace {
const QString kIniFile = QStringLiteral("STW.INI");
const QString kSection = QStringLiteral("Settings");
const QString kFolderKey = QStringLiteral("ImportFolder");
// The window thread looks at the workers this often.
constexpr int kPollMs = 30;
// A single file gets the progress dialog only once it has taken this long.
constexpr int kProgressAfterMs = 500;
// Files read at once: each holds one reader's memory.
constexpr std::size_t kMostWorkers = 8;
}  // namespace

// What the workers share with the window thread, each worker holding it as
// long as it runs. Each file's outcome is written by the one worker that took
// it, and read only once all are done.
struct Importer::Work {
  std::vector<QString> paths;
  std::vector<std::vector<FileOutcome>> outcomes;  // an archive gives one for each recording in it
  std::atomic<std::size_t> next{0};
  std::atomic<std::size_t> done{0};
  std::atomic<bool> cancelled{false};
  // Tells the window thread that a file is read; emptied, under the lock, once
  // the importer no longer waits for these workers.
  std::mutex wakeLock;
  std::function<void()> wake;
};

Importer::Importer(RunLog& runs, QWidget* parent, RecordingKeeper* keeper) : runs_(runs), parent_(parent), keeper_(keeper) {
  setObjectName(QStringLiteral("Importer"));
  importTimer = new QTimer(this);
  importTimer->setObjectName(QStringLiteral("ImportTimer"));
  importTimer->setInterval(kPollMs);
  connect(importTimer, &QTimer::timeout, this, [this] { poll(); });
}

Importer::~Importer() {
  leaveWorkers();
  keepFolder();
}

ImportPreview* Importer::preview() const { return preview_.data(); }

void Importer::begin() {
  if (reading() || preview_) return;
  QString folder;
  GetPrivateProfileString(kSection, kFolderKey, QString(), folder, 4096, kIniFile);
  if (folder.isEmpty() || !QFileInfo(folder).isDir()) folder = QDir::homePath();
  // The preview is made while the user picks the files.
  QTimer::singleShot(0, this, &Importer::makeSparePreview);
  QStringList paths =
      OpenFilesDialog(parent_, QStringLiteral("Import Runs"), folder, ImportFilter());
  if (paths.isEmpty()) return;
  // Written once the preview is on its way: the write waits for the disk, and
  // the user waits for the preview.
  folderToKeep_ = QFileInfo(paths.constFirst()).absolutePath();
  read(paths);
}

void Importer::makeSparePreview() {
  if (spare_) return;
  spare_ = new ImportPreview(runs_, parent_, keeper_);
  spare_->ensurePolished();
}

void Importer::keepFolder() {
  if (folderToKeep_.isEmpty()) return;
  WritePrivateProfileString(kSection, kFolderKey, std::exchange(folderToKeep_, {}), kIniFile);
}

void Importer::showProgress() {
  importProgress = new QProgressDialog(QStringLiteral("Reading the files..."), QStringLiteral("Cancel"), 0,
                                       static_cast<int>(work_->paths.size()), parent_);
  importProgress->setObjectName(QStringLiteral("ImportProgress"));
  importProgress->setWindowTitle(QStringLiteral("Import Runs"));
  importProgress->setWindowModality(Qt::WindowModal);
  importProgress->setAutoClose(false);
  importProgress->setAutoReset(false);
  importProgress->setMinimumDuration(0);
  importProgress->setValue(static_cast<int>(work_->done.load()));
  connect(importProgress, &QProgressDialog::canceled, this, [this] { cancel(); });
  importProgress->show();
}

void Importer::read(const QStringList& paths) {
  if (reading() || paths.isEmpty()) return;
  work_ = std::make_shared<Work>();
  work_->paths.assign(paths.begin(), paths.end());
  work_->outcomes.resize(work_->paths.size());
  readingFor_.start();
  // One file is usually read before anyone could look; several get the dialog at once.
  if (paths.size() > 1) showProgress();

  const std::size_t threads =
      std::min<std::size_t>({work_->paths.size(), std::max(1u, std::thread::hardware_concurrency()), kMostWorkers});
  // The preview comes up as soon as the last file is read, not at the next tick.
  work_->wake = [this] { QMetaObject::invokeMethod(this, &Importer::poll, Qt::QueuedConnection); };
  for (std::size_t i = 0; i < threads; ++i) std::thread([work = work_] { readFiles(*work); }).detach();
  importTimer->start();
}

void Importer::readFiles(Work& work) {
  for (std::size_t i; (i = work.next++) < work.paths.size();) {
    RunFileReading reading(work.paths[i]);
    // Asked inside the readers' long work too, so a cancel ends this thread at its next piece.
    reading.stopWhen([&work] { return work.cancelled.load(); });
    while (reading.step()) {
    }
    if (work.cancelled) return;
    work.outcomes[i] = reading.takeAll();
    ++work.done;
    const std::lock_guard<std::mutex> lock(work.wakeLock);
    if (work.wake) work.wake();
  }
}

void Importer::poll() {
  if (!reading()) return importTimer->stop();
  std::size_t done = work_->done;
  if (done == work_->paths.size()) return showPreview();
  if (!importProgress && readingFor_.elapsed() >= kProgressAfterMs) showProgress();
  if (importProgress) {
    importProgress->setLabelText(QStringLiteral("Reading the files (%1 of %2 read)...").arg(done).arg(work_->paths.size()));
    importProgress->setValue(static_cast<int>(done));
  }
}

// A worker stops at its next piece; one that is waiting on the system ends when
// the system answers, holding nothing of the importer's.
void Importer::leaveWorkers() {
  stopWaking();
  if (work_) work_->cancelled = true;
  work_.reset();
}

void Importer::stopWaking() {
  if (!work_) return;
  const std::lock_guard<std::mutex> lock(work_->wakeLock);
  work_->wake = nullptr;
}

void Importer::cancel() {
  importTimer->stop();
  leaveWorkers();
  if (importProgress) {
    importProgress->deleteLater();
    importProgress = nullptr;
  }
  keepFolder();
  // Cancelling the reading of an offer passes its files over, as the preview's Cancel does.
  offerTitle_.clear();
  if (!offerPaths_.isEmpty()) Q_EMIT offerAnswered(std::exchange(offerPaths_, {}), false, {});
  Q_EMIT readingEnded();
}

void Importer::readOffer(const QStringList& paths, const QString& title) {
  if (reading() || paths.isEmpty()) return;
  offerPaths_ = paths;
  offerTitle_ = title;
  read(paths);
}

void Importer::showPreview() {
  importTimer->stop();
  stopWaking();
  // Every file is read: the workers touch the outcomes no more.
  std::vector<FileOutcome> outcomes;
  for (std::vector<FileOutcome>& ofFile : work_->outcomes)
    std::move(ofFile.begin(), ofFile.end(), std::back_inserter(outcomes));
  work_.reset();
  if (importProgress) {
    // Closing it would report a cancel.
    importProgress->disconnect(this);
    importProgress->deleteLater();
    importProgress = nullptr;
  }
  QStringList refused;
  for (const FileOutcome& outcome : outcomes)
    if (!offerPaths_.isEmpty() && !outcome.error.isEmpty() && outcome.entry.isEmpty()) refused.append(outcome.path);
  if (!spare_) makeSparePreview();
  preview_ = std::exchange(spare_, nullptr);
  preview_->useStore(store_);
  preview_->fill(std::move(outcomes));
  // Closed, it goes later; the next import need not wait for that.
  connect(preview_, &QDialog::finished, this, [this] { preview_ = nullptr; });
  connect(preview_, &ImportPreview::imported, this, &Importer::imported);
  connect(preview_, &ImportPreview::recordingsKept, this, &Importer::recordingsKept);
  if (!offerPaths_.isEmpty()) {
    preview_->setWindowTitle(std::exchange(offerTitle_, {}));
    connect(preview_, &QDialog::finished, this,
            [this, paths = std::exchange(offerPaths_, {}), refused](int result) {
              Q_EMIT offerAnswered(paths, result == QDialog::Accepted, refused);
            });
  }
  preview_->show();
  preview_->raise();
  preview_->activateWindow();
  QTimer::singleShot(0, this, &Importer::keepFolder);
  Q_EMIT readingEnded();
}

}  // namespace stw

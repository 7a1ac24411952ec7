#include "exchange/importer.h"

#include "exchange/archive.h"
#include "exchange/importpreview.h"
#include "platform/dialogs.h"
#include "platform/ini.h"

#include <QDir>
#include <QFileInfo>
#include <QProgressDialog>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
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
// Recordings read out of archives and waiting for a worker: at most this many,
// holding at most this many bytes between them and those being parsed. Past
// either, the worker reading the archive parses the recording itself.
constexpr std::size_t kMostEntriesQueued = 2 * kMostWorkers;
constexpr qint64 kMostEntryBytesOut = 128LL * 1024 * 1024;
// A worker with nothing to take looks again this often while an archive is read.
constexpr std::chrono::milliseconds kIdleLook{20};
}  // namespace

// What the workers share with the window thread, each worker holding it as
// long as it runs. Each file's outcome is written once, by the worker that
// read it or, for an archive, by the one that parsed the last recording handed
// off from it, and read only once all are done. The recordings inside an
// archive wait in a queue for whichever worker is free.
struct Importer::Work : ArchiveEntryPool {
  std::vector<QString> paths;
  std::vector<std::vector<FileOutcome>> outcomes;  // an archive gives one for each recording in it
  std::atomic<std::size_t> next{0};
  std::atomic<std::size_t> done{0};
  std::atomic<bool> cancelled{false};
  std::mutex queueLock;
  std::condition_variable queued;
  std::deque<std::pair<std::unique_ptr<ArchiveEntryParse>, qint64>> entries;
  qint64 bytesOut = 0;
  std::size_t filesLeft = 0;  // not yet read through; an archive among them may queue more

  bool offer(std::unique_ptr<ArchiveEntryParse>& entry) override {
    const qint64 bytes = entry->bytes();
    {
      const std::lock_guard<std::mutex> lock(queueLock);
      if (entries.size() >= kMostEntriesQueued || (bytesOut > 0 && bytesOut + bytes > kMostEntryBytesOut)) return false;
      bytesOut += bytes;
      entries.emplace_back(std::move(entry), bytes);
    }
    queued.notify_one();
    return true;
  }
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
  work_->filesLeft = work_->paths.size();
  readingFor_.start();
  // One file is usually read before anyone could look; several get the dialog at once.
  if (paths.size() > 1) showProgress();

  // As many for one archive as for many files: its recordings are parsed by them all.
  const std::size_t threads = std::min<std::size_t>(std::max(1u, std::thread::hardware_concurrency()), kMostWorkers);
  // The preview comes up as soon as the last file is read, not at the next tick.
  work_->wake = [this] { QMetaObject::invokeMethod(this, &Importer::poll, Qt::QueuedConnection); };
  for (std::size_t i = 0; i < threads; ++i) std::thread([work = work_] { readFiles(*work); }).detach();
  importTimer->start();
}

void Importer::readFiles(Work& work) {
  while (!work.cancelled) {
    if (parseQueued(work)) continue;
    if (const std::size_t i = work.next++; i < work.paths.size()) {
      readFile(work, i);
      continue;
    }
    std::unique_lock<std::mutex> lock(work.queueLock);
    if (work.entries.empty() && work.filesLeft == 0) return;
    work.queued.wait_for(lock, kIdleLook, [&work] { return !work.entries.empty() || work.filesLeft == 0; });
  }
}

bool Importer::parseQueued(Work& work) {
  std::unique_ptr<ArchiveEntryParse> entry;
  qint64 bytes = 0;
  {
    const std::lock_guard<std::mutex> lock(work.queueLock);
    if (work.entries.empty()) return false;
    std::tie(entry, bytes) = std::move(work.entries.front());
    work.entries.pop_front();
  }
  // It stops at its next piece once the import is cancelled.
  while (entry->step()) {
  }
  entry.reset();
  const std::lock_guard<std::mutex> lock(work.queueLock);
  work.bytesOut -= bytes;
  return true;
}

void Importer::readFile(Work& work, std::size_t i) {
  RunFileReading reading(work.paths[i]);
  // Asked inside the readers' long work too, so a cancel ends this thread at its next piece.
  reading.stopWhen([&work] { return work.cancelled.load(); });
  reading.handEntriesTo(&work);
  while (reading.step()) {
  }
  if (work.cancelled) return;
  reading.whenAllRead([&work, i](std::vector<FileOutcome> outcomes) {
    work.outcomes[i] = std::move(outcomes);
    ++work.done;
    const std::lock_guard<std::mutex> lock(work.wakeLock);
    if (work.wake) work.wake();
  });
  {
    const std::lock_guard<std::mutex> lock(work.queueLock);
    --work.filesLeft;
  }
  work.queued.notify_all();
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

/*
 * Finds new run files on mounted devices and in watched folders and offers them to the user, one
 * source at a time. A listed path waits in pending_ until two looks in a row agree, is then
 * hashed, and is offered or dropped by its digest. Listing, looking and hashing run on detached
 * threads that get copies of what they need; the members are touched on the window thread, in the
 * callbacks, so they have no lock. Offered files wait in offeredFiles_ until answer() hands them
 * to the store. Folders are watched from start() on.
 */
#include "exchange/runwatch.h"

#include "exchange/devicelayouts.h"
#include "exchange/fileoutcome.h"
#include "exchange/formats.h"
#include "platform/ini.h"
#include "platform/mounttable.h"
#include "platform/mountwatcher.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QLoggingCategory>
#include <QPointer>
#include <QTimer>

#include <thread>

namespace stw {

namespace {

// Info messages are below this category's default level, so the "passed over" lines show up only
// when logging rules turn them on.
Q_LOGGING_CATEGORY(lcWatch, "stridewise.watch", QtWarningMsg)

const QString kIniFile = QStringLiteral("STW.INI");
const QString kSection = QStringLiteral("Import Folders");
constexpr int kMostFolders = 99;

// Runs work on a thread of its own and hands its result to done on the window
// thread, unless context has gone by then.
template <class Result>
void OnWorker(QObject* context, std::function<Result()> work, std::function<void(Result)> done) {
  // The guard is copied into the thread but tested only in the queued call, on the application's
  // thread. Testing it on the worker would leave a gap in which context could be deleted before
  // done runs.
  QPointer<QObject> guard(context);
  std::thread([guard, work = std::move(work), done = std::move(done)]() mutable {
    // Shared, so that copying the queued call does not copy the result.
    auto result = std::make_shared<Result>(work());
    // A look that outlives the program (a device that does not answer) ends unheard.
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) return;
    // Posted to the application object because context may be deleted while the work runs.
    QMetaObject::invokeMethod(
        app, [guard, done = std::move(done), result] {
          if (guard) done(std::move(*result));
        },
        Qt::QueuedConnection);
  }).detach();
}

// The name alone decides, by what follows its last dot: run.fit.tmp is judged by tmp.
bool IsRunFileName(const QString& name) { return FormatOfSuffix(QFileInfo(name).suffix()) != nullptr; }

// The recording files of a device: its layouts' folders on the device itself,
// or on each storage of an MTP device.
QStringList DeviceFiles(const QString& top) {
  QStringList tops{top};
  if (MountWatcher::isMtp(top)) {
    tops.clear();
    const QDir device(top);
    for (const QString& storage : device.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) tops.append(device.filePath(storage));
  }
  QStringList files;
  for (const QString& at : tops) {
    for (const DeviceLayout& layout : kDeviceLayouts) {
      // One layout is passed at a time, so that a folder's files are tested against the endings of
      // the layout it came from. A file that two layouts both find is listed twice here; listed()
      // takes it once.
      for (const std::string& folder : LayoutFolders(at.toStdString(), {&layout, 1})) {
        const QDir dir(QString::fromStdString(folder));
        for (const QFileInfo& file : dir.entryInfoList(QDir::Files | QDir::Readable, QDir::Name))
          if (HasEnding(file.fileName().toStdString(), layout.endings)) files.append(file.filePath());
      }
    }
  }
  return files;
}

// A watched folder's run files; FIFOs and the like (QDir::System) and links
// that lead nowhere or round in a loop are not files, and not listed.
QStringList FolderFiles(const QString& folder) {
  QStringList files;
  const QDir dir(folder);
  if (!dir.exists()) {
    qCInfo(lcWatch) << "passed over: the folder" << folder << "is not there";
    return files;
  }
  for (const QFileInfo& file : dir.entryInfoList(QDir::Files, QDir::Name))
    if (IsRunFileName(file.fileName())) files.append(file.filePath());
  return files;
}

}  // namespace

// Expands the user's own home only. "~/Runs" becomes the home path plus "/Runs", the slash coming
// from mid(1); "~other/Runs" is returned as it is.
QString ExpandHome(const QString& folder) {
  if (folder == QLatin1String("~")) return QDir::homePath();
  if (folder.startsWith(QLatin1String("~/"))) return QDir::homePath() + folder.mid(1);
  return folder;
}

QStringList ReadWatchFolders() {
  QStringList folders;
  // Goes through all the numbers, so an empty key is passed over and does not end the list.
  for (int i = 1; i <= kMostFolders; ++i) {
    QString folder;
    GetPrivateProfileString(kSection, QStringLiteral("Folder%1").arg(i), QString(), folder, 4096, kIniFile);
    if (!folder.isEmpty()) folders.append(folder);
  }
  return folders;
}

bool WriteWatchFolders(const QStringList& folders) {
  const QStringList before = ReadWatchFolders();
  bool ok = true;
  // Runs to the longer of the old and new lists, to blank keys no longer used: with three folders
  // before and one now, Folder2 and Folder3 are written empty.
  for (int i = 1; i <= std::max<int>(static_cast<int>(folders.size()), static_cast<int>(before.size())) && i <= kMostFolders; ++i) {
    const QString value = i <= folders.size() ? folders[i - 1] : QString();
    // The write stands before "&& ok", so the remaining keys are still written after one has
    // failed.
    ok = WritePrivateProfileString(kSection, QStringLiteral("Folder%1").arg(i), value, kIniFile) != 0 && ok;
  }
  return ok;
}

QString OfferTitle(int files, const QString& source, bool device) {
  return QStringLiteral("%1 new %2 %3 %4")
      .arg(files)
      .arg(files == 1 ? QStringLiteral("run") : QStringLiteral("runs"))
      .arg(device ? QStringLiteral("on") : QStringLiteral("in"))
      .arg(source);
}

// What is known of a path between its listing and its offer. looking is true while a worker has
// the path, for a look or for hashing; ready is true between the look that found it settled and
// the start of hashing.
struct RunWatch::Pending {
  Source source;
  // No file has the size -1, so a first look can never count as unchanged.
  qint64 size = -1;
  qint64 modified = -1;
  bool retried = false;  // a FIT whose CRC failed has been given its second look
  bool ready = false;
  bool looking = false;
};

struct RunWatch::Look {
  qint64 size = -1;  // -1: gone, or not a file
  qint64 modified = -1;
  bool opens = false;
};

struct RunWatch::Hashed {
  QString path;
  std::string digest;
  qint64 bytes = 0;
  bool whole = true;  // not a FIT, or a FIT whose CRC holds
  QString note;       // why it could not be read; empty when it was
};

// The store is asked for with make false when files are checked against it, and with make true
// when an answer has to be written.
RunWatch::RunWatch(std::function<Store*(bool make)> store, QObject* parent) : QObject(parent), store_(std::move(store)) {}

RunWatch::~RunWatch() = default;

void RunWatch::start(const QStringList& folders) {
  // The watchers are made once; a second start() reuses them, so their signals are not connected
  // twice.
  if (!mounts_) {
    mounts_ = new MountWatcher(MediaRoots(CurrentUserName()), GvfsFolder(), QStringLiteral("/proc/self/mountinfo"), this);
    connect(mounts_, &MountWatcher::deviceMounted, this, [this](const QString& top) { look(deviceSource(top)); });
    connect(mounts_, &MountWatcher::deviceGone, this, &RunWatch::forget);
    folderWatcher_ = new QFileSystemWatcher(this);
    connect(folderWatcher_, &QFileSystemWatcher::directoryChanged, this,
            [this](const QString& folder) { look(folderSource(folder)); });
  }
  for (const QString& top : mounts_->mounted()) look(deviceSource(top));
  // Comes after the folder watcher is made, since setFolders() does no more than keep the list
  // while there is none.
  setFolders(folders);
}

void RunWatch::setFolders(const QStringList& folders) {
  QStringList expanded;
  // Folders are compared as text below and in the watcher's list, so "~/Runs/" and "~/Runs" must
  // come out the same.
  for (const QString& folder : folders) expanded.append(QDir::cleanPath(ExpandHome(folder)));
  const QStringList before = std::exchange(folders_, expanded);
  if (!folderWatcher_) return;
  for (const QString& folder : before)
    if (!folders_.contains(folder)) folderWatcher_->removePath(folder);
  for (const QString& folder : folders_) {
    // A folder watched already is not listed again; its changes arrive by signal.
    if (folderWatcher_->directories().contains(folder)) continue;
    // A folder that cannot be watched is still listed this once, and the next setFolders() tries
    // to add it again.
    if (!folderWatcher_->addPath(folder)) qCInfo(lcWatch) << "cannot watch" << folder;
    look(folderSource(folder));
  }
}

RunWatch::Source RunWatch::folderSource(const QString& folder) const { return {folder, QDir(folder).dirName(), false}; }

RunWatch::Source RunWatch::deviceSource(const QString& top) const {
  QString label = QDir(top).dirName();
  // A gvfs folder named "mtp:host=FR945" gives the label "FR945". Without an equals sign indexOf
  // gives -1, the cut starts at 0 and the whole name stays.
  if (MountWatcher::isMtp(top)) label = label.mid(label.indexOf(QLatin1Char('=')) + 1);
  return {top, label, true};
}

void RunWatch::look(const Source& source) {
  OnWorker<QStringList>(
      this, [top = source.top, device = source.device] { return device ? DeviceFiles(top) : FolderFiles(top); },
      [this, source](QStringList files) { listed(source, files); });
}

void RunWatch::listed(const Source& source, const QStringList& files) {
  bool added = false;
  for (const QString& path : files) {
    // A folder may signal many times while one file is copied, so a path on its way or awaiting an
    // answer is not taken twice. Once answered, it can come in again and is then judged by its
    // digest.
    if (pending_.contains(path) || offeredFiles_.contains(path)) continue;
    auto pending = std::make_shared<Pending>();
    pending->source = source;
    pending_.insert(path, pending);
    added = true;
  }
  if (added) settle(source.top);
}

void RunWatch::settleLater(const QString& top) {
  // One timer for all of a source's files that are settling, however many.
  if (rounds_.contains(top)) return;
  rounds_.insert(top);
  QTimer::singleShot(settleMs, this, [this, top] {
    // Cleared before settle(), so that the look it starts can ask for another timer.
    rounds_.remove(top);
    settle(top);
  });
}

void RunWatch::settle(const QString& top) {
  // A look on its way decides for the files that came meanwhile too.
  if (looking_.contains(top)) return;
  QStringList paths;
  for (auto it = pending_.cbegin(); it != pending_.cend(); ++it)
    if (it.value()->source.top == top && !it.value()->ready && !it.value()->looking) paths.append(it.key());
  if (paths.isEmpty()) return;
  // Holds off further looks at this source until settled() takes it out again.
  looking_.insert(top);
  // Marked so that forget() leaves these entries alone while the worker has their paths.
  for (const QString& path : paths) pending_[path]->looking = true;
  OnWorker<std::vector<Look>>(
      this,
      [paths] {
        std::vector<Look> looks;
        for (const QString& path : paths) {
          Look look;
          const QFileInfo info(path);
          if (info.isFile()) {
            look.size = info.size();
            look.modified = info.lastModified().toMSecsSinceEpoch();
            QFile file(path);
            // Opened just to learn whether it can be; the file closes at the end of this block.
            look.opens = file.open(QIODevice::ReadOnly);
          }
          // One look is added for each path, even when the file is gone, because settled() pairs
          // the two lists by index.
          looks.push_back(look);
        }
        return looks;
      },
      [this, top, paths](std::vector<Look> looks) { settled(top, paths, looks); });
}

void RunWatch::settled(const QString& top, const QStringList& paths, const std::vector<Look>& looks) {
  looking_.remove(top);
  for (qsizetype i = 0; i < paths.size(); ++i) {
    auto it = pending_.find(paths[i]);
    if (it == pending_.end()) continue;
    const std::shared_ptr<Pending> pending = *it;
    pending->looking = false;
    const Look& look = looks[static_cast<std::size_t>(i)];
    if (look.size < 0) {
      qCInfo(lcWatch) << "passed over:" << paths[i] << "is gone or is not a file";
      pending_.erase(it);
      continue;
    }
    // Compared with the look before. A file of 40960 bytes fails at first against -1, and passes a
    // round later if size and time are the same; if it has grown to 52000, that becomes the size
    // the next look must match.
    const bool same = look.size == pending->size && look.modified == pending->modified;
    pending->size = look.size;
    pending->modified = look.modified;
    pending->ready = same && look.opens;
  }
  // One unsettled file is enough to start the source's shared timer, and the next round gathers
  // whatever is unsettled by then.
  for (auto it = pending_.cbegin(); it != pending_.cend(); ++it)
    if (it.value()->source.top == top && !it.value()->ready && !it.value()->looking) {
      settleLater(top);
      break;
    }
  hashReady(top);
}

void RunWatch::hashReady(const QString& top) {
  // A device's or folder's files are offered together, once none of them is still settling.
  QStringList ready;
  Source source;
  for (auto it = pending_.cbegin(); it != pending_.cend(); ++it) {
    if (it.value()->source.top != top) continue;
    // A file being hashed has ready false too, so calling this again meanwhile starts no second
    // worker for the same files.
    if (!it.value()->ready) return;
    ready.append(it.key());
    source = it.value()->source;
  }
  if (ready.isEmpty()) return;
  // Hands the files to the worker: with ready off and looking on, settle() and forget() skip them,
  // and hashReady() waits for them.
  for (const QString& path : ready) pending_[path]->ready = false, pending_[path]->looking = true;
  OnWorker<std::vector<Hashed>>(
      this,
      [ready] {
        std::vector<Hashed> all;
        for (const QString& path : ready) {
          Hashed h;
          h.path = path;
          QFile file(path);
          if (!file.open(QIODevice::ReadOnly)) {
            h.note = file.errorString();
          } else if (file.size() > kMaxImportBytes) {
            // Judged by size before reading, so an oversized file is never loaded into memory.
            h.note = QStringLiteral("larger than any recording");
          } else {
            const QByteArray bytes = file.readAll();
            // A read that broke off still gets a digest, of the part that was read; the note makes
            // hashed() drop the file before that digest is used.
            if (file.error() != QFileDevice::NoError) h.note = file.errorString();
            h.bytes = bytes.size();
            h.digest = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex().toStdString();
            if (QFileInfo(path).suffix().compare(QLatin1String("fit"), Qt::CaseInsensitive) == 0)
              h.whole = FitFileWhole(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
          }
          all.push_back(std::move(h));
        }
        return all;
      },
      [this, source](std::vector<Hashed> files) { hashed(source, std::move(files)); });
}

void RunWatch::hashed(const Source& source, std::vector<Hashed> files) {
  // Without a store, files are checked only against those offered and not yet answered.
  Store* store = store_ ? store_(false) : nullptr;
  QStringList offer;
  for (Hashed& h : files) {
    auto it = pending_.find(h.path);
    if (it == pending_.end()) continue;
    const std::shared_ptr<Pending> pending = *it;
    pending->looking = false;
    if (!h.note.isEmpty()) {
      qCInfo(lcWatch) << "passed over:" << h.path << h.note;
      pending_.erase(it);
      continue;
    }
    // The size of -1 makes the next look differ, so the file needs two more looks before it is
    // hashed again. With retried set, a second failed CRC goes on to the offer. The batch's other
    // files do not wait for it.
    if (!h.whole && !pending->retried) {
      pending->retried = true;
      pending->size = -1;
      settleLater(source.top);
      continue;
    }
    pending_.erase(it);
    // Two copies of the same bytes under different names are offered once, under the path that
    // comes first.
    if (offeredDigests_.contains(QString::fromStdString(h.digest))) continue;
    if (store && (store->seenFile(h.digest) || store->recordingWithDigest(h.digest))) continue;
    offeredDigests_.insert(QString::fromStdString(h.digest));
    // The state and the time of 0 hold no meaning yet; answer() sets both before the record
    // reaches the store.
    offeredFiles_.insert(h.path, {h.digest, h.bytes, QFileInfo(h.path).fileName().toStdString(),
                                  source.label.toStdString(), Store::SeenState::Imported, 0});
    offer.append(h.path);
  }
  if (!offer.isEmpty()) {
    const QString title = OfferTitle(static_cast<int>(offer.size()), source.label, source.device);
    qCInfo(lcWatch) << "offered:" << title;
    // Sent after the tables are filled, so a receiver may call answer() straight away.
    Q_EMIT offered(offer, title);
  }
  // Files of the same source that came while these were read.
  hashReady(source.top);
}

void RunWatch::answer(const QStringList& paths, bool imported, const QStringList& refused) {
  std::vector<Store::SeenFile> seen;
  const std::int64_t now = QDateTime::currentSecsSinceEpoch();
  for (const QString& path : paths) {
    auto it = offeredFiles_.find(path);
    // A path never offered, or answered already, is passed over, so a repeated answer writes
    // nothing.
    if (it == offeredFiles_.end()) continue;
    Store::SeenFile file = *it;
    // Refused goes first: a file that gave no run is remembered so even when the rest of the offer
    // was imported.
    file.state = refused.contains(path) ? Store::SeenState::Refused
                 : imported          ? Store::SeenState::Imported
                                     : Store::SeenState::PassedOver;
    file.seenAt = now;
    seen.push_back(std::move(file));
    // Must come before the erase, which ends the iterator. From here on the store alone keeps the
    // file from being offered again, so if markSeen() fails, a later listing offers it anew.
    offeredDigests_.remove(QString::fromStdString(it->digest));
    offeredFiles_.erase(it);
  }
  if (seen.empty()) return;
  Store* store = store_ ? store_(true) : nullptr;
  if (!store || !store->markSeen(seen))
    qCWarning(lcWatch) << "the files seen could not be remembered:" << (store ? store->error().c_str() : "no store");
}

void RunWatch::offerPassedOverAgain() {
  // Forgotten before the looks start, or the old answers would still hold the files back. Files
  // imported or refused stay known.
  if (Store* store = store_ ? store_(false) : nullptr) store->forgetSeen(Store::SeenState::PassedOver);
  if (mounts_)
    for (const QString& top : mounts_->mounted()) look(deviceSource(top));
  for (const QString& folder : folders_) look(folderSource(folder));
}

// Files already offered are left in offeredFiles_, so the user's answer to them is still
// remembered after the device has gone.
void RunWatch::forget(const QString& top) {
  // An unplugged device's files that were still settling; the ones being read
  // are passed over when their worker finds them gone.
  for (auto it = pending_.begin(); it != pending_.end();) {
    if (it.value()->source.top == top && !it.value()->looking)
      it = pending_.erase(it);
    else
      ++it;
  }
}

}  // namespace stw

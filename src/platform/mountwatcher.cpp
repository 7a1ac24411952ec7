/*
 * Keeps two sets of known places, mounts under the roots and MTP folders of gvfs, and signals what
 * changed in them. A wake-up from the table's notifier or the folder watcher leads to a full new
 * reading, which tell() compares with the stored set. Reading the table also reads the gvfs
 * folder, since that folder may only just have been mounted. All of it runs from the event loop of
 * the object's thread.
 */
#include "platform/mountwatcher.h"

#include "platform/mounttable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QLoggingCategory>
#include <QSocketNotifier>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace stw {

namespace {

Q_LOGGING_CATEGORY(lcMounts, "stridewise.watch", QtWarningMsg)

std::string ReadWhole(int fd) {
  std::string text;
  // The descriptor stays open between readings, and the last one left its offset at the end.
  if (lseek(fd, 0, SEEK_SET) < 0) return text;
  char buffer[16384];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    text.append(buffer, static_cast<std::size_t>(got));
  }
  return text;
}

}  // namespace

QString GvfsFolder() {
  const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  return runtime.isEmpty() ? QString() : runtime + QStringLiteral("/gvfs");
}

MountWatcher::MountWatcher(std::vector<std::string> roots, QString gvfsFolder, QString mountInfo, QObject* parent)
    : QObject(parent), roots_(std::move(roots)), gvfsFolder_(std::move(gvfsFolder)) {
  fd_ = ::open(QFile::encodeName(mountInfo).constData(), O_RDONLY | O_CLOEXEC);
  if (fd_ >= 0) {
    tableNotifier_ = new QSocketNotifier(fd_, QSocketNotifier::Exception, this);
    connect(tableNotifier_, &QSocketNotifier::activated, this, [this] { readTable(); });
  } else {
    qCInfo(lcMounts) << "cannot follow the mount table" << mountInfo << qt_error_string(errno);
  }
  // Must exist before the first reading, because readGvfs() asks it for its directories.
  gvfsWatcher_ = new QFileSystemWatcher(this);
  connect(gvfsWatcher_, &QFileSystemWatcher::directoryChanged, this, [this] { readGvfs(); });
  // What is there at start is known, not new: the caller looks at it once through mounted().
  readTable();
  // Called here as well because readTable() returns early when the table could not be opened.
  // Signals sent during construction reach nobody, as nothing can be connected yet.
  readGvfs();
}

MountWatcher::~MountWatcher() {
  // The notifier goes before its descriptor is closed, so the event loop never watches a closed or
  // reused number.
  delete tableNotifier_;
  if (fd_ >= 0) ::close(fd_);
}

bool MountWatcher::isMtp(const QString& top) { return QDir(top).dirName().startsWith(QStringLiteral("mtp:host=")); }

QStringList MountWatcher::mounted() const {
  QStringList all;
  for (const QString& key : mounts_) all.append(key.section(QLatin1Char('\t'), 0, 0));
  all.append(QStringList(mtp_.begin(), mtp_.end()));
  all.sort();
  // Mounts stacked at one place differ in id and so have separate keys, but the place is listed
  // once.
  all.removeDuplicates();
  return all;
}

// Departures are told before arrivals: a drive whose id went from 41 to 57 at the same place gives
// deviceGone, then deviceMounted. The stored set is replaced before the second loop, so a slot
// called directly by deviceMounted finds the new place in mounted().
void MountWatcher::tell(QSet<QString>& known, const QSet<QString>& now) {
  const auto place = [](const QString& key) { return key.section(QLatin1Char('\t'), 0, 0); };
  for (const QString& key : known)
    if (!now.contains(key)) {
      qCInfo(lcMounts) << "gone:" << place(key);
      Q_EMIT deviceGone(place(key));
    }
  const QSet<QString> before = std::exchange(known, now);
  for (const QString& key : now)
    if (!before.contains(key)) {
      qCInfo(lcMounts) << "mounted:" << place(key);
      Q_EMIT deviceMounted(place(key));
    }
}

void MountWatcher::readTable() {
  if (fd_ < 0) return;
  QSet<QString> now;
  // Each mount is told by its id with its place: a watch unplugged and
  // plugged in again between two reads is a new mount at the same place.
  for (const MountEntry& entry : ParseMountInfo(ReadWhole(fd_)))
    if (IsUnderRoots(entry.mountPoint, roots_))
      now.insert(QString::fromStdString(entry.mountPoint) + QLatin1Char('\t') + QString::number(entry.id));
  tell(mounts_, now);
  // gvfs's own mount comes and goes with the session: follow it when it comes.
  readGvfs();
}

void MountWatcher::readGvfs() {
  if (gvfsFolder_.isEmpty()) return;
  // The watcher cannot take a folder that does not exist and forgets one that is removed, so each
  // reading adds it again if needed.
  if (!gvfsWatcher_->directories().contains(gvfsFolder_) && QFileInfo(gvfsFolder_).isDir())
    gvfsWatcher_->addPath(gvfsFolder_);
  QSet<QString> now;
  // A missing folder lists nothing, so its devices are told as gone.
  const QDir folder(gvfsFolder_);
  for (const QString& name : folder.entryList({QStringLiteral("mtp:host=*")}, QDir::Dirs | QDir::NoDotAndDotDot))
    now.insert(folder.filePath(name));
  tell(mtp_, now);
}

}  // namespace stw

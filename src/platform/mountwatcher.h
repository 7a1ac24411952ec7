#pragma once
// Follows the drives the desktop mounts for the user without waking the
// program while nothing changes: the kernel marks /proc/self/mountinfo with
// POLLPRI on every change of the mount table, which the event loop watches
// through a socket notifier of type Exception; the table is read again then,
// and the mounts that are new under the media folders are told. gvfs mounts
// MTP devices as folders in its own mount folder, which no line of the table
// shows: that folder is watched with the file-system watcher.

#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <string>
#include <vector>

class QFileSystemWatcher;
class QSocketNotifier;

namespace stw {

class MountWatcher : public QObject {
  Q_OBJECT
 public:
  // roots: the media folders (MediaRoots); gvfsFolder: gvfs's mount folder,
  // empty for none; mountInfo: the table to follow.
  MountWatcher(std::vector<std::string> roots, QString gvfsFolder,
               QString mountInfo = QStringLiteral("/proc/self/mountinfo"), QObject* parent = nullptr);
  ~MountWatcher() override;

  // What is mounted now: the mount points under the roots, and the MTP
  // devices' folders ("mtp:host=...") in gvfs's folder.
  QStringList mounted() const;
  static bool isMtp(const QString& top);

 Q_SIGNALS:
  void deviceMounted(const QString& top);
  void deviceGone(const QString& top);

 private:
  void readTable();
  void readGvfs();
  void tell(QSet<QString>& known, const QSet<QString>& now);

  std::vector<std::string> roots_;
  QString gvfsFolder_;
  int fd_ = -1;
  QSocketNotifier* tableNotifier_ = nullptr;
  QFileSystemWatcher* gvfsWatcher_ = nullptr;
  QSet<QString> mounts_;  // "mount point\tid"
  QSet<QString> mtp_;
};

// $XDG_RUNTIME_DIR/gvfs, or empty when the runtime folder is not set.
QString GvfsFolder();

}  // namespace stw

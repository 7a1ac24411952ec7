#pragma once
// Runs that come in by themselves: from a watch plugged in (a drive mounted
// under the media folders, or an MTP device through gvfs), holding its
// recordings in one of the device layouts (devicelayouts.h), and from the
// folders the user watches (File > Import Folders). Each file is taken once
// its size has stayed the same for a second and it opens, then known by the
// digest of its bytes: a file the store has seen (imported, passed over or
// refused) or keeps as a recording is not offered again. A FIT file whose CRC
// fails is looked at once more a second later (a device still writing, an
// MTP copy of zeros), then offered as it is, for the import to say so.
//
// Every look at the disk (listing a folder, the size of a file, its digest)
// is on a worker thread; the window thread only starts them and hears back.
// Nothing runs while nothing changes: the mount table and the folders wake
// the event loop, and a timer runs only while a file is settling.

#include "store/store.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QFileSystemWatcher;

namespace stw {

class MountWatcher;

// The watched folders in STW.INI, one a key (Folder1, Folder2 ...) in the
// section "Import Folders"; "~" at the start stands for the home folder.
QStringList ReadWatchFolders();
bool WriteWatchFolders(const QStringList& folders);
QString ExpandHome(const QString& folder);

// "3 new runs on FR945", "1 new run in Downloads".
QString OfferTitle(int files, const QString& source, bool device);

class RunWatch : public QObject {
  Q_OBJECT
 public:
  // store gives the store that remembers the files, opened when first needed
  // (nullptr when it cannot be); each look at whether a file was seen asks it
  // afresh.
  explicit RunWatch(std::function<Store*(bool make)> store, QObject* parent = nullptr);
  ~RunWatch() override;

  // Follows the mounts and the folders, and looks once at what is there now.
  void start(const QStringList& folders);
  void setFolders(const QStringList& folders);
  QStringList folders() const { return folders_; }

  // The user's answer to files offered: imported, or passed over (Cancel);
  // refused are those the import could read no run from.
  void answer(const QStringList& paths, bool imported, const QStringList& refused = {});
  // Forgets the files passed over and looks at every device and folder again.
  void offerPassedOverAgain();

  // How long a file's size must stay the same; tests make it shorter.
  int settleMs = 1000;

 Q_SIGNALS:
  // New files of one device or folder, for the import preview under title.
  void offered(const QStringList& paths, const QString& title);

 private:
  struct Source {
    QString top;    // the mount point, the MTP device's folder, or the watched folder
    QString label;  // as the offer names it
    bool device = false;
  };
  struct Pending;
  struct Hashed;

  void look(const Source& source);
  void listed(const Source& source, const QStringList& files);
  struct Look;
  void settleLater(const QString& top);
  void settle(const QString& top);
  void settled(const QString& top, const QStringList& paths, const std::vector<Look>& looks);
  void hashReady(const QString& top);
  void hashed(const Source& source, std::vector<Hashed> files);
  void forget(const QString& top);
  Source folderSource(const QString& folder) const;
  Source deviceSource(const QString& top) const;

  std::function<Store*(bool make)> store_;
  MountWatcher* mounts_ = nullptr;
  QFileSystemWatcher* folderWatcher_ = nullptr;
  QStringList folders_;
  QHash<QString, std::shared_ptr<Pending>> pending_;  // by path
  // Offered and not answered yet, by path: the digest, size, name and source to remember.
  QHash<QString, Store::SeenFile> offeredFiles_;
  QSet<QString> offeredDigests_;
  // The sources whose settling files have a timer on its way, and those being looked at.
  QSet<QString> rounds_;
  QSet<QString> looking_;
};

}  // namespace stw

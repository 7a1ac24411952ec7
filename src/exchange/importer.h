#pragma once
// File > Import Runs: asks for the files, reads them on worker threads (a few
// files at a time, each in pieces, so memory stays bounded and cancelling is
// quick) behind a progress dialog that can be cancelled, then shows what was
// found in ImportPreview. The recordings inside an archive are parsed by all
// the workers while the archive is read on (archive.h). Each worker tells the
// window thread when it has read a file (the timer's ticks show the progress);
// the window thread never waits for a worker: a worker held by a file that
// does not answer (a stalled network mount) is left behind on Cancel, to end on
// its own with the state it shares. Nothing reaches the run log before the preview's Import.

#include "exchange/runfile.h"
#include "runlog/runlog.h"
#include "store/store.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <memory>
#include <vector>

class QProgressDialog;
class QTimer;
class QWidget;

namespace stw {

class ImportPreview;
class RecordingKeeper;

class Importer : public QObject {
  Q_OBJECT
 public:
  // parent is the window the dialogs open over; it does not own the importer.
  // With a keeper, the originals of the recordings imported are kept in its store.
  Importer(RunLog& runs, QWidget* parent, RecordingKeeper* keeper = nullptr);
  ~Importer() override;

  // Asks for the files (starting in the folder picked last) and reads them.
  void begin();
  // Reads the given files; the preview follows as soon as the workers have
  // read them all.
  void read(const QStringList& paths);

  // Reads files that came in by themselves (runwatch.h); the preview has
  // title, and its answer comes back as offerAnswered.
  void readOffer(const QStringList& paths, const QString& title);

  bool reading() const { return work_ != nullptr; }
  // The preview of the last import while it is open.
  ImportPreview* preview() const;
  // The store each preview gives the imported runs' shoes from.
  void useStore(Store* store) { store_ = store; }

  QTimer* importTimer;
  QProgressDialog* importProgress = nullptr;

 Q_SIGNALS:
  // The preview's Import added runs: as ImportPreview::imported.
  void imported(int runCount, int fileCount, int firstSlot);
  // The preview's Import kept recordings: as ImportPreview::recordingsKept.
  void recordingsKept(int linked, int attached, const QString& problem);
  // The reading is over: its preview is up, or it was cancelled.
  void readingEnded();
  // The preview of an offer closed: Import (imported) or Cancel (of the
  // preview or of the reading); refused are the files of paths that no run
  // could be read from.
  void offerAnswered(const QStringList& paths, bool imported, const QStringList& refused);

 private:
  Store* store_ = nullptr;
  struct Work;
  static void readFiles(Work& work);
  static void readFile(Work& work, std::size_t i);
  static bool parseQueued(Work& work);
  void poll();
  void showPreview();
  void cancel();
  void showProgress();
  void keepFolder();
  void makeSparePreview();
  void stopWaking();
  void leaveWorkers();

  RunLog& runs_;
  QWidget* parent_;
  RecordingKeeper* keeper_;
  std::shared_ptr<Work> work_;
  QPointer<ImportPreview> preview_;
  // A preview made ahead, hidden and empty, for the next reading to fill.
  QPointer<ImportPreview> spare_;
  QElapsedTimer readingFor_;
  // The folder the files were picked in, for the next import's dialog.
  QString folderToKeep_;
  // The offer being read, for its preview.
  QStringList offerPaths_;
  QString offerTitle_;
};

}  // namespace stw

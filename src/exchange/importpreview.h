#pragma once
// ImportPreview: what an import found, before anything is added. Each run with
// a check box and its sport (runs already in the log, other recordings of a
// run, other sports and runs a clock never set come unchecked and say so), each
// file that could not be read with its reason, the notes on the files read, and
// the room the run log has left.
// "Import" adds the checked runs to the run log in one change, in the order the
// files gave them, and says so with imported(); "Cancel" changes nothing. It
// opens showing every column and up to 15 runs, or at the size the user last
// gave it (STW.INI, [Settings] ImportPreviewSize).

#include "exchange/runfile.h"
#include "runlog/runlog.h"
#include "store/store.h"

#include <QDialog>
#include <QSize>
#include <QString>

#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace stw {

class RecordingKeeper;

class ImportPreview : public QDialog {
  Q_OBJECT
 public:
  // Empty until filled: it may be made before the files are read. With a
  // keeper, Import has the originals of the recordings of the runs it adds, and
  // of runs already in the log, kept and linked to their runs.
  ImportPreview(RunLog& runs, QWidget* parent, RecordingKeeper* keeper = nullptr);
  // What the files gave; once, before the preview is shown.
  void fill(std::vector<FileOutcome> files);
  // The store that holds the shoes; before fill. Without it, or without shoes
  // in it or in the files, the preview has no Shoe column.
  void useStore(Store* store) { store_ = store; }
  // Keeps the size the user gave the preview for the next one.
  void done(int result) override;

  QTableWidget* runsFound;
  QLabel* filesNotReadLabel;
  QTableWidget* filesNotRead;
  // What the readers of the files read passed over or changed.
  QLabel* fileNotesLabel;
  QTableWidget* fileNotes;
  QLabel* importStatus;
  QPushButton* importButton;
  QPushButton* cancelButton;
  // The shoe the runs get: a shoe picked here goes to the current run or to every checked one.
  QLabel* shoeLabel = nullptr;
  QComboBox* shoeChoice = nullptr;
  QPushButton* shoeForRunButton = nullptr;
  QPushButton* shoeForCheckedButton = nullptr;

 Q_SIGNALS:
  // After Import: how many runs went in, from how many files, and the slot the
  // first of them (in the log's date order) took.
  void imported(int runCount, int fileCount, int firstSlot);
  // After Import, where recordings were to be kept: how many runs got theirs,
  // how many of them were in the log already, and what could not be kept.
  void recordingsKept(int linked, int attached, const QString& problem);

 private:
  // Opens at the size the user last gave it, or at one that shows every
  // column whole and up to 15 rows of runs; within the screen's room.
  void fitSize();
  void fillRuns();
  void fillFiles();
  void fillNotes();
  void updateStatus();
  int checkedCount() const;
  void import();
  // The runs already in the log whose recordings Import keeps with them.
  int attachableCount() const;
  // Keeps the recordings of the runs chosen and of those in the log already.
  struct Kept {
    bool tried = false;
    int linked = 0;
    int attached = 0;
    QString problem;
  };
  Kept keepRecordings(const std::vector<const FoundRun*>& chosen);
  void fillShoes();
  void setShoe(int row, const std::string& name);
  // After Import: the runs that went in get their shoes.
  void giveShoes();

  RunLog& runs_;
  RecordingKeeper* keeper_;
  std::vector<FileOutcome> files_;
  std::vector<FoundRun> found_;
  Store* store_ = nullptr;
  // The name of each found run's shoe, empty for none; only with a Shoe column.
  std::vector<std::string> shoeNames_;
  // The size it opened at: another one when it closes is the user's.
  QSize openedAt_;
};

}  // namespace stw

#pragma once
// ImportPreview: what an import found, before anything is added. Each run with
// a check box and its sport (runs already in the log, other recordings of a
// run, other sports and runs a clock never set come unchecked and say so), each
// file that could not be read with its reason, the notes on the files read, and
// the room the run log has left.
// "Import" adds the checked runs to the run log in one change and says so with
// imported(); "Cancel" changes nothing.

#include "exchange/runfile.h"
#include "runlog/runlog.h"

#include <QDialog>

#include <vector>

class QLabel;
class QPushButton;
class QTableWidget;

namespace stw {

class ImportPreview : public QDialog {
  Q_OBJECT
 public:
  // Empty until filled: it may be made before the files are read.
  ImportPreview(RunLog& runs, QWidget* parent);
  // What the files gave; once, before the preview is shown.
  void fill(std::vector<FileOutcome> files);

  QTableWidget* runsFound;
  QLabel* filesNotReadLabel;
  QTableWidget* filesNotRead;
  // What the readers of the files read passed over or changed.
  QLabel* fileNotesLabel;
  QTableWidget* fileNotes;
  QLabel* importStatus;
  QPushButton* importButton;
  QPushButton* cancelButton;

 Q_SIGNALS:
  // After Import: how many runs went in, from how many files, and the slot the
  // first of them (in the log's date order) took.
  void imported(int runCount, int fileCount, int firstSlot);

 private:
  void fillRuns();
  void fillFiles();
  void fillNotes();
  void updateStatus();
  int checkedCount() const;
  void import();

  RunLog& runs_;
  std::vector<FileOutcome> files_;
  std::vector<FoundRun> found_;
};

}  // namespace stw

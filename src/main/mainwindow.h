#pragma once
// MainWindow (object name List), the main window: the runs one line each, and the commands that reach
// every other window. It opens none of them itself: each command is a signal
// that Forms answers. Files and folders dropped on it go out as filesDropped,
// for the import.

#include "platform/picklist.h"
#include "runlog/runlog.h"

#include <QMainWindow>
#include <QStringList>

#include <functional>

class QAction;
class QLabel;
class QMenu;
class QPushButton;

namespace stw {

class RunListModel;

class MainWindow : public QMainWindow {
  Q_OBJECT
 public:
  // confirmDelete asks the user modally and says whether to delete. The list
  // follows every change of runs.
  MainWindow(RunLog& runs, std::function<bool()> confirmDelete);

  // The run log as the start-up took it in, numbered as its file numbers it.
  void showStartupRuns();

  QLabel* existingEntriesPanel = nullptr;
  QPushButton* undoSelectionButton = nullptr;
  // A row a run; its model is runLines.
  PickView* runList = nullptr;
  RunListModel* runLines = nullptr;
  QPushButton* addButton = nullptr;
  QPushButton* editButton = nullptr;
  QPushButton* deleteButton = nullptr;
  QPushButton* statisticsButton = nullptr;
  QPushButton* graphsButton = nullptr;
  QPushButton* viewFileButton = nullptr;
  QPushButton* healthButton = nullptr;
  QPushButton* exitButton = nullptr;
  QLabel* statusPanel = nullptr;

  QMenu* fileMenu = nullptr;
  QAction* clearAction = nullptr;
  QAction* backUpAction = nullptr;
  QAction* exchangeSeparator = nullptr;
  QAction* importAction = nullptr;
  QAction* importFoldersAction = nullptr;
  QAction* exportAction = nullptr;
  QAction* recordsAction = nullptr;
  QAction* detailsAction = nullptr;
  QAction* shoesAction = nullptr;
  QAction* exitSeparator = nullptr;
  QAction* exitAction = nullptr;
  QMenu* helpMenu = nullptr;
  QAction* manualAction = nullptr;
  QAction* aboutAction = nullptr;

  // The selected slot (selected index + 1), or 0 when no line is selected.
  int selectedSlot() const;

  // After an import: says on the status line how many runs came from how many
  // files, and selects the first new run and scrolls it into view.
  void showImported(int runCount, int fileCount, int firstSlot);
  // After an import that kept recordings: says so on the status line, after
  // what the import added, or alone when it only kept recordings of runs
  // already in the log.
  void showRecordingsKept(int linked, int attached, const QString& problem);
  // Says something on the status line, as the commands do.
  void showStatus(const QString& text);

 Q_SIGNALS:
  void addRequested();
  void editRequested(int slot);
  // Runs 1..n, with run n the reference.
  void statisticsRequested(int n);
  void graphsRequested();
  // View File, for the selected line (0 when none) of the list's entryCount lines.
  void runListRequested(int selectedSlot, int entryCount);
  void healthRequested();
  // The main window is closing, and the program with it.
  void closing();
  void importRequested();
  // File > Import Folders.
  void importFoldersRequested();
  void exportRequested();
  // File > Back Up Data Files.
  void backUpRequested();
  void recordsRequested();
  // File > Run Details, for the selected run (0 when none is).
  void detailsRequested(int slot);
  void shoesRequested();
  void aboutRequested();
  // Local files or folders dropped on the window, as absolute paths.
  void filesDropped(const QStringList& paths);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void load();
  void createMenus();
  void createControls();
  void connectControls();
  // Shows a change of the log, with no run selected.
  void listRuns(const RunLogChange& change);
  void deleteSelectedRun();
  void showStatistics();
  void viewFile();
  // Exit and closing the window: the program ends unless the log holds changes
  // its file does not and the user keeps the program running.
  void exit();
  bool mayEnd();

  RunLog& runs_;
  std::function<bool()> confirmDelete_;
};

}  // namespace stw

#pragma once
// List, the main window: the runs one line each, and the commands that reach
// every other window. It opens none of them itself: each command is a signal
// that Forms answers.

#include "runlog/runtable.h"

#include "platform/picklist.h"

#include <QMainWindow>

#include <functional>

class QAction;
class QLabel;
class QMenu;
class QPushButton;

namespace stw {

class List : public QMainWindow {
  Q_OBJECT
 public:
  // confirmDelete asks the user modally and says whether to delete.
  List(RunTable& runs, std::function<bool()> confirmDelete);

  // Rebuilds List1 from the run table, numbering each line with its slot.
  void RebuildRunList(bool longForm);

  QLabel* SSPanel1;
  QPushButton* SSCommand1;
  PickList* List1;
  QPushButton* SSCommand2;
  QPushButton* SSCommand7;
  QPushButton* SSCommand3;
  QPushButton* SSCommand8;
  QPushButton* SSCommand4;
  QPushButton* SSCommand9;
  QPushButton* SSCommand10;
  QPushButton* SSCommand6;
  QLabel* SSPanel2;

  QMenu* FileMenu;
  QAction* ClearMenu;
  QAction* BackupMenu;
  QAction* Sep2;
  QAction* ImportMenu;
  QAction* ExportMenu;
  QAction* Sep1;
  QAction* ExitProg;
  QMenu* HelpMenu;
  QAction* ManualMenu;
  QAction* About;

  // The selected slot (selected index + 1), or 0 when no line is selected.
  int SelectedSlot() const;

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
  void exportRequested();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void Load();
  void createMenus();
  void createControls();
  void DeleteSelectedRun();
  void ShowStatistics();
  void ViewFile();

  RunTable& runs_;
  std::function<bool()> confirmDelete_;
};

}  // namespace stw

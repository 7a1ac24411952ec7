#pragma once
// List, the main window: the runs one line each, and the commands that reach
// every other window.

#include <QMainWindow>

class QAction;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;

namespace stw {

class Forms;

class List : public QMainWindow {
  Q_OBJECT
 public:
  explicit List(Forms& forms);

  // Rebuilds List1 from the run table, numbering each line with its slot.
  void RebuildRunList(bool longForm);

  QLabel* SSPanel1;
  QPushButton* SSCommand1;
  QListWidget* List1;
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

  Forms& forms_;
};

}  // namespace stw

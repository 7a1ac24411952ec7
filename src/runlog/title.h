#pragma once
// Form1, the title window. Its Load is the whole start-up: load the run log into
// the table while filling the main list, fill the shared pick-list tables and the
// pick lists of the entry, edit and health windows, then show the main window.

#include "runlog/picklists.h"
#include "runlog/runtable.h"

#include <QWidget>

class QLabel;
class QListWidget;

namespace stw {

// The pick lists the start-up fills in the entry and edit windows, and in the
// health window.
struct RunWindowLists {
  QListWidget* month;
  QListWidget* day;
  QListWidget* year;
  QListWidget* minutes;
  QListWidget* seconds;
  QListWidget* miles;
  QListWidget* tenths;
};
struct HealthWindowLists {
  QListWidget* month;
  QListWidget* day;
  QListWidget* year;
  QListWidget* weight;
  QListWidget* pulse;
};

// The windows the start-up fills, each created by its first call, so the order
// of the calls is the order the windows come into being. Forms provides them.
class StartupWindows {
 public:
  virtual QWidget* MainWindow() = 0;
  virtual QListWidget* MainRunList() = 0;
  virtual RunWindowLists AddLists() = 0;
  virtual RunWindowLists EditLists() = 0;
  virtual HealthWindowLists HealthLists() = 0;

 protected:
  ~StartupWindows() = default;
};

class Form1 : public QWidget {
  Q_OBJECT
 public:
  Form1(RunTable& runs, PickLists& picks, StartupWindows& windows);
  void Load();

  QLabel* Label1;
  QLabel* Label2;
  QLabel* Image1;
  QLabel* Label3;
  QLabel* Label4;
  QLabel* Label5;
  QLabel* Label6;
  QLabel* Label7;

 private:
  RunTable& runs_;
  PickLists& picks_;
  StartupWindows& windows_;
};

}  // namespace stw

#pragma once
// add, the run entry window.

#include <QWidget>

class QListWidget;

namespace stw {

class Forms;

class Add : public QWidget {
  Q_OBJECT
 public:
  explicit Add(Forms& forms);

  // The main window's Add hand-over: a new run numbered RunCount + 1.
  void OpenForNewRun();

  QListWidget* List1;  // month
  QListWidget* List2;  // day
  QListWidget* List3;  // year
  QListWidget* List4;  // minutes
  QListWidget* List5;  // seconds
  QListWidget* List6;  // miles
  QListWidget* List7;  // tenths

 private:
  Forms& forms_;
};

}  // namespace stw

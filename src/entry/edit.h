#pragma once
// EditFrm, the run edit window.

#include <QWidget>

class QListWidget;

namespace stw {

class Forms;

class EditFrm : public QWidget {
  Q_OBJECT
 public:
  explicit EditFrm(Forms& forms);

  // The main window's Edit hand-over for the run in the given slot.
  void OpenForRun(int slot);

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

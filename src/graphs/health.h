#pragma once
// Health, the health log window.

#include <QWidget>

class QListWidget;

namespace stw {

class Forms;

class Health : public QWidget {
  Q_OBJECT
 public:
  explicit Health(Forms& forms);

  // The main window's Health hand-over: collapsed, timer stopped, revealed.
  void OpenFromMainWindow();

  QListWidget* SSList1;  // month
  QListWidget* SSList2;  // day
  QListWidget* SSList3;  // year
  QListWidget* SSlist4;  // weight
  QListWidget* SSList5;  // pulse

 private:
  Forms& forms_;
};

}  // namespace stw

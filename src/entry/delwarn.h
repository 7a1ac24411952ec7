#pragma once
// DelWarn, the confirmation asked before a run is deleted.

#include <QDialog>

class QLabel;
class QPushButton;

namespace stw {

class Forms;

class DelWarn : public QDialog {
  Q_OBJECT
 public:
  explicit DelWarn(Forms& forms);
  // Asks modally; the answer lands in the program's DeleteConfirmed: 1 for Yes,
  // 0 for No and for a window closed without an answer.
  void Ask();

  QLabel* Label1;
  QPushButton* Command1;  // Yes
  QPushButton* Command2;  // No

 private:
  Forms& forms_;
};

}  // namespace stw

#pragma once
// EmptyWarn, the warning that a run cannot be saved without a complete date.

#include <QDialog>

class QLabel;
class QPushButton;

namespace stw {

class Forms;

class EmptyWarn : public QDialog {
  Q_OBJECT
 public:
  explicit EmptyWarn(Forms& forms);
  // Shows the warning modally.
  void Warn();

  QPushButton* Command1;  // OK
  QLabel* Label1;

 private:
  Forms& forms_;
};

}  // namespace stw

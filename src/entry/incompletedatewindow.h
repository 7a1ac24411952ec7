#pragma once
// IncompleteDateWindow (object name EmptyWarn), the warning that a run cannot be saved without a complete date.

#include <QDialog>

class QLabel;
class QPushButton;

namespace stw {

class IncompleteDateWindow : public QDialog {
  Q_OBJECT
 public:
  IncompleteDateWindow();
  // Shows the warning modally over opener, the entry or the edit window.
  void warn(QWidget* opener);

  QPushButton* okButton = nullptr;
  QLabel* messageLabel = nullptr;
};

}  // namespace stw

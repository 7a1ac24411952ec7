#pragma once
// ConfirmDeleteWindow (object name DelWarn), the confirmation asked before a run is deleted.

#include <QDialog>

#include <optional>

class QLabel;
class QPushButton;

namespace stw {

class ConfirmDeleteWindow : public QDialog {
  Q_OBJECT
 public:
  // parent is the main window, which asks.
  ConfirmDeleteWindow(QWidget* parent, std::optional<int>& deleteConfirmed);
  // Asks modally; the answer lands in deleteConfirmed (the program's
  // DeleteConfirmed): 1 for Yes, 0 for No and for a window closed without an answer.
  void ask();

  QLabel* questionLabel = nullptr;
  QPushButton* yesButton = nullptr;
  QPushButton* noButton = nullptr;

 private:
  std::optional<int>& deleteConfirmed_;
};

}  // namespace stw

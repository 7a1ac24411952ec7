#pragma once
// A command button as the classic desktop has it. Enter, the keypad's too,
// presses the focused button in any window, not only in a dialog, and never
// presses a button that does not have the focus (so Enter on a check box does
// nothing). While a button has the focus, its underlined letter pressed
// without Alt presses the window's button of that letter; when several share
// the letter, it moves the focus to the next of them instead. Alt+letter presses
// the button at once, without Qt's animated press that ends on a timer.

#include <QPushButton>

class QMenuBar;

namespace stw {

class CommandButton : public QPushButton {
  Q_OBJECT
 public:
  CommandButton(const QString& caption, QWidget* parent);
  CommandButton(const QIcon& picture, const QString& caption, QWidget* parent);

 protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  bool pressByLetter(QChar letter);
};

// The menu bar takes Alt+letter first, as on the classic desktop: a button whose
// letter is also a menu's gives up its Alt shortcut and keeps the letter for use
// without Alt among the buttons.
void GiveMenuLettersToMenuBar(QWidget* window, const QMenuBar* menuBar);

}  // namespace stw

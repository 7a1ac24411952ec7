/*
 * Turns key presses on the focused push button into clicks or focus moves. Enter clicks the button
 * itself, while a bare letter goes from keyPressEvent to pressByLetter, which compares it with the
 * caption letters along the window's focus chain. Alt+letter comes in separately, as a shortcut
 * event. Bare letters are read from the caption and not from the shortcut, so they still work once
 * GiveMenuLettersToMenuBar has cleared a shortcut.
 */
#include "platform/commandbutton.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenuBar>
#include <QShortcutEvent>

namespace stw {

namespace {

// The letter after the caption's single "&", upper case, or a null character.
QChar MnemonicLetter(const QString& caption) {
  // A doubled "&&" is a literal ampersand and is passed over as a pair, so "R&&D &Save" gives S. A
  // lone "&" at the very end has no letter and is never reached.
  for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != QLatin1Char('&')) continue;
    if (caption[i + 1] == QLatin1Char('&')) {
      ++i;
      continue;
    }
    return caption[i + 1].toUpper();
  }
  return {};
}

}  // namespace

CommandButton::CommandButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {}

CommandButton::CommandButton(const QIcon& picture, const QString& caption, QWidget* parent)
    : QPushButton(picture, caption, parent) {}

bool CommandButton::event(QEvent* event) {
  if (event->type() == QEvent::Shortcut) {
    auto* shortcutEvent = static_cast<QShortcutEvent*>(event);
    if (shortcutEvent->key() == shortcut() && !shortcutEvent->isAmbiguous()) {
      if (isEnabled()) click();
      return true;
    }
  }
  return QPushButton::event(event);
}

void CommandButton::keyPressEvent(QKeyEvent* event) {
  // The keypad's Enter carries the keypad flag, which would fail the comparison with NoModifier
  // below.
  const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && modifiers == Qt::NoModifier) {
    // A held Enter clicks once; its repeats are swallowed here.
    if (!event->isAutoRepeat()) click();
    event->accept();
    return;
  }
  const QString typed = event->text();
  if ((modifiers == Qt::NoModifier || modifiers == Qt::ShiftModifier) && typed.size() == 1 && typed[0].isLetterOrNumber() &&
      pressByLetter(typed[0].toUpper())) {
    event->accept();
    return;
  }
  QPushButton::keyPressEvent(event);
}

bool CommandButton::pressByLetter(QChar letter) {
  // The window's buttons of that letter, in tab order from this one.
  QList<CommandButton*> matching;
  QWidget* w = this;
  do {
    auto* button = qobject_cast<CommandButton*>(w);
    if (button && button->window() == window() && button->isVisible() && button->isEnabled() &&
        MnemonicLetter(button->text()) == letter)
      matching.append(button);
    w = w->nextInFocusChain();
  } while (w && w != this);
  if (matching.isEmpty()) return false;
  if (matching.size() == 1) {
    matching.first()->setFocus(Qt::ShortcutFocusReason);
    matching.first()->click();
  } else {
    // The walk starts at this button, so if it matches it comes first and the next one is at index
    // 1.
    CommandButton* next = matching.first() == this ? matching[1] : matching.first();
    next->setFocus(Qt::ShortcutFocusReason);
  }
  return true;
}

// Call this after the captions are set, since setting a text with a mnemonic gives the button its
// shortcut again.
void GiveMenuLettersToMenuBar(QWidget* window, const QMenuBar* menuBar) {
  QList<QKeySequence> taken;
  for (const QAction* menu : menuBar->actions()) {
    QKeySequence letter = QKeySequence::mnemonic(menu->text());
    if (!letter.isEmpty()) taken.append(letter);
  }
  for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
    if (taken.contains(button->shortcut())) button->setShortcut(QKeySequence());
}

}  // namespace stw

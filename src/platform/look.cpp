#include "platform/look.h"

#include <QLabel>
#include <QWidget>

namespace stw {

void SetGreyBackground(QWidget* widget) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, kClassicGrey);
  widget->setPalette(palette);
  widget->setAutoFillBackground(true);
}

void ShowWindow(QWidget* window) {
  window->show();
  window->raise();
  window->activateWindow();
  FocusControlOf(window);
}

void FocusControlOf(QWidget* window) {
  auto takesFocus = [window](QWidget* w) {
    return w && w != window && w->window() == window && w->isEnabled() && w->isVisibleTo(window) &&
           (w->focusPolicy() & Qt::TabFocus);
  };
  QWidget* control = window->focusWidget();
  if (!takesFocus(control)) {
    control = nullptr;
    for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain())
      if (takesFocus(w)) {
        control = w;
        break;
      }
  }
  (control ? control : window)->setFocus(Qt::ActiveWindowFocusReason);
}

QLabel* MakePanel(QWidget* parent, const char* name, const QString& caption, Bevel bevel) {
  auto* panel = new QLabel(caption, parent);
  panel->setObjectName(QString::fromLatin1(name));
  panel->setFrameStyle(QFrame::Panel | (bevel == Bevel::Raised ? QFrame::Raised : QFrame::Sunken));
  panel->setLineWidth(1);
  panel->setTextFormat(Qt::PlainText);
  panel->setAlignment(Qt::AlignCenter);
  return panel;
}

}  // namespace stw

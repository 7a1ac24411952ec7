#include "shell/reveal.h"

#include <QWidget>

namespace stw {

// For now the window is simply shown and given the focus.
void RevealWindow(QWidget* window, bool) {
  window->show();
  window->raise();
  window->activateWindow();
  window->setFocus();
}

}  // namespace stw

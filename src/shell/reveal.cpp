/*
 * Paints growing rectangles on the screen where a window is to appear, then shows the window,
 * raises it and gives it the focus.
 */
#include "shell/reveal.h"

#include "platform/dialogs.h"
#include "platform/look.h"
#include "platform/screendraw.h"
#include "shell/revealsteps.h"

#include <QWidget>

namespace stw {

void RevealWindow(QWidget* window, bool fromCentre) {
  QRect area = WindowScreenRect(window);
  // Adds the width instead of using QRect::right(), which is one less: left 100 and width 50 give
  // 150, not 149.
  const auto steps =
      RevealSteps(area.left(), area.top(), area.left() + area.width(), area.top() + area.height(), fromCentre);
  {
    ScreenDrawing drawing(area, window->palette().color(QPalette::Window));
    for (const RevealRect& r : steps) drawing.fillRect(QRect(r.left, r.top, r.width, r.height));
    if (!drawing.release()) MsgBox(window, QStringLiteral("Unable to Release Device Context"), BoxStyle::Critical);
  }
  window->show();
  window->raise();
  window->activateWindow();
  FocusControlOf(window);
}

}  // namespace stw

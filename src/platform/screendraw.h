#pragma once
// Drawing straight onto the screen, over whatever is there, for the opening
// animation: a frameless overlay that takes no input and stays above other
// windows covers the area, shaped to what has been filled, so the screen shows
// through everywhere else; what is filled stays until the drawing is released.

#include <QColor>
#include <QRect>
#include <QRegion>

#include <memory>

class QWidget;

namespace stw {

// A window's rectangle on the screen, its frame included once it has one: a
// window never shown has none yet, whatever the window system guesses.
QRect WindowScreenRect(const QWidget* window);

// Waits, at most maxMs, until the window system has put a shown window on the
// screen and the window has painted itself there; false when time ran out. A
// window manager takes a few round trips to do that, so painting straight after
// show() is lost. Without a real screen it takes one pass of the event loop.
bool WaitUntilOnScreen(QWidget* window, int maxMs);

class ScreenDrawing {
 public:
  // A surface over the given screen area, with a solid brush of the colour.
  ScreenDrawing(const QRect& area, const QColor& brush);
  ~ScreenDrawing();
  ScreenDrawing(const ScreenDrawing&) = delete;
  ScreenDrawing& operator=(const ScreenDrawing&) = delete;

  // Fills a rectangle in screen coordinates and shows it at once; only what it
  // adds to the filled area is drawn again.
  void fillRect(const QRect& rect);
  // Takes the surface off the screen; false when it could not be released.
  bool release();

 private:
  class ServerWindow;
  class Overlay;
  std::unique_ptr<ServerWindow> server_;  // on X
  std::unique_ptr<Overlay> overlay_;      // elsewhere
  QRegion filled_;  // in the overlay's own coordinates
  QRect area_;
  QColor brush_;
};

// Tests: the next release reports that the surface could not be released.
void ScriptScreenReleaseFailure(bool fail);

}  // namespace stw

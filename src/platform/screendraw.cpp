#include "platform/screendraw.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QPaintEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdint>

namespace stw {

namespace {
bool scriptedReleaseFailure = false;

// Exposed, and the widget has taken the exposure (and painted): until then a
// repaint is dropped.
bool IsOnScreen(QWidget* widget) {
  return widget->windowHandle() && widget->windowHandle()->isExposed() && widget->testAttribute(Qt::WA_Mapped);
}

// On X the server itself can fill the overlay in its background colour wherever
// the shape uncovers it: no painting, no picture buffer, and no waiting for the
// overlay to be mapped before the first rectangle. False elsewhere.
bool LetWindowSystemFill(QWidget* overlay, const QColor& brush) {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (!x11 || !x11->connection()) return false;
  // A true-colour screen takes the colour as its pixel value.
  if (!overlay->screen() || overlay->screen()->depth() != 24) return false;
  const std::uint32_t pixel = brush.rgb() & 0xFFFFFFu;
  xcb_change_window_attributes(x11->connection(), static_cast<xcb_window_t>(overlay->winId()), XCB_CW_BACK_PIXEL,
                               &pixel);
  return true;
}

}  // namespace

void ScriptScreenReleaseFailure(bool fail) { scriptedReleaseFailure = fail; }

bool WaitUntilOnScreen(QWidget* window, int maxMs) {
  QElapsedTimer waited;
  waited.start();
  while (!IsOnScreen(window) && waited.elapsed() < maxMs)
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
  return IsOnScreen(window);
}

QRect WindowScreenRect(const QWidget* window) {
  QRect frame = window->frameGeometry();
  return frame.isValid() ? frame : window->geometry();
}

class ScreenDrawing::Overlay : public QWidget {
 public:
  Overlay(const QRegion& filled, const QColor& brush)
      : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                             Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus | Qt::NoDropShadowWindowHint |
                             // Mapped at once, with no round trip through the window manager.
                             Qt::X11BypassWindowManagerHint),
        filled_(filled),
        brush_(brush) {
    setObjectName(QStringLiteral("RevealOverlay"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_OpaquePaintEvent);
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter painter(this);
    // Outside the filled area nothing reaches the screen (the shape leaves it
    // out); it is painted all the same, so that no pixel is left undefined.
    painter.fillRect(event->rect(), Qt::black);
    for (const QRect& r : filled_ & event->region()) painter.fillRect(r, brush_);
  }

 private:
  const QRegion& filled_;
  QColor brush_;
};

ScreenDrawing::ScreenDrawing(const QRect& area, const QColor& brush) : area_(area), brush_(brush) {}

ScreenDrawing::~ScreenDrawing() { Release(); }

void ScreenDrawing::FillRect(const QRect& rect) {
  if (area_.isEmpty()) return;
  const QRegion added = QRegion(rect.translated(-area_.topLeft()).intersected(QRect(QPoint(), area_.size()))) - filled_;
  if (added.isEmpty()) return;
  filled_ += added;
  if (!overlay_) {
    // Shown with its first rectangle, so that nothing but filled rectangles
    // ever reaches the screen and no picture of the screen has to be taken.
    overlay_ = std::make_unique<Overlay>(filled_, brush_);
    overlay_->setGeometry(area_);
    overlay_->setMask(filled_);
    serverFills_ = LetWindowSystemFill(overlay_.get(), brush_);
    overlay_->show();
    if (serverFills_) return;
    // Painting reaches the screen only once the window system has put the
    // overlay there; wait for that (briefly) before the first rectangle, never
    // between them.
    WaitUntilOnScreen(overlay_.get(), 200);
  } else {
    overlay_->setMask(filled_);
    if (serverFills_) return;
  }
  overlay_->repaint(added);
}

bool ScreenDrawing::Release() {
  if (!overlay_) return true;
  bool released = overlay_->close();
  overlay_.reset();
  if (scriptedReleaseFailure) {
    scriptedReleaseFailure = false;
    released = false;
  }
  return released;
}

}  // namespace stw

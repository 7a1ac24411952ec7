#include "platform/screendraw.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QWindow>
#include <QPainter>
#include <QPaintEvent>
#include <QScreen>
#include <QWidget>

namespace stw {

namespace {
bool scriptedReleaseFailure = false;

// Exposed, and the widget has taken the exposure (and painted): until then a
// repaint is dropped.
bool IsOnScreen(QWidget* widget) {
  return widget->windowHandle() && widget->windowHandle()->isExposed() && widget->testAttribute(Qt::WA_Mapped);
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
  explicit Overlay(const QImage& surface)
      : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                             Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus | Qt::NoDropShadowWindowHint),
        surface_(surface) {
    setObjectName(QStringLiteral("RevealOverlay"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_OpaquePaintEvent);
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(event->rect(), surface_, event->rect());
  }

 private:
  const QImage& surface_;
};

ScreenDrawing::ScreenDrawing(const QRect& area, const QColor& brush) : area_(area), brush_(brush) {
  if (area.isEmpty()) return;
  // What the screen shows there now, so that only the filled rectangles change it.
  QScreen* screen = QGuiApplication::screenAt(area.center());
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (screen) {
    QRect local = area.translated(-screen->geometry().topLeft());
    surface_ = screen->grabWindow(0, local.x(), local.y(), local.width(), local.height()).toImage();
  }
  if (surface_.size() != area.size()) {
    surface_ = QImage(area.size(), QImage::Format_ARGB32_Premultiplied);
    surface_.fill(Qt::transparent);
  } else {
    surface_ = surface_.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  }
  overlay_ = std::make_unique<Overlay>(surface_);
  overlay_->setGeometry(area);
  overlay_->show();
  // Painting reaches the screen only once the window system has put the overlay
  // there; wait for that (briefly) before the first rectangle, never between them.
  WaitUntilOnScreen(overlay_.get(), 200);
}

ScreenDrawing::~ScreenDrawing() { Release(); }

void ScreenDrawing::FillRect(const QRect& rect) {
  if (!overlay_) return;
  QRect local = rect.translated(-area_.topLeft()).intersected(surface_.rect());
  if (local.isEmpty()) return;
  {
    QPainter painter(&surface_);
    painter.fillRect(local, brush_);
  }
  overlay_->repaint(local);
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

#include "platform/screendraw.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QPaintEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <xcb/shape.h>
#include <xcb/xcb.h>

#include <cstdint>
#include <vector>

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
  if (!window->testAttribute(Qt::WA_WState_ExplicitShowHide)) return window->geometry();
  QRect frame = window->frameGeometry();
  return frame.isValid() ? frame : window->geometry();
}

// On X: a window of the X server's own, unknown to Qt and to the window
// manager, whose background is the brush: the server itself fills it wherever
// its shape uncovers it. Nothing is painted, no picture buffer is made, and
// nothing waits for the window to be mapped.
class ScreenDrawing::ServerWindow {
 public:
  // Null where the screen is not an X screen the window can be made on as is.
  static std::unique_ptr<ServerWindow> open(const QRect& area, const QColor& brush) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection()) return nullptr;
    xcb_connection_t* connection = x11->connection();
    // Qt's coordinates are the screen's own only without scaling.
    if (!qGuiApp->primaryScreen() || qGuiApp->primaryScreen()->devicePixelRatio() != 1.0) return nullptr;
    const xcb_query_extension_reply_t* shape = xcb_get_extension_data(connection, &xcb_shape_id);
    if (!shape || !shape->present) return nullptr;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    // A true-colour screen takes the colour as its pixel value.
    if (!screen || screen->root_depth != 24) return nullptr;
    auto window = std::unique_ptr<ServerWindow>(new ServerWindow(connection));
    const std::uint32_t values[] = {brush.rgb() & 0xFFFFFFu, 1};  // background pixel, override-redirect
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window->id_, screen->root, static_cast<std::int16_t>(area.x()),
                      static_cast<std::int16_t>(area.y()), static_cast<std::uint16_t>(area.width()),
                      static_cast<std::uint16_t>(area.height()), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                      XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT, values);
    // Clicks go through to what is beneath.
    xcb_shape_rectangles(connection, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_INPUT, XCB_CLIP_ORDERING_UNSORTED, window->id_, 0,
                         0, 0, nullptr);
    return window;
  }

  ~ServerWindow() {
    xcb_destroy_window(connection_, id_);
    xcb_flush(connection_);
  }

  // The shape is what has been filled; the first one puts the window on the screen.
  void shape(const QRegion& filled) {
    std::vector<xcb_rectangle_t> rects;
    for (const QRect& r : filled)
      rects.push_back({static_cast<std::int16_t>(r.x()), static_cast<std::int16_t>(r.y()),
                       static_cast<std::uint16_t>(r.width()), static_cast<std::uint16_t>(r.height())});
    xcb_shape_rectangles(connection_, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_BOUNDING, XCB_CLIP_ORDERING_UNSORTED, id_, 0, 0,
                         static_cast<std::uint32_t>(rects.size()), rects.data());
    if (!mapped_) xcb_map_window(connection_, id_);
    mapped_ = true;
    xcb_flush(connection_);
  }

 private:
  explicit ServerWindow(xcb_connection_t* connection) : connection_(connection), id_(xcb_generate_id(connection)) {}

  xcb_connection_t* connection_;
  xcb_window_t id_;
  bool mapped_ = false;
};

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

ScreenDrawing::~ScreenDrawing() { release(); }

void ScreenDrawing::fillRect(const QRect& rect) {
  if (area_.isEmpty()) return;
  const QRegion added = QRegion(rect.translated(-area_.topLeft()).intersected(QRect(QPoint(), area_.size()))) - filled_;
  if (added.isEmpty()) return;
  filled_ += added;
  if (!overlay_ && !server_) server_ = ServerWindow::open(area_, brush_);
  if (server_) {
    server_->shape(filled_);
    return;
  }
  if (!overlay_) {
    // Shown with its first rectangle, so that nothing but filled rectangles
    // ever reaches the screen and no picture of the screen has to be taken.
    overlay_ = std::make_unique<Overlay>(filled_, brush_);
    overlay_->setGeometry(area_);
    overlay_->setMask(filled_);
    overlay_->show();
    // Painting reaches the screen only once the window system has put the
    // overlay there; wait for that (briefly) before the first rectangle, never
    // between them.
    WaitUntilOnScreen(overlay_.get(), 200);
  } else {
    overlay_->setMask(filled_);
  }
  overlay_->repaint(added);
}

bool ScreenDrawing::release() {
  if (!server_ && !overlay_) return true;
  server_.reset();
  bool released = !overlay_ || overlay_->close();
  overlay_.reset();
  if (scriptedReleaseFailure) {
    scriptedReleaseFailure = false;
    released = false;
  }
  return released;
}

}  // namespace stw

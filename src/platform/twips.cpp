/*
 * Turns twips into logical pixels, applies them to controls and windows, and corrects the result
 * for the caption, controls and screen actually present.
 */
#include "platform/twips.h"

#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QWidget>

#include <cmath>

namespace stw {

namespace {
// The frame the classic desktop drew around a sizable window: 4 pixels each
// side, and a title bar of 19 pixels; a menu bar of 20 pixels.
constexpr int kFrameWidthTw = 120;
// 405 twips are 27 pixels: the 19-pixel title bar and 4 pixels of frame above and below.
constexpr int kFrameHeightTw = 405;
constexpr int kMenuHeightTw = 300;
constexpr int kMarginPx = 6;
}  // namespace

int Twips(int twips) { return static_cast<int>(std::lround(twips / 15.0)); }

void PlaceTw(QWidget* control, int left, int top, int width, int height) {
  control->setGeometry(Twips(left), Twips(top), Twips(width), Twips(height));
}

void SizeWindowTw(QWidget* window, QWidget* client, int width, int height, bool hasMenu) {
  int w = Twips(width - kFrameWidthTw);
  int h = Twips(height - kFrameHeightTw - (hasMenu ? kMenuHeightTw : 0));
  QRect needed = client->childrenRect();
  // right() is the last pixel inside the rectangle, hence the + 1 before the margin; hidden
  // controls are not counted.
  w = std::max(w, needed.right() + 1 + kMarginPx);
  h = std::max(h, needed.bottom() + 1 + kMarginPx);
  int menu = 0;
  // With a separate client, the real menu bar's height is added in place of the classic 20 pixels
  // taken off above.
  if (window != client)
    if (auto* bar = window->findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly)) menu = bar->sizeHint().height();
  client->setMinimumSize(w, h);
  window->resize(w, h + menu);
}

void FitCaptionWidth(QWidget* control) {
  int needed = control->sizeHint().width();
  if (needed > control->width()) control->resize(needed, control->height());
}

void CentreOnScreen(QWidget* window) {
  QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  QRect area = screen->geometry();
  QSize size = window->frameGeometry().size().expandedTo(window->size());
  window->move(area.x() + (area.width() - size.width()) / 2, area.y() + (area.height() - size.height()) / 2);
}

}  // namespace stw

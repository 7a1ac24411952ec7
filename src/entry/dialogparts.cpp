/*
 * Gives a warning window its title, flags and look before its controls are made, and its final
 * size and place once they exist.
 */
#include "entry/dialogparts.h"

#include "platform/fonts.h"
#include "platform/look.h"
#include "platform/twips.h"

#include <QDialog>
#include <QGuiApplication>
#include <QScreen>

namespace stw {

void StyleWarningWindow(QDialog* window, const QString& title) {
  window->setWindowTitle(title);
  // This replaces the whole set of flags, so a hint not listed here is gone.
  window->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  window->setModal(true);
  GiveKeyboardBackOnHide(window);
  window->setFont(ClassicFont("MS Sans Serif", 8.25));
  SetGreyBackground(window);
}

void FixWarningWindow(QDialog* window, int left, int top, int width, int height) {
  SizeWindowTw(window, window, width, height, false);
  FixWindowSize(window);
  QScreen* screen = QGuiApplication::primaryScreen();
  // The offsets count from the primary screen's corner, or from 0, 0 without a screen.
  QPoint origin = screen ? screen->geometry().topLeft() : QPoint();
  window->move(origin + QPoint(Twips(left), Twips(top)));
}

}  // namespace stw

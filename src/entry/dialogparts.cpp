#include "entry/dialogparts.h"

#include "platform/commandbutton.h"
#include "platform/fonts.h"
#include "platform/look.h"
#include "platform/twips.h"

#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace stw {

void StyleWarningWindow(QDialog* window, const QString& title) {
  window->setWindowTitle(title);
  window->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  window->setModal(true);
  GiveKeyboardBackOnHide(window);
  window->setFont(ClassicFont("MS Sans Serif", 8.25));
  SetGreyBackground(window);
}

QLabel* MakeWarningText(QDialog* window, const QString& text, int left, int top, int width, int height) {
  auto* label = new QLabel(text, window);
  label->setObjectName(QStringLiteral("Label1"));
  label->setTextFormat(Qt::PlainText);
  label->setFont(ClassicFont("MS Sans Serif", 12));
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, kNavy);
  label->setPalette(palette);
  PlaceTw(label, left, top, width, height);
  return label;
}

QPushButton* MakeWarningButton(QDialog* window, const char* name, const QString& caption, int left, int top,
                               int width, int height) {
  auto* button = new CommandButton(caption, window);
  button->setObjectName(QString::fromLatin1(name));
  button->setAutoDefault(true);
  PlaceTw(button, left, top, width, height);
  return button;
}

void FixWarningWindow(QDialog* window, int left, int top, int width, int height) {
  SizeWindowTw(window, window, width, height, false);
  window->setFixedSize(window->size());
  QScreen* screen = QGuiApplication::primaryScreen();
  QPoint origin = screen ? screen->geometry().topLeft() : QPoint();
  window->move(origin + QPoint(Twips(left), Twips(top)));
}

}  // namespace stw

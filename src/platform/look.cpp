#include "platform/look.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QWidget>

namespace stw {

namespace {

class KeyboardReturn : public QObject {
 public:
  explicit KeyboardReturn(QWidget* window) : QObject(window), window_(window) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != window_) return false;
    if (event->type() == QEvent::Show) {
      QWidget* active = QApplication::activeWindow();
      opener_ = active != window_ ? active : nullptr;
    } else if (event->type() == QEvent::Hide && opener_ && opener_->isVisible()) {
      opener_->activateWindow();
    }
    return false;
  }

 private:
  QWidget* window_;
  QPointer<QWidget> opener_;
};

// Every menu bar makes the icon of its overflow button as it is built, and the
// desktop's style reads that icon from a picture file, for which Qt first loads
// every picture-format plugin it has: 2 ms and 300 KB before the main window can
// show. The button appears only when a menu bar is too narrow for its menus; its
// arrows are drawn here instead.
//
// A box's text has the room of the classic box: its width less the 2-pixel sunken
// border. The windows give each box the width its longest value needs in that room
// (" 6.92461538461538 mi."); a style that pads its boxes more would scroll the
// value's start out of sight.
class ProgramStyle : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;

  QRect subElementRect(SubElement element, const QStyleOption* option, const QWidget* widget) const override {
    if (element == SE_LineEditContents)
      if (const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option))
        if (frame->lineWidth > 0) return frame->rect.adjusted(2, 2, -2, -2);
    return QProxyStyle::subElementRect(element, option, widget);
  }

  QIcon standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const override {
    if (which == SP_ToolBarHorizontalExtensionButton) return overflowArrows(false);
    if (which == SP_ToolBarVerticalExtensionButton) return overflowArrows(true);
    return QProxyStyle::standardIcon(which, option, widget);
  }

 private:
  static QIcon overflowArrows(bool downwards) {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(32, 32, 32), 1.5));
    if (downwards) {
      painter.translate(16, 0);
      painter.rotate(90);
    }
    // Two chevrons pointing the way the hidden menus are.
    for (qreal x : {4.0, 8.5}) painter.drawPolyline(QPolygonF({{x, 4}, {x + 3.5, 8}, {x, 12}}));
    return QIcon(pixmap);
  }
};

}  // namespace

void InstallProgramStyle() {
  // Over Fusion, whatever style the desktop or the user named: the classic look
  // is the program's own, and a theme's style may draw its buttons and boxes in
  // its own colours and margins whatever the windows' palettes say (a dark theme
  // drew black captions on its dark buttons and cut the start off a full box).
  QApplication::setStyle(new ProgramStyle(QStyleFactory::create(QStringLiteral("Fusion"))));
}

QPalette ClassicPalette() {
  const QColor black(0, 0, 0);
  const QColor white(255, 255, 255);
  const QColor darkGrey(128, 128, 128);
  // Every role is set in every group, so that none is left to resolve from the desktop's palette.
  QPalette palette(black, kClassicGrey, white, darkGrey, QColor(160, 160, 160), black, white, white, kClassicGrey);
  palette.setColor(QPalette::Shadow, black);
  palette.setColor(QPalette::Highlight, kNavy);
  palette.setColor(QPalette::HighlightedText, white);
  palette.setColor(QPalette::AlternateBase, QColor(224, 224, 224));
  palette.setColor(QPalette::ToolTipBase, QColor(255, 255, 225));
  palette.setColor(QPalette::ToolTipText, black);
  palette.setColor(QPalette::PlaceholderText, darkGrey);
  palette.setColor(QPalette::Link, QColor(0, 0, 255));
  palette.setColor(QPalette::LinkVisited, QColor(128, 0, 128));
  // Disabled texts are the classic grey 128, engraved on white (Light).
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    palette.setColor(QPalette::Disabled, role, darkGrey);
  palette.setColor(QPalette::Disabled, QPalette::Base, kClassicGrey);
  palette.setColor(QPalette::Disabled, QPalette::Highlight, darkGrey);
  // Set once more, so that each role of each group counts as set and none is
  // taken from the desktop's palette when the window's is resolved.
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
      const auto r = static_cast<QPalette::ColorRole>(role);
      if (r != QPalette::NoRole) palette.setBrush(group, r, palette.brush(group, r));
    }
  return palette;
}

void SetGreyBackground(QWidget* widget) {
  widget->setPalette(ClassicPalette());
  widget->setAutoFillBackground(true);
  for (QMenu* menu : widget->findChildren<QMenu*>()) menu->setPalette(ClassicPalette());
}

void MakeSplashWindow(QWidget* window) {
  window->setWindowFlags(Qt::SplashScreen | Qt::X11BypassWindowManagerHint | Qt::FramelessWindowHint);
}

void DropMaximiseButton(QWidget* window) {
  Qt::WindowFlags flags = window->windowFlags() | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint;
  if (window->windowType() == Qt::Window) flags |= Qt::WindowMinimizeButtonHint;
  flags &= ~(Qt::WindowMaximizeButtonHint | Qt::WindowFullscreenButtonHint);
  if (flags != window->windowFlags()) window->setWindowFlags(flags);
}

void FixWindowSize(QWidget* window) {
  window->setFixedSize(window->size());
  DropMaximiseButton(window);
}

void ShowWindow(QWidget* window) {
  window->show();
  window->raise();
  window->activateWindow();
  FocusControlOf(window);
}

void GiveKeyboardBackOnHide(QWidget* window) { window->installEventFilter(new KeyboardReturn(window)); }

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

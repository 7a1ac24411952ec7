#include "platform/look.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QProxyStyle>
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
class ProgramStyle : public QProxyStyle {
 public:
  QIcon standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const override {
    if (which == SP_ToolBarHorizontalExtensionButton) return OverflowArrows(false);
    if (which == SP_ToolBarVerticalExtensionButton) return OverflowArrows(true);
    return QProxyStyle::standardIcon(which, option, widget);
  }

 private:
  static QIcon OverflowArrows(bool downwards) {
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

void InstallProgramStyle() { QApplication::setStyle(new ProgramStyle); }

void SetGreyBackground(QWidget* widget) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, kClassicGrey);
  widget->setPalette(palette);
  widget->setAutoFillBackground(true);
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

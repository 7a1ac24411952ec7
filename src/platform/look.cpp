#include "platform/look.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPointer>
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

}  // namespace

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

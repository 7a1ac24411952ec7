#include "platform/look.h"

#include <QWidget>

namespace stw {

void SetGreyBackground(QWidget* widget) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, kClassicGrey);
  widget->setPalette(palette);
  widget->setAutoFillBackground(true);
}

}  // namespace stw

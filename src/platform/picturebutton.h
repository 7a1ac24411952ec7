#pragma once
// A command button that shows its picture above its caption, as the large
// buttons of the main window do; otherwise a command button like any other.

#include "platform/commandbutton.h"

namespace stw {

class PictureButton : public CommandButton {
  Q_OBJECT
 public:
  PictureButton(const QIcon& picture, const QString& caption, QWidget* parent);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace stw

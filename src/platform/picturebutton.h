#pragma once
// A command button that shows its picture above its caption, as the large
// buttons of the main window do; otherwise an ordinary push button.

#include <QPushButton>

namespace stw {

class PictureButton : public QPushButton {
  Q_OBJECT
 public:
  PictureButton(const QIcon& picture, const QString& caption, QWidget* parent);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace stw

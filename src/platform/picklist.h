#pragma once
// A list box as the classic desktop has it. Taking the keyboard focus selects
// nothing (Qt makes the first entry current then, which must not count as a
// pick), the first arrow key in a list without a selection selects the entry
// the focus frame is on, and picked() comes only from a user's pick: a click on
// an entry, or a key that moves the selection (arrows, Home, End, Page Up and
// Down, Space, a letter). A selection the program makes is not a pick.

#include <QListWidget>

namespace stw {

class PickList : public QListWidget {
  Q_OBJECT
 public:
  explicit PickList(QWidget* parent);

  // The selected entry, or nullptr.
  QListWidgetItem* SelectedItem() const;

 Q_SIGNALS:
  void picked(QListWidgetItem* item);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  bool pressOnEntry_ = false;
};

}  // namespace stw

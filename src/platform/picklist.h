#pragma once
// A list box as the classic desktop has it. Taking the keyboard focus selects
// nothing (Qt makes the first entry current then, which must not count as a
// pick), the first arrow key in a list without a selection selects the entry
// the focus frame is on, and picked() comes only from a user's pick: a click on
// an entry, or a key that moves the selection (arrows, Home, End, Page Up and
// Down, Space, a letter). A selection the program makes is not a pick.
//
// PickList holds its entries as items; PickView shows a model's rows, for a
// list too long to hold an item a line.

#include <QListView>
#include <QListWidget>

namespace stw {

// The picking both lists share, on a view's current index and selection.
class Picking {
 public:
  // Handles a key press, the view's own handling (base) included, and returns
  // the entry it picked, or an invalid index.
  template <typename Base>
  QModelIndex keyPress(QListView* view, QKeyEvent* event, Base&& base) {
    const QModelIndex before = selected(view);
    if (picksFocusFrame(view, event, before)) {
      select(view, view->currentIndex());
    } else {
      base(event);
      afterMove(view, event);
    }
    const QModelIndex after = selected(view);
    return after.isValid() && after != before ? after : QModelIndex();
  }
  void mousePress(QListView* view, QMouseEvent* event);
  // The entry a click picked, or an invalid index; after the view's own handling.
  QModelIndex mouseRelease(QListView* view, QMouseEvent* event);

  static QModelIndex selected(const QAbstractItemView* view);

 private:
  static bool picksFocusFrame(QListView* view, QKeyEvent* event, const QModelIndex& selected);
  static void afterMove(QListView* view, QKeyEvent* event);
  static void select(QListView* view, const QModelIndex& index);

  bool pressOnEntry_ = false;
};

class PickList : public QListWidget {
  Q_OBJECT
 public:
  explicit PickList(QWidget* parent);

  // The selected entry, or nullptr.
  QListWidgetItem* selectedItem() const;

 Q_SIGNALS:
  void picked(QListWidgetItem* item);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  Picking picking_;
};

// Single selection, one line high each: only the rows on the screen are laid
// out and asked for their text.
class PickView : public QListView {
  Q_OBJECT
 public:
  explicit PickView(QWidget* parent);

  // The selected row, or -1.
  int selectedRow() const;
  // Makes a row current and selected, or with -1 none. Unlike setCurrentIndex
  // it leaves the view free to put its focus frame on the first row when it
  // next takes the focus, so the keys move on from there.
  void setCurrentRow(int row);

 Q_SIGNALS:
  void picked(const QModelIndex& index);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  Picking picking_;
};

}  // namespace stw

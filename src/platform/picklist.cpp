#include "platform/picklist.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace stw {

PickList::PickList(QWidget* parent) : QListWidget(parent) { setSelectionMode(QAbstractItemView::SingleSelection); }

QListWidgetItem* PickList::SelectedItem() const {
  const QList<QListWidgetItem*> selected = selectedItems();
  return selected.isEmpty() ? nullptr : selected.first();
}

void PickList::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  const bool arrow = key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Left || key == Qt::Key_Right;
  const bool moves = arrow || key == Qt::Key_Home || key == Qt::Key_End || key == Qt::Key_PageUp ||
                     key == Qt::Key_PageDown;
  QListWidgetItem* before = SelectedItem();
  // Qt would move on from the entry that focus made current, skipping it.
  if (arrow && !before && currentItem() && event->modifiers() == Qt::NoModifier) {
    setCurrentItem(currentItem(), QItemSelectionModel::ClearAndSelect);
  } else {
    QListWidget::keyPressEvent(event);
    // Home on the first entry, say, does not move, but it selects it.
    if (moves && !SelectedItem() && currentItem()) setCurrentItem(currentItem(), QItemSelectionModel::ClearAndSelect);
  }
  QListWidgetItem* after = SelectedItem();
  if (after && after != before) Q_EMIT picked(after);
}

void PickList::mousePressEvent(QMouseEvent* event) {
  pressOnEntry_ = event->button() == Qt::LeftButton && itemAt(event->position().toPoint()) != nullptr;
  QListWidget::mousePressEvent(event);
}

void PickList::mouseReleaseEvent(QMouseEvent* event) {
  QListWidget::mouseReleaseEvent(event);
  // A click picks the entry, also the one already selected; a press dragged
  // along the list picks where the selection ended.
  if (event->button() != Qt::LeftButton || !pressOnEntry_) return;
  pressOnEntry_ = false;
  if (QListWidgetItem* item = SelectedItem()) Q_EMIT picked(item);
}

}  // namespace stw

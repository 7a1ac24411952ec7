/*
 * Shared picking logic for two Qt list widgets, and the widgets themselves. Each widget passes its
 * key, press and release events to its own Picking member, which reads the view's selection around
 * Qt's handling and returns an index that is valid only for a user's pick. The widget then emits
 * picked(). A press is noted before Qt handles it, and a release is judged after.
 */
#include "platform/picklist.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace stw {

namespace {

bool IsArrow(int key) { return key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Left || key == Qt::Key_Right; }

}  // namespace

// A view without a model may have no selection model, which counts as nothing selected.
QModelIndex Picking::selected(const QAbstractItemView* view) {
  const QModelIndexList selected = view->selectionModel() ? view->selectionModel()->selectedIndexes() : QModelIndexList();
  return selected.isEmpty() ? QModelIndex() : selected.first();
}

// With row 0 current but unselected, Down selects row 0 here and Qt's handler is not run. With
// Shift or Ctrl held, Qt handles the key.
bool Picking::picksFocusFrame(QListView* view, QKeyEvent* event, const QModelIndex& selected) {
  // Qt would move on from the entry that focus made current, skipping it.
  return IsArrow(event->key()) && !selected.isValid() && view->currentIndex().isValid() &&
         event->modifiers() == Qt::NoModifier;
}

void Picking::afterMove(QListView* view, QKeyEvent* event) {
  const int key = event->key();
  const bool moves = IsArrow(key) || key == Qt::Key_Home || key == Qt::Key_End || key == Qt::Key_PageUp ||
                     key == Qt::Key_PageDown;
  // Home on the first entry, say, does not move, but it selects it.
  if (moves && !selected(view).isValid() && view->currentIndex().isValid()) select(view, view->currentIndex());
}

void Picking::select(QListView* view, const QModelIndex& index) {
  // The selection model is not checked: callers pass a valid current index, which needs a model.
  view->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
}

void Picking::mousePress(QListView* view, QMouseEvent* event) {
  // Each press overwrites the flag, so one with another button or on empty space clears it.
  pressOnEntry_ = event->button() == Qt::LeftButton && view->indexAt(event->position().toPoint()).isValid();
}

QModelIndex Picking::mouseRelease(QListView* view, QMouseEvent* event) {
  // A click picks the entry, also the one already selected; a press dragged
  // along the list picks where the selection ended.
  if (event->button() != Qt::LeftButton || !pressOnEntry_) return {};
  // One press allows one pick at most.
  pressOnEntry_ = false;
  return selected(view);
}

PickList::PickList(QWidget* parent) : QListWidget(parent) { setSelectionMode(QAbstractItemView::SingleSelection); }

QListWidgetItem* PickList::selectedItem() const {
  const QList<QListWidgetItem*> selected = selectedItems();
  return selected.isEmpty() ? nullptr : selected.first();
}

void PickList::keyPressEvent(QKeyEvent* event) {
  const QModelIndex picked = picking_.keyPress(this, event, [this](QKeyEvent* e) { QListWidget::keyPressEvent(e); });
  if (picked.isValid()) Q_EMIT this->picked(item(picked.row()));
}

void PickList::mousePressEvent(QMouseEvent* event) {
  picking_.mousePress(this, event);
  QListWidget::mousePressEvent(event);
}

void PickList::mouseReleaseEvent(QMouseEvent* event) {
  // Qt goes first, so that the selection read next is the final one.
  QListWidget::mouseReleaseEvent(event);
  const QModelIndex picked = picking_.mouseRelease(this, event);
  if (picked.isValid()) Q_EMIT this->picked(item(picked.row()));
}

PickView::PickView(QWidget* parent) : QListView(parent) {
  setSelectionMode(QAbstractItemView::SingleSelection);
  // Qt may then measure one row and use its size for all, so rows must not differ in height.
  setUniformItemSizes(true);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
}

// An invalid index has row -1.
int PickView::selectedRow() const { return Picking::selected(this).row(); }

void PickView::setCurrentRow(int row) {
  if (!model()) return;
  // Row -1 gives an invalid index, which clears the selection and selects nothing. No picked()
  // follows, as no event handler runs.
  selectionModel()->setCurrentIndex(model()->index(row, 0), QItemSelectionModel::ClearAndSelect);
}

void PickView::keyPressEvent(QKeyEvent* event) {
  const QModelIndex picked = picking_.keyPress(this, event, [this](QKeyEvent* e) { QListView::keyPressEvent(e); });
  if (picked.isValid()) Q_EMIT this->picked(picked);
}

void PickView::mousePressEvent(QMouseEvent* event) {
  picking_.mousePress(this, event);
  QListView::mousePressEvent(event);
}

void PickView::mouseReleaseEvent(QMouseEvent* event) {
  QListView::mouseReleaseEvent(event);
  const QModelIndex picked = picking_.mouseRelease(this, event);
  if (picked.isValid()) Q_EMIT this->picked(picked);
}

}  // namespace stw

/*
 * Turns a list view's key and mouse events into picked() signals. Both widgets hand their events
 * to a Picking member: for a key it compares the selection before and after the view's own
 * handling, and for the mouse it notes where the press fell and reads the selection at the
 * release. The release must reach the base class first, since that may still change the selection.
 * Each handler emits last, once the view's own state is settled.
 */
#include "platform/picklist.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace stw {

namespace {

bool IsArrow(int key) { return key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Left || key == Qt::Key_Right; }

}  // namespace

// A view without a model may have no selection model; that counts as nothing selected. Both lists
// use single selection, so the first index is the whole selection.
QModelIndex Picking::Selected(const QAbstractItemView* view) {
  const QModelIndexList selected = view->selectionModel() ? view->selectionModel()->selectedIndexes() : QModelIndexList();
  return selected.isEmpty() ? QModelIndex() : selected.first();
}

// When this holds, KeyPress selects the current entry and skips the view's own handling. With row
// 0 current but unselected, Down selects row 0, not row 1.
bool Picking::PicksFocusFrame(QListView* view, QKeyEvent* event, const QModelIndex& selected) {
  // Qt would move on from the entry that focus made current, skipping it.
  return IsArrow(event->key()) && !selected.isValid() && view->currentIndex().isValid() &&
         event->modifiers() == Qt::NoModifier;
}

void Picking::AfterMove(QListView* view, QKeyEvent* event) {
  const int key = event->key();
  const bool moves = IsArrow(key) || key == Qt::Key_Home || key == Qt::Key_End || key == Qt::Key_PageUp ||
                     key == Qt::Key_PageDown;
  // Home on the first entry, say, does not move, but it selects it.
  if (moves && !Selected(view).isValid() && view->currentIndex().isValid()) Select(view, view->currentIndex());
}

void Picking::Select(QListView* view, const QModelIndex& index) {
  view->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
}

// A press on the empty space below the entries leaves the flag false, so its release does not
// report an older selection as a pick.
void Picking::MousePress(QListView* view, QMouseEvent* event) {
  pressOnEntry_ = event->button() == Qt::LeftButton && view->indexAt(event->position().toPoint()).isValid();
}

QModelIndex Picking::MouseRelease(QListView* view, QMouseEvent* event) {
  // A click picks the entry, also the one already selected; a press dragged
  // along the list picks where the selection ended.
  if (event->button() != Qt::LeftButton || !pressOnEntry_) return {};
  // Cleared so that another release without a new press picks nothing.
  pressOnEntry_ = false;
  return Selected(view);
}

PickList::PickList(QWidget* parent) : QListWidget(parent) { setSelectionMode(QAbstractItemView::SingleSelection); }

QListWidgetItem* PickList::SelectedItem() const {
  const QList<QListWidgetItem*> selected = selectedItems();
  return selected.isEmpty() ? nullptr : selected.first();
}

void PickList::keyPressEvent(QKeyEvent* event) {
  // The local index hides the signal of the same name, so the emit below goes through this->.
  const QModelIndex picked = picking_.KeyPress(this, event, [this](QKeyEvent* e) { QListWidget::keyPressEvent(e); });
  if (picked.isValid()) Q_EMIT this->picked(item(picked.row()));
}

void PickList::mousePressEvent(QMouseEvent* event) {
  picking_.MousePress(this, event);
  QListWidget::mousePressEvent(event);
}

void PickList::mouseReleaseEvent(QMouseEvent* event) {
  QListWidget::mouseReleaseEvent(event);
  const QModelIndex picked = picking_.MouseRelease(this, event);
  if (picked.isValid()) Q_EMIT this->picked(item(picked.row()));
}

PickView::PickView(QWidget* parent) : QListView(parent) {
  setSelectionMode(QAbstractItemView::SingleSelection);
  // The view measures one row and takes its height for the others, so the model's rows must all be
  // equally high.
  setUniformItemSizes(true);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
}

// An invalid index has row -1, which is the answer for no selection.
int PickView::SelectedRow() const { return Picking::Selected(this).row(); }

void PickView::SetCurrentRow(int row) {
  // Without a model there is no selection model to call either.
  if (!model()) return;
  selectionModel()->setCurrentIndex(model()->index(row, 0), QItemSelectionModel::ClearAndSelect);
}

void PickView::keyPressEvent(QKeyEvent* event) {
  const QModelIndex picked = picking_.KeyPress(this, event, [this](QKeyEvent* e) { QListView::keyPressEvent(e); });
  if (picked.isValid()) Q_EMIT this->picked(picked);
}

void PickView::mousePressEvent(QMouseEvent* event) {
  picking_.MousePress(this, event);
  QListView::mousePressEvent(event);
}

void PickView::mouseReleaseEvent(QMouseEvent* event) {
  QListView::mouseReleaseEvent(event);
  const QModelIndex picked = picking_.MouseRelease(this, event);
  if (picked.isValid()) Q_EMIT this->picked(picked);
}

}  // namespace stw

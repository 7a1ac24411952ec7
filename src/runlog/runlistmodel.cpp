#include "runlog/runlistmodel.h"

#include "platform/text.h"

namespace stw {

RunListModel::RunListModel(const RunLog& runs, QObject* parent) : QAbstractListModel(parent), runs_(runs) {}

int RunListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

QVariant RunListModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount()) return {};
  const int slot = index.row() + 1;
  return FromCp1252(RunListLine(runs_.run(slot), fileNumbers_ ? runs_.runNumber(slot) : slot, form_));
}

void RunListModel::showLoaded() {
  beginResetModel();
  rows_ = runs_.runCount();
  form_ = LineForm::Long;
  fileNumbers_ = true;
  endResetModel();
}

void RunListModel::insertSlots(int firstSlot, int lastSlot) {
  beginInsertRows(QModelIndex(), firstSlot - 1, lastSlot - 1);
  rows_ += lastSlot - firstSlot + 1;
  endInsertRows();
}

void RunListModel::changedRows(int first, int last) {
  if (first <= last) Q_EMIT dataChanged(index(first), index(last), {Qt::DisplayRole});
}

void RunListModel::follow(const RunLogChange& change) {
  using Kind = RunLogChange::Kind;
  if (change.kind == Kind::Cleared) {
    beginResetModel();
    rows_ = 0;
    form_ = LineForm::Long;
    fileNumbers_ = false;
    endResetModel();
    return;
  }
  const LineForm form = change.kind == Kind::Removed ? LineForm::Short : LineForm::Long;
  // Every line reads differently when the form changes, or when the file's
  // numbers give way to the slots.
  const bool allLines = form != form_ || fileNumbers_;
  form_ = form;
  fileNumbers_ = false;

  // A load tells nobody. Should one have come since the views last heard, the
  // rows of the change are not theirs, and they start again from the log.
  const int added = change.kind == Kind::Added       ? 1
                    : change.kind == Kind::AddedMany ? static_cast<int>(change.addedSlots.size())
                    : change.kind == Kind::Removed   ? -1
                                                     : 0;
  if (rows_ != runs_.runCount() - added) {
    beginResetModel();
    rows_ = runs_.runCount();
    endResetModel();
    return;
  }

  switch (change.kind) {
    case Kind::Added:
      insertSlots(change.slot, change.slot);
      break;
    case Kind::AddedMany:
      // In ascending order each new run's row is its slot's once those before it are in.
      for (std::size_t i = 0; i < change.addedSlots.size();) {
        std::size_t end = i + 1;
        while (end < change.addedSlots.size() && change.addedSlots[end] == change.addedSlots[end - 1] + 1) ++end;
        insertSlots(change.addedSlots[i], change.addedSlots[end - 1]);
        i = end;
      }
      break;
    case Kind::Removed:
      beginRemoveRows(QModelIndex(), change.slot - 1, change.slot - 1);
      --rows_;
      endRemoveRows();
      break;
    case Kind::Replaced:
      if (change.movedTo != change.slot) {
        // Qt names the row the moved one goes in front of, counted before the move.
        const int before = change.movedTo > change.slot ? change.movedTo : change.movedTo - 1;
        beginMoveRows(QModelIndex(), change.slot - 1, change.slot - 1, QModelIndex(), before);
        endMoveRows();
      }
      break;
    case Kind::Cleared:
      break;
  }
  if (allLines) changedRows(0, rows_ - 1);
  else changedRows(change.changed.first - 1, change.changed.last - 1);
}

}  // namespace stw

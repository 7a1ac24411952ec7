#include "runlog/runlistmodel.h"

#include "platform/text.h"

#include <algorithm>

namespace stw {

namespace {

// FNV-1a over what a line shows of a run besides its number.
std::uint64_t LineKey(const RunRecord& run) {
  std::uint64_t hash = 0xcbf29ce484222325ULL;
  const auto mix = [&hash](unsigned char byte) {
    hash ^= byte;
    hash *= 0x100000001b3ULL;
  };
  for (char c : run.month) mix(static_cast<unsigned char>(c));
  // A byte between them keeps a month that ends as another kind begins apart.
  mix(0);
  for (char c : run.kind) mix(static_cast<unsigned char>(c));
  mix(0);
  for (std::int16_t n : {run.day, run.year}) {
    mix(static_cast<unsigned char>(n & 0xFF));
    mix(static_cast<unsigned char>((n >> 8) & 0xFF));
  }
  return hash;
}

}  // namespace

RunListModel::RunListModel(const RunLog& runs, QObject* parent) : QAbstractListModel(parent), runs_(runs) {}

int RunListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(shown_.size());
}

QVariant RunListModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount()) return {};
  const int slot = index.row() + 1;
  return FromCp1252(RunListLine(runs_.run(slot), fileNumbers_ ? runs_.runNumber(slot) : slot, form_));
}

std::vector<std::uint64_t> RunListModel::keys() const {
  std::vector<std::uint64_t> keys;
  keys.reserve(runs_.runs().size());
  for (const RunRecord& run : runs_.runs()) keys.push_back(LineKey(run));
  return keys;
}

void RunListModel::showLoaded() {
  beginResetModel();
  shown_ = keys();
  form_ = LineForm::Long;
  fileNumbers_ = true;
  endResetModel();
}

void RunListModel::changedRows(int first, int last) {
  if (first <= last) Q_EMIT dataChanged(index(first), index(last), {Qt::DisplayRole});
}

void RunListModel::follow(RunLogChange change) {
  if (change == RunLogChange::Cleared) {
    beginResetModel();
    shown_.clear();
    form_ = LineForm::Long;
    fileNumbers_ = false;
    endResetModel();
    return;
  }
  std::vector<std::uint64_t> now = keys();
  const LineForm form = change == RunLogChange::Removed ? LineForm::Short : LineForm::Long;
  // Every line reads differently when the form changes, or when the file's
  // numbers give way to the slots.
  const bool allLines = form != form_ || fileNumbers_;
  form_ = form;
  fileNumbers_ = false;

  const int before = static_cast<int>(shown_.size());
  const int after = static_cast<int>(now.size());
  const int common = std::min(before, after);
  // The rows before the first difference and after the last stay as they are;
  // the runs that came or went are among those between.
  int head = 0;
  while (head < common && shown_[head] == now[head]) ++head;
  int tail = 0;
  while (tail < common - head && shown_[before - 1 - tail] == now[after - 1 - tail]) ++tail;

  if (after > before) {
    beginInsertRows(QModelIndex(), head, head + (after - before) - 1);
    shown_ = std::move(now);
    endInsertRows();
  } else if (after < before) {
    beginRemoveRows(QModelIndex(), head, head + (before - after) - 1);
    shown_ = std::move(now);
    endRemoveRows();
  } else {
    shown_ = std::move(now);
  }
  if (allLines) {
    changedRows(0, after - 1);
  } else if (after > before) {
    // The lines after the new ones are numbered one slot on.
    changedRows(head + (after - before), after - 1);
  } else if (after < before) {
    changedRows(head, after - 1);
  } else {
    changedRows(head, after - 1 - tail);
  }
}

}  // namespace stw

#pragma once
// The main list's lines as a model of the run log: a row a run, its line made
// when a view asks for it, so a view lays out and reads only the rows on the
// screen. After each change of the log the model tells its views which rows
// went in or out and which lines now read differently, rather than resetting
// them: a save moves a few runs, and a delete renumbers the lines after it.

#include "runlog/runlog.h"

#include <QAbstractListModel>

#include <cstdint>
#include <vector>

namespace stw {

class RunListModel : public QAbstractListModel {
  Q_OBJECT
 public:
  RunListModel(const RunLog& runs, QObject* parent);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

  // The log as the start-up took it in, each line numbered as its file numbered it.
  void showLoaded();
  // After a change of the log: every line numbered with its slot, and after a
  // delete in the short form.
  void follow(RunLogChange change);

 private:
  std::vector<std::uint64_t> keys() const;
  void changedRows(int first, int last);

  const RunLog& runs_;
  LineForm form_ = LineForm::Long;
  bool fileNumbers_ = false;
  // What each row's line shows besides its number, as of the views' last news:
  // where the log now differs is where the rows changed.
  std::vector<std::uint64_t> shown_;
};

}  // namespace stw

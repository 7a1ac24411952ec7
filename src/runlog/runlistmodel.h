#pragma once
// The main list's lines as a model of the run log: a row a run, its line made
// when a view asks for it, so a view lays out and reads only the rows on the
// screen. Each change of the log comes with the rows it touched, which the model
// passes on to its views as the rows that went in, came out or moved and the
// lines that now read differently, rather than resetting them: a save moves a
// few runs, and a delete renumbers the lines after it.

#include "runlog/runlog.h"

#include <QAbstractListModel>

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
  void follow(const RunLogChange& change);

 private:
  void insertSlots(int firstSlot, int lastSlot);
  void changedRows(int first, int last);

  const RunLog& runs_;
  LineForm form_ = LineForm::Long;
  bool fileNumbers_ = false;
  // The rows the views have been told of. The log has changed already when the
  // model hears of it, and a view counts the rows before and after they came.
  int rows_ = 0;
};

}  // namespace stw

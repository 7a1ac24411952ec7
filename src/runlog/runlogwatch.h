#pragma once
// The run log's changes as a Qt signal, for windows that follow the log.

#include "runlog/runlog.h"

#include <QObject>

namespace stw {

class RunLogWatch : public QObject {
  Q_OBJECT
 public:
  RunLogWatch(RunLog& runs, QObject* parent);
  ~RunLogWatch() override;
  RunLogWatch(const RunLogWatch&) = delete;
  RunLogWatch& operator=(const RunLogWatch&) = delete;

 Q_SIGNALS:
  // Once per change, before the log is written to its file. The rows it names
  // are the log's as it is now: connect directly, as a queued call would come
  // after later changes.
  void changed(const stw::RunLogChange& change);

 private:
  RunLog& runs_;
  int id_ = 0;
};

}  // namespace stw

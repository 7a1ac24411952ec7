/*
 * Relays each run log change as a Qt signal until destroyed; the log must outlive it.
 */
#include "runlog/runlogwatch.h"

namespace stw {

RunLogWatch::RunLogWatch(RunLog& runs, QObject* parent) : QObject(parent), runs_(runs) {
  id_ = runs_.watch([this](const RunLogChange& change) { Q_EMIT changed(change); });
}

RunLogWatch::~RunLogWatch() { runs_.unwatch(id_); }

}  // namespace stw

/*
 * Registers a watcher that emits changed; the destructor unregisters it, so the log must outlive
 * this object.
 */
#include "runlog/runlogwatch.h"

namespace stw {

RunLogWatch::RunLogWatch(RunLog& runs, QObject* parent) : QObject(parent), runs_(runs) {
  id_ = runs_.Watch([this](RunLogChange change) { Q_EMIT changed(change); });
}

RunLogWatch::~RunLogWatch() { runs_.Unwatch(id_); }

}  // namespace stw

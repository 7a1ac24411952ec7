/*
 * Runs one keep job at a time on a worker thread that touches only job_; the store is read before
 * the thread starts and written after it is joined.
 */
#include "exchange/recordingkeeper.h"

#include <QMetaObject>

namespace stw {

RecordingKeeper::RecordingKeeper(Store& store, QObject* parent) : QObject(parent), store_(store) {}

RecordingKeeper::~RecordingKeeper() {
  if (!worker_.joinable()) return;
  worker_.join();
  // A queued jobDone is discarded with the object, so the result is linked here.
  if (job_) FinishKeepJob(store_, std::move(*job_));
}

void RecordingKeeper::keepPending() {
  if (busy()) {
    again_ = true;
    return;
  }
  start();
}

void RecordingKeeper::start() {
  again_ = false;
  std::vector<Store::PendingKeep> pending = store_.pending();
  if (pending.empty()) return;
  const std::vector<std::string> digests = store_.digests();
  job_.reset();
  worker_ = std::thread([this, pending = std::move(pending), known = std::set<std::string>(digests.begin(), digests.end())] {
    job_ = std::make_unique<KeepJob>(RunKeepJob(pending, known));
    // Queued, so the join happens on this object's thread, not on the worker itself.
    QMetaObject::invokeMethod(this, &RecordingKeeper::jobDone, Qt::QueuedConnection);
  });
}

void RecordingKeeper::jobDone() {
  if (worker_.joinable()) worker_.join();
  if (!job_) return;
  const KeptRecordings done = FinishKeepJob(store_, std::move(*job_));
  job_.reset();
  if (again_) start();
  Q_EMIT kept(done.linked, done.problem);
}

}  // namespace stw

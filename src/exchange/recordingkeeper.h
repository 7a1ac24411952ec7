#pragma once
// Keeps the recordings the store has pending on a thread of its own, one job
// at a time, and links them on the window thread once a job is done: the
// import that asked waits for none of it. A keeper that goes while a job is on
// its way waits for it and links what it kept, so nothing is left half done
// (and what a kill leaves pending, the next start does).

#include "exchange/keeping.h"
#include "store/store.h"

#include <QObject>
#include <QString>

#include <memory>
#include <thread>

namespace stw {

class RecordingKeeper : public QObject {
  Q_OBJECT
 public:
  explicit RecordingKeeper(Store& store, QObject* parent = nullptr);
  ~RecordingKeeper() override;
  RecordingKeeper(const RecordingKeeper&) = delete;
  RecordingKeeper& operator=(const RecordingKeeper&) = delete;

  Store& store() { return store_; }
  // Keeps what is pending now; asked while a job is on its way, once that is done.
  void keepPending();
  bool busy() const { return worker_.joinable(); }

 Q_SIGNALS:
  // A job is done: how many runs were given their recording, and what could not be done.
  void kept(int linked, const QString& problem);

 private:
  void jobDone();
  void start();

  Store& store_;
  std::thread worker_;
  std::unique_ptr<KeepJob> job_;
  bool again_ = false;
};

}  // namespace stw

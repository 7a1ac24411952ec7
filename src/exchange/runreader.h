#pragma once
// What every reader of a recorded file offers the import: bytes fed as they
// arrive, then Finish; after that the runs found, any notes on what was passed
// over or changed, or the one reason the file was refused. Links Qt Core only.

#include "exchange/runimport.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace stw {

class RunReader {
 public:
  virtual ~RunReader() = default;
  virtual void feed(const QByteArray& chunk) = 0;
  virtual void finish() = 0;

  bool failed() const { return !error_.isEmpty(); }
  const QString& error() const { return error_; }
  std::vector<FoundRun>& runs() { return runs_; }
  const QStringList& notes() const { return notes_; }

 protected:
  // The first reason given is the one the user sees.
  void fail(const QString& reason) {
    if (error_.isEmpty()) error_ = reason;
  }

  std::vector<FoundRun> runs_;
  QStringList notes_;
  QString error_;
};

}  // namespace stw

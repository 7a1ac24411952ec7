#pragma once
// What every reader of a recorded file offers the import: bytes fed as they
// arrive, then Finish; after that the runs found, any notes on what was passed
// over or changed, or the one reason the file was refused. Links Qt Core only.

#include "exchange/notecap.h"
#include "exchange/runimport.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace stw {

// Why a reading that was cancelled took nothing.
inline QString CancelledReason() { return QStringLiteral("Its reading was cancelled."); }

class RunReader {
 public:
  virtual ~RunReader() = default;
  // The file's size, where known, before its first piece: a reader that holds
  // the file whole takes room for it once, not twice its size as it grows.
  virtual void expectBytes(qint64 bytes) { (void)bytes; }
  virtual void feed(const QByteArray& chunk) = 0;
  virtual void finish() = 0;

  // Asked between the pieces of work a feed or the finish does at once (a
  // whole FIT decoded, an archive in memory read): once it says true, the
  // reader stops there and fails as cancelled.
  void stopWhen(std::function<bool()> cancelled) { cancelled_ = std::move(cancelled); }
  // When the file was last changed, in seconds since 1970 (UTC), where known:
  // the date of a run whose recording holds none of its own.
  void fileChangedAt(std::optional<long long> unixSeconds) { changed_ = unixSeconds; }

  bool failed() const { return !error_.isEmpty(); }
  const QString& error() const { return error_; }
  std::vector<FoundRun>& runs() { return runs_; }
  // The notes kept, each kind that had more saying how many more after its last.
  QStringList notes() const {
    return cap_.told(notes_, [](const std::string& text) { return QString::fromStdString(text); });
  }

 protected:
  // The first reason given is the one the user sees.
  void fail(const QString& reason) {
    if (error_.isEmpty()) error_ = reason;
  }

  // A note of its kind (a word of the reader's own): the first kNotesOfAKind
  // of each kind are kept, the rest counted.
  void note(std::string_view kind, const QString& text) {
    if (cap_.keep(kind, static_cast<std::size_t>(notes_.size()))) notes_ << text;
  }

  const std::function<bool()>& cancelCheck() const { return cancelled_; }
  bool cancelled() const { return cancelled_ && cancelled_(); }
  void failCancelled() { fail(CancelledReason()); }
  const std::optional<long long>& fileChanged() const { return changed_; }

  std::vector<FoundRun> runs_;
  QStringList notes_;  // as kept; a list already capped may be added to it whole
  QString error_;

 private:
  NoteCap cap_;
  std::function<bool()> cancelled_;
  std::optional<long long> changed_;
};

}  // namespace stw

#pragma once
// The reader of FIT activity files (fit.h) as one of the import's readers:
// each session a run, or, in a file without one, the run its records make.
// A watch whose clock was never set counts its times from its power-on: its
// runs take the date the file was created on, where the watch knew it by then,
// else the date the file was last changed, and are marked for the preview.
// It keeps the whole file until Finish (a recording is a few MB; the import
// reads at most 100 MB), as the CRC covers all of it. Links Qt Core only.

#include "exchange/runreader.h"

#include <optional>
#include <string>

namespace stw {

class FitRunReader : public RunReader {
 public:
  void expectBytes(qint64 bytes) override;
  void feed(const QByteArray& chunk) override;
  void finish() override;

 private:
  // endTime: its last timestamp, where the file tells it.
  void addRun(double startTime, std::optional<double> endTime, double seconds, double meters, const std::string& sport,
              const QString& what);
  // Notes a session passed over, keeping the first reason for a refusal.
  void passOver(std::string_view kind, const QString& why);

  std::string bytes_;
  QString firstPassedOver_;
  // The date a run takes when the watch's clock was not set.
  std::optional<CivilDate> standInDate_;
};

}  // namespace stw

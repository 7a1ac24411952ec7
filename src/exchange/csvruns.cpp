#include "exchange/csvruns.h"

namespace stw {

void CsvFileReader::TakeError() {
  if (csv_.failed()) Fail(QString::fromStdString(csv_.error()));
}

void CsvFileReader::Feed(const QByteArray& chunk) {
  if (failed()) return;
  csv_.Feed(std::string_view(chunk.constData(), static_cast<std::size_t>(chunk.size())));
  TakeError();
}

void CsvFileReader::Finish() {
  if (failed()) return;
  csv_.Finish();
  TakeError();
  if (failed()) return;
  runs_ = std::move(csv_.runs());
  // A header alone is a whole export, of a log with nothing in it to import.
  if (runs_.empty()) Fail(QStringLiteral("It holds no runs."));
}

}  // namespace stw

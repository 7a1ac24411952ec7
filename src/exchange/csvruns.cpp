#include "exchange/csvruns.h"

namespace stw {

void CsvFileReader::takeError() {
  if (csv_.failed()) fail(QString::fromStdString(csv_.error()));
}

void CsvFileReader::feed(const QByteArray& chunk) {
  if (failed()) return;
  csv_.feed(std::string_view(chunk.constData(), static_cast<std::size_t>(chunk.size())));
  takeError();
}

void CsvFileReader::finish() {
  if (failed()) return;
  csv_.finish();
  takeError();
  if (failed()) return;
  runs_ = std::move(csv_.runs());
  // A header alone is a whole export, of a log with nothing in it to import.
  if (runs_.empty()) fail(QStringLiteral("It holds no runs."));
}

}  // namespace stw

#pragma once
// The reader of the program's own CSV export (csv.h) as one of the import's
// readers. Links Qt Core only.

#include "exchange/csv.h"
#include "exchange/runreader.h"

namespace stw {

class CsvFileReader : public RunReader {
 public:
  void feed(const QByteArray& chunk) override;
  void finish() override;

 private:
  void takeError();
  CsvRunReader csv_;
};

}  // namespace stw

// The import readers on arbitrary bytes: the GPX/TCX reader and the reader of
// the program's own CSV. Neither crashes; how the bytes arrive never changes
// what is read; every run read fits the run table's fields, and a recorded run
// has a calendar date; and runs read from CSV are written and read back unchanged.

#include "check.h"
#include "exchange/csv.h"
#include "exchange/xmlruns.h"
#include "platform/calendar.h"
#include "platform/record_line.h"
#include "runlog/rundates.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

bool SameRun(const stw::RunRecord& a, const stw::RunRecord& b) {
  return a.month == b.month && a.day == b.day && a.year == b.year && a.minutes == b.minutes &&
         a.seconds == b.seconds && a.miles == b.miles && a.tenths == b.tenths && a.comment == b.comment &&
         a.kind == b.kind;
}

bool SameRuns(const std::vector<stw::FoundRun>& a, const std::vector<stw::FoundRun>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (!SameRun(a[i].run, b[i].run) || a[i].commentChanged != b[i].commentChanged) return false;
  return true;
}

// The CSV carries any date the log holds (April 31, a typed "Mrach"), so a
// run read from it need only fit the log.
void CheckFits(const stw::RunRecord& run) {
  FUZZ_CHECK(!run.month.empty() && stw::IsStorableText(run.month));
  FUZZ_CHECK(std::isfinite(run.seconds) && std::isfinite(run.tenths));
  FUZZ_CHECK(stw::IsStorableText(run.comment) && stw::IsStorableText(run.kind));
  FUZZ_CHECK(run.comment.size() <= stw::kMaxCommentChars);
}

// A recording's run is dated by the calendar with a month name of the pick
// list, whole seconds under a minute and whole tenths.
void CheckRecorded(const stw::RunRecord& run) {
  CheckFits(run);
  std::optional<int> month = stw::MonthOfName(run.month);
  FUZZ_CHECK(month && stw::MonthName(*month) == run.month);
  FUZZ_CHECK(run.year >= 1 && stw::IsCalendarDate(run.year, *month, run.day));
  FUZZ_CHECK(run.minutes >= 0 && run.seconds >= 0 && run.seconds < 60 && run.seconds == std::trunc(run.seconds));
  FUZZ_CHECK(run.miles >= 0 && run.tenths >= 0 && run.tenths <= 9 && run.tenths == std::trunc(run.tenths));
  FUZZ_CHECK(run.kind == "T");
}

struct XmlRead {
  std::vector<stw::FoundRun> runs;
  QString error;
};

XmlRead ReadXml(std::string_view bytes, std::size_t split) {
  stw::XmlRunReader reader;
  reader.Feed(QByteArray(bytes.data(), static_cast<qsizetype>(split)));
  reader.Feed(QByteArray(bytes.data() + split, static_cast<qsizetype>(bytes.size() - split)));
  reader.Finish();
  return {reader.failed() ? std::vector<stw::FoundRun>{} : reader.runs(), reader.error()};
}

std::vector<stw::FoundRun> ReadCsv(std::string_view bytes, std::size_t split, std::string& error) {
  stw::CsvRunReader reader;
  reader.Feed(bytes.substr(0, split));
  reader.Feed(bytes.substr(split));
  reader.Finish();
  error = reader.error();
  return reader.failed() ? std::vector<stw::FoundRun>{} : reader.runs();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static stw::RunTable table;
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  // Where the second piece begins, taken from the input so that every split is tried.
  std::size_t split = size == 0 ? 0 : data[0] % (size + 1);

  XmlRead whole = ReadXml(bytes, size);
  XmlRead pieces = ReadXml(bytes, split);
  // The reason may name a different line: the reader decodes ahead of what it reports.
  FUZZ_CHECK(whole.error.isEmpty() == pieces.error.isEmpty());
  FUZZ_CHECK(SameRuns(whole.runs, pieces.runs));
  FUZZ_CHECK(whole.error.isEmpty() != whole.runs.empty());
  for (const stw::FoundRun& found : whole.runs) CheckRecorded(found.run);

  std::string error, piecesError;
  std::vector<stw::FoundRun> runs = ReadCsv(bytes, size, error);
  FUZZ_CHECK(SameRuns(runs, ReadCsv(bytes, split, piecesError)));
  FUZZ_CHECK(error == piecesError);
  for (const stw::FoundRun& found : runs) CheckFits(found.run);

  // Written as the export writes them, the runs read back the same.
  if (!runs.empty()) {
    table.Clear();
    for (const stw::FoundRun& found : runs) {
      int slot = table.RunCount + 1;
      stw::StoreRun(table, slot, found.run);
      table.RunCount = static_cast<std::int16_t>(slot);
    }
    if (table.RunCount < stw::kMaxRuns) table.RunMonth[table.RunCount + 1].clear();
    std::string csv = stw::FormatRunsCsv(table);
    std::string againError;
    std::vector<stw::FoundRun> again = ReadCsv(csv, csv.size(), againError);
    FUZZ_CHECK(againError.empty());
    FUZZ_CHECK(again.size() == runs.size());
    for (std::size_t i = 0; i < runs.size(); ++i) FUZZ_CHECK(SameRun(again[i].run, runs[i].run));
  }
  return 0;
}

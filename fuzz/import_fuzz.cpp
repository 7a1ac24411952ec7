// Every reader of the table of import formats on arbitrary bytes. None crashes;
// how the bytes arrive never changes what is read; a reader either refuses the
// bytes or reads runs; every run read fits the run log's fields, and a recorded
// run has a calendar date and, read again whole, its recording; runs read from
// CSV are written and read back unchanged; and a format that the first bytes
// choose is still the one more bytes choose.

#include "check.h"
#include "exchange/csv.h"
#include "exchange/formats.h"
#include "exchange/runtracks.h"
#include "platform/calendar.h"
#include "platform/record_line.h"
#include "runlog/rundates.h"

#include <algorithm>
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

struct Read {
  std::vector<stw::FoundRun> runs;
  QString error;
};

Read ReadWith(const stw::RunFormat& format, std::string_view bytes, std::size_t split) {
  std::unique_ptr<stw::RunReader> reader = format.makeReader();
  reader->feed(QByteArray(bytes.data(), static_cast<qsizetype>(split)));
  reader->feed(QByteArray(bytes.data() + split, static_cast<qsizetype>(bytes.size() - split)));
  reader->finish();
  return {reader->failed() ? std::vector<stw::FoundRun>{} : reader->runs(), reader->error()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static stw::RunLog table;
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  // Where the second piece begins, taken from the input so that every split is tried.
  std::size_t split = size == 0 ? 0 : data[0] % (size + 1);

  const stw::RunFormat* exported = nullptr;  // the program's own CSV, read back once written
  std::vector<stw::FoundRun> runs;
  std::vector<decltype(stw::RunFormat::makeReader)> tried;
  for (const stw::RunFormat& format : stw::RunFormats()) {
    // Formats that share a reader (GPX and TCX) are read once.
    if (std::find(tried.begin(), tried.end(), format.makeReader) != tried.end()) continue;
    tried.push_back(format.makeReader);
    Read whole = ReadWith(format, bytes, size);
    Read pieces = ReadWith(format, bytes, split);
    FUZZ_CHECK(whole.error.isEmpty() == pieces.error.isEmpty());
    FUZZ_CHECK(SameRuns(whole.runs, pieces.runs));
    FUZZ_CHECK(whole.error.isEmpty() != whole.runs.empty());
    if (format.kind == stw::FormatKind::Export) {
      exported = &format;
      FUZZ_CHECK(whole.error == pieces.error);
      for (const stw::FoundRun& found : whole.runs) CheckFits(found.run);
      runs = std::move(whole.runs);
    } else {
      // The reason may name a different line: the XML reader decodes ahead of what it reports.
      for (const stw::FoundRun& found : whole.runs) CheckRecorded(found.run);
      // Read again whole, every run has its recording, placed on the globe (an
      // archive's runs have theirs in its entries).
      for (std::size_t i = 0; format.kind == stw::FormatKind::Recording && i < whole.runs.size(); ++i) {
        std::optional<stw::RunTrack> track = stw::ReadRunTrack(whole.runs[i].format, bytes, static_cast<int>(i));
        FUZZ_CHECK(track.has_value());
        for (const stw::TrackPoint& point : track->points)
          FUZZ_CHECK(point.latitude.has_value() == point.longitude.has_value() &&
                     (!point.latitude || (std::abs(*point.latitude) <= 90 && std::abs(*point.longitude) <= 180)));
      }
    }
  }

  if (const stw::RunFormat* early = stw::FormatClaiming(bytes.substr(0, split)))
    FUZZ_CHECK(stw::FormatClaiming(bytes) == early);

  // Written as the export writes them, the runs read back the same.
  if (!runs.empty()) {
    std::vector<stw::RunRecord> rows;
    for (const stw::FoundRun& found : runs) rows.push_back(found.run);
    table.load(std::move(rows));
    std::string written = stw::FormatRunsCsv(table);
    Read again = ReadWith(*exported, written, written.size());
    FUZZ_CHECK(again.error.isEmpty());
    FUZZ_CHECK(again.runs.size() == runs.size());
    for (std::size_t i = 0; i < runs.size(); ++i) FUZZ_CHECK(SameRun(again.runs[i].run, runs[i].run));
  }
  return 0;
}

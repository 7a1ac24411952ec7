/*
 * Reads one run's points, laps and pauses out of a file's bytes already in memory. GPX and TCX
 * bytes pass once through a reader told to keep tracks. FIT bytes pass twice: first to list the
 * runs, then to read the one asked for, bounded by its own start and the next run's. On failure
 * the caller gets nothing back and, if it gave a pointer, the reason.
 */
#include "exchange/runtracks.h"

#include "exchange/fit.h"
#include "exchange/fitruns.h"
#include "exchange/fittrack.h"
#include "exchange/xmlruns.h"

#include <algorithm>

namespace stw {

namespace {

// The bytes as the readers take them, without a copy.
QByteArray Unowned(std::string_view bytes) {
  // The array points at the caller's memory, which must stay alive and unchanged while the array
  // or a copy sharing its data is in use.
  return QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

std::optional<RunTrack> Refused(QString* error, const QString& why) {
  if (error) *error = why;
  return std::nullopt;
}

// The index counts from 0 but is told from 1: index 2 in a file of two is named run 3.
QString NoSuchRun(std::size_t runs, int run) {
  return QStringLiteral("The file holds %1 %2; run %3 is not one of them.")
      .arg(runs)
      .arg(runs == 1 ? QStringLiteral("run") : QStringLiteral("runs"))
      .arg(run + 1);
}

}  // namespace

std::optional<RunTrack> ReadRunTrack(RecordedIn format, std::string_view bytes, int run, QString* error) {
  switch (format) {
    case RecordedIn::Gpx:
    case RecordedIn::Tcx: {
      XmlRunReader reader;
      reader.keepTracks();
      reader.feed(Unowned(bytes));
      reader.finish();
      if (reader.failed()) return Refused(error, reader.error());
      if (run < 0 || static_cast<std::size_t>(run) >= reader.tracks().size())
        return Refused(error, NoSuchRun(reader.tracks().size(), run));
      return std::move(reader.tracks()[static_cast<std::size_t>(run)]);
    }
    case RecordedIn::Fit: {
      // The reader says which sessions are runs; the track is read in a pass of its own.
      FitRunReader reader;
      reader.feed(Unowned(bytes));
      reader.finish();
      if (reader.failed()) return Refused(error, reader.error());
      if (run < 0 || static_cast<std::size_t>(run) >= reader.runs().size())
        return Refused(error, NoSuchRun(reader.runs().size(), run));
      auto fitTime = [](long long ms) { return static_cast<std::uint32_t>(ms / 1000 - kFitEpochUnixSeconds); };
      const std::optional<long long> startMs = reader.runs()[static_cast<std::size_t>(run)].startMs;
      std::optional<std::uint32_t> sessionStart, before;
      if (startMs) sessionStart = fitTime(*startMs);
      // The bound is the earliest start later than this run's, in whatever order the runs are
      // listed: with starts at 10:00, 12:00 and 11:00, the run of 10:00 is bounded by 11:00. The
      // latest run gets no bound.
      for (const FoundRun& other : reader.runs())
        if (startMs && other.startMs && *other.startMs > *startMs)
          before = std::min(before.value_or(fitTime(*other.startMs)), fitTime(*other.startMs));
      FitTrack read = ReadFitTrack(bytes, sessionStart, before);
      if (!read.error.empty()) return Refused(error, QString::fromStdString(read.error));
      return std::move(read.track);
    }
    case RecordedIn::Other: break;
  }
  return Refused(error, QStringLiteral("A run of this kind has no recording to read."));
}

}  // namespace stw

#include "exchange/fitruns.h"

#include "exchange/fit.h"

#include <QDateTime>

#include <algorithm>

namespace stw {

namespace {

CivilDate LocalDate(double fitTime) {
  const auto unixSeconds = static_cast<qint64>(fitTime) + kFitEpochUnixSeconds;
  QDate date = QDateTime::fromSecsSinceEpoch(unixSeconds, Qt::UTC).toLocalTime().date();
  return {date.year(), date.month(), date.day()};
}

// From the earliest to the latest record time at or after from and before to.
std::optional<double> RecordSpan(const std::vector<std::uint32_t>& times, std::uint32_t from,
                                 std::optional<std::uint32_t> to) {
  std::optional<std::uint32_t> first, last;
  for (std::uint32_t time : times) {
    if (time < from || (to && time >= *to)) continue;
    first = std::min(first.value_or(time), time);
    last = std::max(last.value_or(time), time);
  }
  if (!first || first == last) return std::nullopt;
  return static_cast<double>(*last - *first);
}

}  // namespace

void FitRunReader::feed(const QByteArray& chunk) {
  if (failed()) return;
  bytes_.append(chunk.constData(), static_cast<std::size_t>(chunk.size()));
}

void FitRunReader::addRun(double startTime, double seconds, double meters, const std::string& sport,
                          const QString& what) {
  if (runs_.size() >= static_cast<std::size_t>(kMaxRuns))
    return fail(QStringLiteral("The file holds more than %1 runs, more than the run log can keep.").arg(kMaxRuns));
  Recording recording;
  recording.date = LocalDate(startTime);
  recording.seconds = seconds;
  recording.meters = meters;
  recording.startMs = (static_cast<long long>(startTime) + kFitEpochUnixSeconds) * 1000;
  recording.format = RecordedIn::Fit;
  Converted converted = RunFromRecording(recording);
  if (!converted.found) {
    notes_ << QStringLiteral("%1 cannot be logged: %2.").arg(what, QString::fromStdString(converted.error));
    return;
  }
  converted.found->sport = sport;
  converted.found->inFile = static_cast<int>(runs_.size());
  runs_.push_back(std::move(*converted.found));
  sports_.push_back(sport);
}

void FitRunReader::finish() {
  if (failed()) return;
  FitActivity activity = ReadFitActivity(bytes_);
  std::string().swap(bytes_);
  if (!activity.error.empty()) return fail(QString::fromStdString(activity.error));
  for (const std::string& note : activity.notes) notes_ << QString::fromStdString(note);
  const qsizetype fileNotes = notes_.size();

  const std::vector<std::uint32_t>& times = activity.recordTimes;
  if (activity.sessions.empty()) {
    if (activity.records == 0) return fail(QStringLiteral("The FIT file holds no sessions and no records."));
    const auto [first, last] = std::minmax_element(times.begin(), times.end());
    if (times.size() < 2 || *first == *last)
      return fail(QStringLiteral("The FIT file holds no session, and its records fewer than two times."));
    addRun(*first, *last - *first, activity.recordMeters.value_or(0), std::string(), QStringLiteral("Its run"));
    notes_ << QStringLiteral("It holds no session, as a recording cut short does: its run is taken from its records.");
  }
  for (std::size_t i = 0; i < activity.sessions.size() && !failed(); ++i) {
    const FitSession& session = activity.sessions[i];
    const QString what = QStringLiteral("Session %1").arg(i + 1);
    if (!session.startTime) {
      notes_ << QStringLiteral("%1 has no start time and was passed over.").arg(what);
      continue;
    }
    // Without a time of its own, a session lasts as long as its records, up to the next session's start.
    std::optional<std::uint32_t> next;
    for (const FitSession& other : activity.sessions)
      if (other.startTime && *other.startTime > *session.startTime) next = std::min(next.value_or(*other.startTime), *other.startTime);
    std::optional<double> seconds = session.timerSeconds ? session.timerSeconds
                                    : session.elapsedSeconds ? session.elapsedSeconds
                                                             : RecordSpan(times, *session.startTime, next);
    if (!seconds) {
      notes_ << QStringLiteral("%1 has no time, nor records that give one, and was passed over.").arg(what);
      continue;
    }
    addRun(*session.startTime, *seconds, session.meters.value_or(0), FitSportText(session.sport, session.subSport),
           what);
  }
  // Refused, the file gives the first reason none of its sessions is a run.
  if (runs_.empty() && !failed())
    fail(notes_.size() > fileNotes ? notes_[fileNotes] : QStringLiteral("The FIT file holds no run."));
}

}  // namespace stw

#include "exchange/fitruns.h"

#include "exchange/fit.h"

#include <QDateTime>

#include <cmath>

namespace stw {

namespace {

// The day is that of the computer's own time zone: 23:30 UTC already falls on the next day two
// hours to the east.
CivilDate LocalDateOfUnix(qint64 unixSeconds) {
  QDate date = QDateTime::fromSecsSinceEpoch(unixSeconds, Qt::UTC).toLocalTime().date();
  return {date.year(), date.month(), date.day()};
}

CivilDate LocalDate(double fitTime) { return LocalDateOfUnix(static_cast<qint64>(fitTime) + kFitEpochUnixSeconds); }

}  // namespace

void FitRunReader::expectBytes(qint64 bytes) {
  // Only a hint that spares the buffer from growing in steps; a count of zero or less reserves
  // nothing.
  if (bytes > 0) bytes_.reserve(static_cast<std::size_t>(bytes));
}

void FitRunReader::feed(const QByteArray& chunk) {
  if (failed()) return;
  bytes_.append(chunk.constData(), static_cast<std::size_t>(chunk.size()));
}

// Times come in as FIT seconds and are stored as Unix milliseconds. what opens the sentence noted
// when the conversion refuses the recording, so it has to read as a subject, such as "Session 2".
void FitRunReader::addRun(double startTime, std::optional<double> endTime, double seconds, double meters,
                          const std::string& sport, const QString& what) {
  if (runs_.size() >= static_cast<std::size_t>(kMaxRuns))
    return fail(QStringLiteral("The file holds more than %1 runs, more than the run log can keep.").arg(kMaxRuns));
  // Seconds since the watch was switched on are no date: the file's own date stands in.
  const bool clockNotSet = startTime < kFitFirstDate;
  Recording recording;
  recording.date = clockNotSet && standInDate_ ? *standInDate_ : LocalDate(startTime);
  recording.seconds = seconds;
  recording.meters = meters;
  // The start loses any fraction in the cast, while the end is rounded to the millisecond, since
  // an elapsed time may carry one. A start of 1000000000 becomes 1631065600000.
  recording.startMs = (static_cast<long long>(startTime) + kFitEpochUnixSeconds) * 1000;
  if (endTime) recording.endMs = std::llround((*endTime + kFitEpochUnixSeconds) * 1000);
  recording.format = RecordedIn::Fit;
  Converted converted = RunFromRecording(recording);
  if (!converted.found) {
    passOver("cannot be logged",
             QStringLiteral("%1 cannot be logged: %2.").arg(what, QString::fromStdString(converted.error)));
    return;
  }
  converted.found->sport = sport;
  converted.found->clockNotSet = clockNotSet;
  // Taken before the push, so it counts the runs kept and not the sessions: when session 1 is
  // passed over, session 2 gets 0.
  converted.found->inFile = static_cast<int>(runs_.size());
  runs_.push_back(std::move(*converted.found));
}

void FitRunReader::passOver(std::string_view kind, const QString& why) {
  if (firstPassedOver_.isEmpty()) firstPassedOver_ = why;
  note(kind, why);
}

void FitRunReader::finish() {
  if (failed()) return;
  FitActivity activity = ReadFitActivity(bytes_, cancelCheck());
  // Swapping with an empty temporary gives the memory back, which clear() need not do. The
  // activity holds its own strings and numbers, so nothing in it points into these bytes.
  std::string().swap(bytes_);
  if (activity.cancelled) return failCancelled();
  if (!activity.error.empty()) return fail(QString::fromStdString(activity.error));
  // The decoder's notes come capped already.
  for (const std::string& note : activity.notes) notes_ << QString::fromStdString(note);
  // Made when the watch knew the date, the file dates its runs; else the last change to it does.
  if (activity.timeCreated && *activity.timeCreated >= kFitFirstDate)
    standInDate_ = LocalDate(*activity.timeCreated);
  else if (fileChanged())
    standInDate_ = LocalDateOfUnix(*fileChanged());

  if (activity.sessions.empty()) {
    if (activity.records == 0) return fail(QStringLiteral("The FIT file holds no sessions and no records."));
    // A single record, or several sharing one time, would make a run of zero seconds.
    if (!activity.firstRecordTime || *activity.firstRecordTime == *activity.lastRecordTime)
      return fail(QStringLiteral("The FIT file holds no session, and its records fewer than two times."));
    addRun(*activity.firstRecordTime, *activity.lastRecordTime, *activity.lastRecordTime - *activity.firstRecordTime,
           activity.recordMeters.value_or(0), FitSportText(activity.fileSport.sport, activity.fileSport.subSport),
           QStringLiteral("Its run"));
    note("no session",
         QStringLiteral("It holds no session, as a recording cut short does: its run is taken from its records."));
  }
  for (std::size_t i = 0; i < activity.sessions.size() && !failed(); ++i) {
    const FitSession& session = activity.sessions[i];
    const QString what = QStringLiteral("Session %1").arg(i + 1);
    if (!session.startTime) {
      passOver("no start time", QStringLiteral("%1 has no start time and was passed over.").arg(what));
      continue;
    }
    // The time the watch shows comes first, the end is worked out apart from it: with 1800 s on
    // the timer and 2000 s elapsed, the run lasts 1800 s but ends 2000 s after its start.
    std::optional<double> seconds = session.timerSeconds     ? session.timerSeconds
                                    : session.elapsedSeconds ? session.elapsedSeconds
                                                             : session.recordSeconds;
    if (!seconds) {
      passOver("no time", QStringLiteral("%1 has no time, nor records that give one, and was passed over.").arg(what));
      continue;
    }
    // The session ends its elapsed time after its start, pauses and all; the
    // time of the message itself, where that is missing, is when it ended.
    std::optional<double> end;
    // A message time before the start is ignored, and the run is then added without an end.
    if (session.elapsedSeconds) end = *session.startTime + *session.elapsedSeconds;
    else if (session.timestamp && *session.timestamp >= *session.startTime) end = *session.timestamp;
    addRun(*session.startTime, end, *seconds, session.meters.value_or(0), FitSportText(session.sport, session.subSport),
           what);
  }
  if (activity.sessionsLeftOut > 0)
    note("sessions left out",
         QStringLiteral("Its %1 sessions after the first %2 were passed over: no activity has so many.")
             .arg(QString::fromStdString(GroupedCount(activity.sessionsLeftOut)),
                  QString::fromStdString(GroupedCount(static_cast<long long>(kMostFitSessions)))));
  // Refused, the file gives the first reason none of its sessions is a run.
  if (runs_.empty() && !failed())
    fail(firstPassedOver_.isEmpty() ? QStringLiteral("The FIT file holds no run.") : firstPassedOver_);
}

}  // namespace stw

#include "exchange/tcxruns.h"

namespace stw {

int TcxActivities::Child(int parent, std::string_view name) const {
  switch (parent) {
    case Root: return Is(name, "Activities") ? Activities : Ignored;
    case Activities: return Is(name, "Activity") ? Activity : Ignored;
    case Activity:
      return Is(name, "Id") ? ActivityId
             : Is(name, "Lap") ? Lap
             : Is(name, "Notes") ? ActivityNotes
                                 : Ignored;
    case Lap:
      return Is(name, "TotalTimeSeconds") ? LapTime
             : Is(name, "DistanceMeters") ? LapDistance
                                          : Ignored;
    default: return Ignored;
  }
}

bool TcxActivities::KeepsText(int node) const {
  return node == ActivityId || node == ActivityNotes || node == LapTime || node == LapDistance;
}

void TcxActivities::Open(int node, const XmlAttributes&) {
  switch (node) {
    case Activity:
      ++activities_;
      id_.clear();
      notes_.clear();
      hasId_ = false;
      laps_ = 0;
      seconds_ = meters_ = 0;
      break;
    case Lap:
      ++laps_;
      lapHasTime_ = lapHasDistance_ = false;
      break;
    default: break;
  }
}

void TcxActivities::Close(int node, std::string_view text) {
  switch (node) {
    case ActivityId:
      id_ = text;
      hasId_ = true;
      break;
    case ActivityNotes: notes_ = text; break;
    case LapTime:
    case LapDistance: {
      std::optional<double> value = ReadDouble(text);
      const char* field = node == LapTime ? "TotalTimeSeconds" : "DistanceMeters";
      if (!value || *value < 0) {
        Fail(QStringLiteral("Lap %1 of activity %2 has the %3 %4, which is not a number of 0 or more.")
                 .arg(laps_)
                 .arg(activities_)
                 .arg(QLatin1StringView(field), Shown(text)));
        break;
      }
      (node == LapTime ? seconds_ : meters_) += *value;
      (node == LapTime ? lapHasTime_ : lapHasDistance_) = true;
      break;
    }
    case Lap:
      if (!lapHasTime_ || !lapHasDistance_)
        Fail(QStringLiteral("Lap %1 of activity %2 has no %3.")
                 .arg(laps_)
                 .arg(activities_)
                 .arg(lapHasTime_ ? QStringLiteral("DistanceMeters") : QStringLiteral("TotalTimeSeconds")));
      break;
    case Activity: EndActivity(); break;
    default: break;
  }
}

void TcxActivities::EndActivity() {
  if (failed()) return;
  if (!hasId_) return Fail(QStringLiteral("Activity %1 has no Id.").arg(activities_));
  std::optional<long long> start = ReadTimestamp(id_);
  if (!start)
    return Fail(QStringLiteral("The Id %1 of activity %2 is not a date and time.").arg(Shown(id_)).arg(activities_));
  if (laps_ == 0) return Fail(QStringLiteral("Activity %1 has no laps.").arg(activities_));
  Recording recording;
  recording.date = LocalDate(*start);
  recording.seconds = seconds_;
  recording.meters = meters_;
  recording.text = notes_;
  AddRun(recording, QStringLiteral("Activity %1").arg(activities_));
}

void TcxActivities::Finish() {
  if (activities_ == 0) Fail(QStringLiteral("The TCX file holds no activities."));
}

}  // namespace stw

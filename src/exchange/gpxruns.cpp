/*
 * Turns the elements of a GPX stream into runs, one track at a time. Child maps element names to
 * nodes, Open resets state or starts a point, and Close stores an element's text or adds the
 * finished point to the track's distance and time span. Apart from the track count, the fields
 * describe the current track, so they are cleared when a track opens and used up in EndTrack when
 * it closes. EndTrack passes the track over with a reason or adds a run, followed by notes on its
 * flawed points.
 */
#include "exchange/gpxruns.h"

#include <utility>

namespace stw {

// Trims the text and folds it to one spelling, so that " Trail Running", "trail-running" and
// "TRAIL_RUNNING" become trail_running and need one table entry. The whole word must match; "run"
// inside a longer unknown word does not count.
std::string SportOfGpxType(std::string_view type) {
  while (!type.empty() && (type.front() == ' ' || (type.front() >= '\t' && type.front() <= '\r'))) type.remove_prefix(1);
  while (!type.empty() && (type.back() == ' ' || (type.back() >= '\t' && type.back() <= '\r'))) type.remove_suffix(1);
  std::string word;
  for (char c : type) {
    if (c == ' ' || c == '-') c = '_';
    // Only A to Z are folded, by hand, so the result does not depend on the locale and the bytes
    // of UTF-8 letters pass unchanged.
    word += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  }
  // The words services write, and of numbers only Strava's Ride (1) and Run (9).
  static constexpr std::pair<std::string_view, std::string_view> kWords[] = {
      {"running", "running"}, {"run", "running"}, {"trail_running", "running"}, {"trailrunning", "running"},
      {"trail_run", "running"}, {"treadmill_running", "running"}, {"treadmill", "running"},
      {"track_running", "running"}, {"indoor_running", "running"}, {"street_running", "running"},
      {"virtual_run", "running"}, {"virtualrun", "running"}, {"jogging", "running"}, {"9", "running"},
      {"cycling", "cycling"}, {"biking", "cycling"}, {"bike", "cycling"}, {"ride", "cycling"}, {"cycle", "cycling"},
      {"bicycle", "cycling"}, {"road_biking", "cycling"}, {"road_cycling", "cycling"}, {"mountain_biking", "cycling"},
      {"mountainbiking", "cycling"}, {"gravel_cycling", "cycling"}, {"indoor_cycling", "cycling"},
      {"virtual_ride", "cycling"}, {"virtualride", "cycling"}, {"ebikeride", "cycling"}, {"e_bike_ride", "cycling"},
      {"1", "cycling"},
      {"walking", "walking"}, {"walk", "walking"}, {"hiking", "hiking"}, {"hike", "hiking"},
      {"swimming", "swimming"}, {"swim", "swimming"}, {"lap_swimming", "swimming"},
      {"open_water_swimming", "swimming"}, {"pool_swimming", "swimming"},
      {"other", "other"},
  };
  for (const auto& [name, sport] : kWords)
    if (word == name) return std::string(sport);
  return {};
}

// An element counts only under its proper parent: a name directly in a trk is the track's, while
// one inside a point is ignored. Ignored has no case of its own, so whatever lies below an ignored
// element is ignored too.
int GpxTracks::Child(int parent, std::string_view name) const {
  switch (parent) {
    case Root: return Is(name, "trk") ? Track : Ignored;
    case Track:
      return Is(name, "trkseg") ? Segment
             : Is(name, "name") ? TrackName
             : Is(name, "desc") ? TrackDesc
             : Is(name, "cmt")  ? TrackCmt
             : Is(name, "type") ? TrackType
                                : Ignored;
    case Segment: return Is(name, "trkpt") ? Point : Ignored;
    case Point: return Is(name, "time") ? PointTime : Ignored;
    default: return Ignored;
  }
}

bool GpxTracks::KeepsText(int node) const {
  return node == TrackName || node == TrackDesc || node == TrackCmt || node == TrackType || node == PointTime;
}

void GpxTracks::Open(int node, const XmlAttributes& attributes) {
  switch (node) {
    case Track:
      ++tracks_;
      name_.clear();
      desc_.clear();
      cmt_.clear();
      type_.clear();
      path_ = PathLength();
      times_ = TimeSpan();
      // firstUnplaced_, firstBadTime_ and badTime_ keep their old values: they are read only when
      // their count is above zero, and the first one counted overwrites them.
      point_ = unplaced_ = badTimes_ = 0;
      break;
    // Without the break the gap between two segments would be added to the distance.
    case Segment: path_.Break(); break;
    case Point:
      ++point_;
      // A point without a time must not inherit the one before it.
      pointTime_.reset();
      lat_ = ReadDouble(attributes.Value("lat"));
      lon_ = ReadDouble(attributes.Value("lon"));
      break;
    default: break;
  }
}

void GpxTracks::Close(int node, std::string_view text) {
  switch (node) {
    case TrackName: name_ = text; break;
    case TrackDesc: desc_ = text; break;
    case TrackCmt: cmt_ = text; break;
    case TrackType: type_ = text; break;
    case PointTime:
      pointTime_ = ReadTimestamp(text);
      // The increment runs only for an unreadable time and yields 0 for the first, so the point
      // number and text kept are those of the first.
      if (!pointTime_ && badTimes_++ == 0) {
        firstBadTime_ = point_;
        badTime_ = text;
      }
      break;
    case Point:
      // A phone's pause marker (latitude 100) or a point the receiver could not place.
      if (!path_.Add(lat_, lon_) && unplaced_++ == 0) firstUnplaced_ = point_;
      // A point left out of the distance still counts here: its time may be the track's earliest
      // or latest.
      if (pointTime_) times_.Add(*pointTime_, point_);
      break;
    case Track: EndTrack(); break;
    default: break;
  }
}

void GpxTracks::EndTrack() {
  if (failed()) return;
  QString what = QStringLiteral("Track %1").arg(tracks_);
  if (!IsBlank(name_)) what += QLatin1Char(' ') + Shown(name_);
  // A track whose times are missing says why when some were there but unreadable.
  const QString unreadable =
      badTimes_ == 0 ? QString()
                     : QStringLiteral("; point %1 has the time %2, which is not a date and time")
                           .arg(QString::number(firstBadTime_), Shown(badTime_));
  // The checks run from the plainest lack onwards, and the first that applies is the reason given.
  // A run needs two points and two timestamps, as its time is a difference.
  if (point_ == 0) return PassOver(what + QStringLiteral(" has no points"));
  if (point_ == 1) return PassOver(what + QStringLiteral(" has only one point"));
  if (times_.count() == 0) return PassOver(what + QStringLiteral(" has no timestamps") + unreadable);
  if (times_.count() == 1) return PassOver(what + QStringLiteral(" has only one timestamp") + unreadable);
  if (path_.positions() == 0) return PassOver(what + QStringLiteral(" has no point with a usable position"));
  Recording recording;
  recording.date = LocalDate(times_.earliestMs());
  recording.seconds = static_cast<double>(times_.latestMs() - times_.earliestMs()) / 1000.0;
  recording.meters = path_.meters();
  recording.text = !IsBlank(name_) ? name_ : !IsBlank(desc_) ? desc_ : cmt_;
  recording.startMs = times_.earliestMs();
  recording.format = RecordedIn::Gpx;
  // The notes below speak of a run that was taken, so none are made when AddRun returns false.
  if (!AddRun(recording, what, SportOfGpxType(type_))) return;

  // Passing the texts to one arg call fills the places in a single pass, so a track name that
  // holds "%2" is shown as it stands.
  if (unplaced_ == 1)
    Note(QStringLiteral("%1: point %2 has no usable position and is left out of the distance.")
             .arg(what, QString::number(firstUnplaced_)));
  else if (unplaced_ > 1)
    Note(QStringLiteral("%1: %2 points without a usable position (the first is point %3) are left out of the distance.")
             .arg(what, QString::number(unplaced_), QString::number(firstUnplaced_)));
  if (badTimes_ == 1)
    Note(QStringLiteral("%1: point %2 has the time %3, which is not a date and time; it counts as a point without one.")
             .arg(what, QString::number(firstBadTime_), Shown(badTime_)));
  else if (badTimes_ > 1)
    Note(QStringLiteral("%1: %2 points have a time that is not a date and time (the first is point %3: %4); they count "
                        "as points without one.")
             .arg(what, QString::number(badTimes_), QString::number(firstBadTime_), Shown(badTime_)));
  if (times_.stepsBack() > 0) {
    const QString back = QString::number(static_cast<double>(times_.largestStepBackMs()) / 1000.0);
    const QString where =
        times_.stepsBack() == 1
            ? QStringLiteral("point %1 (by %2 s)").arg(QString::number(times_.firstStepBackAt()), back)
            : QStringLiteral("%1 points (the first is point %2; by up to %3 s)")
                  .arg(QString::number(times_.stepsBack()), QString::number(times_.firstStepBackAt()), back);
    Note(QStringLiteral("%1: its times run backwards at %2; its time is from the earliest to the latest.")
             .arg(what, where));
  }
}

void GpxTracks::Finish() { RefuseWithoutRuns(QStringLiteral("The GPX file holds no tracks."), "tracks"); }

}  // namespace stw

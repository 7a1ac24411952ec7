/*
 * Builds runs from the elements of a TCX file as they open and close. child() places each name in
 * a tree of known nodes, open() clears the state of the activity, lap or trackpoint that begins,
 * and close() reads the values as their elements end. A closing trackpoint feeds the activity's
 * time, odometer and path, and the closing activity is checked and turned into a run or passed
 * over with a note. When tracks are kept, the same pass also gathers points, laps and pauses.
 */
#include "exchange/tcxruns.h"

#include "platform/classic_text.h"

#include <algorithm>
#include <cmath>

namespace stw {

namespace {

// Case does not matter: "Biking" gives "cycling". A word not known here gives an empty string,
// which makes endActivity() look for the sport in the notes.
std::string SportOfTcx(std::string_view sport) {
  std::string word;
  for (char c : sport) word += AsciiLower(c);
  if (word == "running") return "running";
  if (word == "biking") return "cycling";
  if (word == "other") return "other";
  return {};
}

// Trackpoints cover more than the laps when both their own odometer and their
// positions run at least 10 % and 100 m past the laps' sum.
bool CoversMore(double meters, double lapMeters) { return meters >= lapMeters * 1.1 && meters >= lapMeters + 100; }

}  // namespace

// The parent decides what a name means: DistanceMeters is a lap's total under Lap and an odometer
// reading under Trackpoint. A name not expected where it stands becomes Ignored, and so does
// whatever lies below it.
int TcxActivities::child(int parent, std::string_view name) const {
  switch (parent) {
    case Root: return is(name, "Activities") ? Activities : Ignored;
    case Activities:
      return is(name, "Activity") ? Activity : is(name, "MultiSportSession") ? Multisport : Ignored;
    // A next sport's Transition lap is not a run of its own.
    case Multisport: return is(name, "FirstSport") || is(name, "NextSport") ? Sport : Ignored;
    case Sport: return is(name, "Activity") ? Activity : Ignored;
    case Activity:
      return is(name, "Id") ? ActivityId
             : is(name, "Lap") ? Lap
             : is(name, "Notes") ? ActivityNotes
             : is(name, "Creator") && keepsTracks() ? Creator
                                 : Ignored;
    case Creator: return is(name, "Name") ? CreatorName : Ignored;
    case Lap:
      return is(name, "TotalTimeSeconds") ? LapTime
             : is(name, "DistanceMeters") ? LapDistance
             : is(name, "Track")          ? Track
                                          : Ignored;
    case Track: return is(name, "Trackpoint") ? Trackpoint : Ignored;
    case Trackpoint:
      if (is(name, "Time")) return PointTime;
      if (is(name, "DistanceMeters")) return PointDistance;
      if (is(name, "Position")) return Position;
      // Time, distance and position serve the totals too, so they are read either way; what
      // follows is wanted for a track only.
      if (!keepsTracks()) return Ignored;
      return is(name, "AltitudeMeters")   ? PointAltitude
             : is(name, "HeartRateBpm") ? PointHeartRate
             : is(name, "Cadence")      ? PointCadence
             : is(name, "Extensions")   ? PointExtensions
                                        : Ignored;
    case PointHeartRate: return is(name, "Value") ? PointHeartRateValue : Ignored;
    // Garmin's extension, where watches put a runner's cadence.
    case PointExtensions: return is(name, "TPX") ? PointTpx : Ignored;
    case PointTpx: return is(name, "RunCadence") ? PointRunCadence : Ignored;
    case Position:
      return is(name, "LatitudeDegrees") ? Latitude : is(name, "LongitudeDegrees") ? Longitude : Ignored;
    default: return Ignored;
  }
}

// Lists the nodes whose text close() reads. A new value must be added here as well as in child()
// and close().
bool TcxActivities::keepsText(int node) const {
  return node == ActivityId || node == ActivityNotes || node == LapTime || node == LapDistance ||
         node == PointTime || node == PointDistance || node == Latitude || node == Longitude || node == CreatorName ||
         node == PointAltitude || node == PointHeartRateValue || node == PointCadence || node == PointRunCadence;
}

void TcxActivities::open(int node, const XmlAttributes& attributes) {
  switch (node) {
    case Activity:
      // Counts the activities passed over too, so the number in a note is the activity's place in
      // the file.
      ++activities_;
      id_.clear();
      notes_.clear();
      sport_ = SportOfTcx(attributes.value("Sport"));
      hasId_ = false;
      laps_ = 0;
      seconds_ = meters_ = 0;
      lapProblem_.clear();
      firstLapStart_.reset();
      lastPointTime_.reset();
      firstOdometer_.reset();
      mostOdometer_.reset();
      path_ = PathLength();
      newTrack();
      // Kept in step with the track's points, one entry a point, so it starts empty along with the
      // new track.
      pathMeters_.clear();
      trackBegun_ = false;
      break;
    case Lap:
      // The first lap's start is where endActivity() measures from if the trackpoints' time
      // replaces the laps'.
      if (++laps_ == 1) firstLapStart_ = readTimestamp(attributes.value("StartTime"));
      lapHasTime_ = lapHasDistance_ = false;
      if (keepsTracks()) {
        lapStart_ = readTimestamp(attributes.value("StartTime"));
        tracksInLap_ = 0;
      }
      break;
    case Track:
      // A lap's first Track carries on from the lap before; a second one in the same lap marks a
      // pause. With no point yet there is nothing to pause after, and addTrackPoint() relies on
      // this when it takes the last point.
      if (RunTrack* track = this->track(); track && tracksInLap_++ > 0 && !track->points.empty()) trackBegun_ = true;
      break;
    case Trackpoint:
      // Cleared for each trackpoint, or a missing value would be filled by the one before.
      pointTime_.reset();
      pointOdometer_.reset();
      pointLat_.reset();
      pointLon_.reset();
      pointAltitude_.reset();
      pointHeartRate_.reset();
      pointCadence_.reset();
      break;
    default: break;
  }
}

void TcxActivities::close(int node, std::string_view text) {
  switch (node) {
    case ActivityId:
      id_ = text;
      hasId_ = true;
      break;
    case ActivityNotes: notes_ = text; break;
    case LapTime:
    case LapDistance: {
      std::optional<double> value = readDouble(text);
      const char* field = node == LapTime ? "TotalTimeSeconds" : "DistanceMeters";
      // The first problem found is the one kept, and it makes endActivity() pass over the whole
      // activity, since a sum short of one lap would be wrong.
      if (!value || *value < 0) {
        if (lapProblem_.isEmpty())
          lapProblem_ = QStringLiteral("Lap %1 of activity %2 has the %3 %4, which is not a number of 0 or more")
                            .arg(laps_)
                            .arg(activities_)
                            .arg(QLatin1StringView(field), shown(text));
        break;
      }
      (node == LapTime ? seconds_ : meters_) += *value;
      (node == LapTime ? lapSeconds_ : lapMeters_) = *value;
      (node == LapTime ? lapHasTime_ : lapHasDistance_) = true;
      break;
    }
    case Lap:
      // A lap with neither value is reported as lacking TotalTimeSeconds. A value that could not
      // be read has set the problem already and keeps its own message.
      if ((!lapHasTime_ || !lapHasDistance_) && lapProblem_.isEmpty())
        lapProblem_ = QStringLiteral("Lap %1 of activity %2 has no %3")
                          .arg(laps_)
                          .arg(activities_)
                          .arg(lapHasTime_ ? QStringLiteral("DistanceMeters") : QStringLiteral("TotalTimeSeconds"));
      // The file keeps the timer's time of a lap only.
      if (RunTrack* track = this->track(); track && lapHasTime_ && lapHasDistance_ && lapStart_)
        track->laps.push_back({*lapStart_, lapSeconds_, lapSeconds_, lapMeters_});
      break;
    case CreatorName:
      if (RunTrack* track = this->track()) track->device = text;
      break;
    case PointAltitude: pointAltitude_ = readDouble(text); break;
    case PointHeartRateValue: pointHeartRate_ = readDouble(text); break;
    case PointCadence: pointCadence_ = readDouble(text); break;
    case PointRunCadence:
      // Cadence goes before RunCadence in either order: read first it blocks this line, read later
      // it overwrites it.
      if (!pointCadence_) pointCadence_ = readDouble(text);
      break;
    case PointTime: pointTime_ = readTimestamp(text); break;
    case PointDistance: pointOdometer_ = readDouble(text); break;
    case Latitude: pointLat_ = readDouble(text); break;
    case Longitude: pointLon_ = readDouble(text); break;
    case Trackpoint: endTrackpoint(); break;
    case Activity: endActivity(); break;
    default: break;
  }
}

void TcxActivities::endTrackpoint() {
  // The latest time, not the last in the file, so trackpoints out of order do not shorten the run.
  if (pointTime_) lastPointTime_ = std::max(lastPointTime_.value_or(*pointTime_), *pointTime_);
  if (pointOdometer_) {
    // The odometer need not start at 0: a first reading of 12 and a highest of 5012 make 5000 m.
    if (!firstOdometer_) firstOdometer_ = *pointOdometer_;
    mostOdometer_ = std::max(mostOdometer_.value_or(*pointOdometer_), *pointOdometer_);
  }
  // The path runs on from lap to lap and track to track, as the runner did.
  // Watches write trackpoints without a position between those with one (a
  // heart rate, a lost fix); only one off the globe ends the segment.
  const bool placed = (pointLat_ || pointLon_) && path_.add(pointLat_, pointLon_);
  // A trackpoint without a time has no place along the run.
  if (RunTrack* track = this->track(); track && pointTime_) {
    // Added exactly when addTrackPoint() adds a point, so that endActivity() can match the two by
    // index. A point without a usable position gets no distance, but still takes its entry.
    pathMeters_.push_back(placed ? std::optional<double>(path_.meters()) : std::nullopt);
    addTrackPoint(*track);
  }
}

// The caller has checked that pointTime_ is set.
void TcxActivities::addTrackPoint(RunTrack& track) {
  TrackPoint point;
  point.timeMs = *pointTime_;
  if (pointLat_ && pointLon_ && std::abs(*pointLat_) <= 90 && std::abs(*pointLon_) <= 180) {
    point.latitude = pointLat_;
    point.longitude = pointLon_;
  }
  point.meters = pointOdometer_;
  point.elevation = pointAltitude_;
  // A heart rate of 0 is taken as no reading, while a cadence of 0 below is kept, as when standing
  // still. The bounds also keep the cast within int, and fractions are cut: 152.7 becomes 152.
  if (pointHeartRate_ && *pointHeartRate_ > 0 && *pointHeartRate_ < 1000) point.heartRate = static_cast<int>(*pointHeartRate_);
  if (pointCadence_ && *pointCadence_ >= 0 && *pointCadence_ < 1000) point.cadence = static_cast<int>(*pointCadence_);
  // The flag waits for the first trackpoint with a time, as others never get here. The last point
  // is still the one before the pause, because the new one is added afterwards. If time has not
  // moved on, the point is marked but no pause is recorded.
  if (trackBegun_) {
    point.afterPause = true;
    if (point.timeMs > track.points.back().timeMs) track.pauses.push_back({track.points.back().timeMs, point.timeMs});
    trackBegun_ = false;
  }
  track.points.push_back(point);
}

void TcxActivities::endActivity() {
  if (failed()) return;
  const QString what = QStringLiteral("Activity %1").arg(activities_);
  if (!hasId_) return passOver(what + QStringLiteral(" has no Id"));
  // The Id serves as the start time, so an activity whose Id is not a time cannot be dated and is
  // passed over.
  std::optional<long long> start = readTimestamp(id_);
  if (!start)
    return passOver(QStringLiteral("The Id %1 of activity %2 is not a date and time").arg(shown(id_)).arg(activities_));
  if (laps_ == 0) return passOver(what + QStringLiteral(" has no laps"));
  if (!lapProblem_.isEmpty()) return passOver(lapProblem_);
  // Without the watch's odometer, the distance along the run is its positions' sum.
  if (RunTrack* track = this->track();
      track && std::none_of(track->points.begin(), track->points.end(), [](const TrackPoint& p) { return p.meters.has_value(); }))
    for (std::size_t i = 0; i < track->points.size(); ++i) track->points[i].meters = pathMeters_[i];
  Recording recording;
  recording.date = localDate(*start);
  recording.seconds = seconds_;
  recording.meters = meters_;
  recording.text = notes_;
  recording.startMs = *start;
  recording.endMs = lastPointTime_;
  recording.format = RecordedIn::Tcx;
  // Laps are what the watch showed, unless their trackpoints run on far past
  // them by both measures: a broken odometer alone changes nothing.
  const long long lapStart = firstLapStart_.value_or(*start);
  QString taken;
  if (firstOdometer_ && lastPointTime_ && *lastPointTime_ > lapStart) {
    // Laps of 5000 m are replaced from 5500 m on, where the 10 % is the stricter test; laps of 400
    // m from 500 m on, where the 100 m is. The path must pass the same test.
    const double odometer = *mostOdometer_ - *firstOdometer_;
    if (CoversMore(odometer, meters_) && CoversMore(path_.meters(), meters_)) {
      // Clock time from the first lap's start, pauses included: from 08:00:00 to a last trackpoint
      // at 08:45:30 is 2730 seconds.
      recording.seconds = static_cast<double>(*lastPointTime_ - lapStart) / 1000.0;
      recording.meters = odometer;
      taken = QStringLiteral("%1: its laps (%2, %3) end before its trackpoints (%4, %5); the trackpoints' time and "
                             "distance are taken.")
                  .arg(what, minutesSeconds(seconds_), miles(meters_), minutesSeconds(recording.seconds),
                       miles(recording.meters));
    }
  }
  // TCX has no name for an activity: what its Notes say stands for one.
  const std::string sport = sport_.empty() ? SportOfName(notes_) : sport_;
  // The replacement is noted only when addRun() accepts the run, so no note speaks of a run that
  // was not taken.
  if (addRun(recording, what, sport) && !taken.isEmpty()) note("laps replaced", taken);
}

void TcxActivities::finish() { refuseWithoutRuns(QStringLiteral("The TCX file holds no activities."), "activities"); }

}  // namespace stw

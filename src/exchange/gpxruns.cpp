/*
 * Turns the elements of a GPX document into runs. child() maps each element, by its parent, to a
 * node; open() clears the fields that node will fill, and close() fills them from the text or, for
 * a point or track, draws together what its children left. A point's close feeds the distance and
 * the time span, and a track's close judges both and either adds a run or passes the track over
 * with a reason. The state is in members reused from one track and point to the next, so each
 * open() has to come before the closes of what lies inside it.
 */
#include "exchange/gpxruns.h"

#include "exchange/notecap.h"
#include "platform/classic_text.h"

#include <utility>

namespace stw {

// Trims white space, lowers the letters and turns spaces and hyphens into underscores, so that "
// Trail-Running " becomes "trail_running" and gives "running". The whole word has to match an
// entry: "10" is not taken for "1", and "morning run" gives an empty string.
std::string SportOfGpxType(std::string_view type) {
  while (!type.empty() && (type.front() == ' ' || (type.front() >= '\t' && type.front() <= '\r'))) type.remove_prefix(1);
  while (!type.empty() && (type.back() == ' ' || (type.back() >= '\t' && type.back() <= '\r'))) type.remove_suffix(1);
  std::string word;
  for (char c : type) {
    if (c == ' ' || c == '-') c = '_';
    word += AsciiLower(c);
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

// The same name means different things by place: a name directly in trk is the track's, while one
// in a point is ignored. Below an ignored element everything is ignored too.
int GpxTracks::child(int parent, std::string_view name) const {
  switch (parent) {
    case Root: return is(name, "trk") ? Track : Ignored;
    case Track:
      return is(name, "trkseg") ? Segment
             : is(name, "name") ? TrackName
             : is(name, "desc") ? TrackDesc
             : is(name, "cmt")  ? TrackCmt
             : is(name, "type") ? TrackType
                                : Ignored;
    case Segment: return is(name, "trkpt") ? Point : Ignored;
    case Point:
      if (is(name, "time")) return PointTime;
      // For the totals a point needs its time alone; elevation and extensions are then skipped
      // with all they hold, and their fields stay empty.
      if (!keepsTracks()) return Ignored;
      return is(name, "ele") ? PointEle : is(name, "extensions") ? PointExtensions : Ignored;
    // Garmin's extension, and the bare hr and cad some apps write in its place.
    case PointExtensions:
      if (is(name, "TrackPointExtension")) return PointTpx;
      [[fallthrough]];
    case PointTpx: return is(name, "hr") ? PointHr : is(name, "cad") ? PointCad : Ignored;
    default: return Ignored;
  }
}

// These are the nodes whose text close() reads; a new one needs its place in both.
bool GpxTracks::keepsText(int node) const {
  return node == TrackName || node == TrackDesc || node == TrackCmt || node == TrackType || node == PointTime ||
         node == PointEle || node == PointHr || node == PointCad;
}

void GpxTracks::open(int node, const XmlAttributes& attributes) {
  switch (node) {
    case Root:
      if (keepsTracks()) creator_ = attributes.value("creator");
      break;
    case Track:
      newTrack();
      if (RunTrack* track = this->track()) track->device = creator_;
      // What a track gathers starts afresh here, or it would run on into the next one. The
      // firstUnplaced_, firstBadTime_ and badTime_ fields may stay stale, as they are read only
      // when their count is above zero, and the first count overwrites them.
      segmentBegun_ = false;
      // Tracks that are passed over count too, so the number in a message is the track's place in
      // the file.
      ++tracks_;
      name_.clear();
      desc_.clear();
      cmt_.clear();
      type_.clear();
      path_ = PathLength();
      times_ = TimeSpan();
      point_ = unplaced_ = badTimes_ = 0;
      break;
    case Segment:
      // The gap between two segments adds no distance.
      path_.breakSegment();
      // Segments before the first kept point mark no pause, as there is nothing yet to pause from.
      if (RunTrack* track = this->track(); track && !track->points.empty()) segmentBegun_ = true;
      break;
    case Point:
      // Counted on opening, so that the point's time, closed before the point itself, can already
      // be reported under its number, from 1.
      ++point_;
      // A point that lacks one of these must not inherit the previous point's value.
      pointTime_.reset();
      pointEle_.reset();
      pointHr_.reset();
      pointCad_.reset();
      lat_ = readDouble(attributes.value("lat"));
      lon_ = readDouble(attributes.value("lon"));
      break;
    default: break;
  }
}

void GpxTracks::close(int node, std::string_view text) {
  switch (node) {
    case TrackName: name_ = text; break;
    case TrackDesc: desc_ = text; break;
    case TrackCmt: cmt_ = text; break;
    case TrackType: type_ = text; break;
    case PointTime:
      pointTime_ = readTimestamp(text);
      // Each unreadable time is counted, but only the first is remembered for the message.
      if (!pointTime_ && badTimes_++ == 0) {
        firstBadTime_ = point_;
        badTime_ = text;
      }
      break;
    case PointEle: pointEle_ = readDouble(text); break;
    case PointHr: pointHr_ = readDouble(text); break;
    case PointCad: pointCad_ = readDouble(text); break;
    case Point: {
      // A phone's pause marker (latitude 100) or a point the receiver could not place.
      const bool placed = path_.add(lat_, lon_);
      if (!placed && unplaced_++ == 0) firstUnplaced_ = point_;
      // A point without a usable position still counts towards the time.
      if (pointTime_) times_.add(*pointTime_, point_);
      // Comes after path_.add(), since the track point takes the distance reached so far.
      if (RunTrack* track = this->track()) addTrackPoint(*track, placed);
      break;
    }
    case Track: endTrack(); break;
    default: break;
  }
}

void GpxTracks::addTrackPoint(RunTrack& track, bool placed) {
  // A point without a time has no place along the run.
  if (!pointTime_) return;
  // Leaving above, before segmentBegun_ is cleared, passes the pause on to the segment's next
  // timed point.
  TrackPoint point;
  point.timeMs = *pointTime_;
  if (placed) {
    point.latitude = lat_;
    point.longitude = lon_;
    point.meters = path_.meters();
  }
  point.elevation = pointEle_;
  // A heart rate of 0 is dropped while a cadence of 0 is kept. Fractions are cut off: 152.7
  // becomes 152.
  if (pointHr_ && *pointHr_ > 0 && *pointHr_ < 1000) point.heartRate = static_cast<int>(*pointHr_);
  if (pointCad_ && *pointCad_ >= 0 && *pointCad_ < 1000) point.cadence = static_cast<int>(*pointCad_);
  // The flag is set only once the track has a point, so back() has one to give; it must be read
  // before the new point is appended. With the last point at 60000 ms and this one at 90000, the
  // pause is 60000 to 90000. If time has not moved forward, the point is marked but no pause is
  // recorded.
  if (segmentBegun_) {
    point.afterPause = true;
    if (point.timeMs > track.points.back().timeMs) track.pauses.push_back({track.points.back().timeMs, point.timeMs});
    segmentBegun_ = false;
  }
  track.points.push_back(point);
}

void GpxTracks::endTrack() {
  if (failed()) return;
  QString what = QStringLiteral("Track %1").arg(tracks_);
  if (!isBlank(name_)) what += QLatin1Char(' ') + shown(name_);
  // A track whose times are missing says why when some were there but unreadable.
  const QString unreadable =
      badTimes_ == 0 ? QString()
                     : QStringLiteral("; point %1 has the time %2, which is not a date and time")
                           .arg(QString::number(firstBadTime_), shown(badTime_));
  // The checks go from the plainest lack to the subtlest, so that the reason given is the first
  // that applies. One usable position is enough to get past them.
  if (point_ == 0) return passOver(what + QStringLiteral(" has no points"));
  if (point_ == 1) return passOver(what + QStringLiteral(" has only one point"));
  if (times_.count() == 0) return passOver(what + QStringLiteral(" has no timestamps") + unreadable);
  if (times_.count() == 1) return passOver(what + QStringLiteral(" has only one timestamp") + unreadable);
  if (path_.positions() == 0) return passOver(what + QStringLiteral(" has no point with a usable position"));
  Recording recording;
  recording.date = localDate(times_.earliestMs());
  // Gaps between segments are included, though they add no distance: times from 1000 to 1801500 ms
  // give 1800.5 seconds.
  recording.seconds = static_cast<double>(times_.latestMs() - times_.earliestMs()) / 1000.0;
  recording.meters = path_.meters();
  recording.text = !isBlank(name_) ? name_ : !isBlank(desc_) ? desc_ : cmt_;
  recording.startMs = times_.earliestMs();
  recording.endMs = times_.latestMs();
  recording.format = RecordedIn::Gpx;
  // A phone app that writes no type often names the track after its sport.
  std::string sport = SportOfGpxType(type_);
  // Also reached when there is a type but SportOfGpxType() does not know it.
  if (sport.empty()) sport = SportOfName(name_);
  // The notes below are about a run that was added; a track refused here gets none of them.
  if (!addRun(recording, what, sport)) return;

  if (unplaced_ == 1)
    note("unplaced", QStringLiteral("%1: point %2 has no usable position and is left out of the distance.")
             .arg(what, QString::number(firstUnplaced_)));
  else if (unplaced_ > 1)
    note("unplaced", QStringLiteral("%1: %2 points without a usable position (the first is point %3) are left out of "
                                    "the distance.")
             .arg(what, QString::number(unplaced_), QString::number(firstUnplaced_)));
  // Such a point still adds to the distance if its position is usable.
  if (badTimes_ == 1)
    note("bad time", QStringLiteral("%1: point %2 has the time %3, which is not a date and time; it counts as a point "
                                    "without one.")
             .arg(what, QString::number(firstBadTime_), shown(badTime_)));
  else if (badTimes_ > 1)
    note("bad time", QStringLiteral("%1: %2 points have a time that is not a date and time (the first is point %3: "
                                    "%4); they count as points without one.")
             .arg(what, QString::number(badTimes_), QString::number(firstBadTime_), shown(badTime_)));
  // Out-of-order times do not cost the track its run: with 10:00, 10:05 and 10:03 the time is
  // still five minutes, and the note tells of the step back.
  if (times_.stepsBack() > 0) {
    const QString back = QString::fromStdString(SecondsText(times_.largestStepBackMs()));
    const QString where =
        times_.stepsBack() == 1
            ? QStringLiteral("point %1 (by %2)").arg(QString::number(times_.firstStepBackAt()), back)
            : QStringLiteral("%1 points (the first is point %2; by up to %3)")
                  .arg(QString::number(times_.stepsBack()), QString::number(times_.firstStepBackAt()), back);
    note("backwards", QStringLiteral("%1: its times run backwards at %2; its time is from the earliest to the latest.")
             .arg(what, where));
  }
}

void GpxTracks::finish() { refuseWithoutRuns(QStringLiteral("The GPX file holds no tracks."), "tracks"); }

}  // namespace stw

#include "exchange/gpxruns.h"

namespace stw {

int GpxTracks::Child(int parent, std::string_view name) const {
  switch (parent) {
    case Root: return Is(name, "trk") ? Track : Ignored;
    case Track:
      return Is(name, "trkseg") ? Segment
             : Is(name, "name") ? TrackName
             : Is(name, "desc") ? TrackDesc
             : Is(name, "cmt")  ? TrackCmt
                                : Ignored;
    case Segment: return Is(name, "trkpt") ? Point : Ignored;
    case Point: return Is(name, "time") ? PointTime : Ignored;
    default: return Ignored;
  }
}

bool GpxTracks::KeepsText(int node) const {
  return node == TrackName || node == TrackDesc || node == TrackCmt || node == PointTime;
}

void GpxTracks::Open(int node, const XmlAttributes& attributes) {
  switch (node) {
    case Track:
      ++tracks_;
      totals_ = TrackTotals();
      name_.clear();
      desc_.clear();
      cmt_.clear();
      point_ = 0;
      break;
    case Segment: totals_.StartSegment(); break;
    case Point: {
      ++point_;
      pointTime_.reset();
      std::optional<double> lat = ReadDouble(attributes.Value("lat"));
      std::optional<double> lon = ReadDouble(attributes.Value("lon"));
      hasPosition_ = lat && lon;
      lat_ = lat.value_or(0);
      lon_ = lon.value_or(0);
      break;
    }
    default: break;
  }
}

void GpxTracks::Close(int node, std::string_view text) {
  switch (node) {
    case TrackName: name_ = text; break;
    case TrackDesc: desc_ = text; break;
    case TrackCmt: cmt_ = text; break;
    case PointTime:
      pointTime_ = ReadTimestamp(text);
      if (!pointTime_)
        Fail(QStringLiteral("Point %1 of track %2 has the time %3, which is not a date and time.")
                 .arg(point_)
                 .arg(tracks_)
                 .arg(Shown(text)));
      break;
    case Point: {
      if (!hasPosition_) {
        Fail(QStringLiteral("Point %1 of track %2 has no readable position.").arg(point_).arg(tracks_));
        break;
      }
      TrackTotals::Point added = totals_.Add(lat_, lon_, pointTime_);
      if (added == TrackTotals::Point::BadPosition)
        Fail(QStringLiteral("Point %1 of track %2 has a position off the globe.").arg(point_).arg(tracks_));
      else if (added == TrackTotals::Point::TimeBackwards)
        Fail(QStringLiteral("The times of track %1 run backwards at point %2.").arg(tracks_).arg(point_));
      break;
    }
    case Track: EndTrack(); break;
    default: break;
  }
}

void GpxTracks::EndTrack() {
  if (failed()) return;
  const long long points = totals_.points();
  if (points == 0) return Fail(QStringLiteral("Track %1 has no points.").arg(tracks_));
  if (points == 1) return Fail(QStringLiteral("Track %1 has only one point.").arg(tracks_));
  if (totals_.timestamps() == 0) return Fail(QStringLiteral("Track %1 has no timestamps.").arg(tracks_));
  if (totals_.timestamps() == 1) return Fail(QStringLiteral("Track %1 has only one timestamp.").arg(tracks_));
  Recording recording;
  recording.date = LocalDate(totals_.firstMs());
  recording.seconds = static_cast<double>(totals_.lastMs() - totals_.firstMs()) / 1000.0;
  recording.meters = totals_.meters();
  recording.text = !IsBlank(name_) ? name_ : !IsBlank(desc_) ? desc_ : cmt_;
  AddRun(recording, QStringLiteral("Track %1").arg(tracks_));
}

void GpxTracks::Finish() {
  if (tracks_ == 0) Fail(QStringLiteral("The GPX file holds no tracks."));
}

}  // namespace stw

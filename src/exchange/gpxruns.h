#pragma once
// GPX 1.0 and 1.1: each track (trk) is a run. Its date is the local date of its
// earliest timestamp, its time the latest timestamp less the earliest, its
// distance the great-circle sum within each segment; its comment the track's
// name, else its description, else its comment; its sport from its type, else
// from a sport word in its name (runimport.h). A
// track that cannot be a run is passed over; a point without a usable position
// is left out of the distance and ends its segment. Read through the XML
// stream of xmlruns.h. Asked for the whole recording, it reads each point's
// elevation, and its heart rate and cadence from Garmin's track-point
// extension; a segment after the first begins after a pause.

#include "exchange/xmlruns.h"

namespace stw {

// The sport a track's type names, in the forms services write ("running",
// "trail_running", "Ride", Strava's "9"); empty for one not known.
std::string SportOfGpxType(std::string_view type);

class GpxTracks : public XmlFormat {
 public:
  using XmlFormat::XmlFormat;
  int child(int parent, std::string_view name) const override;
  bool keepsText(int node) const override;
  void open(int node, const XmlAttributes& attributes) override;
  void close(int node, std::string_view text) override;
  void finish() override;

 private:
  enum Node { Ignored = kIgnored, Root = kRoot, Track, TrackName, TrackDesc, TrackCmt, TrackType, Segment, Point,
              PointTime, PointEle, PointExtensions, PointTpx, PointHr, PointCad };
  void endTrack();
  void addTrackPoint(RunTrack& track, bool placed);

  int tracks_ = 0;  // begun
  std::string name_, desc_, cmt_, type_;
  PathLength path_;
  TimeSpan times_;
  long long point_ = 0;  // of the track
  std::optional<double> lat_, lon_;
  std::optional<long long> pointTime_;
  long long unplaced_ = 0, firstUnplaced_ = 0;  // points without a usable position
  long long badTimes_ = 0, firstBadTime_ = 0;   // times that are not one
  std::string badTime_;
  // For the whole recording only.
  std::string creator_;
  std::optional<double> pointEle_, pointHr_, pointCad_;
  bool segmentBegun_ = false;  // a segment after the first, until its first point
};

}  // namespace stw

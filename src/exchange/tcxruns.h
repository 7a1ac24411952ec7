#pragma once
// TCX (Training Center Database v2): each Activity is a run, those of a
// multisport session (its first sport and every next one) too. Dated by its
// Id; its time and distance the sums of its laps' TotalTimeSeconds and
// DistanceMeters (what the watch showed, pauses left out), unless the laps'
// own trackpoints run on far past them (an export that dropped its last lap);
// its comment the activity's Notes; its sport its Sport, else a sport word in
// its Notes (runimport.h). An activity that
// cannot be a run is passed over. Read through the XML stream of xmlruns.h.
// Asked for the whole recording, it reads each trackpoint's elevation, heart
// rate and cadence, the laps, and the device that made it; a second Track
// within a lap is what the watch began after a pause.

#include "exchange/xmlruns.h"

namespace stw {

class TcxActivities : public XmlFormat {
 public:
  using XmlFormat::XmlFormat;
  int child(int parent, std::string_view name) const override;
  bool keepsText(int node) const override;
  void open(int node, const XmlAttributes& attributes) override;
  void close(int node, std::string_view text) override;
  void finish() override;

 private:
  enum Node { Ignored = kIgnored, Root = kRoot, Activities, Multisport, Sport, Activity, ActivityId, ActivityNotes,
              Lap, LapTime, LapDistance, Track, Trackpoint, PointTime, PointDistance, Position, Latitude,
              Longitude, Creator, CreatorName, PointAltitude, PointHeartRate, PointHeartRateValue, PointCadence,
              PointExtensions, PointTpx, PointRunCadence };
  void endActivity();
  void endTrackpoint();
  void addTrackPoint(RunTrack& track);

  int activities_ = 0;  // begun
  std::string id_, notes_, sport_;
  bool hasId_ = false;
  int laps_ = 0;
  double seconds_ = 0, meters_ = 0;
  bool lapHasTime_ = false, lapHasDistance_ = false;
  QString lapProblem_;  // the first lap that has no figure to sum

  // What the trackpoints recorded, to be weighed against the laps.
  std::optional<long long> firstLapStart_, lastPointTime_;
  std::optional<double> firstOdometer_, mostOdometer_;  // cumulative DistanceMeters
  PathLength path_;
  std::optional<long long> pointTime_;
  std::optional<double> pointOdometer_, pointLat_, pointLon_;

  // For the whole recording only.
  std::optional<long long> lapStart_;
  double lapSeconds_ = 0, lapMeters_ = 0;
  int tracksInLap_ = 0;
  bool trackBegun_ = false;  // a Track after a lap's first, until its first point
  std::optional<double> pointAltitude_, pointHeartRate_, pointCadence_;
  std::vector<std::optional<double>> pathMeters_;  // of each point, for an activity without an odometer
};

}  // namespace stw

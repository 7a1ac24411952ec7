#pragma once
// Runs out of the recordings that watches and phones export, read with
// QXmlStreamReader as the bytes arrive, keeping no track points:
//   GPX 1.0 and 1.1  each track (trk) is a run: its date is the local date of
//                    its first timestamp, its time the last timestamp less the
//                    first, its distance the great-circle sum within each segment.
//   TCX (v2)         each Activity is a run: the date of its Id, the sums of its
//                    laps' TotalTimeSeconds and DistanceMeters.
// The comment is the track's name (else its description or comment) or the
// activity's notes. Any track or activity that cannot be a run fails the whole
// file, with a sentence saying why. Links Qt Core only.

#include "exchange/runimport.h"

#include <QByteArray>
#include <QString>
#include <QXmlStreamReader>

#include <vector>

namespace stw {

class XmlRunReader {
 public:
  void Feed(const QByteArray& chunk);
  void Finish();

  bool failed() const { return !error_.isEmpty(); }
  const QString& error() const { return error_; }
  std::vector<FoundRun>& runs() { return runs_; }

 private:
  enum class Node {
    Ignored, GpxRoot, Track, TrackName, TrackDesc, TrackCmt, Segment, Point, PointTime,
    TcxRoot, Activities, Activity, ActivityId, ActivityNotes, Lap, LapTime, LapDistance
  };
  void Pull();
  void Start();
  void End();
  void EndTrack();
  void EndActivity();
  void AddRun(const Recording& recording, const QString& what);
  void Fail(const QString& message);
  static Node ChildOf(Node parent, QStringView name);

  QXmlStreamReader xml_;
  std::vector<Node> open_;
  bool rootSeen_ = false;
  bool ended_ = false;
  int bomBytes_ = 0;     // of a UTF-8 byte-order mark seen at the start
  char firstByte_ = 0;   // the first byte after it that is not a blank
  bool gpx_ = false;
  int tracks_ = 0;  // tracks or activities begun
  QString text_;    // of the element being read

  // The track being read.
  TrackTotals totals_;
  QString name_, desc_, cmt_;
  long long point_ = 0;
  double lat_ = 0, lon_ = 0;
  bool hasPosition_ = false;
  std::optional<long long> pointTime_;

  // The activity being read.
  QString id_, notes_;
  bool hasId_ = false;
  int laps_ = 0;
  double seconds_ = 0, meters_ = 0;
  bool lapHasTime_ = false, lapHasDistance_ = false;

  std::vector<FoundRun> runs_;
  QString error_;
};

}  // namespace stw

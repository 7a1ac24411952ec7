// A run's whole recording read again from its file: the points of a FIT
// activity with the profile's scales, its laps and the pauses its timer
// events make; each session's own stretch; GPX and TCX points with their
// elevation, heart rate and cadence, segments and tracks after a pause; and
// the import's reading, which keeps no points. That every fixture of the
// readers' own tests gives a track that ends at its run's total is checked
// beside those tests (fitruns_test.cpp, xmlruns_test.cpp).

#include "../logic/fit_writer.h"
#include "exchange/fittrack.h"
#include "exchange/runtracks.h"
#include "exchange/xmlruns.h"
#include "../support/timezone.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace stw {
namespace {

using namespace test;
using namespace test::fitbase;

// Unix time in seconds. The GPX and TCX fixtures below spell the same instant out as text, and
// their tests expect kStart * 1000 for it, so the number and those texts must change together.
constexpr long long kStart = 1714543200;  // 2024-05-01T06:00:00Z
constexpr double kMetersPerHundredthDegree = 1111.9508;  // along the equator

// One record message with its raw, unscaled field values. The defaults are FIT's invalid values,
// so a row that stops early, such as {3600, 0, lon}, leaves the remaining fields unrecorded rather
// than zero. Rows are filled by position, so the order of the members matters.
struct Record {
  int after;  // seconds after kStart
  // A negative coordinate is given as its 32-bit two's complement pattern, as -2^30 is further
  // down.
  std::uint64_t lat = 0x7FFFFFFF, lon = 0x7FFFFFFF;  // semicircles; the invalid value by default
  // Altitudes are (metres + 500) * 5, so 10 m is 2550. The distance is the running total, not the
  // step from the record before.
  std::uint64_t altitude = 0xFFFF, heartRate = 0xFF, cadence = 0xFF, centimeters = kNoValue32,
                enhancedAltitude = kNoValue32;
};

void AddRecords(FitWriter& w, const std::vector<Record>& records) {
  // The values of each data message follow this list of fields position by position; a field added
  // here needs its value at the same place below. Calling this twice for one file just repeats the
  // definition under local number 3.
  w.define(3, 20,
           {{253, 4, kUint32}, {0, 4, kSint32}, {1, 4, kSint32}, {2, 2, kUint16}, {3, 1, kUint8}, {4, 1, kUint8},
            {5, 4, kUint32}, {78, 4, kUint32}});
  for (const Record& r : records)
    w.data(3, {FitTime(kStart) + r.after, r.lat, r.lon, r.altitude, r.heartRate, r.cadence, r.centimeters,
               r.enhancedAltitude});
}

// The timer's events: type 0 start, 4 stop all.
void AddTimer(FitWriter& w, int after, std::uint64_t type) {
  // The definition is written again with each event, so the helper needs no setup and can be
  // called at any point among the records. Its local number differs from those of records, laps
  // and sessions, whose definitions therefore stay in force.
  w.define(4, 21, {{253, 4, kUint32}, {0, 1, kEnum}, {1, 1, kEnum}}).data(4, {FitTime(kStart) + after, 0, type});
}

void AddLap(FitWriter& w, int startAfter, std::uint32_t elapsedMs, std::uint32_t timerMs, std::uint32_t cm) {
  // The message's own time is the lap's end: start plus elapsed time, with milliseconds cut to
  // whole seconds. Elapsed time counts pauses and timer time does not, hence the two separate
  // arguments.
  w.define(5, 19, {{253, 4, kUint32}, {2, 4, kUint32}, {7, 4, kUint32}, {8, 4, kUint32}, {9, 4, kUint32}})
      .data(5, {FitTime(kStart) + startAfter + elapsedMs / 1000, FitTime(kStart) + startAfter, elapsedMs, timerMs, cm});
}

// Unlike the helpers above, this takes an absolute Unix time, not an offset from kStart. It
// follows the records of its run, since the message carries their totals.
void AddSession(FitWriter& w, long long start, std::uint32_t elapsedMs, std::uint32_t timerMs, std::uint32_t cm) {
  DefineSession(w, 6);
  w.data(6, {FitTime(start) + elapsedMs / 1000, FitTime(start), 1, 0, elapsedMs, timerMs, cm});
}

// The run is counted from 0. A failed read is reported with the reader's error and gives an empty
// track, so callers assert the number of points before they index into them.
RunTrack MustRead(RecordedIn format, const std::string& file, int run = 0) {
  QString error;
  std::optional<RunTrack> track = ReadRunTrack(format, file, run, &error);
  EXPECT_TRUE(track) << error.toStdString();
  return track.value_or(RunTrack());
}

// Track times are in milliseconds since the Unix epoch; kStart makes the arithmetic long long,
// which a value near 1.7e12 needs.
long long At(int after) { return (kStart + after) * 1000; }

TEST(FitTrackTest, PointsLapsAndAPauseAsTheWatchRecordedThem) {
  // A metre a second for 10 s, the timer stopped from 4 s to 7 s.
  FitWriter w;
  // The name's 14 characters fit the 16-byte field with room for the closing zero. It is what the
  // track must give as its device.
  w.define(0, 0, {{0, 1, kEnum}, {1, 2, kUint16}, {8, 16, kString}})
      .data(0, {4, 1, FitValue::ofBytes("Forerunner 255")});
  AddTimer(w, 0, 0);
  std::vector<Record> records;
  for (int s : {0, 1, 2, 3, 4, 7, 8, 9, 10}) {
    // The distance stands still over the pause: 4 m at 4 s and again at 7 s, then 7 m at 10 s.
    const int meters = s <= 4 ? s : s - 3;
    // The latitude moves 1000 semicircles a second, about 9.3 m, while the recorded distance grows
    // by 1 m. The metres expected below thus show that the recorded distance wins over the
    // positions.
    records.push_back({s, static_cast<std::uint64_t>(s * 1000), 0, 2550, static_cast<std::uint64_t>(140 + s), 85,
                       static_cast<std::uint64_t>(meters * 100)});
  }
  // The first five records are those up to 4 s. Splitting the list here puts the stop and the
  // restart between the records where they happened, so the file runs in order of time.
  AddRecords(w, {records.begin(), records.begin() + 5});
  AddTimer(w, 4, 4);
  AddTimer(w, 7, 0);
  AddLap(w, 0, 5000, 5000, 500);
  AddRecords(w, {records.begin() + 5, records.end()});
  AddTimer(w, 10, 4);
  // Elapsed and timer time differ here, 5 s and 3 s, so that mixing up the two fields would show.
  AddLap(w, 5, 5000, 3000, 200);
  AddSession(w, kStart, 10000, 7000, 700);
  const std::string file = w.file();

  const RunTrack track = MustRead(RecordedIn::Fit, file);
  ASSERT_EQ(track.points.size(), 9u);
  for (std::size_t i = 0; i < track.points.size(); ++i) {
    const TrackPoint& p = track.points[i];
    SCOPED_TRACE(i);
    EXPECT_EQ(p.timeMs, At(records[i].after));
    // Only the first record once the timer runs again follows the pause.
    EXPECT_EQ(p.afterPause, records[i].after == 7);
    // The fallback of -1 turns a missing value into a plain mismatch, where dereferencing an empty
    // optional would be undefined.
    EXPECT_DOUBLE_EQ(p.meters.value_or(-1), static_cast<double>(records[i].centimeters) / 100);
    EXPECT_EQ(p.heartRate, 140 + records[i].after);
    EXPECT_EQ(p.cadence, 85);
    EXPECT_DOUBLE_EQ(p.elevation.value_or(-1), 10);
    ASSERT_TRUE(p.latitude && p.longitude);
    // Zero is a real longitude and must not be taken for a missing one.
    EXPECT_DOUBLE_EQ(*p.longitude, 0);
  }
  // The last point is where the session's total ends.
  EXPECT_DOUBLE_EQ(*track.points.back().meters, 7);
  ASSERT_EQ(track.pauses.size(), 1u);  // the last stop is the end, not a pause
  // The pause runs from the stop event to the next start event.
  EXPECT_EQ(track.pauses[0].fromMs, At(4));
  EXPECT_EQ(track.pauses[0].toMs, At(7));
  ASSERT_EQ(track.laps.size(), 2u);
  EXPECT_EQ(track.laps[0].startMs, At(0));
  EXPECT_DOUBLE_EQ(track.laps[0].elapsedSeconds, 5);
  EXPECT_DOUBLE_EQ(track.laps[0].meters, 5);
  EXPECT_EQ(track.laps[1].startMs, At(5));
  EXPECT_DOUBLE_EQ(track.laps[1].elapsedSeconds, 5);
  EXPECT_DOUBLE_EQ(track.laps[1].timerSeconds, 3);
  EXPECT_DOUBLE_EQ(track.laps[1].meters, 2);
  EXPECT_EQ(track.sport, "running");
  EXPECT_EQ(track.device, "Forerunner 255");
}

TEST(FitTrackTest, TheProfilesScalesOnHandWorkedValues) {
  FitWriter w;
  w.define(0, 0, {{0, 1, kEnum}, {1, 2, kUint16}}).data(0, {4, 1});  // a Garmin without a product name
  AddRecords(w, {
                    // 2^29 semicircles are 45 degrees, -2^30 are -90; 2500 / 5 - 500 = 0 m.
                    {0, 536870912u, static_cast<std::uint32_t>(-1073741824), 2500, 150, 90, 0},
                    // 3000 / 5 - 500 = 100 m; the enhanced altitude, 2615 / 5 - 500 = 23 m, is the one kept.
                    {1, 0, 0x40000000u, 3000, 0xFF, 0xFF, 250, 2615},
                    // Without a fix, a heart rate or cadence: the invalid values stand for nothing.
                    {2, 0x7FFFFFFF, 0x7FFFFFFF, 0xFFFF, 0xFF, 0xFF, 500},
                });
  // The file has no session message, yet its records are still read as run 0.
  const RunTrack track = MustRead(RecordedIn::Fit, w.file());
  ASSERT_EQ(track.points.size(), 3u);
  EXPECT_DOUBLE_EQ(*track.points[0].latitude, 45);
  EXPECT_DOUBLE_EQ(*track.points[0].longitude, -90);
  EXPECT_DOUBLE_EQ(*track.points[0].elevation, 0);
  EXPECT_EQ(track.points[0].heartRate, 150);
  EXPECT_EQ(track.points[0].cadence, 90);
  // 0x40000000 is 2^30, and 2^30 * 180 / 2^31 = 90 degrees.
  EXPECT_DOUBLE_EQ(*track.points[1].longitude, 90);
  EXPECT_DOUBLE_EQ(*track.points[1].elevation, 23);
  EXPECT_DOUBLE_EQ(*track.points[1].meters, 2.5);
  EXPECT_FALSE(track.points[1].heartRate);
  // One value present among the five fails this. The record still makes a point, from its time and
  // distance alone.
  EXPECT_FALSE(track.points[2].latitude || track.points[2].longitude || track.points[2].elevation ||
               track.points[2].heartRate || track.points[2].cadence);
  EXPECT_DOUBLE_EQ(*track.points[2].meters, 5);
  EXPECT_TRUE(track.pauses.empty());
  EXPECT_TRUE(track.laps.empty());
  EXPECT_EQ(track.sport, "");  // no session says
  EXPECT_EQ(track.device, "Garmin");

  // The ends of the raw ranges: -2^31 semicircles is the lowest 32-bit value, and a raw altitude
  // of 0 is a true -500 m, not an absent one.
  EXPECT_DOUBLE_EQ(DegreesOfSemicircles(-2147483648.0), -180);
  EXPECT_DOUBLE_EQ(MetersOfFitAltitude(0), -500);
}

TEST(FitTrackTest, EachSessionHasItsOwnStretch) {
  // Two runs an hour apart in one file, the second without record distances,
  // its positions summed: 0.01 degrees along the equator each second.
  const long long second = kStart + 3600;
  FitWriter w;
  // Both records lie at the same place, so the 300 m can come from nowhere but the distance field.
  AddRecords(w, {{0, 0, 0, 2500, 0xFF, 0xFF, 0}, {60, 0, 0, 2500, 0xFF, 0xFF, 30000}});
  AddSession(w, kStart, 60000, 60000, 30000);
  std::vector<Record> later;
  for (int s = 0; s < 3; ++s) {
    // 0.01 degrees is 119304.65 semicircles, rounded to 119305. One semicircle is about 0.0093 m
    // on the equator, so rounding shifts a point by less than 0.005 m, within the 0.01 m allowed
    // below.
    const auto lon = static_cast<std::uint64_t>(std::llround(0.01 * s * 2147483648.0 / 180));
    // The distance is left at its invalid value, which is what makes the reader sum the positions.
    later.push_back({3600 + s, 0, lon});
  }
  AddRecords(w, later);
  AddSession(w, second, 2000, 2000, 222390);
  const std::string file = w.file();

  const RunTrack first = MustRead(RecordedIn::Fit, file, 0);
  ASSERT_EQ(first.points.size(), 2u);
  EXPECT_DOUBLE_EQ(*first.points.back().meters, 300);
  const RunTrack next = MustRead(RecordedIn::Fit, file, 1);
  ASSERT_EQ(next.points.size(), 3u);
  // The second run begins with its own first record, and its distances start from nothing again
  // instead of going on from the first run's 300 m.
  EXPECT_EQ(next.points[0].timeMs, second * 1000);
  EXPECT_NEAR(*next.points[1].meters, kMetersPerHundredthDegree, 0.01);
  EXPECT_NEAR(*next.points[2].meters, 2 * kMetersPerHundredthDegree, 0.01);

  QString error;
  // Index 2 is one past the last run; the message counts from 1 and so calls it run 3.
  EXPECT_FALSE(ReadRunTrack(RecordedIn::Fit, file, 2, &error));
  EXPECT_EQ(error.toStdString(), "The file holds 2 runs; run 3 is not one of them.");
  EXPECT_FALSE(ReadRunTrack(RecordedIn::Fit, "not a recording", 0, &error));
  EXPECT_EQ(error.toStdString(), "It does not begin with the header of a FIT file.");
}

std::string Gpx(const std::string& tracks) {
  // The XML declaration must be the very first thing in the file, so no line break may slip in
  // after the opening parenthesis. The root declares the ns3 prefix that the fixtures' extensions
  // use, and its creator is the expected device.
  return R"(<?xml version="1.0" encoding="UTF-8"?>
<gpx version="1.1" creator="Phone app 2.1" xmlns="http://www.topografix.com/GPX/1/1"
     xmlns:ns3="http://www.garmin.com/xmlschemas/TrackPointExtension/v1">)" +
         tracks + "</gpx>";
}

TEST(GpxTrackTest, PointsWithTheirValuesAndASegmentAfterAPause) {
  TimeZone utc("UTC0");
  const std::string gpx = Gpx(R"(
  <trk><name>Not this one</name><trkseg>
    <trkpt lat="10" lon="10"><time>2024-04-30T06:00:00Z</time></trkpt>
    <trkpt lat="10" lon="10.01"><time>2024-04-30T06:10:00Z</time></trkpt>
  </trkseg></trk>
  <trk><type>running</type>
    <trkseg>
      <trkpt lat="0" lon="0"><ele>12.5</ele><time>2024-05-01T06:00:00Z</time>
        <extensions><ns3:TrackPointExtension><ns3:hr>141</ns3:hr><ns3:cad>88</ns3:cad></ns3:TrackPointExtension></extensions>
      </trkpt>
      <trkpt lat="0" lon="0.005"/>
      <trkpt lat="0" lon="0.01"><time>2024-05-01T06:05:00Z</time>
        <extensions><hr>150</hr></extensions></trkpt>
    </trkseg>
    <trkseg>
      <trkpt lat="0" lon="0.02"><ele>14</ele><time>2024-05-01T06:08:00Z</time></trkpt>
      <trkpt lat="0" lon="0.03"><time>2024-05-01T06:13:00Z</time></trkpt>
      <trkpt lat="100" lon="0"><time>2024-05-01T06:14:00Z</time></trkpt>
    </trkseg>
  </trk>)");
  // Index 1 is the second trk element; the first, a day earlier, must leave no trace in the
  // result. The second has six trackpoints, of which the one without a time is dropped.
  const RunTrack track = MustRead(RecordedIn::Gpx, gpx, 1);
  ASSERT_EQ(track.points.size(), 5u);
  const long long six = kStart * 1000;
  const struct {
    long long timeMs;
    std::optional<double> meters, elevation;
    std::optional<int> heartRate, cadence;
    bool afterPause;
  } expected[] = {
      {six, 0.0, 12.5, 141, 88, false},
      // After a point without a time, which is no point of the track but is on its way.
      {six + 300000, kMetersPerHundredthDegree, {}, 150, {}, false},
      // The jump between the segments is not run.
      {six + 480000, kMetersPerHundredthDegree, 14.0, {}, {}, true},
      {six + 780000, 2 * kMetersPerHundredthDegree, {}, {}, {}, false},
      // A phone's pause marker: a time, no place.
      {six + 840000, {}, {}, {}, {}, false},
  };
  for (std::size_t i = 0; i < track.points.size(); ++i) {
    const TrackPoint& p = track.points[i];
    SCOPED_TRACE(i);
    EXPECT_EQ(p.timeMs, expected[i].timeMs);
    // Asserted, not just expected, because the comparison below dereferences both optionals.
    ASSERT_EQ(p.meters.has_value(), expected[i].meters.has_value());
    if (p.meters) {
      EXPECT_NEAR(*p.meters, *expected[i].meters, 0.01);
    }
    // A latitude of 100 lies beyond the pole, so the last point loses its position and with it its
    // distance, but keeps its time.
    EXPECT_EQ(p.latitude.has_value(), p.meters.has_value());
    // Optionals are compared whole, so a value where none is expected fails too. 12.5 and 14 are
    // exact in binary and need no tolerance.
    EXPECT_EQ(p.elevation, expected[i].elevation);
    // 141 comes from the prefixed extension and 150 from a bare hr element: both spellings must be
    // read.
    EXPECT_EQ(p.heartRate, expected[i].heartRate);
    EXPECT_EQ(p.cadence, expected[i].cadence);
    EXPECT_EQ(p.afterPause, expected[i].afterPause);
  }
  ASSERT_EQ(track.pauses.size(), 1u);
  // GPX has no timer events here; the pause is the gap between the last timed point of one
  // segment, 06:05, and the first of the next, 06:08.
  EXPECT_EQ(track.pauses[0].fromMs, six + 300000);
  EXPECT_EQ(track.pauses[0].toMs, six + 480000);
  EXPECT_TRUE(track.laps.empty());
  EXPECT_EQ(track.sport, "running");
  EXPECT_EQ(track.device, "Phone app 2.1");

  const RunTrack other = MustRead(RecordedIn::Gpx, gpx, 0);
  ASSERT_EQ(other.points.size(), 2u);
  EXPECT_EQ(other.points[0].timeMs, (kStart - 86400) * 1000);
}

TEST(TcxTrackTest, LapsTrackpointsAndATrackAfterAPause) {
  TimeZone utc("UTC0");
  const std::string tcx = R"(<?xml version="1.0" encoding="UTF-8"?>
<TrainingCenterDatabase xmlns="http://www.garmin.com/xmlschemas/TrainingCenterDatabase/v2"
    xmlns:ns3="http://www.garmin.com/xmlschemas/ActivityExtension/v2"><Activities>
  <Activity Sport="Running"><Id>2024-05-01T06:00:00Z</Id>
    <Lap StartTime="2024-05-01T06:00:00Z"><TotalTimeSeconds>300</TotalTimeSeconds><DistanceMeters>1000</DistanceMeters>
      <Track>
        <Trackpoint><Time>2024-05-01T06:00:00Z</Time>
          <Position><LatitudeDegrees>0</LatitudeDegrees><LongitudeDegrees>0</LongitudeDegrees></Position>
          <AltitudeMeters>20.5</AltitudeMeters><DistanceMeters>0</DistanceMeters>
          <HeartRateBpm><Value>130</Value></HeartRateBpm>
          <Extensions><ns3:TPX><ns3:RunCadence>84</ns3:RunCadence></ns3:TPX></Extensions></Trackpoint>
        <Trackpoint><Time>2024-05-01T06:05:00Z</Time><DistanceMeters>1000</DistanceMeters><Cadence>80</Cadence></Trackpoint>
      </Track>
    </Lap>
    <Lap StartTime="2024-05-01T06:05:00Z"><TotalTimeSeconds>240</TotalTimeSeconds><DistanceMeters>800</DistanceMeters>
      <Track>
        <Trackpoint><Time>2024-05-01T06:07:00Z</Time><DistanceMeters>1400</DistanceMeters></Trackpoint>
      </Track>
      <Track>
        <Trackpoint><Time>2024-05-01T06:10:00Z</Time><DistanceMeters>1450</DistanceMeters></Trackpoint>
        <Trackpoint><Time>2024-05-01T06:12:00Z</Time><DistanceMeters>1800</DistanceMeters></Trackpoint>
      </Track>
    </Lap>
    <Creator><Name>Forerunner 55</Name></Creator>
  </Activity>
  <Activity Sport="Running"><Id>2024-05-02T06:00:00Z</Id>
    <Lap StartTime="2024-05-02T06:00:00Z"><TotalTimeSeconds>600</TotalTimeSeconds><DistanceMeters>2223.9</DistanceMeters>
      <Track>
        <Trackpoint><Time>2024-05-02T06:00:00Z</Time>
          <Position><LatitudeDegrees>0</LatitudeDegrees><LongitudeDegrees>0</LongitudeDegrees></Position></Trackpoint>
        <Trackpoint><Time>2024-05-02T06:04:00Z</Time><HeartRateBpm><Value>120</Value></HeartRateBpm></Trackpoint>
        <Trackpoint><Time>2024-05-02T06:10:00Z</Time>
          <Position><LatitudeDegrees>0</LatitudeDegrees><LongitudeDegrees>0.02</LongitudeDegrees></Position></Trackpoint>
      </Track>
    </Lap>
  </Activity>
</Activities></TrainingCenterDatabase>)";
  // The first activity has three Track elements. The second opens with a new lap and is no pause;
  // the third follows another Track in the same lap and is one.
  const RunTrack track = MustRead(RecordedIn::Tcx, tcx, 0);
  ASSERT_EQ(track.points.size(), 5u);
  const long long six = kStart * 1000;
  const long long times[] = {six, six + 300000, six + 420000, six + 600000, six + 720000};
  // The trackpoints' own distances, unchanged, including the 50 m gained across the pause. The
  // last equals the two laps' 1000 + 800 m.
  const double meters[] = {0, 1000, 1400, 1450, 1800};
  for (std::size_t i = 0; i < track.points.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(track.points[i].timeMs, times[i]);
    EXPECT_DOUBLE_EQ(track.points[i].meters.value_or(-1), meters[i]);
    EXPECT_EQ(track.points[i].afterPause, i == 3);
    EXPECT_EQ(track.points[i].latitude.has_value(), i == 0);
  }
  EXPECT_EQ(track.points[0].elevation, 20.5);
  EXPECT_EQ(track.points[0].heartRate, 130);
  // 84 is the RunCadence of an extension, 80 below the plain Cadence element.
  EXPECT_EQ(track.points[0].cadence, 84);
  EXPECT_EQ(track.points[1].cadence, 80);
  EXPECT_FALSE(track.points[1].elevation || track.points[1].heartRate);
  ASSERT_EQ(track.pauses.size(), 1u);
  EXPECT_EQ(track.pauses[0].fromMs, six + 420000);
  EXPECT_EQ(track.pauses[0].toMs, six + 600000);
  ASSERT_EQ(track.laps.size(), 2u);
  // The lap starts at its StartTime, 06:05, not at its first trackpoint two minutes later.
  EXPECT_EQ(track.laps[1].startMs, six + 300000);
  // From 06:05 to 06:12 are 420 s; less the pause of 180 s, that leaves the lap's 240 s.
  EXPECT_DOUBLE_EQ(track.laps[1].timerSeconds, 240);
  EXPECT_DOUBLE_EQ(track.laps[1].meters, 800);
  EXPECT_EQ(track.sport, "running");
  EXPECT_EQ(track.device, "Forerunner 55");

  // Without an odometer the positions are summed, as the import sums them; a
  // trackpoint without a position has no distance of its own.
  const RunTrack next = MustRead(RecordedIn::Tcx, tcx, 1);
  ASSERT_EQ(next.points.size(), 3u);
  EXPECT_DOUBLE_EQ(*next.points[0].meters, 0);
  EXPECT_FALSE(next.points[1].meters);
  EXPECT_EQ(next.points[1].heartRate, 120);
  // The sum goes straight from the first position to the third, 0.02 degrees, past the trackpoint
  // that has none.
  EXPECT_NEAR(*next.points[2].meters, 2 * kMetersPerHundredthDegree, 0.01);
  EXPECT_TRUE(next.pauses.empty());
  // The second activity names no creator and must not borrow the first one's.
  EXPECT_EQ(next.device, "");
}

TEST(RunTrackTest, TheImportsReadingKeepsNoPoints) {
  const std::string gpx = Gpx(R"(<trk><trkseg>
    <trkpt lat="0" lon="0"><time>2024-05-01T06:00:00Z</time></trkpt>
    <trkpt lat="0" lon="0.01"><time>2024-05-01T06:10:00Z</time></trkpt></trkseg></trk>)");
  // Made without arguments, the reader collects runs but no tracks. The same text read through
  // ReadRunTrack does give its two points.
  XmlRunReader reader;
  reader.feed(QByteArray::fromStdString(gpx));
  reader.finish();
  EXPECT_EQ(reader.runs().size(), 1u);
  EXPECT_TRUE(reader.tracks().empty());
  EXPECT_EQ(MustRead(RecordedIn::Gpx, gpx).points.size(), 2u);

  QString error;
  EXPECT_FALSE(ReadRunTrack(RecordedIn::Gpx, gpx, 1, &error));
  EXPECT_EQ(error.toStdString(), "The file holds 1 run; run 2 is not one of them.");
  EXPECT_FALSE(ReadRunTrack(RecordedIn::Gpx, "<gpx><trk>", 0, &error));
  EXPECT_FALSE(error.isEmpty());
  // The format passed in decides, not the content: the text is good GPX, but no track is read for
  // Other.
  EXPECT_FALSE(ReadRunTrack(RecordedIn::Other, gpx, 0, &error));
}

}  // namespace
}  // namespace stw

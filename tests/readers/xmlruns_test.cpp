// The GPX and TCX readers on small recordings written after the formats'
// schemas: what each track or activity becomes, the local date under several
// time zones, what is passed over and noted, and the recordings that hold no
// run and are refused; and of every run read, its whole recording read again.

#include "exchange/runtracks.h"
#include "exchange/xmlruns.h"
#include "../support/timezone.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <string>

namespace stw {
namespace {

// What one reading left behind, copied out of an XmlRunReader by ReadXml so that a test can look
// at it after the reader is gone. After a refusal runs is empty and error holds the reason; after
// a success error is expected to be empty, and notes tells what was passed over or read
// differently.
struct Read {
  std::vector<FoundRun> runs;
  QString error;
  QStringList notes;
};

// Each run's whole recording, read again as Run Details reads it: one for
// every run, its times in order where the file's are, and a GPX track's last
// distance its run's, as is a TCX activity's when the import took the
// trackpoints' distance.
void ExpectTracksOf(const std::string& xml, const std::vector<FoundRun>& runs, const QStringList& notes) {
  // The notes are searched as one text, so a phrase found in the note of one run counts for the
  // whole file. In a file with several tracks, one note about times running backwards turns off
  // the order check for the others too.
  const QString all = notes.join(QLatin1Char('|'));
  for (std::size_t i = 0; i < runs.size(); ++i) {
    SCOPED_TRACE("the track of run " + std::to_string(i + 1));
    // The number counts the runs kept, not the tracks in the file. With an empty first track
    // passed over, the run made from track 2 still has inFile 0, and this is the number by which
    // ReadRunTrack must find it again.
    EXPECT_EQ(runs[i].inFile, static_cast<int>(i));
    QString error;
    std::optional<RunTrack> track = ReadRunTrack(runs[i].format, xml, static_cast<int>(i), &error);
    // ASSERT_TRUE leaves just this helper. The caller's test goes on with its own checks, so a
    // missing track is reported without hiding what the reader itself returned.
    ASSERT_TRUE(track) << error.toStdString();
    if (!all.contains(QStringLiteral("backwards"))) {
      // Equal neighbouring times are accepted; a step back is not, unless a note has already told
      // of it.
      for (std::size_t p = 1; p < track->points.size(); ++p) EXPECT_LE(track->points[p - 1].timeMs, track->points[p].timeMs);
    }
    // The search runs from the end because the last point need not carry a distance, for instance
    // when it has no usable position. The last value present is the whole distance of the track.
    const auto last = std::find_if(track->points.rbegin(), track->points.rend(),
                                   [](const TrackPoint& p) { return p.meters.has_value(); });
    // A GPX run's distance comes from its points, so the two readings must agree. A TCX run
    // normally takes the sum of its laps, which may differ from what the trackpoints say; the two
    // are compared just when a note tells that the trackpoints were taken.
    const bool byPoints = runs[i].format == RecordedIn::Gpx ||
                          all.contains(QStringLiteral("the trackpoints' time and distance are taken"));
    if (last == track->points.rend() || !byPoints) continue;
    // The miles are rounded once, to whole tenths, and compared with the run's two fields put
    // together: 11119.5 m is 6.909 miles, so 69 here and 6 * 10 + 9 there. Rounding miles and
    // tenths apart could go wrong at a carry, such as 6.96 becoming 7.0.
    const double tenths = std::round(*last->meters / kMetersPerMile * 10);
    EXPECT_EQ(tenths, runs[i].run.miles * 10 + runs[i].run.tenths);
  }
  // The index one past the last run must give no track, so the second reading finds no more runs
  // than the first.
  EXPECT_FALSE(ReadRunTrack(RecordedIn::Gpx, xml, static_cast<int>(runs.size())));
}

// Fed in pieces of the given size, as a file arrives.
Read ReadXml(const std::string& xml, std::size_t piece = 0) {
  XmlRunReader reader;
  // A size of 0 stands for the whole text in one piece. It must be replaced before the loop, which
  // would never advance with a step of 0.
  if (piece == 0) piece = xml.size() + 1;
  // The last substr may ask for more than is left and is cut at the end of the string. An empty
  // text makes no call of feed at all, so the reader learns of it from finish alone.
  for (std::size_t at = 0; at < xml.size(); at += piece)
    reader.feed(QByteArray::fromStdString(xml.substr(at, piece)));
  reader.finish();
  // Tests that go through ReadXml thus also check the second reading whenever the file is
  // accepted. A refused file has no runs to compare, so it is left out.
  if (!reader.failed()) ExpectTracksOf(xml, reader.runs(), reader.notes());
  // The runs of a failed reader are dropped here and not asked for, so an empty list in a test
  // means that failed() was true or that nothing was found. The error text tells the two apart.
  return {reader.failed() ? std::vector<FoundRun>{} : reader.runs(), reader.error(), reader.notes()};
}

using test::TimeZone;

// Wraps tracks in a complete GPX 1.1 document. The name and time in the metadata and in the
// waypoint are bait: a reader that took them would show 2019 or 2020 as the year, or the wrong
// comment, in the tests that look at these.
std::string Gpx11(const std::string& body) {
  return R"(<?xml version="1.0" encoding="UTF-8"?>
<gpx version="1.1" creator="by hand" xmlns="http://www.topografix.com/GPX/1/1"
     xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"
     xsi:schemaLocation="http://www.topografix.com/GPX/1/1 http://www.topografix.com/GPX/1/1/gpx.xsd">
  <metadata><name>Not a track name</name><time>2020-01-01T00:00:00Z</time></metadata>
  <wpt lat="1" lon="1"><time>2019-01-01T00:00:00Z</time><name>Not a run</name></wpt>
)" + body + "\n</gpx>\n";
}

// 0.05 degrees along the equator is 5559.75 m.
const std::string kOneTrack = Gpx11(R"(
  <trk>
    <name>
      Caf&#233; loop &amp; back
    </name>
    <desc>not the name</desc>
    <trkseg>
      <trkpt lat="0.0" lon="0.00"><ele>12.5</ele><time>2024-05-01T06:00:00Z</time></trkpt>
      <trkpt lat="0.0" lon="0.05"><ele>13.0</ele><time>2024-05-01T06:30:00.250Z</time>
        <extensions><hr>150</hr></extensions></trkpt>
      <trkpt lat="0.0" lon="0.10"><time>2024-05-01T07:00:05Z</time></trkpt>
    </trkseg>
  </trk>)");

// One recording read whole, byte by byte and in pieces of 64 bytes must give the same run. Single
// bytes cut inside tags, character references and numbers, so the reader has to keep what is
// unfinished between two calls of feed.
TEST(GpxTest, OneTrackIsOneRun) {
  TimeZone utc("UTC0");
  for (std::size_t piece : {std::size_t{0}, std::size_t{1}, std::size_t{64}}) {
    Read read = ReadXml(kOneTrack, piece);
    ASSERT_TRUE(read.error.isEmpty()) << read.error.toStdString();
    ASSERT_EQ(read.runs.size(), 1u);
    const RunRecord& run = read.runs[0].run;
    // The month is a text with a blank after its name, and the blank is part of the value
    // compared.
    EXPECT_EQ(run.month, "May ");
    EXPECT_EQ(run.day, 1);
    EXPECT_EQ(run.year, 2024);
    // 06:00:00 to 07:00:05 is 3605 s. Minutes go past 59 without an hours field, so an hour is 60
    // here; the 30.25 s reading in the middle has no influence.
    EXPECT_EQ(run.minutes, 60);
    EXPECT_EQ(run.seconds, 5.0f);
    EXPECT_EQ(run.miles, 6);  // 11119.5 m is 6.91 miles
    EXPECT_EQ(run.tenths, 9.0f);
    // The comment is kept in a single-byte encoding: the character reference 233 becomes the one
    // byte E9, not the two bytes of UTF-8. The blanks and line breaks around the name are gone,
    // and the desc is not used because a name is there.
    EXPECT_EQ(run.comment, "Caf\xE9 loop & back");
    EXPECT_EQ(run.kind, "T");
    EXPECT_FALSE(read.runs[0].commentChanged);
    // From its first to its last timestamp, which tells another file's recording of it through its pauses.
    EXPECT_EQ(read.runs[0].startMs, 1714543200000LL);
    EXPECT_EQ(read.runs[0].endMs, 1714546805000LL);
    // The distance is also kept unrounded: two steps of 5559.75 m. Miles and tenths alone could
    // not tell this run from another one up to 80 m longer or shorter.
    EXPECT_NEAR(read.runs[0].meters, 11119.5, 0.1);
  }
}

TEST(GpxTest, SeveralTracksAndSegments) {
  TimeZone utc("UTC0");
  std::string gpx = Gpx11(R"(
  <trk>
    <desc>Track with two segments</desc>
    <trkseg>
      <trkpt lat="0" lon="0"><time>2024-05-02T06:00:00Z</time></trkpt>
      <trkpt lat="0" lon="0.05"><time>2024-05-02T06:20:00Z</time></trkpt>
    </trkseg>
    <trkseg>
      <trkpt lat="10" lon="10"><time>2024-05-02T06:25:00Z</time></trkpt>
      <trkpt lat="10.05" lon="10"><time>2024-05-02T06:45:00Z</time></trkpt>
    </trkseg>
  </trk>
  <trk>
    <cmt>only a cmt: &#x65E5;&#x672C;</cmt>
    <trkseg>
      <trkpt lat="0" lon="0"><time>2024-05-03T06:00:00Z</time></trkpt>
      <trkpt lat="0" lon="0.01"/>
      <trkpt lat="0" lon="0.02"><time>2024-05-03T06:10:00Z</time></trkpt>
    </trkseg>
  </trk>)");
  Read read = ReadXml(gpx);
  ASSERT_TRUE(read.error.isEmpty()) << read.error.toStdString();
  ASSERT_EQ(read.runs.size(), 2u);
  // The jump between the segments is not run: 2 x 5559.75 m.
  EXPECT_EQ(read.runs[0].run.minutes, 45);
  // The time does include the five minutes between the segments, 06:00 to 06:45, while the
  // distance starts afresh in the second one. Joining the segments would add a jump of more than a
  // thousand kilometres.
  EXPECT_EQ(read.runs[0].run.miles, 6);
  EXPECT_EQ(read.runs[0].run.tenths, 9.0f);
  EXPECT_EQ(read.runs[0].run.comment, "Track with two segments");
  // A point without a time still counts for the distance: 2223.9 m.
  EXPECT_EQ(read.runs[1].run.day, 3);
  EXPECT_EQ(read.runs[1].run.minutes, 10);
  // 2223.9 m is 1.38 miles, rounded to 1.4. The middle point has no time but lies on the way, so
  // it is part of both steps.
  EXPECT_EQ(read.runs[1].run.miles, 1);
  EXPECT_EQ(read.runs[1].run.tenths, 4.0f);
  // Each of the two characters that the log's encoding cannot hold becomes one question mark, and
  // commentChanged tells that the text is no longer the file's. In the first test the accented
  // letter fits and the flag stays false.
  EXPECT_EQ(read.runs[1].run.comment, "only a cmt: ??");
  EXPECT_TRUE(read.runs[1].commentChanged);
}

// Version 1.0 has its own namespace, puts a time directly under the root and adds course and speed
// to a point. The run must be dated by its trackpoints: June, not the January of the root's time.
TEST(GpxTest, ReadsVersion10) {
  TimeZone utc("UTC0");
  std::string gpx = R"(<?xml version="1.0"?>
<gpx version="1.0" creator="by hand" xmlns="http://www.topografix.com/GPX/1/0">
  <time>2001-01-01T00:00:00Z</time>
  <trk><name>Old watch</name><number>1</number>
    <trkseg>
      <trkpt lat="45.0" lon="7.0"><ele>300</ele><time>2001-06-10T18:00:00Z</time><course>90</course><speed>3</speed></trkpt>
      <trkpt lat="45.009" lon="7.0"><time>2001-06-10T18:05:00Z</time></trkpt>
    </trkseg>
  </trk>
</gpx>)";
  Read read = ReadXml(gpx);
  ASSERT_TRUE(read.error.isEmpty()) << read.error.toStdString();
  ASSERT_EQ(read.runs.size(), 1u);
  EXPECT_EQ(read.runs[0].run.month, "June ");
  EXPECT_EQ(read.runs[0].run.minutes, 5);
  // 0.009 degrees of latitude is 1000.8 m, or 0.62 miles, so the miles are 0 and the tenths 6.
  EXPECT_EQ(read.runs[0].run.miles, 0);  // 1000.8 m
  EXPECT_EQ(read.runs[0].run.tenths, 6.0f);
  EXPECT_EQ(read.runs[0].run.comment, "Old watch");
}

// Two activities with different gaps. The first has a lap with trackpoints and a resting lap
// without, and notes both on a lap and on the activity; the second has one lap, no trackpoints and
// no notes. The names of the device and of the course must not be taken for a comment or a run.
const std::string kTcx = R"(<?xml version="1.0" encoding="UTF-8" standalone="no"?>
<TrainingCenterDatabase xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
  <Activities>
    <Activity Sport="Running">
      <Id>2024-05-04T07:00:00Z</Id>
      <Lap StartTime="2024-05-04T07:00:00Z">
        <TotalTimeSeconds>1200.4</TotalTimeSeconds>
        <DistanceMeters>4000</DistanceMeters>
        <Calories>250</Calories>
        <Intensity>Active</Intensity>
        <TriggerMethod>Distance</TriggerMethod>
        <Track>
          <Trackpoint><Time>2024-05-04T07:00:00Z</Time><DistanceMeters>0</DistanceMeters></Trackpoint>
          <Trackpoint><Time>2024-05-04T07:20:00Z</Time><DistanceMeters>4000</DistanceMeters></Trackpoint>
        </Track>
        <Notes>lap notes are not the run's</Notes>
      </Lap>
      <Lap StartTime="2024-05-04T07:20:00Z">
        <TotalTimeSeconds>301</TotalTimeSeconds>
        <DistanceMeters>1000</DistanceMeters>
        <Calories>60</Calories>
        <Intensity>Resting</Intensity>
        <TriggerMethod>Manual</TriggerMethod>
      </Lap>
      <Notes>Intervals,
        then home</Notes>
      <Creator xsi:type="Device_t"><Name>Watch</Name><UnitId>1</UnitId><ProductID>1</ProductID>
        <Version><VersionMajor>1</VersionMajor><VersionMinor>0</VersionMinor></Version></Creator>
    </Activity>
    <Activity Sport="Running">
      <Id>2024-05-05T07:00:00.000Z</Id>
      <Lap StartTime="2024-05-05T07:00:00.000Z">
        <TotalTimeSeconds>1800</TotalTimeSeconds>
        <DistanceMeters>6437.376</DistanceMeters>
        <Calories>400</Calories>
        <Intensity>Active</Intensity>
        <TriggerMethod>Manual</TriggerMethod>
      </Lap>
    </Activity>
  </Activities>
  <Courses><Course><Name>Not a run</Name></Course></Courses>
</TrainingCenterDatabase>
)";

// The laps are added up, the resting one included: 1200.4 + 301 = 1501.4 s is 25:01, and 4000 +
// 1000 m is 3.1 miles. The trackpoints end at 20 minutes and 4000 m, short of the laps, so they do
// not replace the sums.
TEST(TcxTest, EachActivitySumsItsLaps) {
  TimeZone utc("UTC0");
  Read read = ReadXml(kTcx, 100);
  ASSERT_TRUE(read.error.isEmpty()) << read.error.toStdString();
  ASSERT_EQ(read.runs.size(), 2u);
  const RunRecord& first = read.runs[0].run;
  EXPECT_EQ(first.day, 4);
  EXPECT_EQ(first.minutes, 25);  // 1501.4 s
  EXPECT_EQ(first.seconds, 1.0f);
  EXPECT_EQ(first.miles, 3);  // 5000 m
  EXPECT_EQ(first.tenths, 1.0f);
  // The line break and the indent inside the notes shrink to one blank, and the notes of the lap
  // are not mixed in.
  EXPECT_EQ(first.comment, "Intervals, then home");
  // The end is the last trackpoint's time and not the start plus the laps' time, which would be
  // 07:25:01. When no trackpoint has a time it stays unset, as in the second activity.
  EXPECT_EQ(read.runs[0].endMs, 1714807200000LL);  // its last trackpoint, 07:20
  const RunRecord& second = read.runs[1].run;
  EXPECT_EQ(second.day, 5);
  EXPECT_EQ(second.minutes, 30);
  // 6437.376 m is exactly 4 miles, so an error in the conversion factor or a rounding down would
  // show here as 3.9.
  EXPECT_EQ(second.miles, 4);
  EXPECT_EQ(second.tenths, 0.0f);
  EXPECT_EQ(second.comment, "");
  EXPECT_EQ(read.runs[1].endMs, std::nullopt);  // no trackpoint says when it ended
}

TEST(LocalDateTest, TheDateIsTheDesktopsDateOfTheStart) {
  // The zones are POSIX strings, whose sign runs against the usual one: EST5 is five hours behind
  // UTC and JST-9 nine ahead. So 03:30 UTC less 5 hours is 22:30 on the day before. In the winter
  // case 04:30 UTC is 23:30 on 31 December at five hours, but would be 1 January at the four of
  // summer time.
  struct Case {
    const char* zone;
    const char* start;
    const char* end;
    int year, month, day;
  } cases[] = {
      {"UTC0", "2024-03-09T23:30:00Z", "2024-03-10T00:30:00Z", 2024, 3, 9},
      // Evening in New York is the next day in UTC.
      {"EST5", "2024-03-10T03:30:00Z", "2024-03-10T04:30:00Z", 2024, 3, 9},
      // Just after midnight in Tokyo is still the day before in UTC.
      {"JST-9", "2024-03-09T15:30:00Z", "2024-03-09T16:30:00Z", 2024, 3, 10},
      // Over local midnight: the day it started.
      {"JST-9", "2024-03-09T14:30:00Z", "2024-03-09T15:30:00Z", 2024, 3, 9},
      // Summer time moves the line by an hour.
      {"EST5EDT,M3.2.0,M11.1.0", "2024-07-01T03:30:00Z", "2024-07-01T04:30:00Z", 2024, 6, 30},
      {"EST5EDT,M3.2.0,M11.1.0", "2024-01-01T04:30:00Z", "2024-01-01T05:30:00Z", 2023, 12, 31},
      // A time with an offset names the same instant.
      {"UTC0", "2024-03-10T00:30:00+02:00", "2024-03-10T01:30:00+02:00", 2024, 3, 9},
  };
  for (const Case& c : cases) {
    // The zone has to be in place before the file is read, because the reader turns the start into
    // a local date while it works. Each turn of the loop makes its own.
    TimeZone zone(c.zone);
    std::string gpx = Gpx11(std::string("<trk><trkseg><trkpt lat=\"0\" lon=\"0\"><time>") + c.start +
                            "</time></trkpt><trkpt lat=\"0\" lon=\"0.01\"><time>" + c.end +
                            "</time></trkpt></trkseg></trk>");
    // The lap has no StartTime, so the activity's Id is what gives the start. Its 3600 s match the
    // hour between the two GPX points, which lets one set of checks serve both formats.
    std::string tcx = std::string("<TrainingCenterDatabase><Activities><Activity Sport=\"Running\"><Id>") + c.start +
                      "</Id><Lap><TotalTimeSeconds>3600</TotalTimeSeconds><DistanceMeters>1000</DistanceMeters>"
                      "</Lap></Activity></Activities></TrainingCenterDatabase>";
    for (const std::string& xml : {gpx, tcx}) {
      Read read = ReadXml(xml);
      ASSERT_EQ(read.runs.size(), 1u) << c.zone << " " << c.start << ": " << read.error.toStdString();
      const RunRecord& run = read.runs[0].run;
      EXPECT_EQ(run.year, c.year) << c.zone << " " << c.start;
      EXPECT_EQ(run.month, MonthName(c.month)) << c.zone << " " << c.start;
      EXPECT_EQ(run.day, c.day) << c.zone << " " << c.start;
      EXPECT_EQ(run.minutes, 60) << c.zone << " " << c.start;
    }
  }
}

std::string Track(const std::string& points) { return Gpx11("<trk><trkseg>" + points + "</trkseg></trk>"); }
// A point on the equator, so its longitude alone sets the distance. A null time leaves the whole
// time element out, which is a different case from a time that cannot be read.
std::string Pt(const char* lon, const char* time) {
  return std::string("<trkpt lat=\"0\" lon=\"") + lon + "\">" + (time ? std::string("<time>") + time + "</time>" : "") +
         "</trkpt>";
}
std::string Activity(const std::string& inner) {
  return "<TrainingCenterDatabase><Activities><Activity Sport=\"Running\">" + inner +
         "</Activity></Activities></TrainingCenterDatabase>";
}
// The smallest lap that can be logged without complaint: one minute and 200 m, which is 0.12 miles
// and so rounds to 1 tenth.
const std::string kLap = "<Lap><TotalTimeSeconds>60</TotalTimeSeconds><DistanceMeters>200</DistanceMeters></Lap>";
const std::string kId = "<Id>2024-05-01T06:00:00Z</Id>";

TEST(BadRecordingTest, AFileWithoutARunIsRefused) {
  TimeZone utc("UTC0");
  // The text is kept in a named string because the table below holds a bare pointer into it; a
  // temporary would be gone before the loop reads it.
  const std::string notAnXmlKind = NotAnXmlKindReadReason(u"svg").toStdString();
  const std::string good = Pt("0", "2024-05-01T06:00:00Z") + Pt("0.01", "2024-05-01T06:05:00Z");
  struct Case {
    const char* name;
    // A std::string and not a char pointer, since the binary case contains zero bytes and is built
    // with its length of 10. A pointer would end at the first of them.
    std::string xml;
    // Where the XML parser adds its own wording after the reader's, the expected text stops at the
    // colon or the blank before it. With several unusable tracks or activities, the refusal gives
    // their number and the reason of the first; with just one, its reason alone.
    const char* error;  // the reason begins with this
  } cases[] = {
      {"empty", "", "The file holds no XML."},
      {"only blanks", "  \r\n ", "The file holds no XML."},
      {"not XML", "Date,Time\r\n1995-01-01,35:00\r\n", "This is not an XML file: "},
      {"binary", std::string("\x89PNG\r\n\x1A\n\0\0", 10), "This is not an XML file: "},
      {"another kind of XML", "<?xml version=\"1.0\"?><svg xmlns=\"http://www.w3.org/2000/svg\"><rect/></svg>", notAnXmlKind.c_str()},
      {"cut short", kOneTrack.substr(0, kOneTrack.size() / 2), "The file ends before its XML is complete."},
      {"broken XML", Gpx11("<trk><trkseg></trk>"), "The XML is broken on line "},
      // The blanks dropped before the declaration still count as lines.
      {"broken after blanks", "\n\r\n <?xml version=\"1.0\"?>\n<gpx><trk></gpx>", "The XML is broken on line 4: "},
      {"no tracks", Gpx11("<rte><rtept lat=\"0\" lon=\"0\"/></rte>"), "The GPX file holds no tracks."},
      {"no timestamps", Track(Pt("0", nullptr) + Pt("0.01", nullptr)), "Track 1 has no timestamps."},
      {"one timestamp", Track(Pt("0", "2024-05-01T06:00:00Z") + Pt("0.01", nullptr)),
       "Track 1 has only one timestamp."},
      {"one point", Track(Pt("0", "2024-05-01T06:00:00Z")), "Track 1 has only one point."},
      {"no points", Gpx11("<trk><name> ACTIVE LOG </name><trkseg/></trk>"), "Track 1 \"ACTIVE LOG\" has no points."},
      {"no track a run", Gpx11("<trk><name>ACTIVE LOG</name></trk><trk><trkseg>" + Pt("0", nullptr) + Pt("1", nullptr) +
                                "</trkseg></trk>"),
       "None of its 2 tracks can be a run. The first: Track 1 \"ACTIVE LOG\" has no points."},
      {"a time that is not one", Track(Pt("0", "2024-05-01T06:00:00Z") + Pt("0.01", "yesterday")),
       "Track 1 has only one timestamp; point 2 has the time \"yesterday\", which is not a date and time."},
      {"no position anywhere",
       Track("<trkpt lat=\"95\" lon=\"0\"><time>2024-05-01T06:00:00Z</time></trkpt><trkpt><time>2024-05-01T06:05:00Z</time></trkpt>"),
       "Track 1 has no point with a usable position."},
      {"longer than the log holds", Track(Pt("0", "2024-01-01T00:00:00Z") + Pt("0.01", "2024-01-31T00:00:00Z")),
       "Track 1 cannot be logged: its time is longer than the log can hold (32767 minutes)."},
      {"no activities", "<TrainingCenterDatabase><Folders/></TrainingCenterDatabase>",
       "The TCX file holds no activities."},
      {"activity without Id", Activity(kLap), "Activity 1 has no Id."},
      {"Id that is not a time", Activity("<Id>run 7</Id>" + kLap),
       "The Id \"run 7\" of activity 1 is not a date and time."},
      {"no laps", Activity(kId), "Activity 1 has no laps."},
      {"lap without distance", Activity(kId + "<Lap><TotalTimeSeconds>60</TotalTimeSeconds></Lap>"),
       "Lap 1 of activity 1 has no DistanceMeters."},
      {"negative time", Activity(kId + kLap + "<Lap><TotalTimeSeconds>-5</TotalTimeSeconds><DistanceMeters>1</DistanceMeters></Lap>"),
       "Lap 2 of activity 1 has the TotalTimeSeconds \"-5\", which is not a number of 0 or more."},
      {"distance that is not a number", Activity(kId + "<Lap><TotalTimeSeconds>5</TotalTimeSeconds><DistanceMeters>NaN</DistanceMeters></Lap>"),
       "Lap 1 of activity 1 has the DistanceMeters \"NaN\", which is not a number of 0 or more."},
      {"no activity a run",
       "<TrainingCenterDatabase><Activities><Activity>" + kLap + "</Activity><Activity>" + kId +
           "</Activity></Activities></TrainingCenterDatabase>",
       "None of its 2 activities can be a run. The first: Activity 1 has no Id."},
  };
  for (const Case& c : cases) {
    Read read = ReadXml(c.xml);
    // A reading that found nothing but did not fail would pass this line, as the list is empty
    // either way. The next one catches it, because an empty error begins with none of the expected
    // texts.
    EXPECT_TRUE(read.runs.empty()) << c.name;
    EXPECT_TRUE(read.error.startsWith(QString::fromUtf8(c.error))) << c.name << ": " << read.error.toStdString();
  }
}

// What a run is expected to become: minutes, seconds, miles and tenths, and
// its sport when the case is about it.
struct Expect {
  // Whole numbers here, turned into float for the comparison where the run's own field is one.
  // Seconds are therefore checked to the full second, as in a case ending at 10:05.5 after a
  // longer time was already reached.
  int minutes, seconds, miles, tenths;
  // Null means that the sport is not looked at. An empty string would be compared, and would
  // demand a run whose sport is unknown.
  const char* sport = nullptr;
};

struct ForgivingCase {
  const char* name;
  std::string xml;
  std::vector<Expect> runs;
  // The complete list in its order. An empty one demands that the reader notes nothing, which is
  // how the cases that change nothing show that they were read silently.
  std::vector<const char*> notes;
};

// However the bytes arrive: the runs expected, and exactly these notes.
void ExpectForgiven(const ForgivingCase& c) {
  // Single bytes split the three-byte mark at the start of a file as well as the blanks before the
  // declaration. Seven bytes give pieces that end at shifting places within tags and times.
  for (std::size_t piece : {std::size_t{0}, std::size_t{1}, std::size_t{7}}) {
    Read read = ReadXml(c.xml, piece);
    ASSERT_TRUE(read.error.isEmpty()) << c.name << " in pieces of " << piece << ": " << read.error.toStdString();
    // The count must hold before the loop below uses the same index for both lists. A failure
    // leaves this helper alone, so the cases after it still run.
    ASSERT_EQ(read.runs.size(), c.runs.size()) << c.name;
    for (std::size_t i = 0; i < c.runs.size(); ++i) {
      const RunRecord& run = read.runs[i].run;
      const Expect& e = c.runs[i];
      EXPECT_EQ(run.minutes, e.minutes) << c.name << ", run " << i + 1;
      EXPECT_EQ(run.seconds, static_cast<float>(e.seconds)) << c.name << ", run " << i + 1;
      EXPECT_EQ(run.miles, e.miles) << c.name << ", run " << i + 1;
      EXPECT_EQ(run.tenths, static_cast<float>(e.tenths)) << c.name << ", run " << i + 1;
      if (e.sport) {
        EXPECT_EQ(read.runs[i].sport, e.sport) << c.name << ", run " << i + 1;
      }
    }
    QStringList expected;
    for (const char* note : c.notes) expected << QString::fromUtf8(note);
    // The whole lists are compared, so an extra note, a missing one or another order fails, and
    // the message prints what was really noted.
    EXPECT_EQ(read.notes, expected) << c.name << ": " << read.notes.join(QStringLiteral(" | ")).toStdString();
  }
}

// The attributes are passed as text so that a case can leave out lat, lon or both, or give values
// beyond their range. The date is fixed; just the time of day varies.
std::string At(const char* attributes, const char* time) {
  return std::string("<trkpt ") + attributes + "><time>2024-05-01T" + time + "Z</time></trkpt>";
}
// Returns a string by value. Its c_str() may be handed to Pt within the same expression, where the
// temporary still lives, but must not be stored in a variable.
std::string T(const char* time) { return std::string("2024-05-01T") + time + "Z"; }

// 0.01 degrees along the equator is 1111.95 m: two of them 1.4 miles, three 2.1.
TEST(ForgivingGpxTest, WhatCannotBeARunIsPassedOverAndNoted) {
  TimeZone utc("UTC0");
  const std::string monday = "<trk><name>Monday</name><trkseg>" + Pt("0", T("06:00:00").c_str()) +
                             Pt("0.01", T("06:10:00").c_str()) + "</trkseg></trk>";
  const std::string tuesday = "<trk><trkseg>" + Pt("0", "2024-05-02T06:00:00Z") + Pt("0.02", "2024-05-02T06:20:00Z") +
                              "</trkseg></trk>";
  // Distances and times follow different rules. A point without a usable position ends the segment
  // but still counts for the time. A time that runs back keeps its position, and the run lasts
  // from the earliest to the latest time: 06:00:01, 06:00:00, 06:10:00 gives 10:00, where first to
  // last would be 9:59. The jump by days gives 18654:35, which is still below the limit of 32767
  // minutes.
  const ForgivingCase cases[] = {
      {"an empty first track before good ones",
       Gpx11("<trk><name>ACTIVE LOG</name><trkseg></trkseg></trk>" + monday + tuesday),
       {{10, 0, 0, 7}, {20, 0, 1, 4}},
       {"Track 1 \"ACTIVE LOG\" has no points; passed over."}},
      {"a track without times before a good one",
       Gpx11("<trk><trkseg>" + Pt("0", nullptr) + Pt("0.01", nullptr) + "</trkseg></trk>" + monday),
       {{10, 0, 0, 7}},
       {"Track 1 has no timestamps; passed over."}},
      {"a track too long to log before a good one",
       Gpx11("<trk><trkseg>" + Pt("0", "2024-01-01T00:00:00Z") + Pt("0.01", "2024-01-31T00:00:00Z") + "</trkseg></trk>" +
             monday),
       {{10, 0, 0, 7}},
       {"Track 1 cannot be logged: its time is longer than the log can hold (32767 minutes); passed over."}},
      // Left out of the distance, ending the segment (else 2.1 miles), its time still counted (else 20:00).
      {"points without lat or lon",
       Track(At("lat=\"0\" lon=\"0\"", "06:00:00") + At("lat=\"0\" lon=\"0.01\"", "06:05:00") + At("", "06:10:00") +
             At("lat=\"0\" lon=\"0.02\"", "06:15:00") + At("lat=\"0\" lon=\"0.03\"", "06:20:00") +
             At("lat=\"0\"", "06:30:00")),
       {{30, 0, 1, 4}},
       {"Track 1: 2 points without a usable position (the first is point 3) are left out of the distance."}},
      {"a phone's pause markers at latitude 100 and 200",
       Track(At("lat=\"0\" lon=\"0\"", "06:00:00") + At("lat=\"0\" lon=\"0.01\"", "06:05:00") +
             At("lat=\"100\" lon=\"0\"", "06:05:30") + At("lat=\"200\" lon=\"0\"", "06:09:00") +
             At("lat=\"0\" lon=\"0.02\"", "06:10:00") + At("lat=\"0\" lon=\"0.03\"", "06:15:00")),
       {{15, 0, 1, 4}},
       {"Track 1: 2 points without a usable position (the first is point 3) are left out of the distance."}},
      {"a longitude beyond 180",
       Track(At("lat=\"0\" lon=\"0\"", "06:00:00") + At("lat=\"0\" lon=\"0.01\"", "06:05:00") +
             At("lat=\"0\" lon=\"180.5\"", "06:07:00") + At("lat=\"0\" lon=\"0.02\"", "06:10:00") +
             At("lat=\"0\" lon=\"0.03\"", "06:15:00")),
       {{15, 0, 1, 4}},
       {"Track 1: point 3 has no usable position and is left out of the distance."}},
      {"a 1-second step back at the start",
       Track(Pt("0", T("06:00:01").c_str()) + Pt("0.01", T("06:00:00").c_str()) + Pt("0.02", T("06:10:00").c_str())),
       {{10, 0, 1, 4}},
       {"Track 1: its times run backwards at point 2 (by 1 s); its time is from the earliest to the latest."}},
      {"times that wobble by seconds",
       Track(Pt("0", T("06:00:00").c_str()) + Pt("0.005", T("06:05:02").c_str()) + Pt("0.01", T("06:04:59").c_str()) +
             Pt("0.015", T("06:10:00").c_str()) + Pt("0.02", T("06:09:58").c_str()) +
             Pt("0.025", T("06:20:00").c_str())),
       {{20, 0, 1, 7}},
       {"Track 1: its times run backwards at 2 points (the first is point 3; by up to 3 s); its time is from the "
        "earliest to the latest."}},
      {"times that jump back by days",
       Track(Pt("0", T("06:00:00").c_str()) + Pt("0.005", "2024-05-14T04:54:30Z") + Pt("0.01", T("06:10:00").c_str()) +
             Pt("0.015", "2024-05-14T04:54:35Z") + Pt("0.02", T("06:10:05.5").c_str())),
       {{18654, 35, 1, 4}},
       {"Track 1: its times run backwards at 2 points (the first is point 3; by up to 1,118,670 s); its time is from "
        "the earliest to the latest."}},
      {"a time that is not one",
       Track(Pt("0", T("06:00:00").c_str()) + Pt("0.01", "yesterday") + Pt("0.02", T("06:10:00").c_str())),
       {{10, 0, 1, 4}},
       {"Track 1: point 2 has the time \"yesterday\", which is not a date and time; it counts as a point without one."}},
      {"blanks before <?xml", " \r\n\t" + kOneTrack, {{60, 5, 6, 9}}, {}},
      {"a mark and blanks before <?xml", "\xEF\xBB\xBF\n  " + kOneTrack, {{60, 5, 6, 9}}, {}},
      {"an undeclared prefix in an extension",
       R"(<?xml version="1.0" encoding="UTF-8"?>
<gpx version="1.1" creator="by hand" xmlns="http://www.topografix.com/GPX/1/1"
     xsi:schemaLocation="http://www.topografix.com/GPX/1/1 http://www.topografix.com/GPX/1/1/gpx.xsd">
  <trk><name>Prefixed</name><trkseg>
    <trkpt lat="0" lon="0"><time>2024-05-01T06:00:00Z</time>
      <extensions><gpxtpx:TrackPointExtension><gpxtpx:hr>140</gpxtpx:hr></gpxtpx:TrackPointExtension></extensions>
    </trkpt>
    <trkpt lat="0" lon="0.01"><time>2024-05-01T06:10:00Z</time></trkpt>
  </trkseg></trk>
</gpx>)",
       {{10, 0, 0, 7}},
       {}},
      {"elements of a prefix declared or not",
       R"(<g:gpx version="1.1" xmlns:g="http://www.topografix.com/GPX/1/1"><g:trk><t:trkseg>
  <g:trkpt lat="0" lon="0"><t:time>2024-05-01T06:00:00Z</t:time></g:trkpt>
  <t:trkpt lat="0" lon="0.01"><g:time>2024-05-01T06:10:00Z</g:time></t:trkpt>
</t:trkseg></g:trk></g:gpx>)",
       {{10, 0, 0, 7}},
       {}},
  };
  for (const ForgivingCase& c : cases) ExpectForgiven(c);
}

TEST(ForgivingGpxTest, NotesOfAKindStopAtTwentyAndTheRestAreCounted) {
  TimeZone utc("UTC0");
  std::string tracks;
  // Twenty-five tracks earn the same note, five more than are written out.
  for (int i = 0; i < 25; ++i) tracks += "<trk><trkseg></trkseg></trk>";
  // Its points noted on a run, another kind of note: it is kept.
  tracks += "<trk><trkseg>" + Pt("0", T("06:00:00").c_str()) + Pt("0.01", T("06:10:00").c_str()) +
            At("lat=\"0\"", "06:20:00") + "</trkseg></trk>";
  // The last track has its own number 26, so those passed over are counted. Its note comes after
  // the line about the other five and is not swallowed by it, because the limit holds for each
  // kind apart.
  Read read = ReadXml(Gpx11(tracks));
  ASSERT_EQ(read.runs.size(), 1u) << read.error.toStdString();
  QStringList expected;
  for (int i = 1; i <= 20; ++i) expected << QStringLiteral("Track %1 has no points; passed over.").arg(i);
  expected << QStringLiteral("And 5 more like the one above.")
           << QStringLiteral("Track 26: point 3 has no usable position and is left out of the distance.");
  EXPECT_EQ(read.notes, expected);
}

// One trackpoint of a TCX lap: its time, and where given its longitude on the
// equator and its odometer.
std::string Tp(const char* time, const char* lon, const char* odometer) {
  std::string point = std::string("<Trackpoint><Time>2024-06-02T") + time + "Z</Time>";
  if (lon) point += std::string("<Position><LatitudeDegrees>0</LatitudeDegrees><LongitudeDegrees>") + lon +
                    "</LongitudeDegrees></Position>";
  if (odometer) point += std::string("<DistanceMeters>") + odometer + "</DistanceMeters>";
  return point + "</Trackpoint>";
}
// The meters are the lap's own, unlike the odometer of its points. A case can therefore let the
// lap's totals and its trackpoints disagree.
std::string TcxLap(const char* start, const char* seconds, const char* meters, const std::string& points) {
  return std::string("<Lap StartTime=\"2024-06-02T") + start + "Z\"><TotalTimeSeconds>" + seconds +
         "</TotalTimeSeconds><DistanceMeters>" + meters +
         "</DistanceMeters><Intensity>Active</Intensity><TriggerMethod>Manual</TriggerMethod><Track>" + points +
         "</Track></Lap>";
}
std::string Tcx(const std::string& activities) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<TrainingCenterDatabase "
         "xmlns=\"http://www.garmin.com/xmlschemas/TrainingCenterDatabase/v2\"><Activities>" +
         activities + "</Activities></TrainingCenterDatabase>";
}
std::string TcxRun(const std::string& laps) {
  return "<Activity Sport=\"Running\"><Id>2024-06-02T06:00:00Z</Id>" + laps + "</Activity>";
}

// Along the equator 965.6 m is 0.0086838 degrees: laps of 0.6 miles each.
TEST(ForgivingTcxTest, MultisportLegsAndLapsThatDoNotCoverTheRecording) {
  TimeZone utc("UTC0");
  // A lap whose three sources agree: 300 s, 965.6 m by its total and its odometer, and the same
  // distance by longitude. What the cases add after it is then the sole cause of a different
  // result.
  const std::string firstLap = TcxLap("06:00:00", "300", "965.6", Tp("06:00:00", "0", "0") + Tp("06:05:00", "0.0086838", "965.6"));
  // The trackpoints replace the laps when they go clearly further and the positions bear the
  // odometer out. Laps of 300 + 325 s end at 10:25 and 1931.2 m, the points at 15:07 and 2896.8 m,
  // so 15:07 and 1.8 miles are taken. An odometer of 50000 m at an unmoved position, or one with
  // no positions, is not believed. The surplus has to reach both 100 m and 10 %. The transition
  // between two legs belongs to neither.
  const ForgivingCase cases[] = {
      {"a multisport session: each leg its own run",
       Tcx(R"(<MultiSportSession><Id>2024-06-01T07:00:00Z</Id>
  <FirstSport><Activity Sport="Biking"><Id>2024-06-01T07:00:00Z</Id>
    <Lap StartTime="2024-06-01T07:00:00Z"><TotalTimeSeconds>5400</TotalTimeSeconds><DistanceMeters>40000</DistanceMeters>
      <Intensity>Active</Intensity><TriggerMethod>Manual</TriggerMethod></Lap>
  </Activity></FirstSport>
  <NextSport>
    <Transition StartTime="2024-06-01T08:30:00Z"><TotalTimeSeconds>120</TotalTimeSeconds><DistanceMeters>50</DistanceMeters>
      <Intensity>Active</Intensity><TriggerMethod>Manual</TriggerMethod></Transition>
    <Activity Sport="Running"><Id>2024-06-01T08:32:00Z</Id>
      <Lap StartTime="2024-06-01T08:32:00Z"><TotalTimeSeconds>3585</TotalTimeSeconds><DistanceMeters>11426.3</DistanceMeters>
        <Intensity>Active</Intensity><TriggerMethod>Manual</TriggerMethod></Lap>
      <Notes>Brick</Notes>
    </Activity>
  </NextSport>
</MultiSportSession>)"),
       {{90, 0, 24, 9, "cycling"}, {59, 45, 7, 1, "running"}},
       {}},
      {"laps cut short: the recording's time and distance",
       Tcx(TcxRun(firstLap + TcxLap("06:05:00", "325", "965.6",
                                    Tp("06:10:25", "0.0173677", "1931.2") + Tp("06:15:07", "0.0260515", "2896.8")))),
       {{15, 7, 1, 8}},
       {"Activity 1: its laps (10:25, 1.2 mi) end before its trackpoints (15:07, 1.8 mi); the trackpoints' time and "
        "distance are taken."}},
      {"a broken odometer changes nothing",
       Tcx(TcxRun(firstLap + TcxLap("06:05:00", "325", "965.6",
                                    Tp("06:10:25", "0.0173677", "1931.2") + Tp("06:15:07", "0.0173677", "50000")))),
       {{10, 25, 1, 2}},
       {}},
      {"an odometer without positions changes nothing",
       Tcx(TcxRun(TcxLap("06:00:00", "625", "1931.2",
                         Tp("06:00:00", nullptr, "0") + Tp("06:10:25", nullptr, "1931.2") + Tp("06:15:07", nullptr, "2896.8")))),
       {{10, 25, 1, 2}},
       {}},
      // 16 % more, but 80 m.
      {"less than 100 m more changes nothing",
       Tcx(TcxRun(TcxLap("06:00:00", "300", "500", Tp("06:00:00", "0", "0") + Tp("06:06:00", "0.0052161", "580")))),
       {{5, 0, 0, 3}},
       {}},
      // 400 m more, but 8 %.
      {"less than 10 % more changes nothing",
       Tcx(TcxRun(TcxLap("06:00:00", "1500", "5000", Tp("06:00:00", "0", "0") + Tp("06:27:00", "0.0485634", "5400")))),
       {{25, 0, 3, 1}},
       {}},
      {"an activity without an Id before a good one",
       Tcx("<Activity Sport=\"Running\">" + kLap + "</Activity>" + TcxRun(firstLap)),
       {{5, 0, 0, 6}},
       {"Activity 1 has no Id; passed over."}},
      {"blanks before <?xml", "\n\n" + kTcx, {{25, 1, 3, 1}, {30, 0, 4, 0}}, {}},
      {"an undeclared prefix",
       "<tcx:TrainingCenterDatabase><tcx:Activities><tcx:Activity Sport=\"Running\"><tcx:Id>2024-05-01T06:00:00Z"
       "</tcx:Id><tcx:Lap><tcx:TotalTimeSeconds>60</tcx:TotalTimeSeconds><tcx:DistanceMeters>200</tcx:DistanceMeters>"
       "</tcx:Lap></tcx:Activity></tcx:Activities></tcx:TrainingCenterDatabase>",
       {{1, 0, 0, 1}},
       {}},
  };
  for (const ForgivingCase& c : cases) ExpectForgiven(c);
}

TEST(SportTest, TheSportOfEachRecording) {
  TimeZone utc("UTC0");
  const std::string points = "<trkseg>" + Pt("0", T("06:00:00").c_str()) + Pt("0.01", T("06:10:00").c_str()) + "</trkseg>";
  // The two lambdas put the same points under a type or under a name, so the sport can come from
  // nothing else. The name beside the type holds no sport word.
  auto typed = [&](const std::string& type) { return Gpx11("<trk><name>x</name><type>" + type + "</type>" + points + "</trk>"); };
  auto named = [&](const std::string& name) { return Gpx11("<trk><name>" + name + "</name>" + points + "</trk>"); };
  auto noted = [](const std::string& sport, const std::string& notes) {
    return "<TrainingCenterDatabase><Activities><Activity" + sport + "><Id>2024-05-01T06:00:00Z</Id>" + kLap +
           "<Notes>" + notes + "</Notes></Activity></Activities></TrainingCenterDatabase>";
  };
  auto tcx = [](const std::string& sport) {
    // Cuts the Sport attribute out of the text that Activity builds and puts the given one, or
    // nothing, in its place. The position is the length of the text before it; sizeof counts the
    // closing zero of a literal, hence the - 1. A change to the opening tags in Activity must be
    // made here too.
    return Activity("<Id>2024-05-01T06:00:00Z</Id>" + kLap).replace(sizeof "<TrainingCenterDatabase><Activities><Activity" - 1,
                                                                     sizeof " Sport=\"Running\"" - 1, sport);
  };
  // A type is compared without regard to case, outer blanks, and whether underscore, dash or blank
  // joins its words. A type that is missing or not known leaves the decision to the name, or to
  // the notes in TCX. There a sport word must stand whole, and a name that also speaks of a run
  // gives no sport, as does one without such a word.
  struct Case {
    const char* name;
    std::string xml;
    const char* sport;
  } cases[] = {
      {"running", typed("running"), "running"},
      {"Run", typed("Run"), "running"},
      {"trail running", typed("trail_running"), "running"},
      {"treadmill, in capitals and blanks", typed(" TREADMILL_RUNNING\n"), "running"},
      {"cycling", typed("cycling"), "cycling"},
      {"biking", typed("biking"), "cycling"},
      {"Ride", typed("Ride"), "cycling"},
      {"mountain biking with a blank", typed("mountain biking"), "cycling"},
      {"road-biking with a dash", typed("road-biking"), "cycling"},
      {"hiking", typed("hiking"), "hiking"},
      {"walking", typed("walking"), "walking"},
      {"swimming", typed("swimming"), "swimming"},
      {"open water swimming", typed("open_water_swimming"), "swimming"},
      {"Strava's run", typed("9"), "running"},
      {"Strava's ride", typed("1"), "cycling"},
      {"a number not known", typed("4"), ""},
      {"a word not known", typed("kayaking"), ""},
      {"no type", Gpx11("<trk>" + points + "</trk>"), ""},
      {"TCX Running", tcx(" Sport=\"Running\""), "running"},
      {"TCX Biking", tcx(" Sport=\"Biking\""), "cycling"},
      {"TCX Other", tcx(" Sport=\"Other\""), "other"},
      {"TCX without a sport", tcx(""), ""},
      // Without a type, a sport word of the name, whole and in any case.
      {"a phone's ride", named("Cycling 10/2/17 10:49 am"), "cycling"},
      {"a ride", named("Morning Ride"), "cycling"},
      {"a bike", named("bike-commute"), "cycling"},
      {"a walk", named("Evening WALK"), "walking"},
      {"a hike", named("Hike: the ridge"), "hiking"},
      {"a swim", named("swim"), "swimming"},
      {"skiing", named("Skiing in the Alps"), "skiing"},
      {"a paddle", named("Paddle, then lunch"), "paddling"},
      {"a word inside another", named("Bikeshed and skipping"), ""},
      {"a letter of UTF-8 after the word", named("ski\xC3\xABn"), ""},
      {"a run named with a bike", named("Run to the bike shop"), ""},
      {"a type before the name", Gpx11("<trk><name>Bike</name><type>running</type>" + points + "</trk>"), "running"},
      {"a type not known, a ride named", Gpx11("<trk><name>Ride</name><type>4</type>" + points + "</trk>"), "cycling"},
      {"TCX without a sport, its notes a ride", noted("", "Ride home"), "cycling"},
      {"TCX Running, its notes a bike", noted(" Sport=\"Running\"", "bike"), "running"},
  };
  for (const Case& c : cases) {
    Read read = ReadXml(c.xml);
    ASSERT_EQ(read.runs.size(), 1u) << c.name << ": " << read.error.toStdString();
    EXPECT_EQ(read.runs[0].sport, c.sport) << c.name;
  }
}

// What the preview makes of a track read: a ride by its name, a recording
// left running for days or hours at a standstill.
TEST(PreparedGpxTest, WhatCannotBeARunComesUnchecked) {
  TimeZone utc("UTC0");
  // Two points from 06:00 on: end sets the time and lon the distance, and so together the speed.
  auto track = [](const std::string& name, const char* end, const char* lon) {
    return Gpx11("<trk><name>" + name + "</name><trkseg>" + Pt("0", "2024-05-01T06:00:00Z") + Pt(lon, end) +
                 "</trkseg></trk>");
  };
  // The first two cases differ in the name alone, so the speed cannot be what unchecks the ride.
  // The 336 hours are 20160 minutes, which the log can still hold: the reader accepts the track
  // and leaves the doubt to the preview. 0.2794 degrees is 19.3 miles, and over 25.47 hours that
  // is 0.76 mph, shown as 0.8.
  struct Case {
    const char* name;
    std::string gpx;
    bool checked;
    const char* note;
  } cases[] = {
      // 13.7 miles in 55 minutes: 24.0 km/h, not fast enough to tell a ride.
      {"a phone's ride", track("Cycling 10/2/17 10:49 am", "2024-05-01T06:55:00Z", "0.19785"), false,
       "cycling, not a run"},
      {"a run of the same speed", track("Tempo", "2024-05-01T06:55:00Z", "0.19785"), true, ""},
      {"two weeks for 0.1 mile", track("Left on", "2024-05-15T06:00:00Z", "0.00145"), false,
       "336:00:00 long: a recording left running?"},
      {"25 hours for 19.3 miles", track("Left on", "2024-05-02T07:28:08Z", "0.2794"), false,
       "0.8 mph for 25:28:08: a recording left running?"},
  };
  for (Case& c : cases) {
    Read read = ReadXml(c.gpx);
    ASSERT_EQ(read.runs.size(), 1u) << c.name << ": " << read.error.toStdString();
    // PrepareFound works on the runs in place, and checked and the note are read from them
    // afterwards. The log given is empty, so nothing already logged can have a say in the result.
    PrepareFound(RunLog{}, read.runs);
    EXPECT_EQ(read.runs[0].checked, c.checked) << c.name;
    EXPECT_EQ(FoundNote(read.runs[0], ""), c.note) << c.name;
  }
}

// Comments, instructions and character data as long as they come, cut at
// every place a piece of the file can end: the same run, or the same refusal.
TEST(LongMarkupTest, HowTheBytesArriveNeverChangesWhatIsRead) {
  TimeZone utc("UTC0");
  const std::string track = "<trkseg>" + Pt("0", "2024-05-01T06:00:00Z") + Pt("0.01", "2024-05-01T06:05:00Z") + "</trkseg>";
  struct Case {
    const char* name;
    std::string xml;
    // One field serves both outcomes, and the error decides how it is read. A case that changes
    // sides still fails, because the comment of a run does not match the start of a refusal, nor
    // the other way round.
    const char* result;  // the run's comment, or the start of the refusal
  } cases[] = {
      {"comments and instructions everywhere",
       "<?xml version=\"1.0\"?><!-- a - b -><-? --><?pre x?y ?>\n<!DOCTYPE gpx [ <!-- in [the] \"subset\" -->"
       "<!ENTITY e \"<!-- not one -->\"> <?in the subset?> ]>\n<gpx><trk><name>A<!-- - caf\xC3\xA9 -->B<?p ??"
       "?>C<![CDATA[ <!-- kept --> & ]] ]]>D</name>" + track + "</trk><?post ?><!--\xE6\x97\xA5--></gpx><!--after-->",
       "ABC <!-- kept --> & ]] D"},
      {"an entity holding markup", "<!DOCTYPE gpx [<!ENTITY e \"x<!--y-->z\">]><gpx><trk><name>&e;</name>" + track +
       "</trk></gpx>", "xz"},
      {"two dashes in a comment", "<gpx><!-- a -- b --><trk>" + track + "</trk></gpx>", "The XML is broken on line 1: "},
      {"three dashes ending a comment", "<gpx><!-- a ---><trk>" + track + "</trk></gpx>", "The XML is broken on line 1: "},
      {"a comment not closed", "<gpx><trk>" + track + "</trk></gpx><!-- a", "The file ends before its XML is complete."},
      {"an instruction not closed", "<gpx><trk>" + track + "</trk></gpx><?a b", "The file ends before its XML is complete."},
      {"a declaration later on", "<gpx><?xml version=\"1.0\"?><trk>" + track + "</trk></gpx>", "The XML is broken on line 1: "},
      {"broken UTF-8 in a comment", "<gpx>\n<!-- \xC3( --><trk>" + track + "</trk></gpx>", "The XML is broken on line 2: "},
  };
  for (const Case& c : cases) {
    // The reading in one piece is the measure for the pieces below, whose refusals must match it
    // in full and not just in their beginning, line and parser text included.
    const Read whole = ReadXml(c.xml);
    // Trying every size from one byte to the whole text puts a cut at each place in turn, also
    // within the marks that open and close a comment, an instruction or a CDATA section. The cases
    // must stay short, since the bytes read grow with the square of their length.
    for (std::size_t piece = 1; piece <= c.xml.size(); ++piece) {
      Read read = ReadXml(c.xml, piece);
      if (read.error.isEmpty()) {
        ASSERT_EQ(read.runs.size(), 1u) << c.name << " in pieces of " << piece;
        EXPECT_EQ(read.runs[0].run.comment, c.result) << c.name << " in pieces of " << piece;
      } else {
        EXPECT_TRUE(read.error.startsWith(QString::fromUtf8(c.result)))
            << c.name << " in pieces of " << piece << ": " << read.error.toStdString();
        EXPECT_EQ(read.error, whole.error) << c.name << " in pieces of " << piece;
      }
    }
  }
}

long PeakRssKilobytes() {
  // ru_maxrss is the highest use so far and never falls; Linux gives it in kilobytes. The
  // difference of two readings is what the peak rose by in between, and 0 when the use stayed
  // below an earlier peak.
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// A track beside 8 MB of comment, character data or instruction is read, and
// the reader never holds the passage: the process's peak grows by far less.
TEST(LongMarkupTest, ALongPassageIsReadInBoundedMemory) {
#if defined(__SANITIZE_ADDRESS__)
  constexpr bool kMeasured = false;  // freed pieces stay in the sanitizer's quarantine
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  // Clang answers through __has_feature. The question stands in an inner #if because a
  // preprocessor without that macro could not parse it on the same line as the test for its
  // existence.
  constexpr bool kMeasured = false;
#else
  constexpr bool kMeasured = true;
#endif
#else
  constexpr bool kMeasured = true;
#endif
  TimeZone utc("UTC0");
  // The passage is far larger than the growth allowed below: 8192 kB against 3072 kB. A reader
  // that held it would break the limit, while a few pieces of 256 kB fit under it.
  constexpr std::size_t kPassage = 8 * 1024 * 1024, kPiece = 256 * 1024;
  struct Case {
    const char* name;
    const char* open;
    const char* close;
  } cases[] = {
      {"comment", "<!--", "-->"},
      {"character data", "<![CDATA[", "]]>"},
      {"instruction", "<?note ", "?>"},
      {"comment in the document type", "<!DOCTYPE gpx [<!--", "-->]>"},
  };
  // One piece of every kind of line a passage can hold, made once.
  std::string line = "caf\xC3\xA9 - \xE6\x97\xA5 <b> & x ? -\n";
  // Whole lines only, so no piece ends within a character: 10922 lines of 24 bytes make 262128,
  // just under the 262144 of kPiece.
  QByteArray piece;
  while (static_cast<std::size_t>(piece.size()) + line.size() <= kPiece) piece.append(line.data(), static_cast<qsizetype>(line.size()));
  const std::string head = "<?xml version=\"1.0\"?>\n";
  const std::string track = "<trk><name>Long</name><trkseg>" + Pt("0", "2024-05-01T06:00:00Z") +
                            Pt("0.01", "2024-05-01T06:05:00Z") + "</trkseg></trk>";
  for (const Case& c : cases) {
    // A document type has to come before the root element, so there the track follows the passage.
    // In the other cases it stands before it, within the root.
    const bool inDoctype = std::string(c.open).starts_with("<!DOCTYPE");
    // Read after the piece and the track are built and before the reader exists, so that their
    // memory does not count. The reader is fed directly here, as ReadXml would need the whole text
    // in one string and would read it a second time.
    const long before = PeakRssKilobytes();
    XmlRunReader reader;
    reader.feed(QByteArray::fromStdString(head + (inDoctype ? "" : "<gpx>" + track) + c.open));
    // The same piece is fed again and again until at least kPassage bytes are through. As it is a
    // little shorter than kPiece, this takes 33 rounds and not 32.
    for (std::size_t fed = 0; fed < kPassage; fed += static_cast<std::size_t>(piece.size())) reader.feed(piece);
    reader.feed(QByteArray::fromStdString(std::string(c.close) + (inDoctype ? "<gpx>" + track : "") + "</gpx>\n"));
    reader.finish();
    const long grownKb = PeakRssKilobytes() - before;
    ASSERT_TRUE(reader.error().isEmpty()) << c.name << ": " << reader.error().toStdString();
    ASSERT_EQ(reader.runs().size(), 1u) << c.name;
    EXPECT_EQ(reader.runs()[0].run.comment, "Long") << c.name;
    // The run is checked in either kind of build; just the memory limit is left out where the
    // measure would mean nothing.
    if (kMeasured) {
      EXPECT_LT(grownKb, 3 * 1024) << c.name << ": the peak grew by " << grownKb << " kB";
    }
  }
}

// Entities of the document's own declarations are expanded, within a limit;
// nothing outside the file is read.
TEST(EntityTest, OwnEntitiesAreExpandedWithinALimit) {
  TimeZone utc("UTC0");
  // Puts the declarations into the document type and the name into an otherwise good track, so
  // that a refusal can come from the entities alone.
  auto named = [](const std::string& declarations, const std::string& name) {
    return "<!DOCTYPE gpx [" + declarations + "]><gpx><trk><name>" + name + "</name><trkseg>" +
           Pt("0", "2024-05-01T06:00:00Z") + Pt("0.01", "2024-05-01T06:05:00Z") + "</trkseg></trk></gpx>";
  };
  std::string laughs = "<!ENTITY a0 \"ha\">";
  // Each entity is ten references to the one before it, starting from two letters: a1 is 20
  // characters, a2 is 200, and a12 would be 2 000 000 000 000. A few kilobytes of file thus ask
  // for more than memory could hold, and the reader must stop before it expands them.
  for (int i = 1; i <= 12; ++i) {
    std::string refs;
    for (int j = 0; j < 10; ++j) refs += "&a" + std::to_string(i - 1) + ";";
    laughs += "<!ENTITY a" + std::to_string(i) + " \"" + refs + "\">";
  }
  const std::string limit = "The XML is broken on line 1: Entity expands to more characters than the entity expansion limit.";
  // A text of 5000 characters written out in one entity is accepted, and the comment is then cut
  // to kMaxCommentChars, the leading y included. 3000 characters used twice through another entity
  // make 6000 and are refused. The reference to a file outside leaves nothing behind, so a and b
  // stand side by side.
  struct Case {
    const char* name;
    std::string xml;
    std::string result;  // the run's comment, or the refusal
    // Tells how result is to be read. A refusal is compared in full here, since its text is known
    // to the last character, and a run by its comment.
    bool refused;
  } cases[] = {
      {"an entity", named("<!ENTITY n \"Morning\">", "&n; run"), "Morning run", false},
      {"through a parameter entity", named("<!ENTITY % p \"<!ENTITY n 'Hill'>\"> %p;", "&n;"), "Hill", false},
      {"an entity made of entities", named("<!ENTITY a \"ab\"><!ENTITY b \"&a;-&a;\">", "&b;"), "ab-ab", false},
      {"a long entity of its own", named("<!ENTITY a \"" + std::string(5000, 'x') + "\">", "y&a;"),
       "y" + std::string(kMaxCommentChars - 1, 'x'), false},
      {"too long made of entities", named("<!ENTITY a \"" + std::string(3000, 'x') + "\"><!ENTITY b \"&a;&a;\">", "&b;"),
       limit, true},
      {"a billion laughs", named(laughs, "&a12;"), limit, true},
      {"an outside entity is not read", named("<!ENTITY x SYSTEM \"file:///etc/hostname\">", "a&x;b"), "ab", false},
  };
  for (const Case& c : cases) {
    Read read = ReadXml(c.xml);
    if (c.refused) {
      EXPECT_EQ(read.error.toStdString(), c.result) << c.name;
    } else {
      ASSERT_EQ(read.runs.size(), 1u) << c.name << ": " << read.error.toStdString();
      EXPECT_EQ(read.runs[0].run.comment, c.result) << c.name;
    }
  }
}

}  // namespace
}  // namespace stw

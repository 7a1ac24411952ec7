// The GPX and TCX readers on small recordings written after the formats'
// schemas: what each track or activity becomes, the local date under several
// time zones, and every recording that must be refused whole.

#include "exchange/xmlruns.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cstdlib>
#include <ctime>
#include <string>

namespace stw {
namespace {

struct Read {
  std::vector<FoundRun> runs;
  QString error;
};

// Fed in pieces of the given size, as a file arrives.
Read ReadXml(const std::string& xml, std::size_t piece = 0) {
  XmlRunReader reader;
  if (piece == 0) piece = xml.size() + 1;
  for (std::size_t at = 0; at < xml.size(); at += piece)
    reader.Feed(QByteArray::fromStdString(xml.substr(at, piece)));
  reader.Finish();
  return {reader.failed() ? std::vector<FoundRun>{} : reader.runs(), reader.error()};
}

// Sets the desktop's time zone for the length of a test.
class TimeZone {
 public:
  explicit TimeZone(const char* tz) {
    if (const char* old = std::getenv("TZ")) old_ = old;
    setenv("TZ", tz, 1);
    tzset();
  }
  ~TimeZone() {
    if (old_) setenv("TZ", old_->c_str(), 1);
    else unsetenv("TZ");
    tzset();
  }

 private:
  std::optional<std::string> old_;
};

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

TEST(GpxTest, OneTrackIsOneRun) {
  TimeZone utc("UTC0");
  for (std::size_t piece : {std::size_t{0}, std::size_t{1}, std::size_t{64}}) {
    Read read = ReadXml(kOneTrack, piece);
    ASSERT_TRUE(read.error.isEmpty()) << read.error.toStdString();
    ASSERT_EQ(read.runs.size(), 1u);
    const RunRecord& run = read.runs[0].run;
    EXPECT_EQ(run.month, "May ");
    EXPECT_EQ(run.day, 1);
    EXPECT_EQ(run.year, 2024);
    EXPECT_EQ(run.minutes, 60);
    EXPECT_EQ(run.seconds, 5.0f);
    EXPECT_EQ(run.miles, 6);  // 11119.5 m is 6.91 miles
    EXPECT_EQ(run.tenths, 9.0f);
    EXPECT_EQ(run.comment, "Caf\xE9 loop & back");
    EXPECT_EQ(run.kind, "T");
    EXPECT_FALSE(read.runs[0].commentChanged);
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
  EXPECT_EQ(read.runs[0].run.miles, 6);
  EXPECT_EQ(read.runs[0].run.tenths, 9.0f);
  EXPECT_EQ(read.runs[0].run.comment, "Track with two segments");
  // A point without a time still counts for the distance: 2223.9 m.
  EXPECT_EQ(read.runs[1].run.day, 3);
  EXPECT_EQ(read.runs[1].run.minutes, 10);
  EXPECT_EQ(read.runs[1].run.miles, 1);
  EXPECT_EQ(read.runs[1].run.tenths, 4.0f);
  EXPECT_EQ(read.runs[1].run.comment, "only a cmt: ??");
  EXPECT_TRUE(read.runs[1].commentChanged);
}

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
  EXPECT_EQ(read.runs[0].run.miles, 0);  // 1000.8 m
  EXPECT_EQ(read.runs[0].run.tenths, 6.0f);
  EXPECT_EQ(read.runs[0].run.comment, "Old watch");
}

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
  EXPECT_EQ(first.comment, "Intervals, then home");
  const RunRecord& second = read.runs[1].run;
  EXPECT_EQ(second.day, 5);
  EXPECT_EQ(second.minutes, 30);
  EXPECT_EQ(second.miles, 4);
  EXPECT_EQ(second.tenths, 0.0f);
  EXPECT_EQ(second.comment, "");
}

TEST(LocalDateTest, TheDateIsTheDesktopsDateOfTheStart) {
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
    TimeZone zone(c.zone);
    std::string gpx = Gpx11(std::string("<trk><trkseg><trkpt lat=\"0\" lon=\"0\"><time>") + c.start +
                            "</time></trkpt><trkpt lat=\"0\" lon=\"0.01\"><time>" + c.end +
                            "</time></trkpt></trkseg></trk>");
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
std::string Pt(const char* lon, const char* time) {
  return std::string("<trkpt lat=\"0\" lon=\"") + lon + "\">" + (time ? std::string("<time>") + time + "</time>" : "") +
         "</trkpt>";
}
std::string Activity(const std::string& inner) {
  return "<TrainingCenterDatabase><Activities><Activity Sport=\"Running\">" + inner +
         "</Activity></Activities></TrainingCenterDatabase>";
}
const std::string kLap = "<Lap><TotalTimeSeconds>60</TotalTimeSeconds><DistanceMeters>200</DistanceMeters></Lap>";
const std::string kId = "<Id>2024-05-01T06:00:00Z</Id>";

TEST(BadRecordingTest, AnyBadTrackOrActivityRefusesTheFile) {
  TimeZone utc("UTC0");
  const std::string good = Pt("0", "2024-05-01T06:00:00Z") + Pt("0.01", "2024-05-01T06:05:00Z");
  struct Case {
    const char* name;
    std::string xml;
    const char* error;  // the reason begins with this
  } cases[] = {
      {"empty", "", "The file holds no XML."},
      {"only blanks", "  \r\n ", "The file holds no XML."},
      {"not XML", "Date,Time\r\n1995-01-01,35:00\r\n", "This is not an XML file: "},
      {"binary", std::string("\x89PNG\r\n\x1A\n\0\0", 10), "This is not an XML file: "},
      {"another kind of XML", "<?xml version=\"1.0\"?><kml><Document/></kml>",
       "This XML file is neither GPX nor TCX: it begins with <kml>."},
      {"cut short", kOneTrack.substr(0, kOneTrack.size() / 2), "The file ends before its XML is complete."},
      {"broken XML", Gpx11("<trk><trkseg></trk>"), "The XML is broken on line "},
      {"no tracks", Gpx11("<rte><rtept lat=\"0\" lon=\"0\"/></rte>"), "The GPX file holds no tracks."},
      {"no timestamps", Track(Pt("0", nullptr) + Pt("0.01", nullptr)), "Track 1 has no timestamps."},
      {"one timestamp", Track(Pt("0", "2024-05-01T06:00:00Z") + Pt("0.01", nullptr)),
       "Track 1 has only one timestamp."},
      {"one point", Track(Pt("0", "2024-05-01T06:00:00Z")), "Track 1 has only one point."},
      {"no points", Gpx11("<trk><trkseg>" + good + "</trkseg></trk><trk><trkseg/></trk>"), "Track 2 has no points."},
      {"times backwards",
       Track(Pt("0", "2024-05-01T06:00:00Z") + Pt("0.01", "2024-05-01T06:05:00Z") + Pt("0.02", "2024-05-01T06:04:59Z")),
       "The times of track 1 run backwards at point 3."},
      {"backwards into a later segment",
       Gpx11("<trk><trkseg>" + good + "</trkseg><trkseg>" + Pt("0", "2024-05-01T05:00:00Z") + "</trkseg></trk>"),
       "The times of track 1 run backwards at point 3."},
      {"a time that is not one", Track(Pt("0", "2024-05-01T06:00:00Z") + Pt("0.01", "yesterday")),
       "Point 2 of track 1 has the time \"yesterday\", which is not a date and time."},
      {"no position", Track("<trkpt lon=\"0\"><time>2024-05-01T06:00:00Z</time></trkpt>" + Pt("0.01", "2024-05-01T06:05:00Z")),
       "Point 1 of track 1 has no readable position."},
      {"off the globe", Track("<trkpt lat=\"95\" lon=\"0\"><time>2024-05-01T06:00:00Z</time></trkpt>"),
       "Point 1 of track 1 has a position off the globe."},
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
  };
  for (const Case& c : cases) {
    Read read = ReadXml(c.xml);
    EXPECT_TRUE(read.runs.empty()) << c.name;
    EXPECT_TRUE(read.error.startsWith(QString::fromUtf8(c.error))) << c.name << ": " << read.error.toStdString();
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
    const Read whole = ReadXml(c.xml);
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
  constexpr bool kMeasured = false;
#else
  constexpr bool kMeasured = true;
#endif
#else
  constexpr bool kMeasured = true;
#endif
  TimeZone utc("UTC0");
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
  QByteArray piece;
  while (static_cast<std::size_t>(piece.size()) + line.size() <= kPiece) piece.append(line.data(), static_cast<qsizetype>(line.size()));
  const std::string head = "<?xml version=\"1.0\"?>\n";
  const std::string track = "<trk><name>Long</name><trkseg>" + Pt("0", "2024-05-01T06:00:00Z") +
                            Pt("0.01", "2024-05-01T06:05:00Z") + "</trkseg></trk>";
  for (const Case& c : cases) {
    const bool inDoctype = std::string(c.open).starts_with("<!DOCTYPE");
    const long before = PeakRssKilobytes();
    XmlRunReader reader;
    reader.Feed(QByteArray::fromStdString(head + (inDoctype ? "" : "<gpx>" + track) + c.open));
    for (std::size_t fed = 0; fed < kPassage; fed += static_cast<std::size_t>(piece.size())) reader.Feed(piece);
    reader.Feed(QByteArray::fromStdString(std::string(c.close) + (inDoctype ? "<gpx>" + track : "") + "</gpx>\n"));
    reader.Finish();
    const long grownKb = PeakRssKilobytes() - before;
    ASSERT_TRUE(reader.error().isEmpty()) << c.name << ": " << reader.error().toStdString();
    ASSERT_EQ(reader.runs().size(), 1u) << c.name;
    EXPECT_EQ(reader.runs()[0].run.comment, "Long") << c.name;
    if (kMeasured) {
      EXPECT_LT(grownKb, 3 * 1024) << c.name << ": the peak grew by " << grownKb << " kB";
    }
  }
}

// Entities of the document's own declarations are expanded, within a limit;
// nothing outside the file is read.
TEST(EntityTest, OwnEntitiesAreExpandedWithinALimit) {
  TimeZone utc("UTC0");
  auto named = [](const std::string& declarations, const std::string& name) {
    return "<!DOCTYPE gpx [" + declarations + "]><gpx><trk><name>" + name + "</name><trkseg>" +
           Pt("0", "2024-05-01T06:00:00Z") + Pt("0.01", "2024-05-01T06:05:00Z") + "</trkseg></trk></gpx>";
  };
  std::string laughs = "<!ENTITY a0 \"ha\">";
  for (int i = 1; i <= 12; ++i) {
    std::string refs;
    for (int j = 0; j < 10; ++j) refs += "&a" + std::to_string(i - 1) + ";";
    laughs += "<!ENTITY a" + std::to_string(i) + " \"" + refs + "\">";
  }
  const std::string limit = "The XML is broken on line 1: Entity expands to more characters than the entity expansion limit.";
  struct Case {
    const char* name;
    std::string xml;
    std::string result;  // the run's comment, or the refusal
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

// The table of formats: which format a file's name or, failing that, its first
// bytes choose, the refusal of a file no format claims, and the open dialog's
// filter made from the table.

#include "exchange/filehead.h"
#include "exchange/formats.h"
#include "exchange/runfile.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <string>

namespace stw {
namespace {

const QString kNotAKind =
    QStringLiteral("It is not a file of a kind the program reads (GPX, TCX or exported CSV runs).");

QString NameOf(const RunFormat* format) { return format ? format->name : QStringLiteral("none"); }

TEST(FormatTableTest, TheSuffixChoosesInAnyCase) {
  struct Case {
    const char* suffix;
    const char* format;
  } cases[] = {
      {"gpx", "GPX"}, {"GPX", "GPX"}, {"tcx", "TCX"}, {"Tcx", "TCX"}, {"csv", "exported CSV runs"},
      {"xml", "none"}, {"txt", "none"}, {"", "none"}, {"gz", "none"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(NameOf(FormatOfSuffix(QString::fromLatin1(c.suffix))), QString::fromLatin1(c.format)) << c.suffix;
}

TEST(FormatTableTest, TheFirstBytesChooseWhenTheNameDoesNot) {
  struct Case {
    const char* name;
    std::string head;
    const char* format;
  } cases[] = {
      {"gpx root", "<gpx version=\"1.1\">", "GPX"},
      {"gpx after mark, declaration, comment and doctype",
       "\xEF\xBB\xBF  <?xml version=\"1.0\"?>\r\n<!-- <TrainingCenterDatabase> -->\n<!DOCTYPE gpx>\n<gpx>", "GPX"},
      {"doctype with an internal subset", "<!DOCTYPE gpx [ <!ENTITY a \"b\"> ]><gpx/>", "GPX"},
      {"namespace prefix", "<?xml version=\"1.0\"?><g:gpx xmlns:g=\"http://www.topografix.com/GPX/1/1\">", "GPX"},
      {"tcx root", "<?xml version=\"1.0\"?>\n<TrainingCenterDatabase\n  xmlns=\"x\">", "TCX"},
      {"csv header", "Run,Date,Minutes", "exported CSV runs"},
      {"csv header after mark", "\xEF\xBB\xBFRun,Date", "exported CSV runs"},
      {"quoted csv header", "\"Run\",\"Date\"", "exported CSV runs"},
      {"another kind of XML", "<?xml version=\"1.0\"?><kml><Document/></kml>", "none"},
      {"root name cut off", "<?xml version=\"1.0\"?><gp", "none"},
      {"declaration never closed", "<?xml version=\"1.0\"", "none"},
      {"a word that begins like the header", "Runner,Date\r\n", "none"},
      {"the header's first field cut off", "Run", "none"},
      {"someone else's CSV", "Date,Time\r\n1995-01-01,35:00\r\n", "none"},
      {"text before the root", "hello <gpx>", "none"},
      {"picture", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16), "none"},
      {"nothing", "", "none"},
  };
  for (const Case& c : cases) EXPECT_EQ(NameOf(FormatClaiming(c.head)), QString::fromLatin1(c.format)) << c.name;
}

TEST(FormatTableTest, TheFilterAndTheRefusalNameTheKindsOfTheTable) {
  EXPECT_EQ(ImportFilter(), QStringLiteral("Runs (*.gpx *.tcx *.csv);;GPX tracks (*.gpx);;TCX activities (*.tcx);;"
                                           "Exported runs (*.csv);;All files (*)"));
  EXPECT_EQ(NotAKindReadReason(), kNotAKind);
}

class FormatFileTest : public ::testing::Test {
 protected:
  FileOutcome Read(const char* name, const std::string& bytes) {
    QString path = dir_.filePath(QString::fromLatin1(name));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    file.close();
    RunFileReading reading(path);
    while (reading.Step()) {
    }
    return reading.Take();
  }
  QTemporaryDir dir_;
};

const std::string kTcx =
    "<?xml version=\"1.0\"?>\n<TrainingCenterDatabase><Activities><Activity Sport=\"Running\">"
    "<Id>2024-05-01T06:00:00Z</Id><Lap><TotalTimeSeconds>1800</TotalTimeSeconds>"
    "<DistanceMeters>5000</DistanceMeters></Lap></Activity></Activities></TrainingCenterDatabase>\n";
const std::string kGpx =
    "<gpx><trk><trkseg><trkpt lat=\"0\" lon=\"0\"><time>2024-05-01T06:00:00Z</time></trkpt>"
    "<trkpt lat=\"0\" lon=\"0.01\"><time>2024-05-01T06:05:00Z</time></trkpt></trkseg></trk></gpx>";
const std::string kCsv =
    "Run,Date,Minutes,Seconds,Miles,Tenths,Distance (mi),Distance (km),Time,Pace (min/mi),Comment,Kind\r\n"
    "1,1995-01-15,35,20,5,0,5.00,8.05,0:35:20,7:04,,Training\r\n";

TEST_F(FormatFileTest, AFileNoFormatClaimsIsRefusedNamingTheKindsRead) {
  struct Case {
    const char* name;
    std::string bytes;
    QString error;  // empty when one run is read
  } cases[] = {
      {"activity.xml", kTcx, {}},
      {"track.xml", kGpx, {}},
      {"export.txt", kCsv, {}},
      {"noname", kGpx, {}},
      // A name of the program's own still goes to its reader, whatever the bytes.
      {"picture.gpx", std::string("\x89PNG\r\n\x1A\n\0\0", 10), QStringLiteral("This is not an XML file: ")},
      {"picture.png", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16), kNotAKind},
      {"places.xml", "<?xml version=\"1.0\"?><kml><Document/></kml>", kNotAKind},
      {"notes.txt", "Date,Time\r\n1995-01-01,35:00\r\n", kNotAKind},
      {"empty.txt", "", QStringLiteral("The file is empty.")},
  };
  for (const Case& c : cases) {
    FileOutcome out = Read(c.name, c.bytes);
    if (c.error.isEmpty()) {
      EXPECT_TRUE(out.error.isEmpty()) << c.name << ": " << out.error.toStdString();
      EXPECT_EQ(out.runs.size(), 1u) << c.name;
    } else {
      EXPECT_TRUE(c.error.endsWith(QLatin1Char(' ')) ? out.error.startsWith(c.error) : out.error == c.error)
          << c.name << ": " << out.error.toStdString();
      EXPECT_TRUE(out.runs.empty()) << c.name;
    }
  }
}

}  // namespace
}  // namespace stw

// Reading a chosen file piece by piece: which reader takes it, the files that
// no format claims, and the files refused before they are read.

#include "../logic/fit_writer.h"
#include "exchange/fit.h"
#include "exchange/formats.h"
#include "exchange/runfile.h"
#include "../support/timezone.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace stw {
namespace {

class RunFileTest : public ::testing::Test {
 protected:
  QString write(const char* name, const std::string& bytes) {
    QString path = dir_.filePath(QString::fromLatin1(name));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    return path;
  }
  static FileOutcome readToEnd(const QString& path, int* steps = nullptr) {
    RunFileReading reading(path);
    int n = 0;
    while (reading.step()) ++n;
    if (steps) *steps = n;
    EXPECT_TRUE(reading.done());
    return reading.take();
  }
  QTemporaryDir dir_;
};

const std::string kCsv =
    "\xEF\xBB\xBFRun,Date,Minutes,Seconds,Miles,Tenths,Distance (mi),Distance (km),Time,Pace (min/mi),Comment,Kind\r\n"
    "1,1995-01-15,35,20,5,0,5.00,8.05,0:35:20,7:04,,Training\r\n";
const std::string kGpx =
    "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" creator=\"by hand\" xmlns=\"http://www.topografix.com/GPX/1/1\">"
    "<trk><trkseg><trkpt lat=\"0\" lon=\"0\"><time>2024-05-01T06:00:00Z</time></trkpt>"
    "<trkpt lat=\"0\" lon=\"0.01\"><time>2024-05-01T06:05:00Z</time></trkpt></trkseg></trk></gpx>\n";

TEST_F(RunFileTest, TheNameOrElseTheFirstByteChoosesTheReader) {
  struct Case {
    const char* name;
    const std::string& bytes;
    const char* error;  // empty when one run is read
  } cases[] = {
      {"log.csv", kCsv, ""},
      {"LOG.CSV", kCsv, ""},
      {"run.gpx", kGpx, ""},
      {"run.TCX", kGpx, ""},  // the root element says which format it is
      {"run.xml", kGpx, ""},
      {"export.txt", kCsv, ""},
      {"run.gpx.csv", kGpx, "Its first line is not the header of the program's own export."},
      {"log.gpx", kCsv, "This is not an XML file: "},
      {"header.csv", kCsv.substr(0, kCsv.find("\r\n") + 2), "It holds no runs."},
      {"empty.gpx", "", "The file holds no XML."},
      {"empty.csv", "", "The file is empty."},
  };
  for (const Case& c : cases) {
    FileOutcome out = readToEnd(write(c.name, c.bytes));
    EXPECT_TRUE(*c.error ? out.error.startsWith(QString::fromLatin1(c.error)) : out.error.isEmpty())
        << c.name << ": " << out.error.toStdString();
    EXPECT_EQ(out.runs.size(), *c.error ? 0u : 1u) << c.name;
    EXPECT_TRUE(out.path.endsWith(QString::fromLatin1(c.name))) << c.name;
  }
}

const std::string kTcx =
    "<?xml version=\"1.0\"?>\n<TrainingCenterDatabase><Activities><Activity Sport=\"Running\">"
    "<Id>2024-05-01T06:00:00Z</Id><Lap><TotalTimeSeconds>1800</TotalTimeSeconds>"
    "<DistanceMeters>5000</DistanceMeters></Lap></Activity></Activities></TrainingCenterDatabase>\n";

TEST_F(RunFileTest, AFileNoFormatClaimsIsRefusedNamingTheKindsRead) {
  const QString notAKind = NotAKindReadReason();
  struct Case {
    const char* name;
    std::string bytes;
    QString error;  // empty when one run is read; one ending in a blank is the start of the reason
  } cases[] = {
      {"activity.xml", kTcx, {}},
      {"noname", kGpx, {}},
      // A name of the program's own still goes to its reader, whatever the bytes.
      {"picture.gpx", std::string("\x89PNG\r\n\x1A\n\0\0", 10), QStringLiteral("This is not an XML file: ")},
      {"picture.png", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16), notAKind},
      {"drawing.xml", "<?xml version=\"1.0\"?><svg xmlns=\"http://www.w3.org/2000/svg\"><rect/></svg>", notAKind},
      {"notes.txt", "Date,Time\r\n1995-01-01,35:00\r\n", notAKind},
      {"empty.txt", "", QStringLiteral("The file is empty.")},
  };
  for (const Case& c : cases) {
    FileOutcome out = readToEnd(write(c.name, c.bytes));
    if (c.error.isEmpty())
      EXPECT_TRUE(out.error.isEmpty()) << c.name << ": " << out.error.toStdString();
    else
      EXPECT_TRUE(c.error.endsWith(QLatin1Char(' ')) ? out.error.startsWith(c.error) : out.error == c.error)
          << c.name << ": " << out.error.toStdString();
    EXPECT_EQ(out.runs.size(), c.error.isEmpty() ? 1u : 0u) << c.name;
  }
}

// A watch whose clock was never set leaves its run to be dated by the file's
// last change, whichever way the file's format was told.
TEST_F(RunFileTest, ARunWithoutADateOfItsOwnTakesTheFilesModificationDate) {
  test::TimeZone utc("UTC0");
  const QDateTime june3 = QDateTime::fromSecsSinceEpoch(1717416000, Qt::UTC);  // 2024-06-03T12:00:00Z
  for (const char* name : {"unset.fit", "download"}) {
    const QString path = write(name, test::ClockNeverSetRun());
    {
      QFile file(path);
      ASSERT_TRUE(file.open(QIODevice::ReadWrite));
      ASSERT_TRUE(file.setFileTime(june3, QFileDevice::FileModificationTime));
    }
    FileOutcome out = readToEnd(path);
    ASSERT_EQ(out.runs.size(), 1u) << name << ": " << out.error.toStdString();
    EXPECT_TRUE(out.runs[0].clockNotSet) << name;
    EXPECT_EQ(FoundDateText(out.runs[0].run), "June 3, 2024") << name;
  }
}

TEST_F(RunFileTest, ALargeFileIsReadInPieces) {
  std::string gpx = "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" creator=\"by hand\"><trk><trkseg>\n";
  auto two = [](int v) { return (v < 10 ? "0" : "") + std::to_string(v); };
  for (int i = 0; i < 20000; ++i)
    gpx += "<trkpt lat=\"0\" lon=\"" + std::to_string(i * 0.00001) + "\"><time>2024-05-01T" + two(6 + i / 3600) + ":" +
           two(i / 60 % 60) + ":" + two(i % 60) + "Z</time></trkpt>\n";
  gpx += "</trkseg></trk></gpx>\n";
  int steps = 0;
  FileOutcome out = readToEnd(write("long.gpx", gpx), &steps);
  EXPECT_TRUE(out.error.isEmpty()) << out.error.toStdString();
  EXPECT_GT(steps, static_cast<int>(gpx.size() / (512 * 1024)));
  ASSERT_EQ(out.runs.size(), 1u);
  EXPECT_EQ(out.runs[0].run.minutes, 333);  // 19999 s
}

TEST_F(RunFileTest, RefusesUnreadableAndOversizedFilesUnread) {
  // Sparse: it takes no room on disk and is never read.
  QString huge = dir_.filePath(QStringLiteral("huge.gpx"));
  {
    QFile file(huge);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(file.resize(kMaxImportBytes + 1024 * 1024));
  }
  QDir(dir_.path()).mkdir(QStringLiteral("folder.gpx"));
  struct Case {
    QString path;
    const char* error;
  } cases[] = {
      {huge, "It is 101 MB, larger than any recording of a run (at most 100 MB are read)."},
      {dir_.filePath(QStringLiteral("folder.gpx")), "It is a folder, not a file."},
      {dir_.filePath(QStringLiteral("missing.tcx")), "It could not be opened: "},
  };
  for (const Case& c : cases) {
    RunFileReading reading(c.path);
    EXPECT_FALSE(reading.step());
    EXPECT_EQ(reading.bytesRead(), 0);
    FileOutcome out = reading.take();
    EXPECT_TRUE(out.error.startsWith(QString::fromLatin1(c.error))) << out.error.toStdString();
    EXPECT_TRUE(out.runs.empty());
  }
}

// A hostile FIT of 4 MB: a run, then empty files chained after it.
std::string FitStorm() {
  test::FitWriter w;
  test::DefineSession(w, 1);
  w.data(1, {test::FitTime(1714543200) + 3600, test::FitTime(1714543200), 1, 0, 1800000, 1800000, 500000});
  return test::ChainedFitStorm(w.file(), 4 << 16);
}

// A cancelled import's worker stops at the next piece it reads: between the
// pieces of the file, and inside the decoding of a whole FIT at its end.
TEST_F(RunFileTest, ACancelStopsTheReadingAtItsNextPiece) {
  const std::string storm = FitStorm();
  const QString path = write("storm.fit", storm);
  bool cancel = false;
  RunFileReading reading(path);
  reading.stopWhen([&cancel] { return cancel; });
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(reading.step()) << i;  // opened, then two pieces
  const qint64 read = reading.bytesRead();
  EXPECT_EQ(read, 512 * 1024);
  cancel = true;
  EXPECT_FALSE(reading.step());
  EXPECT_TRUE(reading.done());
  EXPECT_TRUE(reading.cancelled());
  EXPECT_EQ(reading.bytesRead(), read);
  FileOutcome outcome = reading.take();
  EXPECT_EQ(outcome.error, CancelledReason());
  EXPECT_TRUE(outcome.runs.empty());

  // The file whole, the cancel comes while it is decoded: it is asked at the
  // start and once a piece, and the decoding ends at the first asking after it.
  const RunFormat* fit = FormatOfSuffix(u"fit");
  ASSERT_NE(fit, nullptr);
  std::unique_ptr<RunReader> reader = fit->makeReader();
  int asked = 0;
  reader->stopWhen([&asked] { return ++asked == 3; });
  reader->feed(QByteArray::fromStdString(storm));
  reader->finish();
  EXPECT_EQ(reader->error(), CancelledReason());
  EXPECT_TRUE(reader->runs().empty());
  EXPECT_EQ(asked, 3);

  // Not cancelled, the same reader asks as it goes and reads the run.
  reader = fit->makeReader();
  asked = 0;
  reader->stopWhen([&asked] { return ++asked < 0; });
  reader->feed(QByteArray::fromStdString(storm));
  reader->finish();
  EXPECT_FALSE(reader->failed()) << reader->error().toStdString();
  EXPECT_EQ(reader->runs().size(), 1u);
  EXPECT_EQ(asked, static_cast<int>(storm.size() / kFitCancelCheckBytes) + 1);
}

}  // namespace
}  // namespace stw

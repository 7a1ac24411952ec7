// Archives chosen for import, read as streams through RunFileReading: a
// service's export (recordings, gzipped or not, beside files of its own), a
// bare gzipped recording, a tar.gz; and the archives refused whole (a bomb, a
// damaged archive, bytes that are no archive) or in part (a file inside beyond
// the limit on a recording); archives inside archives. The archives are
// written by the tests with libarchive's writer. Each case is read twice: on
// one thread, and with the recordings inside handed to threads of the test's
// own as the import's workers take them, which must come to the same.

#include "../logic/fit_writer.h"
#include "../support/archive_writer.h"
#include "exchange/archive.h"
#include "exchange/formats.h"
#include "exchange/originals.h"
#include "exchange/runfile.h"
#include "../support/timezone.h"
#include "platform/archiveloader.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <thread>

namespace stw {
namespace {

using test::ArchiveEntry;
using test::ArchiveKind;
using test::WriteArchive;

// Noon, so that the date is 1 May in every time zone the tests run in.
constexpr long long kMay1AtNoon = 1714564800;  // 2024-05-01T12:00:00Z

// 30:05 over 5.0 miles, as a watch writes it.
std::string FitRun() {
  test::FitWriter w;
  test::DefineSession(w, 1);
  w.data(1, {test::FitTime(kMay1AtNoon) + 3600, test::FitTime(kMay1AtNoon), 1, 0, 1900000, 1805400, 804672});
  return w.file();
}

// A track of 28 minutes over 3.45 miles.
const std::string kGpx =
    "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" creator=\"by hand\" xmlns=\"http://www.topografix.com/GPX/1/1\">"
    "<trk><trkseg><trkpt lat=\"0\" lon=\"0\"><time>2024-05-02T12:00:00Z</time></trkpt>"
    "<trkpt lat=\"0\" lon=\"0.05\"><time>2024-05-02T12:28:00Z</time></trkpt></trkseg></trk></gpx>\n";
const std::string kServiceCsv = "Activity ID,Activity Date,Activity Name,Elapsed Time\n1234,\"May 1, 2024\",Run,1805\n";
const std::string kJpeg = std::string("\xFF\xD8\xFF\xE0\0\x10JFIF\0", 11) + std::string(2000, '\x55');
// The refusal of an archive without a recording, naming the kinds of the table.
const std::string kNoRecording =
    QStringLiteral("It holds no recording of a kind the program reads (%1).").arg(RecordingKinds()).toStdString();

// Parses the recordings it is offered on threads of its own, taking only a few
// at a time so that the reading parses the others itself, as the import does.
class ThreadPool : public ArchiveEntryPool {
 public:
  explicit ThreadPool(int threads) {
    for (int i = 0; i < threads; ++i) threads_.emplace_back([this] { run(); });
  }
  ~ThreadPool() override { join(); }
  // Once the threads have parsed all they took.
  void join() {
    {
      const std::lock_guard<std::mutex> lock(lock_);
      closing_ = true;
    }
    ready_.notify_all();
    for (std::thread& thread : threads_)
      if (thread.joinable()) thread.join();
  }
  bool offer(std::unique_ptr<ArchiveEntryParse>& entry) override {
    {
      const std::lock_guard<std::mutex> lock(lock_);
      if (queue_.size() >= 2) return false;
      queue_.push_back(std::move(entry));
      ++taken;
    }
    ready_.notify_one();
    return true;
  }
  std::atomic<int> taken{0};
  // Steps taken by the entries after the first that said they were done.
  std::atomic<int> stepsAfterCancel{0};
  std::function<bool()> cancelled;

 private:
  void run() {
    for (;;) {
      std::unique_ptr<ArchiveEntryParse> entry;
      {
        std::unique_lock<std::mutex> lock(lock_);
        ready_.wait(lock, [this] { return closing_ || !queue_.empty(); });
        if (queue_.empty()) return;
        entry = std::move(queue_.front());
        queue_.pop_front();
      }
      while (entry->step())
        if (cancelled && cancelled()) ++stepsAfterCancel;
    }
  }
  std::mutex lock_;
  std::condition_variable ready_;
  std::deque<std::unique_ptr<ArchiveEntryParse>> queue_;
  bool closing_ = false;
  std::vector<std::thread> threads_;
};

class ArchiveTest : public ::testing::TestWithParam<bool> {
 protected:
  static bool pooled() { return GetParam(); }
  QString write(const char* name, const std::string& bytes) {
    QString path = dir_.filePath(QString::fromLatin1(name));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    return path;
  }
  static std::vector<FileOutcome> readToEnd(const QString& path, int* steps = nullptr) {
    RunFileReading reading(path);
    ThreadPool pool(3);
    if (pooled()) reading.handEntriesTo(&pool);
    int n = 0;
    while (reading.step()) ++n;
    if (steps) *steps = n;
    EXPECT_TRUE(reading.done());
    handedOff_ = pool.taken;
    if (!pooled()) return reading.takeAll();
    std::promise<std::vector<FileOutcome>> given;
    std::future<std::vector<FileOutcome>> outcomes = given.get_future();
    reading.whenAllRead([&given](std::vector<FileOutcome> all) { given.set_value(std::move(all)); });
    EXPECT_EQ(outcomes.wait_for(std::chrono::seconds(30)), std::future_status::ready);
    return outcomes.get();
  }
  static QStringList names(const std::vector<FileOutcome>& outcomes) {
    QStringList names;
    for (const FileOutcome& outcome : outcomes) names << ShownName(outcome);
    return names;
  }
  QTemporaryDir dir_;
  // By the last reading.
  static inline int handedOff_ = 0;
};

// Holds a folder entry, a recording gzipped inside the archive, a plain one and two files that are
// no recordings. The folder entry appears neither among the outcomes nor in the note, which counts
// 2 files. The order matters, since the expected outcomes and notes follow it.
std::vector<ArchiveEntry> AnExport() {
  return {{"activities/", {}},
          {"activities/1234.fit.gz", test::Gzip(FitRun())},
          {"activities/5678.gpx", kGpx},
          {"activities.csv", kServiceCsv},
          {"media/photo.jpg", kJpeg}};
}

TEST_P(ArchiveTest, AnExportsRecordingsAreReadAndItsOtherFilesPassedOverInOneNote) {
  struct Case {
    const char* name;
    ArchiveKind kind;
  } cases[] = {{"export.zip", ArchiveKind::Zip}, {"export.tar.gz", ArchiveKind::TarGz}};
  for (const Case& c : cases) {
    std::vector<FileOutcome> out = readToEnd(write(c.name, WriteArchive(c.kind, AnExport())));
    const QString archive = QString::fromLatin1(c.name);
    ASSERT_EQ(names(out), QStringList({archive, archive + QStringLiteral(": activities/1234.fit"),
                                       archive + QStringLiteral(": activities/5678.gpx")}))
        << c.name;
    EXPECT_TRUE(out[0].error.isEmpty()) << out[0].error.toStdString();
    EXPECT_TRUE(out[0].runs.empty());
    EXPECT_EQ(out[0].notes, QStringList(QStringLiteral(
                                "2 files in it are not recordings and were passed over: activities.csv, media/photo.jpg.")))
        << c.name;
    for (std::size_t i = 1; i < out.size(); ++i) {
      EXPECT_TRUE(out[i].error.isEmpty()) << c.name << ": " << out[i].error.toStdString();
      EXPECT_EQ(out[i].path, dir_.filePath(archive));
    }
    ASSERT_EQ(out[1].runs.size(), 1u);
    EXPECT_EQ(out[1].runs[0].run.minutes, 30);
    EXPECT_EQ(out[1].runs[0].run.seconds, 5);
    EXPECT_EQ(out[1].runs[0].run.miles, 5);
    ASSERT_EQ(out[2].runs.size(), 1u);
    EXPECT_EQ(out[2].runs[0].run.minutes, 28);
    EXPECT_EQ(out[2].runs[0].run.day, 2);
  }
}

TEST_P(ArchiveTest, AGzippedFileIsReadAsTheFileItHolds) {
  struct Case {
    const char* name;
    std::string bytes;
    int minutes;        // of the one run read
    const char* error;  // or the start of why it is refused
  } cases[] = {
      {"run.gpx.gz", test::Gzip(kGpx), 28, ""},
      {"1234.FIT.GZ", test::Gzip(FitRun()), 30, ""},
      {"download", test::Gzip(kGpx), 28, ""},  // the gzip and the GPX told by their first bytes
      {"run.fit.gz", test::Gzip(kGpx), 0, "It does not begin with the header of a FIT file."},  // its name decides
      {"notes.txt.gz", test::Gzip("some notes\n"), 0, kNoRecording.c_str()},
      {"cut.gpx.gz", test::Gzip(kGpx).substr(0, 40), 0, "The archive is damaged ("},
      {"cut-later.gpx.gz", test::Gzip(kGpx + std::string(100000, ' ') + "<!-- " + std::string(10000, 'x') + " -->")
                               .substr(0, 300),
       0, "The archive is damaged ("},
  };
  for (const Case& c : cases) {
    std::vector<FileOutcome> out = readToEnd(write(c.name, c.bytes));
    ASSERT_EQ(out.size(), 1u) << c.name;
    EXPECT_EQ(ShownName(out[0]), QString::fromLatin1(c.name));
    if (*c.error) {
      EXPECT_TRUE(out[0].error.startsWith(QString::fromLatin1(c.error))) << c.name << ": " << out[0].error.toStdString();
      EXPECT_TRUE(out[0].runs.empty()) << c.name;
    } else {
      EXPECT_TRUE(out[0].error.isEmpty()) << c.name << ": " << out[0].error.toStdString();
      ASSERT_EQ(out[0].runs.size(), 1u) << c.name;
      EXPECT_EQ(out[0].runs[0].run.minutes, c.minutes) << c.name;
    }
  }
}

TEST_P(ArchiveTest, ABombOrADamagedArchiveIsRefusedWholeAndQuickly) {
  const std::string gpxAndZeros = WriteArchive(
      ArchiveKind::Zip, {{"activities/5678.gpx", kGpx}, {"activities/zeros.fit", {}, 300LL * 1024 * 1024}});
  // A stream declares no size: it is caught as it expands, blanks after a GPX's first element.
  const std::string blanksGz =
      WriteArchive(ArchiveKind::Gz, {{"data", kGpx.substr(0, kGpx.find("<trk>")), 300LL * 1024 * 1024, 0, ' '}});
  const std::string export_ = WriteArchive(ArchiveKind::Zip, AnExport());
  const QString bomb = QStringLiteral("refused as an archive bomb, and nothing is taken from it.");
  struct Case {
    const char* name;
    std::string bytes;
    QString start, end;  // of the reason
    int mostSteps;       // a 300 MB file inside would take 1200
  } cases[] = {
      {"bomb.zip", gpxAndZeros, QStringLiteral("It expands to more than 100 times its size ("), bomb, 10},
      {"blanks.gpx.gz", blanksGz, QStringLiteral("It expands to more than 100 times its size ("), bomb, 200},
      {"cut.zip", export_.substr(0, export_.size() / 2), QStringLiteral("The archive is damaged ("),
       QStringLiteral("): nothing is taken from it."), 20},
      {"not.zip", kGpx, QStringLiteral("It is not an archive the program reads ("), QStringLiteral(")."), 1},
  };
  for (const Case& c : cases) {
    int steps = 0;
    const auto start = std::chrono::steady_clock::now();
    std::vector<FileOutcome> out = readToEnd(write(c.name, c.bytes), &steps);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ASSERT_EQ(out.size(), 1u) << c.name;
    EXPECT_TRUE(out[0].entry.isEmpty());
    EXPECT_TRUE(out[0].runs.empty()) << c.name;
    EXPECT_TRUE(out[0].error.startsWith(c.start) && out[0].error.endsWith(c.end))
        << c.name << ": " << out[0].error.toStdString();
    EXPECT_LE(steps, c.mostSteps) << c.name;
    EXPECT_LT(seconds, 2.0) << c.name;
  }
}

TEST_P(ArchiveTest, AFileDamagedInsideIsRefusedAndTheOthersRead) {
  std::string bytes = WriteArchive(ArchiveKind::Zip, AnExport());
  // In the gzipped FIT's data, before the descriptor that follows it.
  const std::size_t fit = bytes.find("activities/1234.fit.gz");
  bytes[bytes.find("PK\x03\x04", fit) - 40] ^= 0x55;
  std::vector<FileOutcome> out = readToEnd(write("flipped.zip", bytes));
  ASSERT_EQ(names(out), QStringList({QStringLiteral("flipped.zip"), QStringLiteral("flipped.zip: activities/1234.fit"),
                                     QStringLiteral("flipped.zip: activities/5678.gpx")}));
  EXPECT_TRUE(out[1].error.startsWith(QStringLiteral("It is damaged ("))) << out[1].error.toStdString();
  EXPECT_TRUE(out[1].runs.empty());
  EXPECT_EQ(out[2].runs.size(), 1u);
}

TEST_P(ArchiveTest, AFileInsideBeyondTheLimitOnARecordingIsRefusedAndTheOthersRead) {
  // Compressible about tenfold: 101 MB inside are no archive bomb.
  const std::string gpxHead = kGpx.substr(0, kGpx.find("<trk>"));
  std::vector<FileOutcome> out = readToEnd(write(
      "big.zip", WriteArchive(ArchiveKind::Zip, {{"activities/big.gpx", gpxHead, 101LL * 1024 * 1024, 16},
                                                 {"activities/5678.gpx", kGpx},
                                                 {"notes/big.txt", {}, 1024 * 1024}})));
  ASSERT_EQ(names(out), QStringList({QStringLiteral("big.zip"), QStringLiteral("big.zip: activities/big.gpx"),
                                     QStringLiteral("big.zip: activities/5678.gpx")}));
  EXPECT_EQ(out[0].notes, QStringList(QStringLiteral("1 file in it is not a recording and was passed over: notes/big.txt.")));
  EXPECT_EQ(out[1].error, QStringLiteral("It is 101 MB, larger than any recording of a run (at most 100 MB are read)."));
  EXPECT_TRUE(out[1].runs.empty());
  EXPECT_TRUE(out[2].error.isEmpty());
  EXPECT_EQ(out[2].runs.size(), 1u);
}

// What an archive keeps grows with its runs, up to a ceiling: the first 20
// files refused, the notes of the first 20 files with notes, the names of the
// first 3 passed over, and the files up to twice the runs the log holds.
TEST_P(ArchiveTest, AnArchiveOfManyBadFilesListsTheFirstTwentyAndCountsTheRest) {
  // A GPX of an empty track, noted, before its run.
  const std::size_t track = kGpx.find("<trk>");
  const std::string noted = kGpx.substr(0, track) + "<trk><trkseg/></trk>" + kGpx.substr(track);
  std::vector<ArchiveEntry> entries{{"good.fit", FitRun()}};
  for (int i = 1; i <= 30; ++i) entries.push_back({"bad" + std::to_string(i) + ".fit", test::FitWriter().file()});
  for (int i = 1; i <= 10; ++i) entries.push_back({"photo" + std::to_string(i) + ".jpg", kJpeg});
  for (int i = 1; i <= 25; ++i) entries.push_back({"noted" + std::to_string(i) + ".gpx", noted});
  std::vector<FileOutcome> out = readToEnd(write("many.zip", WriteArchive(ArchiveKind::Zip, entries)));
  QStringList expected{QStringLiteral("many.zip"), QStringLiteral("many.zip: good.fit")};
  for (int i = 1; i <= 20; ++i) expected << QStringLiteral("many.zip: bad%1.fit").arg(i);
  for (int i = 1; i <= 25; ++i) expected << QStringLiteral("many.zip: noted%1.gpx").arg(i);
  expected << QStringLiteral("many.zip");
  ASSERT_EQ(names(out), expected) << names(out).join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(out[0].notes, QStringList({QStringLiteral("10 files in it are not recordings and were passed over: "
                                                      "photo1.jpg, photo2.jpg, photo3.jpg and 7 more."),
                                       QStringLiteral("Notes on 5 more files in it were left out: those on the first "
                                                      "20 are listed.")}));
  EXPECT_EQ(out[1].runs.size(), 1u);
  EXPECT_EQ(out[21].error, QStringLiteral("The FIT file holds no sessions and no records."));
  for (std::size_t i = 22; i < 47; ++i) {
    EXPECT_EQ(out[i].runs.size(), 1u) << i;
    EXPECT_EQ(out[i].notes, i < 42 ? QStringList(QStringLiteral("Track 1 has no points; passed over.")) : QStringList())
        << i;
  }
  EXPECT_EQ(out[47].error, QStringLiteral("And 10 more like the one above."));

  // Three files of 5000 runs each: the third is not read.
  test::FitWriter w;
  test::DefineSession(w, 1);
  for (std::uint32_t i = 0; i < 5000; ++i)
    w.data(1, {test::FitTime(kMay1AtNoon) + 86400 * i + 3600, test::FitTime(kMay1AtNoon) + 86400 * i, 1, 0, 1800000,
               1800000, 500000});
  const std::string runs = w.file();
  out = readToEnd(
      write("full.zip", WriteArchive(ArchiveKind::Zip, {{"a.fit", runs}, {"b.fit", runs}, {"c.fit", runs}})));
  ASSERT_EQ(names(out), QStringList({QStringLiteral("full.zip"), QStringLiteral("full.zip: a.fit"),
                                     QStringLiteral("full.zip: b.fit")}));
  EXPECT_EQ(out[0].notes, QStringList(QStringLiteral(
                              "After 10,000 runs, more than twice the 5000 the run log holds, the rest of the files "
                              "in it were not read.")));
  EXPECT_EQ(out[1].runs.size() + out[2].runs.size(), kMostArchiveRuns);
}

TEST_P(ArchiveTest, AnArchiveWithoutRecordingsIsRefusedSayingWhatItHolds) {
  std::vector<FileOutcome> out = readToEnd(write(
      "photos.zip", WriteArchive(ArchiveKind::Zip, {{"media/photo.jpg", kJpeg}, {"activities.csv", kServiceCsv}})));
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].error.toStdString(), kNoRecording);
  EXPECT_EQ(out[0].notes, QStringList(QStringLiteral(
                              "2 files in it are not recordings and were passed over: media/photo.jpg, activities.csv.")));
}

// A run whose watch's clock was never set takes the date its file inside was
// last changed on, or, where the archive gives none, the archive's own.
TEST_P(ArchiveTest, ARunWithoutADateOfItsOwnTakesItsFilesModificationDate) {
  test::TimeZone utc("UTC0");
  constexpr long long kJune3AtNoon = 1717416000, kJuly4AtNoon = 1720094400, kAugust5AtNoon = 1722859200;
  const std::vector<ArchiveEntry> entries = {
      {.name = "a/unset.fit", .bytes = test::ClockNeverSetRun(), .changed = kJune3AtNoon},
      {.name = "b/unset.fit.gz", .bytes = test::Gzip(test::ClockNeverSetRun()), .changed = kJuly4AtNoon}};
  // A gzip stream keeps its file's time in bytes 4 to 7 of its header; 0 is none.
  const auto gzipOfTime = [](std::uint32_t time) {
    std::string gz = test::Gzip(test::ClockNeverSetRun());
    for (int i = 0; i < 4; ++i) gz[static_cast<std::size_t>(4 + i)] = static_cast<char>(time >> (8 * i) & 0xFF);
    return gz;
  };
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::string> dates;  // of the runs, by file inside
  } cases[] = {
      {"export.zip", WriteArchive(ArchiveKind::Zip, entries), {"June 3, 2024", "July 4, 2024"}},
      {"export.tar.gz", WriteArchive(ArchiveKind::TarGz, entries), {"June 3, 2024", "July 4, 2024"}},
      {"unset.fit.gz", gzipOfTime(kJuly4AtNoon), {"July 4, 2024"}},
      {"timeless.fit.gz", gzipOfTime(0), {"August 5, 2024"}},  // the archive's own
  };
  for (const Case& c : cases) {
    const QString path = write(c.name, c.bytes);
    {
      QFile file(path);
      ASSERT_TRUE(file.open(QIODevice::ReadWrite));
      ASSERT_TRUE(file.setFileTime(QDateTime::fromSecsSinceEpoch(kAugust5AtNoon, Qt::UTC),
                                   QFileDevice::FileModificationTime));
    }
    std::vector<std::string> dates;
    for (const FileOutcome& outcome : readToEnd(path)) {
      EXPECT_TRUE(outcome.error.isEmpty()) << c.name << ": " << outcome.error.toStdString();
      for (const FoundRun& found : outcome.runs) {
        EXPECT_TRUE(found.clockNotSet) << c.name;
        dates.push_back(FoundDateText(found.run));
      }
    }
    EXPECT_EQ(dates, c.dates) << c.name;
  }
}

// The table's reader, given the bytes without a file: what the fuzz target reads.
TEST_P(ArchiveTest, TheTablesReaderReadsTheSameRunsFromBytes) {
  const RunFormat* zip = FormatOfSuffix(u"zip");
  ASSERT_NE(zip, nullptr);
  std::string bytes = WriteArchive(ArchiveKind::Zip, AnExport());
  std::unique_ptr<RunReader> reader = zip->makeReader();
  for (std::size_t at = 0; at < bytes.size(); at += 100) reader->feed(QByteArray::fromStdString(bytes.substr(at, 100)));
  reader->finish();
  EXPECT_FALSE(reader->failed()) << reader->error().toStdString();
  ASSERT_EQ(reader->runs().size(), 2u);
  EXPECT_EQ(reader->runs()[0].run.minutes, 30);
  EXPECT_EQ(reader->runs()[1].run.minutes, 28);
  EXPECT_EQ(reader->notes(), QStringList(QStringLiteral(
                                 "2 files in it are not recordings and were passed over: activities.csv, media/photo.jpg.")));

  std::unique_ptr<RunReader> refused = zip->makeReader();
  refused->feed(QByteArray::fromStdString(WriteArchive(ArchiveKind::Zip, {{"media/photo.jpg", kJpeg}})));
  refused->finish();
  EXPECT_EQ(refused->error().toStdString(), kNoRecording);
  EXPECT_TRUE(refused->runs().empty());
}

// A service's full export keeps the recordings uploaded to it in zips of its own.
TEST_P(ArchiveTest, AnArchiveInsideIsReadAsPartOfTheOneHoldingIt) {
  const std::string uploaded = WriteArchive(ArchiveKind::Zip, {{"a.fit", FitRun()}, {"b.gpx.gz", test::Gzip(kGpx)}});
  const std::string uploadedTar = WriteArchive(ArchiveKind::TarGz, {{"a.fit", FitRun()}, {"b.gpx", kGpx}});
  const std::string inside = "DI_CONNECT/DI-Connect-Uploaded-Files/UploadedFiles_0-_Part1";
  struct Case {
    const char* name;
    std::string bytes;
    QString inner;  // the archive inside, as the names of its files begin
  } cases[] = {
      {"export.zip",
       WriteArchive(ArchiveKind::Zip,
                    {{"DI_CONNECT/summary.json", "{}"}, {inside + ".zip", uploaded}, {"later.gpx", kGpx}}),
       QString::fromStdString(inside + ".zip")},
      {"export.tar.gz",
       WriteArchive(ArchiveKind::TarGz,
                    {{"DI_CONNECT/summary.json", "{}"}, {inside + ".zip", uploaded}, {"later.gpx", kGpx}}),
       QString::fromStdString(inside + ".zip")},
      {"export-of-tar.zip",
       WriteArchive(ArchiveKind::Zip,
                    {{"DI_CONNECT/summary.json", "{}"}, {"runs.tar.gz", uploadedTar}, {"later.gpx", kGpx}}),
       QStringLiteral("runs.tar.gz")},
      // A zip gzipped whole: its files are named as the zip's own.
      {"export.zip.gz",
       test::Gzip(WriteArchive(ArchiveKind::Zip, {{"DI_CONNECT/summary.json", "{}"},
                                                  {"a.fit", FitRun()},
                                                  {"b.gpx.gz", test::Gzip(kGpx)},
                                                  {"later.gpx", kGpx}})),
       QString()},
  };
  for (const Case& c : cases) {
    std::vector<FileOutcome> out = readToEnd(write(c.name, c.bytes));
    const QString archive = QString::fromLatin1(c.name) + QStringLiteral(": ");
    const QString inner = archive + c.inner + (c.inner.isEmpty() ? QString() : QStringLiteral("/"));
    ASSERT_EQ(names(out), QStringList({QString::fromLatin1(c.name), inner + QStringLiteral("a.fit"),
                                       inner + QStringLiteral("b.gpx"), archive + QStringLiteral("later.gpx")}))
        << c.name;
    EXPECT_EQ(out[0].notes, QStringList(QStringLiteral(
                                "1 file in it is not a recording and was passed over: DI_CONNECT/summary.json.")));
    for (std::size_t i = 1; i < out.size(); ++i) {
      EXPECT_TRUE(out[i].error.isEmpty()) << c.name << ": " << out[i].error.toStdString();
      ASSERT_EQ(out[i].runs.size(), 1u) << c.name << " " << i;
    }
    EXPECT_EQ(out[1].runs[0].run.minutes, 30);
    EXPECT_EQ(out[2].runs[0].run.minutes, 28);
    EXPECT_EQ(handedOff_ > 0, pooled()) << c.name;
    // Kept on Import, they are read again by these names.
    QString error;
    const std::map<QString, std::string> originals =
        ReadOriginals(dir_.filePath(QString::fromLatin1(c.name)), {out[1].entry, out[2].entry}, &error);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_EQ(originals.size(), 2u);
    EXPECT_EQ(originals.count(out[1].entry) ? originals.at(out[1].entry) : std::string(), FitRun()) << c.name;
    EXPECT_EQ(originals.count(out[2].entry) ? originals.at(out[2].entry) : std::string(), kGpx) << c.name;
  }
}

TEST_P(ArchiveTest, AnArchiveTwoDeepIsNamedInANoteAndNotRead) {
  const std::string deepest = WriteArchive(ArchiveKind::Zip, {{"deep.fit", FitRun()}});
  const std::string noted =
      "1 archive inside an archive in it was passed over (archives inside archives are read one level deep): "
      "inner.zip/deepest.zip.";
  std::vector<FileOutcome> out = readToEnd(write(
      "outer.zip", WriteArchive(ArchiveKind::Zip, {{"inner.zip", WriteArchive(ArchiveKind::Zip, {{"deepest.zip", deepest},
                                                                                                {"b.gpx", kGpx}})}})));
  ASSERT_EQ(names(out), QStringList({QStringLiteral("outer.zip"), QStringLiteral("outer.zip: inner.zip/b.gpx")}));
  EXPECT_TRUE(out[0].error.isEmpty()) << out[0].error.toStdString();
  EXPECT_EQ(out[0].notes, QStringList(QString::fromStdString(noted)));
  EXPECT_EQ(out[1].runs.size(), 1u);

  // With nothing else in it, the refusal says why.
  out = readToEnd(write("only.zip", WriteArchive(ArchiveKind::Zip, {{"inner.zip", WriteArchive(ArchiveKind::Zip,
                                                                                               {{"deepest.zip", deepest}})}})));
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].error.toStdString(), kNoRecording + " " + noted);
}

TEST_P(ArchiveTest, TheLimitsCountEveryLevelTogether) {
  // Incompressible, so that the outer archive is about 1 MB: it may expand to about 100 MB.
  const ArchiveEntry noise{"media/noise.bin", {}, 1024 * 1024, 1};
  // Some 350 KB zipped.
  const ArchiveEntry zeros{"media/zeros.bin", {}, 80LL * 1024 * 1024};
  const std::string inner = WriteArchive(ArchiveKind::Zip, {{"inner/b.gpx", kGpx}, zeros});
  // 81 MB in all: read.
  std::vector<FileOutcome> out =
      readToEnd(write("within.zip", WriteArchive(ArchiveKind::Zip, {noise, {"inner.zip", inner}})));
  ASSERT_EQ(names(out), QStringList({QStringLiteral("within.zip"), QStringLiteral("within.zip: inner.zip/inner/b.gpx")}));
  EXPECT_EQ(out[1].runs.size(), 1u);
  // 161 MB, 80 of them in each level, from 1.35 MB: refused whole.
  out = readToEnd(write("bomb.zip", WriteArchive(ArchiveKind::Zip, {noise, zeros, {"a.gpx", kGpx}, {"inner.zip", inner}})));
  ASSERT_EQ(out.size(), 1u);
  EXPECT_TRUE(out[0].runs.empty());
  EXPECT_TRUE(out[0].error.startsWith(QStringLiteral("It expands to more than 100 times its size (")))
      << out[0].error.toStdString();
  EXPECT_TRUE(out[0].error.endsWith(QStringLiteral("refused as an archive bomb, and nothing is taken from it.")));
}

TEST_P(ArchiveTest, ADamagedArchiveInsideGivesNothingAndTheOthersAreRead) {
  const std::string inner =
      WriteArchive(ArchiveKind::Zip, {{"a.fit", FitRun()}, {"b.gpx", kGpx, 20000, 1}});
  // Cut in the middle of b.gpx, after a.fit.
  std::vector<FileOutcome> out = readToEnd(write(
      "outer.zip", WriteArchive(ArchiveKind::Zip, {{"inner.zip", inner.substr(0, inner.size() / 2)}, {"c.gpx", kGpx}})));
  ASSERT_EQ(names(out), QStringList({QStringLiteral("outer.zip: inner.zip"), QStringLiteral("outer.zip: c.gpx")}));
  EXPECT_TRUE(out[0].error.startsWith(QStringLiteral("It is a damaged archive ("))) << out[0].error.toStdString();
  EXPECT_TRUE(out[0].error.endsWith(QStringLiteral("): nothing is taken from it.")));
  EXPECT_EQ(out[1].runs.size(), 1u);
}

// The recordings handed off stop at their next piece, and nothing is given.
TEST(ArchiveHandOffTest, ACancelStopsTheReadingAndTheRecordingsHandedOff) {
  std::string gpx = kGpx.substr(0, kGpx.find("<trkseg>") + 8);
  for (int i = 0; i < 20000; ++i)
    gpx += "<trkpt lat=\"0\" lon=\"" + std::to_string(i * 0.00001) + "\"><time>2024-05-02T12:" +
           std::to_string(10 + i / 3600 % 50) + ":" + std::to_string(10 + i % 50) + "Z</time></trkpt>";
  gpx += "</trkseg></trk></gpx>\n";
  std::vector<ArchiveEntry> entries;
  for (int i = 0; i < 40; ++i) entries.push_back({"run" + std::to_string(i) + ".gpx", gpx});
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("many.zip"));
  {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const std::string zip = WriteArchive(ArchiveKind::Zip, entries);
    file.write(zip.data(), static_cast<qint64>(zip.size()));
  }
  std::atomic<bool> cancelled{false};
  auto isCancelled = [&cancelled] { return cancelled.load(); };
  bool given = false;
  auto start = std::chrono::steady_clock::now();
  ThreadPool pool(3);
  pool.cancelled = isCancelled;
  {
    {
      RunFileReading reading(path);
      reading.stopWhen(isCancelled);
      reading.handEntriesTo(&pool);
      while (pool.taken < 3 && reading.step()) {
      }
      ASSERT_EQ(pool.taken, 3);
      cancelled = true;
      start = std::chrono::steady_clock::now();
      EXPECT_FALSE(reading.step());
      EXPECT_TRUE(reading.cancelled());
      reading.whenAllRead([&given](std::vector<FileOutcome> outcomes) {
        given = true;
        ASSERT_EQ(outcomes.size(), 1u);
        EXPECT_EQ(outcomes[0].error, CancelledReason());
      });
    }
    pool.join();
  }
  EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 1.0);
  EXPECT_TRUE(given);
  EXPECT_LE(pool.stepsAfterCancel, 3);
}

// Without libarchive an archive is refused, the reason naming the file and
// what went wrong, and the files that are no archive are read as ever.
TEST_P(ArchiveTest, WithoutTheLibraryAnArchiveIsRefusedSayingWhy) {
  struct Reset {
    ~Reset() { OpenArchiveLibraryFrom({}); }
  } reset;
  const QString zip = write("export.zip", WriteArchive(ArchiveKind::Zip, AnExport()));
  const QString gz = write("run.gpx.gz", test::Gzip(kGpx));
  const QString gpx = write("run.gpx", kGpx);
  struct Case {
    const char* name;
    QString library;
    const char* says;
  } cases[] = {
      {"missing", dir_.filePath(QStringLiteral("nowhere/libarchive.so.13")), "which could not be opened ("},
      {"not a library", write("libarchive.so.13", "not a library"), "which could not be opened ("},
      // zlib is mapped already, so it opens: it is the functions that are missing.
      {"another library", QStringLiteral("libz.so.1"),
       "which lacks its function archive_clear_error, so it is not the libarchive this program was built for."},
  };
  for (const Case& c : cases) {
    OpenArchiveLibraryFrom(c.library);
    EXPECT_EQ(ArchiveLibrary(), nullptr) << c.name;
    const QString problem = ArchiveLibraryProblem();
    EXPECT_TRUE(problem.startsWith(QStringLiteral("Archives (zip, gz, tar.gz) are read with the system's library ") +
                                   c.library))
        << c.name << ": " << problem.toStdString();
    EXPECT_TRUE(problem.contains(QLatin1String(c.says))) << c.name << ": " << problem.toStdString();
    EXPECT_TRUE(problem.endsWith(QStringLiteral("Installing the package libarchive13 brings it back.")))
        << problem.toStdString();
    for (const QString& archive : {zip, gz}) {
      std::vector<FileOutcome> out = readToEnd(archive);
      ASSERT_EQ(out.size(), 1u) << c.name;
      EXPECT_EQ(out[0].path, archive);
      EXPECT_EQ(out[0].error, problem) << c.name;
      EXPECT_TRUE(out[0].runs.empty());
    }
    std::vector<FileOutcome> plain = readToEnd(gpx);
    ASSERT_EQ(plain.size(), 1u);
    EXPECT_EQ(plain[0].runs.size(), 1u) << c.name;
  }
  // The system's library again: the same archive reads.
  OpenArchiveLibraryFrom({});
  EXPECT_NE(ArchiveLibrary(), nullptr) << ArchiveLibraryProblem().toStdString();
  std::vector<FileOutcome> out = readToEnd(zip);
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(out[1].runs.size() + out[2].runs.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(ReadOnOneThreadOrHandedOff, ArchiveTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? std::string("HandedOff") : std::string("OneThread");
                         });

}  // namespace
}  // namespace stw

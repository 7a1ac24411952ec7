// The kept originals of imported recordings: one gzip file for each content,
// a name a person can read, and the bytes read back exactly.

#include "details/besteffort.h"
#include "store/gzip.h"
#include "store/keeper.h"
#include "store/storefile.h"
#include "support/fixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>

#include <sqlite3.h>

#include <cstdio>

namespace stw::test {
namespace {

class KeeperTest : public ProgramFixture {
 protected:
  void SetUp() override {
    ProgramFixture::SetUp();
    ASSERT_EQ(store_.open("Stridewise.db").problem, StoreProblem::None);
  }
  // Keeps bytes as the import does: the file first, then its row and links.
  KeptRecording keep(const std::string& bytes, const char* name, const char* date = "2024-05-01") {
    KeepOutcome outcome = KeepRecordingFile(store_, bytes, QString::fromUtf8(name), "FIT", date);
    EXPECT_TRUE(outcome.error.isEmpty()) << outcome.error.toStdString();
    const auto id = store_.keep(outcome.recording, {});
    EXPECT_TRUE(id) << store_.error();
    outcome.recording.id = id.value_or(0);
    return outcome.recording;
  }

  Store store_;
};

TEST_F(KeeperTest, KeepsEachContentOnceAndReadsItBackExactly) {
  std::string run(5000, '\0');
  for (std::size_t i = 0; i < run.size(); ++i) run[i] = static_cast<char>(i * 31);
  const KeptRecording first = keep(run, "Morning Run.fit");
  EXPECT_EQ(first.file, "2024-05-01 Morning Run.fit.gz");
  EXPECT_EQ(first.bytes, 5000);

  // The same bytes under another name are the recording kept before.
  const KeepOutcome again = KeepRecordingFile(store_, run, QStringLiteral("copy.fit"), "FIT", "2024-05-01");
  EXPECT_TRUE(again.keptBefore);
  EXPECT_EQ(again.recording.id, first.id);
  EXPECT_EQ(QDir(RecordingsFolder()).entryList(QDir::Files).size(), 1);

  // Other bytes under the same name are kept beside it.
  const KeptRecording other = keep(run + "x", "Morning Run.fit");
  EXPECT_EQ(other.file, "2024-05-01 Morning Run.fit (2).gz");

  QString error;
  EXPECT_EQ(ReadKeptRecording(first, &error), run) << error.toStdString();
  EXPECT_EQ(ReadKeptRecording(other, &error), run + "x") << error.toStdString();
  // The file on disk is a gzip file of the original.
  QFile file(QDir(RecordingsFolder()).filePath(QString::fromStdString(first.file)));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray packed = file.readAll();
  EXPECT_EQ(GunzipBytes(std::string_view(packed.constData(), static_cast<std::size_t>(packed.size())), run.size()), run);
}

// An import killed after it wrote a recording and before the store knew of it
// left the file: the next import of the same bytes takes that file, not a copy.
TEST_F(KeeperTest, AFileAnImportLeftWithoutItsLinkIsTakenAgain) {
  const std::string bytes = "the recording";
  const KeepOutcome first = KeepRecordingFile(store_, bytes, QStringLiteral("a.fit"), "FIT", "2024-05-01");
  ASSERT_TRUE(first.error.isEmpty());
  // Not kept in the store: the kill came here.
  const KeptRecording again = keep(bytes, "a.fit");
  EXPECT_EQ(again.file, first.recording.file);
  EXPECT_EQ(QDir(RecordingsFolder()).entryList(QDir::Files).size(), 1);
  QString error;
  EXPECT_EQ(ReadKeptRecording(again, &error), bytes) << error.toStdString();
}

TEST_F(KeeperTest, AKeptFileDamagedOrGoneIsSaidSo) {
  const KeptRecording kept = keep("some bytes", "a.gpx");
  const QString path = QDir(RecordingsFolder()).filePath(QString::fromStdString(kept.file));
  QString error;
  {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    file.resize(file.size() - 4);
  }
  EXPECT_FALSE(ReadKeptRecording(kept, &error));
  EXPECT_TRUE(error.contains(QStringLiteral("damaged"))) << error.toStdString();
  ASSERT_TRUE(QFile::remove(path));
  EXPECT_FALSE(ReadKeptRecording(kept, &error));
  EXPECT_TRUE(error.contains(QStringLiteral("missing"))) << error.toStdString();
}

TEST_F(KeeperTest, NamesKeepOnlyWhatAFileNameCanCarry) {
  struct Case {
    const char* name;
    const char* original;
    const char* kept;
  };
  const Case cases[] = {
      {"a plain name", "Run.fit", "2024-05-01 Run.fit.gz"},
      {"an archive entry's folders go", "export/activities/123.fit", "2024-05-01 123.fit.gz"},
      {"a Windows path's folders go", "C:\\runs\\old.tcx", "2024-05-01 old.tcx.gz"},
      {"a line break", "two\nlines.gpx", "2024-05-01 two_lines.gpx.gz"},
      {"a right-to-left override", "rtl-\u202Eexe.gpx", "2024-05-01 rtl-_exe.gpx.gz"},
      {"nothing left", "folder/", "2024-05-01 recording.gz"},
      {"a dot-dot", "..", "2024-05-01 recording.gz"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(KeptFileName("2024-05-01", QString::fromUtf8(c.original)), QString::fromUtf8(c.kept));
  }
}

}  // namespace
}  // namespace stw::test

namespace stw::test {
namespace {

class StoreFileTest : public ProgramFixture {};

TEST_F(StoreFileTest, AFileThatIsNotAStoreIsSetAsideWithItsWalAndANewOneMade) {
  writeFile(QStringLiteral("Stridewise.db"), std::string(4096, 'x'));
  writeFile(QStringLiteral("Stridewise.db-wal"), "wal bytes");
  Store store;
  const StoreOpening opening = OpenProgramStore(store);
  EXPECT_TRUE(opening.open);
  EXPECT_TRUE(store.isOpen());
  ASSERT_FALSE(opening.setAsideAs.isEmpty());
  EXPECT_TRUE(opening.report.contains(opening.setAsideAs)) << opening.report.toStdString();
  EXPECT_EQ(readFile(opening.setAsideAs), std::string(4096, 'x'));
  EXPECT_EQ(readFile(opening.setAsideAs + QStringLiteral("-wal")), "wal bytes");
  EXPECT_TRUE(store.keep({0, "aa", "f.gz", "f", "FIT", 1}, {}));
}

// The start opens the store beside the title window's coming up; what was wrong
// with it is still told over the main window once that is up, and the runs are
// listed either way.
TEST_F(StoreFileTest, AStoreItCannotUseIsToldAtStart) {
  writeFile(QStringLiteral("Rezured.dat"), "1,\"May \",1,1995,30,0,5,0,\"easy\",\"T\"\r\n");
  sqlite3* holder = nullptr;
  struct Case {
    const char* name;
    std::function<void()> make;
    const char* told;
  };
  const Case cases[] = {
      {"not a store", [&] { writeFile(QStringLiteral("Stridewise.db"), std::string(4096, 'x')); }, "a new one was made"},
      {"held by another program", [&] {
         {
           Store store;
           ASSERT_TRUE(OpenProgramStore(store).open);
         }
         ASSERT_EQ(sqlite3_open("Stridewise.db", &holder), SQLITE_OK);
         ASSERT_EQ(sqlite3_exec(holder, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr),
                   SQLITE_OK);
       },
       "could not be opened"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.make();
    makeProgramAgain();
    dialogs_.shown.clear();
    forms_->start();
    QElapsedTimer clock;
    clock.start();
    while (dialogs_.shown.empty() && clock.elapsed() < 5000) QTest::qWait(10);
    ASSERT_EQ(dialogs_.shown.size(), 1u);
    EXPECT_TRUE(dialogs_.shown[0].text.contains(QLatin1String(c.told))) << dialogs_.shown[0].text.toStdString();
    EXPECT_EQ(program_->runs.runCount(), 1);
    EXPECT_EQ(runLines().size(), 1);
    forms_.reset();
    sqlite3_close(holder);
    holder = nullptr;
    for (const QString& name : QDir().entryList({QStringLiteral("Stridewise.db*")}, QDir::Files)) QFile::remove(name);
  }
}

TEST_F(StoreFileTest, AGoodStoreOpensWithoutAWord) {
  {
    Store store;
    ASSERT_TRUE(OpenProgramStore(store).open);
    ASSERT_TRUE(store.keep({0, "aa", "f.gz", "f", "FIT", 1}, {{"k", 0}}));
  }
  Store store;
  const StoreOpening opening = OpenProgramStore(store);
  EXPECT_TRUE(opening.open);
  EXPECT_TRUE(opening.report.isEmpty());
  EXPECT_TRUE(store.linkOf("k"));
}

}  // namespace
}  // namespace stw::test

namespace stw::test {
namespace {

// A GPX along the equator, a point every 100 m (0.000898315 degrees of
// longitude at 6371008.8 m): 2 km at 30 s a 100 m, then, after a ten-minute
// pause in a new segment from the same place, 4 km at 24 s a 100 m.
std::string PausedRun() {
  std::string gpx = "<?xml version=\"1.0\"?><gpx version=\"1.1\" creator=\"test\" "
                    "xmlns=\"http://www.topografix.com/GPX/1/1\"><trk><name>paused</name><trkseg>";
  const double step = 100 / 6371008.8 * 180 / 3.14159265358979323846;
  long long seconds = 0;
  const auto point = [&](int index) {
    const long long t = 1714543200 + seconds;  // 2024-05-01T06:00:00Z
    char text[160];
    std::snprintf(text, sizeof text, "<trkpt lat=\"0\" lon=\"%.9f\"><time>2024-05-01T%02lld:%02lld:%02lldZ</time></trkpt>",
                  index * step, t / 3600 % 24, t / 60 % 60, t % 60);
    gpx += text;
  };
  for (int i = 0; i <= 20; ++i, seconds += 30) point(i);
  seconds += 600 - 30;
  gpx += "</trkseg><trkseg>";
  for (int i = 20; i <= 60; ++i, seconds += 24) point(i);
  return gpx + "</trkseg></trk></gpx>";
}

class BestEffortTest : public ProgramFixture {};

// The best 5 K holds the whole fast 4 km (960 s) and the last 1 km of the slow
// start (300 s): 1260 s, the pause left out; the best mile is all fast, 1609.344 m
// at 0.24 s a metre: 386.24 s. The 10 K is longer than the run.
TEST_F(BestEffortTest, TheFastestStretchOfAKeptRecordingIsARecordOfItsRun) {
  startWithRunLog("1,\"May \",1,2024,40,0,3,7,\"paused\",\"T\"\r\n");
  ASSERT_TRUE(OpenProgramStore(program_->store).open);
  const KeepOutcome kept = KeepRecordingFile(program_->store, PausedRun(), QStringLiteral("paused.gpx"), "GPX",
                                             "2024-05-01");
  ASSERT_TRUE(kept.error.isEmpty());
  ASSERT_TRUE(program_->store.keep(kept.recording, {{RunKeyOf(program_->runs.run(1)), 0}}));

  EXPECT_EQ(FillBestEfforts(program_->store), 1);
  EXPECT_EQ(FillBestEfforts(program_->store), 0) << "worked out once, then read from the store";
  const std::vector<PersonalRecord> fives = RecordingRecords(program_->store, program_->runs, 5000);
  ASSERT_EQ(fives.size(), 1u);
  EXPECT_EQ(fives[0].slot, 1);
  EXPECT_EQ(fives[0].source, RecordSource::Recording);
  EXPECT_NEAR(fives[0].seconds, 1260, 0.5);
  const std::vector<PersonalRecord> miles = RecordingRecords(program_->store, program_->runs, 1609.344);
  ASSERT_EQ(miles.size(), 1u);
  EXPECT_NEAR(miles[0].seconds, 386.24, 0.5);
  EXPECT_TRUE(RecordingRecords(program_->store, program_->runs, 10000).empty());

  // A distance the runner adds is worked out for the recording kept before:
  // 1.5 miles (2414.016 m) all at 0.24 s a metre is 579.36 s.
  const std::vector<StandardDistance> withOwn = RecordDistances({1.5});
  EXPECT_EQ(FillBestEfforts(program_->store, withOwn), 1);
  EXPECT_EQ(FillBestEfforts(program_->store, withOwn), 0);
  const std::vector<PersonalRecord> own = RecordingRecords(program_->store, program_->runs, 2414.016);
  ASSERT_EQ(own.size(), 1u);
  EXPECT_NEAR(own[0].seconds, 579.36, 0.5);

  // An edit of the run keeps its record with it.
  RunRecord edited = program_->runs.run(1);
  edited.comment = "paused, then fast";
  ASSERT_TRUE(program_->runs.replace(1, edited));
  EXPECT_EQ(RecordingRecords(program_->store, program_->runs, 5000).size(), 1u);
}

}  // namespace
}  // namespace stw::test

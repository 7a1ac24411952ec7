// The kept originals of imported recordings: one gzip file for each content,
// a name a person can read, and the bytes read back exactly.

#include "store/gzip.h"
#include "store/keeper.h"
#include "store/storefile.h"
#include "support/fixture.h"

#include <QDir>
#include <QFile>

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

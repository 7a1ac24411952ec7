// Saves killed part-way: a child program saves Rezured.dat or Health.dat and is
// killed at every point of the save in turn. The file is then, byte for byte,
// the old content or the new, and whatever the kill leaves behind does not
// disturb the next start or the next save.

#include "health/healthfile.h"
#include "platform/files.h"
#include "runlog/datafiles.h"
#include "exchange/keeping.h"
#include "store/gzip.h"
#include "store/keeper.h"
#include "store/store.h"
#include "support/fixture.h"

#include <QDir>
#include <QFile>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <ostream>
#include <string>

namespace stw::test {
namespace {

struct ChildEnd {
  bool killed = false;  // by SIGKILL at the chosen point
  int exitCode = -1;
};

ChildEnd RunChild(const QString& folder, const char* what, long point) {
  std::string dir = QFile::encodeName(folder).toStdString();
  std::string at = std::to_string(point);
  pid_t pid = fork();
  if (pid == 0) {
    execl(STW_SAVE_CHILD, STW_SAVE_CHILD, dir.c_str(), what, at.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ChildEnd end;
  end.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  if (WIFEXITED(status)) end.exitCode = WEXITSTATUS(status);
  return end;
}

struct KindCase {
  const char* what;
  const char* file;
  std::string old;
};

void PrintTo(const KindCase& c, std::ostream* os) { *os << c.file; }

class CrashSafeTest : public ProgramFixture, public ::testing::WithParamInterface<KindCase> {
 protected:
  // Only the data file, as the test wrote it.
  void reset(const KindCase& c) {
    QDir dir(dir_.path());
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden)) dir.remove(name);
    writeFile(QString::fromLatin1(c.file), c.old);
  }
  QStringList leftoversOf(const KindCase& c) const {
    QStringList names = QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden);
    names.removeAll(QString::fromLatin1(c.file));
    return names;
  }
};

TEST_P(CrashSafeTest, EveryKillLeavesTheOldFileOrTheNewOne) {
  const KindCase& c = GetParam();
  const QString file = QString::fromLatin1(c.file);

  // A save left to finish gives the new content and the number of kill points.
  reset(c);
  ChildEnd whole = RunChild(dir_.path(), c.what, 1'000'000);
  ASSERT_EQ(whole.exitCode, 0);
  const std::string saved = readFile(file);
  ASSERT_GT(saved.size(), c.old.size());
  ASSERT_EQ(saved.substr(0, c.old.size()), c.old);
  ASSERT_TRUE(leftoversOf(c).isEmpty()) << leftoversOf(c).join(QStringLiteral(", ")).toStdString();

  int oldSeen = 0, newSeen = 0;
  bool leftoverSeen = false;
  QStringList leftovers;
  for (long point = 0;; ++point) {
    reset(c);
    ChildEnd end = RunChild(dir_.path(), c.what, point);
    if (!end.killed) {
      // Past the last point: the save ran to its end.
      EXPECT_EQ(end.exitCode, 0) << point;
      EXPECT_EQ(readFile(file), saved);
      EXPECT_GT(point, 8) << "the save passed fewer points than it has calls";
      break;
    }
    ASSERT_TRUE(fileExists(file)) << "missing after a kill at point " << point;
    std::string now = readFile(file);
    if (now == c.old) {
      // Once the new file is in place, no later kill may bring the old one back.
      EXPECT_EQ(newSeen, 0) << "old content after new, at point " << point;
      ++oldSeen;
    } else {
      EXPECT_EQ(now, saved) << "neither old nor new after a kill at point " << point;
      ++newSeen;
    }
    if (!leftoversOf(c).isEmpty()) {
      leftoverSeen = true;
      leftovers = leftoversOf(c);
      // The next start reads the data file, not the leftover beside it.
      Program next;
      if (std::string(c.what) == "run") {
        LoadSummary summary = LoadRunLogFile(next.runs);
        EXPECT_TRUE(summary.error.isEmpty()) << summary.error.toStdString();
        EXPECT_EQ(summary.setAside, 0);
        EXPECT_EQ(FormatRunLog(next.runs), now);
        RunRecord changed = next.runs.run(1);
        changed.comment = "saved beside a leftover";
        ASSERT_TRUE(next.runs.replace(1, changed));
        EXPECT_TRUE(SaveRunLog(nullptr, next.runs));
        EXPECT_EQ(readFile(file), FormatRunLog(next.runs));
      } else {
        HealthFileLoad load = LoadHealthLogFile(next.health);
        EXPECT_TRUE(load.summary.error.isEmpty()) << load.summary.error.toStdString();
        EXPECT_EQ(FormatHealthLog(next.health, load.count), now);
        next.health.healthPulse[1] = 99;
        EXPECT_TRUE(SaveHealthLog(nullptr, next.health, load.count));
        EXPECT_EQ(readFile(file), FormatHealthLog(next.health, load.count));
      }
      EXPECT_TRUE(dialogs_.shown.empty());
    }
    ASSERT_LT(point, 1000) << "the save never finished";
  }
  // The kills fell on both sides of the rename, and some left a temporary file.
  EXPECT_GT(oldSeen, 0);
  EXPECT_GT(newSeen, 0);
  EXPECT_TRUE(leftoverSeen);
  // Named as the start-up sweep expects: the file's name, a dot, six letters.
  for (const QString& name : leftovers) EXPECT_TRUE(IsSaveLeftoverOf(name, file)) << name.toStdString();
}

// An import that keeps a recording, killed at every file call of it in turn
// (the store's pending keep, the run log's save, the recording's file, the
// store's links): after each kill the run log is the old one or the new, every
// kept file is whole, and once the next start has done what was pending, a run
// the new log holds has its recording linked; the import done again after an
// old log leaves one kept file for the one recording.
class ImportKillTest : public ProgramFixture {};

TEST_F(ImportKillTest, EveryKillOfAnImportThatKeepsARecordingLeavesItWhole) {
  const std::string old = "1,\"April \",30,2024,30,0,3,0,\"\",\"T\"\r\n";
  const std::string gpx =
      "<?xml version=\"1.0\"?><gpx version=\"1.1\" creator=\"t\" xmlns=\"http://www.topografix.com/GPX/1/1\">"
      "<trk><trkseg><trkpt lat=\"0\" lon=\"0\"><time>2024-05-01T06:00:00Z</time></trkpt>"
      "<trkpt lat=\"0\" lon=\"0.045\"><time>2024-05-01T06:30:00Z</time></trkpt></trkseg></trk></gpx>";
  const RunRecord run{"May ", 1, 2024, 30, 0, 3, 1, "kept", "T"};
  const auto reset = [&] {
    QDir(dir_.path() + QStringLiteral("/Recordings")).removeRecursively();
    QDir dir(dir_.path());
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden)) dir.remove(name);
    writeFile(QStringLiteral("Rezured.dat"), old);
    writeFile(QStringLiteral("run.gpx"), gpx);
  };
  const auto keptFiles = [] {
    return QDir(RecordingsFolder()).entryList({QStringLiteral("*.gz")}, QDir::Files);
  };
  reset();
  ASSERT_EQ(RunChild(dir_.path(), "keep", 1'000'000).exitCode, 0);
  const std::string saved = readFile(QStringLiteral("Rezured.dat"));
  ASSERT_NE(saved, old);

  int oldSeen = 0, newSeen = 0;
  for (long point = 0;; ++point) {
    SCOPED_TRACE("a kill at point " + std::to_string(point));
    reset();
    ChildEnd end = RunChild(dir_.path(), "keep", point);
    if (!end.killed) {
      EXPECT_EQ(end.exitCode, 0);
      EXPECT_GT(point, 20) << "the import passed fewer points than it has calls";
      break;
    }
    const std::string now = readFile(QStringLiteral("Rezured.dat"));
    ASSERT_TRUE(now == old || now == saved) << now;
    for (const QString& name : keptFiles()) {
      QFile file(QDir(RecordingsFolder()).filePath(name));
      ASSERT_TRUE(file.open(QIODevice::ReadOnly));
      const QByteArray packed = file.readAll();
      EXPECT_EQ(GunzipBytes(std::string_view(packed.constData(), static_cast<std::size_t>(packed.size())), 1 << 20), gpx)
          << "a torn kept file " << name.toStdString();
    }
    Store store;
    if (now == saved) {
      ++newSeen;
      // The next start: what the log holds and was still to be kept is kept.
      ASSERT_EQ(store.open("Stridewise.db").problem, StoreProblem::None);
      RunLog log;
      LoadRunLogFile(log);
      DropPendingOfRunsNotLogged(store, log);
      KeepPendingNow(store);
      EXPECT_TRUE(store.pending().empty());
      const auto link = store.linkOf(RunKeyOf(run));
      ASSERT_TRUE(link) << "a run in the log without its recording";
      QString error;
      EXPECT_EQ(ReadKeptRecording(link->recording, &error), gpx) << error.toStdString();
    } else {
      ++oldSeen;
      store.close();
      // The import done again finds what the kill left and keeps the one file.
      ASSERT_EQ(RunChild(dir_.path(), "keep", 1'000'000).exitCode, 0);
      EXPECT_EQ(readFile(QStringLiteral("Rezured.dat")), saved);
      EXPECT_EQ(keptFiles().size(), 1) << keptFiles().join(QStringLiteral(", ")).toStdString();
      ASSERT_EQ(store.open("Stridewise.db").problem, StoreProblem::None);
      EXPECT_TRUE(store.linkOf(RunKeyOf(run)));
    }
    ASSERT_LT(point, 3000) << "the import never finished";
  }
  EXPECT_GT(oldSeen, 0);
  EXPECT_GT(newSeen, 0);
}

class LeftoverTest : public ProgramFixture {};

TEST_F(LeftoverTest, StartUpRemovesTheTemporaryCopiesOfKilledSavesAndNothingElse) {
  const std::string old = "1,\"March \",1,1995,20,0,3,0,\"\",\"T\"\r\n";
  writeFile(QStringLiteral("Rezured.dat"), old);
  writeFile(QStringLiteral("Health.dat"), "\"March \",14,1995,172,58\r\n");
  ASSERT_TRUE(QDir().mkpath(QStringLiteral("config")));
  const struct {
    const char* name;
    bool removed;
  } files[] = {
      {"Rezured.dat.aBqxYz", true},          // half a save of the run log
      {"Health.dat.QwErTy", true},
      {"Rezured.bak.XyZaBc", true},          // a backup into the data folder
      {"config/STW.INI.mNoPqR", true},
      {"Rezured.dat.backup", false},         // a name someone chose
      {"Rezured.dat.BACKUP", false},
      {"Rezured.dat.aB3xYz", false},         // the writer draws letters only
      {"Rezured.dat.aBqxY", false},          // five letters
      {"Rezured.dat.aBqxYzz", false},        // seven
      {"Rezured.bad.aBqxYz", false},         // not a file the writer replaces
      {"Notes.txt.aBqxYz", false},
  };
  for (const auto& f : files) writeFile(QString::fromLatin1(f.name), old + "2,\"Ma");
  startProgram();
  for (const auto& f : files) EXPECT_EQ(fileExists(QString::fromLatin1(f.name)), !f.removed) << f.name;
  EXPECT_EQ(program_->runs.runCount(), 1);
  EXPECT_TRUE(dialogs_.shown.empty());
  EXPECT_EQ(readFile(QStringLiteral("Rezured.dat")), old);
}

INSTANTIATE_TEST_SUITE_P(
    Saves, CrashSafeTest,
    ::testing::Values(KindCase{"run", "Rezured.dat",
                               "1,\"March \",1,1995,20,0,3,0,\"\",\"T\"\r\n"
                               "2,\"March \",3,1995,31,15.5,4,5,\"hills, wind\",\"T\"\r\n"
                               "3,\"April \",9,1995,19,59,3,1,\"\",\"R\"\r\n"},
                      KindCase{"health", "Health.dat",
                               "\"March \",14,1995,172,58\r\n\"March \",21,1995,171,57\r\n"
                               "\"April \",2,1995,170,56\r\n"}),
    [](const ::testing::TestParamInfo<KindCase>& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace stw::test

// Two programs on one data folder, as real processes: the second start hands
// its files to the first and ends; the lock of a killed copy is taken over; a
// folder locked by a live process that does not answer is left alone. The
// copies log what they hand over and hear under "stridewise.oneprogram".

#include "platform/oneprogram.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalSocket>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <map>
#include <memory>
#include <vector>

namespace stw::test {
namespace {

const QByteArray kRuns = "1,\"March \",1,1995,20,0,3,0,\"easy\",\"T\"\r\n";

class OneProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(root_.isValid());
    for (const char* name : {"data", "other", "runtime", "config", "cache"})
      ASSERT_TRUE(QDir(root_.path()).mkdir(QString::fromLatin1(name)));
    // The runtime folder is the user's own, as a session has it.
    QFile::setPermissions(folderPath("runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    writeData("data", "Rezured.dat", kRuns);
    writeData("data", "morning.gpx", "<gpx/>");
    previousRuntime_ = qgetenv("XDG_RUNTIME_DIR");
    // This process finds the programs' sockets where they put them.
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folderPath("runtime")));
  }
  void TearDown() override {
    for (auto& program : programs_) {
      program->kill();
      program->waitForFinished(5000);
    }
    qputenv("XDG_RUNTIME_DIR", previousRuntime_);
  }

  QString folderPath(const char* name) const { return QDir(root_.path()).filePath(QString::fromLatin1(name)); }
  void writeData(const char* folder, const char* name, const QByteArray& bytes) {
    QFile file(QDir(folderPath(folder)).filePath(QString::fromLatin1(name)));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }

  // Starts the program in a data folder, as the desktop would, with no screen.
  QProcess& start(const char* folder, const QStringList& arguments = {}) {
    programs_.push_back(std::make_unique<QProcess>());
    QProcess& program = *programs_.back();
    program.setWorkingDirectory(folderPath(folder));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), folderPath("runtime"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), folderPath("config"));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), folderPath("cache"));
    environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("stridewise.oneprogram.info=true"));
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(STW_PROGRAM), arguments);
    EXPECT_TRUE(program.waitForStarted(10000));
    return program;
  }

  // Whether a program answers on the folder's socket within the time.
  bool listening(const char* folder, int ms = 20000) {
    const QString path = OneProgram(folderPath(folder)).socketPath();
    QElapsedTimer clock;
    clock.start();
    do {
      QLocalSocket probe;
      probe.connectToServer(path);
      if (probe.waitForConnected(200)) return true;
      QTest::qWait(50);
    } while (clock.elapsed() < ms);
    return false;
  }

  // Waits for a finished start, the event loop turning meanwhile, and gives its time.
  static qint64 finish(QProcess& program, int ms = 15000) {
    QElapsedTimer clock;
    clock.start();
    while (program.state() != QProcess::NotRunning && clock.elapsed() < ms) {
      program.waitForFinished(20);
      QCoreApplication::processEvents();
    }
    return clock.elapsed();
  }

  // Waits until a program has logged text on its standard error.
  bool logs(QProcess& program, const QString& text, int ms = 10000) {
    QByteArray& log = logs_[&program];
    QElapsedTimer clock;
    clock.start();
    do {
      log += program.readAllStandardError();
      if (QString::fromLocal8Bit(log).contains(text)) return true;
      program.waitForReadyRead(50);
    } while (clock.elapsed() < ms);
    ADD_FAILURE() << "never logged \"" << text.toStdString() << "\"; logged:\n" << log.toStdString();
    return false;
  }

  QTemporaryDir root_;
  QByteArray previousRuntime_;
  std::vector<std::unique_ptr<QProcess>> programs_;
  std::map<QProcess*, QByteArray> logs_;
};

TEST_F(OneProgramTest, ASecondStartHandsItsFilesToTheFirstAndEnds) {
  QProcess& first = start("data");
  ASSERT_TRUE(listening("data"));

  // A file named relative to the second start's own working directory.
  QProcess& second = start("data", {QStringLiteral("morning.gpx")});
  const qint64 took = finish(second);
  ASSERT_EQ(second.state(), QProcess::NotRunning);
  EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(second.exitCode(), 0);
  EXPECT_LT(took, 5000) << "the second start lingered";
  const QString handed = QDir(QFileInfo(folderPath("data")).canonicalFilePath()).filePath(QStringLiteral("morning.gpx"));
  EXPECT_TRUE(logs(first, QStringLiteral("handed over by another start: QList(\"%1\")").arg(handed)));
  EXPECT_EQ(first.state(), QProcess::Running);

  // Another data folder has a program of its own.
  QProcess& elsewhere = start("other");
  ASSERT_TRUE(listening("other"));
  EXPECT_EQ(elsewhere.state(), QProcess::Running);
  EXPECT_TRUE(QFile::exists(QDir(folderPath("other")).filePath(QStringLiteral("Rezured.lock"))));
}

TEST_F(OneProgramTest, TheLockOfAKilledCopyIsTakenOver) {
  QProcess& killed = start("data");
  ASSERT_TRUE(listening("data"));
  killed.kill();
  finish(killed);
  // It leaves its lock and its socket behind.
  ASSERT_TRUE(QFile::exists(QDir(folderPath("data")).filePath(QStringLiteral("Rezured.lock"))));

  QProcess& next = start("data");
  ASSERT_TRUE(logs(next, QStringLiteral("listening on")));
  QLockFile lock(QDir(folderPath("data")).filePath(QStringLiteral("Rezured.lock")));
  qint64 holder = 0;
  ASSERT_TRUE(lock.getLockInfo(&holder, nullptr, nullptr));
  EXPECT_EQ(holder, next.processId());

  QProcess& third = start("data");
  finish(third);
  EXPECT_EQ(third.exitCode(), 0);
  EXPECT_TRUE(logs(next, QStringLiteral("handed over by another start")));
  EXPECT_EQ(next.state(), QProcess::Running);
}

TEST_F(OneProgramTest, AFolderLockedByALiveProcessThatDoesNotAnswerIsLeftAlone) {
  // This process holds the lock and listens on nothing.
  QLockFile lock(QDir(folderPath("data")).filePath(QStringLiteral("Rezured.lock")));
  ASSERT_TRUE(lock.tryLock(0));
  const QStringList before = QDir(folderPath("data")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);

  QProcess& second = start("data", {QStringLiteral("morning.gpx")});
  finish(second);
  ASSERT_EQ(second.state(), QProcess::NotRunning);
  EXPECT_EQ(second.exitCode(), 1);
  const QString said = QString::fromLocal8Bit(second.readAllStandardError());
  EXPECT_TRUE(said.contains(QStringLiteral("Another copy of the program is using the run log in %1.")
                                .arg(QFileInfo(folderPath("data")).canonicalFilePath())))
      << said.toStdString();
  EXPECT_EQ(QDir(folderPath("data")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);
  QFile runs(QDir(folderPath("data")).filePath(QStringLiteral("Rezured.dat")));
  ASSERT_TRUE(runs.open(QIODevice::ReadOnly));
  EXPECT_EQ(runs.readAll(), kRuns);
  EXPECT_TRUE(QDir(folderPath("config")).isEmpty()) << "the settings were touched";
}

// The hand-over seen from the receiving end: this process is the folder's
// program, and the second start is the real one.
TEST_F(OneProgramTest, TheRunningCopyHearsTheFilesMadeAbsolute) {
  OneProgram running(folderPath("data"));
  ASSERT_EQ(running.claimFolder({}), OneProgram::Claim::Ours);
  std::vector<QStringList> heard;
  running.onHandOver([&heard](const QStringList& files) { heard.push_back(files); });

  const QStringList named = {QStringLiteral("morning.gpx"), QStringLiteral("../other/track one.tcx"),
                             QStringLiteral("/elsewhere/w.fit")};
  QProcess& second = start("data", named);
  finish(second);
  EXPECT_EQ(second.exitCode(), 0);
  QTest::qWait(0);
  const QDir data(QFileInfo(folderPath("data")).canonicalFilePath());
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0], QStringList({data.filePath(QStringLiteral("morning.gpx")),
                                   QDir::cleanPath(data.filePath(QStringLiteral("../other/track one.tcx"))),
                                   QStringLiteral("/elsewhere/w.fit")}));

  // A start that names no file only brings the program forward.
  QProcess& bare = start("data");
  finish(bare);
  EXPECT_EQ(bare.exitCode(), 0);
  QTest::qWait(0);
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_TRUE(heard[1].isEmpty());
}

}  // namespace
}  // namespace stw::test

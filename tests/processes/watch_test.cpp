// A running program and the files of a watched folder: a file offered and
// killed before the user's answer is offered again at the next start, as
// nothing is remembered of a file before Import or Cancel.

#include "../logic/fit_writer.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace stw::test {
namespace {

// Drives the built program as a child process against a temporary folder tree and judges it by
// what it writes to standard error. The folders outlive a kill, so a second start() sees whatever
// the first process left on disk.
class WatchProcessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(root_.isValid());
    for (const char* name : {"data", "runtime", "config", "cache", "sync"}) ASSERT_TRUE(QDir(root_.path()).mkdir(QString::fromLatin1(name)));
    QFile::setPermissions(path("runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    write(path("data") + QStringLiteral("/Rezured.dat"), "1,\"March \",1,1995,20,0,3,0,\"easy\",\"T\"\r\n");
    write(path("config") + QStringLiteral("/STW.INI"), "[Import Folders]\r\nFolder1=" + path("sync").toStdString() + "\r\n");
    FitWriter w;
    DefineSession(w, 0);
    const std::uint32_t start = FitTime(1714716000);
    // Times are in milliseconds and distance in centimetres: 1800000 is the 1800 seconds between
    // start and end, 500000 is 5 km.
    w.data(0, {start + 1800, start, 1, 0, 1800000u, 1800000u, 500000u});
    write(path("sync") + QStringLiteral("/morning.fit"), w.file());
  }
  QString path(const char* name) const { return QDir(root_.path()).filePath(QString::fromLatin1(name)); }
  static void write(const QString& file, const std::string& bytes) {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes.data(), static_cast<qint64>(bytes.size()));
  }
  void start() {
    program_.setWorkingDirectory(path("data"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), path("runtime"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), path("config"));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), path("cache"));
    // Without this rule the info line that logs() waits for could be filtered out.
    environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("stridewise.watch.info=true"));
    program_.setProcessEnvironment(environment);
    program_.start(QStringLiteral(STW_PROGRAM), {});
    ASSERT_TRUE(program_.waitForStarted(10000));
  }
  // Output is gathered across reads, since a line may arrive in pieces. The buffer is local, so
  // text consumed by an earlier call cannot match again.
  bool logs(const QString& text, int ms = 15000) {
    QByteArray log;
    QElapsedTimer clock;
    clock.start();
    do {
      log += program_.readAllStandardError();
      if (QString::fromLocal8Bit(log).contains(text)) return true;
      // This waits on standard output, the default read channel, so the 50 ms bounds how late
      // error output is noticed.
      program_.waitForReadyRead(50);
    } while (clock.elapsed() < ms);
    ADD_FAILURE() << "never logged \"" << text.toStdString() << "\"; logged:\n" << log.toStdString();
    return false;
  }
  void kill() {
    // A forced kill gives the program no chance to save anything on its way out.
    program_.kill();
    // The same QProcess can start again only once the old process has ended.
    program_.waitForFinished(5000);
  }
  void TearDown() override { kill(); }

  // Declared before program_, so the folder is removed after the process object is destroyed.
  QTemporaryDir root_;
  QProcess program_;
};

TEST_F(WatchProcessTest, AFileOfferedAndKilledBeforeTheAnswerIsOfferedAgain) {
  start();
  ASSERT_TRUE(logs(QStringLiteral("offered: \"1 new run in sync\"")));
  kill();
  start();
  EXPECT_TRUE(logs(QStringLiteral("offered: \"1 new run in sync\""))) << "the kill lost the file";
}

}  // namespace
}  // namespace stw::test

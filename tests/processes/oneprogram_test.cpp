// Two programs on one data folder, as real processes: the second start hands
// its files to the first and ends; the lock of a killed copy is taken over, and
// so is a lock a copy was killed while taking; a folder locked by a live process
// that does not answer is left alone, and the start says why it could not reach
// it; files go to no listener of another user's. The copies log what they hand
// over and hear under "stridewise.oneprogram".

#include "platform/oneprogram.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalSocket>
#include <QLockFile>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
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

  // Starts the program in a data folder, as the desktop would, with no screen:
  // with the runtime folder given (the test's own by default), through the
  // command given before it (none by default).
  QProcess& start(const char* folder, const QStringList& arguments = {}, const QString& runtime = {},
                  const QStringList& through = {}) {
    programs_.push_back(std::make_unique<QProcess>());
    QProcess& program = *programs_.back();
    program.setWorkingDirectory(folderPath(folder));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.isEmpty() ? folderPath("runtime") : runtime);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), folderPath("config"));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), folderPath("cache"));
    environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("stridewise.oneprogram.info=true"));
    program.setProcessEnvironment(environment);
    if (through.isEmpty()) program.start(QStringLiteral(STW_PROGRAM), arguments);
    else program.start(through[0], through.mid(1) + QStringList{QStringLiteral(STW_PROGRAM)} + arguments);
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

// The lock child's end: killed at its point, or its exit code and the points it passed.
struct LockChildEnd {
  bool killed = false;
  int exitCode = -1;
  long points = -1;
};

constexpr long kNoKill = 1'000'000;

LockChildEnd RunLockChild(const QString& folder, long point, const QStringList& modes = {}) {
  QProcess child;
  child.start(QStringLiteral(STW_LOCK_CHILD), QStringList{folder, QString::number(point)} + modes);
  LockChildEnd end;
  if (!child.waitForFinished(20000)) {
    ADD_FAILURE() << "the lock child did not end";
    child.kill();
    child.waitForFinished();
    return end;
  }
  end.killed = child.exitStatus() == QProcess::CrashExit;
  end.exitCode = child.exitCode();
  end.points = child.readAllStandardOutput().trimmed().toLong();
  return end;
}

// The id of a process that has ended.
qint64 EndedProcess() {
  const pid_t pid = fork();
  if (pid == 0) _exit(0);
  waitpid(pid, nullptr, 0);
  return pid;
}

// A socket file nobody listens on, as a killed copy leaves it.
void LeaveSocket(const QString& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const QByteArray name = QFile::encodeName(path);
  ASSERT_LT(static_cast<std::size_t>(name.size()), sizeof address.sun_path);
  std::memcpy(address.sun_path, name.constData(), static_cast<std::size_t>(name.size()));
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  ::close(fd);
}

// A lock file as a copy of the program on this machine writes it, naming pid.
QByteArray LockNaming(qint64 pid) {
  return QByteArray::number(pid) + "\nstridewise\n" + QSysInfo::machineHostName().toUtf8() + "\n";
}

TEST_F(OneProgramTest, AKillAtAnyPointOfTakingTheLockLeavesAFolderTheNextStartTakes) {
  const QString data = folderPath("data");
  const QString lock = QDir(data).filePath(QStringLiteral("Rezured.lock"));
  const QString socket = OneProgram(data).socketPath();
  const qint64 ended = EndedProcess();
  const struct {
    const char* name;
    std::function<void()> before;
  } cases[] = {
      {"a folder nobody claimed", [] {}},
      {"the lock and socket of a killed copy",
       [&] {
         writeData("data", "Rezured.lock", LockNaming(ended));
         LeaveSocket(socket);
       }},
      {"an empty lock file", [&] { writeData("data", "Rezured.lock", ""); }},
  };
  for (const auto& c : cases) {
    long passed = -1;
    for (long point = 0;; ++point) {
      QFile::remove(lock);
      QFile::remove(socket);
      c.before();
      const LockChildEnd end = RunLockChild(data, point);
      if (!end.killed) {
        // Past the last point: the claim ran to its end.
        EXPECT_EQ(end.exitCode, 0) << c.name;
        passed = end.points;
        break;
      }
      const LockChildEnd next = RunLockChild(data, kNoKill);
      EXPECT_FALSE(next.killed);
      EXPECT_EQ(next.exitCode, 0) << c.name << ": the next start did not take the folder after a kill at point "
                                  << point;
      ASSERT_LT(point, 500) << c.name << ": the claim never finished";
    }
    // Open, lock, truncate, write, bind, chmod, listen: each a point before and after.
    EXPECT_GE(passed, 14) << c.name << ": the claim passed fewer points than it has calls";
  }
}

TEST_F(OneProgramTest, StartsTakingOverALockAtOneInstantLeaveOneHolder) {
  const QString data = folderPath("data");
  const QString lock = QDir(data).filePath(QStringLiteral("Rezured.lock"));
  for (const QByteArray& left : {LockNaming(EndedProcess()), QByteArray()}) {
    writeData("data", "Rezured.lock", left);
    std::vector<std::unique_ptr<QProcess>> starts;
    for (int i = 0; i < 8; ++i) {
      starts.push_back(std::make_unique<QProcess>());
      starts.back()->start(QStringLiteral(STW_LOCK_CHILD), {data, QString::number(kNoKill), QStringLiteral("hold")});
    }
    // The others hand over to the one that holds the folder, or find it in use.
    QElapsedTimer clock;
    clock.start();
    const auto running = [&starts] {
      return std::count_if(starts.begin(), starts.end(),
                           [](const auto& start) { return start->state() != QProcess::NotRunning; });
    };
    while (running() > 1 && clock.elapsed() < 20000) QTest::qWait(20);
    ASSERT_EQ(running(), 1) << "taking over \"" << left.toStdString() << "\"";
    for (const auto& start : starts) {
      if (start->state() != QProcess::NotRunning) {
        QFile file(lock);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_TRUE(file.readAll().startsWith(QByteArray::number(start->processId()) + '\n'));
        start->kill();
      } else {
        EXPECT_TRUE(start->exitCode() == 4 || start->exitCode() == 1) << start->exitCode();
      }
      start->waitForFinished();
    }
  }
}

// Where the file system has no kernel locks, the lock file's content decides.
TEST_F(OneProgramTest, WithoutKernelLocksALockNamingNoLiveCopyIsTakenOver) {
  // A copy of the child holding another folder, to be named in this one's lock.
  QProcess holder;
  holder.start(QStringLiteral(STW_LOCK_CHILD), {folderPath("other"), QString::number(kNoKill), QStringLiteral("hold")});
  ASSERT_TRUE(holder.waitForReadyRead(20000)) << "the holding child never took its folder";
  const QString lock = QDir(folderPath("data")).filePath(QStringLiteral("Rezured.lock"));
  const struct {
    const char* name;
    QByteArray content;
    bool old;        // written long before the start
    bool inUse;
    QByteArray late;  // written a moment after the start, when not empty
  } cases[] = {
      {"an empty file from long ago", "", true, false, {}},
      {"a file that names no process", "not a lock\n", true, false, {}},
      {"a process that ended", LockNaming(EndedProcess()), true, false, {}},
      {"a live process of another program", LockNaming(QCoreApplication::applicationPid()), true, false, {}},
      {"a live copy", LockNaming(holder.processId()), true, true, {}},
      {"a copy writing it as the start looks", "", false, true, LockNaming(holder.processId())},
  };
  for (const auto& c : cases) {
    writeData("data", "Rezured.lock", c.content);
    if (c.old) {
      QFile file(lock);
      ASSERT_TRUE(file.open(QIODevice::ReadWrite));
      file.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime);
    }
    QProcess child;
    child.start(QStringLiteral(STW_LOCK_CHILD),
                {folderPath("data"), QString::number(kNoKill), QStringLiteral("nolocks")});
    ASSERT_TRUE(child.waitForStarted(10000));
    if (!c.late.isEmpty()) {
      QTest::qWait(300);
      QFile file(lock);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write(c.late);
    }
    ASSERT_TRUE(child.waitForFinished(20000)) << c.name;
    EXPECT_EQ(child.exitCode(), c.inUse ? 1 : 0) << c.name;
  }
  holder.kill();
  holder.waitForFinished();
}

// A listener of another user's at the socket's path, in a child process: either
// the socket file is another user's (owner), or the process listening on it is
// (its credentials). What it is handed comes back through a pipe.
class ForeignListener {
 public:
  enum class Foreign { SocketFile, Listener };
  ForeignListener(const QString& path, Foreign foreign) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    std::memcpy(address.sun_path, name.constData(), static_cast<std::size_t>(name.size()));
    int ready[2];
    if (::pipe(ready) != 0 || ::pipe2(report_, O_CLOEXEC) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      // As root, since only the user may make a file in the runtime folder.
      const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
      if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) _exit(1);
      if (foreign == Foreign::SocketFile) {
        if (::chown(address.sun_path, kNobody, kNobody) != 0) _exit(1);
      } else if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) {
        _exit(1);
      }
      // A listening socket carries the credentials it had when it began to listen.
      if (::listen(fd, 8) != 0) _exit(1);
      if (::write(ready[1], "r", 1) != 1) _exit(1);
      for (;;) {
        const int peer = ::accept(fd, nullptr, nullptr);
        char chunk[4096];
        ssize_t n;
        while ((n = ::read(peer, chunk, sizeof chunk)) > 0)
          if (::write(report_[1], chunk, static_cast<std::size_t>(n)) != n) _exit(1);
        ::close(peer);
      }
    }
    ::close(ready[1]);
    char byte = 0;
    listening_ = ::read(ready[0], &byte, 1) == 1;
    ::close(ready[0]);
    ::close(report_[1]);
    ::fcntl(report_[0], F_SETFL, O_NONBLOCK);
  }
  ~ForeignListener() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    ::close(report_[0]);
  }
  ForeignListener(const ForeignListener&) = delete;
  ForeignListener& operator=(const ForeignListener&) = delete;

  bool listening() const { return listening_; }
  QByteArray handed() const {
    QByteArray bytes;
    char chunk[4096];
    ssize_t n;
    while ((n = ::read(report_[0], chunk, sizeof chunk)) > 0) bytes.append(chunk, n);
    return bytes;
  }

 private:
  static constexpr uid_t kNobody = 65534;
  pid_t pid_ = -1;
  int report_[2] = {-1, -1};
  bool listening_ = false;
};

TEST_F(OneProgramTest, FilesAreNeverHandedToAnotherUsersListener) {
  ASSERT_EQ(::geteuid(), 0u) << "making another user's listener needs root";
  const QString socket = OneProgram(folderPath("data")).socketPath();
  const struct {
    const char* name;
    ForeignListener::Foreign foreign;
    bool locked;  // by a live process that listens nowhere
  } cases[] = {
      {"another user's socket file, the folder free", ForeignListener::Foreign::SocketFile, false},
      {"another user's listener, the folder free", ForeignListener::Foreign::Listener, false},
      {"another user's socket file, the folder locked", ForeignListener::Foreign::SocketFile, true},
      {"another user's listener, the folder locked", ForeignListener::Foreign::Listener, true},
  };
  for (const auto& c : cases) {
    QFile::remove(socket);
    ForeignListener foreign(socket, c.foreign);
    ASSERT_TRUE(foreign.listening()) << c.name;
    QLockFile lock(QDir(folderPath("data")).filePath(QStringLiteral("Rezured.lock")));
    if (c.locked) {
      ASSERT_TRUE(lock.tryLock(0));
    }

    QProcess& program = start("data", {QStringLiteral("morning.gpx")});
    if (c.locked) {
      // The lock decides: in use, and the files stay with this start.
      finish(program);
      EXPECT_EQ(program.exitCode(), 1) << c.name;
      EXPECT_TRUE(logs(program, QStringLiteral("These files were not opened"))) << c.name;
    } else {
      // As if no copy answered: this start takes the folder.
      EXPECT_TRUE(logs(program, QStringLiteral("listening on"))) << c.name;
      EXPECT_EQ(program.state(), QProcess::Running) << c.name;
      program.kill();
      finish(program);
    }
    EXPECT_EQ(foreign.handed(), QByteArray()) << c.name;
  }
}

TEST_F(OneProgramTest, AStartThatCannotReachTheCopyHoldingTheFolderSaysWhyAndWhichFilesItDidNotOpen) {
  const QString data = QFileInfo(folderPath("data")).canonicalFilePath();
  const QString runtime = folderPath("runtime");
  const QString elsewhere = folderPath("cache") + QStringLiteral("/elsewhere");
  // Deep enough that the socket's path cannot be a socket's name.
  const QString deep = folderPath("cache") + QStringLiteral("/") + QString(60, QLatin1Char('d')) + QStringLiteral("/") +
                       QString(60, QLatin1Char('e'));
  for (const QString& folder : {elsewhere, deep}) {
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
  // The runtime folder made read-only for the copy it starts, in a mount table of its own.
  const QStringList readOnly = {QStringLiteral("unshare"), QStringLiteral("--mount"), QStringLiteral("sh"),
                                QStringLiteral("-c"), QStringLiteral("mount --bind -o ro \"$0\" \"$0\" && exec \"$@\""),
                                runtime};
  const bool canMount = QProcess::execute(readOnly[0], readOnly.mid(1) + QStringList{QStringLiteral("true")}) == 0;
  // The data folder reached by another path: the other folder, bound onto it in a mount table of its own.
  const QString bound = QFileInfo(folderPath("other")).canonicalFilePath();
  const QStringList throughBound = {
      QStringLiteral("unshare"), QStringLiteral("--mount"), QStringLiteral("sh"), QStringLiteral("-c"),
      QStringLiteral("mount --bind \"$0\" \"$1\" && cd \"$1\" && shift && exec \"$@\""), data, bound};

  const struct {
    const char* name;
    QStringList holderThrough;
    QString startRuntime;
    QStringList startThrough;
    QString seenAs;  // the data folder, as the second start reaches it
    QString why;
  } cases[] = {
      {"another runtime folder", {}, elsewhere, {}, data, QStringLiteral("there is none at %1/").arg(elsewhere)},
      {"a runtime path too long for a socket", {}, deep, {}, data, QStringLiteral("is too long for a socket's name")},
      {"a read-only runtime folder", readOnly, runtime, readOnly, data,
       QStringLiteral("the runtime folder %1 is read-only").arg(runtime)},
      {"the data folder through a bind mount", {}, runtime, throughBound, bound,
       QStringLiteral("there is none at %1/").arg(runtime)},
  };
  for (const auto& c : cases) {
    if (!(c.holderThrough.isEmpty() && c.startThrough.isEmpty()) && !canMount) {
      std::printf("skipped \"%s\": no mount table of its own here\n", c.name);
      continue;
    }
    QProcess& holder = start("data", {}, runtime, c.holderThrough);
    ASSERT_TRUE(
        logs(holder, c.holderThrough.isEmpty() ? QStringLiteral("listening on") : QStringLiteral("cannot listen on")))
        << c.name;

    QProcess& second = start("data", {QStringLiteral("morning.gpx")}, c.startRuntime, c.startThrough);
    finish(second);
    ASSERT_EQ(second.state(), QProcess::NotRunning) << c.name;
    EXPECT_EQ(second.exitCode(), 1) << c.name;
    const QString said = QString::fromLocal8Bit(second.readAllStandardError());
    for (const QString& part :
         {QStringLiteral("Another copy of the program is using the run log in %1. It is process %2, and its socket is "
                         "not reachable: ")
              .arg(c.seenAs, QString::number(holder.processId())),
          c.why,
          QStringLiteral("These files were not opened: %1.").arg(QDir(c.seenAs).filePath(QStringLiteral("morning.gpx")))})
      EXPECT_TRUE(said.contains(part)) << c.name << ": no \"" << part.toStdString() << "\" in\n" << said.toStdString();
    holder.kill();
    finish(holder);
  }
}

}  // namespace
}  // namespace stw::test

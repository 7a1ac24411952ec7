// Files that never answer: a FIFO picked for import or standing in for a data
// file, and a file whose open hangs as on a stalled network mount. The window
// thread never waits on one. Every case has a watchdog that gives a waiting open
// its answer after a few seconds, so a program that does wait fails the test
// instead of hanging it.

#include "exchange/importer.h"
#include "exchange/importpreview.h"
#include "runlog/datafiles.h"
#include "main/mainwindow.h"
#include "../support/interposed.h"
#include "support/fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProgressDialog>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <fcntl.h>
#include <stdarg.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace {

// An open of a file whose name ends in "stalled.gpx" waits, as an open on a
// mount whose server went away does, until the test lets it go.
std::mutex g_stallMutex;
std::condition_variable g_stallChanged;
bool g_stallReleased = true;  // until a test holds them
int g_stalled = 0;  // opens waiting now

void StallIfAsked(const char* path) {
  const std::size_t n = std::strlen(path);
  constexpr std::string_view kStalled = "stalled.gpx";
  if (n < kStalled.size() || std::string_view(path + n - kStalled.size()) != kStalled) return;
  std::unique_lock<std::mutex> lock(g_stallMutex);
  ++g_stalled;
  g_stallChanged.notify_all();
  g_stallChanged.wait(lock, [] { return g_stallReleased; });
  --g_stalled;
  g_stallChanged.notify_all();
}

using OpenCall = int (*)(const char*, int, ...);

int StalledOpen(OpenCall real, const char* path, int flags, mode_t mode) {
  StallIfAsked(path);
  return real(path, flags, mode);
}

}  // namespace

// They stand in for the C library's, for every library in the test.
extern "C" {
int open(const char* path, int flags, ...) {
  va_list args;
  va_start(args, flags);
  const mode_t mode = stw::test::OpenMode(flags, args);
  va_end(args);
  static const auto real = stw::test::Real<OpenCall>("open");
  return StalledOpen(real, path, flags, mode);
}
int open64(const char* path, int flags, ...) {
  va_list args;
  va_start(args, flags);
  const mode_t mode = stw::test::OpenMode(flags, args);
  va_end(args);
  static const auto real = stw::test::Real<OpenCall>("open64");
  return StalledOpen(real, path, flags, mode);
}
}  // extern "C"

namespace stw::test {
namespace {

constexpr auto kPatience = std::chrono::seconds(4);

// After kPatience, opens the other end of each FIFO again and again until it
// ends: a reader waiting in its open gets a writer that writes nothing.
class Watchdog {
 public:
  explicit Watchdog(std::vector<std::string> fifos) : fifos_(std::move(fifos)) {
    thread_ = std::thread([this] {
      std::unique_lock<std::mutex> lock(mutex_);
      if (stopped_.wait_for(lock, kPatience, [this] { return stop_; })) return;
      while (!stop_) {
        for (const std::string& fifo : fifos_) {
          const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
          if (fd >= 0) {
            fired = true;
            ::close(fd);
          }
        }
        stopped_.wait_for(lock, std::chrono::milliseconds(50), [this] { return stop_; });
      }
    });
  }
  ~Watchdog() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
    }
    stopped_.notify_all();
    thread_.join();
  }
  std::atomic<bool> fired{false};

 private:
  std::vector<std::string> fifos_;
  std::mutex mutex_;
  std::condition_variable stopped_;
  bool stop_ = false;
  std::thread thread_;
};

class FifoTest : public ProgramFixture {
 protected:
  std::string makeFifo(const QString& name) {
    const std::string path = QFile::encodeName(dir_.filePath(name)).toStdString();
    EXPECT_EQ(mkfifo(path.c_str(), 0600), 0) << std::strerror(errno);
    return path;
  }
  QString textsOf() const {
    QString all;
    for (const ShownBox& box : dialogs_.shown) all += box.text + QLatin1Char('|');
    return all;
  }
  // Ticks the import's timer, as the event loop would, until the preview is up.
  void readAll() {
    QTimer* timer = forms_->importer().importTimer;
    const auto until = std::chrono::steady_clock::now() + 3 * kPatience;
    while (timer->isActive() && std::chrono::steady_clock::now() < until) {
      QMetaObject::invokeMethod(timer, "timeout");
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_FALSE(timer->isActive());
  }
};

TEST_F(FifoTest, AFifoPickedForImportIsRefusedAtOnce) {
  startWithRunLog("1,\"May \",1,2024,30,0,3,0,\"\",\"T\"\r\n");
  const std::string fifo = makeFifo(QStringLiteral("track.gpx"));
  Watchdog watchdog({fifo});
  const auto start = std::chrono::steady_clock::now();
  forms_->importer().read({dir_.filePath(QStringLiteral("track.gpx"))});
  readAll();
  EXPECT_LT(std::chrono::steady_clock::now() - start, kPatience);
  EXPECT_FALSE(watchdog.fired) << "the import waited in the FIFO's open";
  ImportPreview* preview = forms_->importer().preview();
  ASSERT_NE(preview, nullptr);
  ASSERT_EQ(preview->filesNotRead->rowCount(), 1);
  EXPECT_EQ(preview->filesNotRead->item(0, 0)->text(), QStringLiteral("track.gpx"));
  EXPECT_EQ(preview->filesNotRead->item(0, 1)->text(), QStringLiteral("It is not a regular file."));
}

struct StartCase {
  const char* fifo;  // in the working directory
  const char* told;  // the start of what the user reads
};

void PrintTo(const StartCase& c, std::ostream* os) { *os << c.fifo; }

class FifoAtStartTest : public FifoTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(FifoAtStartTest, IsToldOfAndTheStartGoesOnWithoutIt) {
  const StartCase& c = GetParam();
  const bool runLog = std::strcmp(c.fifo, "Rezured.dat") == 0;
  if (!runLog) writeFile(QStringLiteral("Rezured.dat"), "1,\"May \",1,2024,30,0,3,0,\"\",\"T\"\r\n");
  ASSERT_TRUE(QDir().mkpath(QStringLiteral("config")));
  const std::string fifo = makeFifo(QString::fromLatin1(c.fifo));
  Watchdog watchdog({fifo});
  const auto start = std::chrono::steady_clock::now();
  startProgram();
  EXPECT_LT(std::chrono::steady_clock::now() - start, kPatience);
  EXPECT_FALSE(watchdog.fired) << "the start waited in the FIFO's open";
  ASSERT_TRUE(forms_->mainWindow().isVisible());
  EXPECT_TRUE(textsOf().contains(QString::fromLatin1(c.told))) << textsOf().toStdString();
  EXPECT_EQ(program_->runs.runCount(), runLog ? 0 : 1);
  EXPECT_EQ(program_->runs.fileHoldsUnloadedRuns, runLog);

  // Nothing is saved over it; it is still a FIFO.
  dialogs_.shown.clear();
  if (runLog) {
    EXPECT_FALSE(SaveRunLog(nullptr, program_->runs));
    EXPECT_EQ(dialogs_.shown.size(), 1u);
  }
  struct stat status {};
  ASSERT_EQ(stat(fifo.c_str(), &status), 0);
  EXPECT_TRUE(S_ISFIFO(status.st_mode));
}

INSTANTIATE_TEST_SUITE_P(
    DataFiles, FifoAtStartTest,
    ::testing::Values(StartCase{"Rezured.dat", "Rezured.dat is not a regular file. The program has not read it, and "
                                               "will not save over it."},
                      StartCase{"Health.dat", "Health.dat is not a regular file."},
                      StartCase{"config/STW.INI", "/config/STW.INI is not a regular file."}),
    [](const ::testing::TestParamInfo<StartCase>& info) {
      std::string name = QFileInfo(QString::fromLatin1(info.param.fifo)).baseName().toStdString();
      return name == "STW" ? std::string("Settings") : name;
    });

// Several files get the progress box at once; a single file only once it has
// kept the user waiting, so that a quick one goes straight to its preview.
TEST_F(FifoTest, CancelReturnsAtOnceWhileAnOpenNeverDoes) {
  startWithRunLog("1,\"May \",1,2024,30,0,3,0,\"\",\"T\"\r\n");
  writeFile(QStringLiteral("stalled.gpx"), "<gpx/>");
  writeFile(QStringLiteral("also-stalled.gpx"), "<gpx/>");
  const QStringList both = {dir_.filePath(QStringLiteral("stalled.gpx")),
                            dir_.filePath(QStringLiteral("also-stalled.gpx"))};
  for (const QStringList& files : {both, both.mid(0, 1)}) {
    SCOPED_TRACE(files.size());
    const int count = static_cast<int>(files.size());
    {
      std::lock_guard<std::mutex> lock(g_stallMutex);
      g_stallReleased = false;
    }
    // Should Cancel wait for the workers after all, the opens are let go in the
    // end, so that the test fails rather than hangs.
    std::thread watchdog([] {
      std::unique_lock<std::mutex> lock(g_stallMutex);
      g_stallChanged.wait_for(lock, kPatience, [] { return g_stallReleased; });
      g_stallReleased = true;
      g_stallChanged.notify_all();
    });
    Importer& importer = forms_->importer();
    importer.read(files);
    {
      std::unique_lock<std::mutex> lock(g_stallMutex);
      ASSERT_TRUE(g_stallChanged.wait_for(lock, kPatience, [count] { return g_stalled == count; }))
          << "the opens never began";
    }
    if (count == 1) {
      EXPECT_EQ(importer.importProgress, nullptr) << "a single file had the progress box before it kept anyone waiting";
      const auto until = std::chrono::steady_clock::now() + kPatience;
      while (!importer.importProgress && std::chrono::steady_clock::now() < until) QTest::qWait(20);
    }
    ASSERT_NE(importer.importProgress, nullptr);
    EXPECT_TRUE(importer.importProgress->isVisible());
    auto* cancel = importer.importProgress->findChild<QPushButton*>();
    ASSERT_NE(cancel, nullptr);
    const auto start = std::chrono::steady_clock::now();
    QTest::mouseClick(cancel, Qt::LeftButton);
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_LT(took, std::chrono::seconds(1));
    EXPECT_FALSE(importer.reading());
    {
      std::lock_guard<std::mutex> lock(g_stallMutex);
      EXPECT_EQ(g_stalled, count) << "Cancel waited until the opens were let go";
      g_stallReleased = true;
    }
    g_stallChanged.notify_all();
    watchdog.join();
    // The workers left behind end on their own, and nothing of theirs follows.
    {
      std::unique_lock<std::mutex> lock(g_stallMutex);
      EXPECT_TRUE(g_stallChanged.wait_for(lock, kPatience, [] { return g_stalled == 0; }));
    }
    QMetaObject::invokeMethod(importer.importTimer, "timeout");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(importer.preview(), nullptr);
    EXPECT_EQ(importer.importProgress, nullptr);
    EXPECT_EQ(program_->runs.runCount(), 1);
  }
}

}  // namespace
}  // namespace stw::test

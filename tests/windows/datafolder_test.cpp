// What the program leaves in and asks of its folders: temporary copies of
// killed saves removed whatever letters they were drawn, a .bad file cut short
// mid-append completed, the data folder found again after it was made anew and
// synced after every rename, and no line break written into STW.INI.

#include "exchange/importer.h"
#include "main/maintenance.h"
#include "main/mainwindow.h"
#include "platform/files.h"
#include "runlog/datafiles.h"
#include "support/fixture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTemporaryFile>
#include <QTest>
#include <QTimer>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

// The calls that put a saved file in place and that sync a folder, in order.
std::mutex g_eventsMutex;
// Each entry is "sync " or "placed " followed by a path. The replaced calls below run on whatever
// thread makes them, so all access goes through g_eventsMutex. Entries pile up until a test clears
// them.
std::vector<std::string> g_events;

void Note(std::string event) {
  const std::lock_guard<std::mutex> lock(g_eventsMutex);
  g_events.push_back(std::move(event));
}

// RTLD_NEXT looks for the name in the libraries loaded after this program, which finds the C
// library's function. Calling fsync or rename by name from the functions below would only call
// them again without end.
template <typename F>
F Real(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" {
// Defined in the program with C linkage, this takes the place of the C library's fsync for
// dynamically linked callers too. It passes the call on and notes it only for a folder, since the
// syncs of ordinary files say nothing about the order tested here.
int fsync(int fd) {
  static auto real = Real<int (*)(int)>("fsync");
  struct stat status {};
  if (fstat(fd, &status) == 0 && S_ISDIR(status.st_mode)) {
    // readlink writes no terminating null, so the buffer starts zeroed and one byte is held back
    // from it.
    char path[PATH_MAX] = {};
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    // The kernel gives the full path with symbolic links resolved, whatever name the folder was
    // opened by.
    if (readlink(link.c_str(), path, sizeof path - 1) > 0) Note(std::string("sync ") + path);
  }
  return real(fd);
}
// The note is made after the real call and only when it succeeded, so a "placed" entry means that
// the file stands under its new name. The target is noted as passed, relative or full.
int rename(const char* from, const char* to) {
  static auto real = Real<int (*)(const char*, const char*)>("rename");
  const int result = real(from, to);
  if (result == 0) Note(std::string("placed ") + to);
  return result;
}
int renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned flags) {
  static auto real = Real<int (*)(int, const char*, int, const char*, unsigned)>("renameat2");
  const int result = real(fromDir, from, toDir, to, flags);
  if (result == 0) Note(std::string("placed ") + to);
  return result;
}
// A temporary file made without a name gets its first one through linkat, so this counts as
// putting a file in place just as a rename does.
int linkat(int fromDir, const char* from, int toDir, const char* to, int flags) {
  static auto real = Real<int (*)(int, const char*, int, const char*, int)>("linkat");
  const int result = real(fromDir, from, toDir, to, flags);
  if (result == 0) Note(std::string("placed ") + to);
  return result;
}
}  // extern "C"

namespace stw::test {
namespace {

const std::string kOneRun = "1,\"March \",1,1995,20,0,3,0,\"\",\"T\"\r\n";

class DataFolderTest : public ProgramFixture {};

// A file's lines without their ends; CR LF, LF and a CR alone each end one.
std::vector<std::string> Lines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\r' || bytes[i] == '\n') {
      lines.push_back(line);
      line.clear();
      // Skips the LF of a CR LF pair: "a\r\nb" gives "a" and "b", without an empty line between
      // them.
      if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    } else {
      line += bytes[i];
    }
  }
  // A last line without an end is kept, and a final line end adds no empty line. The result
  // therefore doesn't tell whether the last line was ended.
  if (!line.empty()) lines.push_back(line);
  return lines;
}

TEST_F(DataFolderTest, LeftoversOfKilledSavesGoWhateverLettersQtDrewForThem) {
  writeFile(QStringLiteral("Rezured.dat"), kOneRun);
  ASSERT_TRUE(QDir().mkpath(QStringLiteral("config")));
  // Names drawn by Qt's own temporary files, as its save draws them: one in 32
  // is all of one case, so among 400 some are, whatever the draw.
  QStringList drawn;
  // The template has no XXXXXX, so Qt appends a dot and six letters to each name. That makes 1200
  // leftovers, with about 12 of each 400 in one case.
  for (const char* file : {"Rezured.dat", "Health.dat", "config/STW.INI"}) {
    for (int i = 0; i < 400; ++i) {
      QTemporaryFile leftover(QString::fromLatin1(file));
      // Without this the destructor would delete the file at the end of each pass.
      leftover.setAutoRemove(false);
      ASSERT_TRUE(leftover.open());
      leftover.write("half a sa");
      // Asking for the name is a step of its own: on Linux Qt may open the file unnamed, and it
      // gets its place in the folder only when fileName is called.
      drawn << leftover.fileName();
    }
  }
  // All lower and all upper case are also written outright, so both are tested whatever Qt drew.
  const QString oneCase[] = {QStringLiteral("Rezured.dat.qwerty"), QStringLiteral("Rezured.dat.QWERTY")};
  for (const QString& name : oneCase) writeFile(name, "half a sa");
  // These must survive. "backup" has the same shape as "qwerty", six small letters, so the shape
  // of a name can't decide alone; these files also hold a whole run line instead of "half a sa".
  const QString chosen[] = {QStringLiteral("Rezured.dat.backup"), QStringLiteral("Rezured.dat.Latest"),
                            QStringLiteral("Health.dat.BEFORE"), QStringLiteral("Rezured.dat.qwert1")};
  for (const QString& name : chosen) writeFile(name, kOneRun);

  startProgram();
  int left = 0;
  for (const QString& name : drawn) left += QFile::exists(name) ? 1 : 0;
  EXPECT_EQ(left, 0) << "of " << drawn.size();
  for (const QString& name : oneCase) EXPECT_FALSE(fileExists(name)) << name.toStdString();
  for (const QString& name : chosen) EXPECT_TRUE(fileExists(name)) << name.toStdString();
  EXPECT_EQ(readFile(QStringLiteral("Rezured.dat")), kOneRun);
  EXPECT_TRUE(dialogs_.shown.empty());
}

// The day "x" and the minutes "twenty" make lines a and b unreadable, so a start has to put both
// into Rezured.bad. Each case begins with that file as an interrupted append would leave it.
TEST_F(DataFolderTest, ABadFileCutShortMidAppendIsCompletedNotDoubled) {
  const std::string a = "2,\"March \",x,1995,20,0,3,0,\"\",\"T\"\r\n";
  const std::string b = "3,\"March \",3,1995,twenty,0,3,0,\"\",\"T\"\r\n";
  struct Case {
    const char* name;
    std::string bad;  // as the killed append left it
  };
  // Twelve characters of b are 3,"March ",3 and five of a are 2,"Ma. Taking two off b loses its CR
  // LF, taking one off leaves the CR alone.
  const Case cases[] = {
      {"cut in the second line", a + b.substr(0, 12)},
      {"cut in the first line", a.substr(0, 5)},
      {"cut before the line end", a + b.substr(0, b.size() - 2)},
      {"cut between CR and LF", a + b.substr(0, b.size() - 1)},
  };
  for (const Case& c : cases) {
    writeFile(QStringLiteral("Rezured.dat"), kOneRun + a + b);
    writeFile(QStringLiteral("Rezured.bad"), c.bad);
    makeProgramAgain();
    // The messages of the previous case would otherwise be counted in this one.
    dialogs_.shown.clear();
    forms_->start();
    const std::string bad = readFile(QStringLiteral("Rezured.bad"));
    // Each line once, whole.
    EXPECT_EQ(Lines(bad), Lines(a + b)) << c.name;
    ASSERT_EQ(dialogs_.shown.size(), 1u) << c.name;
    EXPECT_TRUE(dialogs_.shown[0].text.startsWith(QStringLiteral("2 lines of Rezured.dat could not be read.")))
        << c.name;
    // The next start finds both held, and adds nothing.
    makeProgramAgain();
    // This time the raw bytes are compared, so even a changed line end would show.
    forms_->start();
    EXPECT_EQ(readFile(QStringLiteral("Rezured.bad")), bad) << c.name;
  }
}

TEST_F(DataFolderTest, ASaveGoesIntoTheDataFolderMadeAgain) {
  startWithRunLog(kOneRun);
  const QString folder = dir_.path();
  // The folder made next has the same path but is another directory. Whatever still holds the old
  // one, such as a working directory, no longer leads to it.
  ASSERT_TRUE(QDir(folder).removeRecursively());
  ASSERT_TRUE(QDir().mkpath(folder));
  ASSERT_TRUE(program_->runs.add({"June ", 21, 1995, 41, 7.5f, 6, 2, "after the restore", "R"}));
  // The streamed part runs only when the check fails, so front() is never called on an empty list.
  EXPECT_TRUE(dialogs_.shown.empty()) << dialogs_.shown.front().text.toStdString();
  QFile saved(folder + QStringLiteral("/Rezured.dat"));
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  // The old log went with the folder, so its first line can only have come from the runs in
  // memory.
  EXPECT_EQ(saved.readAll().toStdString(), kOneRun + "2,\"June \",21,1995,41,7.5,6,2,\"after the restore\",\"R\"\r\n");
}

TEST_F(DataFolderTest, TheFolderIsSyncedAfterEachSaveIsPutInPlace) {
  // The links under /proc/self/fd are resolved paths, so the expected folder has to be resolved
  // too.
  const std::string folder = QFile::encodeName(QDir(dir_.path()).canonicalPath()).toStdString();
  for (const char* file : {"new.dat", "new.dat"}) {  // made, then replaced
    {
      // The lock ends with this block. Held across the save, it would deadlock as soon as a
      // replaced call tried to note its event.
      const std::lock_guard<std::mutex> lock(g_eventsMutex);
      g_events.clear();
    }
    ASSERT_TRUE(WriteFileAtomically(QString::fromLatin1(file), kOneRun).isEmpty());
    const std::lock_guard<std::mutex> lock(g_eventsMutex);
    ASSERT_FALSE(g_events.empty());
    // The size of the list stands for "not found". The loop keeps the last index of each kind:
    // "placed new.dat", "sync <folder>" gives 0 and 1 and passes, while without the sync both are
    // 0 and the check fails.
    std::size_t placed = g_events.size(), synced = 0;
    for (std::size_t i = 0; i < g_events.size(); ++i) {
      if (g_events[i].rfind("placed ", 0) == 0 && g_events[i].find(file) != std::string::npos) placed = i;
      if (g_events[i] == "sync " + folder) synced = i;
    }
    ASSERT_LT(placed, g_events.size()) << "the file was never put in place";
    EXPECT_GT(synced, placed) << "the folder was not synced after " << g_events[placed];
  }
}

TEST_F(DataFolderTest, AFolderNameWithALineBreakIsNotWrittenAsTheSetting) {
  startWithRunLog(kOneRun);
  // Written as it stands into the settings, this name would end its line after "runs" and begin a
  // new one that reads as the setting Sample=Clear.
  const QString odd = QStringLiteral("runs\nSample=Clear");
  ASSERT_TRUE(QDir().mkpath(dir_.filePath(odd)));
  const QString track = dir_.filePath(odd + QStringLiteral("/watch.gpx"));
  writeFile(odd + QStringLiteral("/watch.gpx"),
            "<?xml version=\"1.0\"?><gpx version=\"1.1\" xmlns=\"http://www.topografix.com/GPX/1/1\"><trk><trkseg>"
            "<trkpt lat=\"0\" lon=\"0\"><time>2024-05-03T06:00:00Z</time></trkpt>"
            "<trkpt lat=\"0\" lon=\"0.05\"><time>2024-05-03T06:28:00Z</time></trkpt></trkseg></trk></gpx>");
  // The export first, so that the settings file exists when the import comes.
  dialogs_.saveFiles.push_back(dir_.filePath(odd + QStringLiteral("/runs.csv")));
  MainWindow& list = forms_->mainWindow();
  list.exportAction->trigger();
  EXPECT_TRUE(fileExists(odd + QStringLiteral("/runs.csv")));
  dialogs_.openFiles.push_back({track});
  list.importAction->trigger();
  QTimer* timer = forms_->importer().importTimer;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (timer->isActive() && std::chrono::steady_clock::now() < until) {
    // The timer's signal is sent by hand because no event loop runs here. The ten-second limit
    // turns an import that never ends into a failure.
    QMetaObject::invokeMethod(timer, "timeout");
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_NE(forms_->importer().preview(), nullptr) << "the import did not go on";

  const std::string settings = readFile(QStringLiteral("config/STW.INI"));
  // Neither half of the folder's name may appear, so a name cut at the line break fails as well.
  EXPECT_EQ(settings.find("Sample"), std::string::npos) << settings;
  EXPECT_EQ(settings.find("runs"), std::string::npos) << settings;
  EXPECT_FALSE(SampleDataCleared());
}

}  // namespace
}  // namespace stw::test

// Files that cannot be read or written: a read-only working folder, a full disk,
// a data file that is a folder or unreadable, a missing backup folder. Each time
// the user is told which file, the old file stays as it was, the change stays in
// memory, and the next save goes through once the cause is gone.

#include "health/healthfile.h"
#include "main/mainwindow.h"
#include "platform/files.h"
#include "runlog/datafiles.h"
#include "support/fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <memory>

#include <fcntl.h>
#include <linux/capability.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace stw::test {
namespace {

// Root passes every permission check; while this lives, it does not.
class PermissionsApply {
 public:
  PermissionsApply() {
    if (geteuid() != 0) return;
    syscall(SYS_capget, &header_, saved_);
    __user_cap_data_struct reduced[2] = {saved_[0], saved_[1]};
    reduced[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER));
    changed_ = syscall(SYS_capset, &header_, reduced) == 0;
  }
  ~PermissionsApply() {
    if (changed_) syscall(SYS_capset, &header_, saved_);
  }
  PermissionsApply(const PermissionsApply&) = delete;
  PermissionsApply& operator=(const PermissionsApply&) = delete;

 private:
  __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct saved_[2] = {};
  bool changed_ = false;
};

bool CanCreateFileIn(const QString& folder) {
  QByteArray probe = QFile::encodeName(folder + QStringLiteral("/probe"));
  int fd = ::open(probe.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
  if (fd < 0) return false;
  ::close(fd);
  ::unlink(probe.constData());
  return true;
}

// Writes past a few bytes fail as on a full disk, instead of ending the process.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    oldHandler_ = signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    signal(SIGXFSZ, oldHandler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit saved_{};
  void (*oldHandler_)(int) = nullptr;
};

const std::string kRuns =
    "1,\"March \",1,1995,20,0,3,0,\"\",\"T\"\r\n"
    "2,\"March \",3,1995,31,15.5,4,5,\"hills\",\"T\"\r\n";
const std::string kReadings = "\"March \",14,1995,172,58\r\n\"March \",21,1995,171,57\r\n";

class IoFaultTest : public ProgramFixture {
 protected:
  // A change kept in memory only, as a failed save leaves one: each test saves
  // it itself, under its fault.
  void changeARun() {
    std::vector<RunRecord> runs = program_->runs.runs();
    runs[1].comment = "hills, then rain";
    program_->runs.load(std::move(runs));
  }

  void expectOneMessageNaming(const char* file) {
    ASSERT_EQ(dialogs_.shown.size(), 1u);
    EXPECT_TRUE(dialogs_.shown[0].text.contains(QString::fromLatin1(file))) << dialogs_.shown[0].text.toStdString();
    dialogs_.shown.clear();
  }

  // Reads the health log and appends a reading, as the health window's Save does.
  int addReading() {
    int count = LoadHealthLogFile(program_->health).count;
    EXPECT_TRUE(AppendHealthReading(program_->health, count, {"April ", 2, 1995, 170, 56}));
    return count;
  }
};

// A save that the disk refuses: the folder turned read-only, or the disk full.
enum class SaveFault { ReadOnlyFolder, FullDisk };
void PrintTo(SaveFault fault, std::ostream* os) { *os << (fault == SaveFault::ReadOnlyFolder ? "read-only folder" : "full disk"); }

class SaveFaultTest : public IoFaultTest, public ::testing::WithParamInterface<SaveFault> {
 protected:
  void setFolderMode(mode_t mode) { ASSERT_EQ(::chmod(QFile::encodeName(dir_.path()).constData(), mode), 0); }
};

TEST_P(SaveFaultTest, KeepsTheOldFilesUntilTheSaveCanGoThrough) {
  const bool readOnly = GetParam() == SaveFault::ReadOnlyFolder;
  writeFile(QStringLiteral("Rezured.dat"), kRuns);
  writeFile(QStringLiteral("Health.dat"), kReadings);
  startProgram();
  changeARun();
  {
    std::unique_ptr<PermissionsApply> permissions;
    std::unique_ptr<FileSizeLimit> limit;
    if (readOnly) {
      setFolderMode(0555);
      permissions = std::make_unique<PermissionsApply>();
      if (CanCreateFileIn(dir_.path())) {
        setFolderMode(0755);
        GTEST_SKIP() << "this process may write to a read-only folder";
      }
    } else {
      limit = std::make_unique<FileSizeLimit>(40);  // less than either new file
    }
    EXPECT_FALSE(SaveRunLog(&forms_->mainWindow(), program_->runs));
    expectOneMessageNaming("Rezured.dat");
    int count = addReading();
    EXPECT_FALSE(SaveHealthLog(nullptr, program_->health, count));
    expectOneMessageNaming("Health.dat");
  }
  if (readOnly) setFolderMode(0755);
  EXPECT_EQ(readFile(QStringLiteral("Rezured.dat")), kRuns);
  EXPECT_EQ(readFile(QStringLiteral("Health.dat")), kReadings);
  EXPECT_EQ(QDir().entryList(QDir::Files).size(), 2) << "a partial temporary file was left";
  EXPECT_EQ(program_->runs.runComment(2), "hills, then rain");

  EXPECT_TRUE(SaveRunLog(&forms_->mainWindow(), program_->runs));
  EXPECT_EQ(readFile(QStringLiteral("Rezured.dat")), FormatRunLog(program_->runs));
  int count = addReading();
  EXPECT_TRUE(SaveHealthLog(nullptr, program_->health, count));
  EXPECT_EQ(readFile(QStringLiteral("Health.dat")), kReadings + "\"April \",2,1995,170,56\r\n");
  EXPECT_TRUE(dialogs_.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(Faults, SaveFaultTest, ::testing::Values(SaveFault::ReadOnlyFolder, SaveFault::FullDisk),
                         [](const ::testing::TestParamInfo<SaveFault>& info) {
                           return info.param == SaveFault::ReadOnlyFolder ? "ReadOnlyFolder" : "FullDisk";
                         });

// A run log the start-up could not read is not replaced by the near-empty table:
// the save is refused while that file is there, and goes through once it is gone.
class UnreadRunLogTest : public IoFaultTest, public ::testing::WithParamInterface<bool> {};

TEST_P(UnreadRunLogTest, IsNeverSavedOver) {
  const bool folder = GetParam();  // Rezured.dat is a folder; otherwise a file no one may read
  const QByteArray path = QFile::encodeName(dir_.path() + QStringLiteral("/Rezured.dat"));
  std::unique_ptr<PermissionsApply> permissions;
  if (folder) {
    ASSERT_TRUE(QDir().mkdir(QStringLiteral("Rezured.dat")));
  } else {
    writeFile(QStringLiteral("Rezured.dat"), kRuns);
    ASSERT_EQ(::chmod(path.constData(), 0), 0);
    permissions = std::make_unique<PermissionsApply>();
    int fd = ::open(path.constData(), O_RDONLY);
    if (fd >= 0) {
      ::close(fd);
      GTEST_SKIP() << "this process may read a file no one may read";
    }
  }
  startProgram();
  EXPECT_EQ(program_->runs.runCount(), 0);
  expectOneMessageNaming("Rezured.dat");

  // The change is kept, and its save refused.
  ASSERT_TRUE(program_->runs.add({"May ", 5, 1995, 25, 0, 3, 0, "", "T"}));
  expectOneMessageNaming("Rezured.dat");
  permissions.reset();
  if (folder) {
    EXPECT_TRUE(QFileInfo(QStringLiteral("Rezured.dat")).isDir());
  } else {
    // Even once it can be read again, it still holds runs the table does not.
    ASSERT_EQ(::chmod(path.constData(), 0644), 0);
    EXPECT_EQ(readFile(QStringLiteral("Rezured.dat")), kRuns);
    EXPECT_FALSE(SaveRunLog(&forms_->mainWindow(), program_->runs));
    expectOneMessageNaming("Rezured.dat");
    EXPECT_EQ(readFile(QStringLiteral("Rezured.dat")), kRuns);
  }

  ASSERT_TRUE(QDir().rename(QStringLiteral("Rezured.dat"), QStringLiteral("Rezured.old")));
  EXPECT_TRUE(SaveRunLog(&forms_->mainWindow(), program_->runs));
  EXPECT_EQ(readFile(QStringLiteral("Rezured.dat")), "1,\"May \",5,1995,25,0,3,0,\"\",\"T\"\r\n");
  EXPECT_TRUE(SaveRunLog(&forms_->mainWindow(), program_->runs)) << "the next save is refused too";
  EXPECT_TRUE(dialogs_.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(RunLog, UnreadRunLogTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "Folder" : "UnreadableFile");
                         });

TEST_F(IoFaultTest, HealthLogThatIsAFolderIsNeverSavedOver) {
  ASSERT_TRUE(QDir().mkdir(QStringLiteral("Health.dat")));
  HealthFileLoad load = LoadHealthLogFile(program_->health);
  EXPECT_TRUE(load.summary.error.contains(QStringLiteral("Health.dat")));
  int count = addReading();
  EXPECT_FALSE(SaveHealthLog(nullptr, program_->health, count));
  expectOneMessageNaming("Health.dat");
  EXPECT_TRUE(QFileInfo(QStringLiteral("Health.dat")).isDir());

  ASSERT_TRUE(QDir().rmdir(QStringLiteral("Health.dat")));
  count = addReading();
  EXPECT_TRUE(SaveHealthLog(nullptr, program_->health, count));
  EXPECT_EQ(readFile(QStringLiteral("Health.dat")), "\"April \",2,1995,170,56\r\n");
}

TEST_F(IoFaultTest, UnreadableHealthLogIsNotSavedOver) {
  writeFile(QStringLiteral("Health.dat"), kReadings);
  const QByteArray path = QFile::encodeName(dir_.path() + QStringLiteral("/Health.dat"));
  ASSERT_EQ(::chmod(path.constData(), 0), 0);
  {
    PermissionsApply permissions;
    int fd = ::open(path.constData(), O_RDONLY);
    if (fd >= 0) {
      ::close(fd);
      GTEST_SKIP() << "this process may read a file no one may read";
    }
    int count = addReading();
    EXPECT_EQ(count, 1);
    EXPECT_FALSE(SaveHealthLog(nullptr, program_->health, count));
    expectOneMessageNaming("Health.dat");
  }
  ASSERT_EQ(::chmod(path.constData(), 0644), 0);
  EXPECT_EQ(readFile(QStringLiteral("Health.dat")), kReadings);
  int count = addReading();
  EXPECT_EQ(count, 3);
  EXPECT_TRUE(SaveHealthLog(nullptr, program_->health, count));
  EXPECT_EQ(readFile(QStringLiteral("Health.dat")), kReadings + "\"April \",2,1995,170,56\r\n");
}

// Lines the start-up could not read live on only in the data file when the .bad
// file cannot take them, so the data file is not saved over then either.
TEST_F(IoFaultTest, UnkeptUnreadableLinesBlockTheSave) {
  const std::string file = kRuns + "3,\"March \",x,1995,20,0,3,0,\"\",\"T\"\r\n";
  writeFile(QStringLiteral("Rezured.dat"), file);
  ASSERT_TRUE(QDir().mkdir(QStringLiteral("Rezured.bad")));
  startProgram();
  EXPECT_EQ(program_->runs.runCount(), 2);
  ASSERT_EQ(dialogs_.shown.size(), 1u);
  EXPECT_TRUE(dialogs_.shown[0].text.contains(QStringLiteral("could not be kept in"))) << dialogs_.shown[0].text.toStdString();
  EXPECT_FALSE(dialogs_.shown[0].text.contains(QStringLiteral("kept unchanged")));
  expectOneMessageNaming("Rezured.bad");
  changeARun();
  EXPECT_FALSE(SaveRunLog(&forms_->mainWindow(), program_->runs));
  expectOneMessageNaming("Rezured.dat");
  EXPECT_EQ(readFile(QStringLiteral("Rezured.dat")), file);
}

// Both logs go through one save rule; each tells the user, in its own words, why
// the file was kept and what became of the change.
TEST_F(IoFaultTest, EachLogSaysWhatBecameOfTheChangeWhenItIsNotSaved) {
  struct Case {
    const char* name;
    bool health;
    bool refused;  // the file holds records the last read could not take in; otherwise the disk is full
    const char* start;
    const char* end;
  };
  const Case cases[] = {
      {"run log refused", false, true, "Rezured.dat was not saved: it holds runs that could not be loaded",
       "\n\nYour change is kept while the program runs."},
      {"run log on a full disk", false, false, "Could not save Rezured.dat",
       "\n\nYour change is kept while the program runs; the file on disk is unchanged."},
      {"health log refused", true, true, "Health.dat was not saved: it holds readings that could not be read",
       "\n\nThe reading was not saved; the file on disk is unchanged."},
      {"health log on a full disk", true, false, "Could not save Health.dat",
       "\n\nThe reading was not saved; the file on disk is unchanged."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writeFile(QStringLiteral("Rezured.dat"), kRuns);
    writeFile(QStringLiteral("Health.dat"), kReadings);
    LoadRunLogFile(program_->runs);
    changeARun();
    const int count = addReading();
    program_->runs.fileHoldsUnloadedRuns = c.refused;
    program_->health.fileHoldsUnloadedReadings = c.refused;
    bool saved = true;
    {
      std::unique_ptr<FileSizeLimit> limit;
      if (!c.refused) limit = std::make_unique<FileSizeLimit>(40);  // less than either new file
      saved = c.health ? SaveHealthLog(nullptr, program_->health, count) : SaveRunLog(nullptr, program_->runs);
    }
    EXPECT_FALSE(saved);
    ASSERT_EQ(dialogs_.shown.size(), 1u);
    const QString& text = dialogs_.shown[0].text;
    EXPECT_TRUE(text.startsWith(QString::fromLatin1(c.start))) << text.toStdString();
    EXPECT_TRUE(text.endsWith(QString::fromLatin1(c.end))) << text.toStdString();
    EXPECT_EQ(dialogs_.shown[0].code, 16);
    EXPECT_EQ(readFile(QStringLiteral("Rezured.dat")), kRuns);
    EXPECT_EQ(readFile(QStringLiteral("Health.dat")), kReadings);
    dialogs_.shown.clear();
  }
}

TEST_F(IoFaultTest, BackupIntoAMissingFolderSaysSoAndWorksOnceItExists) {
  writeFile(QStringLiteral("Rezured.dat"), kRuns);
  QString error = CopyFileReplacing(QStringLiteral("Rezured.dat"), QStringLiteral("backup/Rezured.bak"));
  EXPECT_TRUE(error.contains(QStringLiteral("Rezured.bak"))) << error.toStdString();
  EXPECT_FALSE(QFileInfo::exists(QStringLiteral("backup")));
  EXPECT_EQ(readFile(QStringLiteral("Rezured.dat")), kRuns);

  ASSERT_TRUE(QDir().mkdir(QStringLiteral("backup")));
  EXPECT_EQ(CopyFileReplacing(QStringLiteral("Rezured.dat"), QStringLiteral("backup/Rezured.bak")), QString());
  EXPECT_EQ(readFile(QStringLiteral("backup/Rezured.bak")), kRuns);
}

}  // namespace
}  // namespace stw::test

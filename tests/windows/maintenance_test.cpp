// The File and Help menu services of the main window: backing up, clearing the
// sample data, the sample flag in STW.INI, and opening the manual (in the
// desktop's program for RTF, or else in the program's own window).

#include "main/mainwindow.h"
#include "main/manualwindow.h"
#include "platform/launcher.h"
#include "platform/ini.h"
#include "support/fixture.h"

#include <QAction>
#include <QLabel>
#include <QTextBrowser>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QSettings>
#include <QThread>

#include <sys/stat.h>

namespace stw::test {
namespace {

// Two whole runs in the program's own line format, CRLF ends included, so a backup can be compared
// with this text byte for byte. Tests also rely on the count: runCount() and rowCount() must both
// be 2 while the data stands.
const std::string kRuns =
    "1,\"January \",15,1995,35,20,5,0,\"\",\"T\"\r\n"
    "2,\"February \",3,1995,20,5.5,3,1,\"hills\",\"R\"\r\n";
// Differs from kRuns, so a backup that mixed up the two files would fail the comparison.
const std::string kHealth = "\"March \",14,1995,172,58\r\n\"March \",15,1995,171,57\r\n";

// The message texts are compared with equality in expectBox, so each must match the program's
// character for character, spelling and blanks included.
const QString kBackupPrompt = QStringLiteral(
    "Please enter a valid Drive:\\Directory for back up or press cancel for current directory.");
const QString kBackedUp = QStringLiteral(
    "Files have been succesffully backed up. New back up files have the extension .BAK. To restore, you need to "
    "rename them with .DAT extensions, then copy them back to the program's directory.");
const QString kFirstQuestion =
    QStringLiteral("This will erase ALL current data. Are you sure you wish to continue?");
const QString kLastChance = QStringLiteral(
    "This is your last chance. Continuing will erase ALL current data. Are you sure you wish to continue?");
// The blank at the end belongs to the expected text.
const QString kReinitialized = QStringLiteral(
    "The files Rezured.dat and Health.dat have been re-initialized. You may now start recording your own run "
    "information and should record atleast three runs before attempting to use the graph or reporting functions. ");
const QString kManualProblem = QStringLiteral("There was a problem opening Stridewise's Manual");

// Runs the menu commands of a started program inside the test's own folder. A test queues its
// replies in dialogs_.inputs (typed text) or dialogs_.answers (buttons), triggers an action, then
// reads dialogs_.shown for the boxes that came up and the folder for the files left behind.
class MaintenanceTest : public ProgramFixture {
 protected:
  // XDG_DATA_HOME is pointed into the test's folder, so that the user's own desktop entries cannot
  // answer for those desktopKnows writes. The data files are put in place here, before a test
  // calls startProgram.
  void SetUp() override {
    ProgramFixture::SetUp();
    savedDataHome_ = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QFile::encodeName(path(QStringLiteral("share"))));
    writeFile(QStringLiteral("Rezured.dat"), kRuns);
    writeFile(QStringLiteral("Health.dat"), kHealth);
  }
  // The environment belongs to the whole process, so what is changed here would reach later tests.
  // A null savedPath_ means useOnlyOnPath never ran and PATH is untouched; a null savedDataHome_
  // means the variable was not set, so it is removed again and not left empty.
  void TearDown() override {
    if (!savedPath_.isNull()) qputenv("PATH", savedPath_);
    if (savedDataHome_.isNull()) qunsetenv("XDG_DATA_HOME");
    else qputenv("XDG_DATA_HOME", savedDataHome_);
    ProgramFixture::TearDown();
  }

  // The action is looked up by its object name. ASSERT_NE returns from this helper only, so after
  // a missing action the test itself goes on. The boxes a command shows are expected in
  // dialogs_.shown as soon as this returns.
  void trigger(const char* action) {
    auto* item = find<QAction>(&forms_->mainWindow(), action);
    ASSERT_NE(item, nullptr);
    item->trigger();
  }
  QString path(const QString& name) const { return dir_.filePath(name); }
  // Where the program is expected to keep STW.INI; the PrivateProfilePath check further down holds
  // the two together.
  QString configFile() const { return path(QStringLiteral("config/STW.INI")); }
  // The config folder does not exist at the start of a test, so it is made before the file.
  void writeIni(const std::string& text) {
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("config"))));
    writeFile(QStringLiteral("config/STW.INI"), text);
  }
  // Boxes count from 0 in the order shown. The input flag tells a box that asks for text from a
  // plain message. The index is asserted first because reading past the end of shown would be
  // undefined; that assertion ends this helper, not the calling test.
  void expectBox(std::size_t i, const QString& text, int code, const QString& title, bool input = false) {
    ASSERT_LT(i, dialogs_.shown.size());
    EXPECT_EQ(dialogs_.shown[i].text, text) << "box " << i;
    EXPECT_EQ(dialogs_.shown[i].code, code) << "box " << i;
    EXPECT_EQ(dialogs_.shown[i].title, title) << "box " << i;
    EXPECT_EQ(dialogs_.shown[i].input, input) << "box " << i;
  }

  // Puts an executable script of that name in a folder that becomes the whole PATH.
  void useOnlyOnPath(const QString& program, const QString& marker) {
    QString bin = path(QStringLiteral("bin"));
    ASSERT_TRUE(QDir().mkpath(bin));
    // With an empty program name the folder stays empty, and PATH leads to no program at all.
    if (!program.isEmpty()) {
      QFile script(bin + QLatin1Char('/') + program);
      ASSERT_TRUE(script.open(QIODevice::WriteOnly));
      // The script writes its working directory, its argument count and then each argument, one to
      // a line. It writes to a .part file and renames it, so a marker that exists is complete and
      // markerLines cannot read half of one. mv is called by its full path because PATH no longer
      // leads to it.
      script.write("#!/bin/sh\nprintf '%s\\n' \"$PWD\" \"$#\" \"$@\" > \"" + QFile::encodeName(marker) + ".part\"\n"
                   "/bin/mv \"" + QFile::encodeName(marker) + ".part\" \"" + QFile::encodeName(marker) + "\"\n");
      // Closed before anything runs it: the text must be flushed, and Linux refuses to execute a
      // file that is still open for writing.
      script.close();
      script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // Each call overwrites savedPath_, so a test that calls this in a loop must put PATH back
    // before the next round. Otherwise the bin folder itself would be saved as the original.
    savedPath_ = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(bin));
  }
  // The stand-in runs on its own; give it a few seconds to leave its mark.
  QStringList markerLines(const QString& marker) {
    // Polls every 20 ms for at most 10 seconds, and ends as soon as the marker is there.
    QElapsedTimer clock;
    clock.start();
    while (!QFile::exists(marker) && clock.elapsed() < 10000) QThread::msleep(20);
    QFile file(marker);
    // A program that never ran leaves no marker, and the empty list then fails the caller's check
    // on the number of lines.
    if (!file.open(QIODevice::ReadOnly)) return {};
    // Every line ends in a newline, so the split leaves an empty last piece, which is skipped. An
    // empty argument would be skipped too, though the count on the second line would still include
    // it.
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  }

  // An xdg-mime beside the programs on PATH that names entry as the desktop's
  // program for RTF (and for nothing else), and that entry, whose command is
  // exec, in the applications folder of the test's own XDG_DATA_HOME.
  void desktopKnows(const QString& entry, const QString& exec) {
    // The bin folder must exist already, so useOnlyOnPath has to be called first; without it the
    // open below fails.
    QFile script(path(QStringLiteral("bin/xdg-mime")));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    // Any other query prints nothing and still exits with 0. With an empty entry the right query
    // prints just an empty line, which stands for a desktop that knows no program for the type.
    script.write("#!/bin/sh\n[ \"$1 $2 $3\" = \"query default text/rtf\" ] && printf '%s\\n' '" + entry.toUtf8() +
                 "'\nexit 0\n");
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // With no entry named there is no desktop file to write.
    if (entry.isEmpty()) return;
    const QString applications = path(QStringLiteral("share/applications"));
    ASSERT_TRUE(QDir().mkpath(applications));
    QFile desktop(applications + QLatin1Char('/') + entry);
    ASSERT_TRUE(desktop.open(QIODevice::WriteOnly));
    desktop.write("[Desktop Entry]\nType=Application\nName=Word processor\n");
    // An empty exec leaves the Exec key out altogether, which gives an entry without a command.
    if (!exec.isEmpty()) desktop.write("Exec=" + exec.toUtf8() + "\n");
    desktop.close();
  }

  // Null until useOnlyOnPath is called; TearDown goes by that.
  QByteArray savedPath_;
  QByteArray savedDataHome_;
};

// --- Back up -----------------------------------------------------------------

TEST_F(MaintenanceTest, BackUpWithoutAFolderCopiesIntoTheWorkingDirectoryOverOldBackups) {
  // An empty queue makes the fixture answer Cancel, while a queue holding one empty string is OK
  // with nothing typed. Both must back up into the working directory.
  struct Case {
    const char* name;
    std::deque<QString> inputs;  // empty: Cancel
  } cases[] = {{"cancel", {}}, {"ok with nothing typed", {QString()}}};
  startProgram();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dialogs_.shown.clear();
    dialogs_.inputs = c.inputs;
    // Old backups are put back in each round, so the second case cannot pass on the files the
    // first one wrote.
    writeFile(QStringLiteral("Rezured.bak"), "an older backup that is longer than the data");
    writeFile(QStringLiteral("Health.bak"), "old");
    trigger("BackupMenu");
    ASSERT_EQ(dialogs_.shown.size(), 2u);
    expectBox(0, kBackupPrompt, 0, QString(), true);
    expectBox(1, kBackedUp, 0, QString());
    EXPECT_EQ(readFile(QStringLiteral("Rezured.bak")), kRuns);
    EXPECT_EQ(readFile(QStringLiteral("Health.bak")), kHealth);
  }
}

TEST_F(MaintenanceTest, BackUpIntoAnEnteredFolder) {
  ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("saves"))));
  // An absolute path, the same with a slash at its end, and a name relative to the working
  // directory must all lead to the one folder.
  const QString cases[] = {path(QStringLiteral("saves")), path(QStringLiteral("saves/")), QStringLiteral("saves")};
  startProgram();
  for (const QString& folder : cases) {
    SCOPED_TRACE(folder.toStdString());
    // One backup is removed and the other left with old contents, so each round covers both
    // creating a file and replacing one.
    QFile::remove(path(QStringLiteral("saves/Rezured.bak")));
    writeFile(QStringLiteral("saves/Health.bak"), "an older health backup");
    dialogs_.shown.clear();
    dialogs_.inputs = {folder};
    trigger("BackupMenu");
    ASSERT_EQ(dialogs_.shown.size(), 2u);
    expectBox(1, kBackedUp, 0, QString());
    EXPECT_EQ(readFile(QStringLiteral("saves/Rezured.bak")), kRuns);
    EXPECT_EQ(readFile(QStringLiteral("saves/Health.bak")), kHealth);
    // A backup into a named folder leaves no copy in the working directory as well.
    EXPECT_FALSE(fileExists(QStringLiteral("Rezured.bak")));
    EXPECT_FALSE(fileExists(QStringLiteral("Health.bak")));
  }
}

TEST_F(MaintenanceTest, BackUpIntoAMissingFolderFailsAtTheFirstCopyAndWritesNothing) {
  startProgram();
  const QString missing = path(QStringLiteral("no such folder"));
  dialogs_.inputs = {missing};
  trigger("BackupMenu");
  ASSERT_EQ(dialogs_.shown.size(), 2u);
  // Two boxes in all, the prompt and this one: the command ends at the run log, so no second
  // message comes for the health log. The folder is not created on the user's behalf either.
  expectBox(1, QStringLiteral("Could Not create file %1/Rezured.bak. Please retry").arg(missing), 0, QString());
  EXPECT_FALSE(QFileInfo::exists(missing));
  EXPECT_FALSE(fileExists(QStringLiteral("Rezured.bak")));
  EXPECT_FALSE(fileExists(QStringLiteral("Health.bak")));
}

// "~" and "~/..." are the home folder, as in a shell; a "~" inside a name is not.
TEST_F(MaintenanceTest, BackUpIntoTheHomeFolder) {
  const QByteArray savedHome = qgetenv("HOME");
  const QString home = path(QStringLiteral("home"));
  ASSERT_TRUE(QDir().mkpath(home + QStringLiteral("/bk2")));
  // This folder has to exist, because the last case expects its name to be used as typed.
  ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("a~b"))));
  qputenv("HOME", QFile::encodeName(home));
  struct Case {
    QString typed;
    QString folder;  // where the backups must be
  } cases[] = {{QStringLiteral("~"), QStringLiteral("home")},
               {QStringLiteral("~/bk2"), QStringLiteral("home/bk2")},
               {QStringLiteral("~/bk2/"), QStringLiteral("home/bk2")},
               {QStringLiteral("a~b"), QStringLiteral("a~b")}};
  startProgram();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed.toStdString());
    dialogs_.shown.clear();
    dialogs_.inputs = {c.typed};
    trigger("BackupMenu");
    ASSERT_EQ(dialogs_.shown.size(), 2u);
    expectBox(1, kBackedUp, 0, QString());
    EXPECT_EQ(readFile(c.folder + QStringLiteral("/Rezured.bak")), kRuns);
    EXPECT_EQ(readFile(c.folder + QStringLiteral("/Health.bak")), kHealth);
    // Two of the cases share home/bk2. Without the removal the second would find the first one's
    // files and pass without writing any.
    QFile::remove(path(c.folder + QStringLiteral("/Rezured.bak")));
    QFile::remove(path(c.folder + QStringLiteral("/Health.bak")));
  }
  // No folder with the literal name "~" may appear in the working directory.
  EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("~"))));
  qputenv("HOME", savedHome);
}

// A data file that is not there is named as the cause, and no copy is made.
TEST_F(MaintenanceTest, BackUpOfAMissingDataFileNamesIt) {
  startProgram();
  for (const char* missing : {"Rezured.dat", "Health.dat"}) {
    SCOPED_TRACE(missing);
    const QString name = QString::fromLatin1(missing);
    // The contents are kept and written back at the end of the round, so that each round lacks one
    // file only.
    const std::string kept = readFile(name);
    ASSERT_TRUE(QFile::remove(path(name)));
    dialogs_.shown.clear();
    dialogs_.inputs = {QString()};
    trigger("BackupMenu");
    ASSERT_EQ(dialogs_.shown.size(), 2u);
    expectBox(1, QStringLiteral("There is no file %1 to back up, so nothing was backed up.").arg(path(name)), 0,
              QString());
    // This matters most when Health.dat is the missing one: Rezured.dat is there and would be
    // copied first, so its absence here shows that both sources are looked for before any copy
    // starts.
    EXPECT_FALSE(fileExists(QStringLiteral("Rezured.bak")));
    EXPECT_FALSE(fileExists(QStringLiteral("Health.bak")));
    writeFile(name, kept);
  }
}

// A backup name taken by a folder cannot be written: each copy fails on its own
// and stops the command, leaving what was already copied.
TEST_F(MaintenanceTest, AFailedCopyShowsItsMessageAndStops) {
  ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("saves"))));
  struct Case {
    const char* name;
    QString input;
    QString blocked;    // made a folder
    QString message;
    QString copied;     // the backup written before the failure, or empty
    QString notCopied;  // the backup the command stopped before, or empty when the failed copy was the last
  } cases[] = {
      {"run log, working directory", QString(), QStringLiteral("Rezured.bak"),
       QStringLiteral("Could Not create file Rezured.bak. Please retry"), QString(), QStringLiteral("Health.bak")},
      {"run log, entered folder", path(QStringLiteral("saves")), QStringLiteral("saves/Rezured.bak"),
       QStringLiteral("Could Not create file %1. Please retry").arg(path(QStringLiteral("saves/Rezured.bak"))),
       QString(), QStringLiteral("saves/Health.bak")},
      {"health log, working directory", QString(), QStringLiteral("Health.bak"),
       QStringLiteral("Could Not create file Health.bak. Please retry"), QStringLiteral("Rezured.bak"), QString()},
      {"health log, entered folder", path(QStringLiteral("saves")), QStringLiteral("saves/Health.bak"),
       QStringLiteral("Could Not create file %1. Please retry").arg(path(QStringLiteral("saves/Health.bak"))),
       QStringLiteral("saves/Rezured.bak"), QString()},
  };
  startProgram();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A folder in the backup's place makes the write fail whatever rights the test runs with,
    // which file permissions would not do for root.
    ASSERT_TRUE(QDir().mkpath(path(c.blocked)));
    dialogs_.shown.clear();
    dialogs_.inputs = {c.input};
    trigger("BackupMenu");
    ASSERT_EQ(dialogs_.shown.size(), 2u);
    expectBox(1, c.message, 0, QString());
    // The run log is copied before the health log, so the only backup that can come ahead of a
    // failure is Rezured.bak, and its contents must be kRuns.
    if (!c.copied.isEmpty()) {
      EXPECT_EQ(readFile(c.copied), kRuns);
    }
    if (!c.notCopied.isEmpty()) {
      EXPECT_FALSE(fileExists(c.notCopied));
    }
    // The blocking folder and any copied run log go before the next round. A leftover Rezured.bak
    // would pass for one that a later case wrote.
    ASSERT_TRUE(QDir(path(c.blocked)).removeRecursively());
    QFile::remove(path(QStringLiteral("Rezured.bak")));
    QFile::remove(path(QStringLiteral("saves/Rezured.bak")));
  }
}

// --- Clear sample data -------------------------------------------------------

TEST_F(MaintenanceTest, AnythingButOkAtEitherQuestionChangesNothing) {
  // The number of boxes shows where the command stopped: Cancel at the first question leaves one
  // box, and OK followed by Cancel leaves two.
  struct Case {
    const char* name;
    std::deque<int> answers;
    std::size_t boxes;
  } cases[] = {{"cancel first", {kCancel}, 1}, {"cancel last chance", {kOk, kCancel}, 2}};
  startProgram();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dialogs_.shown.clear();
    dialogs_.answers = c.answers;
    trigger("ClearMenu");
    ASSERT_EQ(dialogs_.shown.size(), c.boxes);
    expectBox(0, kFirstQuestion, 17, QStringLiteral("Clear Sample Data"));
    if (c.boxes == 2) expectBox(1, kLastChance, 17, QStringLiteral("Clear Sample Data"));
    EXPECT_EQ(readFile(QStringLiteral("Rezured.dat")), kRuns);
    EXPECT_EQ(readFile(QStringLiteral("Health.dat")), kHealth);
    // The runs in memory and the lines in the list must survive as well as the files, and with no
    // STW.INI written the next start still offers the command.
    EXPECT_EQ(program_->runs.runCount(), 2);
    EXPECT_EQ(forms_->mainWindow().runLines->rowCount(), 2);
    EXPECT_TRUE(forms_->mainWindow().clearAction->isEnabled());
    EXPECT_FALSE(QFile::exists(configFile()));
  }
}

TEST_F(MaintenanceTest, OkTwiceEmptiesEverythingAndRemembersItAtTheNextStart) {
  startProgram();
  ASSERT_EQ(forms_->mainWindow().runLines->rowCount(), 2);
  // Only the two questions need an answer; the third box is the closing message.
  dialogs_.answers = {kOk, kOk};
  trigger("ClearMenu");
  ASSERT_EQ(dialogs_.shown.size(), 3u);
  expectBox(0, kFirstQuestion, 17, QStringLiteral("Clear Sample Data"));
  expectBox(1, kLastChance, 17, QStringLiteral("Clear Sample Data"));
  expectBox(2, kReinitialized, 64, QStringLiteral("Clear Sample Data"));
  EXPECT_EQ(QFileInfo(path(QStringLiteral("Rezured.dat"))).size(), 0);
  EXPECT_EQ(QFileInfo(path(QStringLiteral("Health.dat"))).size(), 0);
  // An empty table: the next run added goes into slot 1 and is run 1.
  EXPECT_EQ(program_->runs.runCount(), 0);
  // The run count alone would not show a slot that still holds old data, so slot 1 is looked at
  // too.
  EXPECT_TRUE(program_->runs.runMonth(1).empty());
  EXPECT_EQ(forms_->mainWindow().runLines->rowCount(), 0);
  EXPECT_FALSE(forms_->mainWindow().clearAction->isEnabled());
  // Read with QSettings and not with the program's own reader, so an error shared by its writing
  // and reading would not go unseen.
  QSettings ini(configFile(), QSettings::IniFormat);
  EXPECT_EQ(ini.value(QStringLiteral("Settings/Sample")).toString(), QStringLiteral("Clear"));

  // A second start is acted out in the same process: the windows go first, then a new Program
  // replaces the old one. Nothing held in memory carries over, so only STW.INI can tell this start
  // that the data was cleared.
  forms_.reset();
  program_ = std::make_unique<Program>();
  dialogs_.shown.clear();
  startProgram();
  EXPECT_FALSE(forms_->mainWindow().clearAction->isEnabled());
  // Two empty data files are a normal state at start and bring up no message.
  EXPECT_TRUE(dialogs_.shown.empty());
}

TEST_F(MaintenanceTest, AFailedSettingsWriteIsReportedAndTheClearingStands) {
  // The configuration folder is a file, so STW.INI cannot be written.
  writeFile(QStringLiteral("config"), "not a folder");
  startProgram();
  dialogs_.answers = {kOk, kOk};
  trigger("ClearMenu");
  // Two questions, the success message and then the settings error. The order shows that the data
  // files are emptied and reported before the flag is written.
  ASSERT_EQ(dialogs_.shown.size(), 4u);
  expectBox(2, kReinitialized, 64, QStringLiteral("Clear Sample Data"));
  expectBox(3, QStringLiteral("Error updating INI file!"), 16, QStringLiteral("ERROR!"));
  EXPECT_EQ(QFileInfo(path(QStringLiteral("Rezured.dat"))).size(), 0);
  EXPECT_EQ(QFileInfo(path(QStringLiteral("Health.dat"))).size(), 0);
  EXPECT_EQ(program_->runs.runCount(), 0);
  EXPECT_EQ(forms_->mainWindow().runLines->rowCount(), 0);
  // The item is greyed for this session even though the flag could not be saved.
  EXPECT_FALSE(forms_->mainWindow().clearAction->isEnabled());
}

// A data file that cannot be emptied is not reported as re-initialized, and the
// flag stays unset so that the user can clear again.
TEST_F(MaintenanceTest, ADataFileThatCannotBeEmptiedIsReportedNotCalledCleared) {
  startProgram();
  // Health.dat becomes a folder only after the program has started, so the load goes through as
  // usual and just the emptying fails.
  QFile::remove(path(QStringLiteral("Health.dat")));
  ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("Health.dat"))));
  dialogs_.answers = {kOk, kOk};
  trigger("ClearMenu");
  ASSERT_EQ(dialogs_.shown.size(), 3u);
  EXPECT_EQ(dialogs_.shown[2].code, 16);
  EXPECT_TRUE(dialogs_.shown[2].text.contains(QStringLiteral("Health.dat")));
  EXPECT_NE(dialogs_.shown[2].text, kReinitialized);
  // The failure at the health log does not spare the run log, which is emptied on file, in memory
  // and in the list.
  EXPECT_EQ(QFileInfo(path(QStringLiteral("Rezured.dat"))).size(), 0);
  EXPECT_EQ(program_->runs.runCount(), 0);
  EXPECT_EQ(forms_->mainWindow().runLines->rowCount(), 0);
  EXPECT_TRUE(forms_->mainWindow().clearAction->isEnabled());
  EXPECT_FALSE(QFile::exists(configFile()));
}

// --- The sample flag and the settings file -----------------------------------

TEST_F(MaintenanceTest, OnlyExactlyClearGreysTheMenuItemAtStart) {
  struct Case {
    const char* name;
    const char* ini;  // nullptr: no STW.INI at all
    bool enabled;
  } cases[] = {
      {"Clear", "[Settings]\r\nSample=Clear\r\n", false},
      {"lower case", "[Settings]\r\nSample=clear\r\n", true},
      {"other value", "[Settings]\r\nSample=A\r\n", true},
      {"key missing", "[Settings]\r\nOther=Clear\r\n", true},
      {"other section", "[Options]\r\nSample=Clear\r\n", true},
      {"no file", nullptr, true},
      // Names match in any case, as the old desktop's profile functions match them;
      // the value does not.
      {"names in other cases, LF ends", "[settings]\nsample=Clear\n", false},
      {"names in capitals, lower-case value", "[SETTINGS]\r\nSAMPLE=clear\r\n", true},
      {"blanks around the names and value", "; kept by hand\r\n[ Settings ]\r\n  Sample = Clear \r\n", false},
      {"later section of the same name ignored", "[Settings]\r\nOther=1\r\n[Options]\r\n[settings]\r\nSample=Clear\r\n",
       true},
  };
  // The expected state is greyed only where the first [Settings] section holds exactly Clear. In
  // the last case that section has no Sample key, and the search does not go on to the second
  // section of the same name, so the item stays enabled.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each round starts without the file of the one before, which the "no file" case depends on.
    QFile::remove(configFile());
    if (c.ini) writeIni(c.ini);
    // The flag is read at start, so every case needs a fresh Program and fresh windows.
    forms_.reset();
    program_ = std::make_unique<Program>();
    startProgram();
    EXPECT_EQ(forms_->mainWindow().clearAction->isEnabled(), c.enabled);
  }
}

TEST_F(MaintenanceTest, PrivateProfileReadsWithDefaultAndBufferSizeAndCreatesTheFolder) {
  const QString ini = QStringLiteral("STW.INI");
  // Filled beforehand, so that a read which left the buffer alone would be noticed.
  QString buffer = QStringLiteral("stale");
  EXPECT_EQ(GetPrivateProfileString(QStringLiteral("Settings"), QStringLiteral("Sample"), QStringLiteral("A"), buffer,
                                    255, ini),
            1);
  EXPECT_EQ(buffer, QStringLiteral("A"));
  EXPECT_EQ(PrivateProfilePath(ini), configFile());
  // Reading and asking for the path must not create the config folder; the write that follows
  // does.
  ASSERT_FALSE(QFileInfo::exists(path(QStringLiteral("config"))));
  EXPECT_NE(WritePrivateProfileString(QStringLiteral("Settings"), QStringLiteral("Sample"), QStringLiteral("Clear"),
                                      ini),
            0);
  // The size counts room for a closing null, as in the Windows function of this name, and the
  // returned count leaves it out. So size 6 just holds the 5 letters of Clear, size 3 gives "Cl"
  // and 2, and size 1 gives an empty string and 0.
  struct Case {
    int size;
    int count;
    const char* value;
  } cases[] = {{255, 5, "Clear"}, {6, 5, "Clear"}, {3, 2, "Cl"}, {1, 0, ""}};
  for (const Case& c : cases) {
    EXPECT_EQ(GetPrivateProfileString(QStringLiteral("Settings"), QStringLiteral("Sample"), QStringLiteral("A"),
                                      buffer, c.size, ini),
              c.count)
        << c.size;
    EXPECT_EQ(buffer, QString::fromLatin1(c.value)) << c.size;
  }
  // Writing one key keeps the others.
  writeIni("[Settings]\r\nSample=A\r\n[Other]\r\nKeep=yes\r\n");
  EXPECT_NE(WritePrivateProfileString(QStringLiteral("Settings"), QStringLiteral("Sample"), QStringLiteral("Clear"),
                                      ini),
            0);
  QSettings settings(configFile(), QSettings::IniFormat);
  // Replacing one value must not drop another section.
  EXPECT_EQ(settings.value(QStringLiteral("Other/Keep")).toString(), QStringLiteral("yes"));
  EXPECT_EQ(settings.value(QStringLiteral("Settings/Sample")).toString(), QStringLiteral("Clear"));
}

TEST_F(MaintenanceTest, PrivateProfileWriteChangesOneLineAndEndsEveryLineInCrLf) {
  // The whole file is compared, so comments, blank lines, order and the spelling of existing names
  // must survive. A new key goes after the last key of its section, before the blank line that
  // separates it from the next. LF and a lone CR both count as line ends on reading, and an
  // unfinished last line is closed before a new section follows.
  struct Case {
    const char* name;
    const char* before;  // nullptr: no file
    const char* after;
  } cases[] = {
      {"value replaced", "[Settings]\r\nSample=A\r\n[Other]\r\nKeep=yes\r\n",
       "[Settings]\r\nSample=Clear\r\n[Other]\r\nKeep=yes\r\n"},
      {"carried over with LF ends and other cases", "; notes\n[other]\nKeep=yes\n\n[settings]\nsample=A\n",
       "; notes\r\n[other]\r\nKeep=yes\r\n\r\n[settings]\r\nsample=Clear\r\n"},
      {"key added at the end of its section", "[SETTINGS]\r\nOther=1\r\n\r\n[Next]\r\nX=2\r\n",
       "[SETTINGS]\r\nOther=1\r\nSample=Clear\r\n\r\n[Next]\r\nX=2\r\n"},
      {"section added after an open last line", "[Other]\rKeep=yes", "[Other]\r\nKeep=yes\r\n[Settings]\r\nSample=Clear\r\n"},
      {"no file", nullptr, "[Settings]\r\nSample=Clear\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QFile::remove(configFile());
    if (c.before) writeIni(c.before);
    EXPECT_NE(WritePrivateProfileString(QStringLiteral("Settings"), QStringLiteral("Sample"), QStringLiteral("Clear"),
                                        QStringLiteral("STW.INI")),
              0);
    EXPECT_EQ(readFile(QStringLiteral("config/STW.INI")), c.after);
  }
}

// The file is replaced by a rename, so a rewrite shows as a new inode.
TEST_F(MaintenanceTest, PrivateProfileWriteLeavesAFileThatWouldNotChangeAlone) {
  // What decides is whether the bytes of the file would change, not only the value. With LF ends
  // the value is the same, yet the file is rewritten because every line would end in CRLF. A value
  // in quotes equals the same value given without them.
  struct Case {
    const char* name;
    const char* before;
    const char* value;
    bool rewritten;
  } cases[] = {
      {"the value it holds", "[Settings]\r\nExportFolder=/home/runner\r\nSample=A\r\n", "/home/runner", false},
      {"the value it holds, in quotes for its blank", "[Settings]\r\nExportFolder=\" runs\"\r\n", " runs", false},
      {"another value", "[Settings]\r\nExportFolder=/home/runner\r\n", "/home/runner/2024", true},
      {"the value it holds, but lines ending in LF", "[Settings]\nExportFolder=/home/runner\n", "/home/runner", true},
      {"no such key yet", "[Settings]\r\nSample=A\r\n", "/home/runner", true},
  };
  // Gives 0 when the file cannot be looked up, so the assertion on the first reading catches a
  // file that was never written.
  auto inode = [this] {
    struct stat info {};
    return ::stat(QFile::encodeName(configFile()).constData(), &info) == 0 ? info.st_ino : ino_t{0};
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QFile::remove(configFile());
    writeIni(c.before);
    const ino_t before = inode();
    ASSERT_NE(before, ino_t{0});
    // The result is 1 whether or not the file was rewritten: a write that had nothing to change
    // counts as a success.
    EXPECT_EQ(WritePrivateProfileString(QStringLiteral("Settings"), QStringLiteral("ExportFolder"),
                                        QString::fromUtf8(c.value), QStringLiteral("STW.INI")),
              1);
    // With a rename the old file still exists while the new one is written, so the two cannot
    // share an inode number.
    EXPECT_EQ(inode() != before, c.rewritten);
    QString read;
    GetPrivateProfileString(QStringLiteral("Settings"), QStringLiteral("ExportFolder"), QString(), read, 4096,
                            QStringLiteral("STW.INI"));
    // The value comes back without its quotes and with its leading blank, as in " runs".
    EXPECT_EQ(read.toStdString(), c.value);
  }
}

TEST_F(MaintenanceTest, PrivateProfileWriteReportsAnUnwritableFileAsZero) {
  // mkpath makes the last part of the path a folder as well, so there is no file to replace.
  ASSERT_TRUE(QDir().mkpath(configFile()));  // STW.INI is a folder
  EXPECT_EQ(WritePrivateProfileString(QStringLiteral("Settings"), QStringLiteral("Sample"), QStringLiteral("Clear"),
                                      QStringLiteral("STW.INI")),
            0);
}

// --- The manual --------------------------------------------------------------

// Write.Exe gets the classic command line, the bare document name in the data
// folder; without it the manual goes to the desktop's program for RTF, found
// by the type and not by the old suffix, which gets the document's full path.
TEST_F(MaintenanceTest, ManualOpensWithWriteExeOrElseTheDesktopsRtfProgram) {
  struct Case {
    const char* program;  // the only one on PATH besides xdg-mime
    bool bareName;
  } cases[] = {{"Write.Exe", true}, {"wordpad", false}};
  writeFile(QStringLiteral("STW.WRI"), "{\\rtf1 manual}");
  startProgram();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program);
    const QString marker = path(QStringLiteral("ran-") + QString::fromLatin1(c.program));
    // The first round's Write.Exe must be gone before the second, where the manual is to go to the
    // desktop's program.
    QDir(path(QStringLiteral("bin"))).removeRecursively();
    useOnlyOnPath(QString::fromLatin1(c.program), marker);
    // Set up in both rounds, so the first also shows that Write.Exe is preferred when the desktop
    // has a program to offer. The quotes keep the command in one piece should the folder's path
    // hold a blank.
    desktopKnows(QStringLiteral("wordpad.desktop"),
                 QStringLiteral("\"%1/wordpad\" --view %f").arg(path(QStringLiteral("bin"))));
    dialogs_.shown.clear();
    trigger("ManualMenu");
    EXPECT_TRUE(dialogs_.shown.empty());
    // When an outside program takes the manual, the program's own window is not even created.
    EXPECT_EQ(forms_->mainWindow().findChild<ManualWindow*>(), nullptr);
    QStringList lines = markerLines(marker);
    if (c.bareName) {
      // The working directory, the argument count and the one argument, STW.WRI. The bare name is
      // enough because the script runs in the data folder.
      ASSERT_EQ(lines.size(), 3);
      EXPECT_EQ(lines[0], QDir(dir_.path()).canonicalPath());
      EXPECT_EQ(lines[2], QStringLiteral("STW.WRI"));
    } else {
      // The working directory, the count 2, --view and the document's path. The paths are compared
      // in canonical form, so a symbolic link on the way to the test's folder makes no difference.
      ASSERT_EQ(lines.size(), 4);
      EXPECT_EQ(lines[1], QStringLiteral("2"));
      EXPECT_EQ(lines[2], QStringLiteral("--view"));
      EXPECT_EQ(QFileInfo(lines[3]).canonicalFilePath(), QFileInfo(path(QStringLiteral("STW.WRI"))).canonicalFilePath());
    }
    // Put back within the loop, because the next useOnlyOnPath saves whatever PATH holds at that
    // moment.
    qputenv("PATH", savedPath_);
  }
}

// Where the desktop has no program for RTF, or the one it names does not
// start, the manual opens in the program's own window, which says why; with no
// manual at all there is nothing to show, and the box says so.
TEST_F(MaintenanceTest, ManualWithoutADesktopProgramShowsItsOwnWindowAndSaysWhy) {
  struct Case {
    const char* name;
    const char* desktopEntry;  // nullptr: no xdg-mime; "": it knows none
    const char* exec;
    bool document;
    const char* reason;  // nullptr: the box instead
  } cases[] = {
      {"no xdg-utils", nullptr, "", true,
       "The desktop cannot be asked which program opens text/rtf documents (xdg-mime, of xdg-utils, is not "
       "installed)."},
      {"no program for RTF", "", "", true, "No program on this desktop opens text/rtf documents."},
      {"a program that is gone", "gone.desktop", "/nowhere/gone %f", true,
       "The desktop's program for text/rtf documents (gone.desktop) could not be started."},
      {"an entry without a command", "empty.desktop", "", true,
       "The desktop's program for text/rtf documents (empty.desktop) has no command to start."},
      {"no manual", "", "", false, nullptr},
  };
  startProgram();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QFile::remove(path(QStringLiteral("STW.WRI")));
    if (c.document) writeFile(QStringLiteral("STW.WRI"), "{\\rtf1 {\\fs36\\b Manual}\\par Words.\\par}");
    QDir(path(QStringLiteral("bin"))).removeRecursively();
    // No program name is given, so there is no Write.Exe and every case has to ask the desktop.
    useOnlyOnPath(QString(), path(QStringLiteral("ran")));
    // A null entry leaves xdg-mime itself missing, while an empty one installs an xdg-mime that
    // names no program. The two give different reasons.
    if (c.desktopEntry) desktopKnows(QString::fromLatin1(c.desktopEntry), QString::fromLatin1(c.exec));
    dialogs_.shown.clear();
    trigger("ManualMenu");
    auto* window = forms_->mainWindow().findChild<ManualWindow*>();
    if (!c.reason) {
      ASSERT_EQ(dialogs_.shown.size(), 1u);
      expectBox(0, kManualProblem, 0, QString());
      // The window of an earlier round may still exist, closed, as a child of the main window, so
      // either no window or a hidden one is right here.
      EXPECT_TRUE(window == nullptr || !window->isVisible());
    } else {
      EXPECT_TRUE(dialogs_.shown.empty());
      ASSERT_NE(window, nullptr);
      EXPECT_TRUE(window->isVisible());
      // The status line is the reason for this case followed by one fixed sentence.
      EXPECT_EQ(window->status->text(),
                QString::fromUtf8(c.reason) + QStringLiteral(" The manual is shown here instead."));
      EXPECT_TRUE(window->text->toPlainText().contains(QStringLiteral("Words.")));
      // Asked again, the same window comes forward.
      trigger("ManualMenu");
      EXPECT_EQ(forms_->mainWindow().findChildren<ManualWindow*>().size(), 1);
      // Closed so that the next round has to bring the window up again, and so that the case
      // without a manual can expect nothing visible.
      window->close();
    }
    qputenv("PATH", savedPath_);
  }
  EXPECT_FALSE(QFile::exists(path(QStringLiteral("ran"))));
}

TEST(DesktopExecTest, AnEntrysCommandBecomesItsArguments) {
  // The command is split at blanks outside quotes, a backslash in quotes escapes the next
  // character, and %% becomes a single percent sign. The file codes give the plain path, also
  // inside a word: --file=%f becomes --file=/m/STW.WRI. A quote left open or a blank command gives
  // an empty list, so there is nothing to start.
  struct Case {
    const char* name;
    const char* exec;
    std::vector<std::string> arguments;
  } cases[] = {
      {"the file for %f", "wordpad --view %f", {"wordpad", "--view", "/m/STW.WRI"}},
      {"and for %U, with the codes that stand for nothing left out", "ed %i %c %U %k", {"ed", "/m/STW.WRI"}},
      {"quoted, with escapes and a percent sign", R"("/opt/my editor/ed" "say \"hi\"" 100%% %F)",
       {"/opt/my editor/ed", "say \"hi\"", "100%", "/m/STW.WRI"}},
      {"the file within a word", "ed --file=%f", {"ed", "--file=/m/STW.WRI"}},
      {"an open quote", R"("ed %f)", {}},
      {"nothing", "  ", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DesktopExecArguments(c.exec, "/m/STW.WRI"), c.arguments);
  }
}

}  // namespace
}  // namespace stw::test

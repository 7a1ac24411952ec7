// File > Import Runs and File > Export Runs, driven from the main window's menu:
// the preview, its check boxes and the log's limit, files that cannot be read,
// cancelling, and the round trip through the exported CSV.

#include "../logic/fit_writer.h"
#include "../support/archive_writer.h"
#include "../support/timezone.h"
#include "entry/editrunwindow.h"
#include "exchange/formats.h"
#include "exchange/importer.h"
#include "exchange/importpreview.h"
#include "exchange/recordingkeeper.h"
#include "main/mainwindow.h"
#include "platform/ini.h"
#include "runlog/picklists.h"
#include "runlog/sort.h"
#include "store/keeper.h"
#include "store/store.h"
#include "support/fixture.h"

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressDialog>
#include <QScrollBar>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <chrono>
#include <random>
#include <set>
#include <thread>

namespace stw::test {
namespace {

// The fields are number, month, day, year, minutes, seconds, miles, tenths, comment and kind. Run
// 2 is 60:05 over 6.9 miles. The gap between 1 May and 9 May leaves room for an imported run to go
// in as number 3 and push the last one to 4.
const std::string kThreeRuns =
    "1,\"April \",30,2024,30,0,3,0,\"\",\"T\"\r\n"
    "2,\"May \",1,2024,60,5,6,9,\"logged\",\"T\"\r\n"
    "3,\"May \",9,2024,30,0,3,0,\"\",\"R\"\r\n";

// Several tracks may be joined in the argument. Each one becomes a run of its own, and its place
// in the file is the part number of its recording.
std::string Gpx(const std::string& tracks) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<gpx version=\"1.1\" creator=\"by hand\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n" +
         tracks + "</gpx>\n";
}

// 0.05 degrees along the equator are 3.45 miles.
const std::string kNewTrack =
    "<trk><name>Sunny \xE2\x98\x80</name><trkseg>"
    "<trkpt lat=\"0\" lon=\"0\"><time>2024-05-03T06:00:00Z</time></trkpt>"
    "<trkpt lat=\"0\" lon=\"0.05\"><time>2024-05-03T06:28:00Z</time></trkpt></trkseg></trk>\n";
// The run logged as number 2: 60:05 over 6.9 miles on 1 May.
const std::string kLoggedTrack =
    "<trk><name>Already there</name><trkseg>"
    "<trkpt lat=\"0\" lon=\"0\"><time>2024-05-01T06:00:00Z</time></trkpt>"
    "<trkpt lat=\"0\" lon=\"0.1\"><time>2024-05-01T07:00:05Z</time></trkpt></trkseg></trk>\n";

// Most tests take the same path: start with a log, write the files, call import, look at the
// preview, press Import and read back the log file. closeDeferred then lets the closed preview go,
// and waitForKeeping waits for the originals, which are stored later than the log. A preview
// pointer must not be used after closeDeferred.
class ImportTest : public ProgramFixture {
 protected:
  void SetUp() override {
    ProgramFixture::SetUp();
    // The recordings' dates are the desktop's local dates; these tests mean UTC.
    utc_.emplace("UTC0");
  }
  // The reverse order of SetUp: the base fixture is torn down while the zone is still UTC.
  void TearDown() override {
    ProgramFixture::TearDown();
    utc_.reset();
  }

  // writeFile takes a bare name, but the file dialog hands over full paths. This gives the path of
  // the same file.
  QString path(const char* name) const { return dir_.filePath(QString::fromLatin1(name)); }
  // The originals are kept behind the import's back: until they are.
  void waitForKeeping() {
    // Waits for both the keeper and the store's list of pending recordings, and runs events so
    // that their work can finish. After ten seconds it gives up, and the assertion below reports
    // it.
    RecordingKeeper& keeper = forms_->recordingKeeper();
    QElapsedTimer waited;
    waited.start();
    while ((keeper.busy() || !program_->store.pending().empty()) && waited.elapsed() < 10000)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    ASSERT_TRUE(program_->store.pending().empty()) << "the recordings were not kept";
  }

  // Picks the files in the scripted dialog and reads them as the timer would.
  void import(const QStringList& files) {
    // The answer must be waiting before the menu item is chosen, because the dialog takes it while
    // the item is handled. An empty list stands for Cancel.
    dialogs_.openFiles.push_back(files);
    chooseFileItem(Qt::Key_I);
    readAll();
  }
  // Ticks the timer until the worker threads have read every file.
  void readAll() {
    QTimer* timer = forms_->importer().importTimer;
    // The ticks are sent directly, so no test depends on the timer's interval. With a millisecond
    // of sleep after each unfinished tick, the 10000 ticks allow the workers about ten seconds or
    // more before the check below fails.
    for (int tick = 0; timer->isActive() && tick < 10000; ++tick) {
      QMetaObject::invokeMethod(timer, "timeout");
      if (timer->isActive()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_FALSE(timer->isActive());
  }
  // An ASSERT cannot be used in a function that returns a value, so this may return null, and the
  // caller has to assert on the pointer before using it.
  ImportPreview* openPreview() {
    ImportPreview* preview = forms_->importer().preview();
    EXPECT_NE(preview, nullptr);
    if (preview) {
      EXPECT_TRUE(preview->isVisible());
    }
    return preview;
  }
  // The column is the logical one. Moving a column on the screen does not change the index to pass
  // here. Each cell asked for must hold an item.
  static QStringList column(QTableWidget* table, int column) {
    QStringList texts;
    for (int r = 0; r < table->rowCount(); ++r) texts << table->item(r, column)->text();
    return texts;
  }
  // The check box of a row sits in its first cell, beside the date.
  static std::vector<bool> checks(QTableWidget* table) {
    std::vector<bool> checks;
    for (int r = 0; r < table->rowCount(); ++r) checks.push_back(table->item(r, 0)->checkState() == Qt::Checked);
    return checks;
  }
  QStringList mainLines() {
    return runLines();
  }
  // A window waiting for deletion is not deleted by processEvents when no event loop encloses the
  // call. Sending the DeferredDelete events by type does it.
  void closeDeferred() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
  }

  // Optional, so that the zone is set only after the base fixture is up and can be dropped at a
  // chosen moment.
  std::optional<TimeZone> utc_;
};

TEST_F(ImportTest, FileMenuMnemonicsAreDistinct) {
  startWithRunLog(kThreeRuns);
  // insert reports false for a letter that is already there, and that is how a second use of the
  // same mnemonic shows.
  std::set<QChar> letters;
  for (QAction* action : forms_->mainWindow().fileMenu->actions()) {
    if (action->isSeparator()) continue;
    qsizetype amp = action->text().indexOf(QLatin1Char('&'));
    // Must hold before the next line reads the character after the ampersand. Letters are compared
    // in lower case, since the keyboard makes no difference between them.
    ASSERT_GE(amp, 0) << action->text().toStdString();
    EXPECT_TRUE(letters.insert(action->text().at(amp + 1).toLower()).second) << action->text().toStdString();
  }
  EXPECT_EQ(forms_->mainWindow().importAction->text(), QStringLiteral("&Import Runs\u2026"));
  EXPECT_EQ(forms_->mainWindow().exportAction->text(), QStringLiteral("&Export Runs\u2026"));
}

TEST_F(ImportTest, ImportsTheCheckedRunsInDateOrderAndSaves) {
  startWithRunLog(kThreeRuns);
  // The logged run comes first in the file and the new one second, which gives them parts 0 and 1
  // further down.
  writeFile(QStringLiteral("watch.gpx"), Gpx(kLoggedTrack + kNewTrack));
  import({path("watch.gpx")});
  ASSERT_EQ(dialogs_.fileDialogs.size(), 1u);
  EXPECT_FALSE(dialogs_.fileDialogs[0].save);
  EXPECT_EQ(dialogs_.fileDialogs[0].filter.toStdString(), ImportFilter().toStdString());

  ImportPreview* preview = openPreview();
  ASSERT_NE(preview, nullptr);
  QTableWidget* runs = preview->runsFound;
  // The rows stand in date order. The distances come from the track points: 0.1 degrees are 6.9
  // miles, and 0.05 degrees are 3.45, shown as 3.5. The sun sign in the name has no place in the
  // log's characters and becomes a question mark, which the note mentions.
  EXPECT_EQ(column(runs, 0), QStringList({QStringLiteral("May 1, 2024"), QStringLiteral("May 3, 2024")}));
  EXPECT_EQ(column(runs, 1), QStringList({QStringLiteral("1:00:05"), QStringLiteral("28:00")}));
  EXPECT_EQ(column(runs, 2), QStringList({QStringLiteral("6.9 mi"), QStringLiteral("3.5 mi")}));
  EXPECT_EQ(column(runs, 3), QStringList({QStringLiteral("Already there"), QStringLiteral("Sunny ?")}));
  EXPECT_EQ(column(runs, 5), QStringList({QStringLiteral("already in the log"),
                                          QStringLiteral("some characters became \"?\"")}));
  // A run already in the log starts unchecked, so pressing Import at once does not add it again.
  EXPECT_EQ(checks(runs), std::vector<bool>({false, true}));
  // isVisibleTo asks whether the table would show with its window, so the answer does not depend
  // on the window being on the screen.
  EXPECT_FALSE(preview->filesNotRead->isVisibleTo(preview));
  EXPECT_EQ(preview->importStatus->text(), QStringLiteral("2 runs found in 1 of 1 file; 1 checked. The recording of "
                                                          "1 run already in the log is kept with it."));
  // Nothing is added before Import, nor kept.
  EXPECT_EQ(program_->runs.runCount(), 3);
  // The store's file must not exist yet either: finding a recording for a logged run is not the
  // same as keeping it.
  EXPECT_FALSE(fileExists(QStringLiteral("Stridewise.db")));

  QTest::mouseClick(preview->importButton, Qt::LeftButton);
  closeDeferred();
  EXPECT_EQ(forms_->importer().preview(), nullptr);
  // The new run goes in by date between 1 May and 9 May, and the last run is renumbered from 3 to
  // 4. The 3.45 miles are stored as 3 miles and 5 tenths.
  EXPECT_EQ(readFile(QStringLiteral("Rezured.dat")),
            "1,\"April \",30,2024,30,0,3,0,\"\",\"T\"\r\n"
            "2,\"May \",1,2024,60,5,6,9,\"logged\",\"T\"\r\n"
            "3,\"May \",3,2024,28,0,3,5,\"Sunny ?\",\"T\"\r\n"
            "4,\"May \",9,2024,30,0,3,0,\"\",\"R\"\r\n");
  EXPECT_EQ(mainLines(), QStringList({QStringLiteral(" 1,April , 30, 2024,T"), QStringLiteral(" 2,May , 1, 2024,T"),
                                      QStringLiteral(" 3,May , 3, 2024,T"), QStringLiteral(" 4,May , 9, 2024,R")}));
  EXPECT_EQ(forms_->mainWindow().statusPanel->text(),
            QStringLiteral(" 1 run imported from 1 file. 1 recording kept with its run already in the log."));
  // Comes after the log checks on purpose: the log is written by Import itself, while the
  // recordings follow later.
  waitForKeeping();
  // The file is kept once, whole, and both its runs are linked to it: the new
  // one, and the one the log held already.
  const QStringList kept = QDir(RecordingsFolder()).entryList(QDir::Files);
  // One file for two runs. It is named by the date of the run that was added, not by the earlier
  // date of its first track.
  ASSERT_EQ(kept, QStringList{QStringLiteral("2024-05-03 watch.gpx.gz")});
  const auto logged = program_->store.linkOf(RunKeyOf(program_->runs.run(2)));
  const auto added = program_->store.linkOf(RunKeyOf(program_->runs.run(3)));
  ASSERT_TRUE(logged && added);
  // Both links lead to one recording and differ only in the part.
  EXPECT_EQ(logged->recording.id, added->recording.id);
  EXPECT_EQ(logged->part, 0);
  EXPECT_EQ(added->part, 1);
  QString error;
  // Reading it back must give the original text byte for byte, although it is stored compressed.
  EXPECT_EQ(ReadKeptRecording(added->recording, &error), Gpx(kLoggedTrack + kNewTrack)) << error.toStdString();
  // Run 1 was in no file, so it gets no link.
  EXPECT_FALSE(program_->store.linkOf(RunKeyOf(program_->runs.run(1))));
  // The next import starts where this one picked its files.
  EXPECT_NE(readFile(QStringLiteral("config/STW.INI")).find("ImportFolder="), std::string::npos);
  // Cancels the second dialog, since only the folder it starts in matters here.
  dialogs_.openFiles.push_back({});
  chooseFileItem(Qt::Key_I);
  ASSERT_EQ(dialogs_.fileDialogs.size(), 2u);
  EXPECT_EQ(dialogs_.fileDialogs[1].start, dir_.path());
}

// Files imported once more give the runs already in the log their recordings:
// nothing is added to the log, the original is kept once however many copies
// of it come in, and an entry of an archive is kept as the recording it is.
TEST_F(ImportTest, ImportingTheFilesAgainKeepsTheRecordingsOfLoggedRuns) {
  startWithRunLog(kThreeRuns);
  const std::string logged = Gpx(kLoggedTrack);
  writeFile(QStringLiteral("old.gpx"), logged);
  import({path("old.gpx")});
  ImportPreview* preview = openPreview();
  ASSERT_NE(preview, nullptr);
  // The only run found is already logged, so nothing is checked.
  EXPECT_EQ(checks(preview->runsFound), std::vector<bool>({false}));
  EXPECT_EQ(preview->importStatus->text(), QStringLiteral("1 run found in 1 of 1 file; 0 checked. The recording of "
                                                          "1 run already in the log is kept with it."));
  // Import stays enabled with nothing checked, because there is still a recording to keep.
  ASSERT_TRUE(preview->importButton->isEnabled());
  QTest::mouseClick(preview->importButton, Qt::LeftButton);
  closeDeferred();
  // Keeping a recording must not touch the log, down to the byte.
  EXPECT_EQ(readFile(QStringLiteral("Rezured.dat")), kThreeRuns);
  EXPECT_EQ(forms_->mainWindow().statusPanel->text(), QStringLiteral(" 1 recording kept with its run already in the log."));
  waitForKeeping();
  const auto link = program_->store.linkOf(RunKeyOf(program_->runs.run(2)));
  ASSERT_TRUE(link);
  // With no new run in the file, the name takes the date of the logged run.
  EXPECT_EQ(link->recording.file, "2024-05-01 old.gpx.gz");

  // The same bytes inside an archive, and a new run beside them.
  writeFile(QStringLiteral("export.zip"),
            WriteArchive(ArchiveKind::Zip, {{"activities/again.gpx", logged}, {"activities/new.gpx", Gpx(kNewTrack)}}));
  import({path("export.zip")});
  preview = openPreview();
  ASSERT_NE(preview, nullptr);
  QTest::mouseClick(preview->importButton, Qt::LeftButton);
  closeDeferred();
  waitForKeeping();
  // The copy called again.gpx adds nothing, since its bytes are kept already. The new entry is
  // stored under its own name, without the folder it had in the archive.
  EXPECT_EQ(QDir(RecordingsFolder()).entryList(QDir::Files),
            QStringList({QStringLiteral("2024-05-01 old.gpx.gz"), QStringLiteral("2024-05-03 new.gpx.gz")}));
  EXPECT_EQ(program_->store.recordings().size(), 2u);
  // The run of 3 May has become number 3.
  const auto added = program_->store.linkOf(RunKeyOf(program_->runs.run(3)));
  ASSERT_TRUE(added);
  QString error;
  EXPECT_EQ(ReadKeptRecording(added->recording, &error), Gpx(kNewTrack)) << error.toStdString();
  // The original name keeps the path inside the archive, unlike the name of the stored file.
  EXPECT_EQ(added->recording.originalName, "activities/new.gpx");
  // A run typed by hand has none.
  EXPECT_FALSE(program_->store.linkOf(RunKeyOf(program_->runs.run(1))));
}

// Run Details opens on the selected run's recording, one window for each run,
// and a run without a recording says how to give it one.
TEST_F(ImportTest, RunDetailsShowsTheKeptRecordingOfTheSelectedRun) {
  startWithRunLog(kThreeRuns);
  writeFile(QStringLiteral("new.gpx"), Gpx(kNewTrack));
  import({path("new.gpx")});
  ImportPreview* preview = openPreview();
  ASSERT_NE(preview, nullptr);
  QTest::mouseClick(preview->importButton, Qt::LeftButton);
  closeDeferred();
  waitForKeeping();
  MainWindow& main = forms_->mainWindow();
  // Makes sure that number 3 is the imported run before the test selects it by that number.
  ASSERT_EQ(program_->runs.run(3).comment, "Sunny ?");
  main.activateWindow();
  // The key must reach the main window as a shortcut, which works only while that window is
  // active.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&main));

  selectRun(1);
  QTest::keyClick(&main, Qt::Key_D, Qt::ControlModifier);
  // Run 1 has no recording, so instead of a window the status line explains how to add one.
  EXPECT_EQ(main.statusPanel->text(), QStringLiteral(" This run has no recording. Import its FIT, TCX or GPX file "
                                                     "(File, Import Runs) to keep the recording with it."));

  selectRun(3);
  QTest::keyClick(&main, Qt::Key_D, Qt::ControlModifier);
  // Looks through the top-level windows afresh at each call and takes only visible ones, so a
  // details window that was closed but not yet deleted is not counted.
  const auto shown = [] {
    QList<QWidget*> windows;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == QStringLiteral("RunDetails") && w->isVisible()) windows.push_back(w);
    return windows;
  };
  ASSERT_EQ(shown().size(), 1);
  QWidget* details = shown().front();
  // Its summary is the recording's: 28 minutes over the track's 3.5 miles.
  QStringList texts;
  for (QLineEdit* box : details->findChildren<QLineEdit*>()) texts << box->text();
  EXPECT_TRUE(texts.contains(QStringLiteral("28:00"))) << texts.join(QStringLiteral(" | ")).toStdString();
  // The same run again brings the same window forward, from the edit window too.
  main.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
  QTest::keyClick(&main, Qt::Key_D, Qt::ControlModifier);
  // The comparison is by pointer: a second window for the same run would make the list longer, and
  // a replacement would be a different object.
  EXPECT_EQ(shown(), QList<QWidget*>{details});
  // Closed first, so that the window found at the end must have been opened from the edit window.
  details->close();
  forms_->editRunWindow().openForRun(3, &main);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&forms_->editRunWindow()));
  QTest::keyClick(&forms_->editRunWindow(), Qt::Key_D, Qt::ControlModifier);
  ASSERT_EQ(shown().size(), 1);
}

// A watch whose clock was never set dates its track in year 1: the run comes
// unchecked with a note, and Import adds only the others.
TEST_F(ImportTest, ARunDatedOutsideTheYearListComesUncheckedWithANote) {
  startWithRunLog(kThreeRuns);
  // Two tracks in one file, one from year 1 and one with a proper date, to show that the bad date
  // holds back only its own run.
  writeFile(QStringLiteral("unset.gpx"),
            Gpx("<trk><name>clock unset</name><trkseg>"
                "<trkpt lat=\"0\" lon=\"0\"><time>0001-01-01T00:00:00Z</time></trkpt>"
                "<trkpt lat=\"0\" lon=\"0.05\"><time>0001-01-01T00:30:00Z</time></trkpt></trkseg></trk>\n" +
                kNewTrack));
  import({path("unset.gpx")});
  ImportPreview* preview = openPreview();
  ASSERT_NE(preview, nullptr);
  QTableWidget* runs = preview->runsFound;
  EXPECT_EQ(column(runs, 0), QStringList({QStringLiteral("January 1, 1"), QStringLiteral("May 3, 2024")}));
  EXPECT_EQ(column(runs, 5), QStringList({QStringLiteral("dated January 1, 1, outside 1990 to 2090"),
                                          QStringLiteral("some characters became \"?\"")}));
  EXPECT_EQ(checks(runs), std::vector<bool>({false, true}));
  EXPECT_EQ(preview->importStatus->text(), QStringLiteral("2 runs found in 1 of 1 file; 1 checked."));
  QTest::mouseClick(preview->importButton, Qt::LeftButton);
  closeDeferred();
  // Three runs and the one checked. The undated run must be missing from the file as well, which
  // is checked by its name.
  EXPECT_EQ(program_->runs.runCount(), 4);
  EXPECT_EQ(readFile(QStringLiteral("Rezured.dat")).find("clock unset"), std::string::npos);
  // Number 3 is the run of 3 May, so the import left no gap for the run it passed over.
  EXPECT_EQ(program_->runs.runComment(3), "Sunny ?");
}

// A watch whose clock was never set dates its times from its power-on: the
// run shows the date the file was last changed on, comes unchecked with a
// note, and checked by hand goes in on that date.
TEST_F(ImportTest, ARunOfAWatchWhoseClockWasNeverSetShowsItsFilesDateUnchecked) {
  startWithRunLog(kThreeRuns);
  writeFile(QStringLiteral("unset.fit"), ClockNeverSetRun());
  {
    // The file's own date is fixed here, as the preview will show it in place of the watch's. The
    // inner block closes the file before the import reads it.
    QFile file(path("unset.fit"));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(QDateTime::fromSecsSinceEpoch(1717416000, Qt::UTC),  // 2024-06-03T12:00:00Z
                                 QFileDevice::FileModificationTime));
  }
  import({path("unset.fit")});
  ImportPreview* preview = openPreview();
  ASSERT_NE(preview, nullptr);
  QTableWidget* runs = preview->runsFound;
  // The date comes from the file, while the time of 21:01 still comes from the recording.
  EXPECT_EQ(column(runs, 0), QStringList({QStringLiteral("June 3, 2024")}));
  EXPECT_EQ(column(runs, 1), QStringList({QStringLiteral("21:01")}));
  EXPECT_EQ(column(runs, 5), QStringList({QStringLiteral("the watch's clock was not set")}));
  EXPECT_EQ(checks(runs), std::vector<bool>({false}));
  // The status line counts the run as found. It is only left unchecked.
  EXPECT_EQ(preview->importStatus->text(), QStringLiteral("1 run found in 1 of 1 file; 0 checked."));
  QApplication::processEvents();
  // The space key goes to the list, which needs an active window. It toggles the check box of the
  // current row.
  ASSERT_TRUE(QTest::qWaitForWindowActive(preview));
  QTest::keyClick(runs, Qt::Key_Space);
  EXPECT_EQ(checks(runs), std::vector<bool>({true}));
  QTest::mouseClick(preview->importButton, Qt::LeftButton);
  closeDeferred();
  ASSERT_EQ(program_->runs.runCount(), 4);
  // The month has the trailing space the log uses. June comes after the three runs of the log, so
  // the new run is number 4.
  EXPECT_EQ(program_->runs.runMonth(4), "June ");
  EXPECT_EQ(program_->runs.runDay(4), 3);
  EXPECT_EQ(program_->runs.runYear(4), 2024);
  EXPECT_EQ(program_->runs.runMinutes(4), 21);
}

// The GPX, TCX and FIT a watch's service exports of one run: one run, kept
// from the FIT; each row shows its sport, a ride comes unchecked, and what a
// reader passed over is listed under the files it was read from.
TEST_F(ImportTest, OneRunFromThreeExportsAndTheSportsAndNotesShow) {
  // The three files describe one run that starts at 6:00:00, 6:00:05 and 6:00:30 and lasts 50:15,
  // 50:05 and 50:00. They differ a little, as real exports do, so the match cannot rest on equal
  // numbers. The TCX also holds a ride, which makes four rows.
  startWithRunLog(kThreeRuns);
  // The third point has a latitude of 100, beyond the pole. It is left out of the distance and
  // reported in the notes, but the track is still read.
  writeFile(QStringLiteral("run.gpx"),
            Gpx("<trk><type>running</type><trkseg>"
                "<trkpt lat=\"0\" lon=\"0\"><time>2024-06-01T06:00:00Z</time></trkpt>"
                "<trkpt lat=\"0\" lon=\"0.045\"><time>2024-06-01T06:25:00Z</time></trkpt>"
                "<trkpt lat=\"100\" lon=\"0\"><time>2024-06-01T06:26:00Z</time></trkpt>"
                "<trkpt lat=\"0\" lon=\"0.0451\"><time>2024-06-01T06:27:00Z</time></trkpt>"
                "<trkpt lat=\"0\" lon=\"0.09\"><time>2024-06-01T06:50:15Z</time></trkpt></trkseg></trk>\n"));
  writeFile(QStringLiteral("run.tcx"),
            "<TrainingCenterDatabase><Activities><Activity Sport=\"Running\"><Id>2024-06-01T06:00:05Z</Id>"
            "<Lap><TotalTimeSeconds>3005</TotalTimeSeconds><DistanceMeters>10000</DistanceMeters></Lap>"
            "</Activity><Activity Sport=\"Biking\"><Id>2024-06-02T09:00:00Z</Id>"
            "<Lap><TotalTimeSeconds>7200</TotalTimeSeconds><DistanceMeters>60000</DistanceMeters></Lap>"
            "</Activity></Activities></TrainingCenterDatabase>");
  FitWriter fit;
  // Half a minute after the start of the GPX track.
  const std::uint32_t start = FitTime(1717221630);  // 2024-06-01T06:00:30Z
  DefineSession(fit, 1).data(1, {start + 3600, start, 1, 0, 3000000, 3000000, 1000000});
  writeFile(QStringLiteral("run.fit"), fit.file());
  import({path("run.gpx"), path("run.tcx"), path("run.fit")});
  ImportPreview* preview = openPreview();
  ASSERT_NE(preview, nullptr);
  QTableWidget* runs = preview->runsFound;
  // The three rows of 1 June stand in the order of their start times, and the ride of the next day
  // comes last.
  EXPECT_EQ(column(runs, 0), QStringList({QStringLiteral("June 1, 2024"), QStringLiteral("June 1, 2024"),
                                          QStringLiteral("June 1, 2024"), QStringLiteral("June 2, 2024")}));
  EXPECT_EQ(column(runs, 1), QStringList({QStringLiteral("50:15"), QStringLiteral("50:05"), QStringLiteral("50:00"),
                                          QStringLiteral("2:00:00")}));
  EXPECT_EQ(column(runs, 4), QStringList({QStringLiteral("run.gpx"), QStringLiteral("run.tcx"), QStringLiteral("run.fit"),
                                          QStringLiteral("run.tcx")}));
  // The rows that give way name the file that was preferred. The preferred row has no note.
  EXPECT_EQ(column(runs, 5), QStringList({QStringLiteral("the same run as run.fit"),
                                          QStringLiteral("the same run as run.fit"), QString(),
                                          QStringLiteral("cycling, not a run")}));
  // Only the FIT's row is checked, so one press of Import adds the run once.
  EXPECT_EQ(checks(runs), std::vector<bool>({false, false, true, false}));
  // The sport stands beside the distance.
  EXPECT_EQ(runs->horizontalHeaderItem(6)->text(), QStringLiteral("Sport"));
  // The sport is the seventh column by index but is shown fourth. The other checks go by index, so
  // they are not affected by where it stands.
  EXPECT_EQ(runs->horizontalHeader()->visualIndex(6), 3);
  EXPECT_EQ(column(runs, 6), QStringList({QStringLiteral("running"), QStringLiteral("running"),
                                          QStringLiteral("running"), QStringLiteral("cycling")}));
  EXPECT_EQ(preview->importStatus->text(), QStringLiteral("4 runs found in 3 of 3 files; 1 checked."));

  EXPECT_FALSE(preview->filesNotRead->isVisibleTo(preview));
  ASSERT_TRUE(preview->fileNotes->isVisibleTo(preview));
  // Only the GPX had something to pass over. A file that was read in part is listed in the notes
  // and not among the files not read.
  EXPECT_EQ(column(preview->fileNotes, 0), QStringList({QStringLiteral("run.gpx")}));
  EXPECT_EQ(column(preview->fileNotes, 1),
            QStringList({QStringLiteral("Track 1: point 3 has no usable position and is left out of the distance.")}));

  // The ride may still be checked by hand.
  QApplication::processEvents();
  ASSERT_TRUE(QTest::qWaitForWindowActive(preview));
  // Three steps from the first row lead to the ride in the fourth.
  for (int row = 0; row < 3; ++row) QTest::keyClick(runs, Qt::Key_Down);
  QTest::keyClick(runs, Qt::Key_Space);
  EXPECT_EQ(checks(runs), std::vector<bool>({false, false, true, true}));
  QTest::mouseClick(preview->importButton, Qt::LeftButton);
  // The log's three runs and the two checked ones. Both are later than 9 May, so they become
  // numbers 4 and 5 with 50 and 120 minutes.
  EXPECT_EQ(program_->runs.runCount(), 5);
  EXPECT_EQ(program_->runs.runMinutes(4), 50);
  EXPECT_EQ(program_->runs.runMinutes(5), 120);
}

// The workers tell the window thread when the last file is read: the preview
// comes up from the event loop alone, with the timer never ticking.
TEST_F(ImportTest, ThePreviewComesUpWhenTheLastFileIsReadNotAtATick) {
  startWithRunLog(kThreeRuns);
  writeFile(QStringLiteral("new.gpx"), Gpx(kNewTrack));
  // The import helper is not used here, because it would send the ticks that this test has to do
  // without.
  dialogs_.openFiles.push_back({path("new.gpx")});
  chooseFileItem(Qt::Key_I);
  QTimer* timer = forms_->importer().importTimer;
  // Stopped before any event is handled, so the preview can come only from what the workers post
  // to this thread.
  timer->stop();
  // Up to 5000 rounds, each with a pause of a millisecond, give the worker time. If the preview
  // never comes, the check after the loop fails.
  for (int round = 0; round < 5000 && !forms_->importer().preview(); ++round) {
    QCoreApplication::processEvents();
    if (!forms_->importer().preview()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ImportPreview* preview = openPreview();
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(preview->runsFound->rowCount(), 1);
}

TEST_F(ImportTest, CancelInThePreviewChangesNothing) {
  startWithRunLog(kThreeRuns);
  writeFile(QStringLiteral("watch.gpx"), Gpx(kNewTrack));
  import({path("watch.gpx")});
  ImportPreview* preview = openPreview();
  ASSERT_NE(preview, nullptr);
  // Escape has to work as Cancel. The log in memory, the log file and the list in the main window
  // are each checked for no change.
  QTest::keyClick(preview, Qt::Key_Escape);
  closeDeferred();
  EXPECT_EQ(forms_->importer().preview(), nullptr);
  EXPECT_EQ(program_->runs.runCount(), 3);
  EXPECT_EQ(readFile(QStringLiteral("Rezured.dat")), kThreeRuns);
  EXPECT_EQ(mainLines().size(), 3);
}

TEST_F(ImportTest, FilesThatCannotBeReadAreListedAndTheOthersImport) {
  startWithRunLog(kThreeRuns);
  // 1800 seconds and 8046.72 metres are 30 minutes and exactly 5 miles, since a mile has 1609.344
  // metres. The notes become the comment.
  writeFile(QStringLiteral("good.tcx"),
            "<TrainingCenterDatabase><Activities><Activity Sport=\"Running\"><Id>2024-05-05T07:00:00Z</Id>"
            "<Lap><TotalTimeSeconds>1800</TotalTimeSeconds><DistanceMeters>8046.72</DistanceMeters></Lap>"
            "<Notes>club run</Notes></Activity></Activities></TrainingCenterDatabase>");
  // Well-formed GPX whose points have no times, so no duration can be worked out. The other bad
  // file is not XML at all, which gives a different reason.
  writeFile(QStringLiteral("untimed.gpx"),
            Gpx("<trk><trkseg><trkpt lat=\"0\" lon=\"0\"/><trkpt lat=\"0\" lon=\"0.1\"/></trkseg></trk>"));
  writeFile(QStringLiteral("notes.gpx"), "just some notes\n");
  import({path("untimed.gpx"), path("good.tcx"), path("notes.gpx")});
  ImportPreview* preview = openPreview();
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(column(preview->runsFound, 3), QStringList({QStringLiteral("club run")}));
  EXPECT_EQ(column(preview->runsFound, 4), QStringList({QStringLiteral("good.tcx")}));
  ASSERT_TRUE(preview->filesNotRead->isVisibleTo(preview));
  // The files that failed stand in the order they were picked, with the good one missing between
  // them.
  EXPECT_EQ(column(preview->filesNotRead, 0), QStringList({QStringLiteral("untimed.gpx"), QStringLiteral("notes.gpx")}));
  QStringList reasons = column(preview->filesNotRead, 1);
  ASSERT_EQ(reasons.size(), 2);
  EXPECT_EQ(reasons[0], QStringLiteral("Track 1 has no timestamps."));
  // Only the beginning is compared, because the message goes on with details.
  EXPECT_TRUE(reasons[1].startsWith(QStringLiteral("This is not an XML file"))) << reasons[1].toStdString();
  EXPECT_EQ(preview->importStatus->text(), QStringLiteral("1 run found in 1 of 3 files; 1 checked."));

  QTest::mouseClick(preview->importButton, Qt::LeftButton);
  EXPECT_EQ(program_->runs.runCount(), 4);
  // The good file's run goes in as number 3, before 9 May, as if it had been picked alone.
  EXPECT_NE(readFile(QStringLiteral("Rezured.dat")).find("3,\"May \",5,2024,30,0,5,0,\"club run\",\"T\"\r\n"),
            std::string::npos);
}

// Each recording of an archive is a file of the preview, named inside its archive.
TEST_F(ImportTest, AnArchivesRecordingsAreListedByTheirNamesInIt) {
  startWithRunLog(kThreeRuns);
  FitWriter fit;
  DefineSession(fit, 1);
  fit.data(1, {FitTime(1714982400) + 3600, FitTime(1714982400), 1, 0, 1900000, 1805400, 804672});  // 6 May
  FitWriter uploaded;
  DefineSession(uploaded, 1);
  uploaded.data(1, {FitTime(1715068800) + 3600, FitTime(1715068800), 1, 0, 1900000, 1805400, 804672});  // 7 May
  // Holds a compressed FIT, a GPX, a table that is no recording, and a second archive with a FIT
  // of its own. The three recordings must all be found, the last one two archives deep.
  writeFile(QStringLiteral("export.zip"),
            WriteArchive(ArchiveKind::Zip, {{"activities/1234.fit.gz", Gzip(fit.file())},
                                            {"activities/5678.gpx", Gpx(kNewTrack)},
                                            {"activities.csv", "Activity ID,Activity Date\n1234,\"May 6, 2024\"\n"},
                                            {"uploads/Part1.zip", WriteArchive(ArchiveKind::Zip, {{"7.fit", uploaded.file()}})}}));
  // An entry of 300 MB of zeros, which packs into very little. The archive must be refused as a
  // whole, while the other one still imports.
  writeFile(QStringLiteral("bomb.zip"),
            WriteArchive(ArchiveKind::Zip, {{"activities/zeros.gpx", {}, 300LL * 1024 * 1024}}));
  import({path("export.zip"), path("bomb.zip")});
  ImportPreview* preview = openPreview();
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(column(preview->runsFound, 0), QStringList({QStringLiteral("May 3, 2024"), QStringLiteral("May 6, 2024"),
                                                        QStringLiteral("May 7, 2024")}));
  // The rows follow the dates, not the order in the archive. A name is the archive's, a colon and
  // the path inside it. The .gz ending is dropped, and the inner archive appears as a part of the
  // path.
  EXPECT_EQ(column(preview->runsFound, 4), QStringList({QStringLiteral("export.zip: activities/5678.gpx"),
                                                        QStringLiteral("export.zip: activities/1234.fit"),
                                                        QStringLiteral("export.zip: uploads/Part1.zip/7.fit")}));
  // The whole archive is listed, not its single entry. The table in the other archive does not
  // count as a failure.
  EXPECT_EQ(column(preview->filesNotRead, 0), QStringList({QStringLiteral("bomb.zip")}));
  QStringList reasons = column(preview->filesNotRead, 1);
  ASSERT_EQ(reasons.size(), 1);
  EXPECT_TRUE(reasons[0].endsWith(QStringLiteral("refused as an archive bomb, and nothing is taken from it.")))
      << reasons[0].toStdString();
  QTest::mouseClick(preview->importButton, Qt::LeftButton);
  // Three runs from the first archive join the three in the log.
  EXPECT_EQ(program_->runs.runCount(), 6);
}

// A name inside an archive is shown on one line and in the order it is
// stored: a line break and a right-to-left override as escapes, wherever the
// preview names it (the runs' File column, the files not read, the notes).
TEST_F(ImportTest, NamesInAnArchiveAreShownOnOneLineInTheirOrder) {
  startWithRunLog(kThreeRuns);
  FitWriter fit;
  DefineSession(fit, 1);
  fit.data(1, {FitTime(1714982400) + 3600, FitTime(1714982400), 1, 0, 1900000, 1805400, 804672});  // 6 May
  // Each entry leads its name to a different place: the first two to the runs, the FIT without a
  // session to the files not read, and the photo to the notes.
  writeFile(QStringLiteral("export.zip"),
            WriteArchive(ArchiveKind::Zip, {{"two\nlines.fit", fit.file()},
                                            {"rtl-\u202Eexe.gpx", Gpx(kNewTrack)},
                                            {"empty\u202E.fit", FitWriter().file()},
                                            {"photo\n.jpg", "not a recording"}}));
  import({path("export.zip")});
  ImportPreview* preview = openPreview();
  ASSERT_NE(preview, nullptr);
  // The escapes are plain characters: a backslash and the letter n, or the code of the override in
  // braces. The text after the override therefore keeps its order.
  EXPECT_EQ(column(preview->runsFound, 4), QStringList({QStringLiteral("export.zip: rtl-\\u{202E}exe.gpx"),
                                                        QStringLiteral("export.zip: two\\nlines.fit")}));
  EXPECT_EQ(column(preview->filesNotRead, 0), QStringList({QStringLiteral("export.zip: empty\\u{202E}.fit")}));
  EXPECT_EQ(column(preview->fileNotes, 1),
            QStringList({QStringLiteral("1 file in it is not a recording and was passed over: photo\\n.jpg.")}));
  // Goes through every cell of the three tables, so a name shown in some further column is covered
  // too. A cell may have no item, hence the test for null. Tool tips are checked for line breaks
  // as well.
  for (QTableWidget* table : {preview->runsFound, preview->filesNotRead, preview->fileNotes})
    for (int r = 0; r < table->rowCount(); ++r)
      for (int c = 0; c < table->columnCount(); ++c)
        if (QTableWidgetItem* item = table->item(r, c)) {
          EXPECT_FALSE(item->text().contains(QLatin1Char('\n'))) << item->text().toStdString();
          EXPECT_FALSE(item->text().contains(QChar(0x202E))) << item->text().toStdString();
          EXPECT_FALSE(item->toolTip().contains(QLatin1Char('\n'))) << item->toolTip().toStdString();
        }
}

TEST_F(ImportTest, CancellingTheProgressImportsNothing) {
  startWithRunLog(kThreeRuns);
  writeFile(QStringLiteral("a.gpx"), Gpx(kNewTrack));
  writeFile(QStringLiteral("b.gpx"), Gpx(kLoggedTrack));
  // The ticks are left out here, so the reading is still open when Cancel is pressed.
  dialogs_.openFiles.push_back({path("a.gpx"), path("b.gpx")});
  chooseFileItem(Qt::Key_I);
  Importer& importer = forms_->importer();
  ASSERT_NE(importer.importProgress, nullptr);
  EXPECT_TRUE(importer.importProgress->isVisible());
  // The dialog's button is found by its type.
  auto* cancel = importer.importProgress->findChild<QPushButton*>();
  ASSERT_NE(cancel, nullptr);
  QTest::mouseClick(cancel, Qt::LeftButton);
  // Cancelling ends the reading at once: the timer is off as well, and the tick sent afterwards by
  // hand must not bring up a preview from files that were already read.
  EXPECT_FALSE(importer.reading());
  EXPECT_FALSE(importer.importTimer->isActive());
  // However far the workers had got, nothing follows.
  QMetaObject::invokeMethod(importer.importTimer, "timeout");
  EXPECT_EQ(importer.preview(), nullptr);
  closeDeferred();
  EXPECT_EQ(program_->runs.runCount(), 3);
  EXPECT_EQ(readFile(QStringLiteral("Rezured.dat")), kThreeRuns);

  // A cancelled import leaves the next one free to start.
  import({path("a.gpx")});
  // Uses one of the same files again, so anything left from the cancelled import would get in its
  // way.
  EXPECT_NE(openPreview(), nullptr);
}

TEST_F(ImportTest, TheLogsLimitIsShownAndNothingIsCutSilently) {
  std::string log;
  // Two short of the limit, so that three new runs are exactly one too many.
  for (int i = 1; i <= kMaxRuns - 2; ++i) log += std::to_string(i) + ",\"January \",1,2000,30,0,3,0,\"\",\"T\"\r\n";
  startWithRunLog(log);
  const std::string header =
      "Run,Date,Minutes,Seconds,Miles,Tenths,Distance (mi),Distance (km),Time,Pace (min/mi),Comment,Kind\r\n";
  writeFile(QStringLiteral("runs.csv"), header + "1,2024-06-01,30,0,3,0,,,,,first,Training\r\n"
                                                 "2,2024-06-02,30,0,3,0,,,,,second,Training\r\n"
                                                 "3,2024-06-03,30,0,3,0,,,,,third,Race\r\n");
  import({path("runs.csv")});
  ImportPreview* preview = openPreview();
  ASSERT_NE(preview, nullptr);
  // All three are checked at first and none is dropped by the program. The user is told how many
  // to uncheck: 3 checked with room for 2 leaves 1.
  EXPECT_EQ(preview->importStatus->text(),
            QStringLiteral("3 runs found in 1 of 1 file; 3 checked. The run log has room for 2 more of its 5000 runs: "
                           "uncheck 1 to import the rest."));
  // Stays disabled until the checked runs fit.
  EXPECT_FALSE(preview->importButton->isEnabled());

  // Unchecking the second run with the keyboard: the list has the focus when the window opens.
  QApplication::processEvents();
  ASSERT_TRUE(QTest::qWaitForWindowActive(preview));
  // Asserted, because the keys below are meant for the list, and the message names the widget that
  // had the focus instead.
  ASSERT_EQ(QApplication::focusWidget(), preview->runsFound) << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "none");
  // From the first row to the second, which the space key then unchecks.
  QTest::keyClick(preview->runsFound, Qt::Key_Down);
  QTest::keyClick(preview->runsFound, Qt::Key_Space);
  EXPECT_EQ(checks(preview->runsFound), std::vector<bool>({true, false, true}));
  EXPECT_EQ(preview->importStatus->text(), QStringLiteral("3 runs found in 1 of 1 file; 2 checked."));
  ASSERT_TRUE(preview->importButton->isEnabled());
  QTest::mouseClick(preview->importButton, Qt::LeftButton);
  EXPECT_EQ(program_->runs.runCount(), kMaxRuns);
  // The two runs kept fill the last two places. The third row says Race, stored as R.
  EXPECT_EQ(program_->runs.runComment(kMaxRuns - 1), "first");
  EXPECT_EQ(program_->runs.runComment(kMaxRuns), "third");
  EXPECT_EQ(program_->runs.runKind(kMaxRuns), "R");
}

TEST_F(ImportTest, ExportedRunsImportBackToTheSameLog) {
  // The log holds what is easily lost on the way: fractions such as 5.5 seconds and .7 tenths, a
  // comma in a comment, bytes beyond ASCII, two runs alike but for comment and kind, a distance in
  // a time nobody runs, and a day that does not exist.
  const std::string log =
      "1,\"January \",15,1995,35,20,5,0,\"\",\"T\"\r\n"
      "2,\"February \",3,1995,20,5.5,3,1,\"hills, then flat\",\"R\"\r\n"
      "3,\"February \",3,1995,20,5.5,3,1,\" caf\xE9 \x81\",\"T\"\r\n"
      "4,\"March \",1,1995,65,.3,6,.7,\"\",\"T\"\r\n"
      "5,\"March \",2,1995,60,0,20,0,\"twenty miles in an hour, typed\",\"T\"\r\n"
      "6,\"April \",31,2025,30,0,3,0,\"no such day\",\"T\"\r\n";
  startWithRunLog(log);
  dialogs_.saveFiles.push_back(path("export.csv"));
  chooseFileItem(Qt::Key_E);
  ASSERT_EQ(dialogs_.fileDialogs.size(), 1u);
  EXPECT_TRUE(dialogs_.fileDialogs[0].save);
  // A desktop that writes a decimal point is offered the comma form first.
  EXPECT_EQ(dialogs_.fileDialogs[0].chosenFilter, QStringLiteral("CSV files (*.csv)"));
  ASSERT_EQ(dialogs_.shown.size(), 1u);
  EXPECT_EQ(dialogs_.shown[0].text,
            QStringLiteral("6 runs were exported to %1.").arg(QDir::toNativeSeparators(path("export.csv"))));
  std::string csv = readFile(QStringLiteral("export.csv"));
  // The three bytes are the UTF-8 byte order mark, by which spreadsheets recognise the encoding.
  EXPECT_EQ(csv.substr(0, 3), "\xEF\xBB\xBF");
  // For run 2 the 3.1 miles are 4.99 km, and 20:05.5 is shown as 0:20:06. The pace is 1205.5
  // seconds over 3.1 miles, about 389 seconds or 6:29. These columns are rounded, so the exact
  // minutes, seconds, miles and tenths stand beside them, and the date follows once more as the
  // log writes it.
  EXPECT_NE(csv.find("\r\n2,1995-02-03,20,5.5,3,1,3.10,4.99,0:20:06,0:06:29,\"hills, then flat\",Race,"
                     "\"February \",3,1995,\r\n"),
            std::string::npos);

  // Into an empty log: the same runs, the same file, April 31 still last; a row
  // is a run the user logged, so the one faster than anyone runs comes checked too.
  forms_.reset();
  // A second program with an empty log, so that nothing of the first can help the import. The
  // forms are let go before the program is replaced.
  program_ = std::make_unique<Program>();
  startWithRunLog("");
  import({path("export.csv")});
  ImportPreview* preview = openPreview();
  ASSERT_NE(preview, nullptr);
  // Runs 2 and 3 have the same date, time and distance, and neither is taken for a copy of the
  // other.
  EXPECT_EQ(checks(preview->runsFound), std::vector<bool>(6, true));
  QTest::mouseClick(preview->importButton, Qt::LeftButton);
  // The comparison is of the whole file, so the numbers, the order and the way the fractions are
  // written must all return.
  EXPECT_EQ(readFile(QStringLiteral("Rezured.dat")), log);

  // And again: every run is already there, April 31 too (it is told by its
  // date as written), so nothing would be added twice.
  import({path("export.csv")});
  preview = openPreview();
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(checks(preview->runsFound), std::vector<bool>(6, false));
  // Unlike a GPX of a logged run, these rows leave nothing to do once none is checked, so Import
  // is disabled.
  EXPECT_FALSE(preview->importButton->isEnabled());
}

// Any log as the program holds it, exported and imported into an empty log
// through the menus, comes back as the same file: runs with no calendar date
// (April 31, 30 February, a month misspelt) stay where the log had them.
TEST_F(ImportTest, AnyLogExportedAndImportedIntoAnEmptyLogIsTheSameFile) {
  // The seed is fixed, so a failing round comes up again when the test is repeated with the same
  // library.
  std::mt19937 random(20270104);
  // Both ends are included.
  const auto pick = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  const char* const months[] = {"January ", "February ", "April ", "June ", "Mrach"};
  for (int round = 0; round < 12; ++round) {
    std::vector<RunRecord> runs;
    const int count = pick(2, 12);
    for (int i = 0; i < count; ++i) {
      RunRecord run;
      run.month = months[pick(0, static_cast<int>(std::size(months)) - 1)];
      // Three days in four fall in 1 to 28. The rest fall in 29 to 31, which gives dates such as
      // 30 February and 31 June.
      run.day = static_cast<std::int16_t>(pick(0, 3) ? pick(1, 28) : pick(29, 31));
      run.year = static_cast<std::int16_t>(pick(kYearPicks.first, kYearPicks.last));
      run.minutes = static_cast<std::int16_t>(pick(10, 200));
      run.seconds = static_cast<float>(pick(0, 59));
      run.miles = static_cast<std::int16_t>(pick(1, 26));
      run.tenths = static_cast<float>(pick(0, 9));
      // The number in the comment tells every run from the others, even where all the rest happens
      // to be equal.
      run.comment = "run " + std::to_string(i);
      run.kind = pick(0, 3) ? "T" : "R";
      runs.push_back(run);
    }
    // As the program holds a log: its sort has nothing left to move.
    const auto sorted = [&runs, count] {
      // The order is a list of indexes. When each index equals its own place, sorting would move
      // nothing.
      const std::vector<std::size_t> order = DateOrder(runs, count);
      for (std::size_t k = 0; k < order.size(); ++k)
        if (order[k] != k) return false;
      return true;
    };
    while (!sorted()) SortRunsByDate(runs, count);
    // The expected text is made by the program's own formatter, so the comparison is between two
    // logs in the same form.
    RunLog held;
    held.load(runs);
    const std::string log = FormatRunLog(held);

    // Each round uses two fresh programs, one to export and one to import, and the export is
    // written over that of the round before.
    forms_.reset();
    program_ = std::make_unique<Program>();
    startWithRunLog(log);
    dialogs_.saveFiles.push_back(path("export.csv"));
    chooseFileItem(Qt::Key_E);
    forms_.reset();
    program_ = std::make_unique<Program>();
    startWithRunLog("");
    import({path("export.csv")});
    ImportPreview* preview = openPreview();
    ASSERT_NE(preview, nullptr) << "round " << round;
    EXPECT_EQ(checks(preview->runsFound), std::vector<bool>(runs.size(), true)) << "round " << round;
    QTest::mouseClick(preview->importButton, Qt::LeftButton);
    // Asserted, so the test stops at the first round that differs and names it.
    ASSERT_EQ(readFile(QStringLiteral("Rezured.dat")), log) << "round " << round;
  }
}

TEST_F(ImportTest, AnExportThatCannotBeWrittenSaysSo) {
  startWithRunLog(kThreeRuns);
  // The folder is missing, so the file cannot be created. The export must report this and must not
  // make the folder.
  dialogs_.saveFiles.push_back(path("no such folder/runs.csv"));
  chooseFileItem(Qt::Key_E);
  ASSERT_EQ(dialogs_.shown.size(), 1u);
  EXPECT_EQ(dialogs_.shown[0].code, 16);
  EXPECT_TRUE(dialogs_.shown[0].text.startsWith(QStringLiteral("Could not save"))) << dialogs_.shown[0].text.toStdString();
  EXPECT_FALSE(fileExists(path("no such folder/runs.csv")));

  // Cancel in the save dialog writes nothing and says nothing.
  chooseFileItem(Qt::Key_E);
  // The second dialog was opened, but no file was waiting for it, which counts as Cancel. The
  // number of messages stays at one.
  EXPECT_EQ(dialogs_.fileDialogs.size(), 2u);
  EXPECT_EQ(dialogs_.shown.size(), 1u);
}

// Sixty runs of 1995 before the three of 2024, so the list scrolls.
std::string LongLog() {
  // 63 runs in date order. The ones that matter to the tests come last, well below the first page
  // of the list.
  std::string log;
  for (int i = 1; i <= 60; ++i) log += std::to_string(i) + ",\"January \",1,1995,30,0,3,0,\"\",\"T\"\r\n";
  return log + "61,\"April \",30,2024,30,0,3,0,\"\",\"T\"\r\n62,\"May \",1,2024,60,5,6,9,\"logged\",\"T\"\r\n"
               "63,\"May \",9,2024,30,0,3,0,\"\",\"R\"\r\n";
}

// The rows under this header may leave the distance, time and pace columns empty, as the import
// works from minutes, seconds, miles and tenths. The columns an export adds after the kind may be
// missing too.
const std::string kCsvHeader =
    "Run,Date,Minutes,Seconds,Miles,Tenths,Distance (mi),Distance (km),Time,Pace (min/mi),Comment,Kind\r\n";

// After Import the status line counts what went in and the list shows the
// first new run, however far down; the preview writes hours from an hour up.
TEST_F(ImportTest, ImportSaysWhatWentInAndShowsTheFirstNewRun) {
  startWithRunLog(LongLog());
  const std::string threeHours =
      "<trk><name>Long one</name><trkseg>"
      "<trkpt lat=\"0\" lon=\"0\"><time>2024-05-05T06:00:00Z</time></trkpt>"
      "<trkpt lat=\"0\" lon=\"0.3\"><time>2024-05-05T09:00:00Z</time></trkpt></trkseg></trk>\n";
  // The longer track is later by date but first in the file, so the order of the rows shows that
  // they are sorted.
  writeFile(QStringLiteral("watch.gpx"), Gpx(threeHours + kNewTrack));
  writeFile(QStringLiteral("runs.csv"), kCsvHeader + "1,2024-05-20,30,0,3,0,,,,,evening,Training\r\n");
  import({path("watch.gpx"), path("runs.csv")});
  ImportPreview* preview = openPreview();
  ASSERT_NE(preview, nullptr);
  // The runs of 3, 5 and 20 May. The hours appear only where there are any.
  EXPECT_EQ(column(preview->runsFound, 1),
            QStringList({QStringLiteral("28:00"), QStringLiteral("3:00:00"), QStringLiteral("30:00")}));
  QTest::mouseClick(preview->importButton, Qt::LeftButton);
  // 63 runs and three new ones.
  EXPECT_EQ(program_->runs.runCount(), 66);

  MainWindow& list = forms_->mainWindow();
  EXPECT_EQ(list.statusPanel->text().trimmed(), QStringLiteral("3 runs imported from 2 files."));
  // May 3 is the first of them in date order: after April 30 and May 1.
  const int first = 63 - 1;
  // 62 runs come before 3 May, so the new run is number 63 and stands at index 62 in the list.
  ASSERT_TRUE(runLines().value(first).startsWith(QStringLiteral(" 63,May , 3, 2024")));
  EXPECT_EQ(list.selectedSlot(), 63);
  // The rectangle is in viewport coordinates, so being inside the viewport means the row is wholly
  // in view.
  EXPECT_TRUE(list.runList->viewport()->rect().contains(list.runList->visualRect(list.runLines->index(first))));

  closeDeferred();
  // Later than everything in the log of 66, so this run must become number 67 and the selection
  // must move to it.
  writeFile(QStringLiteral("one.csv"), kCsvHeader + "1,2024-06-20,30,0,3,0,,,,,night,Training\r\n");
  import({path("one.csv")});
  ASSERT_NE(openPreview(), nullptr);
  QTest::mouseClick(openPreview()->importButton, Qt::LeftButton);
  EXPECT_EQ(list.statusPanel->text().trimmed(), QStringLiteral("1 run imported from 1 file."));
  EXPECT_EQ(list.selectedSlot(), 67);
}

TEST_F(ImportTest, AFullLogSaysNothingCanGoIn) {
  std::string log;
  // Exactly at the limit, with room for none.
  for (int i = 1; i <= kMaxRuns; ++i) log += std::to_string(i) + ",\"January \",1,2000,30,0,3,0,\"\",\"T\"\r\n";
  startWithRunLog(log);
  writeFile(QStringLiteral("runs.csv"), kCsvHeader + "1,2024-06-01,30,0,3,0,,,,,first,Training\r\n"
                                                      "2,2024-06-02,30,0,3,0,,,,,second,Training\r\n");
  import({path("runs.csv")});
  ImportPreview* preview = openPreview();
  ASSERT_NE(preview, nullptr);
  // No number to uncheck would help here, so the text tells the user to delete runs instead. The
  // new runs stay checked, but Import is disabled.
  EXPECT_EQ(preview->importStatus->text(),
            QStringLiteral("2 runs found in 1 of 1 file; 2 checked. The run log is full with its 5000 runs: delete "
                           "runs from it to import any."));
  EXPECT_FALSE(preview->importButton->isEnabled());
}

// Twenty runs of a spring, a ride and a run a clock never set among them, in a
// file with a long name; a long comment.
std::string SpringOfRuns() {
  std::string tracks;
  // Each track takes 28 minutes. The type is passed as a whole element, or as an empty string for
  // a track that names no sport.
  const auto track = [](const std::string& name, const std::string& type, const std::string& day) {
    return "<trk><name>" + name + "</name>" + type + "<trkseg><trkpt lat=\"0\" lon=\"0\"><time>" + day +
           "T06:00:00Z</time></trkpt><trkpt lat=\"0\" lon=\"0.05\"><time>" + day +
           "T06:28:00Z</time></trkpt></trkseg></trk>\n";
  };
  // Days are padded to two digits, as the date format needs: 2024-05-01. These 18 and the three
  // below make 21 rows.
  for (int day = 1; day <= 18; ++day)
    tracks += track("Morning run", "", QStringLiteral("2024-05-%1").arg(day, 2, 10, QLatin1Char('0')).toStdString());
  tracks += track("Along the river, then up the hill to the old mill and back by the lakes, with a stop at the "
                  "fountain and a chat with the neighbours",
                  "", "2024-05-19");
  tracks += track("To work", "<type>cycling</type>", "2024-05-20");
  tracks += track("Clock unset", "", "1901-12-13");
  return Gpx(tracks);
}

// The screen the test was started for ("1920x1200"), when it was.
QSize ScreenAskedFor() {
  // If the variable is not set, the split gives a single empty part and the size returned is
  // invalid, which the caller takes to mean any screen.
  const QStringList sides = qEnvironmentVariable("STW_TEST_SCREEN").split(QLatin1Char('x'));
  return sides.size() == 2 ? QSize(sides[0].toInt(), sides[1].toInt()) : QSize();
}

// The preview opens showing what it found: each column of the runs whole, the
// note's included, and up to 15 rows, no more than the rows take, within the
// screen's room. Also run on screens of 1920 x 1200 and 1280 x 720.
TEST_F(ImportTest, ThePreviewOpensShowingEveryColumnAndUpTo15Rows) {
  startWithRunLog(kThreeRuns);
  // The long file name, the long comment and the two notes each ask for a wide column, so the
  // window has to find room for all of them together.
  writeFile(QStringLiteral("Spring of 2024, every run the watch kept, exported from its service.gpx"), SpringOfRuns());
  writeFile(QStringLiteral("three.gpx"), Gpx(kNewTrack + kLoggedTrack));
  writeFile(QStringLiteral("notes.gpx"), "not a recording");
  // The number of rows in a case is what the preview must list. The file that is no recording adds
  // to the files not read and not to the rows.
  struct Case {
    const char* name;
    QStringList files;
    int rows;
  };
  const Case cases[] = {
      {"21 runs: 15 rows show", {path("Spring of 2024, every run the watch kept, exported from its service.gpx"),
                                 path("notes.gpx")}, 21},
      {"2 runs: the table no taller than they are", {path("three.gpx")}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    import(c.files);
    ImportPreview* preview = openPreview();
    ASSERT_NE(preview, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(preview));
    QApplication::processEvents();
    // Guards against a run on a different screen than intended, which could pass without testing
    // anything of what it was started for.
    if (const QSize screen = ScreenAskedFor(); screen.isValid()) {
      ASSERT_EQ(preview->screen()->geometry().size(), screen) << "the screen is not the one the test was started for";
    }
    // The available part leaves out panels and task bars, and the frame includes the title bar.
    // The one has to hold the other.
    const QRect room = preview->screen()->availableGeometry();
    EXPECT_TRUE(room.contains(preview->frameGeometry()))
        << preview->frameGeometry().width() << "x" << preview->frameGeometry().height() << " on " << room.width()
        << "x" << room.height();

    QTableWidget* runs = preview->runsFound;
    ASSERT_EQ(runs->rowCount(), c.rows);
    if (c.rows > 15) {
      // The notes whose reasons must show.
      EXPECT_TRUE(column(runs, 5).contains(QStringLiteral("cycling, not a run")));
      EXPECT_TRUE(column(runs, 5).contains(QStringLiteral("dated December 13, 1901, outside 1990 to 2090")));
    }
    const QHeaderView* header = runs->horizontalHeader();
    const int viewWidth = runs->viewport()->width();
    for (int column = 0; column < runs->columnCount(); ++column) {
      const QString title = runs->horizontalHeaderItem(column)->text();
      EXPECT_GE(header->sectionViewportPosition(column), 0) << title.toStdString();
      // The left edge of each column must not be scrolled away, and its right edge must lie within
      // the viewport. Together this means that it is whole in view.
      EXPECT_LE(header->sectionViewportPosition(column) + header->sectionSize(column), viewWidth)
          << title.toStdString() << " is not whole in view";
    }
    // Each run's reason shows whole.
    const int note = 5;
    ASSERT_EQ(runs->horizontalHeaderItem(note)->text(), QStringLiteral("Note"));
    // The cast is needed because QTableView declares this method protected, while it is public in
    // its base class.
    EXPECT_GE(header->sectionSize(note), static_cast<QAbstractItemView*>(runs)->sizeHintForColumn(note));
    EXPECT_EQ(runs->horizontalScrollBar()->maximum(), 0);

    const int rowHeight = runs->rowHeight(0);
    const int shown = std::min(c.rows, 15);
    EXPECT_GE(runs->viewport()->height(), shown * rowHeight) << "rows of " << rowHeight << " px";
    // With the bound above, the view holds the wanted rows and less than one more: 15 but not 16
    // for the long file, 2 but not 3 for the short one.
    EXPECT_LT(runs->viewport()->height(), (shown + 1) * rowHeight) << "taller than its rows need";
    // Cancelled, so the second case meets the same log as the first.
    QTest::mouseClick(preview->cancelButton, Qt::LeftButton);
    closeDeferred();
  }
}

// A size the user gives the preview is the next one's, kept in STW.INI beside
// what it holds already; a size it only opened at is not kept, and a kept one
// larger than the screen gives way to the screen.
TEST_F(ImportTest, ThePreviewOpensAtTheSizeTheUserLastGaveIt) {
  const QString ini = PrivateProfilePath(QStringLiteral("STW.INI"));
  ASSERT_TRUE(QDir().mkpath(QFileInfo(ini).absolutePath()));
  // An entry that is there before the program starts, to show later that saving the size does not
  // disturb it.
  writeFile(ini, "[Settings]\r\nSample=Clear\r\n");
  startWithRunLog(kThreeRuns);
  writeFile(QStringLiteral("new.gpx"), Gpx(kNewTrack));
  const auto keptSize = [] {
    QString size;
    // The default is empty, so an empty answer means that no size has been kept.
    GetPrivateProfileString(QStringLiteral("Settings"), QStringLiteral("ImportPreviewSize"), QString(), size, 64,
                            QStringLiteral("STW.INI"));
    return size;
  };

  import({path("new.gpx")});
  ImportPreview* preview = openPreview();
  ASSERT_NE(preview, nullptr);
  // The size the program chose. With no resizing by the user, nothing may be written, and the next
  // preview of the same file must fit itself to this size again.
  const QSize fitted = preview->size();
  QTest::mouseClick(preview->cancelButton, Qt::LeftButton);
  closeDeferred();
  EXPECT_EQ(keptSize(), QString());

  import({path("new.gpx")});
  preview = openPreview();
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(preview->size(), fitted);
  // Larger in both directions, so neither side can match the fitted size by chance.
  const QSize given = fitted + QSize(120, 90);
  preview->resize(given);
  QApplication::processEvents();
  QTest::mouseClick(preview->cancelButton, Qt::LeftButton);
  closeDeferred();
  // Written as width, x and height.
  EXPECT_EQ(keptSize(), QStringLiteral("%1x%2").arg(given.width()).arg(given.height()));
  const std::string settings = readFile(ini);
  // A search from the end that may only match at position 0 asks whether the file still begins
  // with this text.
  EXPECT_EQ(settings.rfind("[Settings]\r\nSample=Clear\r\n", 0), 0u) << settings;

  import({path("new.gpx")});
  preview = openPreview();
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(preview->size(), given);
  QTest::mouseClick(preview->cancelButton, Qt::LeftButton);
  closeDeferred();

  // The size is written straight into the file, as no screen would let the test drag a window that
  // far. A result of 0 would mean that the write had failed.
  ASSERT_NE(WritePrivateProfileString(QStringLiteral("Settings"), QStringLiteral("ImportPreviewSize"),
                                      QStringLiteral("9000x9000"), QStringLiteral("STW.INI")),
            0);
  import({path("new.gpx")});
  preview = openPreview();
  ASSERT_NE(preview, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(preview));
  // The frame is compared, title bar included, so the whole window has to fit and not just its
  // contents.
  EXPECT_TRUE(preview->screen()->availableGeometry().contains(preview->frameGeometry()));
}

// Also run at scale 2, where the screen has half the room: the whole window,
// its buttons included, stays on the screen, and the reasons pane takes its
// share of a taller window.
TEST_F(ImportTest, ThePreviewOpensOnTheScreenAndItsPanesGrow) {
  startWithRunLog(kThreeRuns);
  // One file that reads and one that does not, so that both the runs and the reasons have a table
  // to show.
  writeFile(QStringLiteral("watch.gpx"), Gpx(kNewTrack));
  writeFile(QStringLiteral("notes.gpx"), "not a recording");
  import({path("watch.gpx"), path("notes.gpx")});
  ImportPreview* preview = openPreview();
  ASSERT_NE(preview, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(preview));
  const QRect room = preview->screen()->availableGeometry();
  EXPECT_TRUE(room.contains(preview->frameGeometry())) << "the preview at " << preview->frameGeometry().x() << ","
                                                       << preview->frameGeometry().y() << " "
                                                       << preview->frameGeometry().width() << "x"
                                                       << preview->frameGeometry().height() << " on "
                                                       << room.width() << "x" << room.height();
  // The window could fit the screen while its lowest buttons were cut off, so the Cancel button is
  // checked against the window itself.
  EXPECT_TRUE(preview->rect().contains(preview->cancelButton->geometry()));
  ASSERT_TRUE(preview->filesNotRead->isVisibleTo(preview));
  // Both heights are taken before the window grows by 200 pixels. Afterwards each must be larger,
  // so neither table may take all the new space.
  const int reasons = preview->filesNotRead->height();
  const int runs = preview->runsFound->height();
  preview->resize(preview->width(), preview->height() + 200);
  QApplication::processEvents();
  EXPECT_GT(preview->filesNotRead->height(), reasons);
  EXPECT_GT(preview->runsFound->height(), runs);
}

}  // namespace
}  // namespace stw::test

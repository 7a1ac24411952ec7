// Runs that come in by themselves, with real kernel events: a folder holding a
// watch's GARMIN/Activity bound onto a folder under a test media root (in a
// mount table of the test's own), and a watched folder receiving a file
// written slowly. The program offers each new file once, in the import
// preview, and remembers what the user answered.

#include "exchange/importer.h"
#include "exchange/importpreview.h"
#include "exchange/runwatch.h"
#include "../logic/fit_writer.h"
#include "main/importfolderswindow.h"
#include "main/mainwindow.h"
#include "platform/dialogs.h"
#include "store/storefile.h"
#include "support/fixture.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QTimer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

#include <sched.h>
#include <sys/stat.h>
#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <functional>

namespace stw::test {
namespace {

// A FIT run of 30 minutes starting minutesAfter minutes into 3 May 2024.
std::string FitRun(int minutesAfter) {
  FitWriter w;
  DefineSession(w, 0);
  const std::uint32_t start = FitTime(1714716000 + minutesAfter * 60LL);
  w.data(0, {start + 1800, start, 1, 0, 1800000u, 1800000u, 500000u});
  return w.file();
}

class RunWatchTest : public ProgramFixture {
 protected:
  void SetUp() override {
    ProgramFixture::SetUp();
    writeFile(QStringLiteral("Rezured.dat"), "1,\"April \",30,2024,30,0,3,0,\"\",\"T\"\r\n");
  }
  void TearDown() override {
    qunsetenv("STW_MEDIA_ROOTS");
    ProgramFixture::TearDown();
  }
  QString path(const QString& name) const { return dir_.filePath(name); }
  void write(const QString& file, const std::string& bytes) {
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes.data(), static_cast<qint64>(bytes.size()));
  }
  // Turns the event loop until done() holds or ms have passed.
  bool waitFor(const std::function<bool()>& done, int ms) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
      if (clock.elapsed() > ms) return false;
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      QApplication::processEvents(QEventLoop::AllEvents, 20);
      QTest::qWait(10);
    }
    return true;
  }
  ImportPreview* openPreview() {
    ImportPreview* preview = forms_->importer().preview();
    return preview && preview->isVisible() ? preview : nullptr;
  }
  void startWatching(int settleMs) {
    startProgram();
    ASSERT_TRUE(waitFor([this] { return forms_->runWatch() != nullptr; }, 5000)) << "the watch did not start";
    forms_->runWatch()->settleMs = settleMs;
  }
};

// The test's own mount table, so that nothing it mounts reaches the machine's.
// The reason it cannot have one, or empty when it has.
std::string OwnMountTable() {
  static const std::string why = [] {
    if (unshare(CLONE_NEWNS) != 0) return std::string("no mount table of its own: ") + std::strerror(errno);
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
      return std::string("mounts cannot be made private: ") + std::strerror(errno);
    return std::string();
  }();
  return why;
}

TEST_F(RunWatchTest, AWatchBoundUnderTheMediaRootOffersOnlyWhatIsNew) {
  if (const std::string why = OwnMountTable(); !why.empty()) GTEST_SKIP() << why;
  const QString media = path(QStringLiteral("media"));
  const QString mountPoint = media + QStringLiteral("/FR945");
  const QString device = path(QStringLiteral("device"));
  QDir().mkpath(mountPoint);
  write(device + QStringLiteral("/GARMIN/Activity/A.fit"), FitRun(0));
  write(device + QStringLiteral("/GARMIN/Activity/B.fit"), FitRun(60));
  qputenv("STW_MEDIA_ROOTS", QFile::encodeName(media));
  const QByteArray from = QFile::encodeName(device), onto = QFile::encodeName(mountPoint);
  const auto bind = [&] {
    if (mount(from.constData(), onto.constData(), nullptr, MS_BIND, nullptr) != 0)
      ADD_FAILURE() << "mount --bind: " << std::strerror(errno);
  };
  // As a watch is unplugged: the program's event loop turns before it comes back.
  const auto unbind = [&] {
    ASSERT_EQ(umount2(onto.constData(), MNT_DETACH), 0) << std::strerror(errno);
    waitFor([] { return false; }, 300);
  };

  startWatching(200);
  QSignalSpy offers(forms_->runWatch(), &RunWatch::offered);

  // Unplugged while its files settle: nothing is offered, and nothing hangs.
  bind();
  waitFor([] { return false; }, 100);
  unbind();
  EXPECT_FALSE(waitFor([&] { return offers.count() > 0; }, 1000));

  bind();
  ASSERT_TRUE(waitFor([this] { return openPreview() != nullptr; }, 10000)) << "the watch was not offered";
  ImportPreview* preview = openPreview();
  EXPECT_EQ(preview->windowTitle(), QStringLiteral("2 new runs on FR945"));
  EXPECT_EQ(preview->runsFound->rowCount(), 2);
  EXPECT_EQ(program_->runs.runCount(), 1) << "nothing goes in before the preview's Import";
  QTest::mouseClick(preview->cancelButton, Qt::LeftButton);
  ASSERT_TRUE(waitFor([this] { return openPreview() == nullptr; }, 2000));
  unbind();

  // Mounted again: both were passed over, and nothing is offered.
  bind();
  EXPECT_FALSE(waitFor([&] { return offers.count() > 1; }, 2000)) << "offered again after Cancel";
  unbind();

  // A third run on the watch: only it is offered.
  write(device + QStringLiteral("/GARMIN/Activity/C.fit"), FitRun(120));
  bind();
  ASSERT_TRUE(waitFor([this] { return openPreview() != nullptr; }, 10000)) << "the new run was not offered";
  preview = openPreview();
  EXPECT_EQ(preview->windowTitle(), QStringLiteral("1 new run on FR945"));
  EXPECT_EQ(preview->runsFound->rowCount(), 1);
  QTest::mouseClick(preview->importButton, Qt::LeftButton);
  ASSERT_TRUE(waitFor([this] { return openPreview() == nullptr; }, 2000));
  EXPECT_EQ(program_->runs.runCount(), 2);
  unbind();

  // What the user answered is in the store, for the next start.
  ASSERT_TRUE(program_->store.isOpen());
  EXPECT_EQ(program_->store.seenFiles(Store::SeenState::PassedOver).size(), 2u);
  const auto imported = program_->store.seenFiles(Store::SeenState::Imported);
  ASSERT_EQ(imported.size(), 1u);
  EXPECT_EQ(imported[0].name, "C.fit");
  EXPECT_EQ(imported[0].source, "FR945");

  // Offered again on the user's word, while the watch is plugged in.
  bind();
  EXPECT_FALSE(waitFor([&] { return offers.count() > 2; }, 1000));
  forms_->runWatch()->offerPassedOverAgain();
  ASSERT_TRUE(waitFor([this] { return openPreview() != nullptr; }, 10000));
  EXPECT_EQ(openPreview()->windowTitle(), QStringLiteral("2 new runs on FR945"));
  QTest::mouseClick(openPreview()->cancelButton, Qt::LeftButton);
  unbind();
}

TEST_F(RunWatchTest, AFileWrittenSlowlyIntoAWatchedFolderIsOfferedOnceWhole) {
  const QString folder = path(QStringLiteral("sync"));
  QDir().mkpath(folder);
  ASSERT_TRUE(WriteWatchFolders({folder}));
  startWatching(1000);
  QSignalSpy offers(forms_->runWatch(), &RunWatch::offered);

  const std::string bytes = FitRun(0);
  QFile file(folder + QStringLiteral("/morning.fit"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  const std::size_t piece = bytes.size() / 10 + 1;
  for (std::size_t at = 0; at < bytes.size(); at += piece) {
    file.write(bytes.data() + at, static_cast<qint64>(std::min(piece, bytes.size() - at)));
    file.flush();
    waitFor([] { return false; }, 150);
  }
  file.close();
  ASSERT_TRUE(waitFor([&] { return offers.count() > 0; }, 10000)) << "the file was not offered";
  EXPECT_FALSE(waitFor([&] { return offers.count() > 1; }, 2500)) << "offered more than once";
  ASSERT_EQ(offers.count(), 1);
  EXPECT_EQ(offers[0][0].toStringList(), QStringList{file.fileName()});
  EXPECT_EQ(offers[0][1].toString(), QStringLiteral("1 new run in sync"));
  ASSERT_TRUE(waitFor([this] { return openPreview() != nullptr; }, 5000));
  EXPECT_EQ(openPreview()->runsFound->rowCount(), 1) << "the run was read from a part of the file";
}

// At start, what is already in a watched folder is looked at once; a FIFO and
// a link that loops are passed over, and the program goes on. A FIT of zeros
// (an MTP copy that failed) is looked at again, then offered for the preview
// to say so, and remembered as refused.
TEST_F(RunWatchTest, AtStartAWatchedFolderIsLookedAtOnce) {
  const QString folder = path(QStringLiteral("downloads"));
  write(folder + QStringLiteral("/a.fit"), FitRun(0));
  write(folder + QStringLiteral("/zeros.fit"), std::string(FitRun(0).size(), '\0'));
  write(folder + QStringLiteral("/notes.txt"), "not a run");
  ASSERT_EQ(mkfifo(QFile::encodeName(folder + QStringLiteral("/pipe.fit")).constData(), 0600), 0);
  ASSERT_TRUE(QFile::link(folder + QStringLiteral("/loop.fit"), folder + QStringLiteral("/loop.fit")));
  ASSERT_TRUE(WriteWatchFolders({folder}));
  startWatching(200);
  // The good file does not wait for the one looked at again.
  ASSERT_TRUE(waitFor([this] { return openPreview() != nullptr; }, 10000));
  ImportPreview* preview = openPreview();
  EXPECT_EQ(preview->windowTitle(), QStringLiteral("1 new run in downloads"));
  EXPECT_EQ(preview->runsFound->rowCount(), 1);
  QTest::mouseClick(preview->cancelButton, Qt::LeftButton);
  ASSERT_TRUE(waitFor([this] { return openPreview() == nullptr; }, 2000));
  ASSERT_TRUE(waitFor([this] { return openPreview() != nullptr; }, 10000)) << "the FIT of zeros was dropped";
  preview = openPreview();
  EXPECT_EQ(preview->windowTitle(), QStringLiteral("1 new run in downloads"));
  EXPECT_EQ(preview->runsFound->rowCount(), 0);
  ASSERT_EQ(preview->filesNotRead->rowCount(), 1);
  EXPECT_EQ(preview->filesNotRead->item(0, 0)->text(), QStringLiteral("zeros.fit"));
  QTest::mouseClick(preview->cancelButton, Qt::LeftButton);
  ASSERT_TRUE(waitFor([this] { return openPreview() == nullptr; }, 2000));
  ASSERT_TRUE(program_->store.isOpen());
  const auto refused = program_->store.seenFiles(Store::SeenState::Refused);
  ASSERT_EQ(refused.size(), 1u);
  EXPECT_EQ(refused[0].name, "zeros.fit");
  const auto passed = program_->store.seenFiles(Store::SeenState::PassedOver);
  ASSERT_EQ(passed.size(), 1u);
  EXPECT_EQ(passed[0].name, "a.fit");
}

// A watch that speaks MTP: gvfs makes its folder in its own mount folder,
// which no line of the mount table shows; the file-system watcher sees it come.
TEST_F(RunWatchTest, AnMtpWatchInGvfsFolderIsOffered) {
  const QString runtime = path(QStringLiteral("runtime"));
  QDir().mkpath(runtime + QStringLiteral("/gvfs"));
  const QByteArray previousRuntime = qgetenv("XDG_RUNTIME_DIR");
  qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
  startWatching(200);
  qputenv("XDG_RUNTIME_DIR", previousRuntime);
  // Made whole beside it, then put in place at once, as gvfs shows a device.
  const QString staged = path(QStringLiteral("staged"));
  write(staged + QStringLiteral("/Internal storage/GARMIN/ACTIVITY/A.FIT"), FitRun(0));
  write(staged + QStringLiteral("/Internal storage/GARMIN/ACTIVITY/B.FIT"), FitRun(60));
  write(staged + QStringLiteral("/Internal storage/Music/song.fit"), FitRun(120));
  ASSERT_TRUE(QDir().rename(staged, runtime + QStringLiteral("/gvfs/mtp:host=Garmin_FR945_0000cafe")));
  ASSERT_TRUE(waitFor([this] { return openPreview() != nullptr; }, 10000)) << "the MTP watch was not offered";
  EXPECT_EQ(openPreview()->windowTitle(), QStringLiteral("2 new runs on Garmin_FR945_0000cafe"));
  EXPECT_EQ(openPreview()->runsFound->rowCount(), 2);
}

// File > Import Folders by keyboard: Alt+F, F opens it; Add adds the folder
// picked, Remove removes the selected one, and each change is in STW.INI at once.
TEST_F(RunWatchTest, TheFoldersWindowByKeyboardKeepsItsFoldersInTheIni) {
  startProgram();
  MainWindow& list = forms_->mainWindow();
  list.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&list));
  const QString one = path(QStringLiteral("one")), two = path(QStringLiteral("two"));
  dialogs_.fileNames = {one, two, QString()};
  QStringList shown, afterRemove;
  bool answered = false;
  const auto answer = [&] {
    auto* window = qobject_cast<ImportFoldersWindow*>(QApplication::activeModalWidget());
    if (!window || answered) return;
    answered = true;
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    EXPECT_EQ(window->objectName(), QStringLiteral("ImportFolders"));
    // Tab from the list to Add; Enter presses it (the third pick is cancelled).
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), window->addButton);
    for (int i = 0; i < 3; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    shown = window->folders();
    // Back to the list, the first folder, then Tab to Remove and Enter.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), window->removeButton);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    afterRemove = ReadWatchFolders();
    QTest::keyClick(window, Qt::Key_Escape);
  };
  // The window is modal: it is answered from inside its own event loop.
  QTimer ask;
  QObject::connect(&ask, &QTimer::timeout, &list, answer);
  ask.start(10);
  QTest::keyClick(&list, Qt::Key_F, Qt::AltModifier);
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_EQ(menu, list.fileMenu) << "Alt+F opened no File menu";
  QTest::keyClick(menu, Qt::Key_F);
  QTRY_VERIFY_WITH_TIMEOUT(answered, 5000);
  QApplication::processEvents();
  EXPECT_EQ(shown, QStringList({one, two}));
  EXPECT_EQ(afterRemove, QStringList{two});
  EXPECT_EQ(ReadWatchFolders(), QStringList{two});
  ASSERT_EQ(dialogs_.fileDialogs.size(), 3u);
  EXPECT_EQ(dialogs_.fileDialogs.back().title, QStringLiteral("Add Import Folder"));
  // The folder removed is watched no more, the one kept is.
  ASSERT_NE(forms_->runWatch(), nullptr);
  EXPECT_EQ(forms_->runWatch()->folders(), QStringList{two});
  EXPECT_EQ(ExpandHome(QStringLiteral("~/Sync")), QDir::homePath() + QStringLiteral("/Sync"));
}

}  // namespace
}  // namespace stw::test

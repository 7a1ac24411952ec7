// Files handed to the running program by a later start (or named on its own
// command line): they open in the import preview from the main window, wait
// while an import is open or another window has taken the main window's place,
// and the window the user is in comes to the front.

#include "entry/add.h"
#include "exchange/importer.h"
#include "exchange/importpreview.h"
#include "runlog/list.h"
#include "support/fixture.h"

#include <QApplication>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <thread>

namespace stw::test {
namespace {

std::string Gpx(const char* name, const char* day) {
  return std::string("<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" xmlns=\"http://www.topografix.com/GPX/1/1\">"
                     "<trk><name>") +
         name + "</name><trkseg><trkpt lat=\"0\" lon=\"0\"><time>2024-05-" + day +
         "T06:00:00Z</time></trkpt><trkpt lat=\"0\" lon=\"0.05\"><time>2024-05-" + day +
         "T06:28:00Z</time></trkpt></trkseg></trk></gpx>\n";
}

class HandOverTest : public ProgramFixture {
 protected:
  void SetUp() override {
    ProgramFixture::SetUp();
    WriteFile(QStringLiteral("Rezured.dat"), "1,\"April \",30,2024,30,0,3,0,\"\",\"T\"\r\n");
    WriteFile(QStringLiteral("morning.gpx"), Gpx("Morning", "03"));
    WriteFile(QStringLiteral("evening.gpx"), Gpx("Evening", "04"));
  }
  QString Path(const char* name) const { return dir_.filePath(QString::fromLatin1(name)); }

  // The event loop's turns and the import's timer, as the running program has them.
  void Settle() {
    for (int turn = 0; turn < 5; ++turn) {
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      QApplication::processEvents();
    }
    QTimer* timer = forms_->importer().ImportTimer;
    for (int tick = 0; timer->isActive() && tick < 10000; ++tick) {
      QMetaObject::invokeMethod(timer, "timeout");
      if (timer->isActive()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    QApplication::processEvents();
  }
  // The comments of the runs the open preview found; empty when none is open.
  QStringList PreviewRuns() {
    QStringList names;
    ImportPreview* preview = forms_->importer().preview();
    if (!preview || !preview->isVisible()) return names;
    for (int r = 0; r < preview->RunsFound->rowCount(); ++r) names << preview->RunsFound->item(r, 3)->text();
    return names;
  }
};

TEST_F(HandOverTest, FilesOfTheFirstStartOpenOnceTheMainWindowIsUp) {
  forms_ = std::make_unique<Forms>(*program_);
  forms_->TakeHandOver({Path("morning.gpx"), Path("evening.gpx")});
  EXPECT_FALSE(forms_->importer().reading()) << "read before there was a main window";
  forms_->Start();
  Settle();
  ASSERT_TRUE(forms_->list().isVisible());
  EXPECT_EQ(PreviewRuns(), QStringList({QStringLiteral("Morning"), QStringLiteral("Evening")}));
  EXPECT_EQ(program_->runs.RunCount(), 1) << "nothing goes in before the preview's Import";
}

TEST_F(HandOverTest, FilesWaitForTheOpenImportToClose) {
  StartProgram();
  Settle();
  forms_->TakeHandOver({Path("morning.gpx")});
  Settle();
  ASSERT_EQ(PreviewRuns(), QStringList({QStringLiteral("Morning")}));
  ImportPreview* first = forms_->importer().preview();

  forms_->TakeHandOver({Path("evening.gpx")});
  Settle();
  EXPECT_EQ(forms_->importer().preview(), first);
  EXPECT_EQ(PreviewRuns(), QStringList({QStringLiteral("Morning")}));

  QTest::mouseClick(first->ImportButton, Qt::LeftButton);
  Settle();
  EXPECT_EQ(program_->runs.RunCount(), 2);
  EXPECT_EQ(PreviewRuns(), QStringList({QStringLiteral("Evening")}));
}

TEST_F(HandOverTest, FilesWaitWhileAnotherWindowHasTheMainWindowsPlace) {
  StartProgram();
  Settle();
  List& list = forms_->list();
  QTest::mouseClick(list.addButton, Qt::LeftButton);
  Add& add = forms_->add();
  ASSERT_TRUE(add.isVisible());
  ASSERT_FALSE(list.isVisible());
  add.showMinimized();

  forms_->TakeHandOver({Path("morning.gpx")});
  Settle();
  // The run window comes back to the front, and no import starts under it.
  EXPECT_FALSE(add.isMinimized());
  EXPECT_FALSE(list.isVisible());
  EXPECT_TRUE(PreviewRuns().isEmpty());
  EXPECT_FALSE(forms_->importer().reading());

  QTest::mouseClick(add.cancelButton, Qt::LeftButton);
  Settle();
  ASSERT_TRUE(list.isVisible());
  EXPECT_EQ(PreviewRuns(), QStringList({QStringLiteral("Morning")}));
}

TEST_F(HandOverTest, AStartWithoutFilesBringsTheMainWindowBack) {
  StartProgram();
  Settle();
  List& list = forms_->list();
  list.showMinimized();
  ASSERT_TRUE(list.isMinimized());
  forms_->TakeHandOver({});
  Settle();
  EXPECT_FALSE(list.isMinimized());
  EXPECT_TRUE(list.isVisible());
  EXPECT_EQ(forms_->importer().preview(), nullptr);
  EXPECT_TRUE(dialogs_.shown.empty());
}

}  // namespace
}  // namespace stw::test

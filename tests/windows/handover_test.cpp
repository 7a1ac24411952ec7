// Files handed to the running program by a later start (or named on its own
// command line): they open in the import preview from the main window, wait
// while an import is open or another window has taken the main window's place,
// and the window the user is in comes to the front.

#include "entry/addrunwindow.h"
#include "exchange/importer.h"
#include "exchange/importpreview.h"
#include "main/mainwindow.h"
#include "support/handedfiles.h"

#include <QApplication>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <thread>

namespace stw::test {
namespace {

using HandOverTest = HandedFilesFixture;

TEST_F(HandOverTest, FilesOfTheFirstStartOpenOnceTheMainWindowIsUp) {
  forms_ = std::make_unique<Forms>(*program_);
  forms_->TakeHandOver({Path("morning.gpx"), Path("evening.gpx")});
  EXPECT_FALSE(forms_->importer().reading()) << "read before there was a main window";
  forms_->Start();
  Settle();
  ASSERT_TRUE(forms_->mainWindow().isVisible());
  EXPECT_EQ(PreviewRuns(), QStringList({QStringLiteral("Morning"), QStringLiteral("Evening")}));
  EXPECT_EQ(program_->runs.RunCount(), 1) << "nothing goes in before the preview's Import";
}

TEST_F(HandOverTest, FilesWaitForTheOpenImportToClose) {
  StartProgram();
  Settle();
  ExpectTheLaterFileWaits([this](const char* name) {
    forms_->TakeHandOver({Path(name)});
    Settle();
  });
}

// Handed over before the file being read has come to its preview: they follow
// that preview, as they would any open one.
TEST_F(HandOverTest, FilesWaitForTheFileBeingRead) {
  StartProgram();
  Settle();
  forms_->importer().Read({Path("morning.gpx")});
  ASSERT_TRUE(forms_->importer().reading());
  forms_->TakeHandOver({Path("evening.gpx")});
  Settle();
  ASSERT_EQ(PreviewRuns(), QStringList({QStringLiteral("Morning")}));

  QTest::mouseClick(forms_->importer().preview()->ImportButton, Qt::LeftButton);
  Settle();
  EXPECT_EQ(PreviewRuns(), QStringList({QStringLiteral("Evening")}));
}

TEST_F(HandOverTest, FilesWaitWhileAnotherWindowHasTheMainWindowsPlace) {
  StartProgram();
  Settle();
  MainWindow& list = forms_->mainWindow();
  QTest::mouseClick(list.addButton, Qt::LeftButton);
  AddRunWindow& add = forms_->addRunWindow();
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
  MainWindow& list = forms_->mainWindow();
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

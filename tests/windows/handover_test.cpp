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
  forms_->takeHandOver({path("morning.gpx"), path("evening.gpx")});
  EXPECT_FALSE(forms_->importer().reading()) << "read before there was a main window";
  forms_->start();
  settle();
  ASSERT_TRUE(forms_->mainWindow().isVisible());
  EXPECT_EQ(previewRuns(), QStringList({QStringLiteral("Morning"), QStringLiteral("Evening")}));
  EXPECT_EQ(program_->runs.runCount(), 1) << "nothing goes in before the preview's Import";
}

TEST_F(HandOverTest, FilesWaitForTheOpenImportToClose) {
  startProgram();
  settle();
  expectTheLaterFileWaits([this](const char* name) {
    forms_->takeHandOver({path(name)});
    settle();
  });
}

// Handed over before the file being read has come to its preview: they follow
// that preview, as they would any open one.
TEST_F(HandOverTest, FilesWaitForTheFileBeingRead) {
  startProgram();
  settle();
  forms_->importer().read({path("morning.gpx")});
  ASSERT_TRUE(forms_->importer().reading());
  forms_->takeHandOver({path("evening.gpx")});
  settle();
  ASSERT_EQ(previewRuns(), QStringList({QStringLiteral("Morning")}));

  QTest::mouseClick(forms_->importer().preview()->importButton, Qt::LeftButton);
  settle();
  EXPECT_EQ(previewRuns(), QStringList({QStringLiteral("Evening")}));
}

TEST_F(HandOverTest, FilesWaitWhileAnotherWindowHasTheMainWindowsPlace) {
  startProgram();
  settle();
  MainWindow& list = forms_->mainWindow();
  QTest::mouseClick(list.addButton, Qt::LeftButton);
  AddRunWindow& add = forms_->addRunWindow();
  ASSERT_TRUE(add.isVisible());
  ASSERT_FALSE(list.isVisible());
  add.showMinimized();

  forms_->takeHandOver({path("morning.gpx")});
  settle();
  // The run window comes back to the front, and no import starts under it.
  EXPECT_FALSE(add.isMinimized());
  EXPECT_FALSE(list.isVisible());
  EXPECT_TRUE(previewRuns().isEmpty());
  EXPECT_FALSE(forms_->importer().reading());

  QTest::mouseClick(add.cancelButton, Qt::LeftButton);
  settle();
  ASSERT_TRUE(list.isVisible());
  EXPECT_EQ(previewRuns(), QStringList({QStringLiteral("Morning")}));
}

TEST_F(HandOverTest, AStartWithoutFilesBringsTheMainWindowBack) {
  startProgram();
  settle();
  MainWindow& list = forms_->mainWindow();
  list.showMinimized();
  ASSERT_TRUE(list.isMinimized());
  forms_->takeHandOver({});
  settle();
  EXPECT_FALSE(list.isMinimized());
  EXPECT_TRUE(list.isVisible());
  EXPECT_EQ(forms_->importer().preview(), nullptr);
  EXPECT_TRUE(dialogs_.shown.empty());
}

}  // namespace
}  // namespace stw::test

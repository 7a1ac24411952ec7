// The drawing library: not loaded while the program starts and the windows
// behind the main window are made, loaded by the first graph window or print,
// and when it cannot be loaded, graphs and printing say so and nothing breaks.

#include "graphs/graphwindow.h"
#include "main/mainwindow.h"
#include "platform/chart.h"
#include "platform/drawingloader.h"
#include "platform/printer.h"
#include "stats/runlistpagewindow.h"
#include "../support/mapped.h"
#include "support/fixture.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace stw::test {
namespace {

const std::string kTwoRuns =
    "1,\"March \",1,1995,30,0,3,0,\"\",\"T\"\r\n"
    "2,\"March \",2,1995,40,0,5,5,\"Hills\",\"T\"\r\n";

using test::Mapped;

// The libraries only the drawing library brings in.
constexpr const char* kDrawingOnly[] = {"libstridewise-drawing.so", "libQt6Charts.so", "libQt6PrintSupport.so",
                                        "libQt6OpenGL"};

int g_testsInThisProcess = 0;

class DrawingTest : public ProgramFixture {
 protected:
  void SetUp() override {
    ProgramFixture::SetUp();
    ++g_testsInThisProcess;
  }

  // Starts the program, lets it make every window behind the main window, and
  // checks that none of that loaded the library; then that `need` does.
  void expectLoadedOnlyBy(const std::function<void()>& need) {
    // ctest runs each test in a process of its own; run together, the first one
    // to load the library leaves nothing for the others to see.
    if (g_testsInThisProcess > 1 && DrawingLibraryOpened()) GTEST_SKIP() << "an earlier test loaded the library";
    startWithRunLog(kTwoRuns);
    for (int pass = 0; pass < 20; ++pass) QApplication::processEvents();
    ASSERT_TRUE(forms_->mainWindow().isVisible());
    EXPECT_FALSE(DrawingLibraryOpened());
    for (const char* library : kDrawingOnly) EXPECT_FALSE(Mapped(library)) << library << " with the main window up";
    need();
    EXPECT_TRUE(DrawingLibraryOpened());
    for (const char* library : {"libstridewise-drawing.so", "libQt6Charts.so", "libQt6PrintSupport.so"})
      EXPECT_TRUE(Mapped(library)) << library;
    EXPECT_TRUE(dialogs_.shown.empty());
  }

  void viewRunList() { QTest::mouseClick(forms_->mainWindow().viewFileButton, Qt::LeftButton); }
};

TEST_F(DrawingTest, TheFirstGraphWindowLoadsTheLibrary) {
  expectLoadedOnlyBy([&] {
    QTest::mouseClick(forms_->mainWindow().graphsButton, Qt::LeftButton);
    ASSERT_NE(forms_->graphWindow(), nullptr);
    EXPECT_EQ(forms_->graphWindow()->chart->drawnTitle(), QStringLiteral("Runs by Distance"));
  });
}

TEST_F(DrawingTest, TheFirstPrintLoadsTheLibrary) {
  const QString pdf = dir_.filePath(QStringLiteral("runs.pdf"));
  expectLoadedOnlyBy([&] {
    PrintToPdfFile(pdf);
    viewRunList();
    EXPECT_TRUE(forms_->runListPageWindow().isVisible());
    EXPECT_FALSE(Mapped("libstridewise-drawing.so")) << "showing the page needs no printer";
    QTest::mouseClick(forms_->runListPageWindow().printButton, Qt::LeftButton);
    EXPECT_GT(QFile(pdf).size(), 0);
  });
}

TEST_F(DrawingTest, TheProblemNamesTheFileAndWhatWentWrong) {
  writeFile(QStringLiteral("libstridewise-drawing.so"), "not a library");
  struct Case {
    const char* name;
    QString path;
    const char* says;
  };
  const Case cases[] = {
      {"missing", dir_.filePath(QStringLiteral("nowhere/libstridewise-drawing.so")), "was not found in"},
      {"not a library", dir_.filePath(QStringLiteral("libstridewise-drawing.so")), "could not be opened"},
  };
  for (const Case& c : cases) {
    OpenDrawingLibraryFrom(c.path);
    EXPECT_EQ(DrawingLibrary(), nullptr) << c.name;
    const QString problem = DrawingLibraryProblem();
    EXPECT_TRUE(problem.contains(QStringLiteral("libstridewise-drawing.so"))) << c.name;
    EXPECT_TRUE(problem.contains(QLatin1String(c.says))) << c.name << ": " << problem.toStdString();
    EXPECT_TRUE(problem.contains(c.path)) << c.name << ": " << problem.toStdString();
  }
  // Looking in the usual places again finds the library of this build.
  OpenDrawingLibraryFrom({});
  EXPECT_NE(DrawingLibrary(), nullptr) << DrawingLibraryProblem().toStdString();
}

// Each command that needs the library shows one message naming it, and leaves
// the user where they were: the graph window closes back to the main window.
TEST_F(DrawingTest, WithoutTheLibraryGraphsAndPrintingSaySoAndNothingBreaks) {
  const QString pdf = dir_.filePath(QStringLiteral("runs.pdf"));
  startWithRunLog(kTwoRuns);
  OpenDrawingLibraryFrom(dir_.filePath(QStringLiteral("nowhere/libstridewise-drawing.so")));
  PrintToPdfFile(pdf);
  struct Case {
    const char* name;
    std::function<void()> command;
    QWidget* (*after)(Forms&);  // the window in front afterwards
  };
  const Case cases[] = {
      {"the graph window", [&] { QTest::mouseClick(forms_->mainWindow().graphsButton, Qt::LeftButton); },
       [](Forms& f) -> QWidget* { return &f.mainWindow(); }},
      {"the run list's Print",
       [&] {
         viewRunList();
         QTest::mouseClick(forms_->runListPageWindow().printButton, Qt::LeftButton);
       },
       [](Forms& f) -> QWidget* { return &f.runListPageWindow(); }},
      {"print setup",
       [&] {
         EndPrintSetupScript();
         EXPECT_FALSE(ShowPrintSetup(&forms_->runListPageWindow()));
       },
       [](Forms& f) -> QWidget* { return &f.runListPageWindow(); }},
  };
  for (const Case& c : cases) {
    dialogs_.shown.clear();
    c.command();
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(dialogs_.shown.size(), 1u) << c.name;
    EXPECT_TRUE(dialogs_.shown[0].text.contains(QStringLiteral("libstridewise-drawing.so"))) << c.name;
    EXPECT_TRUE(c.after(*forms_)->isVisible()) << c.name;
    EXPECT_EQ(forms_->graphWindow(), nullptr) << c.name;
  }
  EXPECT_FALSE(QFile::exists(pdf));

  // Once the library is back, the same commands work.
  OpenDrawingLibraryFrom({});
  dialogs_.shown.clear();
  QTest::mouseClick(forms_->runListPageWindow().printButton, Qt::LeftButton);
  EXPECT_TRUE(dialogs_.shown.empty());
  EXPECT_GT(QFile(pdf).size(), 0);
}

}  // namespace
}  // namespace stw::test

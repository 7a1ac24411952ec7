// The run frequency window, shown modally from the statistics window's More.

#include "stats/morestatisticswindow.h"

#include "main/mainwindow.h"
#include "stats/noruns.h"
#include "stats/statisticswindow.h"
#include "support/fixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <optional>
#include <string>
#include <vector>

namespace stw::test {
namespace {

// Opens the frequency window through the real More button and reads it while it is up. The press
// does not return until that window closes, so pressMore() queues a timer beforehand; its callback
// copies the four fields into a Shown and then clicks Command1. A test loads a log, has the
// statistics window filled, and only then presses More. When More refuses, the result is an empty
// optional and the message is found in dialogs_.
struct Shown {
  bool visible = false;
  bool modal = false;
  std::vector<std::string> texts;
  bool allFit = true;  // every text within its field's frame and margins
};

class MoreTest : public ProgramFixture {
 protected:
  void startWith(const std::string& log) { startWithRunLog(log); }

  void selectLine(int row) {
    // Rows count from 0 but runs and slots from 1: row 2 is run 3.
    selectRun(row + 1);
    ASSERT_EQ(forms_->mainWindow().selectedSlot(), row + 1);
  }

  // Presses More in the statistics window; what the frequency window showed,
  // read while it waits, and then answered with its Continue.
  std::optional<Shown> pressMore() {
    std::optional<Shown> shown;
    MoreStatisticsWindow& more = forms_->moreStatisticsWindow();
    QTimer::singleShot(0, &more, [&] {
      // With the window not up there is nothing to read, and shown stays empty.
      if (!more.isVisible()) return;
      shown = Shown{true, QApplication::activeModalWidget() == &more || more.isModal(), {}};
      for (const char* name : {"Text1", "Text2", "Text3", "Text4"}) {
        auto* field = find<QLineEdit>(&more, name);
        shown->texts.push_back(field->text().toStdString());
        // Once one text is too wide, allFit stays false whatever the later fields hold.
        shown->allFit = shown->allFit && field->fontMetrics().horizontalAdvance(field->text()) <= field->width() - 8;
      }
      // Without this click the press of More below would go on waiting.
      QTest::mouseClick(find<QPushButton>(&more, "Command1"), Qt::LeftButton);
    });
    QTest::mouseClick(find<QPushButton>(&forms_->statisticsWindow(), "Command1"), Qt::LeftButton);
    // If More was refused, the timer may still be pending. It has to fire here, while the local
    // variable it refers to still exists.
    QApplication::processEvents();
    EXPECT_FALSE(more.isVisible());
    return shown;
  }

  void openStatistics() { QTest::mouseClick(find<QPushButton>(&forms_->mainWindow(), "SSCommand8"), Qt::LeftButton); }
};

// Numbers the runs from 1 and puts each date, its month already quoted, into an otherwise fixed
// line: the first might be 1,"March ",1,1995,30,0,3,0,"","T".
std::string LogOf(std::initializer_list<const char*> dates) {
  std::string log;
  int n = 0;
  for (const char* date : dates) log += std::to_string(++n) + "," + date + ",30,0,3,0,\"\",\"T\"\r\n";
  return log;
}

// The figures themselves are the frequency logic's; here, which run they are for.
TEST_F(MoreTest, FiguresForTheSelectedRunOrTheLast) {
  struct Case {
    const char* name;
    std::string log;
    int selectedRow;  // -1 for none
    std::vector<std::string> expected;
  };
  // The fourth figure agrees with the days from the first run to the chosen one, divided by the
  // runs up to it: 9 / 3 = 3 in the first case, 7 / 3 = 2.33333333333333 in the second. The run of
  // April comes after the selected one and is left out; with it the figure would be 32 / 4 = 8.
  const Case cases[] = {
      {"the last run", LogOf({"\"March \",1,1995", "\"March \",3,1995", "\"March \",10,1995"}), -1,
       {" 2", " 3", " 3", " 3"}},
      {"an earlier selected run",
       LogOf({"\"March \",1,1995", "\"March \",4,1995", "\"March \",8,1995", "\"April \",2,1995"}), 2,
       {" 3", " 3", " 3", " 2.33333333333333"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh program for each log.
    forms_.reset();
    program_ = std::make_unique<Program>();
    // Messages of the case before would otherwise fail this one's check that none were shown.
    dialogs_.shown.clear();
    startWith(c.log);
    if (c.selectedRow >= 0) selectLine(c.selectedRow);
    openStatistics();
    std::optional<Shown> shown = pressMore();
    ASSERT_TRUE(shown);
    EXPECT_TRUE(shown->modal);
    EXPECT_EQ(shown->texts, c.expected);
    EXPECT_TRUE(shown->allFit);
    EXPECT_TRUE(forms_->statisticsWindow().isVisible());
    EXPECT_TRUE(dialogs_.shown.empty());
  }
}

TEST_F(MoreTest, TheSelectionAtThePressCountsNotTheOneOfTheStatistics) {
  startWith(LogOf({"\"March \",1,1995", "\"March \",3,1995", "\"March \",10,1995"}));
  openStatistics();
  // The statistics were opened with nothing selected. Had More kept to the last run, the texts
  // would be 2, 3, 3 and 3, as for the same dates in the test above.
  selectLine(0);
  std::optional<Shown> shown = pressMore();
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->texts, (std::vector<std::string>{" 1", " 1", " 1", " 0"}));
}

TEST_F(MoreTest, StandsOverTheStatisticsWindowAsAWindowOfItsOwn) {
  startWith(LogOf({"\"March \",1,1995"}));
  openStatistics();
  MoreStatisticsWindow& more = forms_->moreStatisticsWindow();
  QWidget* parent = nullptr;
  bool ownWindow = false;
  // The parent and the window state are read while the window is up. Their starting values, null
  // and false, fail the checks if the callback never runs.
  QTimer::singleShot(0, &more, [&] {
    parent = more.parentWidget();
    ownWindow = more.isWindow() && more.isVisible();
    QTest::mouseClick(find<QPushButton>(&more, "Command1"), Qt::LeftButton);
  });
  QTest::mouseClick(find<QPushButton>(&forms_->statisticsWindow(), "Command1"), Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_EQ(parent, &forms_->statisticsWindow());
  EXPECT_TRUE(ownWindow);
}

TEST_F(MoreTest, EmptyLogSaysSoAndShowsNothing) {
  startProgram();
  // With no run in the log, the statistics window is given one directly, so that there is a More
  // to press.
  forms_->statisticsWindow().fromRunWindow(1, RunRecord{"March ", 10, 1995, 30, 0, 3, 0, "", "T"});
  EXPECT_FALSE(pressMore());
  ASSERT_EQ(dialogs_.shown.size(), 1u);
  EXPECT_EQ(dialogs_.shown[0].text, QString::fromLatin1(kNoRunsYetText));
}

TEST_F(MoreTest, ADateThatCannotBeReadIsNamedAndNothingIsShown) {
  startWith(LogOf({"\"March \",1,1995", "\"Mrch \",3,1995", "\"Jan\",10,1996"}));
  openStatistics();
  // Nothing is selected, so the figures would be for run 3; the message names run 2, the one whose
  // month cannot be read.
  EXPECT_FALSE(pressMore());
  ASSERT_EQ(dialogs_.shown.size(), 1u);
  EXPECT_TRUE(dialogs_.shown[0].text.contains(QStringLiteral("Run 2 is dated \"Mrch  3, 1995\""))) 
      << dialogs_.shown[0].text.toStdString();
  // A month typed by its first three letters is read.
  selectLine(0);
  // For run 1 the unreadable date lies later in the log and does not stop the figures.
  std::optional<Shown> first = pressMore();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->texts, (std::vector<std::string>{" 1", " 1", " 1", " 0"}));
}

}  // namespace
}  // namespace stw::test

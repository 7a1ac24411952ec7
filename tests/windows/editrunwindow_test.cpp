// The run edit window: the Edit hand-over with its preselection, Save Entry in
// the run's own slot, and the differences from the entry window.

#include "entry/addrunwindow.h"
#include "entry/editrunwindow.h"
#include "main/mainwindow.h"
#include "stats/statisticswindow.h"
#include "support/fixture.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

namespace stw::test {
namespace {

// Run 2 has a fraction in its seconds and the type R, and run 4 has day 31 and a comment; the
// tests below rely on these.
const std::string kSixRuns =
    "1,\"January \",15,1995,35,20,5,0,\"\",\"T\"\r\n"
    "2,\"February \",3,1995,20,20.5,3,1,\"hills\",\"R\"\r\n"
    "3,\"March \",1,1995,30,0,4,0,\"\",\"T\"\r\n"
    "4,\"March \",31,1995,30,0,4,0,\"old\",\"T\"\r\n"
    "5,\"April \",9,1995,30,0,4,0,\"\",\"T\"\r\n"
    "6,\"May \",9,1995,30,0,4,0,\"\",\"T\"\r\n";

class EditTest : public ProgramFixture {
 protected:
  // Goes the user's way: a run is selected in the main window, then Edit is pressed. The window
  // must become active because the focus checks depend on it. A failed ASSERT in here leaves only
  // this helper, not the test that called it.
  void open(int slot) {
    startWithRunLog(kSixRuns);
    edit_ = &forms_->editRunWindow();
    selectRun(slot);
    QTest::mouseClick(find<QPushButton>(&forms_->mainWindow(), "SSCommand7"), Qt::LeftButton);
    ASSERT_TRUE(edit_->isVisible());
    EXPECT_TRUE(QTest::qWaitForWindowActive(edit_));
  }
  QLineEdit* boxNamed(const char* name) { return find<QLineEdit>(edit_, name); }
  void click(const char* name) { QTest::mouseClick(find<QPushButton>(edit_, name), Qt::LeftButton); }
  // The old text is cleared first, then each character arrives as a key press, as if typed.
  void type(const char* box, const char* text) {
    boxNamed(box)->clear();
    QTest::keyClicks(boxNamed(box), QString::fromLatin1(text));
  }
  // A list without a current entry gives "(none)", so a missing preselection can be compared like
  // any other text.
  QString selected(const char* list) {
    auto* item = find<QListWidget>(edit_, list)->currentItem();
    return item ? item->text() : QStringLiteral("(none)");
  }
  QStringList mainLines() {
    return runLines();
  }
  // Null until open has run, so a test that doesn't call it must reach the window through forms_.
  EditRunWindow* edit_ = nullptr;
};

TEST_F(EditTest, HandOverFillsTheBoxesAndPreselectsTheLists) {
  open(2);
  EXPECT_FALSE(forms_->mainWindow().isVisible());
  // The boxes show the values as the log form has them: months keep their space at the end,
  // numbers get one in front, and 20.5 keeps its fraction.
  const std::pair<const char*, const char*> boxes[] = {
      {"Text1", "hills"}, {"Text2", "February "}, {"Text3", " 3"}, {"Text4", " 1995"}, {"Text5", " 20"},
      {"Text6", " 20.5"}, {"Text7", " 3"},        {"Text8", " 1"}, {"Text9", " 2"}};
  for (const auto& [box, text] : boxes) EXPECT_EQ(boxNamed(box)->text(), QString::fromLatin1(text)) << box;
  EXPECT_TRUE(find<QRadioButton>(edit_, "Option2")->isChecked());
  const std::pair<const char*, const char*> lists[] = {{"List1", "February "}, {"List2", " 3"}, {"List3", " 1995"},
                                                       {"List4", " 20"},       {"List6", " 3"}, {"List7", " 1"},
                                                       {"List5", "(none)"}};
  for (const auto& [list, entry] : lists) EXPECT_EQ(selected(list), QString::fromLatin1(entry)) << list;

  click("Command2");  // Cancel
  // A second run goes through the same window, so the choices left from run 2 have to give way:
  // the type moves from Option2 to option3 and the day from 3 to 31.
  selectRun(4);
  QTest::mouseClick(find<QPushButton>(&forms_->mainWindow(), "SSCommand7"), Qt::LeftButton);
  EXPECT_TRUE(find<QRadioButton>(edit_, "option3")->isChecked());
  EXPECT_EQ(selected("List2"), QStringLiteral(" 31"));
  EXPECT_EQ(selected("List1"), QStringLiteral("March "));
}

TEST_F(EditTest, EditingTheCommentChangesOnlyTheComment) {
  open(4);
  type("Text1", "new shoes");
  click("Command1");
  EXPECT_FALSE(edit_->isVisible());
  EXPECT_TRUE(forms_->mainWindow().isVisible());
  std::string expected = kSixRuns;
  // The five characters replaced are old with its two quotes. The whole file is then compared, so
  // a change to any other field or line fails.
  expected.replace(expected.find("\"old\""), 5, "\"new shoes\"");
  EXPECT_EQ(readFile(QStringLiteral("Rezured.dat")), expected);
  EXPECT_EQ(program_->runs.runCount(), 6);
  // The index counts from zero, so 3 is run 4. After an edit the lines have the long form, with
  // the type letter.
  EXPECT_EQ(mainLines().at(3), QStringLiteral(" 4,March , 31, 1995,T"));
  EXPECT_EQ(currentRunRow(), -1);
}

TEST_F(EditTest, ALaterDateMovesTheRunToItsPlaceAndRenumbers) {
  open(2);
  // Typed without the space at the end, the month is still saved as "June ". 3 June is later than
  // 9 May, so run 2 goes to slot 6 and runs 3 to 6 each move up by one.
  type("Text2", "June");
  click("Command1");
  EXPECT_EQ(mainLines(), QStringList({QStringLiteral(" 1,January , 15, 1995,T"), QStringLiteral(" 2,March , 1, 1995,T"),
                                      QStringLiteral(" 3,March , 31, 1995,T"), QStringLiteral(" 4,April , 9, 1995,T"),
                                      QStringLiteral(" 5,May , 9, 1995,T"), QStringLiteral(" 6,June , 3, 1995,R")}));
  EXPECT_EQ(program_->runs.runCount(), 6);
  // Unchanged seconds go back as they came.
  std::string file = readFile(QStringLiteral("Rezured.dat"));
  EXPECT_NE(file.find("6,\"June \",3,1995,20,20.5,3,1,\"hills\",\"R\"\r\n"), std::string::npos) << file;
  // The run must have moved, not been copied: its old line may not remain.
  EXPECT_EQ(file.find("February"), std::string::npos);
  // The next Add offers a new number and overwrites nothing.
  QTest::mouseClick(find<QPushButton>(&forms_->mainWindow(), "SSCommand2"), Qt::LeftButton);
  // Six runs are in the log, so the next free number is 7. Offering 6 would put the new run over
  // the moved one.
  EXPECT_EQ(find<QLineEdit>(&forms_->addRunWindow(), "Text9")->text(), QStringLiteral(" 7"));
}

TEST_F(EditTest, PicksCarryNoSuffixAndEnterFollowsTheEditChain) {
  open(1);
  auto* minutes = find<QListWidget>(edit_, "List4");
  QListWidgetItem* item = minutes->item(35);
  // An entry that is scrolled out of view has no place in the viewport where a click could reach
  // it.
  minutes->scrollToItem(item);
  QTest::mouseClick(minutes->viewport(), Qt::LeftButton, {}, minutes->visualItemRect(item).center());
  EXPECT_EQ(boxNamed("Text5")->text(), QStringLiteral(" 35"));

  boxNamed("Text2")->setFocus();
  // Return leads through the boxes in this order, and from Text8 on to Text5, not by the numbers
  // in their names.
  for (const char* box : {"Text2", "Text3", "Text4", "Text7", "Text8"}) {
    ASSERT_EQ(edit_->focusWidget(), boxNamed(box)) << box;
    QTest::keyClick(boxNamed(box), Qt::Key_Return);
  }
  ASSERT_EQ(edit_->focusWidget(), boxNamed("Text5"));
  QTest::keyClick(boxNamed("Text5"), Qt::Key_Return);
  EXPECT_EQ(edit_->focusWidget(), boxNamed("Text5"));  // no action here
  // Return in Text5 leads nowhere, so the rest of the chain needs the focus set by hand.
  boxNamed("Text6")->setFocus();
  QTest::keyClick(boxNamed("Text6"), Qt::Key_Return);
  EXPECT_EQ(edit_->focusWidget(), boxNamed("Text1"));
  QTest::keyClick(boxNamed("Text1"), Qt::Key_Return);
  EXPECT_EQ(edit_->focusWidget(), find<QPushButton>(edit_, "Command1"));
  // Text9 doesn't keep the focus even when it is given directly; it ends up on Save Entry.
  boxNamed("Text9")->setFocus();
  EXPECT_EQ(edit_->focusWidget(), find<QPushButton>(edit_, "Command1"));
}

TEST_F(EditTest, AnEmptiedDateShowsEmptyWarnAndViewStatisticsChangesNothing) {
  open(3);
  // A day of 0 counts as not filled in.
  type("Text3", "0");
  bool shown = false;
  // Set before Save Entry is pressed, because the warning holds up that click until its own button
  // is pressed. The warning is looked up by name among the open windows.
  QTimer::singleShot(0, edit_, [&shown] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == QLatin1String("EmptyWarn") && w->isVisible()) {
        shown = true;
        QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
      }
  });
  click("Command1");
  EXPECT_TRUE(shown);
  EXPECT_TRUE(edit_->isVisible());
  // The refused entry stays in the box for the user to correct.
  EXPECT_EQ(boxNamed("Text3")->text(), QStringLiteral("0"));
  click("Command4");  // View Statistics
  click("Command2");  // Cancel
  EXPECT_EQ(readFile(QStringLiteral("Rezured.dat")), kSixRuns);
  // The run in memory is checked as well as the file, since View Statistics and Cancel might have
  // changed it without saving.
  EXPECT_EQ(program_->runs.runDay(3), 1);
  EXPECT_EQ(mainLines().at(2), QStringLiteral(" 3,March , 1, 1995,T"));
}

TEST_F(EditTest, ANegativeTimeOrDistanceIsRefusedAndNothingChanges) {
  open(4);
  const std::pair<const char*, const char*> cases[] = {{"Text5", "-30"}, {"Text8", "-0.5"}};
  for (const auto& [box, text] : cases) {
    // Both boxes go back to run 4's own values first, so just one of them is negative: in the
    // second case Text5 is 30 again and only Text8 is wrong.
    type("Text5", "30");
    type("Text8", "0");
    type(box, text);
    for (const char* button : {"Command1", "Command4"}) {  // Save Entry, View Statistics
      // Each button must bring its own message, so the count starts from zero for each.
      dialogs_.shown.clear();
      click(button);
      ASSERT_EQ(dialogs_.shown.size(), 1u) << box << " " << button;
      EXPECT_TRUE(dialogs_.shown[0].text.contains(QStringLiteral("is negative"))) << dialogs_.shown[0].text.toStdString();
      EXPECT_TRUE(edit_->isVisible());
    }
  }
  EXPECT_FALSE(forms_->statisticsWindow().isVisible());
  EXPECT_EQ(readFile(QStringLiteral("Rezured.dat")), kSixRuns);
  // Neither button may have put the -30 into the run held in memory.
  EXPECT_EQ(program_->runs.runMinutes(4), 30);
}

TEST_F(EditTest, EditWithNothingSelectedDoesNothing) {
  // The log is written and the program started without open, which would select a run.
  writeFile(QStringLiteral("Rezured.dat"), kSixRuns);
  startProgram();
  QTest::mouseClick(find<QPushButton>(&forms_->mainWindow(), "SSCommand7"), Qt::LeftButton);
  EXPECT_FALSE(forms_->editRunWindow().isVisible());
  EXPECT_TRUE(forms_->mainWindow().isVisible());
}

}  // namespace
}  // namespace stw::test

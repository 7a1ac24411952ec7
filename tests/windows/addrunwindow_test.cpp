// The run entry window: the Add hand-over, picking, quick entry, the Enter chain,
// Save Entry and its refusals.

#include "entry/addrunwindow.h"
#include "entry/incompletedatewindow.h"
#include "main/mainwindow.h"
#include "support/fixture.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <algorithm>

namespace stw::test {
namespace {

// Each record holds, in order, run number, month, day, year, minutes, seconds, miles, tenths,
// comment and type letter, and ends in CR LF. The three March runs on days 1, 5 and 9 leave gaps,
// so a run saved for March 7 has to land between records 4 and 5. Several tests compare the file
// with this text byte for byte to prove that nothing was written.
const std::string kFiveRuns =
    "1,\"January \",15,1995,35,20,5,0,\"\",\"T\"\r\n"
    "2,\"February \",3,1995,20,5.5,3,1,\"hills\",\"R\"\r\n"
    "3,\"March \",1,1995,30,0,4,0,\"\",\"T\"\r\n"
    "4,\"March \",5,1995,30,0,4,0,\"\",\"T\"\r\n"
    "5,\"March \",9,1995,30,0,4,0,\"\",\"T\"\r\n";

// Drives the entry window as a user would, through clicks and keystrokes on widgets found by
// object name. Each test calls open() first, because the other helpers work through add_, which is
// null until then. Results are checked in three places that must agree: the runs in memory, the
// lines of the main window and the bytes of Rezured.dat.
class AddTest : public ProgramFixture {
 protected:
  // The log is written before startProgram() so that the program starts with it. A full log leaves
  // the entry window hidden, so activation is awaited only when the window is visible; without
  // that wait the focus checks could run before the window is active.
  void open(const std::string& log = kFiveRuns) {
    writeFile(QStringLiteral("Rezured.dat"), log);
    startProgram();
    add_ = &forms_->addRunWindow();
    QTest::mouseClick(find<QPushButton>(&forms_->mainWindow(), "SSCommand2"), Qt::LeftButton);
    if (add_->isVisible()) {
      EXPECT_TRUE(QTest::qWaitForWindowActive(add_));
    }
  }
  QLineEdit* boxNamed(const char* name) { return find<QLineEdit>(add_, name); }
  void click(const char* name) { QTest::mouseClick(find<QPushButton>(add_, name), Qt::LeftButton); }
  // The entry must match exactly, leading or trailing space included, and occur once. A failed
  // ASSERT here leaves only this helper, so the calling test carries on without the pick.
  void pick(const char* list, const char* entry) {
    auto* l = find<QListWidget>(add_, list);
    auto found = l->findItems(QString::fromLatin1(entry), Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << list << " has no " << entry;
    // Scrolling comes first because the click goes to the item's rectangle in the viewport, which
    // must lie in the visible part of the list.
    l->scrollToItem(found[0]);
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(found[0]).center());
  }
  // Replaces the box's contents instead of adding to them. An empty text counts as ASCII and sends
  // no keys, so it simply leaves the box cleared.
  void type(const char* box, const QString& text) {
    boxNamed(box)->clear();
    bool ascii = std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 128; });
    if (ascii)
      QTest::keyClicks(boxNamed(box), text);
    else
      boxNamed(box)->insert(text);  // what a paste or a compose key gives
  }
  void typeDate(const char* month, const char* day, const char* year) {
    type("Text2", QString::fromLatin1(month));
    type("Text3", QString::fromLatin1(day));
    type("Text4", QString::fromLatin1(year));
  }
  QStringList mainLines() {
    return runLines();
  }
  // Arms a click on a button of a modal window that the entry window is about
  // to open; says afterwards whether it opened.
  std::shared_ptr<QString> answerModal(const char* window, const char* button) {
    // The string is shared because the timer fills it after this function has returned. It stays
    // empty if no matching window was visible, which makes the caller's text comparison fail.
    auto shown = std::make_shared<QString>();
    // Must be armed before the click that opens the modal window, since that click does not return
    // until the window is closed; the zero timer fires inside the modal event loop. It fires once,
    // so each expected window needs its own call. The lambda keeps the bare name pointers, so pass
    // string literals.
    QTimer::singleShot(0, add_, [shown, window, button] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(window) && w->isVisible()) {
          *shown = w->findChild<QLabel*>(QStringLiteral("Label1"))->text();
          QTest::mouseClick(w->findChild<QPushButton*>(QString::fromLatin1(button)), Qt::LeftButton);
        }
    });
    return shown;
  }
  // Not owned; points to the window held by forms_.
  AddRunWindow* add_ = nullptr;
};

TEST_F(AddTest, HandOverNumbersTheNewRunAndKeepsTheLastTexts) {
  open();
  EXPECT_TRUE(add_->isVisible());
  EXPECT_FALSE(forms_->mainWindow().isVisible());
  EXPECT_EQ(boxNamed("Text9")->text(), QStringLiteral(" 6"));
  EXPECT_TRUE(find<QRadioButton>(add_, "Option3")->isChecked());
  EXPECT_EQ(QApplication::focusWidget(), boxNamed("Text2"));
  type("Text5", QStringLiteral("42"));
  type("Text1", QStringLiteral("windy"));
  // Moves the choice off Option3, so that finding Option3 checked after reopening proves a reset.
  QTest::mouseClick(find<QRadioButton>(add_, "Option2"), Qt::LeftButton);
  click("Command2");  // Cancel
  EXPECT_FALSE(add_->isVisible());
  EXPECT_TRUE(forms_->mainWindow().isVisible());
  EXPECT_EQ(program_->runs.runCount(), 5);
  EXPECT_EQ(readFile(QStringLiteral("Rezured.dat")), kFiveRuns);

  // On the second hand-over the minutes text survives the cancel, while the comment is emptied and
  // the type goes back to Option3.
  QTest::mouseClick(find<QPushButton>(&forms_->mainWindow(), "SSCommand2"), Qt::LeftButton);
  EXPECT_EQ(boxNamed("Text5")->text(), QStringLiteral("42"));
  EXPECT_EQ(boxNamed("Text1")->text(), QString());
  EXPECT_TRUE(find<QRadioButton>(add_, "Option3")->isChecked());
}

// The new run is offered as number 6, but March 7 sorts between March 5 and March 9, so it is
// saved as 5 and the former run 5 becomes 6.
TEST_F(AddTest, PickedEntriesGetTheirSuffixesAndSaveAtTheDatePosition) {
  open();
  pick("List1", "March ");
  pick("List2", " 7");
  pick("List3", " 1995");
  pick("List6", " 3");
  pick("List7", " 1");
  pick("List4", " 35");
  pick("List5", " 20");
  EXPECT_EQ(boxNamed("Text2")->text(), QStringLiteral("March "));
  EXPECT_EQ(boxNamed("Text3")->text(), QStringLiteral(" 7"));
  EXPECT_EQ(boxNamed("Text4")->text(), QStringLiteral(" 1995"));
  EXPECT_EQ(boxNamed("Text7")->text(), QStringLiteral(" 3."));
  EXPECT_EQ(boxNamed("Text8")->text(), QStringLiteral(" 1 mi."));
  EXPECT_EQ(boxNamed("Text5")->text(), QStringLiteral(" 35 min."));
  EXPECT_EQ(boxNamed("Text6")->text(), QStringLiteral(" 20 sec."));
  QTest::mouseClick(find<QRadioButton>(add_, "Option2"), Qt::LeftButton);
  type("Text1", QStringLiteral("Caf\u00e9 loop"));
  click("Command1");

  EXPECT_FALSE(add_->isVisible());
  EXPECT_TRUE(forms_->mainWindow().isVisible());
  EXPECT_EQ(program_->runs.runCount(), 6);
  EXPECT_EQ(mainLines(), QStringList({QStringLiteral(" 1,January , 15, 1995,T"), QStringLiteral(" 2,February , 3, 1995,R"),
                                      QStringLiteral(" 3,March , 1, 1995,T"), QStringLiteral(" 4,March , 5, 1995,T"),
                                      QStringLiteral(" 5,March , 7, 1995,R"), QStringLiteral(" 6,March , 9, 1995,T")}));
  EXPECT_EQ(currentRunRow(), -1);
  // The suffixes stay in the boxes: " 35 min." is stored as 35 and " 1 mi." as 1. The accented
  // letter is written as the single byte E9, not as UTF-8.
  EXPECT_EQ(readFile(QStringLiteral("Rezured.dat")),
            "1,\"January \",15,1995,35,20,5,0,\"\",\"T\"\r\n"
            "2,\"February \",3,1995,20,5.5,3,1,\"hills\",\"R\"\r\n"
            "3,\"March \",1,1995,30,0,4,0,\"\",\"T\"\r\n"
            "4,\"March \",5,1995,30,0,4,0,\"\",\"T\"\r\n"
            "5,\"March \",7,1995,35,20,3,1,\"Caf\xE9 loop\",\"R\"\r\n"
            "6,\"March \",9,1995,30,0,4,0,\"\",\"T\"\r\n");
  EXPECT_TRUE(dialogs_.shown.empty());
}

// The expected dates count back from March 10, 1995 as today, so they hold only while the program
// runs with that date. The loops do not clear the boxes, so each button must overwrite what the
// one before it left. Unlike picked entries, the quick distances carry no suffix: " 3" here, " 3."
// after a pick.
TEST_F(AddTest, QuickEntryButtons) {
  open();
  struct DateCase {
    const char* button;
    const char* month;
    const char* day;
  } dates[] = {{"Command10", "March ", " 10"}, {"Command9", "March ", " 9"}, {"Command4", "March ", " 8"}};
  for (const auto& c : dates) {
    click(c.button);
    EXPECT_EQ(boxNamed("Text2")->text(), QString::fromLatin1(c.month)) << c.button;
    EXPECT_EQ(boxNamed("Text3")->text(), QString::fromLatin1(c.day)) << c.button;
    EXPECT_EQ(boxNamed("Text4")->text(), QStringLiteral(" 1995")) << c.button;
  }
  struct DistanceCase {
    const char* button;
    const char* miles;
    const char* tenths;
  } distances[] = {{"Command7", " 1", " 0"}, {"Command3", " 3", " 1"}, {"Command5", " 6", " 2"},
                   {"Command6", " 13", " 1"}, {"Command8", " 26", " 2"}};
  for (const auto& c : distances) {
    click(c.button);
    EXPECT_EQ(boxNamed("Text7")->text(), QString::fromLatin1(c.miles)) << c.button;
    EXPECT_EQ(boxNamed("Text8")->text(), QString::fromLatin1(c.tenths)) << c.button;
  }
}

// The date is the one thing filled in: blank time and distance boxes are stored as 0, the comment
// as an empty string and the type as T, from the default choice.
TEST_F(AddTest, TodayAloneSavesAnEmptyRunDatedToday) {
  open("");
  EXPECT_EQ(boxNamed("Text9")->text(), QStringLiteral(" 1"));
  click("Command10");
  click("Command1");
  EXPECT_EQ(readFile(QStringLiteral("Rezured.dat")), "1,\"March \",10,1995,0,0,0,0,\"\",\"T\"\r\n");
  EXPECT_EQ(mainLines(), QStringList({QStringLiteral(" 1,March , 10, 1995,T")}));
}

TEST_F(AddTest, EnterMovesAlongTheChainAndTheRunNumberPassesTheFocusOn) {
  open();
  // The order on screen, not the numbering: after the date come the distance boxes, then the time,
  // then the comment.
  const char* chain[] = {"Text2", "Text3", "Text4", "Text7", "Text8", "Text5", "Text6", "Text1"};
  for (std::size_t i = 0; i < std::size(chain); ++i) {
    // ASSERT stops at the first broken link, since every later step depends on the focus having
    // arrived.
    ASSERT_EQ(QApplication::focusWidget(), boxNamed(chain[i])) << chain[i];
    QTest::keyClick(boxNamed(chain[i]), Qt::Key_Return);
  }
  EXPECT_EQ(QApplication::focusWidget(), find<QPushButton>(add_, "Command1"));
  boxNamed("Text9")->setFocus();
  EXPECT_EQ(QApplication::focusWidget(), boxNamed("Text1"));
}

// Both halves are needed to pin the rule: 12.5 gives 12 and 13.5 gives 14, whereas rounding up
// would give 13 and 14, and cutting off 12 and 13. The month is stored as "Jan", with no trailing
// space added.
TEST_F(AddTest, TypedNumbersRoundHalvesToEvenAndAMonthIsKeptAsTyped) {
  open("");
  typeDate("Jan", "12.5", "1995");
  type("Text5", QStringLiteral("13.5"));
  click("Command1");
  EXPECT_EQ(readFile(QStringLiteral("Rezured.dat")), "1,\"Jan\",12,1995,14,0,0,0,\"\",\"T\"\r\n");
}

TEST_F(AddTest, AnIncompleteDateShowsEmptyWarnAndChangesNothing) {
  open();
  // One case for each part of the date: an empty month, a day that is not a number and an empty
  // year.
  const char* cases[][3] = {{"", " 5", " 1995"}, {"May ", "abc", " 1995"}, {"May ", " 5", ""}};
  for (const auto& c : cases) {
    typeDate(c[0], c[1], c[2]);
    type("Text5", QStringLiteral("33"));
    auto shown = answerModal("EmptyWarn", "Command1");
    click("Command1");
    EXPECT_EQ(*shown, QStringLiteral("Please fill in all necessary data to save record")) << c[0] << c[1] << c[2];
    EXPECT_TRUE(add_->isVisible());
    EXPECT_FALSE(forms_->incompleteDateWindow().isVisible());
    EXPECT_EQ(boxNamed("Text2")->text(), QString::fromLatin1(c[0]));
    EXPECT_EQ(boxNamed("Text3")->text(), QString::fromLatin1(c[1]));
    EXPECT_EQ(boxNamed("Text5")->text(), QStringLiteral("33"));
  }
  EXPECT_EQ(program_->runs.runCount(), 5);
  EXPECT_EQ(forms_->mainWindow().runLines->rowCount(), 5);
  EXPECT_EQ(readFile(QStringLiteral("Rezured.dat")), kFiveRuns);
}

// Each case spoils one box and expects a single message naming it. 40000 and -32769 lie outside
// the signed 16-bit range of -32768 to 32767, while -3 miles would fit and is still refused. A
// double quote would clash with the quotes around the comment field, and the tick mark, unlike the
// accented letter saved elsewhere, is refused too.
TEST_F(AddTest, RefusesWhatCannotBeStoredWithAMessage) {
  open();
  struct Case {
    const char* box;
    QString text;
    const char* named;
  } cases[] = {{"Text3", QStringLiteral("40000"), "Day"},
               {"Text5", QStringLiteral("-32769"), "Minutes"},
               {"Text7", QStringLiteral("-3"), "Miles"},
               {"Text6", QStringLiteral("3.4e38"), "Seconds"},
               {"Text1", QStringLiteral("the \"long\" one"), "Comment"},
               {"Text1", QStringLiteral("tick \u2713"), "Comment"}};
  for (const auto& c : cases) {
    // Valid values are typed again each round, because a refusal leaves the window open with the
    // previous bad entry still in it.
    typeDate("May ", "5", "1995");
    type("Text5", QStringLiteral("30"));
    type("Text6", QStringLiteral("0"));
    type("Text7", QStringLiteral("3"));
    type("Text1", QString());
    type(c.box, c.text);
    // Drops the message of the previous round, so that the count of one below belongs to this
    // click.
    dialogs_.shown.clear();
    click("Command1");
    ASSERT_EQ(dialogs_.shown.size(), 1u) << c.box;
    EXPECT_TRUE(dialogs_.shown[0].text.contains(QStringLiteral("The %1 box").arg(QLatin1String(c.named)),
                                                Qt::CaseInsensitive))
        << dialogs_.shown[0].text.toStdString();
    EXPECT_TRUE(add_->isVisible());
  }
  EXPECT_EQ(program_->runs.runCount(), 5);
  EXPECT_EQ(readFile(QStringLiteral("Rezured.dat")), kFiveRuns);
}

TEST_F(AddTest, ThirtiethOfFebruaryIsSavedAndTheSortStopsAtIt) {
  open("1,\"May \",5,1995,30,0,4,0,\"\",\"T\"\r\n"
       "2,\"April \",5,1995,30,0,4,0,\"\",\"T\"\r\n");
  // The new run stays last as number 3, although February comes before both other months.
  typeDate("February ", "30", "1995");
  click("Command1");
  // One pass orders May after April, then the sort stops at the undated run.
  EXPECT_EQ(mainLines(), QStringList({QStringLiteral(" 1,April , 5, 1995,T"), QStringLiteral(" 2,May , 5, 1995,T"),
                                      QStringLiteral(" 3,February , 30, 1995,T")}));
  EXPECT_EQ(program_->runs.runCount(), 3);
}

TEST_F(AddTest, AFullLogIsNotOpenedForAnotherRun) {
  std::string log;
  // Builds exactly 5000 records, the count at which the hand-over is refused and the main window
  // stays in front.
  for (int i = 1; i <= 5000; ++i) log += std::to_string(i) + ",\"May \",5,1995,30,0,4,0,\"\",\"T\"\r\n";
  open(log);
  EXPECT_FALSE(add_->isVisible());
  EXPECT_TRUE(forms_->mainWindow().isVisible());
  ASSERT_EQ(dialogs_.shown.size(), 1u);
  EXPECT_TRUE(dialogs_.shown[0].text.contains(QStringLiteral("5000")));
  EXPECT_EQ(program_->runs.runCount(), 5000);
}

TEST_F(AddTest, AFailedSaveIsReportedAndTheRunStaysListed) {
  open("");
  // A folder in the file's place cannot be replaced.
  ASSERT_TRUE(QFile::remove(QStringLiteral("Rezured.dat")));
  ASSERT_TRUE(QDir().mkdir(QStringLiteral("Rezured.dat")));
  click("Command10");
  click("Command1");
  ASSERT_EQ(dialogs_.shown.size(), 1u);
  EXPECT_EQ(dialogs_.shown[0].code, 16);
  EXPECT_TRUE(dialogs_.shown[0].text.contains(QStringLiteral("Rezured.dat")));
  // The run is added in memory and to the list even though writing fails, so the entry is not lost
  // with the save.
  EXPECT_EQ(program_->runs.runCount(), 1);
  EXPECT_EQ(forms_->mainWindow().runLines->rowCount(), 1);
}

TEST_F(AddTest, ViewStatisticsThenCancelLeavesTheLogAlone) {
  open();
  typeDate("January ", "1", "1990");
  type("Text5", QStringLiteral("25"));
  click("PICbtn7");
  EXPECT_TRUE(add_->isVisible());
  click("Command2");
  EXPECT_EQ(program_->runs.runCount(), 5);
  // Index 6 is one past the five loaded runs; an empty month there shows that the statistics view
  // left no trace of the unsaved entry.
  EXPECT_TRUE(program_->runs.runMonth(6).empty());
  EXPECT_EQ(readFile(QStringLiteral("Rezured.dat")), kFiveRuns);
  EXPECT_EQ(forms_->mainWindow().runLines->rowCount(), 5);
}

TEST_F(AddTest, ClosingTheWindowReturnsToTheMainWindowAndKeepsTheLists) {
  open();
  add_->close();
  EXPECT_FALSE(add_->isVisible());
  EXPECT_TRUE(forms_->mainWindow().isVisible());
  // add_ is still used after close(), so closing must hide the window and not delete it. The
  // filled list has to survive for the next time the window is shown.
  EXPECT_EQ(add_->minutesList->count(), 361);
  EXPECT_EQ(program_->runs.runCount(), 5);
}

}  // namespace
}  // namespace stw::test

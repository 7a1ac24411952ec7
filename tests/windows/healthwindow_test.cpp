// The health window: picks, the save to Health.dat, the timed pulse count,
// and the ways in and out.

#include "graphs/graphwindow.h"
#include "health/healthwindow.h"
#include "main/mainwindow.h"
#include "platform/twips.h"
#include "support/fixture.h"

#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <optional>

namespace stw::test {
namespace {

// Two whole lines of Health.dat: the quoted month with its trailing space, then day, year, weight
// and pulse, ended by CR LF. Tests build an expected file by joining a third line straight onto
// this text, so the last line must keep its line end.
const char* const kTwoReadings =
    "\"January \",2,1995,180,62\r\n"
    "\"February \",9,1995,178,60\r\n";

// A test opens the window, picks and counts with the mouse and key events a user would send, and
// then reads the panels or the file. The helpers are static and take the window, so they hold no
// state between steps. An ASSERT inside one of them leaves only that helper, and the test goes on.
class HealthWindowTest : public ProgramFixture {
 protected:
  // Starts the program and presses the main window's Health button.
  HealthWindow& openHealth() {
    // The program has to run before its main window has a Health button to press. Tests that need
    // a Health.dat at the start write it before this call.
    startProgram();
    reopenHealth();
    return forms_->healthWindow();
  }

  // Called on its own once the health window has been left. The same button then brings back the
  // same window object, so a reference from openHealth stays good.
  void reopenHealth() { QTest::mouseClick(forms_->mainWindow().healthButton, Qt::LeftButton); }

  // The match takes the whole text, spaces included: "March " ends in a space and " 14" begins
  // with one, so "14" would find nothing.
  static void pick(QListWidget* list, const char* text) {
    const QList<QListWidgetItem*> items = list->findItems(QString::fromLatin1(text), Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1) << text;
    // The rectangle of an item is in viewport coordinates, and that of an entry further down a
    // long list lies outside the viewport. Without scrolling first, the click would miss it.
    list->scrollToItem(items[0]);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(items[0]).center());
  }

  // The month, day, year, weight and pulse picks; nullptr leaves a list alone.
  static void pickAll(HealthWindow& h, const char* month, const char* day, const char* year, const char* weight,
                      const char* pulse) {
    // The pairs stand in the order of the parameters, which is also the order of the fields in a
    // Health.dat line.
    const std::pair<QListWidget*, const char*> picks[] = {
        {h.monthList, month}, {h.dayList, day}, {h.yearList, year}, {h.weightList, weight}, {h.pulseList, pulse}};
    for (const auto& [list, text] : picks)
      if (text) pick(list, text);
  }

  static void click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

  // The timer's single tick, without waiting ten seconds for it.
  static void tick(HealthWindow& h) {
    // A tick with no count running would prove nothing, so START must have been pressed before.
    ASSERT_TRUE(h.pulseTimer->isActive());
    // This emits the signal by name. Emitting it does not stop a QTimer, not even a single-shot
    // one, so a test that finds the timer inactive afterwards shows that the window stopped it
    // itself.
    ASSERT_TRUE(QMetaObject::invokeMethod(h.pulseTimer, "timeout"));
  }

  // A whole pulse count: expand, START, the tick, the beats typed and Enter.
  static void countPulse(HealthWindow& h, const char* typed) {
    // Leaves the window collapsed again, with the result in the pulse panel. It presses the
    // expanding button first, so it is called on a collapsed window.
    click(h.checkPulseButton);
    click(h.startButton);
    tick(h);
    // The box keeps the text of the last count, and without this the new digits would be typed
    // into it. An empty string then types nothing, which makes the Enter below count an empty box.
    h.pulseBox->clear();
    QTest::keyClicks(h.pulseBox, QString::fromLatin1(typed));
    QTest::keyClick(h.pulseBox, Qt::Key_Return);
  }

  // Collapsed means four things at once: the flag is off, the timer is stopped, the controls of
  // the timed count are hidden and disabled, and the lower area lies below the window's edge. The
  // instructions and START are held only to the last of these. A top equal to the height is
  // already outside, as the last row inside is height - 1.
  static void expectCollapsed(HealthWindow& h) {
    EXPECT_FALSE(h.isExpanded());
    EXPECT_FALSE(h.pulseTimer->isActive());
    for (QWidget* control : std::initializer_list<QWidget*>{h.stopPanel, h.beatsLabel, h.pulseBox}) {
      EXPECT_TRUE(control->isHidden()) << control->objectName().toStdString();
      EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
    }
    // Nothing of the lower area is inside the window.
    for (QWidget* control : std::initializer_list<QWidget*>{h.pulseHowToLabel, h.startButton, h.beatsLabel, h.pulseBox})
      EXPECT_GE(control->geometry().top(), h.height()) << control->objectName().toStdString();
  }
};

// One save from start to end: the file before, the five picks, and the whole file after.
struct SaveCase {
  const char* name;
  // An empty string is different from nothing: it puts a file of no bytes in place.
  std::optional<std::string> existing;  // nothing: no Health.dat at all
  // In the order pickAll takes them: month, day, year, weight, pulse. A nullptr makes no pick.
  const char* picks[5];
  std::string expected;
};
// googletest finds this through the namespace of SaveCase and prints the case by its name instead
// of dumping its bytes.
void PrintTo(const SaveCase& c, std::ostream* os) { *os << c.name; }

class HealthSave : public HealthWindowTest, public ::testing::WithParamInterface<SaveCase> {};

// Each case ends the same way, even the one that writes nothing: the health window goes, the main
// window comes back, no message is shown and no Health.bad appears. The file is compared whole,
// line ends included.
TEST_P(HealthSave, WritesTheExactLinesAndReturnsToTheMainWindow) {
  const SaveCase& c = GetParam();
  if (c.existing) writeFile(QStringLiteral("Health.dat"), *c.existing);
  HealthWindow& h = openHealth();
  pickAll(h, c.picks[0], c.picks[1], c.picks[2], c.picks[3], c.picks[4]);
  click(h.saveButton);
  EXPECT_EQ(readFile(QStringLiteral("Health.dat")), c.expected);
  EXPECT_FALSE(h.isVisible());
  EXPECT_TRUE(forms_->mainWindow().isVisible());
  EXPECT_TRUE(dialogs_.shown.empty());
  EXPECT_FALSE(fileExists(QStringLiteral("Health.bad")));
}

// The month decides whether a line is written. With only "March " picked the four numbers go in as
// 0; with the other four picked and no month the file stays as it was. The last argument names
// each test after its case, so the names must be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, HealthSave,
    ::testing::Values(
        SaveCase{"EmptyFileGetsOneLine", std::string(), {"March ", " 14", " 1995", " 172", " 58"},
                 "\"March \",14,1995,172,58\r\n"},
        SaveCase{"MissingFileIsCreated", std::nullopt, {"March ", " 14", " 1995", " 172", " 58"},
                 "\"March \",14,1995,172,58\r\n"},
        SaveCase{"AppendsAfterTheExistingLines", kTwoReadings, {"March ", " 14", " 1995", " 172", " 58"},
                 std::string(kTwoReadings) + "\"March \",14,1995,172,58\r\n"},
        SaveCase{"OnlyAMonthSavesZeros", kTwoReadings, {"March ", nullptr, nullptr, nullptr, nullptr},
                 std::string(kTwoReadings) + "\"March \",0,0,0,0\r\n"},
        SaveCase{"NoMonthLeavesTheFileUnchanged", kTwoReadings, {nullptr, " 14", " 1995", " 172", " 58"},
                 kTwoReadings}),
    [](const ::testing::TestParamInfo<SaveCase>& info) { return std::string(info.param.name); });

// Where file names are case-sensitive, a save under the usual spelling would leave two files. The
// count at the end takes in every .dat file whatever its case, so exactly one may exist.
TEST_F(HealthWindowTest, LowerCaseHealthDatIsReadAndRewritten) {
  writeFile(QStringLiteral("health.dat"), kTwoReadings);
  HealthWindow& h = openHealth();
  pickAll(h, "March ", " 14", " 1995", " 172", " 58");
  click(h.saveButton);
  EXPECT_EQ(readFile(QStringLiteral("health.dat")), std::string(kTwoReadings) + "\"March \",14,1995,172,58\r\n");
  EXPECT_EQ(QDir().entryList({QStringLiteral("*.dat")}, QDir::Files, QDir::IgnoreCase).size(), 1);
}

TEST_F(HealthWindowTest, PicksShowInThePanelsBeneath) {
  HealthWindow& h = openHealth();
  // Taking the focus makes an entry current but picks nothing.
  h.activateWindow();
  // Focus is granted only in an active window and once events have run. The assertion below makes
  // sure that the empty panels are not empty merely because the focus never arrived.
  h.monthList->setFocus();
  QApplication::processEvents();
  ASSERT_TRUE(h.monthList->hasFocus());
  for (QLabel* panel : {h.monthPanel, h.dayPanel, h.yearPanel, h.weightPanel, h.pulsePanel})
    EXPECT_TRUE(panel->text().isEmpty());
  // The picks are distinct in every list, so a panel wired to the wrong list would show the wrong
  // text.
  pickAll(h, "May ", " 3", " 2090", " 300", " 40");
  EXPECT_EQ(h.monthPanel->text(), QStringLiteral("May "));
  EXPECT_EQ(h.dayPanel->text(), QStringLiteral(" 3"));
  EXPECT_EQ(h.yearPanel->text(), QStringLiteral(" 2090"));
  EXPECT_EQ(h.weightPanel->text(), QStringLiteral(" 300"));
  EXPECT_EQ(h.pulsePanel->text(), QStringLiteral(" 40"));
  // The arrow keys pick too.
  QTest::keyClick(h.dayList, Qt::Key_Down);
  // One step down from " 3", with no mouse involved.
  EXPECT_EQ(h.dayPanel->text(), QStringLiteral(" 4"));
  // A pulse count writes the pulse panel; a click on the pulse still selected
  // in its list puts that pick back.
  countPulse(h, "12");
  ASSERT_EQ(h.pulsePanel->text(), QStringLiteral(" 72"));
  // The row " 40" has been current all along, so a signal for a changed selection would not fire
  // here. The panel changes only if the window answers the click itself.
  pick(h.pulseList, " 40");
  EXPECT_EQ(h.pulsePanel->text(), QStringLiteral(" 40"));
}

// The count lasts ten seconds, so six times the beats are the beats in a minute: 12 gives 72 and
// 7.3 gives 43.8. Text is read as far as it is a number: " 11 beats" counts as 11 and gives 66,
// while "abc" and an empty box give 0. The panel text starts with a space, as the list entries do.
TEST_F(HealthWindowTest, PulseCountPutsSixTimesTheBeatsIntoThePulsePanel) {
  HealthWindow& h = openHealth();
  struct Case {
    const char* typed;
    const char* shown;
  } const cases[] = {{"12", " 72"}, {"7.3", " 43.8"}, {"", " 0"}, {"abc", " 0"}, {" 11 beats", " 66"}};
  // All cases share one window. Each must end collapsed, which is also the state the next count
  // starts from.
  for (const Case& c : cases) {
    countPulse(h, c.typed);
    EXPECT_EQ(h.pulsePanel->text(), QString::fromLatin1(c.shown)) << c.typed;
    expectCollapsed(h);
    EXPECT_TRUE(h.isVisible());
  }
}

TEST_F(HealthWindowTest, TimedCountStepByStep) {
  HealthWindow& h = openHealth();
  EXPECT_EQ(h.pulseTimer->interval(), 10000);
  EXPECT_TRUE(h.pulseTimer->isSingleShot());
  expectCollapsed(h);
  // Kept to measure the growth now and to check at the end that the window returns to exactly this
  // height.
  const int collapsed = h.height();

  click(h.checkPulseButton);
  EXPECT_TRUE(h.isExpanded());
  // The difference is compared, not the height itself: the window grows by 1284 twips.
  EXPECT_EQ(h.height() - collapsed, Twips(5412 - 4128));
  for (QWidget* control : std::initializer_list<QWidget*>{h.pulseHowToLabel, h.startButton}) {
    EXPECT_TRUE(control->isVisible());
    EXPECT_LE(control->geometry().bottom(), h.height());
  }
  // Expanding only shows the instructions. The ten seconds start with START.
  EXPECT_FALSE(h.pulseTimer->isActive());
  EXPECT_TRUE(h.stopPanel->isHidden());

  click(h.startButton);
  EXPECT_TRUE(h.pulseTimer->isActive());
  EXPECT_TRUE(h.stopPanel->isHidden());  // nothing before the tick
  tick(h);
  EXPECT_FALSE(h.pulseTimer->isActive());
  for (QWidget* control : std::initializer_list<QWidget*>{h.stopPanel, h.beatsLabel, h.pulseBox}) {
    EXPECT_TRUE(control->isVisible()) << control->objectName().toStdString();
    EXPECT_TRUE(control->isEnabled()) << control->objectName().toStdString();
    EXPECT_LE(control->geometry().bottom(), h.height()) << control->objectName().toStdString();
  }

  // Keys other than Enter compute nothing; letters are folded to upper case.
  QTest::keyClicks(h.pulseBox, QStringLiteral("12x"));
  // Keys that elsewhere move the focus or close a window must leave the count open and the typed
  // text as it is.
  QTest::keyClick(h.pulseBox, Qt::Key_Tab);
  QTest::keyClick(h.pulseBox, Qt::Key_Escape);
  EXPECT_EQ(h.pulseBox->text(), QStringLiteral("12X"));
  EXPECT_TRUE(h.pulsePanel->text().isEmpty());
  EXPECT_TRUE(h.isExpanded());

  // "12X" is read as 12, so the letter does no harm and the panel shows 72.
  QTest::keyClick(h.pulseBox, Qt::Key_Enter);  // the keypad's Enter counts as well
  EXPECT_EQ(h.pulsePanel->text(), QStringLiteral(" 72"));
  expectCollapsed(h);
  EXPECT_EQ(h.height(), collapsed);
  EXPECT_EQ(h.pulseBox->text(), QStringLiteral("12X"));  // kept for the next count
}

// The panel keeps the fraction and only the file gets a whole number: 7.3 beats make 43.8, written
// as 44. The pulse list is left alone, so the count is the only source of the pulse.
TEST_F(HealthWindowTest, FractionalCountIsSavedRounded) {
  HealthWindow& h = openHealth();
  pickAll(h, "March ", " 14", " 1995", " 172", nullptr);
  countPulse(h, "7.3");
  ASSERT_EQ(h.pulsePanel->text(), QStringLiteral(" 43.8"));
  click(h.saveButton);
  EXPECT_EQ(readFile(QStringLiteral("Health.dat")), "\"March \",14,1995,172,44\r\n");
}

TEST_F(HealthWindowTest, ReopeningShowsItCollapsedWithThePicksKept) {
  HealthWindow& h = openHealth();
  EXPECT_TRUE(h.isVisible());
  EXPECT_FALSE(forms_->mainWindow().isVisible());
  // Only some of the picks are made, and the pulse comes from a count. Each must still be in its
  // panel after the window was hidden.
  pickAll(h, "March ", " 14", nullptr, nullptr, nullptr);
  countPulse(h, "7.3");
  click(h.cancelButton);  // Cancel
  EXPECT_FALSE(h.isVisible());
  EXPECT_TRUE(forms_->mainWindow().isVisible());
  EXPECT_FALSE(fileExists(QStringLiteral("Health.dat")));

  reopenHealth();
  EXPECT_TRUE(h.isVisible());
  EXPECT_FALSE(forms_->mainWindow().isVisible());
  expectCollapsed(h);
  EXPECT_EQ(h.monthPanel->text(), QStringLiteral("March "));
  EXPECT_EQ(h.dayPanel->text(), QStringLiteral(" 14"));
  EXPECT_EQ(h.pulsePanel->text(), QStringLiteral(" 43.8"));

  // Left in the middle of a count: the next opening starts collapsed again.
  click(h.checkPulseButton);
  click(h.startButton);
  tick(h);
  // Left after the tick, while the box for the beats is showing.
  click(h.cancelButton);
  reopenHealth();
  expectCollapsed(h);
  click(h.checkPulseButton);
  click(h.startButton);
  // Left before the tick, so the timer is still running at this moment. The check after reopening
  // demands that it was stopped.
  click(h.cancelButton);
  reopenHealth();
  expectCollapsed(h);
}

TEST_F(HealthWindowTest, CloseBoxHidesTheWindowAndShowsTheMainWindow) {
  HealthWindow& h = openHealth();
  pickAll(h, "March ", nullptr, nullptr, " 172", nullptr);
  // The close box must act like Cancel: close() succeeds, the window is hidden, the main window
  // returns and no file is written.
  EXPECT_TRUE(h.close());
  EXPECT_FALSE(h.isVisible());
  EXPECT_TRUE(forms_->mainWindow().isVisible());
  EXPECT_FALSE(fileExists(QStringLiteral("Health.dat")));
  reopenHealth();
  EXPECT_EQ(&forms_->healthWindow(), &h);
  // Lists filled a second time on reopening would hold more entries, 24 months instead of 12.
  EXPECT_EQ(h.monthList->count(), 12);
  EXPECT_EQ(h.weightList->count(), 221);
  EXPECT_EQ(h.weightPanel->text(), QStringLiteral(" 172"));
}

// A complete set of picks is waiting and a file exists, so an unwanted save would show as a third
// line. The main window stays hidden, because the graph window takes the place of the health
// window.
TEST_F(HealthWindowTest, GraphsOpensTheGraphWindowWithoutSaving) {
  writeFile(QStringLiteral("Health.dat"), kTwoReadings);
  HealthWindow& h = openHealth();
  pickAll(h, "March ", " 14", " 1995", " 172", " 58");
  click(h.graphsButton);
  ASSERT_NE(forms_->graphWindow(), nullptr);
  EXPECT_TRUE(forms_->graphWindow()->isVisible());
  EXPECT_FALSE(h.isVisible());
  EXPECT_FALSE(forms_->mainWindow().isVisible());
  EXPECT_EQ(readFile(QStringLiteral("Health.dat")), kTwoReadings);
}

TEST_F(HealthWindowTest, RefusedSavesLeaveTheFileAndTheWindowAlone) {
  std::string full;
  // 5000 lines, the number at which the next save is refused.
  for (int i = 0; i < 5000; ++i) full += "\"May \",3,1995,170,60\r\n";
  struct Case {
    const char* name;
    std::string existing;
    const char* count;  // a pulse count to take first, or nullptr
    const char* message;
  } const cases[] = {
      {"5000 readings already", full, nullptr, "already holds 5000 readings"},
      {"pulse beyond 16 bits", kTwoReadings, "6000", "The pulse shown (36000) cannot be kept"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writeFile(QStringLiteral("Health.dat"), c.existing);
    // Only the first case opens the program. Its refused save leaves the health window open, so
    // the second case goes on in the same window.
    if (!forms_) openHealth();
    HealthWindow& h = forms_->healthWindow();
    // Forgets the message of the case before, so that exactly one is expected in each.
    dialogs_.shown.clear();
    // 6000 beats make 36000, above 32767, the largest signed 16-bit number. The picks that follow
    // leave the pulse list alone, as a pick there would replace this value.
    if (c.count) countPulse(h, c.count);
    pickAll(h, "March ", " 14", " 1995", " 172", nullptr);
    click(h.saveButton);
    ASSERT_EQ(dialogs_.shown.size(), 1u);
    EXPECT_TRUE(dialogs_.shown[0].text.contains(QString::fromLatin1(c.message))) << dialogs_.shown[0].text.toStdString();
    EXPECT_EQ(dialogs_.shown[0].code, 48);
    EXPECT_EQ(readFile(QStringLiteral("Health.dat")), c.existing);
    EXPECT_TRUE(h.isVisible());
    EXPECT_FALSE(forms_->mainWindow().isVisible());
  }
}

TEST_F(HealthWindowTest, UnreadableLinesAreKeptInHealthBad) {
  // The word in the weight field makes the line unreadable. The save goes ahead, moves this line
  // unchanged to Health.bad, writes the two good lines and the new one, and says so in a single
  // message.
  const std::string bad = "\"May \",3,1995,seventy,60\r\n";
  writeFile(QStringLiteral("Health.dat"), std::string(kTwoReadings) + bad);
  HealthWindow& h = openHealth();
  pickAll(h, "March ", " 14", " 1995", " 172", " 58");
  click(h.saveButton);
  EXPECT_EQ(readFile(QStringLiteral("Health.dat")), std::string(kTwoReadings) + "\"March \",14,1995,172,58\r\n");
  EXPECT_EQ(readFile(QStringLiteral("Health.bad")), bad);
  ASSERT_EQ(dialogs_.shown.size(), 1u);
  EXPECT_TRUE(dialogs_.shown[0].text.contains(QStringLiteral("Health.bad")));
  EXPECT_TRUE(forms_->mainWindow().isVisible());
}

TEST_F(HealthWindowTest, NoSaveWhenUnreadableLinesCannotBeKept) {
  // Rewriting now would drop the line that Health.bad could not take.
  const std::string existing = std::string(kTwoReadings) + "\"May \",3,1995,seventy,60\r\n";
  writeFile(QStringLiteral("Health.dat"), existing);
  // A folder with this name makes it impossible to write a file there.
  ASSERT_TRUE(QDir().mkdir(QStringLiteral("Health.bad")));
  HealthWindow& h = openHealth();
  pickAll(h, "March ", " 14", " 1995", " 172", " 58");
  click(h.saveButton);
  EXPECT_EQ(readFile(QStringLiteral("Health.dat")), existing);
  ASSERT_EQ(dialogs_.shown.size(), 1u);
  EXPECT_TRUE(dialogs_.shown[0].text.contains(QStringLiteral("not saved")));
  // The window stays open with its picks, as after any refused save.
  EXPECT_TRUE(h.isVisible());
}

TEST_F(HealthWindowTest, EveryControlFitsTheExpandedWindow) {
  HealthWindow& h = openHealth();
  // The controls of the lower area lie inside the window only while it is expanded.
  click(h.checkPulseButton);
  const QRect client = h.rect();
  // A child's geometry is relative to its own parent, so only direct children can be compared with
  // the window. Those in the reading frame are compared with the frame.
  for (QWidget* child : h.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
    EXPECT_TRUE(client.contains(child->geometry())) << child->objectName().toStdString();
  for (QWidget* child : h.readingFrame->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
    EXPECT_TRUE(h.readingFrame->rect().contains(child->geometry())) << child->objectName().toStdString();
  // These buttons are needed while the window is collapsed, so they must end above the 1284 twips
  // that expanding adds.
  for (QWidget* control : std::initializer_list<QWidget*>{h.saveButton, h.cancelButton, h.graphsButton,
                                                          h.checkPulseButton})
    EXPECT_LE(control->geometry().bottom(), h.height() - Twips(5412 - 4128)) << control->objectName().toStdString();
}

}  // namespace
}  // namespace stw::test

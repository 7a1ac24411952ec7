// Start-up: the title window's Load fills the run log, the main list and every pick list.

#include "entry/addrunwindow.h"
#include "entry/editrunwindow.h"
#include "health/healthwindow.h"
#include "main/mainwindow.h"
#include "main/titlewindow.h"
#include "platform/pointer.h"
#include "support/fixture.h"

#include <QApplication>
#include <QExposeEvent>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include <memory>
#include <vector>

namespace stw::test {
namespace {

class StartupTest : public ProgramFixture {};

TEST_F(StartupTest, FillsTheMainListInTheLongForm) {
  writeFile(QStringLiteral("Rezured.dat"),
            "1,\"January \",15,1995,35,20,5,0,\"\",\"T\"\r\n"
            "2,\"May \",3,1995,20,5.5,3,1,\"Caf\xE9, hills\",\"R\"\r\n");
  startProgram();
  EXPECT_EQ(program_->runs.runCount(), 2);
  // Slot 3 is one past the last run, and reading it yields an empty month rather than failing.
  EXPECT_TRUE(program_->runs.runMonth(3).empty());
  auto* list = find<QAbstractItemView>(&forms_->mainWindow(), "List1");
  // Numbers carry a leading blank and the month keeps its trailing one, so January's record 1, 15,
  // 1995 with type T reads " 1,January , 15, 1995,T".
  EXPECT_EQ(Lines(list), QStringList({QStringLiteral(" 1,January , 15, 1995,T"), QStringLiteral(" 2,May , 3, 1995,R")}));
  EXPECT_TRUE(forms_->mainWindow().isVisible());
  EXPECT_FALSE(forms_->titleWindow().isVisible());
  EXPECT_EQ(forms_->titleWindow().windowHandle(), nullptr) << "the hidden title window still holds its screen buffer";
  EXPECT_TRUE(dialogs_.shown.empty());
}

TEST_F(StartupTest, FillsEveryPickListWithTheExactEntries) {
  startProgram();
  EXPECT_EQ(program_->runs.runCount(), 0);
  EXPECT_EQ(forms_->mainWindow().runLines->rowCount(), 0);
  struct ListCase {
    const char* what;
    QListWidget* list;
    int count;
    const char* first;
    const char* last;
  };
  AddRunWindow& add = forms_->addRunWindow();
  EditRunWindow& edit = forms_->editRunWindow();
  HealthWindow& health = forms_->healthWindow();
  // Each count follows from the ends of its range, both included: 1990 to 2090 is 101 years, 0 to
  // 360 is 361 minutes, 80 to 300 is 221 weights.
  const ListCase cases[] = {
      {"add month", add.monthList, 12, "January ", "December "},
      {"add day", add.dayList, 31, " 1", " 31"},
      {"add year", add.yearList, 101, " 1990", " 2090"},
      {"add minutes", add.minutesList, 361, " 0", " 360"},
      {"add seconds", add.secondsList, 60, " 0", " 59"},
      {"add miles", add.milesList, 31, " 0", " 30"},
      {"add tenths", add.tenthsList, 10, " 0", " 9"},
      {"edit month", edit.monthList, 12, "January ", "December "},
      {"edit year", edit.yearList, 101, " 1990", " 2090"},
      {"edit minutes", edit.minutesList, 361, " 0", " 360"},
      {"health month", health.monthList, 12, "January ", "December "},
      {"health day", health.dayList, 31, " 1", " 31"},
      {"health year", health.yearList, 101, " 1990", " 2090"},
      {"health weight", health.weightList, 221, " 80", " 300"},
      {"health pulse", health.pulseList, 61, " 40", " 100"},
  };
  int total = 0;
  for (const auto& c : cases) {
    // A wrong count has to stop the test here, because item(0) and item(count - 1) are null on a
    // list too short to hold them, and the next lines call text() on them.
    ASSERT_EQ(c.list->count(), c.count) << c.what;
    EXPECT_EQ(c.list->item(0)->text(), QString::fromLatin1(c.first)) << c.what;
    EXPECT_EQ(c.list->item(c.count - 1)->text(), QString::fromLatin1(c.last)) << c.what;
  }
  // The sum also takes in the edit window's day, seconds, miles and tenths lists, which the table
  // above leaves out. A wrong count in one of those four shows up here.
  for (QListWidget* l : {add.monthList, add.dayList, add.yearList, add.minutesList, add.secondsList, add.milesList,
                         add.tenthsList, edit.monthList, edit.dayList, edit.yearList, edit.minutesList,
                         edit.secondsList, edit.milesList, edit.tenthsList, health.monthList, health.dayList,
                         health.yearList, health.weightList, health.pulseList})
    total += l->count();
  // The add and edit windows hold 12 + 31 + 101 + 361 + 60 + 31 + 10 = 606 entries each, and the
  // health window 12 + 31 + 101 + 221 + 61 = 426, so 606 + 606 + 426 = 1638.
  EXPECT_EQ(total, 1638);
  EXPECT_EQ(add.monthList->item(4)->text(), QStringLiteral("May "));
  // Month names count from 1 while list rows count from 0, so May is entry 5 here and item 4 in
  // the line above.
  EXPECT_EQ(program_->picks.monthNames[5], "May ");
  // Years count from 0, so index 100 is 1990 + 100 = 2090. Days count from 1, so day 31 sits at
  // index 31.
  EXPECT_EQ(program_->picks.YearValues[100], 2090);
  EXPECT_EQ(program_->picks.DayValues[31], 31);
}

// The windows behind the main window, and what their pick lists hold once made.
struct HiddenWindow {
  const char* name;
  std::vector<std::pair<const char*, int>> lists;
};
// Built on the first call and shared afterwards. The order matters:
// AClickBeforeIdleTimeOpensACompleteWindow picks its windows by index, 0 for add, 1 for EditFrm
// and 2 for Health.
const std::vector<HiddenWindow>& HiddenWindows() {
  // The add and edit windows use the same object names for their lists, so a list has to be looked
  // up inside its own window.
  static const std::vector<std::pair<const char*, int>> runLists = {
      {"List1", 12}, {"List2", 31}, {"List3", 101}, {"List4", 361}, {"List5", 60}, {"List6", 31}, {"List7", 10}};
  // The names must match the object names letter for letter, including the small l in "SSlist4",
  // since findChild compares case. Windows with no lists are checked just for being made and
  // hidden.
  static const std::vector<HiddenWindow> windows = {
      {"add", runLists},
      {"EditFrm", runLists},
      {"Health", {{"SSList1", 12}, {"SSList2", 31}, {"SSList3", 101}, {"SSlist4", 221}, {"SSList5", 61}}},
      {"Stats", {}},
      {"PrtForm", {}},
      {"CTRL", {}},
  };
  return windows;
}

// A null result means that no top-level widget has the name at that moment. The tests use this
// both to prove that a window is not made yet and to reach it once it is.
QWidget* TopLevel(const char* name) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == QLatin1String(name)) return w;
  return nullptr;
}

// A list that is not found ends this helper, not the test that called it, so the window's
// remaining lists go unchecked while the caller carries on.
void ExpectListsFilled(QWidget* window, const HiddenWindow& expected) {
  for (const auto& [name, count] : expected.lists) {
    auto* list = window->findChild<QListWidget*>(QString::fromLatin1(name));
    ASSERT_NE(list, nullptr) << expected.name << " " << name;
    EXPECT_EQ(list->count(), count) << expected.name << " " << name;
  }
}

// The top-level windows that exist when the main window is first shown, and
// when it is first painted.
class ShowRecorder : public QObject {
 public:
  // Filtering on the application object, not on the window, lets the recorder be set up before the
  // main window exists.
  ShowRecorder() { qApp->installEventFilter(this); }
  ~ShowRecorder() override { qApp->removeEventFilter(this); }
  QStringList atShow;
  QStringList atPaint;
  bool shown = false;
  bool painted = false;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // The main window goes by the object name "List"; events for other objects pass through
    // unrecorded.
    if (watched->objectName() != QLatin1String("List")) return false;
    // The names are taken before the window handles its first Show, and later ones are ignored, so
    // atShow holds what existed at that moment. The Paint branch works the same way.
    if (!shown && event->type() == QEvent::Show) {
      shown = true;
      atShow = names();
    }
    if (!painted && event->type() == QEvent::Paint) {
      painted = true;
      atPaint = names();
    }
    return false;
  }

 private:
  static QStringList names() {
    QStringList names;
    for (QWidget* w : QApplication::topLevelWidgets()) names << w->objectName();
    return names;
  }
};

TEST_F(StartupTest, MakesTheHiddenWindowsOnlyOnceTheMainWindowIsPainted) {
  // The recorder has to be in place before the start-up, or the main window's first Show would go
  // by unseen.
  ShowRecorder shows;
  startProgram();
  // Had no Show been seen, atShow would be empty and the absence checks below would pass without
  // proving anything. The check on painted further down guards atPaint in the same way.
  ASSERT_TRUE(shows.shown);
  for (const HiddenWindow& w : HiddenWindows())
    EXPECT_FALSE(shows.atShow.contains(QString::fromLatin1(w.name))) << w.name << " made before the main window";
  // Idle time: the event loop's passes, the main window's paint among them.
  for (int pass = 0; pass < 20; ++pass) QApplication::processEvents();
  ASSERT_TRUE(shows.painted);
  for (const HiddenWindow& w : HiddenWindows())
    EXPECT_FALSE(shows.atPaint.contains(QString::fromLatin1(w.name))) << w.name << " made before the main window was painted";
  for (const HiddenWindow& w : HiddenWindows()) {
    QWidget* window = TopLevel(w.name);
    ASSERT_NE(window, nullptr) << w.name << " not made in idle time";
    EXPECT_FALSE(window->isVisible()) << w.name;
    ExpectListsFilled(window, w);
  }
  EXPECT_TRUE(forms_->mainWindow().isVisible());
  EXPECT_TRUE(dialogs_.shown.empty());
}

TEST_F(StartupTest, AClickBeforeIdleTimeOpensACompleteWindow) {
  struct Case {
    const char* button;
    std::size_t window;  // in HiddenWindows()
  };
  for (const Case& c : {Case{"SSCommand2", 0}, Case{"SSCommand7", 1}, Case{"SSCommand10", 2}}) {
    const HiddenWindow& expected = HiddenWindows()[c.window];
    SCOPED_TRACE(expected.name);
    // The windows were built on the program, so they go before it is replaced.
    forms_.reset();
    program_ = std::make_unique<Program>();
    writeFile(QStringLiteral("Rezured.dat"), "1,\"March \",1,1995,20,0,3,0,\"\",\"T\"\r\n"
                                             "2,\"April \",7,1997,42,0,6,0,\"\",\"R\"\r\n");
    startProgram();
    // The test has run no event loop passes since the start-up, so the window must still be
    // missing. This makes the click below the thing that creates it.
    ASSERT_EQ(TopLevel(expected.name), nullptr) << "made before the click";
    selectRun(2);
    QTest::mouseClick(find<QPushButton>(&forms_->mainWindow(), c.button), Qt::LeftButton);
    QWidget* window = TopLevel(expected.name);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    ExpectListsFilled(window, expected);
    // The edit window opened on run 2 with its entries picked out in the lists.
    if (auto* edit = qobject_cast<EditRunWindow*>(window)) {
      // Run 2 is April 7, 1997 in 42 minutes. Rows count from 0, so April is row 3, 1997 is row
      // 1997 - 1990 = 7, and 42 minutes is row 42 because that list begins at 0.
      EXPECT_EQ(edit->monthList->currentRow(), 3);
      EXPECT_EQ(edit->yearList->currentRow(), 7);
      EXPECT_EQ(edit->minutesList->currentRow(), 42);
    }
  }
}

// A window manager that puts the title window on the screen only some passes of
// the event loop after it was shown, as a real desktop does: the first exposures
// are held back and handed on later.
class SlowWindowManager : public QObject {
 public:
  SlowWindowManager(QWidget& window, int passes) : window_(window), passes_(passes) {
    // The exposure goes to the window's native handle, which may not exist until the window is
    // shown. The filter therefore sits on the application and eventFilter looks the handle up each
    // time.
    qApp->installEventFilter(this);
  }
  ~SlowWindowManager() override { qApp->removeEventFilter(this); }
  int held() const { return held_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Expose || watched != window_.windowHandle() || held_ >= passes_) return false;
    // An expose event that arrives while the window is not exposed reports it hidden or covered,
    // so it is neither held nor counted.
    if (!window_.windowHandle()->isExposed()) return false;
    ++held_;
    // The copy comes back through this same filter on a later pass. With passes_ at 3 and no other
    // exposures, the original and two copies are held, and the third copy reaches the window. The
    // event queue takes ownership of the new event.
    QCoreApplication::postEvent(watched, new QExposeEvent(QRegion(QRect(QPoint(), window_.size()))));
    return true;
  }

 private:
  QWidget& window_;
  int passes_;
  int held_ = 0;
};

// The runs already read each time the window is painted.
class PaintRecorder : public QObject {
 public:
  // The filter runs before the window handles its Paint, so each entry is the run count at the
  // moment that painting begins.
  PaintRecorder(QWidget& window, const Program& program) : program_(program) { window.installEventFilter(this); }
  std::vector<int> runsRead;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) runsRead.push_back(program_.runs.runCount());
    return false;
  }

 private:
  const Program& program_;
};

TEST_F(StartupTest, TitleWindowIsPaintedBeforeTheRunLogIsRead) {
  writeFile(QStringLiteral("Rezured.dat"), "1,\"March \",1,1995,20,0,3,0,\"\",\"T\"\r\n"
                                           "2,\"March \",2,1995,20,0,3,0,\"\",\"T\"\r\n"
                                           "3,\"March \",3,1995,20,0,3,0,\"\",\"T\"\r\n");
  // Making the windows and starting them are separate steps here, in place of startProgram, so
  // that both recorders can be attached to the title window in between.
  forms_ = std::make_unique<Forms>(*program_);
  TitleWindow& title = forms_->titleWindow();
  SlowWindowManager windowManager(title, 3);
  PaintRecorder paints(title, *program_);
  forms_->start();
  // The test itself runs no event loop, so three held exposures mean that start() kept the loop
  // turning while it waited for the title window.
  EXPECT_EQ(windowManager.held(), 3);
  ASSERT_FALSE(paints.runsRead.empty()) << "the title window was never painted";
  EXPECT_EQ(paints.runsRead.front(), 0) << "first painted with " << paints.runsRead.front() << " runs already read";
  EXPECT_EQ(program_->runs.runCount(), 3);
  // Each line once, whether it went into the list before the title window was
  // up or after.
  EXPECT_EQ(forms_->mainWindow().runLines->rowCount(), 3);
  EXPECT_TRUE(forms_->mainWindow().isVisible());
}

TEST_F(StartupTest, RestoresThePointerShapeItFound) {
  // Any shape other than the default 0 will do, since a start-up that simply reset the pointer to
  // 0 would then be caught.
  SetMousePointer(2);
  startProgram();
  EXPECT_EQ(MousePointer(), 2);
}

TEST_F(StartupTest, SetsAsideUnreadableLinesAndSaysSoOnce) {
  // This line has a letter for its day, and the next has 99999 for its year. Both are otherwise
  // well formed.
  const std::string bad1 = "2,\"March \",x,1995,20,0,3,0,\"\",\"T\"\r\n";
  const std::string bad2 = "3,\"March \",5,99999,20,0,3,0,\"\",\"T\"\r\n";
  writeFile(QStringLiteral("Rezured.dat"), "1,\"March \",1,1995,20,0,3,0,\"\",\"T\"\r\n" + bad1 + "\r\n" + bad2 +
                                                "4,\"March \",9,1995,20,0,3,0,\"\",\"T\"\r\n");
  startProgram();
  EXPECT_EQ(program_->runs.runCount(), 2);
  // The lines are kept byte for byte and in their order, line ends included. The blank line
  // between them is neither copied nor counted, so the message speaks of 2 lines.
  EXPECT_EQ(readFile(QStringLiteral("Rezured.bad")), bad1 + bad2);
  ASSERT_EQ(dialogs_.shown.size(), 1u);
  EXPECT_TRUE(dialogs_.shown[0].text.contains(QStringLiteral("2 lines of Rezured.dat")));
  EXPECT_TRUE(dialogs_.shown[0].text.contains(QStringLiteral("Rezured.bad")));
}

TEST_F(StartupTest, SelectionAndUndoSelection) {
  writeFile(QStringLiteral("Rezured.dat"), "1,\"March \",1,1995,20,0,3,0,\"\",\"T\"\r\n"
                                           "2,\"March \",3,1995,20,0,3,0,\"\",\"T\"\r\n");
  startProgram();
  MainWindow& list = forms_->mainWindow();
  auto* undo = find<QPushButton>(&list, "SSCommand1");
  EXPECT_FALSE(undo->isEnabled());
  selectRun(2);
  // Rows count from 0 with -1 for none, while slots count from 1 with 0 for none, so run 2 is row
  // 1 and slot 2.
  EXPECT_EQ(currentRunRow(), 1);
  EXPECT_EQ(list.selectedSlot(), 2);
  EXPECT_TRUE(undo->isEnabled());
  QTest::mouseClick(undo, Qt::LeftButton);
  EXPECT_EQ(currentRunRow(), -1);
  EXPECT_EQ(list.selectedSlot(), 0);
  EXPECT_FALSE(undo->isEnabled());
}

TEST_F(StartupTest, ExitEndsTheProgramAtOnce) {
  startProgram();
  QTest::mouseClick(find<QPushButton>(&forms_->mainWindow(), "SSCommand6"), Qt::LeftButton);
  // The seam counts each ending instead of performing it, so one program can be ended by the
  // button, the menu action and the window's close in turn, and the count rises by one each time.
  EXPECT_EQ(endedPrograms_, 1);
  forms_->mainWindow().exitAction->trigger();
  EXPECT_EQ(endedPrograms_, 2);
  EXPECT_TRUE(forms_->mainWindow().isVisible());  // nothing unloaded first
  forms_->mainWindow().close();
  EXPECT_EQ(endedPrograms_, 3);
  EXPECT_FALSE(forms_->mainWindow().isVisible());
}

}  // namespace
}  // namespace stw::test

// Every window with the keyboard alone: real key presses sent where the focus
// is, the focus moved only by the keys, and modal windows answered by keys
// from inside their own event loop.

#include "health/healthwindow.h"
#include "main/mainwindow.h"
#include "platform/chart.h"
#include "support/fixture.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <functional>
#include <map>
#include <vector>

namespace stw::test {
namespace {

// Drives the program's windows with simulated key presses and compares the focus, the texts shown
// and the saved files with what is expected. KeyboardWalk takes a whole session from a table: the
// parts of a Walk are joined into one list of steps, and pressContinue performs them, re-entering
// itself from inside a modal window's event loop, so its position and its stop flag are shared by
// all nesting levels. KeyboardTest instead opens one window with the mouse and sends single keys,
// and its parameterised subclasses repeat that for a table of windows, lists and buttons. Both
// need an active window before the first key, because the keys go to whatever has the focus.
const std::string kThreeRuns =
    "1,\"January \",15,1995,35,20,5,0,\"\",\"T\"\r\n"
    "2,\"February \",3,1995,20,26.5,3,1,\"hills\",\"R\"\r\n"
    "3,\"March \",1,1995,30,0,4,0,\"\",\"T\"\r\n";

// One thing the user does, and where the focus is afterwards ("window/control",
// or the open menu's name; nullptr leaves it unchecked). A key that opens a
// modal window says so: the walk goes on inside that window's event loop, and
// the key that closes it ends that part of the walk.
struct Step {
  // Press sends one key, Type sends the text and then the key, and Tick fires the health window's
  // timer named by the text. The helpers below fill a Step by position, so the order of kind, key,
  // modifiers, text, focus and modal must stay as it is.
  enum Kind { Press, Type, Tick } kind;
  Qt::Key key = Qt::Key_unknown;
  Qt::KeyboardModifiers modifiers = Qt::NoModifier;
  // A borrowed pointer, like the other strings of a Step; the tables pass string literals, which
  // live as long as the program.
  const char* text = nullptr;  // typed, or the timer that ticks
  const char* focus = nullptr;
  // The focus given with a Closes step is the one in the window underneath, because it is compared
  // only after the modal window has gone: Space on DelWarn's second button expects
  // "List/SSCommand3".
  enum Modal { None, Opens, Closes } modal = None;
  // A control ("window/control") whose text is then checked, and the text.
  const char* shows = nullptr;
  // Compared character for character, so the leading space that the program puts before a number
  // belongs to the expectation, as in " 26.5".
  const char* shown = nullptr;
};

// Shift+Tab arrives as Backtab with Shift held.
Step Key(Qt::Key key, const char* focus = nullptr, Step::Modal modal = Step::None) {
  return {Step::Press, key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier, nullptr, focus, modal};
}
Step Alt(Qt::Key key, const char* focus, Step::Modal modal = Step::None) {
  return {Step::Press, key, Qt::AltModifier, nullptr, focus, modal};
}
// The keypad's Enter is another key code than Return and carries the keypad modifier, so a control
// that handles only Return would fail here.
Step KeypadEnter() { return {Step::Press, Qt::Key_Enter, Qt::KeypadModifier}; }
// Enter after the text closes the box, and the focus named is the control that Enter moves on to.
Step TypeEnter(const char* text, const char* focus) {
  return {Step::Type, Qt::Key_Return, Qt::NoModifier, text, focus};
}
// Saves waiting for the timer's interval: perform emits the timeout at once, but only if the timer
// is already running.
Step TickTimer(const char* timer, const char* focus) {
  return {Step::Tick, Qt::Key_unknown, Qt::NoModifier, timer, focus};
}
// Works on a copy and hands it back, so it can wrap the result of another helper, a closing step
// included; the text is then read at the same moment as that step's focus.
Step Shows(Step step, const char* control, const char* text) {
  step.shows = control;
  step.shown = text;
  return step;
}
// n presses of the same key, the focus checked after the last.
std::vector<Step> Repeat(int n, Qt::Key key, const char* focus) {
  // n must be at least 1, since n - 1 is converted to an unsigned size. Repeat(6, Qt::Key_Tab,
  // "add/List5") gives five unchecked Tabs and a sixth that must land on List5; with n = 1 only
  // the checked press remains.
  std::vector<Step> steps(static_cast<std::size_t>(n - 1), Key(key));
  steps.push_back(Key(key, focus));
  return steps;
}

// One session from start to finish, with the exact bytes the run log must hold afterwards. A walk
// that should save nothing gives the same log twice, so an unwanted save shows up as a difference.
struct Walk {
  const char* name;
  std::string runLog;
  // Split only so that the lists from Repeat can stand between hand-written steps. Step numbers in
  // failure messages count from 0 through the joined list, not within a part.
  std::vector<std::vector<Step>> parts;  // joined in order
  std::string expectedRunLog;
  std::string expectedHealthLog = {};  // empty: not checked
};
// GoogleTest finds this by the argument's namespace and prints the walk's name in its messages;
// without it the parameter would appear as a dump of raw bytes.
void PrintTo(const Walk& w, std::ostream* os) { *os << w.name; }

// An open menu is asked for first, because it takes the keys while the focus widget can still be a
// control in the window behind it. That is why a step names a menu alone, as "OptionsMenu", but a
// control as "List/List1".
QString Where() {
  if (QWidget* popup = QApplication::activePopupWidget()) return popup->objectName();
  QWidget* focus = QApplication::focusWidget();
  if (!focus) return QStringLiteral("(nothing)");
  return focus->window()->objectName() + QLatin1Char('/') + focus->objectName();
}

// Only a visible window counts, so the result also tells whether a window is open: a hidden one
// gives nullptr. A path without a slash returns the window itself, and an unknown control in an
// open window gives nullptr too.
QWidget* Control(const char* path) {
  const QStringList names = QString::fromLatin1(path).split(QLatin1Char('/'));
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == names[0] && w->isVisible())
      return names.size() == 1 ? w : w->findChild<QWidget*>(names[1]);
  return nullptr;
}

// A key that opens a modal window does not return until that window closes, so a plain loop over
// the steps would hang there. The steps meant for the modal window are run by a timer that fires
// inside its event loop, and the loop outside picks up where they ended.
class KeyboardWalk : public ProgramFixture, public ::testing::WithParamInterface<Walk> {
 protected:
  void runWalk(const std::vector<Step>& steps) {
    // Keeps a pointer to the caller's list, which is valid only until this call returns; the
    // nested levels all read the steps through it.
    steps_ = &steps;
    next_ = 0;
    pressContinue();
    // Catches a walk that broke off after a failure, and also a closing step with no modal window
    // around it, which would end the outermost loop with steps left over.
    EXPECT_EQ(next_, steps.size()) << "the walk stopped early";
  }

 private:
  // Runs steps until the walk ends or a step closes the modal window this part
  // of the walk runs in.
  void pressContinue() {
    while (next_ < steps_->size() && !stopped_) {
      // next_ moves on before the step is performed, because a step that opens a modal window runs
      // the following ones before perform returns. The index kept here still names this step in
      // the messages.
      const std::size_t index = next_++;
      const Step& step = (*steps_)[index];
      // Lets the effects of the previous key arrive first; on the first step inside a modal window
      // it also waits until that window is active, so that the key does not go to the window
      // behind.
      settle();
      if (step.modal == Step::Opens) {
        // The lambda refers to this local variable, which is sound because the timer is local too
        // and is destroyed at the end of the same block.
        bool entered = false;
        QTimer inside;
        inside.setSingleShot(true);
        QObject::connect(&inside, &QTimer::timeout, &inside, [this, &entered] {
          entered = true;
          pressContinue();
          // A walk that failed or ran out inside a modal window closes what is
          // still open, so that the test ends.
          const Step& last = (*steps_)[next_ - 1];
          // The nested run should end on a closing step. If it ended because of a failure or
          // because the steps ran out, the modal window is still open, and the perform call that
          // opened it would never return.
          if (stopped_ || last.modal != Step::Closes) {
            if (!stopped_) ADD_FAILURE() << "the walk ended inside a modal window";
            stopped_ = true;
            // Closing the modal windows ends their event loops, so the blocked perform calls
            // return one after the other and each level then leaves its loop because stopped_ is
            // set.
            for (QWidget* w : QApplication::topLevelWidgets())
              if (w->isModal() && w->isVisible()) w->close();
          }
        });
        // Must be started before the key is sent. A zero timer fires when an event loop next runs,
        // and here that is the modal window's own loop, entered while perform is still on the
        // stack.
        inside.start(0);
        perform(step, index);
        // The key was handled without the timer firing, so no event loop ran inside it. Going on
        // would send the modal window's keys to the window that is still in front.
        if (!entered) {
          ADD_FAILURE() << "step " << index << " opened no modal window";
          stopped_ = true;
          return;
        }
        // The step that closed it is checked now that its window has gone.
        check((*steps_)[next_ - 1], next_ - 1);
        continue;
      }
      perform(step, index);
      // The window has been told to close, but its event loop is still on the stack below this
      // call. Returning lets it unwind, and the level that opened the window does the check.
      if (step.modal == Step::Closes) return;
      check(step, index);
    }
  }

  void perform(const Step& step, std::size_t index) {
    // The same order in which a real key finds its target: an open menu, then the focused control.
    // The active window is the last resort, for a window in which no control has the focus.
    QWidget* target = QApplication::activePopupWidget();
    if (!target) target = QApplication::focusWidget();
    if (!target) target = QApplication::activeWindow();
    // A tick needs no keyboard target, so it is dealt with before a missing target counts as a
    // failure.
    if (step.kind == Step::Tick) {
      auto* timer = forms_->healthWindow().findChild<QTimer*>(QString::fromLatin1(step.text));
      ASSERT_TRUE(timer && timer->isActive()) << "step " << index << ": " << step.text << " is not running";
      // Emits the timer's signal directly, and its slots run before this returns, so the step does
      // not depend on real time.
      ASSERT_TRUE(QMetaObject::invokeMethod(timer, "timeout"));
      return;
    }
    if (!target) {
      ADD_FAILURE() << "step " << index << ": no window has the keyboard";
      stopped_ = true;
      return;
    }
    if (step.kind == Step::Type) {
      QTest::keyClicks(target, QString::fromLatin1(step.text));
      // The focus is looked up again, as the typing may have moved it.
      if (step.key != Qt::Key_unknown) QTest::keyClick(QApplication::focusWidget(), step.key);
      return;
    }
    QTest::keyClick(target, step.key, step.modifiers);
  }

  // What the event loop does between two key presses: window activation and
  // focus changes arrive as events, a modal window's activation among them.
  static void settle() {
    // Handles only the events that are already waiting. Activation comes from the window system
    // and can take longer, so a modal window is waited for separately.
    QCoreApplication::processEvents();
    if (QWidget* modal = QApplication::activeModalWidget()) {
      EXPECT_TRUE(QTest::qWaitForWindowActive(modal));
    }
  }

  void check(const Step& step, std::size_t index) {
    settle();
    // A wrong focus stops the walk, since all later keys would go to the wrong control. A wrong
    // text further down is only recorded, and the walk goes on.
    if (step.focus && Where() != QString::fromLatin1(step.focus)) {
      ADD_FAILURE() << "after step " << index << " the focus is on " << Where().toStdString() << ", not on "
                    << step.focus;
      stopped_ = true;
    }
    if (step.shows) {
      QWidget* control = Control(step.shows);
      // Stays empty if the control is not found or is none of these three types, so such a step
      // fails against any text that is not empty.
      QString text;
      if (auto* box = qobject_cast<QLineEdit*>(control)) text = box->text();
      if (auto* label = qobject_cast<QLabel*>(control)) text = label->text();
      if (auto* chart = qobject_cast<Chart*>(control)) text = chart->drawnTitle();
      EXPECT_EQ(text, QString::fromLatin1(step.shown)) << "after step " << index << ", " << step.shows;
    }
  }

  const std::vector<Step>* steps_ = nullptr;
  // Index of the next step to run, shared by the nested levels; that is how the outer loop learns
  // how far the inner one got.
  std::size_t next_ = 0;
  // Once set it stays set and ends the loop at every level. Nothing resets it, because GoogleTest
  // builds a new fixture object for each test.
  bool stopped_ = false;
};

TEST_P(KeyboardWalk, ReachesEveryCommandAndLosesNothing) {
  const Walk& walk = GetParam();
  // Starts the health log empty, so that a reading saved during the walk is the whole of the
  // expected file.
  writeFile(QStringLiteral("Health.dat"), "");
  startWithRunLog(walk.runLog);
  // Without an active window there may be no focused control yet, and the first key would have no
  // target.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&forms_->mainWindow()));
  std::vector<Step> steps;
  for (const auto& part : walk.parts) steps.insert(steps.end(), part.begin(), part.end());
  runWalk(steps);
  EXPECT_TRUE(forms_->mainWindow().isVisible()) << "the walk ends back in the main window";
  // Compared as a whole, including quotes, line ends and the numbering of the runs, which shifts
  // down after a delete.
  EXPECT_EQ(readFile(QStringLiteral("Rezured.dat")), walk.expectedRunLog);
  if (!walk.expectedHealthLog.empty()) {
    EXPECT_EQ(readFile(QStringLiteral("Health.dat")), walk.expectedHealthLog);
  }
  EXPECT_EQ(endedPrograms_, 0);
}

// Must stand below kThreeRuns, which is copied in here while the globals are initialised in order.
// The log stores Text5 and Text6 before Text7 and Text8, though Enter visits them the other way
// round: 6, 2, 50, 30 typed in the first walk is saved as 50,30,6,2. In the health walk a count of
// 12 is shown and saved as 72, six times as much. The statistics walk sees run number 4 for an
// entry not yet saved, and cancelling it must leave three runs in the log.
const Walk kWalks[] = {
    {"AddByTypingThenTabThroughTheListsAndSaveWithEnter",
     kThreeRuns,
     {{Alt(Qt::Key_A, "add/Text2"), TypeEnter("March", "add/Text3"), TypeEnter("15", "add/Text4"),
       TypeEnter("2024", "add/Text7"), TypeEnter("6", "add/Text8"), TypeEnter("2", "add/Text5"),
       TypeEnter("50", "add/Text6"), TypeEnter("30", "add/Text1"), TypeEnter("easy", "add/Command1")},
      // Through the seven lists and back: focus alone picks nothing.
      {Key(Qt::Key_Tab, "add/List1")},
      Repeat(6, Qt::Key_Tab, "add/List5"),
      Repeat(6, Qt::Key_Backtab, "add/List1"),
      {Shows(Key(Qt::Key_Backtab, "add/Command1"), "add/Text6", "30"), Key(Qt::Key_Return, "List/List1")}},
     kThreeRuns + "4,\"March \",15,2024,50,30,6,2,\"easy\",\"T\"\r\n"},

    {"QuickEntryButtonsPressedWithEnter",
     kThreeRuns,
     {{Alt(Qt::Key_A, "add/Text2"), Key(Qt::Key_Backtab, "add/Text1"),
       Shows(Key(Qt::Key_Tab, "add/Command10"), "add/Text3", ""), Shows(Key(Qt::Key_Return), "add/Text3", " 10"),
       Key(Qt::Key_Tab, "add/Command9"), Shows(Key(Qt::Key_Return), "add/Text3", " 9"),
       Key(Qt::Key_Tab, "add/Command4"), Shows(Key(Qt::Key_Return), "add/Text3", " 8"),
       Key(Qt::Key_Tab, "add/Command7"), Shows(Key(Qt::Key_Return), "add/Text7", " 1"),
       Key(Qt::Key_Tab, "add/Command3"), Shows(KeypadEnter(), "add/Text7", " 3"),
       Key(Qt::Key_Tab, "add/Command5"), Shows(Key(Qt::Key_Return), "add/Text7", " 6"),
       Key(Qt::Key_Tab, "add/Command6"), Shows(Key(Qt::Key_Return), "add/Text7", " 13"),
       Key(Qt::Key_Tab, "add/Command8"), Shows(Key(Qt::Key_Return), "add/Text8", " 2"),
       Shows(Key(Qt::Key_Return), "add/Text7", " 26"), Key(Qt::Key_Tab, "add/Command2"),
       Key(Qt::Key_Tab, "add/PICbtn7"), Key(Qt::Key_Tab, "add/Command1"), Key(Qt::Key_Return, "List/List1")}},
     kThreeRuns + "4,\"March \",8,1995,0,0,26,2,\"\",\"T\"\r\n"},

    {"EditTabbingThroughTheListsKeepsTheSeconds",
     kThreeRuns,
     {Repeat(2, Qt::Key_Down, "List/List1"),
      {Key(Qt::Key_Tab, "List/SSCommand2"), Key(Qt::Key_Tab, "List/SSCommand7"),
       Shows(Key(Qt::Key_Return, "EditFrm/Text2"), "EditFrm/Text6", " 26.5"),
       // The run-number box, last in the tab order, passes the focus on to Save Entry.
       Key(Qt::Key_Backtab, "EditFrm/Command1"), Key(Qt::Key_Tab, "EditFrm/List1")},
      Repeat(6, Qt::Key_Tab, "EditFrm/List5"),
      Repeat(6, Qt::Key_Backtab, "EditFrm/List1"),
      {Shows(Key(Qt::Key_Backtab, "EditFrm/Command1"), "EditFrm/Text6", " 26.5"),
       Key(Qt::Key_Return, "List/SSCommand7")}},
     kThreeRuns},

    {"DeleteAnsweredNoWithSpaceThenYesWithEnter",
     kThreeRuns,
     {{Key(Qt::Key_Down, "List/List1")},
      Repeat(3, Qt::Key_Tab, "List/SSCommand3"),
      {Key(Qt::Key_Return, "DelWarn/Command1", Step::Opens), Key(Qt::Key_Tab, "DelWarn/Command2"),
       Key(Qt::Key_Space, "List/SSCommand3", Step::Closes), Key(Qt::Key_Return, "DelWarn/Command1", Step::Opens),
       Key(Qt::Key_Return, "List/SSCommand3", Step::Closes)}},
     "1,\"February \",3,1995,20,26.5,3,1,\"hills\",\"R\"\r\n2,\"March \",1,1995,30,0,4,0,\"\",\"T\"\r\n"},

    {"EmptyDateWarnsThenCancel",
     kThreeRuns,
     {{Alt(Qt::Key_A, "add/Text2")},
      Repeat(8, Qt::Key_Return, "add/Command1"),
      {Key(Qt::Key_Return, "EmptyWarn/Command1", Step::Opens), Key(Qt::Key_Return, "add/Command1", Step::Closes),
       Key(Qt::Key_Backtab, "add/PICbtn7"), Key(Qt::Key_Backtab, "add/Command2"),
       Key(Qt::Key_Space, "List/List1")}},
     kThreeRuns},

    {"StatisticsAndRunFrequencyFromTheEntryWindow",
     kThreeRuns,
     {{Alt(Qt::Key_A, "add/Text2"), TypeEnter("March", "add/Text3"), TypeEnter("20", "add/Text4"),
       TypeEnter("1995", "add/Text7"), TypeEnter("3", "add/Text8"), TypeEnter("1", "add/Text5"),
       TypeEnter("25", "add/Text6"), TypeEnter("0", "add/Text1"), Key(Qt::Key_Return, "add/Command1"),
       Key(Qt::Key_Backtab, "add/PICbtn7"), Shows(Key(Qt::Key_Return, "Stats/Rundate"), "Stats/Runnum", " 4"),
       Key(Qt::Key_Backtab, "Stats/Command2"), Key(Qt::Key_Backtab, "Stats/Command1"),
       Key(Qt::Key_Return, "More/Command1", Step::Opens), Key(Qt::Key_Return, "Stats/Command1", Step::Closes),
       Key(Qt::Key_Tab, "Stats/Command2"), Key(Qt::Key_Return, "add/PICbtn7"), Key(Qt::Key_Backtab, "add/Command2"),
       Key(Qt::Key_Return, "List/List1")}},
     kThreeRuns},

    {"StatisticsThenTheRunListPagedWithAltLetters",
     kThreeRuns,
     {Repeat(4, Qt::Key_Tab, "List/SSCommand8"),
      {Key(Qt::Key_Return, "Stats/Rundate"), Key(Qt::Key_Backtab, "Stats/Command2"),
       Key(Qt::Key_Return, "List/SSCommand8"), Key(Qt::Key_Tab, "List/SSCommand4"),
       // The page itself takes the keyboard, so Enter there never prints unasked.
       Key(Qt::Key_Tab, "List/SSCommand9"),
       Key(Qt::Key_Return, "PrtForm/Surface"), Alt(Qt::Key_N, "PrtForm/Surface"),
       Alt(Qt::Key_P, "PrtForm/Surface"), Alt(Qt::Key_C, "List/SSCommand9")}},
     kThreeRuns},

    {"HealthReadingWithATimedPulseCount",
     kThreeRuns,
     {{Key(Qt::Key_Tab, "List/SSCommand2"),
       // Without Alt, the letter of a button presses it while the focus is among the buttons.
       Key(Qt::Key_H, "Health/SSList1")},
      Repeat(3, Qt::Key_Down, "Health/SSList1"),
      {Shows(Key(Qt::Key_Tab, "Health/SSList2"), "Health/SSPanel1", "March ")},
      Repeat(14, Qt::Key_Down, "Health/SSList2"),
      {Shows(Key(Qt::Key_Tab, "Health/SSList3"), "Health/SSPanel2", " 14")},
      Repeat(6, Qt::Key_Down, "Health/SSList3"),
      {Shows(Key(Qt::Key_Tab, "Health/SSlist4"), "Health/SSPanel3", " 1995"),
       Shows(Key(Qt::Key_End, "Health/SSlist4"), "Health/SSPanel4", " 300"), Key(Qt::Key_Tab, "Health/SSList5"),
       Shows(Key(Qt::Key_Home, "Health/SSList5"), "Health/SSPanel5", " 40"), Key(Qt::Key_Tab, "Health/SSCommand2"),
       Key(Qt::Key_Tab, "Health/SSCommand4"), Key(Qt::Key_Return, "Health/SSCommand4"),
       Key(Qt::Key_Tab, "Health/SSCommand3"), Key(Qt::Key_Tab, "Health/SSCommand1"),
       Key(Qt::Key_Tab, "Health/SSCommand5"), Key(Qt::Key_Return, "Health/SSCommand5"),
       TickTimer("Timer1", "Health/Text1"), Shows(TypeEnter("12", "Health/SSList1"), "Health/SSPanel5", " 72")},
      {Key(Qt::Key_Backtab, "Health/SSCommand1"), Key(Qt::Key_Return, "List/SSCommand10")}},
     kThreeRuns,
     "\"March \",14,1995,300,72\r\n"},

    {"GraphsAndTheirOptionsThroughTheMenu",
     kThreeRuns,
     {Repeat(5, Qt::Key_Tab, "List/SSCommand4"),
      {Shows(Key(Qt::Key_Return, "Graph2/Graph2"), "Graph2/Graph2", "Runs by Distance"),
       Alt(Qt::Key_O, "OptionsMenu"), Key(Qt::Key_Return, "CTRL/CmdDist", Step::Opens),
       Key(Qt::Key_Tab, "CTRL/CmdTime"),
       Shows(Key(Qt::Key_Return, "Graph2/Graph2", Step::Closes), "Graph2/Graph2", "Runs by Time"),
       Alt(Qt::Key_O, "OptionsMenu"), Key(Qt::Key_X, "List/SSCommand4")}},
     kThreeRuns},

    {"MenusByAltLetters",
     kThreeRuns,
     {{Alt(Qt::Key_F, "FileMenu"), Key(Qt::Key_Escape), Key(Qt::Key_Escape, "List/List1"),
       Alt(Qt::Key_H, "HelpMenu"), Key(Qt::Key_A, "Logo/Command2", Step::Opens),
       Key(Qt::Key_Return, "List/List1", Step::Closes)}},
     kThreeRuns},
};

// The name becomes the end of the test's full name, so it must be unique within the table and made
// of letters, digits and underscores, as GoogleTest demands.
INSTANTIATE_TEST_SUITE_P(Walks, KeyboardWalk, ::testing::ValuesIn(kWalks),
                         [](const ::testing::TestParamInfo<Walk>& info) { return std::string(info.param.name); });

// Escape in every window with a Cancel, Return or Continue does what that
// button does, wherever the focus is; Enter on a run in the main list edits it.
const Walk kEscapeAndEnterWalks[] = {
    {"EscapeLeavesTheEntryWindowUnsaved",
     kThreeRuns,
     {{Alt(Qt::Key_A, "add/Text2"), TypeEnter("May", "add/Text3"), TypeEnter("15", "add/Text4"),
       Key(Qt::Key_Escape, "List/List1")}},
     kThreeRuns},

    {"EnterOnARunEditsItAndEscapeLeavesTheEditUnsaved",
     kThreeRuns,
     {Repeat(2, Qt::Key_Down, "List/List1"),
      {Shows(Key(Qt::Key_Return, "EditFrm/Text2"), "EditFrm/Text6", " 26.5"), Key(Qt::Key_Tab, "EditFrm/Text3"),
       TypeEnter("9", "EditFrm/Text4"), Key(Qt::Key_Escape, "List/List1")}},
     kThreeRuns},

    {"EnterOnARunEditsThatRun",
     kThreeRuns,
     {{Key(Qt::Key_Down, "List/List1"), Shows(KeypadEnter(), "EditFrm/Text5", " 35"),
       Key(Qt::Key_Escape, "List/List1"), Key(Qt::Key_End, "List/List1"),
       Shows(Key(Qt::Key_Return, "EditFrm/Text2"), "EditFrm/Text2", "March "), Key(Qt::Key_Escape, "List/List1")}},
     kThreeRuns},

    {"AfterADeleteTheKeysMoveOnFromTheFirstRun",
     kThreeRuns,
     {{Key(Qt::Key_Down, "List/List1"), Alt(Qt::Key_D, "DelWarn/Command1", Step::Opens),
       Key(Qt::Key_Return, "List/List1", Step::Closes), Key(Qt::Key_End, "List/List1"),
       Shows(Key(Qt::Key_Return, "EditFrm/Text2"), "EditFrm/Text2", "March "), Key(Qt::Key_Escape, "List/List1")}},
     "1,\"February \",3,1995,20,26.5,3,1,\"hills\",\"R\"\r\n2,\"March \",1,1995,30,0,4,0,\"\",\"T\"\r\n"},

    {"EnterWithNoRunSelectedOpensNothing",
     kThreeRuns,
     {{Key(Qt::Key_Return, "List/List1"), Alt(Qt::Key_A, "add/Text2"), Key(Qt::Key_Escape, "List/List1")}},
     kThreeRuns},

    {"EscapeContinuesFromStatisticsAndRunFrequency",
     kThreeRuns,
     {Repeat(4, Qt::Key_Tab, "List/SSCommand8"),
      {Key(Qt::Key_Return, "Stats/Rundate"), Key(Qt::Key_Escape, "List/SSCommand8"),
       Key(Qt::Key_Return, "Stats/Rundate"), Key(Qt::Key_Backtab, "Stats/Command2"),
       Key(Qt::Key_Backtab, "Stats/Command1"), Key(Qt::Key_Return, "More/Command1", Step::Opens),
       Key(Qt::Key_Escape, "Stats/Command1", Step::Closes), Key(Qt::Key_Escape, "List/SSCommand8")}},
     kThreeRuns},

    {"EscapeFromStatisticsGoesBackToTheEntryWindow",
     kThreeRuns,
     {{Alt(Qt::Key_A, "add/Text2")},
      Repeat(8, Qt::Key_Return, "add/Command1"),
      {Key(Qt::Key_Backtab, "add/PICbtn7"), Key(Qt::Key_Return, "Stats/Rundate"), Key(Qt::Key_Escape, "add/PICbtn7"),
       Key(Qt::Key_Escape, "List/List1")}},
     kThreeRuns},

    {"EscapeCancelsTheHealthWindow",
     kThreeRuns,
     {{Key(Qt::Key_Tab, "List/SSCommand2"), Key(Qt::Key_H, "Health/SSList1"), Key(Qt::Key_Down, "Health/SSList1"),
       Key(Qt::Key_Escape, "List/SSCommand10")}},
     kThreeRuns},

    {"EscapeCancelsTheRunListPage",
     kThreeRuns,
     {Repeat(6, Qt::Key_Tab, "List/SSCommand9"),
      {Key(Qt::Key_Return, "PrtForm/Surface"), Key(Qt::Key_Escape, "List/SSCommand9")}},
     kThreeRuns},

    // Edit and Exit share their letter: Alt+E moves the focus between them, and Enter presses.
    {"AltEFocusesEditThenExit",
     kThreeRuns,
     {{Key(Qt::Key_Down, "List/List1"), Alt(Qt::Key_E, "List/SSCommand7"), Alt(Qt::Key_E, "List/SSCommand6"),
       Alt(Qt::Key_E, "List/SSCommand7"), Key(Qt::Key_Return, "EditFrm/Text2"), Key(Qt::Key_Escape, "List/SSCommand7")}},
     kThreeRuns},

    {"EscapeLeavesTheGraphWindow",
     kThreeRuns,
     {Repeat(5, Qt::Key_Tab, "List/SSCommand4"),
      {Key(Qt::Key_Return, "Graph2/Graph2"), Key(Qt::Key_Escape, "List/SSCommand4")}},
     kThreeRuns},
};

// Runs the same test body over the second table; the different prefix keeps the two sets of tests
// apart and lets either be selected with a filter.
INSTANTIATE_TEST_SUITE_P(EscapeAndEnter, KeyboardWalk, ::testing::ValuesIn(kEscapeAndEnterWalks),
                         [](const ::testing::TestParamInfo<Walk>& info) { return std::string(info.param.name); });

// The same program, a window opened with the mouse as other tests do, and the
// keyboard from there.
class KeyboardTest : public ProgramFixture {
 protected:
  // Returns the window, visible and active, or nullptr after recording a failure. It uses EXPECT
  // because the ASSERT macros need a function returning void, so callers must check the pointer
  // themselves.
  QWidget* open(const char* window) {
    writeFile(QStringLiteral("Health.dat"), "");
    startWithRunLog(kThreeRuns);
    MainWindow& list = forms_->mainWindow();
    const QString name = QString::fromLatin1(window);
    if (name == QLatin1String("List")) selectRun(1);
    // Run 2 is the one with 20 minutes and 26.5 seconds; the tests of the edit window rely on both
    // values.
    if (name == QLatin1String("EditFrm")) selectRun(2);
    // "List" has no entry here: the main window is already open, so nothing is clicked and it is
    // returned as it stands, with run 1 selected.
    const struct {
      const char* window;
      QPushButton* button;
    } openers[] = {{"add", list.addButton},   {"EditFrm", list.editButton}, {"Health", list.healthButton},
                   {"Stats", list.statisticsButton}, {"PrtForm", list.viewFileButton}};
    for (const auto& o : openers)
      if (name == QLatin1String(o.window)) QTest::mouseClick(o.button, Qt::LeftButton);
    QWidget* opened = Control(window);
    EXPECT_NE(opened, nullptr) << window << " did not open";
    if (opened) {
      EXPECT_TRUE(QTest::qWaitForWindowActive(opened));
    }
    return opened;
  }

  static void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // Unlike perform, there is no fallback to the active window: a window without a focused
    // control is a failure here. The assertion leaves only this function, not the test that called
    // it.
    QWidget* target = QApplication::activePopupWidget();
    if (!target) target = QApplication::focusWidget();
    ASSERT_NE(target, nullptr) << "no control has the keyboard";
    QTest::keyClick(target, key, modifiers);
    // Lets focus changes and window activation arrive before the caller looks at the result or
    // presses the next key.
    QCoreApplication::processEvents();
  }

  // Tab until the control has the focus, as a user would.
  static bool tabTo(QWidget* window, const char* control) {
    // The limit turns a control that Tab cannot reach into a false result instead of an endless
    // loop. The focus is looked at before each press, so a control that already has it is found
    // without any key.
    for (int i = 0; i < 60; ++i) {
      QWidget* focus = QApplication::focusWidget();
      if (focus && focus->window() == window && focus->objectName() == QLatin1String(control)) return true;
      press(Qt::Key_Tab);
    }
    return false;
  }

  // Every box and value panel of the window, with its text.
  static std::map<QString, QString> textsOf(QWidget* window) {
    // Keyed by object name, so two snapshots of the same window can be compared as a whole and a
    // failure shows which box changed.
    std::map<QString, QString> texts;
    for (QLineEdit* box : window->findChildren<QLineEdit*>()) texts[box->objectName()] = box->text();
    for (QLabel* label : window->findChildren<QLabel*>())
      if (label->objectName().startsWith(QLatin1String("SSPanel"))) texts[label->objectName()] = label->text();
    return texts;
  }
};

TEST_F(KeyboardTest, StartUpGivesTheRunListTheKeyboard) {
  startWithRunLog(kThreeRuns);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&forms_->mainWindow()));
  // Nothing was clicked or tabbed to before this, so the focus must come from the program's own
  // start.
  EXPECT_EQ(Where(), QStringLiteral("List/List1"));
  // The first Down selects the first run: the one the focus frame is on.
  press(Qt::Key_Down);
  EXPECT_EQ(forms_->mainWindow().selectedSlot(), 1);
  EXPECT_TRUE(forms_->mainWindow().undoSelectionButton->isEnabled());
}

// A double click as a desktop delivers it: press, release, press, the double
// click, release (QTest::mouseDClick leaves out the second press, which the
// item views need).
TEST_F(KeyboardTest, ADoubleClickOnARunEditsIt) {
  startWithRunLog(kThreeRuns);
  QAbstractItemView* runs = forms_->mainWindow().runList;
  ASSERT_TRUE(QTest::qWaitForWindowActive(&forms_->mainWindow()));
  QWidget* viewport = runs->viewport();
  // Row 1 is the second run, since model rows count from 0. The rectangle is in the viewport's
  // coordinates, which is why the mouse events go to the viewport and not to the list.
  const QPoint at = runs->visualRect(runs->model()->index(1, 0)).center();
  QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
  // Control finds visible windows only, so this holds as long as the main window has not given way
  // to another.
  EXPECT_NE(Control("List"), nullptr) << "a single click opened something";
  QTest::mousePress(viewport, Qt::LeftButton, {}, at);
  QMouseEvent twice(QEvent::MouseButtonDblClick, at, viewport->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  // sendEvent delivers at once and leaves the event with the caller, so an object on the stack
  // will do; a posted event would have to be on the heap.
  QApplication::sendEvent(viewport, &twice);
  QTest::mouseRelease(viewport, Qt::LeftButton, {}, at);
  QWidget* edit = Control("EditFrm");
  ASSERT_NE(edit, nullptr) << "the edit window did not open";
  // Only the second run has 26.5 seconds, so this shows that the clicked run was opened and not
  // merely some run.
  EXPECT_EQ(edit->findChild<QLineEdit*>(QStringLiteral("Text6"))->text(), QStringLiteral(" 26.5"));
  EXPECT_FALSE(forms_->mainWindow().isVisible());
}

class KeyboardFocus : public KeyboardTest, public ::testing::WithParamInterface<const char*> {};

// The entry window with its boxes typed in, the edit window filled from a run
// with 26.5 seconds, the health window with its panels empty.
TEST_P(KeyboardFocus, TabbingThroughEveryListPicksNothing) {
  QWidget* w = open(GetParam());
  ASSERT_NE(w, nullptr);
  // Fills seven boxes first, so that a list picking an entry merely on getting the focus would
  // overwrite a typed value. Return moves to the next box, hence the new look at the focus for
  // every value.
  if (QLatin1String(GetParam()) == QLatin1String("add")) {
    for (const char* typed : {"March", "15", "2024", "6", "2", "50", "30"}) {
      QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(typed));
      press(Qt::Key_Return);
    }
  }
  // Taken after the typing, so the typed values are part of what must survive the tabbing.
  const auto before = textsOf(w);
  // Round the whole tab order both ways, every list included.
  for (int i = 0; i < 40; ++i) press(Qt::Key_Tab);
  for (int i = 0; i < 40; ++i) press(Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(textsOf(w), before);
}
INSTANTIATE_TEST_SUITE_P(Windows, KeyboardFocus, ::testing::Values("add", "EditFrm", "Health"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

// Keys pressed in one list of a freshly opened window, and the text that the box or panel fed by
// that list must then show.
struct KeyPick {
  const char* name;
  const char* window;
  const char* list;
  std::vector<Qt::Key> keys;
  const char* box;
  const char* shown;
};
void PrintTo(const KeyPick& k, std::ostream* os) { *os << k.name; }

class KeyboardPick : public KeyboardTest, public ::testing::WithParamInterface<KeyPick> {};

TEST_P(KeyboardPick, KeysThatMoveTheSelectionPick) {
  const KeyPick& c = GetParam();
  QWidget* w = open(c.window);
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(tabTo(w, c.list));
  for (Qt::Key key : c.keys) press(key);
  const auto texts = textsOf(w);
  // at() throws if the window has no box of that name, so a misspelt name fails the test instead
  // of comparing with an empty text.
  EXPECT_EQ(texts.at(QString::fromLatin1(c.box)), QString::fromLatin1(c.shown));
}

// A list can have its focus frame on the first entry with nothing selected, so the first Down
// picks that entry and the second moves on: two in List6 give " 1.". Where an entry is already
// selected, Down moves at once, from the 20 minutes of run 2 to " 21". Up with nothing above it
// still picks the framed entry, " 40", and M finds March because it comes before May.
const KeyPick kKeyPicks[] = {
    {"FirstDownPicksTheEntryUnderTheFocusFrame", "add", "List1", {Qt::Key_Down}, "Text2", "January "},
    {"DownMovesOnFromThere", "add", "List6", {Qt::Key_Down, Qt::Key_Down}, "Text7", " 1."},
    {"EndPicksTheLastEntry", "add", "List5", {Qt::Key_End}, "Text6", " 59 sec."},
    {"HomeOnTheFocusedFirstEntryPicksIt", "add", "List4", {Qt::Key_Home}, "Text5", " 0 min."},
    {"DownFromThePreselectedMinutes", "EditFrm", "List4", {Qt::Key_Down}, "Text5", " 21"},
    {"EndInTheSecondsList", "EditFrm", "List5", {Qt::Key_End}, "Text6", " 59"},
    {"ALetterPicksTheFirstMonthOfIt", "Health", "SSList1", {Qt::Key_M}, "SSPanel1", "March "},
    {"UpPicksTheFocusedPulse", "Health", "SSList5", {Qt::Key_Up}, "SSPanel5", " 40"},
};
INSTANTIATE_TEST_SUITE_P(Lists, KeyboardPick, ::testing::ValuesIn(kKeyPicks),
                         [](const ::testing::TestParamInfo<KeyPick>& info) { return std::string(info.param.name); });

struct ButtonKey {
  const char* name;
  const char* window;
  const char* button;
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
};
void PrintTo(const ButtonKey& b, std::ostream* os) { *os << b.name; }

class KeyboardButton : public KeyboardTest, public ::testing::WithParamInterface<ButtonKey> {};

// Reaches the button by Tab alone, so a button that has dropped out of the tab order fails before
// any key is tried on it.
TEST_P(KeyboardButton, TheFocusedButtonIsPressed) {
  const ButtonKey& c = GetParam();
  QWidget* w = open(c.window);
  ASSERT_NE(w, nullptr);
  auto* button = w->findChild<QPushButton*>(QString::fromLatin1(c.button));
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(tabTo(w, c.button));
  // Created after the tabbing, so it counts only what the one key causes. Exactly one click is
  // required: none means the key was ignored, two that it was handled twice.
  QSignalSpy clicked(button, &QPushButton::clicked);
  press(c.key, c.modifiers);
  EXPECT_EQ(clicked.count(), 1);
}

// Return, the keypad's Enter and Space are each tried on at least one button, as they reach the
// button as three different keys.
const ButtonKey kButtonKeys[] = {
    {"UndoSelection", "List", "SSCommand1", Qt::Key_Return, Qt::NoModifier},
    {"ViewFile", "List", "SSCommand9", Qt::Key_Return, Qt::NoModifier},
    {"AddToday", "add", "Command10", Qt::Key_Return, Qt::NoModifier},
    {"AddFullOnTheKeypad", "add", "Command8", Qt::Key_Enter, Qt::KeypadModifier},
    {"AddViewStatistics", "add", "PICbtn7", Qt::Key_Return, Qt::NoModifier},
    {"AddCancel", "add", "Command2", Qt::Key_Return, Qt::NoModifier},
    {"AddCancelWithSpace", "add", "Command2", Qt::Key_Space, Qt::NoModifier},
    {"EditSave", "EditFrm", "Command1", Qt::Key_Return, Qt::NoModifier},
    {"EditViewStatistics", "EditFrm", "Command4", Qt::Key_Return, Qt::NoModifier},
    {"EditCancel", "EditFrm", "Command2", Qt::Key_Enter, Qt::KeypadModifier},
    {"HealthCheckPulse", "Health", "SSCommand4", Qt::Key_Return, Qt::NoModifier},
    {"HealthCancel", "Health", "SSCommand2", Qt::Key_Return, Qt::NoModifier},
    {"StatisticsContinue", "Stats", "Command2", Qt::Key_Return, Qt::NoModifier},
    {"RunListNextPage", "PrtForm", "Command2", Qt::Key_Return, Qt::NoModifier},
    {"RunListCancel", "PrtForm", "Command1", Qt::Key_Return, Qt::NoModifier},
};
INSTANTIATE_TEST_SUITE_P(Buttons, KeyboardButton, ::testing::ValuesIn(kButtonKeys),
                         [](const ::testing::TestParamInfo<ButtonKey>& info) { return std::string(info.param.name); });

TEST_F(KeyboardTest, AltHOpensTheHelpMenuAndHAmongTheButtonsOpensHealth) {
  QWidget* list = open("List");
  press(Qt::Key_H, Qt::AltModifier);
  ASSERT_NE(QApplication::activePopupWidget(), nullptr);
  EXPECT_EQ(QApplication::activePopupWidget()->objectName(), QStringLiteral("HelpMenu"));
  EXPECT_FALSE(forms_->healthWindow().isVisible());
  // The first Escape closes the menu and the second leaves the menu bar, after which the focus is
  // back in the window and tabTo can start from there.
  press(Qt::Key_Escape);
  press(Qt::Key_Escape);
  // In the list, a letter searches the runs; among the buttons it presses one.
  ASSERT_TRUE(tabTo(list, "SSCommand2"));
  press(Qt::Key_H);
  EXPECT_TRUE(forms_->healthWindow().isVisible());
  EXPECT_FALSE(forms_->mainWindow().isVisible());
}

}  // namespace
}  // namespace stw::test

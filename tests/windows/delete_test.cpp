// Deleting a run through the main window and the ConfirmDeleteWindow confirmation; the look
// of the two warning windows.

#include "entry/addrunwindow.h"
#include "entry/confirmdeletewindow.h"
#include "entry/editrunwindow.h"
#include "entry/incompletedatewindow.h"
#include "main/mainwindow.h"
#include "support/fixture.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <optional>
#include <vector>

namespace stw::test {
namespace {

// The runs stand in date order, three of them in March, so deleting the third leaves two later
// ones to renumber.
const std::string kFiveRuns =
    "1,\"January \",15,1995,35,20,5,0,\"\",\"T\"\r\n"
    "2,\"February \",3,1995,20,5.5,3,1,\"hills\",\"R\"\r\n"
    "3,\"March \",1,1995,30,0,4,0,\"\",\"T\"\r\n"
    "4,\"March \",5,1995,30,0,4,0,\"\",\"R\"\r\n"
    "5,\"March \",9,1995,30,0,4,0,\"\",\"T\"\r\n";

class DeleteTest : public ProgramFixture {
 protected:
  void start(const std::string& log = kFiveRuns) { startWithRunLog(log); }
  void select(int slot) { selectRun(slot); }
  // Presses Delete and answers ConfirmDeleteWindow with the given action once it is up;
  // returns whether it came up.
  bool deleteRun(const std::function<void(ConfirmDeleteWindow&)>& answer) {
    // The answer has to be arranged before the click, because the click returns only once the
    // modal question has closed. The timer fires inside the question's own event loop.
    bool shown = false;
    ConfirmDeleteWindow& warn = forms_->confirmDeleteWindow();
    // The lambda holds references to this method's locals, so it must have run before the method
    // returns; the processEvents call below sees to that when no question came up.
    QTimer::singleShot(0, &warn, [&] {
      if (!warn.isVisible()) return;
      shown = true;
      answer(warn);
    });
    QTest::mouseClick(find<QPushButton>(&forms_->mainWindow(), "SSCommand3"), Qt::LeftButton);
    // An answer that never came would leave the timer for the next modal window.
    QApplication::processEvents();
    return shown;
  }
  static void yes(ConfirmDeleteWindow& w) { QTest::mouseClick(w.yesButton, Qt::LeftButton); }
  static void no(ConfirmDeleteWindow& w) { QTest::mouseClick(w.noButton, Qt::LeftButton); }
  QStringList mainLines() {
    return runLines();
  }
};

TEST_F(DeleteTest, YesRemovesTheRunAndRenumbersInTheShortForm) {
  start();
  select(3);
  EXPECT_TRUE(deleteRun(yes));
  // deleteConfirmed is 1 after Yes, 0 after a refusal, and has no value as long as nothing was
  // asked.
  EXPECT_EQ(program_->deleteConfirmed, 1);
  EXPECT_FALSE(forms_->confirmDeleteWindow().isVisible());
  // The short form leaves out the type letter at the end: " 3,March , 5, 1995" where the long form
  // has ",R" after it. The old runs 4 and 5 are now 3 and 4.
  EXPECT_EQ(mainLines(), QStringList({QStringLiteral(" 1,January , 15, 1995"), QStringLiteral(" 2,February , 3, 1995"),
                                      QStringLiteral(" 3,March , 5, 1995"), QStringLiteral(" 4,March , 9, 1995")}));
  EXPECT_EQ(currentRunRow(), -1);
  EXPECT_EQ(readFile(QStringLiteral("Rezured.dat")),
            "1,\"January \",15,1995,35,20,5,0,\"\",\"T\"\r\n"
            "2,\"February \",3,1995,20,5.5,3,1,\"hills\",\"R\"\r\n"
            "3,\"March \",5,1995,30,0,4,0,\"\",\"R\"\r\n"
            "4,\"March \",9,1995,30,0,4,0,\"\",\"T\"\r\n");
}

TEST_F(DeleteTest, NoOrClosingChangesNothingWhateverTheEarlierAnswer) {
  start();
  select(5);
  // This Yes leaves deleteConfirmed at 1, so the cases below show that each refusal sets it back
  // to 0 and that the old answer isn't used again.
  ASSERT_TRUE(deleteRun(yes));
  ASSERT_EQ(program_->runs.runCount(), 4);
  const std::string afterFirst = readFile(QStringLiteral("Rezured.dat"));
  struct Case {
    const char* name;
    std::function<void(ConfirmDeleteWindow&)> answer;
  } cases[] = {{"No", no},
               {"closed", [](ConfirmDeleteWindow& w) { w.close(); }},
               {"Escape", [](ConfirmDeleteWindow& w) { QTest::keyClick(&w, Qt::Key_Escape); }}};
  for (const auto& c : cases) {
    // The selection is made anew in each case, since without one Delete asks nothing and the case
    // would test nothing.
    select(2);
    EXPECT_TRUE(deleteRun(c.answer)) << c.name;
    EXPECT_EQ(program_->deleteConfirmed, 0) << c.name;
    EXPECT_FALSE(forms_->confirmDeleteWindow().isVisible()) << c.name;
    EXPECT_EQ(program_->runs.runCount(), 4) << c.name;
    EXPECT_EQ(forms_->mainWindow().runLines->rowCount(), 4) << c.name;
    EXPECT_EQ(readFile(QStringLiteral("Rezured.dat")), afterFirst) << c.name;
  }
}

// Counts the paints of the widget it watches, and what the list it belongs to
// held at each.
class PaintCount : public QObject {
 public:
  // An item view draws on its viewport, so the paint events arrive there and not at the list
  // itself.
  explicit PaintCount(QAbstractItemView* list) : list_(list) { list->viewport()->installEventFilter(this); }
  std::vector<QStringList> painted;

 protected:
  // The lines are taken before the viewport handles the event, so they are what this paint is
  // about to draw. Returning false lets the paint go ahead.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) painted.push_back(Lines(list_));
    return false;
  }

 private:
  QAbstractItemView* list_;
};

// Yes repaints the list once, with its final lines: the row gone and the lines
// after it renumbered in the short form are one change on the screen.
TEST_F(DeleteTest, TheListIsPaintedOnceWithItsFinalLines) {
  start();
  MainWindow& main = forms_->mainWindow();
  // A window that isn't exposed gets no paint events, and the count would stay at zero.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
  select(3);
  // The selection's own paint is over before Delete.
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
  // Counted from Yes: the question's coming and going may repaint the list too.
  std::optional<PaintCount> count;
  ASSERT_TRUE(deleteRun([&count, &main](ConfirmDeleteWindow& w) {
    // Counting has to begin before Yes is pressed, or a repaint made during the click would be
    // missed. The counter is built in place because a QObject can't be copied, and it outlives the
    // question.
    count.emplace(main.runList);
    yes(w);
  }));
  // Updates are painted from the event loop. Several passes give a second, unwanted repaint the
  // time to show up.
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
  // This stops the test unless there is exactly one entry, so the index on the next line is valid.
  ASSERT_EQ(count->painted.size(), 1u);
  EXPECT_EQ(count->painted[0], runLines());
}

TEST_F(DeleteTest, DeletingTheOnlyRunLeavesAnEmptyLog) {
  start("1,\"May \",5,1995,30,0,4,0,\"\",\"T\"\r\n");
  select(1);
  ASSERT_TRUE(deleteRun(yes));
  EXPECT_EQ(program_->runs.runCount(), 0);
  EXPECT_EQ(forms_->mainWindow().runLines->rowCount(), 0);
  // Checked apart from the contents, so that the log must still exist, with no bytes in it, and
  // not have been removed.
  EXPECT_TRUE(fileExists(QStringLiteral("Rezured.dat")));
  EXPECT_EQ(readFile(QStringLiteral("Rezured.dat")), "");
}

TEST_F(DeleteTest, NothingSelectedAsksNothing) {
  start();
  EXPECT_FALSE(deleteRun(yes));
  // No value at all, as opposed to 0: the question was never put.
  EXPECT_FALSE(program_->deleteConfirmed.has_value());
  EXPECT_EQ(program_->runs.runCount(), 5);
}

TEST_F(DeleteTest, TheQuestionOpensWithTheFocusOnYes) {
  start();
  select(1);
  QWidget* focused = nullptr;
  ASSERT_TRUE(deleteRun([&focused](ConfirmDeleteWindow& w) {
    // The focus is read while the question is up, before the answer closes it.
    focused = w.focusWidget();
    no(w);
  }));
  EXPECT_EQ(focused, forms_->confirmDeleteWindow().yesButton);
}

struct LookCase {
  const char* window;
  const char* text;
  std::vector<std::pair<const char*, const char*>> buttons;
  // Fifteen twips make one pixel at 96 dots per inch, so 120 stands for 1800 twips.
  QPoint topLeft;  // twips / 15
};

TEST_F(DeleteTest, WarningWindowsShowTheirTextsInNavyAtTheirPlaces) {
  start();
  const LookCase cases[] = {
      {"DelWarn", "Are you sure you want to delete this entry?", {{"Command1", "Yes"}, {"Command2", "No"}}, {120, 167}},
      {"EmptyWarn", "Please fill in all necessary data to save record", {{"Command1", "OK"}}, {105, 177}},
  };
  // Paired with the cases by index, so both lists must keep the same order.
  QDialog* windows[] = {&forms_->confirmDeleteWindow(), &forms_->incompleteDateWindow()};
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const LookCase& c = cases[i];
    QDialog* w = windows[i];
    auto* label = find<QLabel>(w, "Label1");
    EXPECT_EQ(label->text(), QString::fromLatin1(c.text)) << c.window;
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(0, 0, 128)) << c.window;
    EXPECT_EQ(label->font().pointSizeF(), 12.0) << c.window;
    // The whole text fits the label.
    EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->contentsRect().width()) << c.window;
    for (const auto& [name, caption] : c.buttons)
      EXPECT_EQ(find<QPushButton>(w, name)->text(), QString::fromLatin1(caption)) << c.window;
    EXPECT_EQ(w->pos(), c.topLeft) << c.window;
    EXPECT_TRUE(w->isModal()) << c.window;
  }
}

// The one incomplete-date warning serves both run windows, so it moves to the
// one that asks; it must stay a window of its own, at its own place.
TEST_F(DeleteTest, EachWarningStandsOverTheWindowThatAsks) {
  start();
  QWidget* list = &forms_->mainWindow();
  RunWindow* add = &forms_->addRunWindow();
  RunWindow* edit = &forms_->editRunWindow();
  auto press = [this](QWidget* window, const char* name) {
    QTest::mouseClick(find<QPushButton>(window, name), Qt::LeftButton);
  };
  struct Case {
    const char* name;
    QDialog* warning;
    QWidget* asker;
    std::function<void()> ask;
    const char* answer;
    QPoint topLeft;
  };
  // The confirmation is answered with No, and both run windows are made to save without a full
  // date, so no case may change the log.
  const Case cases[] = {
      {"DelWarn over the main window", &forms_->confirmDeleteWindow(), list,
       [&] {
         select(2);
         press(list, "SSCommand3");
       },
       "Command2", {120, 167}},
      {"EmptyWarn over add", &forms_->incompleteDateWindow(), add,
       [&] {
         press(list, "SSCommand2");
         press(add, "Command1");
       },
       "Command1", {105, 177}},
      {"EmptyWarn over EditFrm", &forms_->incompleteDateWindow(), edit,
       [&] {
         select(1);
         press(list, "SSCommand7");
         // Emptying the month is what makes Save Entry ask for the missing date.
         QTest::keyClick(edit->monthBox, Qt::Key_A, Qt::ControlModifier);
         QTest::keyClick(edit->monthBox, Qt::Key_Backspace);
         press(edit, "Command1");
       },
       "Command1", {105, 177}},
  };
  for (const Case& c : cases) {
    // These start with values that fail the checks below, so a warning that never appears can't
    // pass.
    QWidget* parent = nullptr;
    bool ownWindow = false;
    bool modal = false;
    QPoint at;
    // Set before the command, since the warning blocks it until it is answered. Everything is read
    // before the click that closes the warning.
    QTimer::singleShot(0, c.warning, [&] {
      if (!c.warning->isVisible()) return;
      parent = c.warning->parentWidget();
      ownWindow = c.warning->isWindow();
      modal = QApplication::activeModalWidget() == c.warning;
      at = c.warning->pos();
      QTest::mouseClick(find<QPushButton>(c.warning, c.answer), Qt::LeftButton);
    });
    c.ask();
    QApplication::processEvents();
    EXPECT_EQ(parent, c.asker) << c.name;
    EXPECT_TRUE(ownWindow) << c.name;
    EXPECT_TRUE(modal) << c.name;
    EXPECT_EQ(at, c.topLeft) << c.name;
    // The warning closes but the run window that asked stays open, and the next case needs the
    // main window's buttons.
    if (c.asker != list) press(c.asker, "Command2");  // Cancel, back to the main window
    EXPECT_TRUE(list->isVisible()) << c.name;
  }
  EXPECT_EQ(readFile(QStringLiteral("Rezured.dat")), kFiveRuns);
}

}  // namespace
}  // namespace stw::test

// Long random walks through the run windows: adds, edits, deletes, cancels
// and refused entries, checked after every step against a plain model of the
// run log kept here, independently of the program's own table and formats.
// Eight walks of 250 steps, each its own test so that they run side by side,
// starting from logs of 5 to 355 runs: the sizes one walk of 2000 steps grows
// through.

#include "entry/addrunwindow.h"
#include "entry/confirmdeletewindow.h"
#include "entry/editrunwindow.h"
#include "entry/incompletedatewindow.h"
#include "platform/calendar.h"
#include "main/mainwindow.h"
#include "support/fixture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <random>
#include <string>
#include <tuple>
#include <vector>

namespace stw::test {
namespace {

// February has 28 days in leap years too, so the walks never produce 29 February and a drawn day
// is valid in whatever year goes with it.
const int kMonthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

struct ModelRun {
  int month = 1;  // 1..12, stored as the full name with its blank
  int day = 1;
  int year = 1995;
  int minutes = 0;
  int halfSeconds = 0;  // seconds in halves, so 41 is 20.5
  int miles = 0;
  int tenths = 0;
  std::string comment;  // Latin-1 bytes, as the file holds them
  bool race = false;

  // Tuples compare from left to right, so the year decides first, then the month, then the day.
  auto date() const { return std::make_tuple(year, month, day); }
};

// The file's number form: whole values bare, halves as "20.5", ".5" below one.
std::string Seconds(int halves) {
  std::string whole = halves >= 2 ? std::to_string(halves / 2) : "";
  // Even counts leave here, 0 as "0" and 40 as "20". Odd ones get the half: 41 gives "20.5", and 1
  // gives ".5" because whole is empty below 2.
  if (halves % 2 == 0) return std::to_string(halves / 2);
  return whole + ".5";
}

// Holds the runs in date order and derives from them both the list lines and the file. Slots count
// from 1, as the list shows them, and a run's number is just its present place, so it changes when
// runs before it come or go. Callers pass slots between 1 and count().
class RunLogModel {
 public:
  void add(const ModelRun& run) {
    runs_.push_back(run);
    sort();
    longForm_ = true;
  }
  // The changed run is sorted from the slot it had, so among equal dates it stays on the side it
  // came from: slot 1 moved to the date of slot 3 ends up just before that run.
  void replace(int slot, const ModelRun& run) {
    runs_[static_cast<std::size_t>(slot - 1)] = run;
    sort();
    longForm_ = true;
  }
  // Taking a run out keeps the order, so no sort is needed. The list then drops its R or T endings
  // until the next add or saved edit; cancelled and refused steps leave the form as it is.
  void deleteRun(int slot) {
    runs_.erase(runs_.begin() + (slot - 1));
    longForm_ = false;
  }
  int count() const { return static_cast<int>(runs_.size()); }
  const ModelRun& at(int slot) const { return runs_[static_cast<std::size_t>(slot - 1)]; }

  // The fifth of March 1995, a training run in slot 1, reads " 1,March , 5, 1995,T"; the blank
  // before the second comma belongs to the month name. After a delete the ",T" is missing.
  QStringList listLines() const {
    QStringList lines;
    for (int i = 1; i <= count(); ++i) {
      const ModelRun& r = at(i);
      std::string line = " " + std::to_string(i) + "," + kMonthNames[r.month - 1] + ", " + std::to_string(r.day) +
                         ", " + std::to_string(r.year);
      if (longForm_) line += r.race ? ",R" : ",T";
      lines << QString::fromLatin1(line.c_str());
    }
    return lines;
  }

  // The same run in slot 3 with 70 minutes, 60 half seconds and 8.4 miles gives 3,"March
  // ",5,1995,70,30,8,4,"","T" and a CR LF. The comment goes in as it is, so the model's comments
  // must not hold a quotation mark.
  std::string fileBytes() const {
    std::string bytes;
    for (int i = 1; i <= count(); ++i) {
      const ModelRun& r = at(i);
      bytes += std::to_string(i) + ",\"" + kMonthNames[r.month - 1] + "\"," + std::to_string(r.day) + "," +
               std::to_string(r.year) + "," + std::to_string(r.minutes) + "," + Seconds(r.halfSeconds) + "," +
               std::to_string(r.miles) + "," + std::to_string(r.tenths) + ",\"" + r.comment + "\",\"" +
               (r.race ? "R" : "T") + "\"\r\n";
    }
    return bytes;
  }

 private:
  void sort() {
    // The sort has to be stable: a run added on a date already in the log then comes after the
    // earlier ones of that date.
    std::stable_sort(runs_.begin(), runs_.end(),
                     [](const ModelRun& a, const ModelRun& b) { return a.date() < b.date(); });
  }
  std::vector<ModelRun> runs_;
  bool longForm_ = true;
};

constexpr int kWalks = 8;
constexpr int kStepsPerWalk = 250;
constexpr int kStartRunsPerWalk = 50;  // walk k starts from 5 + 50 k runs

class SoakTest : public ProgramFixture, public ::testing::WithParamInterface<int> {
 protected:
  // Each field is drawn in its own statement, so the order of the draws is fixed. An added or
  // removed draw changes the rest of a walk. The month comes before the day because it sets the
  // highest day.
  ModelRun randomRun() {
    ModelRun run;
    run.year = pick(1990, 2030);
    run.month = pick(1, 12);
    run.day = pick(1, kMonthDays[run.month - 1]);
    run.minutes = pick(0, 360);
    run.halfSeconds = pick(0, 119);
    run.miles = pick(0, 30);
    run.tenths = pick(0, 9);
    // \xE9 is a single Latin-1 byte, and the blank after it ends the escape; a hex digit there
    // would be read as part of it.
    static const char* const kComments[] = {"", "Easy", "Hills, then flat", "Caf\xE9 stop", "Track 4 x 800"};
    run.comment = kComments[pick(0, 4)];
    run.race = pick(0, 3) == 0;
    return run;
  }
  // Both ends are included, and low must not be above high.
  int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

  void type(QWidget* window, const char* box, const QString& text) {
    auto* edit = window->findChild<QLineEdit*>(QString::fromLatin1(box));
    ASSERT_NE(edit, nullptr) << box;
    edit->clear();
    // QTest types only ASCII; other characters arrive as a key press carrying their text.
    for (QChar ch : text) {
      if (ch.unicode() < 0x80) {
        QTest::keyClicks(edit, QString(ch));
      } else {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(edit, &press);
      }
    }
  }
  // Looks for QAbstractButton, so the same helper serves push buttons and radio buttons.
  void click(QWidget* window, const char* name) {
    auto* button = window->findChild<QAbstractButton*>(QString::fromLatin1(name));
    ASSERT_NE(button, nullptr) << name;
    QTest::mouseClick(button, Qt::LeftButton);
  }
  void fillBoxes(QWidget* window, const ModelRun& run, const char* trainingOption) {
    type(window, "Text2", QString::fromLatin1(kMonthNames[run.month - 1]));
    type(window, "Text3", QString::number(run.day));
    type(window, "Text4", QString::number(run.year));
    type(window, "Text7", QString::number(run.miles));
    type(window, "Text8", QString::number(run.tenths));
    type(window, "Text5", QString::number(run.minutes));
    type(window, "Text6", QString::fromStdString(Seconds(run.halfSeconds)));
    type(window, "Text1", QString::fromLatin1(run.comment.c_str()));
    click(window, run.race ? "Option2" : trainingOption);
  }
  // Arms an answer for the modal window the next click opens.
  void answerModal(QWidget* modal, const char* button, bool* seen) {
    QTimer::singleShot(0, modal, [=, this] {
      *seen = modal->isVisible();
      if (*seen) click(modal, button);
    });
  }

  // Runs after cancelled and refused steps too, where the model is unchanged, so the file must
  // still be the same byte for byte. The main window must be visible again, as the next step
  // starts from it.
  void checkAgainstModel(int step, const char* what) {
    ASSERT_EQ(runLines(), model_.listLines()) << "step " << step << ": " << what;
    ASSERT_EQ(readFile(QStringLiteral("Rezured.dat")), model_.fileBytes()) << "step " << step << ": " << what;
    ASSERT_EQ(program_->runs.runCount(), model_.count()) << "step " << step << ": " << what;
    ASSERT_TRUE(forms_->mainWindow().isVisible()) << "step " << step << ": " << what;
  }

  // The seed is fixed for each walk, so a failure can be repeated by running the same walk again.
  std::mt19937 random_{20261222u + static_cast<unsigned>(GetParam())};
  RunLogModel model_;
};

TEST_P(SoakTest, RandomStepsMatchTheModel) {
  for (int i = 0; i < 5 + kStartRunsPerWalk * GetParam(); ++i) model_.add(randomRun());
  // The model writes the starting log itself, already in date order, so the first check shows that
  // the program reads and lists it as the model does.
  startWithRunLog(model_.fileBytes());
  checkAgainstModel(0, "start");

  for (int step = 1; step <= kStepsPerWalk; ++step) {
    // Three actions in ten add a run and one deletes, so 250 steps make about 75 adds and 25
    // deletes. A walk grows by some 50 runs, which is the distance between the starting sizes of
    // two walks.
    int action = pick(0, 9);
    // An empty log has no slot to pick, so whatever is not already an add becomes one.
    if (model_.count() == 0 && action >= 3) action = 0;
    const char* what = "";
    if (action <= 2) {  // add a run
      what = "add";
      ModelRun run = randomRun();
      click(&forms_->mainWindow(), "SSCommand2");
      fillBoxes(&forms_->addRunWindow(), run, "Option3");
      click(&forms_->addRunWindow(), "Command1");
      model_.add(run);
    } else if (action == 3) {  // add, then cancel
      what = "add cancelled";
      click(&forms_->mainWindow(), "SSCommand2");
      fillBoxes(&forms_->addRunWindow(), randomRun(), "Option3");
      click(&forms_->addRunWindow(), "Command2");
    } else if (action == 4) {  // an entry the window refuses
      ModelRun run = randomRun();
      click(&forms_->mainWindow(), "SSCommand2");
      fillBoxes(&forms_->addRunWindow(), run, "Option3");
      // The messages pile up over the whole walk, so the count is taken before the refused entry
      // and must rise by exactly one.
      std::size_t messages = dialogs_.shown.size();
      int kind = pick(0, 2);
      if (kind == 0) {
        what = "missing date";
        type(&forms_->addRunWindow(), "Text3", pick(0, 1) ? QStringLiteral("abc") : QString());
        // A missing date is answered by a modal window of its own and not by a message box, so its
        // button has to be armed before the click.
        bool warned = false;
        answerModal(&forms_->incompleteDateWindow(), "Command1", &warned);
        click(&forms_->addRunWindow(), "Command1");
        ASSERT_TRUE(warned) << "step " << step;
      } else if (kind == 1) {
        what = "minutes too large";
        type(&forms_->addRunWindow(), "Text5", QStringLiteral("40000"));
        click(&forms_->addRunWindow(), "Command1");
        ASSERT_EQ(dialogs_.shown.size(), messages + 1) << "step " << step;
      } else {
        what = "quote in the comment";
        type(&forms_->addRunWindow(), "Text1", QStringLiteral("say \"hi\""));
        click(&forms_->addRunWindow(), "Command1");
        ASSERT_EQ(dialogs_.shown.size(), messages + 1) << "step " << step;
      }
      ASSERT_TRUE(forms_->addRunWindow().isVisible()) << "step " << step << ": the window stays open for correction";
      // Cancelling drops the refused entry, so the model stays as it was.
      click(&forms_->addRunWindow(), "Command2");
    } else if (action <= 7) {  // edit a run, or edit and cancel
      int slot = pick(1, model_.count());
      selectRun(slot);
      click(&forms_->mainWindow(), "SSCommand7");
      // A copy: one part of it is changed along with the boxes, and it reaches the model only if
      // the edit is saved.
      ModelRun run = model_.at(slot);
      switch (pick(0, 3)) {
        case 0: {
          // The year, month and day are taken together from one drawn run, so the day fits its
          // month.
          ModelRun dated = randomRun();
          run.year = dated.year, run.month = dated.month, run.day = dated.day;
          type(&forms_->editRunWindow(), "Text2", QString::fromLatin1(kMonthNames[run.month - 1]));
          type(&forms_->editRunWindow(), "Text3", QString::number(run.day));
          type(&forms_->editRunWindow(), "Text4", QString::number(run.year));
          break;
        }
        case 1:
          run.comment = randomRun().comment;
          type(&forms_->editRunWindow(), "Text1", QString::fromLatin1(run.comment.c_str()));
          break;
        case 2:
          run.race = !run.race;
          // The training option is spelled with a small o in this window and with a capital in the
          // add window, and findChild minds the case.
          click(&forms_->editRunWindow(), run.race ? "Option2" : "option3");
          break;
        default:
          run.minutes = pick(0, 360);
          type(&forms_->editRunWindow(), "Text5", QString::number(run.minutes));
          break;
      }
      if (action == 7) {
        what = "edit cancelled";
        click(&forms_->editRunWindow(), "Command2");
      } else {
        what = "edit";
        click(&forms_->editRunWindow(), "Command1");
        model_.replace(slot, run);
      }
    } else {  // delete, answering Yes or No
      int slot = pick(1, model_.count());
      selectRun(slot);
      bool yes = action == 8;
      what = yes ? "delete" : "delete refused";
      bool asked = false;
      answerModal(&forms_->confirmDeleteWindow(), yes ? "Command1" : "Command2", &asked);
      click(&forms_->mainWindow(), "SSCommand3");
      ASSERT_TRUE(asked) << "step " << step;
      // A refused delete leaves the runs alone and also the form of the list lines, which a real
      // delete would shorten.
      if (yes) model_.deleteRun(slot);
    }
    checkAgainstModel(step, what);
  }
}

INSTANTIATE_TEST_SUITE_P(Walks, SoakTest, ::testing::Range(0, kWalks),
                         [](const ::testing::TestParamInfo<int>& walk) { return "Walk" + std::to_string(walk.param); });

}  // namespace
}  // namespace stw::test
